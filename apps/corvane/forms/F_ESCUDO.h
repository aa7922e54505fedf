#pragma once
// The splash screen: once per run, on the main window's first activation, a
// picture and a short notice, in Basque at the left and in Spanish at the
// right, closed by its only button.

#include "corvane/forms/Abridor.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace corvane::forms {

class F_ESCUDO : public QDialog, public Formulario {
    Q_OBJECT
    Q_PROPERTY(QString strTituloEus MEMBER strTituloEus)
    Q_PROPERTY(QString strMsgEus1 MEMBER strMsgEus1)
    Q_PROPERTY(QString strMsgEus2 MEMBER strMsgEus2)
    Q_PROPERTY(QString strTituloCas MEMBER strTituloCas)
    Q_PROPERTY(QString strMsgCas1 MEMBER strMsgCas1)
    Q_PROPERTY(QString strMsgCas2 MEMBER strMsgCas2)
public:
    explicit F_ESCUDO(QWidget *parent = nullptr);
    QWidget *Ventana() override { return this; }

    QString strTituloEus = QStringLiteral("Ereduaren Descripzioa - XXX");
    QString strMsgEus1 = QStringLiteral("Programa hau, ... -ren aitorpena errazteko asmoz egina izan da.");
    QString strMsgEus2 = QStringLiteral("Oharra: Indarreko arautegiak besterik balio, lehentasuna emango zaio.");
    QString strTituloCas = QStringLiteral("Descripción Modelo - XXX");
    QString strMsgCas1 = QStringLiteral(
        "Este programa ha sido elaborado con la finalidad de facilitarle la confección de su declaración de .... - "
        "Modelo ....");
    QString strMsgCas2 = QStringLiteral(
        "Conviene señalar que en el supuesto de diferencias con la normativa vigente, en todo caso, prevalecerá esta.");

    // The picture, drawn here: a stylised form on a landscape (no arms).
    static QPixmap pixDibujo(const QSize &p_tamano);

protected:
    void showEvent(QShowEvent *event) override;
};

}  // namespace corvane::forms

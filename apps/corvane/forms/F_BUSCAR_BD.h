#pragma once
// The dialog in which the user points at the previous edition's working
// database when it was not found: the proposed path, a file browser, and
// Accept only for an existing file of the expected name.

#include "corvane/forms/Abridor.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;

namespace corvane::forms {

class F_BUSCAR_BD : public QDialog, public Formulario {
    Q_OBJECT
    Q_PROPERTY(QString strAplicacion MEMBER strAplicacion)
    Q_PROPERTY(QString strBDE MEMBER strBDE)
    Q_PROPERTY(bool booAceptado MEMBER booAceptado)
public:
    explicit F_BUSCAR_BD(QWidget *parent = nullptr);
    QWidget *Ventana() override { return this; }

    QString strAplicacion;  // the title
    QString strBDE;         // proposed path on entry, chosen path on exit
    bool booAceptado = false;
    QString strFiltro = QStringLiteral("Todos los archivos (*.*)|*.*|Archivos de Base de Datos |*.mdb");
    QString strErrorNombreFichero = QStringLiteral("Nombre de Fichero incorrecto.");
    QString strErrorFicheroInexistente = QStringLiteral("No existe el fichero.");

    // The file-open dialog: starts at the path with the filter (its second
    // entry selected); true with the chosen path. Tests install their own.
    using DialogoAbrir = std::function<bool(QString &p_strRuta, const QString &p_strFiltro)>;
    static void InstalarDialogoAbrir(DialogoAbrir p_dialogo);

    // The filter of the form "text|pattern|text|pattern" as Qt writes it.
    static QStringList filtrosQt(const QString &p_strFiltro);

    // The locator's dialog over this form, through the opener.
    static bool booPedirBaseDatos(const QString &p_strAplicacion, QString &p_strRuta);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Examinar();
    void Aceptar();
    QLabel *m_Lbl0;
    QLineEdit *m_Txt;
};

}  // namespace corvane::forms

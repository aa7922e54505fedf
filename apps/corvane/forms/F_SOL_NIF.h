#pragma once
// The entity kind of a tax-number request: twelve options in one exclusive
// group over two columns, none chosen at open, and an accept button. The
// declarant screen reads booAceptar, strTipoEntidad and strSubTipoEntidad
// (also Qt properties) after it has closed; the close box leaves without
// a kind.

#include "corvane/forms/Abridor.h"

#include <QDialog>

class QButtonGroup;

namespace corvane::forms {

class F_SOL_NIF : public QDialog, public Formulario {
    Q_OBJECT
    Q_PROPERTY(QString strNombre MEMBER strNombre)
    Q_PROPERTY(bool booAceptar MEMBER booAceptar)
    Q_PROPERTY(QString strTipoEntidad MEMBER strTipoEntidad)
    Q_PROPERTY(QString strSubTipoEntidad MEMBER strSubTipoEntidad)
public:
    explicit F_SOL_NIF(QWidget *parent = nullptr);
    QWidget *Ventana() override { return this; }

    QString strNombre = QStringLiteral("F_SOL_NIF");
    bool booAceptar = false;
    QString strTipoEntidad;
    QString strSubTipoEntidad;

    // The option of the current letters (none for a pair outside the table).
    void MEM_PAN();
    // The letters of the chosen option, both empty when none is chosen.
    void PAN_MEM();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Cargar();
    void cmd_Click(int p_intIndice);

    QButtonGroup *m_opciones;
    bool m_booCargado = false;
};

}  // namespace corvane::forms

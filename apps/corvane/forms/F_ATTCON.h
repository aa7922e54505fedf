#pragma once
// The contact screen ("Atención a consultas"): where to ask about the tax
// and about the program, with office hours, telephone and e-mail of each.
// Every text comes from the screen definition "F_ATTCON" in the user's
// language; a label it does not mention keeps "#".

#include "corvane/forms/Abridor.h"

#include <QDialog>

namespace corvane::forms {

class F_ATTCON : public QDialog, public Formulario {
    Q_OBJECT
    Q_PROPERTY(QString strIdioma MEMBER strIdioma)
public:
    explicit F_ATTCON(QWidget *parent = nullptr);
    QWidget *Ventana() override { return this; }

    // One row of office hours for Monday to Friday instead of two.
    bool booModoLV = true;
    static inline const QString kNombrePantalla = QStringLiteral("F_ATTCON");

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Cargar();
    bool m_booCargado = false;
};

}  // namespace corvane::forms

#pragma once
// The general data of a form-036 declaration: the closing day and month of
// a company's financial year (joined with the tax year into the hidden box
// bound to FECHA_CIERRE) and the large-company, new-company and
// public-administration answers. Enter is left to the control.

#include "corvane/forms/PantallaDeclaracion.h"

class QLineEdit;

namespace corvane::forms {

class F_DAT_GEN : public PantallaDeclaracion {
    Q_OBJECT
public:
    explicit F_DAT_GEN(QWidget *parent = nullptr);

    bool MEM_PAN(core::Coleccion &p_Datos) override;

protected:
    void Cargar() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A failing closing date takes the focus to the day box (the bound box
    // is hidden).
    void EnfocarError(const QString &p_strPropiedad) override;

private:
    void AlGanarFocoFecha(QLineEdit *p_Caja);
    void AlPerderFocoFecha(QLineEdit *p_Caja);

    QLineEdit *m_Text[2] = {nullptr, nullptr};
};

}  // namespace corvane::forms

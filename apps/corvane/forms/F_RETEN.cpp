/*
 * Lays out six yes/no questions on a section page and fills them at load. The constructor only
 * builds the controls; the values arrive later, through Cargar.
 */
#include "corvane/forms/F_RETEN.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace corvane::forms {

F_RETEN::F_RETEN(QWidget *parent) : FormularioSeccion(QStringLiteral("F_RETEN"), parent) {
    setWindowTitle(QStringLiteral("Retenciones e ingresos a cuenta_"));
    m_aceptacion = Aceptacion::Grabar;
    auto *caja = new QVBoxLayout(this);
    caja->addWidget(Cabecera(0, this));
    caja->addWidget(MarcoSiNo(1, {"RIC_RTI_IC", "RIC_RACT", "RIC_CB_RE", "RIC_OR_RCM", "RIC_RAR", "RIC_ACCPAR"},
                              {"Rendimientos del trabajo_", "Actividades profesionales y agrícolas_",
                               "Intereses de cuentas y rendimientos explícitos_", "Otros rendimientos del capital_",
                               "Arrendamientos de inmuebles urbanos_", "Acciones y participaciones de IIC_"},
                              0, 0, 0, this));
    Botones(caja, QStringLiteral("cmd_Click"));
}

void F_RETEN::Cargar() {
    CargarPasosSeccion();
    // The page is filled before ControlesEntreMarcas runs, so the relation tables are applied to
    // the loaded answers and not to blank controls.
    MEM_PAN(*Datos);
    ControlesEntreMarcas();
}

}  // namespace corvane::forms

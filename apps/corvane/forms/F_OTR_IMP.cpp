/*
 * Stacks a header, one frame of four yes/no questions and the buttons, and loads the page by
 * running the section steps first and the activity-heading rules second.
 */
#include "corvane/forms/F_OTR_IMP.h"

#include "common/FailureBox.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace corvane::forms {

F_OTR_IMP::F_OTR_IMP(QWidget *parent) : FormularioSeccion(QStringLiteral("F_OTR_IMP"), parent) {
    setWindowTitle(QStringLiteral("Otros impuestos_"));
    m_aceptacion = Aceptacion::Grabar;
    auto *caja = new QVBoxLayout(this);
    caja->addWidget(Cabecera(0, this));
    caja->addWidget(MarcoSiNo(1, {"OI_ESP", "OI_VEN", "OI_PRIM", "OI_AE"},
                              {"Otro impuesto especial de fabricación_",
                               "Impuesto sobre ventas minoristas de "
                               "hidrocarburos_",
                               "Impuesto sobre las primas de seguros_", "Impuesto sobre actividades económicas_"},
                              0, 0, 0, this));
    Botones(caja, QStringLiteral("cmd_click"));
}

// MEM_PAN comes last, so the boxes are filled from *Datos as it stands after both earlier steps.
void F_OTR_IMP::Cargar() {
    CargarPasosSeccion();
    common::pasoConAviso(QStringLiteral("Carga de Pantalla"), [&] { HabilitarSegunEpigrafe(); });
    MEM_PAN(*Datos);
}

}  // namespace corvane::forms

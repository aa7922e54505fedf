/*
 * Builds the corporate-tax page and keeps its dependent boxes in step with the answers.
 * ControlesEntreMarcas copies the screen to the declaration, applies the relation tables, lays the
 * page's own rules over them and draws the result back. Many steps run in their own pasoConAviso,
 * so a failing one does not stop those after it.
 */
#include "corvane/forms/F_SOC.h"

#include "common/FailureBox.h"
#include "screens/chkSiNo.h"
#include "validation/clsGestorValidar036.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace corvane::forms {

namespace {
const QString kTitulo = QStringLiteral("Controles entre Marcas");
const QString kExencionTotal = QStringLiteral("SOC_EX_TOT");
const QString kExencionParcial1 = QStringLiteral("SOC_EX_PAR1");
const QString kExencionParcial2 = QStringLiteral("SOC_EX_PAR2");
const QString kRegimenEspecial = QStringLiteral("SOC_REG_ESP");
}  // namespace

F_SOC::F_SOC(QWidget *parent) : FormularioSeccion(QStringLiteral("F_SOC"), parent) {
    setWindowTitle(QStringLiteral("Impuesto sobre sociedades_"));
    auto *caja = new QVBoxLayout(this);
    caja->addWidget(Cabecera(0, this));
    QGroupBox *marco = Marco(1, {}, this);
    auto *rejilla = new QGridLayout(marco);
    rejilla->setColumnStretch(1, 1);
    // Rows in screen order: three questions, the three exemption kinds,
    // the two renunciations.
    const struct {
        // control counts within its own kind of control, while i counts rows. Row 3, "SOC_EX_TOT",
        // is tick box 0, and row 6, "SOC_REG_ESP", is yes/no control 3.
        bool siNo;
        int control;
        const char *propiedad;
    } filas[] = {{true, 0, "SOC_OBL_DEC"}, {true, 1, "SOC_PAG_FRAC"}, {true, 2, "SOC_ENT_EXN"},
                 {false, 0, "SOC_EX_TOT"}, {false, 1, "SOC_EX_PAR1"}, {false, 2, "SOC_EX_PAR2"},
                 {true, 3, "SOC_REG_ESP"}, {true, 4, "SOC_REG_CONS"}};
    int i = 0;
    for (const auto &f : filas) {
        QWidget *control = f.siNo ? static_cast<QWidget *>(SiNo(f.control, marco)) : Casilla(f.control, marco);
        Fila(rejilla, i, Partida(i, QString::fromLatin1(f.propiedad), marco),
             Etiqueta(QStringLiteral("lbl"), i, QString::fromLatin1(f.propiedad), marco), control);
        ++i;
    }
    caja->addWidget(marco);
    Botones(caja, QStringLiteral("cmd_click"));
}

void F_SOC::Cargar() {
    CargarPasosSeccion();
    // The exemption kinds start disabled; the closing ControlesEntreMarcas opens those the loaded
    // answers permit.
    for (const QString &p : {kExencionTotal, kExencionParcial1, kExencionParcial2})
        common::pasoConAviso(QStringLiteral("Carga de Pantalla"), [&] { DesHabilitar(p); });
    MEM_PAN(*Datos);
    ControlesEntreMarcas();
}

void F_SOC::VaciarEnMemoria(const QString &p_strPropiedad) { AsignarValor(p_strPropiedad, QString()); }

void F_SOC::ControlesEntreMarcas() {
    // The call that ends Cargar takes effect only if booCargando is already false by then.
    if (booCargando) return;
    // A test that fails counts as met.
    bool especial = true;
    // If a test throws, the assignment is skipped and especial keeps its initial true.
    common::pasoConAviso(kTitulo, [&] {
        auto &v = Validador036();
        especial = v.booDeclaranteAsociacion(*Datos) || v.booDeclaranteFundacion(*Datos) ||
                   v.booDeclaranteOtrasAsociaciones(*Datos) || v.booDeclaranteOrganismoAutonomo(*Datos);
    });
    // The exemption test below reads the declaration and not the controls, so the answer just
    // given has to be copied there first.
    PAN_MEM(*Datos);
    // The tables go before the page's own rules, which can then override what they enabled.
    common::pasoConAviso(kTitulo, [&] { HabilitarSegunTabla(); });
    bool exenta = true;
    common::pasoConAviso(
        kTitulo, [&] { exenta = Validador036().booCasillaAfirmativa(QStringLiteral("SOC_ENT_EXN"), *Declaracion()); });
    if (exenta) {
        common::pasoConAviso(kTitulo, [&] { Habilitar(kExencionTotal); });
        common::pasoConAviso(kTitulo, [&] { Habilitar(kExencionParcial1); });
        // For an exempt entity of an ordinary kind, the first two boxes open while "SOC_EX_PAR2"
        // and, further down, "SOC_REG_ESP" are emptied and disabled.
        if (especial) {
            common::pasoConAviso(kTitulo, [&] { Habilitar(kExencionParcial2); });
        } else {
            common::pasoConAviso(kTitulo, [&] { VaciarEnMemoria(kExencionParcial2); });
            common::pasoConAviso(kTitulo, [&] { DesHabilitar(kExencionParcial2); });
        }
    } else {
        for (const QString &p : {kExencionTotal, kExencionParcial1, kExencionParcial2})
            common::pasoConAviso(kTitulo, [&] { VaciarEnMemoria(p); });
        for (const QString &p : {kExencionTotal, kExencionParcial1, kExencionParcial2})
            common::pasoConAviso(kTitulo, [&] { DesHabilitar(p); });
    }
    if (especial) {
        common::pasoConAviso(kTitulo, [&] { Habilitar(kRegimenEspecial); });
    } else {
        common::pasoConAviso(kTitulo, [&] { VaciarEnMemoria(kRegimenEspecial); });
        common::pasoConAviso(kTitulo, [&] { DesHabilitar(kRegimenEspecial); });
    }
    // VaciarEnMemoria changes the declaration, not the control. Without this redraw an emptied box
    // would still show its old answer, and the next PAN_MEM would write it back.
    MEM_PAN(*Datos);
}

}  // namespace corvane::forms

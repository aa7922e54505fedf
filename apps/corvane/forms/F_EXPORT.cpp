/*
 * Builds the grid of yearly amounts and the bank block, and keeps totals, limit date and locked
 * boxes in step with the two request marks. Data goes from Datos to the screen through MEM_PAN and
 * comes back through PAN_MEM; both run SumarImportes, so the totals are worked out again from the
 * five amounts in either direction. Leaving a text box after an edit runs both in turn on a
 * temporary copy. Later methods find controls by names such as chk_1 and txt_12, so the indexes
 * given out in the constructor must stay as they are.
 */
#include "corvane/forms/F_EXPORT.h"

#include "common/FailureBox.h"
#include "core/VbError.h"
#include "corvane/lib/ReglasSeccion.h"
#include "objects/clsgestorObjetos.h"
#include "objects/NombresObjetos.h"
#include "screens/ctlTextBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace corvane::forms {

namespace {
using objects::kDeclaracion;
using objects::kDeclarante;
const QString kFechaLimite = QStringLiteral("LIM_A30_FECHA");
// The order fixes the grid rows and box indexes: EXP takes boxes 0 and 1, VOL boxes 8 and 9.
// _EJ_ANT or _EJ_ACT is appended to form the property name.
const char *const kImportes[5] = {"EXP", "OPER", "PRES", "ENT", "VOL"};
const char *const kCuenta[6] = {"TITULAR_CTA", "NOMENT", "CODENT", "CODSUC", "DIGCON", "NUMCTA"};
}  // namespace

F_EXPORT::F_EXPORT(QWidget *parent) : FormularioSeccion(QStringLiteral("F_EXPORT"), parent) {
    setWindowTitle(QStringLiteral("Registro de exportadores y otros operadores económicos_"));
    auto *caja = new QVBoxLayout(this);
    caja->addWidget(Cabecera(3, this));
    QGroupBox *marco = Marco(0, {}, this);
    auto *g = new QGridLayout(marco);
    g->setColumnStretch(1, 1);
    for (int i = 0; i < 2; ++i) {
        g->addWidget(Partida(i, i == 0 ? QStringLiteral("IVA_ALTA_REXP") : QStringLiteral("IVA_BAJA_REXP"), marco), i,
                     0);
        g->addWidget(Casilla(i, marco), i, 1, 1, 5);
    }
    g->addWidget(Etiqueta(QStringLiteral("lblAnt"), -1, QStringLiteral("Ejercicio anterior_"), marco), 2, 3);
    g->addWidget(Etiqueta(QStringLiteral("lblAct"), -1, QStringLiteral("Ejercicio actual_"), marco), 2, 5);
    // Row 5 is the total, with boxes 10 and 11. The previous year has the even index and the
    // current year the odd one: for fila 3, ENT goes to grid row 6 with boxes 6 and 7 and entry
    // numbers 8 and 9.
    for (int fila = 0; fila < 6; ++fila) {
        const QString prefijo = fila < 5 ? QString::fromLatin1(kImportes[fila]) : QStringLiteral("TOT");
        g->addWidget(Etiqueta(QStringLiteral("lbl"), fila, {}, marco), 3 + fila, 1);
        g->addWidget(Partida(2 + 2 * fila, prefijo + QStringLiteral("_EJ_ANT"), marco), 3 + fila, 2);
        g->addWidget(Caja(2 * fila, marco), 3 + fila, 3);
        g->addWidget(Partida(3 + 2 * fila, prefijo + QStringLiteral("_EJ_ACT"), marco), 3 + fila, 4);
        g->addWidget(Caja(2 * fila + 1, marco), 3 + fila, 5);
    }
    g->addWidget(Etiqueta(QStringLiteral("lbl"), 6, {}, marco), 9, 1, 1, 4);
    // Index 12 is the limit date, which AlPerderFocoTexto looks up as txt_12.
    g->addWidget(Caja(12, marco), 9, 5);
    caja->addWidget(marco);
    QGroupBox *banco = Marco(2, QStringLiteral("Domiciliación bancaria_"), this);
    auto *b = new QGridLayout(banco);
    // The first two fields take a row each, their box spanning seven columns; the other four share
    // row 2 as pairs of label and box. For i = 4 the label is in column 4 and the box, index 17,
    // in column 5.
    for (int i = 0; i < 6; ++i) {
        b->addWidget(Etiqueta(QStringLiteral("lbl"), 7 + i, {}, banco), i < 2 ? i : 2, i < 2 ? 0 : 2 * (i - 2));
        b->addWidget(Caja(13 + i, banco), i < 2 ? i : 2, i < 2 ? 1 : 2 * (i - 2) + 1, 1, i < 2 ? 7 : 1);
    }
    caja->addWidget(banco);
    Botones(caja, QStringLiteral("cmd_click"));
}

void F_EXPORT::Cargar() {
    CargarTitulos();
    CargarInterfaz();
    CargarNumerosPartida();
    CargarCabecera();
    MEM_PAN(*Datos);
    // Locked because the totals are computed, not typed.
    for (const char *t : {"TOT_EJ_ANT", "TOT_EJ_ACT"})
        common::pasoConAviso(QStringLiteral("Carga de Pantalla"), [&] { DesHabilitar(QString::fromLatin1(t)); });
}

void F_EXPORT::SumarImportes(core::Coleccion &p_Datos, bool p_booAnterior) {
    const QString sufijo = p_booAnterior ? QStringLiteral("_EJ_ANT") : QStringLiteral("_EJ_ACT");
    auto declaracion = p_Datos.Item(kDeclaracion).as<core::Coleccion>();
    if (!declaracion) core::raiseError(core::errnum::TypeMismatch);
    core::Currency total;
    for (const char *prefijo : kImportes) {
        // Starts again at zero for each prefix, so an amount that is left unset adds nothing
        // instead of repeating the one before it.
        core::Variant importe{core::Currency()};
        Objetos().RecuperarValor(kDeclaracion, QString::fromLatin1(prefijo) + sufijo, importe, *declaracion);
        total = total + importe.toCurrency();
    }
    core::Variant valor(total);
    Objetos().AsignarValor(kDeclaracion, QStringLiteral("TOT") + sufijo, valor, *declaracion);
}

bool F_EXPORT::PAN_MEM(core::Coleccion &p_Datos) {
    bool ok = true;
    common::pasoConAviso(QStringLiteral("PAN->MEM"), [&] {
        if (p_Datos.isEmpty()) {
            const auto declarante = Datos->Item(kDeclarante).as<core::Coleccion>();
            ok = objDeclaracion.booBAS_MEM(p_Datos, declarante, strValor(QStringLiteral("NOMBRE_DECLARACION")));
        }
    });
    // The base call stands to the left of && so that the copy runs even when the fill above has
    // failed. The totals follow because they add up the amounts just copied.
    ok = FormularioSeccion::PAN_MEM(p_Datos) && ok;
    ok = common::pasoConAviso(QStringLiteral("PAN->MEM"),
                              [&] {
                                  SumarImportes(p_Datos, true);
                                  SumarImportes(p_Datos, false);
                              }) &&
         ok;
    return ok;
}

bool F_EXPORT::MEM_PAN(core::Coleccion &p_Datos) {
    booCargando = true;
    common::pasoConAviso(QStringLiteral("MEM->PAN"), [&] {
        // Summed before the base transfer, so that the boxes receive the new totals.
        SumarImportes(p_Datos, true);
        SumarImportes(p_Datos, false);
        auto declaracion = p_Datos.Item(kDeclaracion).as<core::Coleccion>();
        if (!declaracion) core::raiseError(core::errnum::TypeMismatch);
        // Just the current year decides: with 500 last year and 0 this year, the date is blanked
        // in the data set and its box is locked.
        if (declaracion->Item("TOT_EJ_ACT").toCurrency().isZero()) {
            core::Variant vacio{QString()};
            Objetos().AsignarValor(kDeclaracion, kFechaLimite, vacio, *declaracion);
            DesHabilitar(kFechaLimite);
        } else {
            Habilitar(kFechaLimite);
        }
    });
    const bool ok = FormularioSeccion::MEM_PAN(p_Datos);
    // Filling the boxes can reach AlCambiarTexto, which raises this flag. Clearing it after the
    // transfer leaves it to mark later edits.
    m_booModificado = false;
    booCargando = false;
    return ok;
}

bool F_EXPORT::booBaja() const {
    auto *baja = findChild<QCheckBox *>(QStringLiteral("chk_1"));
    return !baja || baja->isChecked();  // a mark that cannot be read counts as ticked
}

void F_EXPORT::CampoSinDatos(const QString &p_strPropiedad) {
    if (!booBaja()) return Habilitar(p_strPropiedad);
    QObject *control = Control(p_strPropiedad);
    if (!control) return;
    // Text boxes are emptied; another kind of control is just disabled.
    if (auto *caja = qobject_cast<screens::ctlTextBox *>(control)) caja->setText(QString());
    DesHabilitar(p_strPropiedad);
}

void F_EXPORT::AlCambiarCasilla(int p_intIndice) {
    // Also run when a transfer changes a mark: the rules hold for stored
    // marks as well.
    common::pasoConAviso(QStringLiteral("chk_Click"), [&] {
        auto *alta = findChild<QCheckBox *>(QStringLiteral("chk_0"));
        auto *baja = findChild<QCheckBox *>(QStringLiteral("chk_1"));
        if (!alta || !baja) core::raiseError(core::errnum::InvalidCall);
        // The two requests exclude each other: ticking one disables the other, and clearing it
        // enables the other again.
        if (p_intIndice == 0) baja->setEnabled(!alta->isChecked());
        if (p_intIndice == 1) alta->setEnabled(!baja->isChecked());
    });
    QStringList propiedades;
    for (const char *prefijo : kImportes)
        propiedades << QString::fromLatin1(prefijo) + QStringLiteral("_EJ_ANT")
                    << QString::fromLatin1(prefijo) + QStringLiteral("_EJ_ACT");
    for (const char *c : kCuenta) propiedades << QString::fromLatin1(c);
    // Added just under a removal request. Without one, CampoSinDatos would enable them, unlocking
    // the computed totals and a date that MEM_PAN may have locked.
    if (booBaja()) propiedades << kFechaLimite << QStringLiteral("TOT_EJ_ACT") << QStringLiteral("TOT_EJ_ANT");
    for (const QString &p : propiedades) common::pasoConAviso(QStringLiteral("chk_Click"), [&] { CampoSinDatos(p); });
}

void F_EXPORT::AlPerderFocoTexto(int) {
    // MEM_PAN below clears the flag, so moving on through boxes without typing does not repeat the
    // refresh.
    if (!m_booModificado) return;
    common::pasoConAviso(QStringLiteral("txt_LostFocus"), [&] {
        if (auto *fecha = findChild<screens::ctlTextBox *>(QStringLiteral("txt_12")))
            fecha->setText(ReglasSeccion::strFechaTecleada(fecha->Text()));
        // A scratch refresh: the stored declaration with the screen over it,
        // summed and shown; Datos itself waits for the acceptance.
        auto borrador = core::Coleccion::create();
        PAN_MEM(*borrador);
        MEM_PAN(*borrador);
    });
}

}  // namespace corvane::forms

#include "corvane/forms/F_IVA1.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "corvane/lib/VarGlobal.h"
#include "objects/clsgestorObjetos.h"
#include "screens/chkSiNo.h"
#include "screens/clsGestorPantallas.h"
#include "screens/ctlTextBox.h"
#include "validation/clsGestorValidar036.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::forms {

namespace {
const QString kTitulo = QStringLiteral("Controles entre Marcas");
// The sector boxes are found by their box numbers: 61 to 69 the activity
// codes, 70 to 72 the pro-rata marks.
constexpr int32_t kPrimeraSector = 61, kPrimeraProrrata = 70, kUltimaSector = 72;
}  // namespace

F_IVA1::F_IVA1(QWidget *parent) : FormularioSeccion(QStringLiteral("F_IVA1"), parent) {
    setWindowTitle(QStringLiteral("Impuesto sobre el valor añadido (1)_"));
    m_aceptacion = Aceptacion::SoloMemoria;
    auto *caja = new QVBoxLayout(this);
    caja->addWidget(Cabecera(0, this));

    // Special regimes: four rows of check boxes (renunciation, revocation,
    // exclusion; option, renunciation).
    QGroupBox *regimenes = Marco(1, {}, this);
    auto *r = new QGridLayout(regimenes);
    r->setColumnStretch(0, 1);
    const char *marcas[10] = {"IVA_RS_REN",    "IVA_RS_REV",   "IVA_RS_EXC",   "IVA_RSAGP_REN", "IVA_RSAGP_REV",
                              "IVA_RSAGP_EXC", "IVA_RMBG_OPC", "IVA_RMBG_REN", "IVA_RAV_OPC",   "IVA_RAV_REN"};
    const int porFila[4] = {3, 3, 2, 2};
    int i = 0;
    for (int fila = 0; fila < 4; ++fila) {
        r->addWidget(Etiqueta(QStringLiteral("lbl"), fila, {}, regimenes), fila, 0);
        for (int k = 0; k < porFila[fila]; ++k, ++i) {
            r->addWidget(Partida(i, QString::fromLatin1(marcas[i]), regimenes), fila, 1 + 2 * k);
            r->addWidget(Casilla(i, regimenes), fila, 2 + 2 * k);
        }
    }
    caja->addWidget(regimenes);

    // Obligation, registers and the pro-rata option.
    const char *preguntas[6] = {"IVA_OBL_TKV",     "IVA_ALTA_REXP",   "IVA_BAJA_REXP",
                                "IVA_ALTA_RINTRA", "IVA_BAJA_RINTRA", "IVA_OPC_PROR"};
    QGroupBox *registros = Marco(2, {}, this);
    auto *g = new QGridLayout(registros);
    g->setColumnStretch(1, 1);
    for (int k = 0; k < 6; ++k)
        Fila(g, k, Partida(10 + k, QString::fromLatin1(preguntas[k]), registros),
             Etiqueta(QStringLiteral("lbl"), 4 + k, {}, registros), SiNo(k, registros));
    caja->addWidget(registros);

    // Sectors I to III: three activity codes and the special pro-rata each.
    QGroupBox *sectores = Marco(3, {}, this);
    auto *s = new QGridLayout(sectores);
    const char *nombres[3] = {"SI", "SII", "SIII"};
    for (int sector = 0; sector < 3; ++sector) {
        const QString n = QString::fromLatin1(nombres[sector]);
        s->addWidget(Etiqueta(QStringLiteral("lbl"), 10 + sector, {}, sectores), sector, 0);
        for (int k = 0; k < 3; ++k) {
            const int t = sector + 3 * k;
            s->addWidget(Partida(16 + t, QStringLiteral("IVA_%1_COD%2").arg(n).arg(k + 1), sectores), sector,
                         1 + 2 * k);
            s->addWidget(Caja(t, sectores), sector, 2 + 2 * k);
        }
        s->addWidget(Partida(25 + sector, QStringLiteral("IVA_%1_PROR").arg(n), sectores), sector, 7);
        s->addWidget(SiNo(6 + sector, sectores), sector, 8);
    }
    s->addWidget(Etiqueta(QStringLiteral("lbl"), 13, {}, sectores), 3, 8);
    caja->addWidget(sectores);
    Botones(caja, QStringLiteral("cmd_Click"), false);
    m_cmdAceptar->setText(QStringLiteral("&Siguiente_"));
}

void F_IVA1::Cargar() {
    CargarPasosSeccion();
    common::pasoConAviso(QStringLiteral("Carga de Pantalla"), [&] { HabilitarSegunEpigrafe(); });
    MEM_PAN(*Datos);
    ControlesEntreMarcas();
}

bool F_IVA1::MEM_PAN(core::Coleccion &p_Datos) {
    const bool ok = FormularioSeccion::MEM_PAN(p_Datos);
    m_booModificado = false;
    return ok;
}

void F_IVA1::closeEvent(QCloseEvent *event) {
    if (result() == QDialog::Accepted) return QDialog::closeEvent(event);
    event->ignore();
}

void F_IVA1::AlCambiarCasilla(int) {
    if (!booCargando) ControlesEntreMarcas();
}

void F_IVA1::AlPerderFocoTexto(int) {
    if (!m_booModificado) return;
    common::pasoConAviso(QStringLiteral("txt_LostFocus"), [&] {
        ControlesEntreMarcas();
        PAN_MEM(*Datos);
        MEM_PAN(*Datos);
    });
}

void F_IVA1::Incompatibles(const QString &p_a, const QString &p_b) {
    bool si = true;  // a test that fails counts as met
    common::pasoConAviso(QStringLiteral("Incompatibles"),
                         [&] { si = Validador036().booCasillaAfirmativa(p_a, *Declaracion()); });
    if (!si) return;
    common::pasoConAviso(QStringLiteral("Incompatibles"), [&] { AsignarValor(p_b, QStringLiteral("N")); });
    common::pasoConAviso(QStringLiteral("Incompatibles"), [&] { DesHabilitar(p_b); });
}

void F_IVA1::ControlesEntreMarcas() {
    if (booCargando) return;
    PAN_MEM(*Datos);
    const bool personal = booDeclarantePersonal(kTitulo);
    if (personal) {
        common::pasoConAviso(kTitulo, [&] { HabilitarSegunTabla(); });
    } else {
        for (const char *b : {"IVA_BAJA_REXP", "IVA_ALTA_REXP", "IVA_BAJA_RINTRA", "IVA_ALTA_RINTRA"})
            common::pasoConAviso(kTitulo, [&] { Habilitar(QString::fromLatin1(b)); });
    }
    const auto causa = [&](const char *c) {
        bool si = false;
        if (!common::pasoConAviso(
                kTitulo, [&] { si = Validador036().booCasillaAfirmativa(QString::fromLatin1(c), *Declaracion()); }))
            return false;  // a failed test leads to the disabling
        return si;
    };
    if (!causa("SOL_ALT_OP_INTR") && !causa("SOL_REG_OP_INTRA")) {
        common::pasoConAviso(kTitulo, [&] { DesHabilitar(QStringLiteral("IVA_BAJA_RINTRA")); });
        common::pasoConAviso(kTitulo, [&] { DesHabilitar(QStringLiteral("IVA_ALTA_RINTRA")); });
    }
    if (!causa("SOL_REG_EXP")) {
        common::pasoConAviso(kTitulo, [&] { DesHabilitar(QStringLiteral("IVA_BAJA_REXP")); });
        common::pasoConAviso(kTitulo, [&] { DesHabilitar(QStringLiteral("IVA_ALTA_REXP")); });
    }
    Incompatibles(QStringLiteral("IVA_ALTA_REXP"), QStringLiteral("IVA_BAJA_REXP"));
    Incompatibles(QStringLiteral("IVA_BAJA_REXP"), QStringLiteral("IVA_ALTA_REXP"));
    Incompatibles(QStringLiteral("IVA_ALTA_RINTRA"), QStringLiteral("IVA_BAJA_RINTRA"));
    Incompatibles(QStringLiteral("IVA_BAJA_RINTRA"), QStringLiteral("IVA_ALTA_RINTRA"));
    if (!personal)
        for (const char *b :
             {"IVA_RS_REN", "IVA_RS_REV", "IVA_RS_EXC", "IVA_RSAGP_REN", "IVA_RSAGP_REV", "IVA_RSAGP_EXC"})
            common::pasoConAviso(kTitulo, [&] { DesHabilitar(QString::fromLatin1(b)); });
    common::pasoConAviso(kTitulo, [&] { Habilitar(QStringLiteral("IVA_OPC_PROR")); });

    // The pro-rata option and the differentiated sectors exclude each other.
    bool sinContestar = false;  // a failed test leads to the disabling loop
    common::pasoConAviso(kTitulo, [&] {
        sinContestar = Validador036().booCasillaSinContestar(QStringLiteral("IVA_OPC_PROR"), *Declaracion());
    });
    for (int32_t partida = kPrimeraSector; partida <= kUltimaSector; ++partida) {
        bool lleno = false;
        common::pasoConAviso(kTitulo, [&] {
            QString objeto, propiedad;
            if (!Objetos().booObtenerObjetoyPropiedadPorPartida(partida, objeto, propiedad))
                core::raiseError(core::errnum::InvalidCall);
            if (!sinContestar) return DesHabilitar(propiedad);
            Habilitar(propiedad);
            // A test that fails counts as a filled box.
            lleno = true;
            auto &v = Validador036();
            lleno = partida < kPrimeraProrrata ? !v.booCampoVacio(propiedad, *Declaracion())
                                               : !v.booCasillaSinContestar(propiedad, *Declaracion());
        });
        if (sinContestar && lleno) {
            common::pasoConAviso(kTitulo, [&] { DesHabilitar(QStringLiteral("IVA_OPC_PROR")); });
            break;
        }
    }
    common::pasoConAviso(kTitulo, [&] { HabilitarSegunEpigrafe(); });
    MEM_PAN(*Datos);
}

}  // namespace corvane::forms

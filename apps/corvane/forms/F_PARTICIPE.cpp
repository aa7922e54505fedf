/*
 * Adds the participant's own group of boxes to the person screen and keeps its regime marks and
 * instalment answer in line with other data. The base class drives the screen and calls the
 * overrides here; creating, validating and saving are passed on to a temporary clsParticipe.
 * MarcarPartidasImplicadas holds the derivation rules and runs both after data is copied and
 * before it is written, so what is stored follows the same rules as what is shown. It reads the
 * declaration but writes to the participant element of the data set it is given.
 */
#include "corvane/forms/F_PARTICIPE.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "corvane/lib/Corva_MAIN_Registros.h"
#include "corvane/lib/clsParticipe.h"
#include "objects/clsgestorObjetos.h"
#include "screens/chkSiNo.h"
#include "screens/ctlTextBox.h"
#include "validation/clsGestorValidar036.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace corvane::forms {

using core::Coleccion;
using core::Variant;

namespace {

const QString kParticipe = QStringLiteral("PARTICIPE");

// Each regime mark of the participant and the declaration's answer it follows.
const struct {
    const char *declaracion, *marca;
} kMarcas[] = {
    {"IRPF_EDMS_OPC", "EDS_OPC"},  {"IRPF_EDMS_REV", "EDS_REV"},  {"IRPF_EOBJ_OPC", "EO_OPC"},
    {"IRPF_EOBJ_REV", "EO_REV"},   {"IVA_RS_REN", "RS_REN"},      {"IVA_RS_REV", "RS_REV"},
    {"IVA_RSAGP_REN", "RAGP_REN"}, {"IVA_RSAGP_REV", "RAGP_REV"},
};

}  // namespace

// The group of regimes is filled completely before Construir receives it, together with the
// partner boxes, to assemble the screen.
F_PARTICIPE::F_PARTICIPE(QWidget *parent)
    : FormularioPersona(QStringLiteral("F_PARTICIPE"), kParticipe,
                        DisenoSocio({QStringLiteral("NACION"), QStringLiteral("CUOTA_PAR"), QStringLiteral("EJER_EFEC"),
                                     QStringLiteral("PFC_IRPF")},
                                    &Corva_MAIN::booRecuperarPersonaParticipe),
                        parent) {
    auto *regimenes = new QGroupBox(this);
    regimenes->setObjectName(QStringLiteral("fra_2"));
    auto *rejilla = new QGridLayout(regimenes);
    rejilla->setColumnStretch(0, 1);
    rejilla->addWidget(
        Etiqueta(QStringLiteral("lbl"), 26, QStringLiteral("Ejerce efectivamente la actividad_"), regimenes), 0, 0);
    rejilla->addWidget(SiNo(0, regimenes), 0, 1, 1, 2);
    const char *titulos[] = {"IRPF, estimación directa simplificada: opción_",
                             "IRPF, estimación directa simplificada: revocación_",
                             "IRPF, estimación objetiva: opción_",
                             "IRPF, estimación objetiva: revocación_",
                             "IVA, régimen simplificado: renuncia_",
                             "IVA, régimen simplificado: revocación_",
                             "IVA, régimen especial de agricultura, ganadería y pesca: renuncia_",
                             "IVA, régimen especial de agricultura, ganadería y pesca: revocación_"};
    // One counter ties caption, label, box and grid row together: i = 3 takes the fourth title,
    // label 21, box 18 and row 4. Row 0 holds the first yes/no question and row 9 the second, so a
    // title added here also means moving the last row.
    for (int i = 0; i < 8; ++i) {
        rejilla->addWidget(Etiqueta(QStringLiteral("lbl"), 18 + i, QString::fromUtf8(titulos[i]), regimenes), i + 1, 0);
        rejilla->addWidget(Caja(15 + i, regimenes), i + 1, 1);
    }
    rejilla->addWidget(Etiqueta(QStringLiteral("lbl"), 27,
                                QStringLiteral("Obligado a pagos fraccionados del IRPF en el territorio_"), regimenes),
                       9, 0);
    rejilla->addWidget(SiNo(1, regimenes), 9, 1, 1, 2);
    Construir(QString::fromUtf8("Partícipe_"), CajasSocio(), regimenes);
}

bool F_PARTICIPE::booNuevo(Coleccion &p_Valores) { return clsParticipe().booNUEVO(p_Valores); }

bool F_PARTICIPE::booValidar(Coleccion &p_Datos, QString &p_strPropiedad) {
    return clsParticipe().booValidar(p_Datos, p_strPropiedad, strIdioma);
}

// booAlta and m_booAltaPersona are separate flags: a participant can be new to the declaration
// while the person is already on record.
bool F_PARTICIPE::booGrabar(Coleccion &p_Datos) {
    return clsParticipe().booMEM_BAS(p_Datos, booAlta, m_booAltaPersona, strIdioma);
}

void F_PARTICIPE::TrasInterfaz() { IdiomaSiNo(); }

// The marks are derived, so their boxes are disabled after the screen is shown.
void F_PARTICIPE::TrasMostrar() {
    for (const auto &m : kMarcas) DesHabilitarElemento(QString::fromLatin1(m.marca));
}

void F_PARTICIPE::TrasCopiar(Coleccion &p_Datos) { MarcarPartidasImplicadas(p_Datos); }

void F_PARTICIPE::AntesDeEscribir(Coleccion &p_Datos) { MarcarPartidasImplicadas(p_Datos); }

// Works on the participant inside p_Datos, which may be a set other than the one on screen, while
// the enabling and disabling acts on this form's boxes. The marks are settled first, then the
// instalment answer.
void F_PARTICIPE::MarcarPartidasImplicadas(Coleccion &p_Datos) {
    common::pasoConAviso(QStringLiteral("Marcar Partidas Implicadas"), [&] {
        const core::ColeccionPtr participe = Elemento(p_Datos);
        const core::ColeccionPtr declaracion = Declaracion();
        // A mark follows its answer both ways: a regime revoked since the
        // participant was saved is no longer marked.
        for (const auto &m : kMarcas) {
            const QString marca = QString::fromLatin1(m.marca);
            // A negative answer writes the property's default value instead of skipping the mark,
            // which is how an "X" from an earlier pass is removed.
            Variant valor = Validador036().booCasillaAfirmativa(QString::fromLatin1(m.declaracion), *declaracion)
                                ? Variant(QStringLiteral("X"))
                                : Objetos().varValorDefecto(kParticipe, marca);
            Objetos().AsignarValor(kParticipe, marca, valor, *participe);
        }
        const QString ejerce = participe->Item(QStringLiteral("EJER_EFEC")).toString();
        const QString provincia = vb::UCase(vb::Trim(participe->Item(QStringLiteral("PRO")).toString()));
        // The province is trimmed and upper-cased before the comparison, so " Varnesia " passes.
        // An unanswered EJER_EFEC also passes, since "N" alone closes the question: home province
        // with "S" or blank leaves PFC_IRPF open, while another province, or "N", forces it to
        // "N".
        if (provincia != u"VARNESIA" || ejerce == u"N") {
            Variant no(QStringLiteral("N"));
            Objetos().AsignarValor(kParticipe, QStringLiteral("PFC_IRPF"), no, *participe);
            DesHabilitarElemento(QStringLiteral("PFC_IRPF"));
        } else {
            // An earlier pass may have disabled the box, so it has to be enabled again here. The
            // value is left alone: an "N" forced before stays until it is answered anew.
            HabilitarElemento(QStringLiteral("PFC_IRPF"));
        }
    });
}

void F_PARTICIPE::AlCambiarSiNo(int) {
    // Answers set while the screen is loading must not start a refresh in the middle of the load.
    if (booCargando) return;
    Refrescar();
}

}  // namespace corvane::forms

/*
 * Shows two rows of three estimation marks and four yes/no questions, and ties each control to a
 * property through Partida. Loading fills the screen, applies the rules between marks once, and
 * then locks it if the section is already recorded. After that, a changed mark applies the rules
 * again.
 */
#include "corvane/forms/F_IRPF.h"

#include "common/FailureBox.h"
#include "core/VbError.h"
#include "corvane/lib/Corva_MAIN_Registros.h"
#include "corvane/lib/VarGlobal.h"
#include "messages/clsGestorMensajes.h"
#include "objects/NombresObjetos.h"
#include "platform/MessageBoxes.h"
#include "screens/chkSiNo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::forms {

namespace {
// The section that booDatosGrabados is asked about.
constexpr int16_t kSeccionIRPF = 2;
}

F_IRPF::F_IRPF(QWidget *parent) : FormularioSeccion(QStringLiteral("F_IRPF"), parent) {
    setWindowTitle(QStringLiteral("Impuesto sobre la renta de las personas físicas_"));
    auto *caja = new QVBoxLayout(this);
    caja->addWidget(Cabecera(0, this));
    QGroupBox *marco = Marco(1, {}, this);
    auto *rejilla = new QGridLayout(marco);
    rejilla->setColumnStretch(1, 1);
    // The two estimation rows, each with option, revocation and exclusion.
    const char *marcas[6] = {"IRPF_EDMS_OPC", "IRPF_EDMS_REV", "IRPF_EDMS_EXC",
                             "IRPF_EOBJ_OPC", "IRPF_EOBJ_REV", "IRPF_EOBJ_EXC"};
    for (int fila = 0; fila < 2; ++fila) {
        rejilla->addWidget(Etiqueta(QStringLiteral("lbl"), fila, {}, marco), fila, 1);
        auto *grupo = new QHBoxLayout;
        for (int k = 0; k < 3; ++k) {
            // Marks are numbered straight through both rows: row 1, k = 2 gives 5, which is
            // IRPF_EOBJ_EXC.
            const int i = fila * 3 + k;
            grupo->addWidget(Partida(i, QString::fromLatin1(marcas[i]), marco));
            grupo->addWidget(Casilla(i, marco));
        }
        rejilla->addLayout(grupo, fila, 2);
    }
    // The instalment question, then the three net-income methods.
    const struct {
        // The answer pair's index differs from its place on screen: the instalment question comes
        // first but uses pair 3.
        int control;
        const char *propiedad;
    } preguntas[] = {{3, "IRPF_OBL_PF"}, {0, "IRPF_RN_EDN"}, {1, "IRPF_RN_EDS"}, {2, "IRPF_RN_EOBJ"}};
    int fila = 2;
    for (const auto &p : preguntas) {
        // fila runs from 2 to 5, giving labels 2 to 5 and entry numbers 6 to 9, which continue
        // after the six marks.
        Fila(rejilla, fila, Partida(fila + 4, QString::fromLatin1(p.propiedad), marco),
             Etiqueta(QStringLiteral("lbl"), fila, {}, marco), SiNo(p.control, marco));
        ++fila;
    }
    caja->addWidget(marco);
    Botones(caja, QStringLiteral("cmd_click"));
}

void F_IRPF::Cargar() {
    CargarPasosSeccion();
    MEM_PAN(*Datos);
    // Needed here because AlCambiarCasilla skips the rules while booCargando is set; run now, they
    // see the full set of marks.
    ControlesEntreMarcas();
    // Done, with no earlier section pending: shown read-only.
    common::pasoConAviso(QStringLiteral("Carga de Pantalla"), [&] {
        const auto declarante = Datos->Item(objects::kDeclarante).as<core::Coleccion>();
        if (!declarante) core::raiseError(core::errnum::TypeMismatch);
        QString descripcion;
        // A false result leaves the section editable.
        if (!Corva_MAIN::booDatosGrabados(kSeccionIRPF, strIdioma, descripcion, true, false,
                                          declarante->Item("NIF").toString(),
                                          strValor(QStringLiteral("NOMBRE_DECLARACION"))))
            return;
        // Disabling the frame disables the controls inside it; the accept button lies outside and
        // needs its own call.
        if (auto *marco = findChild<QGroupBox *>(QStringLiteral("fra_1"))) marco->setEnabled(false);
        m_cmdAceptar->setEnabled(false);
    });
}

void F_IRPF::AlCambiarCasilla(int) {
    // During a transfer the marks change one by one, and the rules would act on a half-filled set.
    if (!booCargando) ControlesEntreMarcas();
}

// Asks message 27 of "PAN" in the current language. Any answer but Yes returns false, and a
// message manager that is not set raises ObjectNotSet before a box appears.
bool F_IRPF::booConfirmar() {
    if (!corvane::VarGlobal::objGestorMensajes) core::raiseError(core::errnum::ObjectNotSet);
    const QString texto = corvane::VarGlobal::objGestorMensajes->strMensaje(QStringLiteral("PAN"), 27, strIdioma);
    return platform::showBox(texto, windowTitle(), platform::Icon::Question, platform::Buttons::YesNo) ==
           platform::Answer::Yes;
}

}  // namespace corvane::forms

/*
 * Shows and changes the two activities of a declaration whose objects are shared with the opener.
 * The clear buttons and the choosers change the objects first, and MostrarActividades then redraws
 * the labels from them. A chooser works on the same objects; when it ends without a stored choice,
 * the declaration may be read again from the store. Accept validates and saves the objects, then
 * sets DatosGrabados, which is how the opener learns of the save.
 */
#include "corvane/forms/F_ACTIVIDADES.h"
#include "screens/Twips.h"

#include "common/FailureBox.h"
#include "core/VbError.h"
#include "corvane/lib/RegistroComun.h"
#include "corvane/lib/VarGlobal.h"
#include "objects/clsgestorObjetos.h"
#include "objects/NombresObjetos.h"
#include "validation/clsEpigrafes.h"
#include "validation/clsGestorValidar036.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace corvane::forms {

using screens::px;
using screens::twips;

namespace G = VarGlobal;
using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;

namespace {
using objects::kDeclaracion;
using objects::kDeclarante;
using objects::kOtrosDatos;
// These values are at once the positions in m_cmd and the argument of cmd_Click, so their order
// must stay that of the button numbers in the header.
enum { kEpigrafe = 0, kPrincipal, kAceptar, kCancelar, kBorrarPrincipal, kBorrarEpigrafe };
}  // namespace

F_ACTIVIDADES::F_ACTIVIDADES(QWidget *parent) : FormularioDatos(QStringLiteral("F_ACTIVIDADES"), parent) {
    setWindowTitle(QStringLiteral("Actividades_"));
    setFixedSize(px(8985), px(3585));

    QGroupBox *cabecera = Marco(0, {}, this);
    cabecera->setGeometry(twips(120, 60, 8745, 855));
    const auto linea = [&](int lbl, const char *texto, int dat, int y) {
        Etiqueta(QStringLiteral("lbl"), lbl, QString::fromUtf8(texto), cabecera)->setGeometry(twips(120, y, 2200, 255));
        QLabel *dato = Etiqueta(QStringLiteral("lblDat"), dat, QStringLiteral("#"), cabecera);
        dato->setWordWrap(false);
        dato->setStyleSheet(QStringLiteral("QLabel { color: blue; }"));
        dato->setGeometry(twips(2400, y, 6200, 255));
    };
    linea(2, "Declarante_", 0, 180);
    linea(3, "Nombre de la declaración_", 2, 480);

    QGroupBox *filas = Marco(1, {}, this);
    filas->setGeometry(twips(120, 960, 8745, 1935));
    // Builds one activity row: the chooser button, two labels at positions codigo and codigo + 1,
    // and the clear button. The main activity is drawn first but takes labels 2 and 3; the heading
    // below it takes 0 and 1.
    const auto fila = [&](int titulo, const char *texto, int elegir, int codigo, int borrar, int y) {
        QLabel *l = Etiqueta(QStringLiteral("lbl"), titulo, QString::fromUtf8(texto), filas);
        QFont negrita = l->font();
        negrita.setBold(true);
        l->setFont(negrita);
        l->setGeometry(twips(120, y, 8500, 255));
        m_cmd[elegir] = Boton(QStringLiteral("cmd"), elegir, QStringLiteral("..."), filas);
        m_cmd[elegir]->setGeometry(twips(120, y + 300, 375, 315));
        for (int k = 0; k < 2; ++k) {
            QLabel *a = Etiqueta(QStringLiteral("lblActividad"), codigo + k, {}, filas);
            // The labels are painted like sunken text boxes but accept no typing, so an activity
            // can be changed only through the buttons.
            a->setWordWrap(false);
            a->setAutoFillBackground(true);
            a->setBackgroundRole(QPalette::Base);
            a->setForegroundRole(QPalette::Text);
            a->setFrameShape(QFrame::Panel);
            a->setFrameShadow(QFrame::Sunken);
            a->setGeometry(k == 0 ? twips(540, y + 300, 1000, 315) : twips(1590, y + 300, 6100, 315));
            m_lblActividad[codigo + k] = a;
        }
        m_cmd[borrar] = Boton(QStringLiteral("cmd"), borrar, QStringLiteral("Borrar_"), filas);
        QFont pequena = m_cmd[borrar]->font();
        pequena.setPointSizeF(6.75);
        m_cmd[borrar]->setFont(pequena);
        m_cmd[borrar]->setGeometry(twips(7740, y + 300, 870, 315));
    };
    fila(1, "Actividad principal _", kPrincipal, 2, kBorrarPrincipal, 120);
    fila(0, "Actividad objeto de presentación (sólo personas físicas y entidades en Reg. Atrib. Rentas)_", kEpigrafe, 0,
         kBorrarEpigrafe, 1020);

    m_cmd[kAceptar] = Boton(QStringLiteral("cmd"), kAceptar, QStringLiteral("&Aceptar_"), this);
    m_cmd[kAceptar]->setGeometry(twips(6240, 3000, 1275, 405));
    m_cmd[kCancelar] = Boton(QStringLiteral("cmd"), kCancelar, QStringLiteral("&Cancelar_"), this);
    m_cmd[kCancelar]->setGeometry(twips(7590, 3000, 1275, 405));
    // The index is captured by value because the loop variable is gone when a click arrives. All
    // six entries of m_cmd must be filled by now: four come from the two rows, two from Accept and
    // Cancel.
    for (int i = 0; i < 6; ++i) connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
}

void F_ACTIVIDADES::Cargar() {
    CargarTitulos();
    CargarInterfaz();
    CargarCabecera();
    const QString titulo = QStringLiteral("Carga de Pantalla");
    // Only the heading's two buttons are closed to a declarant who does not qualify. The main
    // activity stays editable, and a heading already in the declaration is still shown.
    if (!booDeclarantePersonal(titulo)) {
        m_cmd[kEpigrafe]->setEnabled(false);
        m_cmd[kBorrarEpigrafe]->setEnabled(false);
    }
    MostrarActividades();
}

// ACT_PPAL_PAN is worked out again from ACT_PPAL_COD at each redraw, so code that changes the
// number need not touch the printed text. MEM_PAN has to come last, or the labels would show the
// previous printed code.
void F_ACTIVIDADES::MostrarActividades() {
    common::pasoConAviso(QStringLiteral("MEM->PAN"), [&] {
        const ColeccionPtr declaracion = Declaracion();
        Variant codigo{int32_t(0)};
        Objetos().RecuperarValor(kDeclaracion, QStringLiteral("ACT_PPAL_COD"), codigo, *declaracion);
        validation::clsEpigrafes lector;
        lector.strIdioma = strIdioma;
        lector.colEpigrafes(Validador036().colTablas->Item(QStringLiteral("EPIGRAFES")).as<Coleccion>());
        // A code of 0, or one the store does not hold, has no printed code.
        const QString pan = lector.booPropiedadesEpigrafe(codigo.toLong()) ? lector.strEpiPan() : QString();
        AsignarValor(QStringLiteral("ACT_PPAL_PAN"), pan);
    });
    MEM_PAN(*Datos);
}

void F_ACTIVIDADES::cmd_Click(int p_intIndice) {
    common::pasoConAviso(QStringLiteral("cmd_click"), [&] {
        switch (p_intIndice) {
        case kEpigrafe: ElegirActividadObjeto(); break;
        case kPrincipal: ElegirActividadPrincipal(); break;
        case kAceptar: Aceptar(); break;
        case kCancelar:
            // Reset before closing, so an opener that reads DatosGrabados finds null and does not
            // take the visit for a save.
            DatosGrabados.reset();
            reject();
            break;
        // The printed code needs no clearing here: with the number at 0, MostrarActividades sets
        // it to an empty text. Nothing is stored until Accept.
        case kBorrarPrincipal: {
            Variant cero{int32_t(0)};
            Objetos().AsignarValor(kDeclaracion, QStringLiteral("ACT_PPAL_COD"), cero, *Declaracion());
            AsignarValor(QStringLiteral("ACT_PPAL_DES"), QString());
            MostrarActividades();
            break;
        }
        // EPI_PAN is emptied explicitly, unlike the main activity's printed code, because
        // MostrarActividades derives only ACT_PPAL_PAN.
        case kBorrarEpigrafe: {
            Variant cero{int32_t(0)};
            Objetos().AsignarValor(kDeclaracion, QStringLiteral("EPI_COD"), cero, *Declaracion());
            AsignarValor(QStringLiteral("EPI_PAN"), QString());
            AsignarValor(QStringLiteral("EPI_DES"), QString());
            MostrarActividades();
            break;
        }
        default: break;
        }
    });
}

void F_ACTIVIDADES::Aceptar() {
    // What is saved is the objects as they stand: the labels are never read back.
    QString propiedad, texto;
    // Validation comes first so that a declaration that fails it is not written. When either call
    // fails, the screen stays open and DatosGrabados is left unchanged.
    if (!clsDeclaracion().booValidar(*Datos, propiedad, strIdioma, strNombre, texto)) return;
    if (!clsDeclaracion().booMEM_BAS(*Datos, false, strIdioma)) return;
    DatosGrabados = Datos;
    accept();
}

// This chooser reports its choice through the booAceptar property, read by name because only the
// Formulario interface is known here. The labels are read into the objects before it opens.
void F_ACTIVIDADES::ElegirActividadPrincipal() {
    Elegir(QStringLiteral("F_ACT_PPAL"), QStringLiteral("Elegir Actividad Principal"), true,
           QStringLiteral("ACT_PPAL_COD"),
           [](Formulario &p_Elector) { return p_Elector.Ventana()->property("booAceptar").toBool(); });
}

// Here acceptance means a non-null DatosGrabados, so a choice that was accepted but not saved
// counts as none and goes on to the possible reload.
void F_ACTIVIDADES::ElegirActividadObjeto() {
    Elegir(QStringLiteral("F_EPIGRAFES"), QStringLiteral("Elegir Actividad Objeto"), false, QStringLiteral("EPI_COD"),
           [](Formulario &p_Elector) { return p_Elector.DatosGrabados != nullptr; });
}

void F_ACTIVIDADES::Elegir(const QString &p_strPantalla, const QString &p_strTitulo, bool p_booLeerPantalla,
                           const QString &p_strCodigo, const std::function<bool(Formulario &)> &p_booAceptada) {
    common::pasoConAviso(p_strTitulo, [&] {
        std::unique_ptr<Formulario> elector = CrearFormulario(p_strPantalla, this);
        if (!elector) core::raiseError(core::errnum::ObjectNotSet);
        if (p_booLeerPantalla) PAN_MEM(*Datos);
        // The chooser receives the objects under the same keys this screen uses, and a key missing
        // from Datos is simply not passed on.
        for (const QString &clave : {kDeclarante, kDeclaracion, kOtrosDatos})
            if (Datos->Contains(clave)) elector->Datos->Add(Datos->Item(clave), clave);
        elector->strIdioma = strIdioma;
        elector->MostrarModal();
        if (p_booAceptada(*elector)) {
            MostrarActividades();
            return;
        }
        Variant codigo{int32_t(0)};
        Objetos().RecuperarValor(kDeclaracion, p_strCodigo, codigo, *Declaracion());
        // With no choice stored, a code other than 0 causes a fresh read of the declaration. A
        // code of 0, as after a clear button, skips the read, so the cleared state stays in
        // memory.
        if (codigo.toLong() != 0 && booRecargar()) MostrarActividades();
    });
}

bool F_ACTIVIDADES::booRecargar() {
    const ColeccionPtr declaracion = Declaracion();
    const QString nombre = RegistroComun::strTexto(kDeclaracion, QStringLiteral("NOMBRE_DECLARACION"), *declaracion);
    // The read fills a separate collection, so a failure leaves the declaration in memory
    // untouched.
    auto recargado = Coleccion::create();
    if (!clsDeclaracion().booBAS_MEM(*recargado, RegistroComun::objValor(*Datos, kDeclarante), nombre)) return false;
    // The stored values go into the declaration shared with the opener, so
    // the opener holds what is stored too and never saves a stale copy.
    const ColeccionPtr guardada = RegistroComun::objValor(*recargado, kDeclaracion);
    // Items are numbered from 1. Each stored value replaces the one under its key or is added;
    // keys that exist only in memory stay as they are.
    for (int i = 1; i <= guardada->Count(); ++i) {
        const QString clave = guardada->KeyAt(i);
        if (declaracion->Contains(clave))
            declaracion->Set(clave, guardada->Item(i));
        else
            declaracion->Add(guardada->Item(i), clave);
    }
    return true;
}

}  // namespace corvane::forms

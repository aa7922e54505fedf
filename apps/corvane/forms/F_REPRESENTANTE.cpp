/*
 * Edits the representative of a declarant: a person looked up by tax number, shown in boxes, then
 * validated and stored, or deleted when the number is cleared. Data moves in two directions, with
 * MEM_PAN filling the boxes from a data set and PAN_MEM building a new set from the boxes. Leaving
 * a box normalises its text and, after a change, sends the whole screen through both. Two flags
 * steer saving: m_booAlta for a new representative and m_booAltaPersona for a new person. The
 * caller's result is DatosGrabados, which is set on a successful save or deletion and is null
 * after a failed or abandoned Aceptar.
 */
#include "corvane/forms/F_REPRESENTANTE.h"
#include "corvane/forms/ReglasCaja.h"

#include "corvane/forms/ListaDesplegable.h"

#include "core/Vb.h"
#include "core/VbError.h"
#include "corvane/forms/PasoPantalla.h"
#include "corvane/forms/TeclasPantalla.h"
#include "corvane/lib/Corva_MAIN_Datos.h"
#include "corvane/lib/Corva_MAIN_Registros.h"
#include "corvane/lib/RegistroComun.h"
#include "corvane/lib/ReglasDeclarante.h"
#include "corvane/lib/VarGlobal.h"
#include "corvane/lib/clsRepresentante.h"
#include "objects/clsgestorObjetos.h"
#include "objects/NombresObjetos.h"
#include "platform/MessageBoxes.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "screens/ctlTextBox.h"
#include "screens/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace corvane::forms {

using screens::px;
using screens::twips;

using common::pasoConAviso;

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;
namespace G = VarGlobal;
using RegistroComun::objValor;
using RegistroComun::strTexto;

namespace {

using objects::kDeclarante;
using objects::kRepresentante;

// Copies the value into a local first, so callers can pass literals and constants to AsignarValor
// without their own value being touched.
void asignar(Coleccion &p_Valores, const QString &p_strObjeto, const QString &p_strPropiedad, const Variant &p_Valor) {
    Variant v = p_Valor;
    G::objGestorObjetos->AsignarValor(p_strObjeto, p_strPropiedad, v, p_Valores);
}

// The boxes in screen order: index, designer caption, position (twips).
struct Caja {
    int indice;
    const char *caption;
    int x, y, w;
    int lista;  // the cmdL button beside it, or -1
};
// The index, not the position in this table, identifies a box: it forms the object name and
// selects the rule in SalirDeCaja. Coordinates are relative to the frame. A list button sits 30
// twips to the right of its box, so for box 9 it starts at 4440 + 2500 + 30 = 6970.
const Caja kCajas[] = {
    {0, "Nif_", 240, 360, 1500, -1},         {1, "Apellidos y Nombre o Razón Social_", 1920, 360, 5400, -1},
    {14, "País_", 240, 960, 3000, 2},        {13, "Título de la representación_", 3720, 960, 3600, -1},
    {2, "Siglas_", 240, 1560, 700, 0},       {3, "Vía Pública_", 1320, 1560, 4200, -1},
    {4, "Número_", 5640, 1560, 700, -1},     {5, "Letra_", 6420, 1560, 500, -1},
    {6, "Escalera_", 240, 2160, 700, -1},    {7, "Piso_", 1080, 2160, 700, -1},
    {8, "Mano_", 1920, 2160, 700, -1},       {12, "Teléfono_", 2760, 2160, 1500, -1},
    {10, "Municipio_", 240, 2760, 3000, -1}, {11, "Código Postal", 3360, 2760, 900, -1},
    {9, "Provincia_", 4440, 2760, 2500, 1},
};

}  // namespace

F_REPRESENTANTE::F_REPRESENTANTE(QWidget *parent) : QDialog(parent) {
    setObjectName(kNombrePantalla);
    setWindowTitle(QStringLiteral("Representante"));
    VentanaDeTamanoFijo(*this);
    setFixedSize(px(7800), px(4320));
    auto *marco = new QGroupBox(this);
    marco->setObjectName(QStringLiteral("Fra_0"));
    marco->setGeometry(twips(120, 60, 7560, 3300));
    for (const Caja &c : kCajas) {
        auto *etiqueta = new QLabel(QString::fromUtf8(c.caption), marco);
        etiqueta->setObjectName(QStringLiteral("lbl_%1").arg(c.indice));
        // A caption may run past its box, never past the frame.
        etiqueta->setGeometry(px(c.x), px(c.y - 240), qMin(px(c.w) + 60, px(7560 - 120 - c.x)), px(225));
        auto *caja = new screens::ctlTextBox(marco);
        caja->setObjectName(QStringLiteral("txt_%1").arg(c.indice));
        caja->setGeometry(twips(c.x, c.y, c.w, 285));
        // The index travels with the widget as a property, so the one leave handler installed at
        // the end of the constructor can tell which box lost the focus.
        caja->setProperty("indiceCaja", c.indice);
        connect(caja, &screens::ctlTextBox::Change, this, [this] { m_booCambios = true; });
        if (c.lista >= 0) {
            auto *boton = new QPushButton(QStringLiteral("..."), marco);
            boton->setObjectName(QStringLiteral("cmdL_%1").arg(c.lista));
            boton->setGeometry(twips(c.x + c.w + 30, c.y, 255, 285));
            // Clicking the list button leaves the focus where it is, so the click alone does not
            // run the leave rule of the box being edited.
            boton->setFocusPolicy(Qt::NoFocus);
            connect(boton, &QPushButton::clicked, this, [this, i = c.lista] { ElegirDeLista(i); });
        }
        // Box 5 is hidden but still created, so a lookup by name, such as txt(5), finds it.
        if (c.indice == 5) {
            etiqueta->hide();
            caja->hide();
        }
    }
    auto *aviso = new QLabel(
        QStringLiteral("Para eliminar el representante debe borrar el NIF y pulsar el botón de Aceptar_"), this);
    aviso->setObjectName(QStringLiteral("lbl_17"));
    aviso->setGeometry(twips(120, 3420, 7560, 255));
    aviso->setStyleSheet(QStringLiteral("color: #0000C0;"));
    auto *aceptar = new QPushButton(QStringLiteral("&Aceptar_"), this);
    aceptar->setObjectName(QStringLiteral("cmd_0"));
    aceptar->setGeometry(twips(4920, 3780, 1215, 375));
    // Neither button is default or auto-default, so QDialog finds no button to press on Enter.
    aceptar->setAutoDefault(false);
    connect(aceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
    auto *cancelar = new QPushButton(QStringLiteral("&Cancelar_"), this);
    cancelar->setObjectName(QStringLiteral("cmd_1"));
    cancelar->setGeometry(twips(6360, 3780, 1215, 375));
    cancelar->setAutoDefault(false);
    connect(cancelar, &QPushButton::clicked, this,
            [this] { pasoConAviso(QStringLiteral("cmd_Click"), [&] { reject(); }); });
    InstalarIntroComoTab(this);
    AlSalirDeCajas(this, [this](screens::ctlTextBox *caja) { SalirDeCaja(caja->property("indiceCaja").toInt()); });
}

// Returns null when no box has that index; SalirDeCaja tests for it.
screens::ctlTextBox *F_REPRESENTANTE::txt(int p_intIndice) const {
    return findChild<screens::ctlTextBox *>(QStringLiteral("txt_%1").arg(p_intIndice));
}

void F_REPRESENTANTE::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // A dialog can be shown more than once, for example after being hidden. Loading again would
    // replace what the user has typed, so it happens on the first show only.
    if (m_booCargado) return;
    m_booCargado = true;
    Cargar();
    OrdenDeLectura(this);
}

// Prepares the window and its interface before the data goes in. Whether the stored NIF is blank
// decides two things at once: a NIF of spaces gives REP_LEGAL "N" and m_booAlta true, while a
// filled one gives "S" and false.
void F_REPRESENTANTE::Cargar() {
    pasoConAviso(QStringLiteral("Form_Load"), [&] { InicializarPantalla(this, strNombre, strIdioma); });
    pasoConAviso(QStringLiteral("Form_Load"),
                 [&] { G::objGestorPantallas->InicializarInterfaz(this, *G::objGestorObjetos, strNombre, strIdioma); });
    pasoConAviso(QStringLiteral("Form_Load"), [&] {
        const bool sinNif =
            vb::Trim(strTexto(kRepresentante, QStringLiteral("NIF"), *objValor(*Datos, kRepresentante))).isEmpty();
        // The declarant's mark follows the representative it has, even when
        // the user cancels afterwards.
        asignar(*objValor(*Datos, kDeclarante), kDeclarante, QStringLiteral("REP_LEGAL"),
                sinNif ? QStringLiteral("N") : QStringLiteral("S"));
        m_booAlta = sinNif;
    });
    MEM_PAN(*Datos);
}

void F_REPRESENTANTE::MEM_PAN(Coleccion &p_Datos) {
    pasoConAviso(QStringLiteral("MEM->PAN"),
                 [&] { InterfazPantalla(strNombre).booMEM_PAN(this, p_Datos, *G::objGestorObjetos, strIdioma); });
    // Filling the boxes can raise Change, so the flag is cleared after the transfer; it then
    // stands for edits made since the last fill.
    m_booCambios = false;
}

// Builds a set of two objects: the declarant taken from Datos and a blank representative that
// receives the contents of the boxes. Callers here pass an empty collection, since both keys are
// added.
void F_REPRESENTANTE::PAN_MEM(Coleccion &p_Datos) {
    pasoConAviso(QStringLiteral("PAN->MEM"), [&] {
        p_Datos.Add(Datos->Item(kDeclarante), kDeclarante);
        auto representante = Coleccion::create();
        clsRepresentante().booNUEVO(*representante);
        p_Datos.Add(Variant(representante), kRepresentante);
        QObject *control = nullptr;
        if (InterfazPantalla(strNombre).booObtenerControl(this, kRepresentante, QStringLiteral("PRO"), control)) {
            if (auto *caja = qobject_cast<screens::ctlTextBox *>(control)) {
                int32_t codigo = 0;
                // Called for the code alone; the returned province text is ignored. The code is
                // worked out from the box each time, so it follows the name being saved. If the
                // province has no text box on screen, PRO_COD keeps what booNUEVO gave it.
                F_DECLARANTE::strProvincia(caja->Text(), strIdioma, codigo);
                asignar(*representante, kRepresentante, QStringLiteral("PRO_COD"), codigo);
            }
        }
        InterfazPantalla(strNombre).booPAN_MEM(this, p_Datos, *G::objGestorObjetos, strIdioma);
    });
}

// Carries the country and the title of representation from the screen into the person found, so
// that showing that person does not wipe what was typed in those two boxes.
void F_REPRESENTANTE::RecuperarDatosNoIdentificativos(Coleccion &p_Encontrados) {
    pasoConAviso(QStringLiteral("Recuperar datos no identificativos"), [&] {
        Coleccion pantalla;
        PAN_MEM(pantalla);
        const ColeccionPtr tecleado = objValor(pantalla, kRepresentante);
        const ColeccionPtr encontrado = objValor(p_Encontrados, kRepresentante);
        for (const char *p : {"NACION", "TITULO"}) {
            const QString propiedad = QString::fromLatin1(p);
            Variant v{QString()};
            G::objGestorObjetos->RecuperarValor(kRepresentante, propiedad, v, *tecleado);
            G::objGestorObjetos->AsignarValor(kRepresentante, propiedad, v, *encontrado);
        }
    });
}

// Applies the rule of the box just left. Boxes without a rule, such as the name or the telephone,
// go straight to the transfer at the end.
void F_REPRESENTANTE::SalirDeCaja(int p_intIndice) {
    pasoConAviso(QStringLiteral("txt_LostFocus"), [&] {
        screens::ctlTextBox *caja = txt(p_intIndice);
        if (!caja) return;
        int32_t codigo = 0;
        switch (p_intIndice) {
        case 0: {
            caja->setText(F_DECLARANTE::strRellenarNif(caja->Text()));
            const QString nif = vb::Trim(caja->Text());
            // With no number there is nothing to look up, so both flags stay as they are. The
            // break still leads to the transfer below, unlike a return.
            if (nif.isEmpty()) break;
            auto encontrados = Coleccion::create();
            if (Corva_MAIN::booRecuperarPersonaRepresentante(nif, *encontrados)) {
                RecuperarDatosNoIdentificativos(*encontrados);
                // The lookup result needs the declarant as well, to have the same two objects as a
                // set built by PAN_MEM.
                encontrados->Add(Datos->Item(kDeclarante), kDeclarante);
                MEM_PAN(*encontrados);
                // The person is already on record, so only that flag changes; m_booAlta keeps its
                // value, because a known person may still be a new representative. An unknown
                // number sets both.
                m_booAltaPersona = false;
            } else {
                m_booAltaPersona = true;
                m_booAlta = true;
            }
            break;
        }
        case 2: ReglaSiglas(*caja, strIdioma); break;
        case 9: caja->setText(F_DECLARANTE::strProvincia(caja->Text(), strIdioma, codigo)); break;
        case 11: caja->setText(F_DECLARANTE::strCodigoPostal(caja->Text())); break;
        case 14: caja->setText(F_DECLARANTE::strPais(caja->Text(), strIdioma, codigo)); break;
        default: break;
        }
        // The round trip shows the values as the data set holds them after conversion. When the
        // number was found, MEM_PAN has already cleared the flag and this step is skipped.
        if (m_booCambios) {
            Coleccion nuevos;
            PAN_MEM(nuevos);
            MEM_PAN(nuevos);
        }
    });
}

void F_REPRESENTANTE::ElegirDeLista(int p_intIndice) {
    ElegirListaPersona(this, strNombre, kRepresentante, p_intIndice, strIdioma);
}

// Ends in a save, a deletion or an open dialog. DatosGrabados is reset first so that a failed
// attempt cannot leave an earlier result behind.
void F_REPRESENTANTE::Aceptar() {
    pasoConAviso(QStringLiteral("cmd_Click"), [&] {
        DatosGrabados.reset();
        auto datos = Coleccion::create();
        PAN_MEM(*datos);
        const QString nif =
            vb::Trim(strTexto(kRepresentante, QStringLiteral("NIF"), *objValor(*datos, kRepresentante)));
        // A blank number means deletion just when a representative was already there. For a new
        // one it goes on to validation like other input.
        if (!m_booAlta && nif.isEmpty()) {
            const auto respuesta = platform::showBox(
                Corva_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 12, strIdioma),
                strIdioma == u"E" ? QStringLiteral("Ordezkari ezabatu") : QStringLiteral("Borrar representante"),
                platform::Icon::Question, platform::Buttons::YesNoCancel, 1);
            // Cancel returns to the screen with the boxes as they are, No closes the dialog
            // without saving, and Yes goes on to the deletion.
            if (respuesta == platform::Answer::Cancel) return;
            if (respuesta == platform::Answer::No) {
                reject();
                return;
            }
            Eliminar(datos);
            return;
        }
        clsRepresentante clase;
        QString propiedad;
        if (!clase.booValidar(*datos, propiedad, strIdioma)) {
            // The validation may fail without naming a property; then there is no box to focus,
            // and the dialog simply stays open.
            if (!vb::Trim(propiedad).isEmpty()) EnfocarSiEnPantalla(kRepresentante, propiedad, this, strNombre);
            return;
        }
        if (!clase.booMEM_BAS(*datos, m_booAlta, m_booAltaPersona, strIdioma)) return;
        DatosGrabados = datos;
        accept();
    });
}

// Marks the declarant as having no representative before calling the record class, which receives
// that declarant. If the deletion fails, the mark goes back to "S" and the dialog stays open.
void F_REPRESENTANTE::Eliminar(const ColeccionPtr &p_Datos) {
    const ColeccionPtr declarante = objValor(*Datos, kDeclarante);
    clsRepresentante clase;
    asignar(*declarante, kDeclarante, QStringLiteral("REP_LEGAL"), QStringLiteral("N"));
    // The deletion works on the stored representative, not on the cleared boxes.
    clase.booBAS_MEM(objValor(*p_Datos, kRepresentante), declarante);
    if (!clase.booELIMINAR(objValor(*p_Datos, kRepresentante), declarante, strIdioma)) {
        // The record class has said why; the representative is still stored.
        asignar(*declarante, kDeclarante, QStringLiteral("REP_LEGAL"), QStringLiteral("S"));
        return;
    }
    // The result has the same two objects as after a save, with a blank representative in place of
    // the deleted one, so the caller can read both outcomes alike.
    auto grabados = Coleccion::create();
    auto vacio = Coleccion::create();
    clase.booNUEVO(*vacio);
    grabados->Add(Variant(vacio), kRepresentante);
    grabados->Add(Variant(declarante), kDeclarante);
    DatosGrabados = grabados;
    accept();
}

void RegistrarRepresentante() { RegistrarPantalla<F_REPRESENTANTE>(F_REPRESENTANTE::kNombrePantalla); }

}  // namespace corvane::forms

/*
 * Edits a declarant's personal data in a modal dialog and stores it together with the other census
 * data. Data moves in a circle: MEM_PAN shows a collection, PAN_MEM builds a new one from the
 * screen, and leaving a changed box runs both so that derived texts follow. Saving goes through
 * booGuardarDatos, which validates and writes, then publishes the result in DatosGrabados. The
 * representative and other-data sections open only after such a save and start from it. The NIF
 * request, with its type and subtype, lives in members because the NIF box is shown empty for it.
 */
#include "corvane/forms/F_DECLARANTE.h"
#include "corvane/forms/ReglasCaja.h"

#include "core/Vb.h"
#include "core/VbError.h"
#include "corvane/forms/ListaDesplegable.h"
#include "corvane/forms/PasoPantalla.h"
#include "corvane/forms/TeclasPantalla.h"
#include "corvane/lib/B_Degub.h"
#include "corvane/lib/Corva_MAIN_Datos.h"
#include "corvane/lib/Corva_MAIN_Registros.h"
#include "corvane/lib/RegistroComun.h"
#include "corvane/lib/ReglasDeclarante.h"
#include "corvane/lib/VarGlobal.h"
#include "corvane/lib/clsDeclarante.h"
#include "corvane/lib/clsOtrosDatos.h"
#include "corvane/lib/clsRepresentante.h"
#include "database/Engine.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "general/clsValNIF.h"
#include "objects/clsgestorObjetos.h"
#include "objects/NombresObjetos.h"
#include "platform/MessageBoxes.h"
#include "screens/chkSiNo.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "screens/ctlTextBox.h"
#include "screens/Twips.h"
#include "validation/clsGestorValidar036.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace Reglas = corvane::F_DECLARANTE;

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
using objects::kOtrosDatos;
using objects::kRepresentante;

// The subtype options in the order of their TIPO_G codes.
const char kSubtipos[] = "CUOAF";

// Raises ObjectNotSet when no validator has been created, so callers can use the reference without
// a null test.
validation::clsGestorValidar036 &validador() {
    if (!G::objValidador036) core::raiseError(core::errnum::ObjectNotSet);
    return *G::objValidador036;
}

// AsignarValor is given a local copy, so nothing it does to the variable can reach the caller's
// constant value.
void asignar(Coleccion &p_Valores, const QString &p_strObjeto, const QString &p_strPropiedad, const Variant &p_Valor) {
    Variant v = p_Valor;
    G::objGestorObjetos->AsignarValor(p_strObjeto, p_strPropiedad, v, p_Valores);
}

// Replaces the entry of that name or adds it. The old entry goes first, so a name never stands
// twice in the collection.
void poner(Coleccion &p_Datos, const QString &p_strNombre, const Variant &p_Valor) {
    if (p_Datos.Contains(p_strNombre)) p_Datos.Remove(p_strNombre);
    p_Datos.Add(p_Valor, p_strNombre);
}

// The boxes in screen order: index, label index, designer caption, position
// (twips), the cmdL button beside it or -1.
struct Caja {
    // The label number is kept apart from the box number because the two series diverge: box 13
    // has label 19, since lbl_13 is the residence question.
    int indice, etiqueta;
    const char *caption;
    int x, y, w;
    int lista;
};
// Rows are found by indice, not by their place in the array: box 12 comes ninth and box 9
// thirteenth. x and y are the corner of the box; its label stands 240 twips higher.
const Caja kCajas[] = {
    {0, 0, "Nif_", 240, 360, 1500, -1},
    {1, 1, "Apellidos y Nombre o Razón Social_", 240, 960, 7200, -1},
    {2, 2, "Siglas_", 240, 1560, 700, 0},
    {3, 3, "Vía Pública_", 1320, 1560, 4200, -1},
    {4, 4, "Número_", 5640, 1560, 700, -1},
    {5, 5, "Letra_", 6420, 1560, 500, -1},
    {6, 6, "Escalera_", 240, 2160, 700, -1},
    {7, 7, "Piso_", 1080, 2160, 700, -1},
    {8, 8, "Mano_", 1920, 2160, 700, -1},
    {12, 12, "Teléfono_", 2760, 2160, 1500, -1},
    {10, 10, "Municipio_", 240, 2760, 3000, -1},
    {11, 11, "Código Postal", 3360, 2760, 900, -1},
    {9, 9, "Provincia_", 4440, 2760, 2700, 1},
    {13, 19, "Dirección correo electrónico_", 240, 3360, 3400, -1},
    {14, 20, "Dominio ó dirección internet_", 3780, 3360, 3660, -1},
};
constexpr int kAnchoVentana = 7800;  // twips
// The order must match kSubtipos: option 1, "UTE_", is stored as U, and option 3, "Asociación_",
// as A.
const char *const kOpciones[] = {"Sociedad civil_", "UTE_", "Otros_", "Asociación_", "Fundación_"};

// The object name is what lbl() searches for, so the number must be unique in the whole dialog,
// labels inside the frames included.
QLabel *etiqueta(QWidget *p_Padre, int p_intIndice, const QString &p_strTexto, int x, int y, int w, int h = 225) {
    auto *l = new QLabel(p_strTexto, p_Padre);
    l->setObjectName(QStringLiteral("lbl_%1").arg(p_intIndice));
    l->setTextFormat(Qt::PlainText);  // names and messages are shown as they stand
    l->setGeometry(twips(x, y, w, h));
    return l;
}

// The name joins prefix and number, so "cmdL" with 2 gives cmdL_2.
QPushButton *boton(QWidget *p_Padre, const QString &p_strNombre, int p_intIndice, const QString &p_strTexto, int x,
                   int y, int w, int h) {
    auto *b = new QPushButton(p_strTexto, p_Padre);
    b->setObjectName(QStringLiteral("%1_%2").arg(p_strNombre).arg(p_intIndice));
    b->setGeometry(twips(x, y, w, h));
    return b;
}

}  // namespace

// Creates the widgets under numbered object names, which the accessors use to find them again.
// Data and language wait for Cargar at the first show.
F_DECLARANTE::F_DECLARANTE(QWidget *parent) : QDialog(parent) {
    setObjectName(kNombrePantalla);
    setWindowTitle(QStringLiteral("Datos del Declarante_"));
    VentanaDeTamanoFijo(*this);
    setFixedSize(px(kAnchoVentana), px(7260));
    // The caption gets 900 twips more than its box unless the window ends sooner. For box 14 that
    // is min(3660 + 900, 7800 - 120 - 3780) = min(4560, 3900), so 3900.
    for (const Caja &c : kCajas) {
        // A caption may run past its box, never past the window.
        QLabel *l = etiqueta(this, c.etiqueta, QString::fromUtf8(c.caption), c.x, c.y - 240,
                             qMin(c.w + 900, kAnchoVentana - 120 - c.x));
        auto *caja = new screens::ctlTextBox(this);
        caja->setObjectName(QStringLiteral("txt_%1").arg(c.indice));
        caja->setGeometry(twips(c.x, c.y, c.w, 285));
        // Refrescar does nothing until this flag is set, and MEM_PAN clears it after filling the
        // screen.
        connect(caja, &screens::ctlTextBox::Change, this, [this] { m_booCambios = true; });
        if (c.lista >= 0) {
            QPushButton *b =
                boton(this, QStringLiteral("cmdL"), c.lista, QStringLiteral("..."), c.x + c.w + 30, c.y, 255, 285);
            // Without a focus policy, a click on the button does not take the focus from the
            // current box, so it does not count as leaving that box.
            b->setFocusPolicy(Qt::NoFocus);
            connect(b, &QPushButton::clicked, this, [this, i = c.lista] { PulsarLista(i); });
        }
        // Box 5 and its label exist but stay hidden, so txt(5) still finds a control.
        if (c.indice == 5) {
            l->hide();
            caja->hide();
        }
    }
    // Stands in the NIF row, right of the box that ends at 240 + 1500 = 1740, and describes the
    // NIF request. MostrarSolicitud fills and shows it.
    QLabel *solicitud = etiqueta(this, 21, {}, 1860, 360, 5580, 285);
    solicitud->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 192);"));
    solicitud->hide();

    etiqueta(this, 13, QStringLiteral("¿Es residente en territorio español? _"), 240, 3900, 4000);
    auto *residente = new screens::chkSiNo(this);
    residente->setObjectName(QStringLiteral("ctlSiNo_0"));
    residente->setGeometry(twips(4320, 3840, 1800, 300));
    connect(residente, &screens::chkSiNo::Change, this, [this] { m_booCambios = true; });
    // The focus belongs to the two inner check boxes, so the filter goes on each of them;
    // eventFilter turns their focus loss into leaving the control.
    for (QCheckBox *c : {residente->si(), residente->no()}) c->installEventFilter(this);

    // The options stay hidden until the NIF or the stored subtype calls for them. The last one
    // starts at 240 + 4 * 1460 = 6080 and ends at 7520, inside the 7800 of the window.
    auto *subtipos = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        auto *o = new QRadioButton(QString::fromUtf8(kOpciones[i]), this);
        o->setObjectName(QStringLiteral("OPT_%1").arg(i));
        o->setGeometry(twips(240 + i * 1460, 4320, 1440, 285));
        o->hide();
        subtipos->addButton(o, i);
    }
    QLabel *instruccion =
        etiqueta(this, 14,
                 QStringLiteral("Debe cumplimentar obligatoriamente el Nif del declarante salvo que vaya a realizar "
                                "una declaración de Solicitud de Nif.-"),
                 240, 4740, 7320, 450);
    instruccion->setWordWrap(true);
    instruccion->setStyleSheet(QStringLiteral("color: #0000C0;"));

    // Each row ties a frame to its button and two labels: Fra_1 holds cmdL_2 with labels 15 and
    // 16, Fra_2 holds cmdL_3 with labels 17 and 18.
    const struct {
        int marco, lista, etiqueta, dato;
        const char *caption;
        int x;
    } secciones[] = {{1, 2, 15, 16, "Representante legal _", 120}, {2, 3, 17, 18, "Otros datos_", 3960}};
    for (const auto &s : secciones) {
        auto *marco = new QGroupBox(this);
        marco->setObjectName(QStringLiteral("Fra_%1").arg(s.marco));
        marco->setGeometry(twips(s.x, 5340, 3720, 1200));
        QPushButton *b = boton(marco, QStringLiteral("cmdL"), s.lista, QStringLiteral("..."), 120, 300, 255, 285);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, i = s.lista] { PulsarLista(i); });
        etiqueta(marco, s.etiqueta, QString::fromUtf8(s.caption), 480, 330, 3120);
        // The representative's name or the other data's summary, over two lines if need be.
        QLabel *dato = etiqueta(marco, s.dato, {}, 120, 660, 3480, 480);
        dato->setWordWrap(true);
        dato->setFrameShape(QFrame::Panel);
        dato->setFrameShadow(QFrame::Sunken);
    }

    QPushButton *aceptar = boton(this, QStringLiteral("cmd"), 0, QStringLiteral("&Aceptar_"), 4920, 6600, 1215, 375);
    connect(aceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
    QPushButton *cancelar = boton(this, QStringLiteral("cmd"), 1, QStringLiteral("&Cancelar"), 6360, 6600, 1215, 375);
    connect(cancelar, &QPushButton::clicked, this, [this] { Cancelar(); });

    InstalarIntroComoTab(this);
    // The box number is recovered from the object name: "txt_9" splits at the underscore and gives
    // SalirDeCaja(9).
    AlSalirDeCajas(this,
                   [this](screens::ctlTextBox *caja) { SalirDeCaja(caja->objectName().section(u'_', 1).toInt()); });
}

// Searches by object name and returns null for a number without a box; this dialog creates 0 to
// 14.
screens::ctlTextBox *F_DECLARANTE::txt(int p_intIndice) const {
    return findChild<screens::ctlTextBox *>(QStringLiteral("txt_%1").arg(p_intIndice));
}
screens::chkSiNo *F_DECLARANTE::ctlSiNo() const { return findChild<screens::chkSiNo *>(QStringLiteral("ctlSiNo_0")); }
QRadioButton *F_DECLARANTE::OPT(int p_intIndice) const {
    return findChild<QRadioButton *>(QStringLiteral("OPT_%1").arg(p_intIndice));
}
QLabel *F_DECLARANTE::lbl(int p_intIndice) const {
    return findChild<QLabel *>(QStringLiteral("lbl_%1").arg(p_intIndice));
}
QGroupBox *F_DECLARANTE::Fra(int p_intIndice) const {
    return findChild<QGroupBox *>(QStringLiteral("Fra_%1").arg(p_intIndice));
}

// Loads once. The flag is set before Cargar so that a further show event cannot start the load
// again.
void F_DECLARANTE::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (m_booCargado) return;
    m_booCargado = true;
    Cargar();
    OrdenDeLectura(this);
}

// Passing from one of the two boxes to the other also arrives here; without a change Refrescar
// returns at once.
bool F_DECLARANTE::eventFilter(QObject *watched, QEvent *event) {
    // The yes/no control is left when one of its two boxes loses the focus.
    if (event->type() == QEvent::FocusOut && qobject_cast<QCheckBox *>(watched)) SalirDeSiNo();
    // The event is passed on, so the check box still handles its own loss of focus.
    return QDialog::eventFilter(watched, event);
}

// Prepares the screen, completes Datos with its declarant, representative and other data, and only
// then shows it through MEM_PAN. PAN_MEM later takes the representative from Datos without testing
// for it, so that entry must be put here.
void F_DECLARANTE::Cargar() {
    const QString titulo = QStringLiteral("Carga de Pantalla");
    pasoConAviso(titulo, [&] { InicializarPantalla(this, strNombre, strIdioma); });
    pasoConAviso(titulo,
                 [&] { GestorPantallas().InicializarInterfaz(this, *G::objGestorObjetos, strNombre, strIdioma); });
    pasoConAviso(titulo, [&] {
        for (screens::chkSiNo *s : findChildren<screens::chkSiNo *>()) s->setStrIdioma(strIdioma);
    });
    // An empty Datos means a new declarant: a blank record is added and the NIF stays open.
    // Otherwise the declarant already exists and its NIF is locked.
    pasoConAviso(titulo, [&] {
        if (Datos->Count() > 0) {
            GestorPantallas().DesHabilitar(kDeclarante, QStringLiteral("NIF"), this, strNombre);
            m_booAlta = false;
            m_booAltaPersona = false;
        } else {
            auto declarante = Coleccion::create();
            clsDeclarante().booNUEVO(*declarante);
            Datos->Add(Variant(declarante), kDeclarante);
            m_booAlta = true;
        }
    });
    // A blank representative is put in any case, replacing one handed in; the stored data is read
    // only when REP_LEGAL is S.
    pasoConAviso(titulo, [&] {
        const ColeccionPtr declarante = objValor(*Datos, kDeclarante);
        auto representante = Coleccion::create();
        clsRepresentante registro;
        registro.booNUEVO(*representante);
        if (vb::Trim(strTexto(kDeclarante, QStringLiteral("REP_LEGAL"), *declarante)) == u"S")
            registro.booBAS_MEM(representante, declarante);
        poner(*Datos, kRepresentante, Variant(representante));
    });
    // When other data is not to be shown, the frame is hidden and no entry is added. Saving looks
    // for that entry with Contains and skips the related checks and writes without it.
    pasoConAviso(titulo, [&] {
        if (!booVerOtrosDatos) {
            if (QGroupBox *f = Fra(2)) f->hide();
            return;
        }
        const ColeccionPtr declarante = objValor(*Datos, kDeclarante);
        auto otros = Coleccion::create();
        clsOtrosDatos registro;
        registro.booNUEVO(*otros);
        if (vb::Trim(strTexto(kDeclarante, QStringLiteral("OTR_DAT"), *declarante)) == u"S")
            registro.booBAS_MEM(otros, declarante);
        poner(*Datos, kOtrosDatos, Variant(otros));
    });
    MEM_PAN(*Datos);
    // A new declarant starts at the NIF; for an existing one that box is locked, so the focus goes
    // to the name.
    pasoConAviso(titulo, [&] {
        if (screens::ctlTextBox *primera = txt(m_booAlta ? 0 : 1)) primera->Enfocar();
    });
}

// Builds a fresh declarant from the screen into p_Datos and takes the representative and other
// data from Datos. Whatever has no control must be filled in by hand, or the blank record would
// lose it. The key of a NIF request is not restored here: the box is empty, and SolicitudNIF puts
// the key back on saving.
void F_DECLARANTE::PAN_MEM(Coleccion &p_Datos) {
    pasoConAviso(QStringLiteral("PAN->MEM"), [&] {
        auto declarante = Coleccion::create();
        clsDeclarante().booNUEVO(*declarante);
        poner(p_Datos, kDeclarante, Variant(declarante));
        poner(p_Datos, kRepresentante, Datos->Item(kRepresentante));
        if (Datos->Contains(kOtrosDatos)) poner(p_Datos, kOtrosDatos, Datos->Item(kOtrosDatos));
        InterfazPantalla(strNombre).booPAN_MEM(this, p_Datos, *G::objGestorObjetos, strIdioma);

        // Runs after booPAN_MEM because the province code is derived from the province text that
        // call has just stored.
        asignar(*declarante, kDeclarante, QStringLiteral("COD_PRO"),
                Reglas::lngCodigoProvincia(strTexto(kDeclarante, QStringLiteral("PRO"), *declarante), strIdioma));
        // Without a chosen option TIPO_G is stored empty; with OPT_4 chosen it becomes F.
        QString subtipo;
        for (int i = 0; i < 5; ++i)
            if (OPT(i)->isChecked()) {
                subtipo = QString(QLatin1Char(kSubtipos[i]));
                break;
            }
        asignar(*declarante, kDeclarante, QStringLiteral("TIPO_G"), subtipo);
        // The two marks have no box: they come from the declarant handed in.
        const ColeccionPtr mostrado = objValor(*Datos, kDeclarante);
        // A blank mark becomes N, so the new record holds a definite value; an S carries over.
        for (const QString &marca : {QStringLiteral("REP_LEGAL"), QStringLiteral("OTR_DAT")}) {
            const QString valor = vb::Trim(strTexto(kDeclarante, marca, *mostrado));
            asignar(*declarante, kDeclarante, marca, valor.isEmpty() ? QStringLiteral("N") : valor);
        }
    });
}

// Shows p_Datos and recomputes what depends on it: request text, subtype options and type message.
// It also keeps a request key in the members before the NIF box is emptied, since the screen could
// not give it back later.
void F_DECLARANTE::MEM_PAN(Coleccion &p_Datos) {
    const QString titulo = QStringLiteral("MEM->PAN");
    pasoConAviso(titulo, [&] {
        const ColeccionPtr declarante = objValor(p_Datos, kDeclarante);
        const QString nif = vb::UCase(vb::Trim(strTexto(kDeclarante, QStringLiteral("NIF"), *declarante)));
        // A request key takes the place of a NIF in the record. It is recognised on the trimmed,
        // upper-case value and never stays visible in the box.
        const bool clave = Corva_MAIN::booSolicitaNif(nif);
        if (clave) {
            m_strNifSolicitud = nif;
            m_strTipoEntidad = strTexto(kDeclarante, QStringLiteral("SOL_NIF_TIPO"), *declarante);
            m_strSubTipoEntidad = strTexto(kDeclarante, QStringLiteral("SOL_NIF_SUBTIPO"), *declarante);
        }
        InterfazPantalla(strNombre).booMEM_PAN(this, p_Datos, *G::objGestorObjetos, strIdioma);
        if (clave) txt(0)->setText(QString());  // the object value keeps its key
        // A refresh reads the key's empty box as a blank NIF: the request
        // this screen holds is still the declarant's.
        MostrarSolicitud(clave || (nif.isEmpty() && !m_strNifSolicitud.isEmpty()));

        const QString subtipo = vb::UCase(vb::Trim(strTexto(kDeclarante, QStringLiteral("TIPO_G"), *declarante)));
        // The length test matters: indexOf finds an empty text at position 0, which would choose
        // option C for a declarant without a subtype. A value of O gives 2; an unknown letter
        // gives -1 and leaves the options alone.
        const int opcion = subtipo.size() == 1 ? QString::fromLatin1(kSubtipos).indexOf(subtipo) : -1;
        if (opcion >= 0) {
            OPT(opcion)->setChecked(true);
            MostrarSubtipos(true);
        }

        // The held request key is passed along because the record's own NIF can be blank after a
        // refresh. A, B and C choose messages 47, 48 and 49; any other type clears the label.
        const QString tipo = validador().strTipoABC(*declarante, m_strNifSolicitud);
        const int mensaje = tipo == u"A" ? 47 : tipo == u"B" ? 48 : tipo == u"C" ? 49 : 0;
        lbl(18)->setText(mensaje ? Corva_MAIN::strObtenerMensaje(QStringLiteral("PAN"), mensaje, strIdioma)
                                 : QString());

        // Filling the screen ends with the NIF locked again for a declarant that is already
        // stored.
        if (!m_booAlta) GestorPantallas().DesHabilitar(kDeclarante, QStringLiteral("NIF"), this, strNombre);
    });
    // Cleared last, so changes signalled while the boxes were being filled do not count as the
    // user's.
    m_booCambios = false;
}

// The description is looked up by type and subtype joined, both trimmed and in upper case. When
// hiding, the old text stays in the label.
void F_DECLARANTE::MostrarSolicitud(bool p_booVisible) {
    QLabel *l = lbl(21);
    if (p_booVisible)
        l->setText(DescripcionTipo(vb::UCase(vb::Trim(m_strTipoEntidad)) + vb::UCase(vb::Trim(m_strSubTipoEntidad))));
    l->setVisible(p_booVisible);
}

void F_DECLARANTE::MostrarSubtipos(bool p_booVisible) {
    for (int i = 0; i < 5; ++i) OPT(i)->setVisible(p_booVisible);
}

// Sends the screen through a temporary collection and back, which updates the derived texts. Datos
// is not replaced, and nothing is written to the database.
void F_DECLARANTE::Refrescar() {
    if (!m_booCambios) return;
    Coleccion nuevos;
    PAN_MEM(nuevos);
    MEM_PAN(nuevos);
}

// The box's own rule normalises the text first, so the refresh works on the corrected value.
void F_DECLARANTE::SalirDeCaja(int p_intIndice) {
    pasoConAviso(QStringLiteral("txt_LostFocus"), [&] {
        screens::ctlTextBox *caja = txt(p_intIndice);
        if (!caja) return;
        int32_t codigo = 0;
        switch (p_intIndice) {
        case 0: ReglaNif(); break;
        case 2: ReglaSiglas(*caja, strIdioma); break;
        // The code that strProvincia returns is not kept: PAN_MEM derives it again from the text.
        case 9: caja->setText(Reglas::strProvincia(caja->Text(), strIdioma, codigo)); break;
        case 11: caja->setText(Reglas::strCodigoPostal(caja->Text())); break;
        default: break;
        }
        Refrescar();
    });
}

// Completes and checks the NIF, decides whether the subtype options are shown and, for a new
// declarant, looks for a person already stored under that NIF.
void F_DECLARANTE::ReglaNif() {
    screens::ctlTextBox *caja = txt(0);
    // A filled box is left alone when nothing has changed; an empty one goes on, so that the
    // options are hidden and the person counts as new.
    if (!vb::Trim(caja->Text()).isEmpty() && !m_booCambios) return;
    // Hidden first, then shown again only for a valid NIF that passes booPJAsociacion, so options
    // from an earlier NIF do not linger.
    MostrarSubtipos(false);
    const QString nif = vb::Trim(caja->Text());
    if (!nif.isEmpty()) {
        // Validation reads the box again because strRellenarNif may have completed the text.
        caja->setText(Reglas::strRellenarNif(nif));
        general::clsValNIF validacion;
        validacion.strValor(vb::Trim(caja->Text()));
        if (validacion.booVal_Correcto() && validacion.booPJAsociacion()) MostrarSubtipos(true);
    }
    // The person lookup is for new declarants; an existing one already has its person.
    if (!m_booAlta) return;
    if (nif.isEmpty()) {
        m_booAltaPersona = true;
        return;
    }
    // The lookup starts from what is on the screen. When it succeeds, MEM_PAN shows the result and
    // clears the change flag, so the Refrescar that follows has nothing to do.
    Coleccion encontrados;
    PAN_MEM(encontrados);
    if (Corva_MAIN::booRecuperarPersonaDeclarante(caja->Text(), encontrados)) {
        MEM_PAN(encontrados);
        m_booAltaPersona = false;
    } else {
        // Provisional for a new declarant: booEscribir asks the database again before writing.
        m_booAltaPersona = true;
    }
}

void F_DECLARANTE::SalirDeSiNo() {
    pasoConAviso(QStringLiteral("ctlSiNo_LostFocus"), [&] { Refrescar(); });
}

// Saves with the representative and other data both validated. The dialog closes only on success;
// otherwise it stays open for correction.
void F_DECLARANTE::Aceptar() {
    pasoConAviso(QStringLiteral("cmd_click"), [&] {
        if (booGuardarDatos(true, true)) accept();
    });
}

// Does not undo a save made earlier by opening one of the sections: DatosGrabados still holds that
// save for the caller.
void F_DECLARANTE::Cancelar() {
    pasoConAviso(QStringLiteral("cmd_click"), [&] { reject(); });
}

// Buttons 2 and 3 save first, since the screens they open are filled from DatosGrabados. That save
// does not demand the representative or the other data, which the user is only about to enter.
void F_DECLARANTE::PulsarLista(int p_intIndice) {
    pasoConAviso(QStringLiteral("cmdL_Click"), [&] {
        if (p_intIndice == 2 || p_intIndice == 3) {
            if (!booGuardarDatos(false, false)) return;
            if (p_intIndice == 2)
                MostrarRepresentante();
            else
                MostrarOtrosDatos();
            return;
        }
        // The street type and the province: the person screens' own lists.
        if (p_intIndice == 0 || p_intIndice == 1)
            ElegirListaPersona(this, strNombre, kDeclarante, p_intIndice, strIdioma);
    });
}

// Gathers the screen, obtains a request key if the NIF is blank, validates, settles the address
// and writes, in that order. The members change only after a successful write. The two parameters
// say whether the representative and the other data must be valid too.
bool F_DECLARANTE::booGuardarDatos(bool p_booValRepre, bool p_booValOtros) {
    bool guardado = false;
    auto datos = Coleccion::create();
    PAN_MEM(*datos);
    pasoConAviso(QStringLiteral("booGuardarDatos"), [&] {
        const ColeccionPtr declarante = objValor(*datos, kDeclarante);
        // A blank NIF means a request. If the user cancels its dialog, the NIF stays blank and
        // validation receives it that way.
        if (vb::Trim(strTexto(kDeclarante, QStringLiteral("NIF"), *declarante)).isEmpty()) {
            SolicitudNIF(*datos);
            MostrarSolicitud(true);
        }
        if (B_Degub::booDepuracion())
            B_Degub::MostrarObjetoDepuracion(QStringLiteral("Datos del Declarante"), kDeclarante, *declarante,
                                             strIdioma);

        QString propiedad;
        // Without other census data on the screen (the form-037 summary)
        // there are none to require.
        const bool otros = p_booValOtros && datos->Contains(kOtrosDatos);
        // On failure, propiedad names the offending field; the focus moves there only if this
        // screen has a control for it, as the field may belong to another screen.
        if (!clsDeclarante().booValidar(*datos, propiedad, strIdioma, p_booValRepre, otros)) {
            if (!vb::Trim(propiedad).isEmpty() && booCampoEnPantalla(propiedad))
                GestorPantallas().Enfocar(kDeclarante, propiedad, this, strNombre);
            return;
        }
        // Done after validation and before the write, so the user's answer is stored by the same
        // transaction.
        TraspasarDomicilio(*datos);
        guardado = booEscribir(*datos);
    });
    // A failed attempt leaves the last successful save as the one handed
    // back: the database still holds it.
    if (!guardado) return false;
    // The rows now exist, so a second save in this dialog must update instead of insert; the NIF
    // is locked for the same reason.
    DatosGrabados = datos;
    m_booAlta = false;
    m_booAltaPersona = false;
    pasoConAviso(QStringLiteral("booGuardarDatos"),
                 [&] { GestorPantallas().DesHabilitar(kDeclarante, QStringLiteral("NIF"), this, strNombre); });
    return true;
}

// Offers to carry a changed address over to the other census data. Type A uses the mark PF_DS_DF
// and type B uses DOM_SOC_OBL; other types, or a declarant without other data, need nothing.
void F_DECLARANTE::TraspasarDomicilio(Coleccion &p_Datos) {
    if (!p_Datos.Contains(kOtrosDatos)) return;
    const QString tipo = validador().strTipoABC(*objValor(p_Datos, kDeclarante), QString());
    const QString marca = tipo == u"A"   ? QStringLiteral("PF_DS_DF")
                          : tipo == u"B" ? QStringLiteral("DOM_SOC_OBL")
                                         : QString();
    if (marca.isEmpty()) return;
    const ColeccionPtr otros = objValor(p_Datos, kOtrosDatos);
    // The question is asked only when the mark is S and the addresses differ according to
    // booCambioDomOtros.
    if (vb::Trim(strTexto(kOtrosDatos, marca, *otros)) != u"S" || !validador().booCambioDomOtros(p_Datos, tipo)) return;
    const auto respuesta = platform::showBox(Corva_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 54, strIdioma),
                                             windowTitle(), platform::Icon::Question, platform::Buttons::YesNo);
    // Yes copies the data across. No sets the mark to N, so this question does not come up again
    // for that record while the mark stays N.
    if (respuesta == platform::Answer::Yes)
        validador().booTraspasarOtrosDatosCensales(p_Datos, tipo);
    else
        asignar(*otros, kOtrosDatos, marca, QStringLiteral("N"));
}

// The person row, the declarant row and the other census data are written
// in one transaction: all of them or none, so a failed save leaves nothing
// behind that the flags of a new declarant would no longer match. Inside it
// no other workstation can write, so what is asked of the database here
// stays true until the commit.
bool F_DECLARANTE::booEscribir(Coleccion &p_Datos) {
    if (!G::objBDEscritura || !G::objBDEscritura->Dtb()) core::raiseError(core::errnum::ObjectNotSet);
    // Each return before Commit leaves the transaction uncommitted, including the one where the
    // declarant was written but the other data failed.
    database::Database::Transaction transaccion(G::objBDEscritura->Dtb());
    const ColeccionPtr declarante = objValor(p_Datos, kDeclarante);
    QString nif = vb::UCase(vb::Trim(strTexto(kDeclarante, QStringLiteral("NIF"), *declarante)));
    // Key and person flag are worked on as local copies; a failed write must not leave the dialog
    // holding a key that was never stored.
    QString solicitud = m_strNifSolicitud;
    bool altaPersona = m_booAltaPersona;
    if (m_booAlta) {
        // A request key that another workstation stored meanwhile moves on
        // to the next free one.
        if (!solicitud.isEmpty() && nif == solicitud && Reglas::booExisteDeclarante(nif)) {
            const QString libre = Reglas::strClaveSolicitudLibre();
            if (!libre.isEmpty()) {
                solicitud = nif = libre;
                asignar(*declarante, kDeclarante, QStringLiteral("NIF"), nif);
            }
        }
        // Whether the person is stored is asked now, whether or not the NIF
        // box was ever left: a stored person is updated, never inserted twice.
        altaPersona = !Reglas::booExistePersona(nif);
    }
    // m_booAlta concerns the declarant and altaPersona the person. They differ when a new
    // declarant is already stored as a person: say true and false, which adds the declarant and
    // updates the person.
    if (!clsDeclarante().booMEM_BAS(p_Datos, m_booAlta, altaPersona, strIdioma)) return false;
    if (p_Datos.Contains(kOtrosDatos) && !clsOtrosDatos().booMEM_BAS(p_Datos, strIdioma)) return false;
    transaccion.Commit();
    // The key is kept only after the commit, when it is known to be the stored one.
    m_strNifSolicitud = solicitud;
    return true;
}

// Fills the blank NIF of p_Datos with a request key. A request already held is reused without
// asking again; otherwise the dialog asks for the type and a free key is looked up.
void F_DECLARANTE::SolicitudNIF(Coleccion &p_Datos) {
    pasoConAviso(QStringLiteral("SolicitudNIF"), [&] {
        QString clave = m_strNifSolicitud, tipo = m_strTipoEntidad, subtipo = m_strSubTipoEntidad;
        if (clave.isEmpty()) {
            tipo.clear();
            subtipo.clear();
            std::unique_ptr<Formulario> dialogo = CrearFormulario(QStringLiteral("F_SOL_NIF"), this);
            if (!dialogo) core::raiseError(core::errnum::ObjectNotSet);
            dialogo->strIdioma = strIdioma;
            dialogo->MostrarModal();
            QApplication::processEvents();
            QWidget *ventana = dialogo->Ventana();
            // Cancelling returns before anything is assigned, so both the record and the members
            // keep their values.
            if (!ventana->property("booAceptar").toBool()) return;
            tipo = ventana->property("strTipoEntidad").toString();
            subtipo = ventana->property("strSubTipoEntidad").toString();
            clave = Reglas::strClaveSolicitudLibre();
            // The request is remembered only together with a key; later saves take a non-empty key
            // as the sign that the type has been asked.
            if (!clave.isEmpty()) {
                m_strNifSolicitud = clave;
                m_strTipoEntidad = tipo;
                m_strSubTipoEntidad = subtipo;
            }
        }
        const ColeccionPtr declarante = objValor(p_Datos, kDeclarante);
        // The rows hold references to the local texts. Blank values are skipped, so they do not
        // overwrite what the record already has.
        const struct {
            const char *propiedad;
            const QString &valor;
        } campos[] = {{"NIF", clave}, {"SOL_NIF_TIPO", tipo}, {"SOL_NIF_SUBTIPO", subtipo}};
        for (const auto &c : campos)
            if (!vb::Trim(c.valor).isEmpty())
                asignar(*declarante, kDeclarante, QString::fromLatin1(c.propiedad), c.valor);
    });
}

QString F_DECLARANTE::DescripcionTipo(const QString &p_strTipo) {
    QString descripcion;
    pasoConAviso(QStringLiteral("Descripción tipo"),
                 [&] { descripcion = Reglas::strDescripcionSolicitud(p_strTipo, strIdioma); });
    return descripcion;
}

// Needs the save made by PulsarLista, because the screen works on DatosGrabados. If the user saves
// there, its result becomes Datos and is shown; if not, Datos goes back to this dialog's last
// save.
void F_DECLARANTE::MostrarRepresentante() {
    pasoConAviso(QStringLiteral("Mostrar Representante"), [&] {
        std::unique_ptr<Formulario> pantalla = CrearFormulario(QStringLiteral("F_REPRESENTANTE"), this);
        if (!pantalla || !DatosGrabados) core::raiseError(core::errnum::ObjectNotSet);
        pantalla->strIdioma = strIdioma;
        for (const QString &clave : {kDeclarante, kRepresentante})
            pantalla->Datos->Add(DatosGrabados->Item(clave), clave);
        pantalla->MostrarModal();
        QApplication::processEvents();
        if (const ColeccionPtr grabados = pantalla->DatosGrabados) {
            Datos = grabados;
            // The representative screen was not given the other data, so it is added back here.
            // Without it the next PAN_MEM would find no such entry to carry over, and saving would
            // skip it.
            if (DatosGrabados->Contains(kOtrosDatos) && !Datos->Contains(kOtrosDatos))
                Datos->Add(DatosGrabados->Item(kOtrosDatos), kOtrosDatos);
            MEM_PAN(*Datos);
        } else {
            Datos = DatosGrabados;
        }
    });
}

// Unlike the representative screen, this one receives all three objects, so the other data must be
// in DatosGrabados. Its button sits in the frame that Cargar hides when there is no such data.
void F_DECLARANTE::MostrarOtrosDatos() {
    pasoConAviso(QStringLiteral("Mostrar Otros Datos"), [&] {
        std::unique_ptr<Formulario> pantalla = CrearFormulario(QStringLiteral("F_OTR_DAT_CEN"), this);
        if (!pantalla || !DatosGrabados) core::raiseError(core::errnum::ObjectNotSet);
        pantalla->strIdioma = strIdioma;
        for (const QString &clave : {kDeclarante, kRepresentante, kOtrosDatos})
            pantalla->Datos->Add(DatosGrabados->Item(clave), clave);
        pantalla->MostrarModal();
        QApplication::processEvents();
        if (const ColeccionPtr grabados = pantalla->DatosGrabados) {
            Datos = grabados;
            MEM_PAN(*Datos);
        } else {
            Datos = DatosGrabados;
        }
    });
}

// The forms:: prefix is needed: the bare name would find this method first, which hides the free
// function.
bool F_DECLARANTE::booCampoEnPantalla(const QString &p_strPropiedad) {
    return forms::booCampoEnPantalla(kDeclarante, p_strPropiedad, strNombre);
}

// Registers the dialog under its screen name; forms in this code are created by name through
// CrearFormulario.
void RegistrarDeclarante() { RegistrarPantalla<F_DECLARANTE>(F_DECLARANTE::kNombrePantalla); }

}  // namespace corvane::forms

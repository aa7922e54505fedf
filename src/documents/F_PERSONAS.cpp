/*
 * Edits the taxpayer and the optional representative of one document, and stores both persons
 * together with the document. PasarClase must supply the document and its type before the first
 * showing; they decide which screen, property names and save connections are used. On that showing
 * Cargar prepares the controls and MEM_PAN fills them, either from the persons passed in or from
 * the stored document. Aceptar takes the way back: it reads the screen into a collection,
 * validates it and saves it in one transaction, and the dialog closes only if all of that
 * succeeds.
 */
#include "documents/F_PERSONAS.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "database/Engine.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "documents/PRINCIPAL.h"
#include "documents/PantallasDocumento.h"
#include "documents/VARGLOBAL.h"
#include "documents/clsInterfazDocumento.h"
#include "general/clsValNIF.h"
#include "objects/clsgestorObjetos.h"
#include "screens/OrdenLectura.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "screens/ctlTextBox.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace documents {

using common::pasoConAviso;

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;
using namespace VARGLOBAL;

namespace {

// The place of a field on its row (twips inside its frame): control index
// of the taxpayer's field, of the representative's, left, width, row top.
struct Campo {
    int contribuyente, representante, etiquetaContribuyente, etiquetaRepresentante;
    int left, width, top;
};
// The first entry puts boxes 4 and 14 and labels 0 and 19 at the same place in their two frames.
// The order of the entries matters: the captions are matched to them by position, and the boxes
// are created in this order.
constexpr Campo kCampos[] = {
    {4, 14, 0, 19, 120, 1215, 480},    {5, 15, 1, 18, 1455, 7080, 480},   {6, 16, 2, 17, 120, 4215, 1080},
    {7, 17, 3, 16, 4455, 855, 1080},   {24, 26, 21, 23, 5430, 735, 1080}, {8, 18, 4, 15, 6285, 735, 1080},
    {25, 27, 22, 24, 7140, 735, 1080}, {9, 19, 5, 14, 120, 855, 1680},    {10, 20, 6, 13, 1215, 1935, 1680},
    {11, 21, 7, 12, 3270, 1515, 1680}, {12, 22, 8, 11, 4905, 1215, 1680}, {13, 23, 9, 10, 6240, 2300, 1680},
};
// The rows start below the frame's title; a label reaches to the next
// field of its row (or the frame's edge), not only over its own box.
constexpr int kBajoTitulo = 120;
constexpr int kAnchoMarco = 8655;
// The label ends 60 twips before the nearest field to its right on the same row, or 120 before the
// frame's edge. The NIF label starts at 120 and its neighbour at 1455, so it is 1275 wide; the
// last field, at 6240, gets 2295.
int anchoEtiqueta(const Campo &p_Campo) {
    int derecha = kAnchoMarco - 120;
    for (const Campo &c : kCampos)
        if (c.top == p_Campo.top && c.left > p_Campo.left) derecha = qMin(derecha, c.left - 60);
    return derecha - p_Campo.left;
}
constexpr int kAlturaCampo = 195;
// Height in twips taken out of the screen when the document type has no bank data.
constexpr int kHuecoBanco = 450;

}  // namespace

F_PERSONAS::F_PERSONAS(QWidget *parent) : DialogoBiblioteca(parent) {
    setWindowTitle(QStringLiteral("Recurso de reposición_"));
    setFixedSize(px(8865), px(5760));
    // The frames are numbered from 1, so this entry stays null and must not be used.
    fra[0] = nullptr;
    for (int i = 1; i <= 2; ++i) {
        fra[i] = new QGroupBox(this);
        fra[i]->setObjectName(QStringLiteral("fra_%1").arg(i));
    }
    fra[1]->setTitle(QStringLiteral("Recurrente_"));
    fra[2]->setTitle(QStringLiteral("Representante_"));
    situar(fra[1], 120, 120, kAnchoMarco, 2655);
    situar(fra[2], 120, 2880, kAnchoMarco, 2175);
    for (int i = 0; i < 25; ++i) {
        // Labels 0 to 9 and 20 to 22 belong to the taxpayer's frame, the rest to the
        // representative's. This split must agree with the label indexes in kCampos, because
        // positions are relative to the parent frame.
        lbl[i] = new QLabel(i == 20 || (i >= 0 && i <= 9) || i == 21 || i == 22 ? fra[1] : fra[2]);
        lbl[i]->setObjectName(QStringLiteral("lbl_%1").arg(i));
    }
    // The boxes are made in the order they are read (the taxpayer's rows,
    // the bank row, the representative's rows): a box's place in the focus
    // chain is where it was made, and Tab must meet it there too.
    const auto crear = [this](int i, QGroupBox *marco) {
        txt[i] = new screens::ctlTextBox(marco);
        txt[i]->setObjectName(QStringLiteral("txt_%1").arg(i));
    };
    // The three loops create 28 boxes between them: twelve for each person and four, numbered 0 to
    // 3, for the bank row. An index left out of kCampos would leave its pointer unset.
    for (const Campo &c : kCampos) crear(c.contribuyente, fra[1]);
    for (int i = 0; i < 4; ++i) crear(i, fra[1]);
    for (const Campo &c : kCampos) crear(c.representante, fra[2]);
    const QString captions[] = {
        QStringLiteral("NIF_"),       QStringLiteral("Apellidos y nombre_"), QStringLiteral("Domicilio Fiscal:"),
        QStringLiteral("Nº portal_"), QStringLiteral("Escalera_"),           QStringLiteral("Piso_"),
        QStringLiteral("Puerta_"),    QStringLiteral("Cod.Postal_"),         QStringLiteral("Municipio_"),
        QStringLiteral("Provincia_"), QStringLiteral("Teléfono_"),           QStringLiteral("e-mail_")};
    int n = 0;
    for (const Campo &c : kCampos) {
        // For the first row, 480 plus 120 puts the box at 600 and its label 240 higher, at 360.
        const int arriba = c.top + kBajoTitulo;
        situar(txt[c.contribuyente], c.left, arriba, c.width, kAlturaCampo);
        situar(txt[c.representante], c.left, arriba, c.width, kAlturaCampo);
        situar(lbl[c.etiquetaContribuyente], c.left, arriba - 240, anchoEtiqueta(c), kAlturaCampo);
        situar(lbl[c.etiquetaRepresentante], c.left, arriba - 240, anchoEtiqueta(c), kAlturaCampo);
        lbl[c.etiquetaContribuyente]->setText(captions[n]);
        lbl[c.etiquetaRepresentante]->setText(captions[n]);
        ++n;
    }
    situar(lbl[20], 120, 2040 + kBajoTitulo, 3000, kAlturaCampo);
    lbl[20]->setText(QStringLiteral("Datos bancarios_"));
    const int banco[][2] = {{120, 735}, {975, 735}, {1830, 375}, {2325, 1815}};
    for (int i = 0; i < 4; ++i) situar(txt[i], banco[i][0], 2280 + kBajoTitulo, banco[i][1], kAlturaCampo);
    for (int i = 0; i < 2; ++i) {
        cmd[i] = new QPushButton(this);
        cmd[i]->setObjectName(QStringLiteral("cmd_%1").arg(i));
        cmd[i]->setAutoDefault(false);
        cmd[i]->setDefault(false);
    }
    cmd[0]->setText(QStringLiteral("&Aceptar_"));
    cmd[1]->setText(QStringLiteral("&Cancelar_"));
    situar(cmd[0], 6320, 5160, 1215, 495);
    situar(cmd[1], 7560, 5160, 1215, 495);
    connect(cmd[0], &QPushButton::clicked, this,
            [this] { pasoConAviso(QStringLiteral("cmd_Click"), [&] { Aceptar(); }); });
    connect(cmd[1], &QPushButton::clicked, this,
            [this] { pasoConAviso(QStringLiteral("cmd_Click"), [&] { reject(); }); });
    activarVistaPreviaTeclas();
}

F_PERSONAS::~F_PERSONAS() = default;

// An unknown type leaves the members as they were, so a dialog that never received a valid one
// loads nothing and ignores Aceptar. The document is not owned here and has to remain alive while
// the dialog uses it.
void F_PERSONAS::PasarClase(clsInterfazDocumento *p_objDocumento, const QString &p_strTipo) {
    pasoConAviso(QStringLiteral("Pasar Clase"), [&] {
        const TipoDocumento *tipo = tipoDocumento(p_strTipo);
        if (!tipo) return;
        m_tipo = tipo;
        m_documento = p_objDocumento;
    });
}

void F_PERSONAS::showEvent(QShowEvent *event) {
    // Remembered before the flag changes, because the focus can be placed only after the base
    // class has handled the event.
    const bool primera = !m_cargado;
    if (primera) {
        m_cargado = true;
        Cargar();
        // Tab follows the boxes as they are read, whatever order they were
        // made in (staircase and door among the address, the bank row last
        // of its frame).
        screens::OrdenDeLectura(this);
    }
    DialogoBiblioteca::showEvent(event);
    if (primera) EnfocarPrimero();
}

// The first box that can be filled in reading order: the NIF, unless the
// main program gave it.
void F_PERSONAS::EnfocarPrimero() {
    // The focus chain is a ring, so the walk ends when it comes back to the dialog. If no box
    // qualifies, the focus stays where it was. A NIF box disabled by MEM_PAN is skipped, and the
    // next usable one is taken.
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        // A box that hands its focus on stands in the chain before the inner
        // box that takes it, wherever that one was put.
        if (!isAncestorOf(w) || w->focusProxy() || !w->isEnabled() || !w->isVisibleTo(this) ||
            !(w->focusPolicy() & Qt::TabFocus))
            continue;
        w->setFocus(Qt::TabFocusReason);
        return;
    }
}

void F_PERSONAS::Cargar() {
    const QString title = QStringLiteral("Form Load");
    // Without a document the screen shows its design and does nothing.
    if (!m_tipo || !m_documento) return;
    m_strPantalla = m_tipo->strPantallaPersonas;
    // The screen's definition is applied first, then its interface, then the bank row is settled,
    // and the values are filled in last. Each is a step of its own, so an error is reported for
    // that part alone.
    pasoConAviso(title, [&] { InicializarPantalla(this, m_strPantalla, strIdioma); });
    pasoConAviso(title,
                 [&] { gestorPantallas().InicializarInterfaz(this, gestorObjetos(), m_strPantalla, strIdioma); });
    pasoConAviso(title, [&] {
        const bool banco = m_tipo->booDatosBancarios;
        lbl[20]->setVisible(banco);
        for (int i = 0; i < 4; ++i) txt[i]->setVisible(banco);
        if (banco) return;
        // Without the bank row the lower part of the screen moves up.
        const int hueco = px(kHuecoBanco);
        // In twips, the first frame shrinks from 2655 to 2205, the second moves up from 2880 to
        // 2430, and the window goes from 5760 to 5310. The bank boxes are only hidden, so their
        // indexes stay valid.
        fra[1]->resize(fra[1]->width(), fra[1]->height() - hueco);
        for (QWidget *w :
             {static_cast<QWidget *>(fra[2]), static_cast<QWidget *>(cmd[0]), static_cast<QWidget *>(cmd[1])})
            w->move(w->x(), w->y() - hueco);
        setFixedSize(width(), height() - hueco);
    });
    MEM_PAN();
}

// Chooses the source of the values. A document in its first-time state takes the persons handed
// over by the main program, if there are any; otherwise the stored document is read into memory
// and the screen interface spreads it over the controls.
void F_PERSONAS::MEM_PAN() {
    pasoConAviso(QStringLiteral("MEM->PAN"), [&] {
        // A taxpayer given by the main program is not to be changed.
        if (colRecurrente && colRecurrente->Count() > 0) txt[4]->setEnabled(false);
        if (m_documento->booPrimeraVez()) {
            if (colRecurrente && colRecurrente->Count() > 0) CargarDatosPersona(false);
            if (colRepresentante && colRepresentante->Count() > 0) CargarDatosPersona(true);
            return;
        }
        Coleccion documento;
        m_documento->booBAS_MEM(documento);
        interfazPantalla(m_strPantalla)->booMEM_PAN(this, documento, gestorObjetos(), strIdioma);
    });
}

// Copies one person to the screen. The property name is built from the type's prefix, the role and
// the key, which lets the same keys serve both persons.
void F_PERSONAS::CargarDatosPersona(bool p_booRepresentante) {
    const QString title = QStringLiteral("Cargar datos persona");
    const ColeccionPtr persona = p_booRepresentante ? colRepresentante : colRecurrente;
    const QString rol = p_booRepresentante ? m_tipo->strRolRepresentante : m_tipo->strRolContribuyente;
    QStringList valores;
    for (const QString &clave : clavesPersona()) {
        QString valor;
        // Each key is read in its own step. One that cannot be read leaves an empty text in the
        // list, so the values still line up with their keys in the loop below.
        pasoConAviso(title, [&] { valor = persona->Item(clave).toString(); });
        valores << valor;
    }
    for (int i = 0; i < clavesPersona().size(); ++i)
        MostrarValor(m_tipo->strPrefijo + rol + clavesPersona()[i], valores[i]);
}

void F_PERSONAS::MostrarValor(const QString &p_strPropiedad, const QString &p_strValor) {
    pasoConAviso(QStringLiteral("Mostrar Valor"), [&] {
        QObject *control = nullptr;
        // A property without a control on this screen is passed over without an error.
        if (!gestorPantallas().booObtenerReferenciaControl(this, m_strPantalla, m_tipo->strObjeto, p_strPropiedad,
                                                           control))
            return;
        // The library's own text box is filled through its setter; any other control gets the
        // value through its "Text" property.
        if (auto *box = qobject_cast<screens::ctlTextBox *>(control))
            box->setText(p_strValor);
        else if (control)
            control->setProperty("Text", p_strValor);
    });
}

void F_PERSONAS::NormalizarNIF(screens::ctlTextBox *p_txt) {
    pasoConAviso(QStringLiteral("txt lost focus"), [&] {
        general::clsValNIF validador;
        validador.booAutoFormato(true);
        validador.strValor(p_txt->Text());
        p_txt->setText(validador.strValor());
    });
}

bool F_PERSONAS::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::FocusOut) {
        // The focus is held by the inner editor of the composite box, so that is the object to
        // compare with. Box 4 is the taxpayer's NIF and box 14 the representative's. The event
        // still goes on to the base class.
        for (screens::ctlTextBox *nif : {txt[4], txt[14]})
            if (watched == nif->inner()) NormalizarNIF(nif);
    }
    return DialogoBiblioteca::eventFilter(watched, event);
}

// Reads the screen into the collection. The result is that of the step, so raising an error is how
// a refused read becomes false for Aceptar.
bool F_PERSONAS::PAN_MEM(Coleccion &p_colDocumento) {
    return pasoConAviso(QStringLiteral("PAN->MEM"), [&] {
        auto objeto = Coleccion::create();
        if (!m_documento->booNuevo(*objeto)) core::raiseError(core::errnum::InvalidCall);
        // The new object is stored under its name before the screen is read, because the screen
        // interface is given the whole collection, not the object.
        p_colDocumento.Add(objeto, m_tipo->strObjeto);
        if (!interfazPantalla(m_strPantalla)->booPAN_MEM(this, p_colDocumento, gestorObjetos(), strIdioma))
            core::raiseError(core::errnum::InvalidCall,
                             QStringLiteral("No se han podido leer los datos de la pantalla."));
    });
}

// Each stage must succeed before the next begins. A failure returns without closing, so the user
// keeps the typed data and can correct it.
void F_PERSONAS::Aceptar() {
    if (!m_tipo || !m_documento) return;
    Coleccion documento;
    if (!PAN_MEM(documento)) return;
    const ColeccionPtr objeto = documento.Item(m_tipo->strObjeto).as<Coleccion>();
    // The dialog and the screen name go along with the data, so the validation has the controls at
    // hand.
    if (!objeto || !m_documento->booValidar(*objeto, strIdioma, this, m_strPantalla)) return;
    if (!GuardarPersona(documento)) return;
    accept();
}

// The two results are assigned only after both values have been read; if either read raises an
// error, the caller's strings keep what they held.
void F_PERSONAS::RecuperarNIFs(Coleccion &p_colDocumento, QString &p_strNifContribuyente,
                               QString &p_strNifRepresentante) {
    pasoConAviso(QStringLiteral("Recuperar NIFs"), [&] {
        const ColeccionPtr objeto = p_colDocumento.Item(m_tipo->strObjeto).as<Coleccion>();
        Variant contribuyente = QString(), representante = QString();
        gestorObjetos().RecuperarValor(m_tipo->strObjeto, m_tipo->strNifContribuyente(), contribuyente, *objeto);
        gestorObjetos().RecuperarValor(m_tipo->strObjeto, m_tipo->strNifRepresentante(), representante, *objeto);
        p_strNifContribuyente = contribuyente.toString();
        p_strNifRepresentante = representante.toString();
    });
}

// Returns true only after the commit. A refused save leaves the step early, with the transaction
// uncommitted.
bool F_PERSONAS::GuardarPersona(Coleccion &p_colDocumento) {
    // Kept because saving can change the document's first-time state, which MEM_PAN uses to choose
    // its source; it is put back if the save fails.
    const bool primeraVez = m_documento->booPrimeraVez();
    bool guardado = false;
    pasoConAviso(QStringLiteral("Guardar persona"), [&] {
        if (!objBD || !objBD->Dtb()) core::raiseError(core::errnum::ObjectNotSet);
        // The two or three rows of one accept go in together, and no other
        // workstation can write a person between the look-up of its NIF and
        // its save.
        database::Database::Transaction transaccion(objBD->Dtb());
        QString nifContribuyente, nifRepresentante;
        RecuperarNIFs(p_colDocumento, nifContribuyente, nifRepresentante);
        // The representative is optional: with a blank NIF that save is skipped and two rows are
        // stored instead of three.
        const bool hayRepresentante = !vb::Trim(nifRepresentante).isEmpty();
        // The fourth argument tells whether the row is new. A NIF not yet among the persons gives
        // true; a known one gives false, and the existing person is saved again.
        if (!m_documento->booMEM_BAS(p_colDocumento, strIdioma, m_tipo->strConexionContribuyente,
                                     !PRINCIPAL::booExistePersona(nifContribuyente), true))
            return;
        if (hayRepresentante && !m_documento->booMEM_BAS(p_colDocumento, strIdioma, m_tipo->strConexionRepresentante,
                                                         !PRINCIPAL::booExistePersona(nifRepresentante), true))
            return;
        // The document goes last, after its persons, and whether it is new comes from booAlta, not
        // from a look-up.
        if (!m_documento->booMEM_BAS(p_colDocumento, strIdioma, m_tipo->strConexionDocumento, booAlta, false)) return;
        transaccion.Commit();
        // Follows the commit, so an error raised by the commit itself still counts as nothing
        // stored.
        guardado = true;
    });
    if (guardado) {
        booAceptar = true;
    } else {
        // Nothing was stored: the persons passed in are still the ones to show.
        m_documento->setBooPrimeraVez(primeraVez);
    }
    return guardado;
}

}  // namespace documents

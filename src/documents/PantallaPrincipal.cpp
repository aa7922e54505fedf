/*
 * Runs the hub dialog from which a document's steps are opened. The constructor turns the document
 * kind into a table of steps, and Pulsar looks up the pressed button there, runs its screen
 * modally and, when it is accepted, enables the buttons that step unlocks. The later steps start
 * disabled, so a user reaches them either by accepting the earlier ones or by picking a stored
 * document from the list. The screens share the document object and the m_booAlta flag, which
 * drops to false once a row is known to exist. PasarClase must come before the hub is shown, since
 * without a document the step screens do not open.
 */
#include "documents/PantallaPrincipal.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "documents/F_ALEG_DOCU.h"
#include "documents/F_PERSONAS.h"
#include "documents/F_SOL_SUSPENSION.h"
#include "documents/ImpresionDocumento.h"
#include "documents/PantallaCabecera.h"
#include "documents/VARGLOBAL.h"
#include "objects/clsgestorObjetos.h"
#include "platform/MessageBoxes.h"
#include "screens/Dibujos.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"

#include <QApplication>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

namespace documents {

using common::pasoConAviso;

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;
using namespace VARGLOBAL;

namespace {

// Sizes of the hub in twips.
constexpr int kAncho = 5175, kAlto = 3135;
// A button 295 twips high on a 360 twip step leaves a gap of 65 between rows.
constexpr int kBotonPaso = 295, kSeparacionPasos = 360;

}  // namespace

// Builds the step table first, because the buttons, their positions and their click handlers are
// all derived from it. A kind that claseDocumento does not know falls back to the reply, so
// m_clase is set before the rest of the hub reads it.
PantallaPrincipal::PantallaPrincipal(const QString &p_strTipo, QWidget *parent) : DialogoBiblioteca(parent) {
    m_clase = claseDocumento(p_strTipo);
    if (!m_clase) m_clase = claseDocumento(QStringLiteral("REQUERIMIENTO"));
    // An appeal is recognised by its class having check-box marks, not by the name of the kind.
    const bool recurso = !m_clase->marcas.isEmpty();
    using A = Accion;
    // By button index; a reply's header and an appeal's persons, act and
    // suspension screens store the document's row when accepted.
    if (recurso)
        m_pasos = {{A::Personas, true, {1}},  {A::Identificacion, true, {2, 3, 4, 5}},
                   {A::Alegacion, false, {}}, {A::Documentacion, false, {}},
                   {A::Suspension, true, {}}, {A::Imprimir, false, {}},
                   {A::Salir, false, {}},     {A::Lista, false, {}}};
    else
        m_pasos = {{A::Cabecera, true, {1}},      {A::Personas, false, {2, 3, 4}}, {A::Alegacion, false, {}},
                   {A::Documentacion, false, {}}, {A::Imprimir, false, {}},        {A::Salir, false, {}},
                   {A::Lista, false, {}}};
    // The number of step rows inside the frame. It is also the index of the print button, which
    // follows the steps in both tables, so the inclusive loop below collects printing too: 1 to 5
    // for an appeal, 1 to 4 otherwise. Moving an entry of m_pasos breaks this.
    const int pasos = recurso ? 5 : 4;
    for (int i = 1; i <= pasos; ++i) m_botonesDatos << i;

    setObjectName(m_clase->strPantallaPrincipal);
    // With CustomizeWindowHint Qt adds no default title bar buttons, so the window gets just the
    // title and the close button listed here.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(px(kAncho), px(kAlto));
    fra = new QGroupBox(this);
    fra->setObjectName(QStringLiteral("fra"));
    situar(fra, 120, 0, 4935, 2535);
    // The shorter list starts lower in the frame. Five rows from 360 put the last button at 360 +
    // 4 * 360 = 1800; four rows from 480 put it at 480 + 3 * 360 = 1560.
    const int primero = recurso ? 360 : 480;
    for (int i = 0; i < pasos; ++i) {
        cmd[i] = new QPushButton(QStringLiteral("..."), fra);
        situar(cmd[i], 360, primero + i * kSeparacionPasos, kBotonPaso, kBotonPaso);
        lbl[i] = new QLabel(fra);
        lbl[i]->setObjectName(QStringLiteral("lbl_%1").arg(i));
        situar(lbl[i], 840, primero + 60 + i * kSeparacionPasos, 2415, 255);
    }
    const int imprimir = intBoton(A::Imprimir), salir = intBoton(A::Salir), lista = intBoton(A::Lista);
    // These three are children of the dialog, not of the frame, so their positions below count
    // from the window's corner. Their indices come from the table because they differ by kind:
    // exit is 6 for an appeal and 5 otherwise.
    for (int i : {imprimir, salir, lista}) cmd[i] = new QPushButton(this);
    situar(cmd[lista], 240, 2640, 435, 405);
    situar(cmd[imprimir], 840, 2640, 435, 405);
    situar(cmd[salir], 3840, 2640, 1095, 405);
    cmd[lista]->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    // The picture is drawn at the size set as icon size on the next line, 6 pixels under the
    // button's height, so it needs no scaling.
    cmd[imprimir]->setIcon(QIcon(screens::pixImpresora(px(405) - 6)));
    cmd[imprimir]->setIconSize(QSize(px(405) - 6, px(405) - 6));
    cmd[salir]->setText(QStringLiteral("&Salir"));
    for (int i = 0; i < static_cast<int>(m_pasos.size()); ++i) {
        cmd[i]->setObjectName(QStringLiteral("cmd_%1").arg(i));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // press a step by accident.
        cmd[i]->setAutoDefault(false);
        // The index is captured by value, since the loop variable is gone by the time a click
        // arrives.
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { Pulsar(i); });
    }
    activarVistaPreviaTeclas();
}

PantallaPrincipal::~PantallaPrincipal() = default;

// Searches the step table and gives -1 when the kind lacks the action, such as Cabecera for an
// appeal. Callers that use the result as an index must ask for actions both kinds have, as
// printing, exit and list are.
int PantallaPrincipal::intBoton(Accion p_accion) const {
    for (int i = 0; i < static_cast<int>(m_pasos.size()); ++i)
        if (m_pasos[i].accion == p_accion) return i;
    return -1;
}

// A null collection is ignored and the empty one created with the hub stays, which lets
// RecuperarDatos use the pointer without a check.
void PantallaPrincipal::PasarContribuyente(const ColeccionPtr &p_colDatos) {
    if (p_colDatos) m_contribuyente = p_colDatos;
}

void PantallaPrincipal::PasarRepresentante(const ColeccionPtr &p_colDatos) {
    if (p_colDatos) m_representante = p_colDatos;
}

void PantallaPrincipal::showEvent(QShowEvent *event) {
    DialogoBiblioteca::showEvent(event);
    // Qt sends a show event each time the dialog appears again. Loading twice would disable steps
    // the user had already opened.
    if (m_cargado) return;
    m_cargado = true;
    Cargar();
}

// A failure while applying the screen definition is reported inside the step; the button names and
// the initial disabling still follow, so the order of steps holds even then.
void PantallaPrincipal::Cargar() {
    pasoConAviso(QStringLiteral("Form Load"), [&] {
        if (!objGestorPantallas) core::raiseError(core::errnum::ObjectNotSet);
        auto definicion =
            objGestorPantallas->Definiciones->Item(m_clase->strPantallaPrincipal).as<screens::clsDefinicionPantalla>();
        if (!definicion) core::raiseError(core::errnum::TypeMismatch);
        definicion->booInicializarPantalla(this, strIdioma, false);
    });
    // The two picture buttons say what they do, in the screen's language.
    const bool eus = strIdioma == u"E";
    const auto nombrar = [](QPushButton *boton, const QString &texto) {
        boton->setToolTip(texto);
        boton->setAccessibleName(texto);
    };
    nombrar(cmd[intBoton(Accion::Imprimir)], eus ? QStringLiteral("Inprimatu") : QStringLiteral("Imprimir"));
    nombrar(cmd[intBoton(Accion::Lista)],
            eus ? QStringLiteral("Gordetako dokumentuak") : QStringLiteral("Documentos guardados"));
    // The first step, the list and exit are not in m_botonesDatos and stay enabled, giving the
    // user a way in and a way out.
    for (int i : m_botonesDatos) cmd[i]->setEnabled(false);
}

void PantallaPrincipal::Pulsar(int p_intIndice) {
    // Pulsar is public and can be called without a click, so the range and the enabled state are
    // checked here as well.
    if (p_intIndice < 0 || p_intIndice >= static_cast<int>(m_pasos.size()) || !cmd[p_intIndice]->isEnabled()) return;
    const Paso &p = m_pasos[p_intIndice];
    bool aceptado = false;
    switch (p.accion) {
    case Accion::Personas: aceptado = booPersonas(); break;
    case Accion::Cabecera:
    case Accion::Identificacion:
    case Accion::Suspension: aceptado = booMostrarDatos(p.accion); break;
    // Text steps leave at once because they unlock nothing, and GuardarTexto updates m_booAlta
    // itself.
    case Accion::Alegacion: Texto(true); return;
    case Accion::Documentacion: Texto(false); return;
    case Accion::Imprimir: Imprimir(); return;
    case Accion::Salir: close(); return;
    case Accion::Lista: RecuperarDatos(); return;
    }
    if (!aceptado) return;
    // In a reply the persons step leaves the flag alone: it opens only after the header was
    // accepted or a stored document chosen, and both have already cleared it.
    if (p.booCierraAlta) m_booAlta = false;
    for (int i : p.habilita) cmd[i]->setEnabled(true);
}

bool PantallaPrincipal::booMostrarDatos(Accion p_accion) {
    if (!m_documento) return false;
    if (p_accion == Accion::Suspension) {
        F_SOL_SUSPENSION suspension(this);
        suspension.strIdioma = strIdioma;
        suspension.booAlta = m_booAlta;
        suspension.PasarClase(*m_documento);
        suspension.exec();
        return suspension.booAceptar;
    }
    // The header of a reply or rectification, the contested act of an appeal.
    PantallaCabecera datos(m_clase->tipo->strTipo, this);
    datos.strIdioma = strIdioma;
    datos.booAlta = m_booAlta;
    datos.strModelo = strModelo;
    datos.PasarClase(*m_documento);
    datos.exec();
    return datos.booAceptar;
}

void PantallaPrincipal::ImprimirDocumento(Coleccion &p_colDocumento) {
    if (!m_documento) return;
    QString nif, nombre;
    m_documento->RecuperarDatosIdentificativos(p_colDocumento, nif, nombre);
    ImpresionDocumento(*m_clase, strIdioma, windowTitle()).ImprimirDocumento(p_colDocumento, nif, nombre);
}

bool PantallaPrincipal::booPersonas() {
    if (!m_documento) return false;
    F_PERSONAS personas(this);
    personas.strIdioma = strIdioma;
    personas.booAlta = m_booAlta;
    personas.PasarClase(m_documento, m_clase->tipo->strTipo);
    personas.colRecurrente = m_contribuyente;
    personas.colRepresentante = m_representante;
    personas.exec();
    return personas.booAceptar;
}

// Loading and saving both take the property name from here, so a text returns to the field it was
// read from.
QString PantallaPrincipal::strPropiedadTexto(bool p_booAlegacion) const {
    return p_booAlegacion ? m_clase->strPropiedadAlegacion : m_clase->strPropiedadDocumentacion;
}

void PantallaPrincipal::Texto(bool p_booAlegacion) {
    F_ALEG_DOCU texto(this);
    texto.booAlegacion = p_booAlegacion;
    texto.booDocumentacion = !p_booAlegacion;
    texto.strIdioma = strIdioma;
    texto.strTexto = RecuperarTexto(p_booAlegacion);
    texto.exec();
    // Acceptance alone decides the save, so a text the user has emptied is stored too.
    if (texto.booAceptar) GuardarTexto(texto.strTexto, p_booAlegacion);
}

QString PantallaPrincipal::RecuperarTexto(bool p_booAlegacion) {
    QString valor;
    pasoConAviso(QStringLiteral("Recuperar texto"), [&] {
        if (!m_documento) return;
        Coleccion documento;
        // Finding the document in the database proves its row exists, so a later save must not
        // treat it as new.
        if (m_documento->booBAS_MEM(documento)) m_booAlta = false;
        if (!objGestorObjetos) core::raiseError(core::errnum::ObjectNotSet);
        Variant v = QString();
        objGestorObjetos->RecuperarValor(m_clase->tipo->strObjeto, strPropiedadTexto(p_booAlegacion), v,
                                         *documento.Item(m_clase->tipo->strObjeto).as<Coleccion>());
        valor = v.toString();
    });
    return valor;
}

void PantallaPrincipal::GuardarTexto(const QString &p_strTexto, bool p_booAlegacion) {
    pasoConAviso(QStringLiteral("Guardar texto"), [&] {
        if (!m_documento || !objGestorObjetos) core::raiseError(core::errnum::ObjectNotSet);
        // A new object carries only this text (and the number the save sets):
        // the connection writes nothing else.
        const ColeccionPtr objeto = Coleccion::create();
        // A refusal by booNuevo ends the save quietly, with nothing written and the flag
        // untouched.
        if (!m_documento->booNuevo(*objeto)) return;
        Coleccion documento;
        documento.Add(objeto, m_clase->tipo->strObjeto);
        Variant v = p_strTexto;
        objGestorObjetos->AsignarValor(m_clase->tipo->strObjeto, strPropiedadTexto(p_booAlegacion), v, *objeto);
        const QString conexion = p_booAlegacion ? m_clase->strConexionAlegacion : m_clase->strConexionDocumentacion;
        // The flag falls only after a successful save; after a failed one the next attempt still
        // counts as an insert.
        if (m_documento->booMEM_BAS(documento, strIdioma, conexion, m_booAlta, false)) m_booAlta = false;
    });
}

void PantallaPrincipal::RecuperarDatos() {
    pasoConAviso(QStringLiteral("Recuperar datos"), [&] {
        F_LISTA lista(this);
        lista.strIdioma = strIdioma;
        lista.booRequerimiento = m_clase->tipo->strTipo == u"REQUERIMIENTO";
        lista.booRectificacion = m_clase->tipo->strTipo == u"RECTIFICACION";
        lista.booRecurso = m_clase->tipo->strTipo == u"RECURSO";
        // Without a taxpayer NIF the list receives an empty string.
        lista.strNif = m_contribuyente->Count() > 0 && m_contribuyente->Contains(QStringLiteral("NIF"))
                           ? m_contribuyente->Item("NIF").toString()
                           : QString();
        lista.frmOrigen = this;
        lista.exec();
    });
    // A sequence number of 0 or less means no stored document was chosen, and the hub stays as it
    // was.
    if (lngSecuencia <= 0 || !m_documento) return;
    m_documento->setLngSecuencia(lngSecuencia);
    m_documento->setBooPrimeraVez(false);
    m_booAlta = false;
    for (int i : m_botonesDatos) cmd[i]->setEnabled(true);
}

// Prints what is stored, not what an open screen holds: the document is loaded afresh, treated,
// validated and only then passed to ImprimirDocumento.
void PantallaPrincipal::Imprimir() {
    if (!m_documento) return;
    Coleccion documento;
    bool cargado = false;
    pasoConAviso(QStringLiteral("Imprimir"), [&] { cargado = m_documento->booBAS_MEM(documento); });
    if (!cargado) {
        platform::informationBox(strIdioma == u"E" ? QStringLiteral("Ezin izan da agiria berreskuratu inprimatzeko.")
                                                   : QStringLiteral("No se ha podido recuperar el documento para "
                                                                    "imprimirlo."),
                                 m_clase->strTitulo(strIdioma));
        return;
    }
    m_documento->Tratar(documento, strIdioma);
    bool valido = false;
    pasoConAviso(QStringLiteral("Imprimir"), [&] {
        valido = m_documento->booValidar(*documento.Item(m_clase->tipo->strObjeto).as<Coleccion>(), strIdioma, nullptr,
                                         QString());
    });
    if (!valido) return;
    // Lets pending repaints run, so closed message boxes vanish before printing occupies the
    // thread.
    QApplication::processEvents();
    ImprimirDocumento(documento);
}

}  // namespace documents

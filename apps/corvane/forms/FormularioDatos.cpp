/*
 * Moves a data set between collections in memory and the controls of a modal dialog, and saves it
 * on acceptance. The first show runs Cargar; after that PAN_MEM and MEM_PAN do the transfers
 * through the bindings kept under strNombre, and booCargando tells change handlers that the
 * program, not the user, is writing. FormularioSeccion works on the opener's Datos itself, while
 * FormularioElemento accepts a fresh copy; both set DatosGrabados just before accept(). Controls
 * are looked up by object name, so the names given by the builders must not change. Datos has to
 * be set before the dialog is shown, because the load steps dereference it.
 */
#include "corvane/forms/FormularioDatos.h"

#include "core/Vb.h"
#include "core/VbError.h"
#include "corvane/forms/AjusteTexto.h"
#include "corvane/forms/Mdi.h"
#include "corvane/forms/PasoPantalla.h"
#include "corvane/forms/TeclasPantalla.h"
#include "corvane/lib/Corva_MAIN_Registros.h"
#include "corvane/lib/VarGlobal.h"
#include "objects/clsgestorObjetos.h"
#include "objects/NombresObjetos.h"
#include "screens/chkSiNo.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "screens/ctlTextBox.h"
#include "validation/clsGestorValidar036.h"

#include <QCheckBox>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace corvane::forms {

using common::pasoConAviso;

namespace G = corvane::VarGlobal;
using core::Coleccion;
using core::ColeccionPtr;

namespace {

using objects::kDeclaracion;
using objects::kDeclarante;
const QString kTituloCarga = QStringLiteral("Carga de Pantalla");

// This and the two accessors below turn a missing global into a run-time error instead of a null
// dereference. Within pasoConAviso it ends as a message box; elsewhere it travels on to the
// caller.
screens::clsGestorPantallas &pantallas() {
    if (!G::objGestorPantallas) core::raiseError(core::errnum::ObjectNotSet);
    return *G::objGestorPantallas;
}

objects::clsgestorObjetos &objetos() {
    if (!G::objGestorObjetos) core::raiseError(core::errnum::ObjectNotSet);
    return *G::objGestorObjetos;
}

Mdi &principal() {
    Mdi *mdi = Mdi::Principal();
    if (!mdi) core::raiseError(core::errnum::ObjectNotSet);
    return *mdi;
}

// Joins array name and index, so ("txt", 4) gives "txt_4". The builders and the lookup in txt()
// share it and so cannot drift apart.
QString nombreIndice(const QString &nombre, int indice) { return nombre + u'_' + QString::number(indice); }

}  // namespace

// --- FormularioDatos ---

FormularioDatos::FormularioDatos(const QString &p_strNombre, QWidget *parent)
    : QDialog(parent), strNombre(p_strNombre) {
    setObjectName(p_strNombre);
    VentanaDeTamanoFijo(*this);
}

void FormularioDatos::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Qt sends a show event each time a hidden dialog reappears. The flag is raised before the
    // work starts, so a show event arriving during the load does not start a second one.
    if (m_booCargado) return;
    m_booCargado = true;
    // A screen's own event filter sees the events of its controls.
    for (QWidget *w : findChildren<QWidget *>()) w->installEventFilter(this);
    if (booIntroComoTab()) InstalarIntroComoTab(this);
    // Controls created from here on miss the event filter installed above, so a screen should
    // build its widgets before it is shown.
    Cargar();
    // Cargar sets the captions, so fitting the window to its text has to follow it.
    AjustarVentanaAlTexto(*this);
    OrdenDeLectura(this);
}

void FormularioDatos::CargarTitulos() {
    pasoConAviso(kTituloCarga, [&] {
        const auto definicion = pantallas().Definiciones->Item(strNombre).as<screens::clsDefinicionPantalla>();
        // The cast gives null when the entry is of another type; raising here keeps the null from
        // being used on the next line.
        if (!definicion) core::raiseError(core::errnum::TypeMismatch);
        definicion->booInicializarPantalla(this, strIdioma, false);
    });
}

void FormularioDatos::CargarInterfaz() {
    pasoConAviso(kTituloCarga, [&] { pantallas().InicializarInterfaz(this, objetos(), strNombre, strIdioma); });
}

void FormularioDatos::CargarNumerosPartida() {
    pasoConAviso(kTituloCarga, [&] { principal().CargarNumerosPartida(this); });
}

void FormularioDatos::IdiomaSiNo() {
    pasoConAviso(kTituloCarga, [&] {
        for (screens::chkSiNo *s : findChildren<screens::chkSiNo *>()) s->setStrIdioma(strIdioma);
    });
}

void FormularioDatos::CargarCabecera() {
    pasoConAviso(kTituloCarga, [&] {
        // The labels are found by name and may be absent: a screen without this header simply
        // skips the step. The row lblDat_2 that Cabecera builds is not filled here.
        if (auto *l = findChild<QLabel *>(QStringLiteral("lblDat_0")))
            l->setText(Corva_MAIN::strObtenerCabecera(*Datos));
        if (auto *l = findChild<QLabel *>(QStringLiteral("lblDat_3")))
            l->setText(Corva_MAIN::strObtenerActividad(*Datos));
    });
}

void FormularioDatos::CargarPasosSeccion() {
    CargarTitulos();
    CargarInterfaz();
    CargarNumerosPartida();
    IdiomaSiNo();
    CargarCabecera();
}

void FormularioDatos::HabilitarSegunTabla() { principal().HabilitarSegunTabla(this, *Datos); }

void FormularioDatos::HabilitarSegunEpigrafe() { principal().HabilitarSegunEpigrafe(this, *Datos); }

bool FormularioDatos::PAN_MEM(Coleccion &p_Datos) {
    // Stays false when an error is trapped before the assignment, so callers see a raised error
    // and a refused transfer alike.
    bool ok = false;
    pasoConAviso(QStringLiteral("PAN->MEM"), [&] {
        const auto interfaz = pantallas().Interfaces->Item(strNombre).as<screens::clsInterfazPantalla>();
        if (!interfaz) core::raiseError(core::errnum::TypeMismatch);
        ok = interfaz->booPAN_MEM(this, p_Datos, objetos(), strIdioma);
    });
    return ok;
}

bool FormularioDatos::MEM_PAN(Coleccion &p_Datos) {
    bool ok = false;
    // Writing the controls fires their change signals, and the handlers check this flag to stay
    // quiet.
    booCargando = true;
    pasoConAviso(QStringLiteral("MEM->PAN"), [&] {
        const auto interfaz = pantallas().Interfaces->Item(strNombre).as<screens::clsInterfazPantalla>();
        if (!interfaz) core::raiseError(core::errnum::TypeMismatch);
        ok = interfaz->booMEM_PAN(this, p_Datos, objetos(), strIdioma);
    });
    // Cleared outside the trapped step, so it falls even after an error. Left up, it would make
    // the page ignore the user's later changes.
    booCargando = false;
    return ok;
}

void FormularioDatos::Habilitar(const QString &p_strPropiedad) {
    pantallas().Habilitar(kDeclaracion, p_strPropiedad, this, strNombre);
}

void FormularioDatos::DesHabilitar(const QString &p_strPropiedad) {
    pantallas().DesHabilitar(kDeclaracion, p_strPropiedad, this, strNombre);
}

void FormularioDatos::Enfocar(const QString &p_strPropiedad) {
    EnfocarSiEnPantalla(kDeclaracion, p_strPropiedad, this, strNombre);
}

void FormularioDatos::Vaciar(const QString &p_strPropiedad) {
    pantallas().Vaciar(kDeclaracion, p_strPropiedad, this, strNombre);
}

QObject *FormularioDatos::Control(const QString &p_strPropiedad) {
    QObject *control = nullptr;
    if (!pantallas().booObtenerReferenciaControl(this, strNombre, kDeclaracion, p_strPropiedad, control))
        return nullptr;
    return control;
}

objects::clsgestorObjetos &FormularioDatos::Objetos() { return objetos(); }

validation::clsGestorValidar036 &FormularioDatos::Validador036() {
    if (!G::objValidador036) core::raiseError(core::errnum::ObjectNotSet);
    return *G::objValidador036;
}

bool FormularioDatos::booDeclarantePersonal(const QString &p_strTitulo) {
    // The starting value is also the answer when a test raises an error, because the assignment at
    // the end of the step is then skipped.
    bool personal = true;
    pasoConAviso(p_strTitulo, [&] {
        auto &v = Validador036();
        // All three tests are made on every pass.
        const bool comunidad = v.booDeclaranteComBienes(*Datos);
        const bool persona = v.booDeclarantePF(*Datos);
        const bool civil = v.booDeclaranteSocCivil(*Datos);
        personal = comunidad || persona || civil;
    });
    return personal;
}

ColeccionPtr FormularioDatos::Declaracion() const {
    // Item returns a general value; one that does not hold a collection is reported as a type
    // mismatch.
    ColeccionPtr d = Datos->Item(kDeclaracion).as<Coleccion>();
    if (!d) core::raiseError(core::errnum::TypeMismatch);
    return d;
}

QString FormularioDatos::strValor(const QString &p_strPropiedad) const {
    return Declaracion()->Item(p_strPropiedad).toString();
}

void FormularioDatos::AsignarValor(const QString &p_strPropiedad, const QString &p_strValor) {
    core::Variant valor(p_strValor);
    // Writes go through the object manager, while strValor reads the collection directly.
    objetos().AsignarValor(kDeclaracion, p_strPropiedad, valor, *Declaracion());
}

screens::chkSiNo *FormularioDatos::SiNo(int p_intIndice, QWidget *p_Padre) {
    auto *s = new screens::chkSiNo(p_Padre);
    s->setObjectName(nombreIndice(QStringLiteral("ctlSino"), p_intIndice));
    // The whole array shares one virtual handler. The index is captured by value, as the signal
    // outlives this call.
    connect(s, &screens::chkSiNo::Change, this, [this, p_intIndice] { AlCambiarSiNo(p_intIndice); });
    return s;
}

QCheckBox *FormularioDatos::Casilla(int p_intIndice, QWidget *p_Padre) {
    auto *c = new QCheckBox(p_Padre);
    c->setObjectName(nombreIndice(QStringLiteral("chk"), p_intIndice));
    // A check box's click runs on every change of its value, by program too.
    connect(c, &QCheckBox::stateChanged, this, [this, p_intIndice] { AlCambiarCasilla(p_intIndice); });
    return c;
}

screens::ctlTextBox *FormularioDatos::Caja(int p_intIndice, QWidget *p_Padre) {
    auto *t = new screens::ctlTextBox(p_Padre);
    t->setObjectName(nombreIndice(QStringLiteral("txt"), p_intIndice));
    connect(t, &screens::ctlTextBox::Change, this, [this, p_intIndice] { AlCambiarTexto(p_intIndice); });
    connect(t, &screens::ctlTextBox::LostFocus, this, [this, p_intIndice] { AlPerderFocoTexto(p_intIndice); });
    return t;
}

QLabel *FormularioDatos::Partida(int p_intIndice, const QString &p_strTag, QWidget *p_Padre) {
    // The text "000" stands until CargarNumerosPartida puts the box numbers in; Tag tells which
    // property the label belongs to.
    auto *l = new QLabel(QStringLiteral("000"), p_Padre);
    l->setObjectName(nombreIndice(QStringLiteral("lblPartida"), p_intIndice));
    l->setProperty("Tag", p_strTag);
    l->setStyleSheet(QStringLiteral("color: #000080; font-size: 8pt;"));
    return l;
}

QLabel *FormularioDatos::Etiqueta(const QString &p_strNombre, int p_intIndice, const QString &p_strTexto,
                                  QWidget *p_Padre) {
    auto *l = new QLabel(p_strTexto, p_Padre);
    // A negative index means a label outside any array: ("lblNota", -1) stays "lblNota", while
    // ("lblNota", 2) becomes "lblNota_2".
    l->setObjectName(p_intIndice < 0 ? p_strNombre : nombreIndice(p_strNombre, p_intIndice));
    l->setWordWrap(true);
    return l;
}

QGroupBox *FormularioDatos::Marco(int p_intIndice, const QString &p_strTitulo, QWidget *p_Padre) {
    auto *g = new QGroupBox(p_strTitulo, p_Padre);
    g->setObjectName(nombreIndice(QStringLiteral("fra"), p_intIndice));
    return g;
}

QPushButton *FormularioDatos::Boton(const QString &p_strNombre, int p_intIndice, const QString &p_strTexto,
                                    QWidget *p_Padre) {
    auto *b = new QPushButton(p_strTexto, p_Padre);
    b->setObjectName(nombreIndice(p_strNombre, p_intIndice));
    return b;
}

void FormularioDatos::Fila(QGridLayout *p_Rejilla, int p_intFila, QLabel *p_Partida, QLabel *p_Pregunta,
                           QWidget *p_Control) {
    // Each part may be null. Its column is then left empty and the others keep their places.
    if (p_Partida) p_Rejilla->addWidget(p_Partida, p_intFila, 0);
    if (p_Pregunta) p_Rejilla->addWidget(p_Pregunta, p_intFila, 1);
    if (p_Control) p_Rejilla->addWidget(p_Control, p_intFila, 2);
}

QGroupBox *FormularioDatos::MarcoSiNo(int p_intMarco, const QStringList &p_Propiedades, const QStringList &p_Preguntas,
                                      int p_intPrimerControl, int p_intPrimeraEtiqueta, int p_intPrimeraPregunta,
                                      QWidget *p_Padre) {
    QGroupBox *marco = Marco(p_intMarco, {}, p_Padre);
    auto *rejilla = new QGridLayout(marco);
    rejilla->setColumnStretch(1, 1);
    // With first label 10, first question 20 and first control 4, row 1 holds lblPartida_11,
    // lbl_21 and ctlSino_5. The properties set the number of rows; if there are fewer questions,
    // value(i) gives an empty text instead of reading past the end.
    for (int i = 0; i < p_Propiedades.size(); ++i)
        Fila(rejilla, i, Partida(p_intPrimeraEtiqueta + i, p_Propiedades[i], marco),
             Etiqueta(QStringLiteral("lbl"), p_intPrimeraPregunta + i, p_Preguntas.value(i), marco),
             SiNo(p_intPrimerControl + i, marco));
    return marco;
}

QGroupBox *FormularioDatos::Cabecera(int p_intIndiceMarco, QWidget *p_Padre) {
    QGroupBox *marco = Marco(p_intIndiceMarco, {}, p_Padre);
    auto *rejilla = new QGridLayout(marco);
    // The indices name the labels and have a gap at 1, so the grid row is counted apart: indices
    // 0, 2 and 3 go to rows 0, 1 and 2.
    const struct {
        int indice;
        const char *titulo;
    } filas[] = {{0, "Declarante_"}, {2, "Declaración_"}, {3, "Actividad_"}};
    int fila = 0;
    for (const auto &f : filas) {
        rejilla->addWidget(Etiqueta(QStringLiteral("lblCab"), f.indice, QString::fromUtf8(f.titulo), marco), fila, 0);
        QLabel *dato = Etiqueta(QStringLiteral("lblDat"), f.indice, {}, marco);
        dato->setFrameShape(QFrame::Panel);
        dato->setFrameShadow(QFrame::Sunken);
        rejilla->addWidget(dato, fila++, 1);
    }
    rejilla->setColumnStretch(1, 1);
    return marco;
}

// --- FormularioSeccion ---

FormularioSeccion::FormularioSeccion(const QString &p_strNombre, QWidget *parent)
    : FormularioDatos(p_strNombre, parent) {}

void FormularioSeccion::ControlesEntreMarcas() {
    // MEM_PAN below changes controls, and their signals lead back here. Without this test the
    // refresh would call itself again.
    if (booCargando) return;
    pasoConAviso(QStringLiteral("Controles entre Marcas"), [&] {
        PAN_MEM(*Datos);
        // The rules work on the data set, so the screen has to be copied into it first and drawn
        // again afterwards.
        HabilitarSegunTabla();
        MEM_PAN(*Datos);
    });
}

void FormularioSeccion::AlCambiarSiNo(int) {
    // Tested here as well because ControlesEntreMarcas is virtual and an override may not make the
    // test itself.
    if (!booCargando) ControlesEntreMarcas();
}

QBoxLayout *FormularioSeccion::Botones(QBoxLayout *p_Caja, const QString &p_strTituloError, bool p_booCancelar) {
    // Kept for cmd_Click, which runs long after this call and titles its error box with it.
    m_strTituloBotones = p_strTituloError;
    auto *fila = new QHBoxLayout;
    fila->addStretch();
    // A layout not yet installed on a widget has no parent widget; the buttons then belong to the
    // dialog.
    QWidget *padre = p_Caja->parentWidget() ? p_Caja->parentWidget() : this;
    m_cmdAceptar = Boton(QStringLiteral("cmd"), 0, QStringLiteral("&Aceptar_"), padre);
    connect(m_cmdAceptar, &QPushButton::clicked, this, [this] { cmd_Click(0); });
    fila->addWidget(m_cmdAceptar);
    if (p_booCancelar) {
        m_cmdCancelar = Boton(QStringLiteral("cmd"), 1, QStringLiteral("&Cancelar_"), padre);
        connect(m_cmdCancelar, &QPushButton::clicked, this, [this] { cmd_Click(1); });
        fila->addWidget(m_cmdCancelar);
    }
    p_Caja->addLayout(fila);
    return fila;
}

void FormularioSeccion::cmd_Click(int p_intIndice) {
    pasoConAviso(m_strTituloBotones, [&] {
        // The return leaves the step after Accept, so the cancel lines below run only for other
        // indices.
        if (p_intIndice == 0) return Aceptar();
        // The opener reads null as nothing saved, so Cancel must drop any earlier result.
        DatosGrabados.reset();
        reject();
    });
}

void FormularioSeccion::Aceptar() {
    // Cleared first, so that each early return below leaves the dialog open with nothing handed
    // back.
    DatosGrabados.reset();
    if (!PAN_MEM(*Datos)) return;
    // This mode ends here, with no validation, confirmation or save. The opener receives the same
    // Datos object, now holding the screen's values.
    if (m_aceptacion == Aceptacion::SoloMemoria) {
        DatosGrabados = Datos;
        accept();
        return;
    }
    if (m_aceptacion == Aceptacion::ValidarYGrabar) {
        QString propiedad, texto;
        if (!objDeclaracion.booValidar(*Datos, propiedad, strIdioma, strNombre, texto)) {
            // A validation may fail without naming a property; the focus then stays where it is.
            if (!vb::Trim(propiedad).isEmpty()) EnfocarError(vb::Trim(propiedad));
            return;
        }
    }
    // Pages in mode Grabar arrive here without validation, but they are still asked to confirm.
    if (!booConfirmar()) return;
    // A failed save keeps the dialog open with the typed values and DatosGrabados null.
    if (!objDeclaracion.booMEM_BAS(*Datos, false, strIdioma)) return;
    DatosGrabados = Datos;
    accept();
}

void FormularioSeccion::EnfocarError(const QString &p_strPropiedad) { Enfocar(p_strPropiedad); }

// --- FormularioElemento ---

FormularioElemento::FormularioElemento(const QString &p_strNombre, const QString &p_strObjeto,
                                       const QString &p_strClave, QWidget *parent)
    : FormularioDatos(p_strNombre, parent), strObjeto(p_strObjeto), strClave(p_strClave) {
    // This replaces the whole set of flags. CustomizeWindowHint turns off the default title-bar
    // hints, leaving the title and the close box that are named here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
}

void FormularioElemento::Construir(const QString &p_strTitulo, const QList<CajaDiseno> &p_Cajas, QWidget *p_Extra) {
    setWindowTitle(p_strTitulo);
    auto *caja = new QVBoxLayout(this);
    // Ties the window to the layout's size hint: it follows changes in its contents and the user
    // cannot resize it.
    caja->setSizeConstraint(QLayout::SetFixedSize);
    caja->addWidget(Cabecera(0, this));
    QGroupBox *marco = Marco(1, {}, this);
    auto *rejilla = new QGridLayout(marco);
    for (const CajaDiseno &c : p_Cajas) {
        // Label numbers run three ahead of the boxes: txt_0 goes with lbl_3 and txt_4 with lbl_7.
        QLabel *etiqueta = Etiqueta(QStringLiteral("lbl"), c.indice + 3, QString::fromUtf8(c.titulo), marco);
        etiqueta->setWordWrap(false);
        screens::ctlTextBox *texto = Caja(c.indice, marco);
        auto *celda = new QHBoxLayout;
        celda->setSpacing(2);
        celda->addWidget(texto, 1);
        if (c.lista >= 0) {
            QPushButton *boton = Boton(QStringLiteral("cmdL"), c.lista, QStringLiteral("..."), marco);
            boton->setFixedWidth(24);
            // The list number is copied into the handler, since c is gone once the loop ends.
            // Errors are trapped here, so overrides of cmdL_Click need no trap of their own.
            connect(boton, &QPushButton::clicked, this,
                    [this, i = c.lista] { pasoConAviso(QStringLiteral("cmdL_Click"), [&] { cmdL_Click(i); }); });
            celda->addWidget(boton);
        }
        // Each design row takes two grid rows, the label above its box: fila 2 puts the label in
        // row 4 and the box in row 5. Both span ancho columns.
        rejilla->addWidget(etiqueta, c.fila * 2, c.columna, 1, c.ancho);
        rejilla->addLayout(celda, c.fila * 2 + 1, c.columna, 1, c.ancho);
        // The minimum grows with the span: a box three columns wide gets at least 120 pixels.
        texto->setMinimumWidth(40 * c.ancho);
        // A hidden box still exists and txt() still finds it, so a screen can use it to carry a
        // value.
        if (c.oculta) {
            etiqueta->hide();
            texto->hide();
        }
    }
    caja->addWidget(marco);
    if (p_Extra) caja->addWidget(p_Extra);
    auto *fila = new QHBoxLayout;
    fila->addStretch();
    for (int i = 0; i < 2; ++i) {
        QPushButton *b =
            Boton(QStringLiteral("cmd"), i, i == 0 ? QStringLiteral("&Aceptar_") : QStringLiteral("&Cancelar"), this);
        connect(b, &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
        fila->addWidget(b);
    }
    caja->addLayout(fila);
}

screens::ctlTextBox *FormularioElemento::txt(int p_intIndice) const {
    return findChild<screens::ctlTextBox *>(nombreIndice(QStringLiteral("txt"), p_intIndice));
}

void FormularioElemento::Cargar() {
    pasoConAviso(kTituloCarga, [&] {
        // Puts the window's centre on that of the usable screen area. For 1920 by 1040 and a
        // window of 600 by 400 that is (959, 519) minus (299, 199), so the corner goes to (660,
        // 320).
        if (QScreen *pantalla = screen()) move(pantalla->availableGeometry().center() - rect().center());
    });
    CargarTitulos();
    CargarInterfaz();
    pasoConAviso(kTituloCarga, [&] { TrasInterfaz(); });
    CargarCabecera();
    pasoConAviso(kTituloCarga, [&] {
        // The opener supplies declarant and declaration, so two entries mean a new item and a
        // third is the item to edit. A new item is added to the opener's own Datos, and booAlta is
        // raised only once that has worked.
        if (Datos->Count() < 3) {
            auto item = Coleccion::create();
            if (!booNuevo(*item)) core::raiseError(core::errnum::InvalidCall);
            Datos->Add(core::Variant(item), strObjeto);
            booAlta = true;
        } else {
            // The key of a stored item cannot change: it names its rows.
            DesHabilitarElemento(strClave);
            AlAbrirExistente();
        }
    });
    // Runs before the boxes are filled, so values it changes in Datos still reach the screen.
    pasoConAviso(kTituloCarga, [&] { AntesDeMostrar(); });
    MEM_PAN(*Datos);
    pasoConAviso(kTituloCarga, [&] { TrasMostrar(); });
}

bool FormularioElemento::PAN_MEM(Coleccion &p_Datos) {
    bool ok = false;
    pasoConAviso(QStringLiteral("PAN->MEM"), [&] {
        // Starting from a new object keeps values of the previous item from slipping through
        // unnoticed.
        auto item = Coleccion::create();
        if (!booNuevo(*item)) core::raiseError(core::errnum::InvalidCall);
        p_Datos.Add(core::Variant(item), strObjeto);
        p_Datos.Add(Datos->Item(kDeclarante), kDeclarante);
        p_Datos.Add(Datos->Item(kDeclaracion), kDeclaracion);
        // Values derived here come before the boxes, so where both supply a property the box has
        // the last word; TrasCopiar can work from the copied boxes.
        AntesDeCopiar(p_Datos);
        // The base method has already shown its own error box; leaving here keeps ok false and
        // skips TrasCopiar.
        if (!FormularioDatos::PAN_MEM(p_Datos)) return;
        TrasCopiar(p_Datos);
        ok = true;
    });
    return ok;
}

bool FormularioElemento::MEM_PAN(Coleccion &p_Datos) {
    // Raised ahead of the base method so that AntesDeEscribir also counts as loading. The base
    // call clears it again and must therefore always follow.
    booCargando = true;
    pasoConAviso(QStringLiteral("MEM->PAN"), [&] { AntesDeEscribir(p_Datos); });
    const bool ok = FormularioDatos::MEM_PAN(p_Datos);
    // Filling the boxes can fire change handlers that mark the screen as modified, so the mark is
    // removed last.
    booModificado = false;
    return ok;
}

void FormularioElemento::Refrescar() {
    // The copy lives only for this call. Because MEM_PAN draws it, booModificado is cleared here
    // too.
    Coleccion copia;
    PAN_MEM(copia);
    MEM_PAN(copia);
}

void FormularioElemento::cmd_Click(int p_intIndice) {
    pasoConAviso(QStringLiteral("cmd_Click"), [&] {
        if (p_intIndice == 0) return Aceptar();
        if (p_intIndice == 1) reject();
    });
}

void FormularioElemento::Aceptar() {
    // Cleared before any check, so that a refused acceptance does not leave an earlier result for
    // the opener.
    DatosGrabados.reset();
    if (!booAntesDeAceptar()) return;
    auto copia = Coleccion::create();
    // A copy the bindings refused would save what the screen does not show.
    if (!PAN_MEM(*copia)) return;
    QString propiedad;
    // Validation and save both work on the copy; the item in Datos keeps the values it was opened
    // with.
    if (!booValidar(*copia, propiedad)) {
        if (!vb::Trim(propiedad).isEmpty()) EnfocarError(vb::Trim(propiedad));
        return;
    }
    if (!booGrabar(*copia)) return;
    // Set only after a successful save. The opener must take the new values from here, not from
    // Datos.
    DatosGrabados = copia;
    accept();
}

void FormularioElemento::HabilitarElemento(const QString &p_strPropiedad) {
    // The counterpart of Habilitar for the item: the property is looked up under strObjeto, not
    // under the declaration.
    pantallas().Habilitar(strObjeto, p_strPropiedad, this, strNombre);
}

void FormularioElemento::DesHabilitarElemento(const QString &p_strPropiedad) {
    pantallas().DesHabilitar(strObjeto, p_strPropiedad, this, strNombre);
}

void FormularioElemento::EnfocarElemento(const QString &p_strPropiedad) {
    EnfocarSiEnPantalla(strObjeto, p_strPropiedad, this, strNombre);
}

screens::ctlTextBox *FormularioElemento::CajaElemento(const QString &p_strPropiedad) {
    QObject *control = nullptr;
    // Null has two meanings here: no control is bound to the property, or the bound one is not a
    // text box, which the cast below turns into null.
    if (!pantallas().booObtenerReferenciaControl(this, strNombre, strObjeto, p_strPropiedad, control)) return nullptr;
    return qobject_cast<screens::ctlTextBox *>(control);
}

ColeccionPtr FormularioElemento::Elemento(const Coleccion &p_Datos) const {
    // Works on the data set passed in, so it serves both Datos and the copy that PAN_MEM is
    // filling.
    ColeccionPtr item = p_Datos.Item(strObjeto).as<Coleccion>();
    if (!item) core::raiseError(core::errnum::TypeMismatch);
    return item;
}

}  // namespace corvane::forms

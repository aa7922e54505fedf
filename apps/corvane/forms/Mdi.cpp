/*
 * Runs the program's main window: its menus, its language, the child windows in its central area
 * and the release of the shared managers when it closes. The first show writes captions and
 * version, and the first activation opens the emblem screen. Menu orders create forms by name,
 * which become child windows or modal screens, and the active child's own menus replace the main
 * ones. The field-enabling calls wrap the calling form in an adapter and hand it to the rules,
 * with errors trapped around each operation. The language held here goes to the captions, messages
 * and new forms.
 */
#include "corvane/forms/Mdi.h"

#include "common/B_Utilidades_Comun.h"
#include "common/FailureBox.h"
#include "common/KMG_FIC.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "corvane/forms/Abridor.h"
#include "corvane/lib/Corva_MAIN.h"
#include "corvane/lib/Corva_MAIN_Carpetas.h"
#include "corvane/lib/Corva_MAIN_Copias.h"
#include "corvane/lib/Corva_MAIN_Datos.h"
#include "corvane/lib/Corva_MAIN_Dialogos.h"
#include "corvane/lib/VarGlobal.h"
#include "corvane/lib/clsDeclarante.h"
#include "corvane/lib/clsGestorRed.h"
#include "corvane/lib/clsReglasHabilitacion.h"
#include "messages/clsGestorAyuda.h"
#include "objects/NombresObjetos.h"
#include "objects/clsgestorObjetos.h"
#include "platform/QtMessageBoxes.h"
#include "platform/QtTranslation.h"
#include "screens/B_Controles.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "validation/clsGestorValidar036.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <map>

namespace corvane::forms {

namespace G = VarGlobal;

namespace {

// The help box when no program on this computer opens web pages.
constexpr int32_t kMensajeSinNavegador = 170;

// A guarded pointer turns null by itself when the window is destroyed, so a caller of Principal
// must expect null.
QPointer<Mdi> &principal() {
    static QPointer<Mdi> p;
    return p;
}

// The calling screen, as the field-enabling rules see it: its name, the
// controls the screen manager binds on it, and its box-number labels.
class PantallaQt : public PantallaReglas {
public:
    // The map puts the labels in order of index, whatever order the search finds them in: labels
    // 7, 2 and 5 end up at positions 0, 1 and 2 as 2, 5 and 7. Gaps are closed up, and of two
    // labels with the same index the one found last is kept.
    explicit PantallaQt(QWidget *form) : m_form(form) {
        if (!m_form) core::raiseError(core::errnum::ObjectNotSet);
        std::map<int, QLabel *> porIndice;
        for (QLabel *l : m_form->findChildren<QLabel *>()) {
            QString nombre;
            int indice = -1;
            screens::B_Controles::nombreIndice(l->objectName(), nombre, indice);
            if (indice >= 0 && nombre == u"lblPartida") porIndice[indice] = l;
        }
        for (const auto &[indice, l] : porIndice) m_etiquetas.append(l);
    }
    QString strNombre() const override { return m_form->property("strNombre").toString(); }
    // False means that the screen has no widget for this box. A missing manager or an unknown
    // screen raises an error instead, which ends the whole rule operation.
    bool booPonerHabilitado(const QString &casilla, bool enabled) override {
        if (!G::objGestorPantallas) core::raiseError(core::errnum::ObjectNotSet);
        const auto interfaz = G::objGestorPantallas->Interfaces->Item(strNombre()).as<screens::clsInterfazPantalla>();
        if (!interfaz) core::raiseError(core::errnum::TypeMismatch);
        QObject *control = nullptr;
        if (!interfaz->booObtenerControl(m_form, objects::kDeclaracion, casilla, control)) return false;
        if (!qobject_cast<QWidget *>(control)) return false;
        // Through the screen manager, as the pages' own rules do, so that a
        // yes/no pair or a formatted box disabled here is enabled again there.
        if (enabled)
            G::objGestorPantallas->Habilitar(objects::kDeclaracion, casilla, m_form, strNombre());
        else
            G::objGestorPantallas->DesHabilitar(objects::kDeclaracion, casilla, m_form, strNombre());
        return true;
    }
    int intEtiquetasPartida() const override { return static_cast<int>(m_etiquetas.size()); }
    // The argument is a position from 0 to intEtiquetasPartida() - 1, not the index in the label's
    // name, and it is not checked here.
    QString strTagEtiqueta(int i) const override { return m_etiquetas[i]->property("Tag").toString(); }
    void PonerTextoEtiqueta(int i, const QString &t) override { m_etiquetas[i]->setText(t); }

private:
    QWidget *m_form;
    QList<QLabel *> m_etiquetas;
};

// Both managers are dereferenced below, so their absence is raised first as an error that
// conReglas can show.
clsReglasHabilitacion reglas() {
    if (!G::objValidador036 || !G::objGestorObjetos) core::raiseError(core::errnum::ObjectNotSet);
    return clsReglasHabilitacion(*G::objValidador036, *G::objGestorObjetos);
}

// A rule operation on a screen; a failure to reach the screen or the
// managers shows its box with the operation's title.
template <class F>
void conReglas(const QString &titulo, QWidget *form, F &&f) {
    // The adapter and the rules are built inside the trapped step, so that a null form or a
    // missing manager ends in the box too and not in the caller.
    common::pasoConAviso(titulo, [&] {
        PantallaQt pantalla(form);
        clsReglasHabilitacion r = reglas();
        f(r, pantalla);
    });
}

}  // namespace

Mdi::Mdi(QWidget *parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Mdi"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Orbeldia - Modelo 037"));
    m_area = new QMdiArea(this);
    m_area->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(m_area);
    auto *barra = new QStatusBar(this);
    barra->setObjectName(QStringLiteral("stbMDI"));
    m_panelVersion = new QLabel(barra);
    m_panelVersion->setObjectName(QStringLiteral("stbMDI_1"));
    barra->addWidget(m_panelVersion, 1);
    setStatusBar(barra);
    // The menus must exist before the first show, because the captions and the language marks are
    // written onto their actions then.
    CrearMenus();
    connect(m_area, &QMdiArea::subWindowActivated, this, &Mdi::HijoActivado);
    resize(1024, 720);  // its size when the user restores it from maximised
    // Only the first window takes the place of main window; a second one made while it is
    // registered leaves it alone.
    if (!principal()) principal() = this;
}

Mdi::~Mdi() {
    // The child windows go after this object's own members: a maximized one
    // would otherwise report its deactivation to a half-destroyed window.
    if (m_area) disconnect(m_area, nullptr, this, nullptr);
}

Mdi *Mdi::Principal() { return principal(); }

// Text is trimmed and upper-cased, so " e " gives "E"; anything else, empty text included, gives
// "C". The message box buttons, Qt's own texts and the application title follow at once, but this
// window's captions and version panel do not: CambiarIdioma rewrites those afterwards.
void Mdi::setStrIdioma(const QString &p_strIdioma) {
    m_strIdioma = vb::UCase(vb::Trim(p_strIdioma)) == u"E" ? QStringLiteral("E") : QStringLiteral("C");
    platform::setBoxButtonsLanguage(m_strIdioma);
    platform::setQtTextsLanguage(m_strIdioma);
    platform::setApplicationTitle(Corva_MAIN::strTituloAplicacion(m_strIdioma));
}

// Searches by object name through the nested menus as well; null when no action has that name, so
// the callers here rely on the names given in CrearMenus.
QAction *Mdi::accion(const QString &p_strNombre) const { return findChild<QAction *>(p_strNombre); }

void Mdi::CrearMenus() {
    QMenuBar *barra = menuBar();
    const auto menu = [&](QMenu *padre, const QString &nombre, const QString &texto) {
        QMenu *m = padre ? padre->addMenu(texto) : barra->addMenu(texto);
        m->menuAction()->setObjectName(nombre);
        // Submenus stay out of this list: HijoActivado hides and shows only the menus that stand
        // on the bar itself.
        if (!padre) m_menusPrincipales.append(m);
        return m;
    };
    const auto orden = [&](QMenu *padre, const QString &nombre, const QString &texto, auto &&accion) {
        QAction *a = padre->addAction(texto);
        a->setObjectName(nombre);
        connect(a, &QAction::triggered, this, accion);
        return a;
    };
    QMenu *declarante = menu(nullptr, QStringLiteral("MnuDeclarante_0"), QStringLiteral("Declarante_"));
    orden(declarante, QStringLiteral("MnuDec_1"), QStringLiteral("&Abrir_"), [this] { AbrirDeclarantes(); });
    declarante->addSeparator()->setObjectName(QStringLiteral("MnuDec_2"));
    orden(declarante, QStringLiteral("MnuDec_3"), QStringLiteral("&Salir_"), [this] { close(); });

    QMenu *util = menu(nullptr, QStringLiteral("mnuUtil_0"), QStringLiteral("Utilidades_"));
    QMenu *idioma = menu(util, QStringLiteral("mnuIdioma_0"), QStringLiteral("Idioma_"));
    // The two languages are not in an exclusive group, so Qt does not keep their marks opposed;
    // MarcarIdioma and CambiarIdioma set both each time.
    orden(idioma, QStringLiteral("mnuIdCas_0"), QStringLiteral("Castellano_"), [this] {
        CambiarIdioma("C");
    })->setCheckable(true);
    orden(idioma, QStringLiteral("mnuIdEus_0"), QStringLiteral("Euskera_"), [this] {
        CambiarIdioma("E");
    })->setCheckable(true);
    accion(QStringLiteral("mnuIdCas_0"))->setChecked(true);
    orden(util, QStringLiteral("mnuHacerCopia_0"), QStringLiteral("Hacer copia de seguridad_"),
          [this] { HacerCopia(); });
    orden(util, QStringLiteral("mnuRecuperarCopia_0"), QStringLiteral("Recuperar copia de seguridad_"),
          [this] { RecuperarCopia(); });

    QMenu *otras = menu(nullptr, QStringLiteral("mnuOtras_0"), QStringLiteral("Otras Opciones_"));
    // The order is created but hidden; the document type behind it is still handled by
    // AbrirDocumento.
    orden(otras, QStringLiteral("mnuRectif_0"), QStringLiteral("Escrito Rectificación_"), [this] {
        AbrirDocumento(static_cast<int>(Corva_MAIN::TipoDocumento::Rectificacion));
    })->setVisible(false);
    orden(otras, QStringLiteral("mnuRequer_0"), QStringLiteral("Contestación a Requerimiento_"),
          [this] { AbrirDocumento(static_cast<int>(Corva_MAIN::TipoDocumento::Requerimiento)); });
    orden(otras, QStringLiteral("mnuRecurso_0"), QStringLiteral("Recurso de reposición_"),
          [this] { AbrirDocumento(static_cast<int>(Corva_MAIN::TipoDocumento::Recurso)); });

    QMenu *ayuda = menu(nullptr, QStringLiteral("mnuAyuda_0"), QStringLiteral("Ayuda_"));
    orden(ayuda, QStringLiteral("mnuAyInd_0"), QStringLiteral("Instrucciones_"), [this] { AbrirAyuda("Normativa"); });
    orden(ayuda, QStringLiteral("mnuAyDec_0"), QStringLiteral("Decreto Foral_"), [this] { AbrirAyuda("Decreto"); });
    orden(ayuda, QStringLiteral("mnuAyCons_0"), QStringLiteral("Atención a consultas_"), [this] { AbrirContacto(); });
}

// The flag makes the loading happen once, not again when the window is hidden and shown. It runs
// before the base handler, so the captions are in place as the window appears.
void Mdi::showEvent(QShowEvent *event) {
    if (!m_booCargado) {
        m_booCargado = true;
        Cargar();
    }
    QMainWindow::showEvent(event);
}

void Mdi::Recaptionar() {
    if (!G::objGestorPantallas) core::raiseError(core::errnum::ObjectNotSet);
    const auto definicion =
        G::objGestorPantallas->Definiciones->Item(QStringLiteral("MDI")).as<screens::clsDefinicionPantalla>();
    if (!definicion) core::raiseError(core::errnum::TypeMismatch);
    definicion->booInicializarPantalla(this, m_strIdioma, false);
}

void Mdi::MarcarIdioma() {
    accion(QStringLiteral("mnuIdEus_0"))->setChecked(m_strIdioma == u"E");
    accion(QStringLiteral("mnuIdCas_0"))->setChecked(m_strIdioma != u"E");
}

// Each step is trapped separately: if the captions fail, the version panel and the language marks
// are still written.
void Mdi::Cargar() {
    const auto paso = [](auto &&f) { common::pasoConAviso(QStringLiteral("MDI:Load"), f); };
    paso([&] { Recaptionar(); });
    paso([&] { m_panelVersion->setText(strPanelVersion()); });
    paso([&] { MarcarIdioma(); });
}

QString Mdi::strTextoPanel() const { return m_panelVersion->text(); }

QString Mdi::strPanelVersion() const {
    QString version, etiqueta;
    common::pasoConAviso(QStringLiteral("strPanelVersion"), [&] {
        version = Corva_MAIN::strVersion();
        etiqueta = Corva_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 44, m_strIdioma);
    });
    // The order depends on the language: with version "3.1" and label "L" the panel reads "L 3.1"
    // in Spanish and "3.1 L" in Basque. If the label cannot be read, the version is still shown,
    // with the blank beside it.
    return m_strIdioma == u"E" ? version + u' ' + etiqueta : etiqueta + u' ' + version;
}

bool Mdi::event(QEvent *event) {
    if (event->type() == QEvent::WindowActivate && !m_booActivado) {
        // Set before the modal screen opens: closing that screen activates this window again, and
        // the emblem would otherwise come back.
        m_booActivado = true;
        common::pasoSilencioso([&] { MostrarEscudo(); });
    }
    return QMainWindow::event(event);
}

// The screen gets its texts as properties, in both languages, before it is shown. The form is
// destroyed on leaving this method.
void Mdi::MostrarEscudo() {
    std::unique_ptr<Formulario> escudo = CrearFormulario(QStringLiteral("F_ESCUDO"), this);
    if (!escudo) return;
    QWidget *w = escudo->Ventana();
    const QString titulo = Corva_MAIN::kTituloAplicacion;
    w->setProperty("strMsgCas1", QStringLiteral("Este programa ha sido elaborado con la finalidad ") +
                                     QStringLiteral("de facilitarle la confección de su ") + titulo + u'.');
    w->setProperty("strMsgEus1", QStringLiteral("Programa hau Zentsu Aitorpena egiten laguntzeko prestatuta izan da."));
    w->setProperty("strTituloCas", titulo + u' ' + Corva_MAIN::kEjercicio);
    w->setProperty("strTituloEus", Corva_MAIN::kTituloAplicacionEus + u' ' + Corva_MAIN::kEjercicio);
    escudo->MostrarModal();
}

void Mdi::closeEvent(QCloseEvent *event) {
    // The children write to the working database when they close: they go
    // before the managers are released.
    common::pasoSilencioso([&] { m_area->closeAllSubWindows(); });
    // Children marked for deletion on close would wait for the event loop, and one that refused to
    // close would stay open. Deleting them here makes their destructors run while the managers
    // still exist. The list is a copy, so the deletions do not disturb the loop.
    for (QMdiSubWindow *hijo : m_area->subWindowList()) delete hijo;
    event->accept();
    QMainWindow::closeEvent(event);
    // Must come after the children are gone. From here on, the shared managers are not to be
    // counted on by code that outlives the window.
    Corva_MAIN::LiberarObjetos();
    // Closed, it is no longer the program's main window, though its
    // deletion waits for the event loop: a main window made meanwhile is.
    if (principal() == this) principal() = nullptr;
}

// Ownership passes from the pointer to Qt: the child frame becomes the parent of the form, and
// both are deleted on closing. The caller must not use the form afterwards as its own.
void Mdi::MostrarHijo(std::unique_ptr<Formulario> p_Form) {
    if (!p_Form) return;
    QWidget *ventana = p_Form.release()->Ventana();
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *hijo = m_area->addSubWindow(ventana);
    hijo->setAttribute(Qt::WA_DeleteOnClose);
    ventana->show();
    m_area->setActiveSubWindow(hijo);
}

// Runs on every change of active child, with null when none is active. The previous child's menus
// leave the bar before the new ones are added, so they do not pile up. A child with two menus
// leaves those two visible and hides the main four; a child without menus, or no child, brings the
// main ones back.
void Mdi::HijoActivado(QMdiSubWindow *p_Hijo) {
    QMenuBar *barra = menuBar();
    for (QAction *a : m_accionesHijo) barra->removeAction(a);
    m_accionesHijo.clear();
    QList<QMenu *> propios;
    if (p_Hijo)
        if (auto *form = dynamic_cast<Formulario *>(p_Hijo->widget())) propios = form->MenusPropios();
    for (QMenu *m : m_menusPrincipales) m->menuAction()->setVisible(propios.isEmpty());
    for (QMenu *m : propios) {
        barra->addAction(m->menuAction());
        m_accionesHijo.append(m->menuAction());
    }
}

void Mdi::ListaDeclarantes(const core::ColeccionPtr &p_Declarante) {
    // The lock is released in a step of its own, so that trouble with the network does not keep
    // the list from opening.
    common::pasoSilencioso([&] {
        if (G::objGestorRed) G::objGestorRed->Desbloquear(objects::kDeclarante, QString());
    });
    common::pasoConAviso(QStringLiteral("ListaDeclarantes"), [&] {
        std::unique_ptr<Formulario> lista = CrearFormulario(QStringLiteral("F_DECLARANTE_LISTA"));
        if (!lista) return;
        lista->Datos->Add(p_Declarante, objects::kDeclarante);
        lista->strIdioma = m_strIdioma;
        MostrarHijo(std::move(lista));
    });
}

void Mdi::ListaDeclaraciones(const core::ColeccionPtr &p_Declarante, const core::ColeccionPtr &p_Cabecera,
                             const core::ColeccionPtr &p_OtrosDatos) {
    common::pasoConAviso(QStringLiteral("ListaDeclaraciones"), [&] {
        std::unique_ptr<Formulario> lista = CrearFormulario(QStringLiteral("F_DECLARACION_LISTA"));
        if (!lista) return;
        lista->Datos->Add(p_Declarante, objects::kDeclarante);
        // Only these other data are optional: when null, the list gets no entry under that name,
        // while declarant and declaration are added as they come.
        if (p_OtrosDatos) lista->Datos->Add(p_OtrosDatos, objects::kOtrosDatos);
        lista->Datos->Add(p_Cabecera, objects::kDeclaracion);
        lista->strIdioma = m_strIdioma;
        MostrarHijo(std::move(lista));
    });
}

// This and the three operations after it each run one rule on the form given, which need not be a
// child of this window; none of them reads the window's own state.
void Mdi::HabilitarSegunTabla(QWidget *p_Form, core::Coleccion &p_Datos) {
    conReglas(QStringLiteral("Habilitar según tabla"), p_Form,
              [&](clsReglasHabilitacion &r, PantallaQt &f) { r.HabilitarSegunTabla(f, p_Datos); });
}

void Mdi::HabilitarControl(core::Coleccion &p_Col, bool p_booEnabled, QWidget *p_Form, core::Coleccion &p_DatosDec,
                           bool p_booSi) {
    conReglas(QStringLiteral("Habilitar"), p_Form, [&](clsReglasHabilitacion &r, PantallaQt &f) {
        r.HabilitarControl(p_Col, p_booEnabled, f, p_DatosDec, p_booSi);
    });
}

void Mdi::CargarNumerosPartida(QWidget *p_Form, const QString &p_strObjeto) {
    conReglas(QStringLiteral("Cargar números partida"), p_Form,
              [&](clsReglasHabilitacion &r, PantallaQt &f) { r.CargarNumerosPartida(f, p_strObjeto); });
}

void Mdi::HabilitarSegunEpigrafe(QWidget *p_Form, core::Coleccion &p_Datos) {
    conReglas(QStringLiteral("HabilitarSegunEpigrafe"), p_Form,
              [&](clsReglasHabilitacion &r, PantallaQt &f) { r.HabilitarSegunEpigrafe(f, p_Datos); });
}

void Mdi::CambiarIdioma(const QString &p_strIdioma) {
    const QString nuevo = p_strIdioma == u"E" ? QStringLiteral("E") : QStringLiteral("C");
    common::pasoSilencioso([&] {
        // Both marks are set even when the language stays the same: choosing an order that is
        // already ticked makes Qt untick it before this runs.
        accion(QStringLiteral("mnuIdCas_0"))->setChecked(nuevo == u"C");
        accion(QStringLiteral("mnuIdEus_0"))->setChecked(nuevo == u"E");
    });
    if (m_strIdioma != nuevo) {
        // The language has to change first, because the captions and the version panel below read
        // it from the window.
        setStrIdioma(nuevo);
        common::pasoSilencioso([&] { Recaptionar(); });
        common::pasoSilencioso([&] { m_panelVersion->setText(strPanelVersion()); });
        common::pasoSilencioso([&] { Corva_MAIN::CargarConceptos(nuevo); });
    }
    // Written on each choice, also an unchanged one, so the settings file always gets the language
    // last asked for.
    common::pasoSilencioso([&] {
        common::B_Utilidades_Comun::EscribirINI(Corva_MAIN::strCarpetaAjustes(), Corva_MAIN::kFicheroINI,
                                                QStringLiteral("Opciones"), QStringLiteral("Idioma"), nuevo);
    });
}

void Mdi::AbrirDeclarantes() {
    common::pasoSilencioso([&] {
        // The list needs a declarant to start from, so it is handed one prepared as new and not a
        // stored record.
        auto declarante = core::Coleccion::create();
        clsDeclarante().booNUEVO(*declarante);
        ListaDeclarantes(declarante);
    });
}

void Mdi::HacerCopia() {
    // The last argument is true while the area holds at least one child window; the copy and its
    // recovery are both told this.
    Corva_MAIN::HacerCopiaSeguridad(m_strIdioma, windowTitle(), !m_area->subWindowList().isEmpty());
}

void Mdi::RecuperarCopia() {
    Corva_MAIN::RecuperarCopiaSeguridad(m_strIdioma, windowTitle(), !m_area->subWindowList().isEmpty());
}

void Mdi::AbrirDocumento(int p_intTipo) {
    const auto tipo = static_cast<Corva_MAIN::TipoDocumento>(p_intTipo);
    // The title of the failure box is the menu's name. A type that is neither of the first two is
    // treated as the third, here and in the branches below.
    const QString titulo = tipo == Corva_MAIN::TipoDocumento::Rectificacion   ? QStringLiteral("mnuRectif")
                           : tipo == Corva_MAIN::TipoDocumento::Requerimiento ? QStringLiteral("mnuRequer")
                                                                              : QStringLiteral("mnuRecurso");
    common::pasoConAviso(titulo, [&] {
        std::unique_ptr<Corva_MAIN::DocumentoAdjunto> documento = Corva_MAIN::objCrearDocumento(tipo);
        // Without a document nothing is opened and no error is raised.
        if (!documento) return;
        if (tipo == Corva_MAIN::TipoDocumento::Rectificacion)
            Corva_MAIN::AbrirRectificacion(m_strIdioma, *documento);
        else if (tipo == Corva_MAIN::TipoDocumento::Requerimiento)
            Corva_MAIN::AbrirRequerimiento(m_strIdioma, *documento);
        else
            Corva_MAIN::AbrirRecurso(m_strIdioma, *documento);
    });
}

void Mdi::AbrirAyuda(const QString &p_strPagina) {
    common::pasoSilencioso([&] {
        messages::clsGestorAyuda ayuda;
        // The folder and the message for a computer without a browser must be set before the page
        // is asked for. The message is fetched on each call, so it follows the current language.
        ayuda.strRuta = common::KMG_FIC::strComponerRuta(G::strCarpetaPrograma(), QStringLiteral("_html"));
        ayuda.strSinNavegador = Corva_MAIN::strObtenerMensaje(QStringLiteral("PAN"), kMensajeSinNavegador, m_strIdioma);
        ayuda.MostrarAyuda(p_strPagina, m_strIdioma, QString());
    });
}

void Mdi::AbrirContacto() {
    common::pasoSilencioso([&] {
        // Unlike the lists, this form stays with its pointer: it is shown modally over the window
        // and destroyed when the step ends.
        std::unique_ptr<Formulario> contacto = CrearFormulario(QStringLiteral("F_ATTCON"), this);
        if (!contacto) return;
        contacto->strIdioma = m_strIdioma;
        contacto->MostrarModal();
    });
}

}  // namespace corvane::forms

// The declarant and declaration lists offscreen as child windows of the real
// main window, over copies of the staged databases, with workstation sharing
// on and stand-ins for the screens they open that act as those screens do.

#include "corvane/forms/F_DECLARACION_LISTA.h"
#include "corvane/forms/F_DECLARANTE_LISTA.h"
#include "corvane/forms/F_NEW_DEC.h"
#include "corvane/forms/FormulariosListas.h"
#include "corvane/forms/Mdi.h"
#include "corvane/lib/tests/EntornoPrograma.h"
#include "corvane/lib/tests/PuestoPrueba.h"
#include "corvane/lib/tests/RedCompartida.h"

#include "corvane/lib/Corva_MAIN.h"
#include "corvane/lib/Corva_MAIN_Datos.h"
#include "corvane/lib/Corva_MAIN_Dialogos.h"
#include "corvane/lib/Corva_MAIN_Registros.h"
#include "corvane/lib/DatosDocumento.h"
#include "corvane/lib/clsDeclaracion.h"
#include "corvane/lib/clsGestorRed.h"
#include "screens/clsGestorPantallas.h"
#include "screens/ctlTextBox.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace corvane_test;
namespace F = corvane::forms;
using F::F_DECLARACION_LISTA;
using F::F_DECLARANTE_LISTA;

namespace {

// The two declarants differ in kind, and the tests rely on it: for the first, a natural person,
// form 036 reaches the causes screen with NUEVA_EMP already "N"; for the second, a company, it
// does not.
constexpr const char *kPersona = "12345678Z";
constexpr const char *kEmpresa = "B12345674";

// What a screen was given when it was shown.
struct Visto {
    // Taken from the widget's object name, which actuar sets to the name the screen is registered
    // under.
    QString nombre;
    // The collection the list handed over, held by pointer, so a test can still read it through
    // vistos once the screen itself is gone.
    ColeccionPtr Datos;
    // True when the list opened the screen with MostrarModal, false when the screen was merely
    // shown, as the summaries are.
    bool modal;
};

// A screen opened by a list: records what it was given and acts as the
// real screen would when shown.
class Actor : public QWidget, public F::Formulario {
public:
    using Accion = std::function<void(Actor &)>;
    // An empty action is allowed and makes a screen that is left at once without doing anything.
    // The list of openings is borrowed and must outlive the widget.
    Actor(Accion accion, QList<Visto> *vistos, QWidget *padre)
        : QWidget(padre), m_accion(std::move(accion)), m_vistos(vistos) {}
    QWidget *Ventana() override { return this; }
    // Never shows the widget and runs no event loop: the action takes the place of the user's
    // whole visit, and the caller goes on when it returns. The opening is recorded before the
    // action, so a failing action still leaves its trace, and showEvent does not record it a
    // second time.
    void MostrarModal() override {
        m_vistos->append({objectName(), Datos, true});
        if (m_accion) m_accion(*this);
    }
    // Qt can send several show events to one widget, for instance when its window is restored, so
    // only the first counts as an opening. The action is not run here; it belongs to modal use.
    void showEvent(QShowEvent *) override {
        if (!m_mostrado) m_vistos->append({objectName(), Datos, false});
        m_mostrado = true;
    }

private:
    Accion m_accion;
    QList<Visto> *m_vistos;
    bool m_mostrado = false;
};

// An attached document that records the person data it is given.
class Documento : public corvane::Corva_MAIN::DocumentoAdjunto, public corvane::DatosDocumento::DestinoDatosPersona {
public:
    explicit Documento(QStringList *registro) : m_registro(registro) {}
    void setStrOrgano(const QString &) override {}
    void setBooVariosModelos(bool) override {}
    void setColConceptos(const ColeccionPtr &) override {}
    // Leaves a mark in the same record as the data, so that a test can tell that the document was
    // shown after it had been filled in.
    void Mostrar(const QString &, const QString &, bool) override { m_registro->append("Mostrar"); }
    // One line for each datum: message, R for the representative or D for the declarant, then the
    // value. An empty value leaves the trailing blank, as in "AsignarNIF R ".
    void AsignarDato(const QString &m, const QString &v, bool repre) override {
        m_registro->append(m + (repre ? " R " : " D ") + v);
    }

private:
    QStringList *m_registro;
};

// Fixture for both lists. The constructor builds the surroundings in the order the program needs
// them and opens the main window last; the destructor undoes it, taking the window down before the
// members that the screens write to.
class Listas : public ::testing::Test {
protected:
    Listas() {
        G::objGestorPantallas = std::make_shared<screens::clsGestorPantallas>();
        EXPECT_TRUE(G::objGestorPantallas->booCargarGestorPantallas(*G::objBDLectura));
        // Sharing must be on before a list opens, because the locks that the tests read with
        // bloqueos are kept in the network database in the working folder.
        corvane_test::UnirseARedCompartida(trabajo(), stagedFile("plantillas/TvokRED.MDB"));
        // The relation tables, as the start-up loads them.
        QDir().mkpath(G::strCarpetaPrograma() + "/_TAB");
        for (const char *t : {"INC_036", "INC_037", "OBL_036", "OBL_037", "PAN_036"})
            QFile::copy(stagedFile(QStringLiteral("_TAB/%1.TAB").arg(t)),
                        G::strCarpetaPrograma() + QStringLiteral("/_TAB/%1.TAB").arg(t));
        EXPECT_TRUE(corvane::Corva_MAIN::booCargarTablasRelaciones());
        F::RegistrarFormulariosListas();
        // Each neighbouring screen starts out as an Actor without an action, so opening it is
        // recorded and nothing else happens. A test that needs more calls actuar again under the
        // same name, which takes the place of this entry.
        for (const char *n : {"F_DECLARANTE", "F_NEW_DEC", "F_CAUSA", "F_RES_036", "F_RES_037"}) actuar(n, {});
        // The factory captures this fixture, so the destructor has to take it out again. Each
        // document made writes to the same record.
        corvane::Corva_MAIN::InstalarFabricaDocumentos(
            [this](corvane::Corva_MAIN::TipoDocumento) { return std::make_unique<Documento>(&documento); });
        mdi = new F::Mdi;
        mdi->show();
        QApplication::processEvents();
        // Tests count message boxes from zero, so whatever the start-up may have shown is dropped
        // here.
        e.cajas->clear();
    }
    // The window pointer is a QPointer and may be null by now, if a test or the closing has
    // already destroyed the window.
    ~Listas() override {
        if (mdi) {
            mdi->close();
            QApplication::processEvents();
        }
        // Deleted here and not left to the members' destruction: the Actors inside hold a pointer
        // to vistos, which must still exist. Deleting null does nothing.
        delete mdi.data();
        // The registered factories capture this fixture, so each name is overwritten with an empty
        // one before the fixture disappears and the next test registers its own.
        for (const char *n : {"F_DECLARANTE", "F_NEW_DEC", "F_CAUSA", "F_RES_036", "F_RES_037", "F_DECLARANTE_LISTA",
                              "F_DECLARACION_LISTA", "F_EPIGRAFES"})
            F::RegistrarFormulario(n, {});
        corvane::Corva_MAIN::InstalarFabricaDocumentos({});
        G::objGestorRed.reset();
        G::objGestorPantallas.reset();
    }

    QString trabajo() const { return G::strCarpetaTrabajo; }
    // The stand-in for a screen, acting as given when shown modally.
    void actuar(const QString &nombre, Actor::Accion accion) {
        // Name and action are captured by copy, so the factory can serve several openings, each
        // with a new Actor. An action that refers to a test's local variables may only run while
        // that test does.
        F::RegistrarFormulario(nombre, [this, nombre, accion](QWidget *p) {
            auto a = std::make_unique<Actor>(accion, &vistos, p);
            a->setObjectName(nombre);
            return a;
        });
    }
    // Gives the name once for each opening, modal or not, so size() is the number of times the
    // screen was opened since the test began.
    QStringList abiertos(const QString &nombre) const {
        QStringList out;
        for (const Visto &v : vistos)
            if (v.nombre == nombre) out << nombre;
        return out;
    }
    template <class T>
    T *hijo() {
        // Lists replace one another and are destroyed through the event loop, so pending events
        // are run first; otherwise a list already left could still be found. Null means that no
        // child window holds a T.
        QApplication::processEvents();
        for (QMdiSubWindow *s : mdi->area()->subWindowList())
            if (auto *w = qobject_cast<T *>(s->widget())) return w;
        return nullptr;
    }
    // Opens the list through the main window, as the program does, with the NIF of the declarant
    // it should select.
    F_DECLARANTE_LISTA *declarantes(const char *nif = "") {
        auto d = e.objeto("DECLARANTE");
        e.poner(*d, "DECLARANTE", "NIF", QString(nif));
        mdi->ListaDeclarantes(d);
        return hijo<F_DECLARANTE_LISTA>();
    }
    // A declarant needs both rows: PERSONAS holds the name and DECLARANTES makes that person a
    // declarant. A row in PERSONAS alone, such as a partner's, does not appear in the list.
    void declarante(const char *nif, const char *nombre = "TITULAR") {
        e.otra->ejecutar(QStringLiteral("INSERT INTO PERSONAS (NIF, NOM) VALUES ('%1', '%2');"
                                        "INSERT INTO DECLARANTES (NIF) VALUES ('%1')")
                             .arg(nif, nombre));
    }
    // A stored declaration of the declarant.
    void declaracion(const char *nif, const char *nombre, const char *modelo) {
        // booNUEVA fills the collection with a blank declaration, which then gets its name and
        // form and is saved by booMEM_BAS. The name is stored exactly as given, without the
        // new-declaration dialog. A failed ASSERT leaves only this helper, not the calling test.
        auto dec = e.objeto("DECLARANTE");
        e.poner(*dec, "DECLARANTE", "NIF", QString(nif));
        auto d = e.conjunto({{"DECLARANTE", dec}});
        corvane::clsDeclaracion r;
        ASSERT_TRUE(r.booNUEVA(*d));
        auto c = d->Item("DECLARACION").as<Coleccion>();
        e.poner(*c, "DECLARACION", "NOMBRE_DECLARACION", QString(nombre));
        e.poner(*c, "DECLARACION", "MODELO", QString(modelo));
        ASSERT_TRUE(r.booMEM_BAS(*d, true, "C")) << e.cajasTexto();
    }
    // Makes the row current, which is what the list's buttons act on and what switches them on or
    // off.
    static void fila(QTableWidget *g, int r) { g->setCurrentCell(r, 1); }
    // A cell without an item counts as an empty text and is not skipped, so a position in the
    // result is always the row number and indexOf can be passed to fila.
    static QStringList celdas(QTableWidget *g, int columna) {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r) out << (g->item(r, columna) ? g->item(r, columna)->text() : QString());
        return out;
    }
    // Takes the table together with its condition, for example "PERSONAS WHERE NIF = '...'", and
    // returns the count as text, hence the comparisons with "0" and "1".
    QString cuenta(const QString &sql) { return e.otra->valor("SELECT COUNT(*) FROM " + sql); }
    // Opens its own connection each time and reads the locks as they are written in the shared
    // database, not as the program's network manager remembers them. Each row comes as
    // "OBJETO|VALOR".
    QStringList bloqueos() {
        Conexion red(trabajo() + "/TvokRED.MDB");
        return red.filas("SELECT OBJETO, VALOR FROM BLOQUEOS ORDER BY 1, 2");
    }
    // The expected texts come from the program's own message table, in language C, so the tests
    // check which message is shown and not its wording.
    QString pan(int n) { return corvane::Corva_MAIN::strObtenerMensaje("PAN", n, "C"); }

    // Declared first and therefore destroyed last: the other members and the constructor's body
    // work on the environment it sets up.
    EntornoPrograma e;
    QPointer<F::Mdi> mdi;
    QList<Visto> vistos;
    QStringList documento;
};

}  // namespace

TEST_F(Listas, AnEmptyDatabaseLeavesOnlyNewAndExitAndNewSelectsTheSavedDeclarant) {
    auto *lista = declarantes();
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->windowTitle(), "Lista de declarantes");
    // Buttons 1, 2 and 3 edit, delete and open the declarations of the selected declarant, and 5
    // offers its other options. Each needs a selected row, and here there is none.
    for (int i : {1, 2, 3, 5}) EXPECT_FALSE(lista->cmd(i)->isEnabled()) << i;
    EXPECT_TRUE(lista->cmd(0)->isEnabled());
    // Maximised, and left only through its buttons.
    auto *marco = qobject_cast<QMdiSubWindow *>(lista->parentWidget());
    ASSERT_TRUE(marco);
    EXPECT_TRUE(marco->isMaximized());
    EXPECT_FALSE(marco->windowFlags() & Qt::WindowCloseButtonHint);
    // The main window's menus give way to the list's empty one.
    for (QAction *a : mdi->menuBar()->actions())
        if (a->isVisible()) {
            EXPECT_TRUE(a->text().isEmpty()) << a->text().toStdString();
        }

    // Does what saving a new declarant does: writes the rows and hands the declarant back in
    // DatosGrabados, from which the list learns which row to select.
    actuar("F_DECLARANTE", [this](Actor &a) {
        EXPECT_FALSE(a.Datos->Contains("DECLARANTE"));  // a new declarant: nothing handed in
        declarante(kPersona);
        auto d = e.objeto("DECLARANTE");
        e.poner(*d, "DECLARANTE", "NIF", QString(kPersona));
        a.DatosGrabados = e.conjunto({{"DECLARANTE", d}});
    });
    lista->cmd(0)->click();
    EXPECT_EQ(abiertos("F_DECLARANTE").size(), 1);
    EXPECT_EQ(celdas(lista->grdDeclarantes(), 1), QStringList({kPersona}));
    EXPECT_EQ(lista->grdDeclarantes()->currentRow(), 0);
    // With a row selected, the same buttons that were off for the empty list come on.
    for (int i : {1, 2, 3, 5}) EXPECT_TRUE(lista->cmd(i)->isEnabled()) << i;
    // Creating a declarant must leave no lock behind in the shared database.
    EXPECT_TRUE(bloqueos().isEmpty());
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

TEST_F(Listas, ADeclarantWhoseNifIsRequestedHasNoOtherOptions) {
    declarante(kPersona, "AAA");
    declarante("SOLIC0001", "BBB");
    auto *lista = declarantes(kPersona);
    ASSERT_TRUE(lista);
    QTableWidget *g = lista->grdDeclarantes();
    ASSERT_EQ(g->rowCount(), 2);
    // Looked up in column 0, which holds the stored key, because column 1 shows the NIF to the
    // user and is blank for this declarant.
    const int solicitud = celdas(g, 0).indexOf("SOLIC0001");
    ASSERT_GE(solicitud, 0);
    EXPECT_EQ(celdas(g, 1)[solicitud], "");  // the provisional key is not shown
    fila(g, solicitud);
    EXPECT_FALSE(lista->cmd(5)->isEnabled());
    // With two rows, 1 - solicitud is the other one: 0 gives 1 and 1 gives 0. Going back to an
    // ordinary declarant must switch the button on again.
    fila(g, 1 - solicitud);
    EXPECT_TRUE(lista->cmd(5)->isEnabled());
}

TEST_F(Listas, ADeclarantLockedByAnotherLiveWorkstationIsNeitherEditedNorDeletedNorOpened) {
    declarante(kPersona);
    // A second workstation on the same folders, driven by text commands; it is initialised before
    // it can lock. It stays in scope to the end of the test, so its lock belongs to a live
    // workstation during all three clicks.
    corvane_test::Puesto otro(G::strCarpetaPrograma(), trabajo());
    ASSERT_TRUE(otro.enviar("init").startsWith("OK"));
    ASSERT_EQ(otro.enviar(QStringLiteral("lock DECLARANTE %1").arg(kPersona)), "OK");
    auto *lista = declarantes(kPersona);
    ASSERT_TRUE(lista);
    const QStringList antes = e.otra->contenido();
    for (int boton : {1, 2, 3}) {
        SCOPED_TRACE(boton);
        // Cleared on each pass so that the count of one applies to this button alone.
        e.cajas->clear();
        lista->cmd(boton)->click();
        ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
        EXPECT_EQ(e.cajas->last().text, pan(45));
        EXPECT_EQ(e.cajas->last().title, lista->findChild<QLabel *>("lblTitulo_0")->text());
    }
    // The refusal must come before any screen opens, and the list must stay where it was with the
    // database unchanged.
    EXPECT_TRUE(vistos.isEmpty());
    EXPECT_EQ(hijo<F_DECLARANTE_LISTA>(), lista);
    EXPECT_EQ(e.otra->contenido(), antes);
}

TEST_F(Listas, DeleteAnsweredYesRemovesTheDeclarantWithAllItsDeclarations) {
    declarante(kEmpresa, "ACME SA");
    declarante(kPersona, "OTRO");
    declaracion(kEmpresa, "ALTA", "036");
    declaracion(kEmpresa, "MODIF", "037");
    declaracion(kPersona, "SUYA", "036");
    // Together with the rows below, this gives the declarant data in further tables, so that the
    // deletion has something to remove there.
    corvane::Corva_MAIN::GrabarDatos(0, kEmpresa, "ALTA");
    // The partner is a person of its own, tied to the declarant only through NIF_DEC in SOCIOS.
    // Deletion has to remove the tie and leave the person.
    e.otra->ejecutar(QStringLiteral("INSERT INTO PERSONAS (NIF, NOM) VALUES ('11111111H', 'SOCIO');"
                                    "INSERT INTO SOCIOS (NIF, NIF_DEC, NOMBRE_DEC) VALUES ('11111111H', '%1', 'ALTA');"
                                    "INSERT INTO REPRESENTANTES (NIF_DEC) VALUES ('%1');"
                                    "INSERT INTO OTROS_DATOS_CENSALES (NIF) VALUES ('%1')")
                         .arg(kEmpresa));
    auto *lista = declarantes(kEmpresa);
    ASSERT_TRUE(lista);

    // The answer is queued before the click because the question is asked, and must be answered,
    // while the click is still being handled.
    e.cajas->script({platform::Answer::No});
    const QStringList antes = e.otra->contenido();
    lista->cmd(2)->click();
    ASSERT_EQ(e.cajas->count(), 1);
    EXPECT_EQ(e.cajas->last().text, pan(2));
    EXPECT_EQ(e.cajas->last().title, "Borrar declarante");
    EXPECT_EQ(e.otra->contenido(), antes);
    EXPECT_TRUE(bloqueos().isEmpty());  // the lock was for the deletion alone

    e.cajas->clear();
    e.cajas->script({platform::Answer::Yes});
    // The row is found again by its key, so the test depends neither on the sort order nor on what
    // is selected after the refused deletion.
    fila(lista->grdDeclarantes(), celdas(lista->grdDeclarantes(), 0).indexOf(kEmpresa));
    lista->cmd(2)->click();
    EXPECT_EQ(e.cajas->count(), 1) << e.cajasTexto();
    const QString nif = QStringLiteral("'%1'").arg(kEmpresa);
    // Each entry ends where the quoted NIF is appended, giving for example "SOCIOS WHERE NIF_DEC =
    // 'B12345674'". The key column varies: tables of people attached to the declarant use NIF_DEC,
    // the others NIF.
    for (const char *t :
         {"DECLARANTES WHERE NIF = ", "PERSONAS WHERE NIF = ", "DECLARACIONES WHERE NIF = ",
          "DATOS_DECLARACION WHERE NIF = ", "DATOS_DECLARACION_BIS WHERE NIF = ", "OPERACIONES_INTRA WHERE NIF = ",
          "CAMBIOS_DOMICILIO WHERE NIF = ", "DATOS_GRABADOS WHERE NIF = ", "SOCIOS WHERE NIF_DEC = ",
          "REPRESENTANTES WHERE NIF_DEC = ", "OTROS_DATOS_CENSALES WHERE NIF = "})
        EXPECT_EQ(cuenta(t + nif), "0") << t;
    // The other declarant keeps its declaration; the partner's person row stays.
    EXPECT_EQ(cuenta(QStringLiteral("DECLARACIONES WHERE NIF = '%1'").arg(kPersona)), "1");
    EXPECT_EQ(cuenta("PERSONAS WHERE NIF = '11111111H'"), "1");
    EXPECT_EQ(celdas(lista->grdDeclarantes(), 0), QStringList({kPersona}));
}

TEST_F(Listas, DeclarationsHandOverToTheDeclarationListAndExitComesBackUnlocked) {
    declarante(kEmpresa, "ACME SA");
    declaracion(kEmpresa, "ALTA", "036");
    declaracion(kEmpresa, "BAJA", "037");
    auto *lista = declarantes(kEmpresa);
    ASSERT_TRUE(lista);
    // A QPointer turns null when its object is destroyed, which makes the hand-over visible. After
    // the click the plain pointer lista must not be used.
    QPointer<F_DECLARANTE_LISTA> vigilada(lista);
    lista->cmd(3)->click();
    auto *decs = hijo<F_DECLARACION_LISTA>();
    ASSERT_TRUE(decs);
    EXPECT_FALSE(vigilada);  // the declarant list is gone
    // The declarant stays locked for as long as its declarations are open, not just during the
    // click.
    EXPECT_EQ(bloqueos(), QStringList({QStringLiteral("DECLARANTE|%1").arg(kEmpresa)}));
    EXPECT_TRUE(decs->lblDat(0)->text().contains("ACME SA")) << decs->lblDat(0)->text().toStdString();
    QTableWidget *g = decs->grdDeclaraciones();
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->horizontalHeaderItem(0)->text(), "Modelo");
    EXPECT_TRUE(decs->cmd(1)->isEnabled());
    EXPECT_TRUE(decs->cmd(2)->isEnabled());

    decs->cmd(4)->click();
    auto *otra = hijo<F_DECLARANTE_LISTA>();
    ASSERT_TRUE(otra);
    EXPECT_FALSE(hijo<F_DECLARACION_LISTA>());
    // Coming back must select the declarant whose declarations were open, not simply the first
    // row.
    EXPECT_EQ(celdas(otra->grdDeclarantes(), 0)[otra->grdDeclarantes()->currentRow()], kEmpresa);
    EXPECT_TRUE(bloqueos().isEmpty());
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

namespace {

// Adds the declaration list opened directly for a declarant, and a new-declaration dialog that
// saves without being shown.
class ListaDeclaraciones : public Listas {
protected:
    // The list of the declarant's declarations, on the declaration of that
    // name as a summary hands it back (none: as the declarant list opens it).
    F_DECLARACION_LISTA *abrir(const char *nif, const QString &nombre = {}) {
        auto dec = e.objeto("DECLARANTE");
        e.poner(*dec, "DECLARANTE", "NIF", QString(nif));
        auto vacia = Coleccion::create();
        // Used only to get a blank declaration header of the right shape. The temporary collection
        // is dropped and the header alone is passed on, with or without a name in it.
        corvane::clsDeclaracion().booNUEVA(*vacia);
        const ColeccionPtr cabecera = vacia->Item("DECLARACION").as<Coleccion>();
        if (!nombre.isEmpty()) e.poner(*cabecera, "DECLARACION", "NOMBRE_DECLARACION", nombre);
        mdi->ListaDeclaraciones(dec, cabecera, e.objeto("OTROSDATOS"));
        return hijo<F_DECLARACION_LISTA>();
    }
    // The new-declaration dialog names, saves and hands back the declaration.
    void nuevaDialogo(const char *nombre, const char *modelo) {
        // Works on the collection the list passed in, so the list sees the new declaration without
        // any copy back. booAceptar is set last: if saving fails, the ASSERT leaves the action
        // first and the list takes the dialog as cancelled. The two texts are kept as pointers, so
        // callers pass literals.
        actuar("F_NEW_DEC", [this, nombre, modelo](Actor &a) {
            corvane::clsDeclaracion r;
            ASSERT_TRUE(r.booNUEVA(*a.Datos));
            auto c = a.Datos->Item("DECLARACION").as<Coleccion>();
            e.poner(*c, "DECLARACION", "NOMBRE_DECLARACION", QString(nombre));
            e.poner(*c, "DECLARACION", "MODELO", QString(modelo));
            ASSERT_TRUE(r.booMEM_BAS(*a.Datos, true, "C")) << e.cajasTexto();
            a.setProperty("booAceptar", true);
        });
    }
    static QString valor(const ColeccionPtr &datos, const char *objeto, const char *propiedad) {
        return EntornoPrograma::texto(datos, objeto, propiedad);
    }
};

}  // namespace

TEST_F(ListaDeclaraciones, ANew036WithItsCausesLeftUnsavedIsListedAndOpensNoSummary) {
    declarante(kPersona, "PERSONA");
    auto *lista = abrir(kPersona);
    ASSERT_TRUE(lista);
    EXPECT_FALSE(lista->cmd(1)->isEnabled());
    EXPECT_FALSE(lista->cmd(2)->isEnabled());
    nuevaDialogo("ALTA 2005", "036");
    QString nuevaEmp, admPub;
    // Runs inside the click on New, while the captured variables are alive. It leaves
    // DatosGrabados unset, which is how the causes screen says that nothing was saved.
    actuar("F_CAUSA", [&](Actor &a) {
        nuevaEmp = valor(a.Datos, "DECLARACION", "NUEVA_EMP");
        admPub = valor(a.Datos, "DECLARACION", "ADM_PUB");
        // A change made in memory only. If the list went on with this collection the text would
        // survive; the check further down expects it gone.
        a.Datos->Item("DECLARACION").as<Coleccion>()->Set("EPI_DES", QString("CAMBIADO EN MEMORIA"));
    });
    lista->cmd(0)->click();
    EXPECT_EQ(abiertos("F_CAUSA").size(), 1);
    EXPECT_EQ(nuevaEmp, "N");  // a natural person's form 036
    EXPECT_EQ(admPub, "N");
    EXPECT_TRUE(abiertos("F_RES_036").isEmpty());
    EXPECT_EQ(hijo<F_DECLARACION_LISTA>(), lista);
    QTableWidget *g = lista->grdDeclaraciones();
    ASSERT_EQ(g->rowCount(), 1);
    EXPECT_EQ(g->currentRow(), 0);
    EXPECT_EQ(lista->Datos->Item("DECLARACION").as<Coleccion>()->Item("EPI_DES").toString(), "");  // reloaded
    // Without saved causes, the declaration must not be marked as having them.
    EXPECT_EQ(cuenta("DATOS_GRABADOS WHERE NIF <> '' AND GRABADOS = 'S'"), "0");
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

TEST_F(ListaDeclaraciones, ANew036WithSavedCausesMarksThemAndOpensItsSummary) {
    declarante(kEmpresa, "ACME SA");
    auto *lista = abrir(kEmpresa);
    ASSERT_TRUE(lista);
    QPointer<F_DECLARACION_LISTA> vigilada(lista);
    nuevaDialogo("ALTA", "036");
    QString nuevaEmp;
    actuar("F_CAUSA", [&](Actor &a) {
        nuevaEmp = valor(a.Datos, "DECLARACION", "NUEVA_EMP");
        // Handing back a collection in DatosGrabados stands for having saved; this alone separates
        // the case from the one where the causes are left unsaved.
        a.DatosGrabados = a.Datos;
    });
    lista->cmd(0)->click();
    EXPECT_NE(nuevaEmp, "N");  // a company answers it itself
    ASSERT_EQ(abiertos("F_RES_036").size(), 1);
    // The summary is the last screen opened, and it is shown, not run modally, since it takes the
    // list's place in the main window.
    const Visto resumen = vistos.back();
    EXPECT_FALSE(resumen.modal);
    EXPECT_EQ(valor(resumen.Datos, "DECLARACION", "NOMBRE_DECLARACION"), "ALTA");
    EXPECT_TRUE(resumen.Datos->Contains("OTROSDATOS"));
    // Index 0 of DATOS_GRABADOS is the entry for the causes in this flow, marked "S" once they are
    // saved.
    EXPECT_EQ(e.otra->valor(QStringLiteral("SELECT GRABADOS FROM DATOS_GRABADOS WHERE NIF = '%1' AND "
                                           "NOMBRE_DECLARACION = 'ALTA' AND [INDEX] = 0")
                                .arg(kEmpresa)),
              "S");
    // The list is destroyed through the event loop and not within the click, so the pointer is
    // checked only after the events have run.
    QApplication::processEvents();
    EXPECT_FALSE(vigilada);
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

TEST_F(ListaDeclaraciones, ANew037SkipsTheCausesAndOpensItsSummary) {
    declarante(kPersona, "PERSONA");
    auto *lista = abrir(kPersona);
    ASSERT_TRUE(lista);
    nuevaDialogo("SIMPLIFICADA", "037");
    lista->cmd(0)->click();
    EXPECT_TRUE(abiertos("F_CAUSA").isEmpty());
    ASSERT_EQ(abiertos("F_RES_037").size(), 1);
    EXPECT_EQ(valor(vistos.back().Datos, "DECLARACION", "MODELO"), "037");
    EXPECT_FALSE(hijo<F_DECLARACION_LISTA>());
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

TEST_F(ListaDeclaraciones, NewCancelledInTheDialogChangesNothing) {
    declarante(kPersona, "PERSONA");
    auto *lista = abrir(kPersona);
    ASSERT_TRUE(lista);
    const QStringList antes = e.otra->contenido();
    // The dialog here is the fixture's Actor without an action, so booAceptar is never set and the
    // list treats it as a cancel.
    lista->cmd(0)->click();
    EXPECT_EQ(abiertos("F_NEW_DEC").size(), 1);
    EXPECT_TRUE(abiertos("F_CAUSA").isEmpty());
    EXPECT_EQ(e.otra->contenido(), antes);
    EXPECT_EQ(hijo<F_DECLARACION_LISTA>(), lista);
}

TEST_F(ListaDeclaraciones, ModifyOfADeclarationThatCannotBeLoadedKeepsTheListOpenAndSaysSo) {
    declarante(kPersona, "PERSONA");
    declaracion(kPersona, "ROTA", "036");
    // Removes one of the tables a declaration is loaded from. Its row in DECLARACIONES stays, so
    // the list still shows it although it cannot be loaded.
    e.otra->ejecutar("DELETE FROM DATOS_DECLARACION_BIS WHERE NOMBRE_DECLARACION = 'ROTA'");
    auto *lista = abrir(kPersona);
    ASSERT_TRUE(lista);
    fila(lista->grdDeclaraciones(), 0);
    lista->cmd(1)->click();
    EXPECT_TRUE(abiertos("F_RES_036").isEmpty());
    EXPECT_EQ(hijo<F_DECLARACION_LISTA>(), lista);
    // Loading may report something of its own first, so at least one box is accepted and only the
    // last is compared.
    ASSERT_GE(e.cajas->count(), 1);
    EXPECT_EQ(e.cajas->last().text, pan(121));
    // Guards the comparison above, which would also hold if the message were missing and both
    // texts were empty.
    EXPECT_FALSE(pan(121).isEmpty());

    // It can still be deleted.
    e.cajas->clear();
    e.cajas->script({platform::Answer::Yes});
    lista->cmd(2)->click();
    EXPECT_EQ(cuenta("DECLARACIONES WHERE NOMBRE_DECLARACION = 'ROTA'"), "0");
    EXPECT_EQ(cuenta("DATOS_DECLARACION WHERE NOMBRE_DECLARACION = 'ROTA'"), "0");
    EXPECT_EQ(lista->grdDeclaraciones()->rowCount(), 1);  // the blank row of an empty list
    EXPECT_FALSE(lista->cmd(1)->isEnabled());
}

TEST_F(ListaDeclaraciones, DeleteAsksAndRemovesOnlyTheChosenDeclaration) {
    declarante(kPersona, "PERSONA");
    declaracion(kPersona, "UNA", "036");
    declaracion(kPersona, "OTRA", "037");
    auto *lista = abrir(kPersona);
    ASSERT_TRUE(lista);
    QTableWidget *g = lista->grdDeclaraciones();
    // Column 4 of this list shows the declaration's name.
    const int una = celdas(g, 4).indexOf("UNA");
    ASSERT_GE(una, 0);
    const QStringList antes = e.otra->contenido();
    fila(g, una);
    e.cajas->script({platform::Answer::No});
    lista->cmd(2)->click();
    EXPECT_EQ(e.cajas->last().title, "Borrar declaración");
    EXPECT_EQ(e.cajas->last().text, pan(1));
    EXPECT_EQ(e.otra->contenido(), antes);

    e.cajas->script({platform::Answer::Yes});
    // The row is not chosen again: after the answer No, the selection is still on the same
    // declaration.
    lista->cmd(2)->click();
    EXPECT_EQ(cuenta("DECLARACIONES WHERE NOMBRE_DECLARACION = 'UNA'"), "0");
    EXPECT_EQ(cuenta("DATOS_DECLARACION WHERE NOMBRE_DECLARACION = 'UNA'"), "0");
    EXPECT_EQ(celdas(g, 4), QStringList({"OTRA"}));
}

namespace {

// A declaration's name as the user gives it to the new-declaration dialog:
// typed key by key, or pasted (the box drops accented letters typed as keys,
// but takes a pasted name whole).
struct NombreDado {
    // UTF-8 text, turned into a QString by whoever uses it.
    const char *texto;
    bool pegado;
};

// The real new-declaration dialog behind the list, with the causes screen
// left without saving, so that the list stays open on the new declaration.
class NombresDeclaracion : public ListaDeclaraciones {
protected:
    // The base constructor has already registered the Actor for F_NEW_DEC, so this registration
    // comes second and puts the real dialog in its place.
    NombresDeclaracion() {
        F::RegistrarPantalla<F::F_NEW_DEC>("F_NEW_DEC");
        declarante(kPersona, "PERSONA");
    }
    // Runs before the base destructor, while the main window normally still exists.
    ~NombresDeclaracion() override {
        if (mdi) mdi->setStrIdioma("C");  // the language is the platform's too
    }

    // Presses New on the list; the dialog, once shown, is given the name and
    // accepted.
    void nueva(F_DECLARACION_LISTA *lista, const NombreDado &nombre) {
        // The click at the end does not return until the dialog closes, so the input is queued
        // beforehand with a zero timer and runs inside the dialog's own event loop, once it is
        // there to be found as a child of the list. The name is captured by value.
        QTimer::singleShot(0, lista, [lista, nombre] {
            auto *dialogo = lista->findChild<F::F_NEW_DEC *>();
            ASSERT_TRUE(dialogo);
            QLineEdit *caja = dialogo->txt(0)->inner();
            caja->setFocus();
            if (nombre.pegado) {
                QApplication::clipboard()->setText(QString::fromUtf8(nombre.texto));
                QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
            } else {
                for (const QChar c : QString::fromUtf8(nombre.texto)) teclear(caja, c);
            }
            // Button 0 accepts the dialog, which ends its loop and lets the click on New go on.
            dialogo->cmd(0)->click();
        });
        lista->cmd(0)->click();
    }
    // A key press that types the character, as the keyboard sends it (the
    // key of a letter outside ASCII is its upper-case code, as for Ñ).
    static void teclear(QWidget *caja, QChar c) {
        // For ñ (U+00F1) the key is U+00D1, which is Qt::Key_Ntilde, while the event's text keeps
        // the small letter. In the same way "a" arrives as Key_A with the text "a", so it is up to
        // the box to change the case.
        const auto tecla = static_cast<Qt::Key>(c.toUpper().unicode());
        for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent evento(tipo, tecla, Qt::NoModifier, QString(c));
            QApplication::sendEvent(caja, &evento);
        }
    }
    // The names stored for the declarant, exactly as they are written.
    QStringList nombres() {
        return e.otra->filas(
            QStringLiteral("SELECT NOMBRE_DECLARACION FROM DECLARACIONES WHERE NIF = '%1' ORDER BY 1").arg(kPersona));
    }
    // The rows of the declaration in its tables, its name compared exactly.
    QString filasDe(const QString &tabla, const QString &nombre) {
        // The binary comparison tells "alta" from "ALTA", so a name stored in another case in just
        // one of the tables is noticed.
        return e.otra->valor(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE NIF = '%2' AND "
                                            "NOMBRE_DECLARACION = '%3' COLLATE BINARY")
                                 .arg(tabla, kPersona, nombre));
    }
    // An empty text when no row is current, which matches none of the names the tests look for.
    static QString nombreElegido(F_DECLARACION_LISTA *lista) {
        QTableWidget *g = lista->grdDeclaraciones();
        return g->currentRow() < 0 ? QString() : celdas(g, 4)[g->currentRow()];
    }
    // Modify on the list opens the summary of the declaration of that name.
    void abreSuResumen(F_DECLARACION_LISTA *lista, const QString &nombre, const char *resumen = "F_RES_036") {
        // Openings pile up in vistos over a whole test, and the tests call this in loops, so the
        // number before the click is taken and exactly one more is expected.
        const qsizetype antes = abiertos(resumen).size();
        lista->cmd(1)->click();
        ASSERT_EQ(abiertos(resumen).size(), antes + 1) << e.cajasTexto();
        EXPECT_EQ(valor(vistos.back().Datos, "DECLARACION", "NOMBRE_DECLARACION"), nombre);
        EXPECT_FALSE(hijo<F_DECLARACION_LISTA>());  // the list hands over to the summary
    }
    // Delete of the declaration of that name, answered Yes, removes its rows.
    void borrar(F_DECLARACION_LISTA *lista, const QString &nombre) {
        // The row is found by the exact name, so the list must show it as stored. The question's
        // box is left in the count for the caller to check or clear.
        QTableWidget *g = lista->grdDeclaraciones();
        const int r = static_cast<int>(celdas(g, 4).indexOf(nombre));
        ASSERT_GE(r, 0);
        fila(g, r);
        e.cajas->script({platform::Answer::Yes});
        lista->cmd(2)->click();
        EXPECT_FALSE(nombres().contains(nombre));
        for (const char *t : {"DECLARACIONES", "DATOS_DECLARACION", "DATOS_DECLARACION_BIS"})
            EXPECT_EQ(filasDe(t, nombre), "0") << t;
        EXPECT_FALSE(celdas(g, 4).contains(nombre));
    }
};

}  // namespace

TEST_F(NombresDeclaracion, EveryNewNameIsStoredAsItIsLookedUpAndOpensAndDeletesInBothLanguages) {
    struct Caso {
        NombreDado dado;
        const char *guardado;
    };
    // Names are trimmed and put in capitals before they are stored, accented letters included: "
    // Güeñes " becomes "GÜEÑES". The names with é, á or ü are pasted; ñ can be typed.
    const Caso casos[] = {
        {{"ALTA", false}, "ALTA"},
        {{"alta proba", false}, "ALTA PROBA"},
        {{"Iñaki", false}, "IÑAKI"},
        {{"IÑAKI", false}, "IÑAKI"},
        {{"ALTA Iñaki 036", false}, "ALTA IÑAKI 036"},
        {{"José Ibáñez", true}, "JOSÉ IBÁÑEZ"},
        {{" Güeñes ", true}, "GÜEÑES"},
    };
    // Another declaration of the declarant, listed before each new one: the
    // reload must choose the new row, not the first.
    declaracion(kPersona, "AAA", "036");
    for (const char *idioma : {"C", "E"}) {
        // Changed before the list is opened, so that the list and the dialog both work in this
        // language.
        mdi->setStrIdioma(idioma);
        for (const Caso &c : casos) {
            const QString guardado = QString::fromUtf8(c.guardado);
            SCOPED_TRACE(std::string(idioma) + " " + c.dado.texto);
            auto *lista = abrir(kPersona);
            ASSERT_TRUE(lista);
            nueva(lista, c.dado);
            // Exactly one new row, under the stored form. "AAA" sorts before every name in the
            // table, so the order is fixed.
            EXPECT_EQ(nombres(), QStringList({"AAA", guardado}));
            for (const char *t : {"DECLARACIONES", "DATOS_DECLARACION", "DATOS_DECLARACION_BIS"})
                EXPECT_EQ(filasDe(t, guardado), "1") << t;
            ASSERT_EQ(hijo<F_DECLARACION_LISTA>(), lista);  // the causes were left unsaved
            // The list reloads after the dialog and must find the new row by the stored name, not
            // by what was typed.
            EXPECT_EQ(nombreElegido(lista), guardado);
            EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();

            abreSuResumen(lista, guardado);
            // Back from the summary, the list chooses that declaration again.
            lista = abrir(kPersona, guardado);
            ASSERT_TRUE(lista);
            EXPECT_EQ(nombreElegido(lista), guardado);
            borrar(lista, guardado);
            EXPECT_EQ(nombres(), QStringList({"AAA"}));
            // Leaves the list, so that the next pass opens its own, and then drops the box of the
            // deletion so that its count starts at zero.
            lista->cmd(4)->click();
            e.cajas->clear();
        }
    }
}

TEST_F(NombresDeclaracion, ANameThatDiffersFromAnotherOnlyInCaseIsTheSameName) {
    auto *lista = abrir(kPersona);
    ASSERT_TRUE(lista);
    nueva(lista, {"IÑAKI", false});
    ASSERT_EQ(hijo<F_DECLARACION_LISTA>(), lista);
    // "iñaki" is put in capitals before it is compared, so it meets the stored "IÑAKI" even though
    // ñ is not an ASCII letter.
    nueva(lista, {"iñaki", false});
    ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
    EXPECT_EQ(e.cajas->last().text, e.mensaje(2));
    EXPECT_EQ(nombres(), QStringList({QString::fromUtf8("IÑAKI")}));
    EXPECT_EQ(abiertos("F_CAUSA").size(), 1);  // the refused one goes no further
}

TEST_F(NombresDeclaracion, ADeclarationStoredByAnEarlierVersionInAnotherCaseStillOpensAndDeletes) {
    // Names written as typed, before the stored form: the database's own
    // comparison folds the case of ASCII letters only.
    struct Caso {
        const char *guardado, *modelo, *resumen;
    };
    const Caso casos[] = {
        {"ALTA IñAKI 036", "036", "F_RES_036"}, {"alta proba", "037", "F_RES_037"}, {"Güeñes", "036", "F_RES_036"}};
    declaracion(kPersona, "AAA", "036");
    // Saved directly and not through the dialog, so the names keep their small letters.
    for (const Caso &c : casos) declaracion(kPersona, c.guardado, c.modelo);
    for (const Caso &c : casos) {
        const QString guardado = QString::fromUtf8(c.guardado);
        SCOPED_TRACE(c.guardado);
        // The list is asked for the name exactly as stored; putting it in capitals on the way
        // would miss "Güeñes".
        auto *lista = abrir(kPersona, guardado);
        ASSERT_TRUE(lista);
        EXPECT_EQ(nombreElegido(lista), guardado);
        abreSuResumen(lista, guardado, c.resumen);
        EXPECT_EQ(valor(vistos.back().Datos, "DECLARACION", "MODELO"), c.modelo);
        lista = abrir(kPersona, guardado);
        ASSERT_TRUE(lista);
        borrar(lista, guardado);
        lista->cmd(4)->click();
    }
    EXPECT_EQ(nombres(), QStringList({"AAA"}));
    // One box for each deletion, never cleared in between, so opening the lists and summaries
    // showed none.
    EXPECT_EQ(e.cajas->count(), 3) << e.cajasTexto();  // the three questions
}

TEST_F(Listas, AttachedDocumentsGetTheDeclarantAndAnEmptyRepresentativeWithoutEmail) {
    declarante(kPersona, "PEREZ JUAN");
    // Street type and street name are separate fields that the document receives joined, "CL" and
    // "MAYOR" giving "CL MAYOR".
    e.otra->ejecutar(QStringLiteral("UPDATE PERSONAS SET VIA = 'MAYOR', SIG = 'CL', MAIL = 'a@b.es' WHERE NIF = '%1'")
                         .arg(kPersona));
    auto *lista = declarantes(kPersona);
    ASSERT_TRUE(lista);
    lista->mnuDocAdjuntos(2);
    // Twelve data for the declarant (0 to 11), the same twelve for the representative (12 to 23)
    // and the final Mostrar (24). The e-mail is therefore at 9 for the one and at 9 + 12 = 21 for
    // the other.
    ASSERT_EQ(documento.size(), 25) << documento.join("\n").toStdString();
    EXPECT_EQ(documento[0], QStringLiteral("AsignarNIF D %1").arg(kPersona));
    EXPECT_EQ(documento[1], "AsignarNombre D PEREZ JUAN");
    EXPECT_EQ(documento[3], "AsignarDomicilio D CL MAYOR");
    EXPECT_EQ(documento[9], "AsignarEmail D a@b.es");
    EXPECT_EQ(documento[12], "AsignarNIF R ");
    EXPECT_EQ(documento[21], "AsignarEmail R ");
    EXPECT_EQ(documento[24], "Mostrar");
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

TEST_F(Listas, ModifyLocksTheDeclarantWhileItsScreenIsOpenAndReleasesItAfter) {
    declarante(kPersona, "PERSONA");
    declarante(kEmpresa, "EMPRESA");
    auto *lista = declarantes(kEmpresa);
    ASSERT_TRUE(lista);
    QTableWidget *g = lista->grdDeclarantes();
    EXPECT_EQ(celdas(g, 0)[g->currentRow()], kEmpresa);
    QStringList durante;
    QString nifDado;
    // The locks are read from within the action, the only moment at which the declarant's screen
    // counts as open.
    actuar("F_DECLARANTE", [&](Actor &a) {
        durante = bloqueos();
        nifDado = EntornoPrograma::texto(*a.Datos->Item("DECLARANTE").as<Coleccion>(), "NIF");
    });
    // A double click on a filled cell edits the selected declarant.
    g->setCurrentCell(g->currentRow(), 2);
    // The signal is emitted directly in place of a mouse double click, with the current row and a
    // column that holds text.
    emit g->cellDoubleClicked(g->currentRow(), 2);
    EXPECT_EQ(nifDado, kEmpresa);
    EXPECT_EQ(durante, QStringList({QStringLiteral("DECLARANTE|%1").arg(kEmpresa)}));
    EXPECT_TRUE(bloqueos().isEmpty());
    // Left without saving: the list is reloaded on the same declarant.
    EXPECT_EQ(celdas(g, 0)[g->currentRow()], kEmpresa);
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

TEST_F(Listas, TheMainWindowsOpenCommandShowsTheDeclarantList) {
    // The command is found by its object name and triggered as if chosen from the menu, which
    // covers the way from the main window to the list that the other tests skip.
    mdi->findChild<QAction *>("MnuDec_1")->trigger();
    EXPECT_NE(hijo<F_DECLARANTE_LISTA>(), nullptr);
    EXPECT_EQ(e.cajas->count(), 0);
}

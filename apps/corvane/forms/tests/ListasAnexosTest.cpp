// The annex list windows (partners, participants, activities outside the
// territory and attribution entities) offscreen as child windows of the real
// main window, over copies of the staged databases, opened as the summary
// opens them, with stand-ins for the editing screens that save as those
// screens do; the working copy is read back with plain SQL.

#include "corvane/forms/F_ACT_FUERA_LISTA.h"
#include "corvane/forms/F_SOCIOS_LISTA.h"
#include "corvane/forms/FormulariosActividades.h"
#include "corvane/forms/Mdi.h"

#include "corvane/lib/Corva_MAIN_Datos.h"
#include "corvane/lib/clsActividadFuera.h"
#include "corvane/lib/clsDeclaracion.h"
#include "corvane/lib/clsEntidad.h"
#include "corvane/lib/clsParticipe.h"
#include "corvane/lib/clsSocio.h"
#include "corvane/lib/tests/EntornoPrograma.h"
#include "screens/chkSiNo.h"
#include "screens/clsGestorPantallas.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <functional>

using namespace corvane_test;
namespace F = corvane::forms;

namespace {

// The helpers that insert partners, activities and entities tie their rows to kPersona and
// kNombre, so a list shows them only when its declaration was stored for kPersona. A declaration
// stored for kEmpresa has none of them.
constexpr const char *kPersona = "12345678Z";
constexpr const char *kEmpresa = "B12345674";
constexpr const char *kNombre = "ALTA";

// An editing screen: records what it was given and acts as the real screen
// would when shown.
class Editor : public QWidget, public F::Formulario {
public:
    using Accion = std::function<void(Editor &)>;
    // The vistos list belongs to the fixture and must outlive the editor, which adds itself when
    // shown and takes itself out when destroyed.
    Editor(Accion accion, QList<Editor *> *vistos, QWidget *padre)
        : QWidget(padre), m_accion(std::move(accion)), m_vistos(vistos) {}
    // Without this the fixture's list would keep a pointer to a destroyed editor.
    ~Editor() override { m_vistos->removeAll(this); }
    QWidget *Ventana() override { return this; }
    // Runs the whole action and returns without an event loop, so a click on a list's button comes
    // back with the editing already finished. An action that sets DatosGrabados stands for Accept;
    // one that leaves it unset stands for Cancel.
    void MostrarModal() override {
        m_vistos->append(this);
        recibidos = Datos;
        // Read before the action runs, because actions look at a.primera. A property that the list
        // did not set gives an invalid variant, hence false.
        primera = property("booPrimera").toBool();
        if (m_accion) m_accion(*this);
    }
    ColeccionPtr recibidos;
    bool primera = false;

private:
    Accion m_accion;
    QList<Editor *> *m_vistos;
};

class ListasAnexos : public ::testing::Test {
protected:
    ListasAnexos() {
        G::objGestorPantallas = std::make_shared<screens::clsGestorPantallas>();
        EXPECT_TRUE(G::objGestorPantallas->booCargarGestorPantallas(*G::objBDLectura));
        F::RegistrarFormulariosActividades();
        // Comes after the normal registration because the last form registered under a name is the
        // one created. The tests rely on the same rule when they call editar again.
        for (const char *n : {"F_SOCIO", "F_PARTICIPE", "F_ACT_ECON", "F_ATR_REN"}) editar(n, {});
        mdi = new F::Mdi;
        mdi->show();
        QApplication::processEvents();
        // Boxes shown during start-up are dropped, so a test's count begins at zero.
        e.cajas->clear();
    }
    ~ListasAnexos() override {
        // The QPointer turns null if closing has already destroyed the window; the delete below is
        // then a delete of null and does nothing.
        if (mdi) {
            mdi->close();
            QApplication::processEvents();
        }
        delete mdi.data();
        // The factories made by editar capture this fixture, and the registry lives longer than it
        // does. They are replaced with empty ones so that no later test can call into a destroyed
        // fixture.
        for (const char *n : {"F_SOCIO", "F_PARTICIPE", "F_ACT_ECON", "F_ATR_REN", "F_NEW_DEC", "F_ACTIVIDADES",
                              "F_ACT_PPAL", "F_SOCIOS_LISTA", "F_PARTICIPES_LISTA", "F_ACT_FUERA_LISTA"})
            F::RegistrarFormulario(n, {});
        G::objGestorPantallas.reset();
    }

    // Sets what the named screen does from its next opening on, replacing any earlier action.
    // Actions often capture a test's locals by reference, so they must only run while that test's
    // body is running.
    void editar(const QString &nombre, Editor::Accion accion) {
        F::RegistrarFormulario(nombre, [this, nombre, accion](QWidget *p) {
            auto a = std::make_unique<Editor>(accion, &editores, p);
            a->setObjectName(nombre);
            // Noted on creation, not on showing: an empty vistos proves that the list did not even
            // build an editor.
            vistos << nombre;
            return a;
        });
    }
    // The declarant and its stored declaration, loaded as the summary holds them.
    ColeccionPtr declaracion(const char *nif, const std::function<void(Coleccion &)> &ajustes = {}) {
        // OR IGNORE lets a test call this more than once for the same NIF, as the test of the New
        // buttons does in its loop.
        e.otra->ejecutar(QStringLiteral("INSERT OR IGNORE INTO PERSONAS (NIF, NOM) VALUES ('%1', 'TITULAR');"
                                        "INSERT OR IGNORE INTO DECLARANTES (NIF) VALUES ('%1')")
                             .arg(nif));
        auto declarante = e.objeto("DECLARANTE");
        e.poner(*declarante, "DECLARANTE", "NIF", QString(nif));
        e.poner(*declarante, "DECLARANTE", "NOM", QStringLiteral("TITULAR"));
        auto d = e.conjunto({{"DECLARANTE", declarante}});
        corvane::clsDeclaracion r;
        EXPECT_TRUE(r.booNUEVA(*d));
        auto dec = d->Item("DECLARACION").as<Coleccion>();
        e.poner(*dec, "DECLARACION", "NOMBRE_DECLARACION", QString(kNombre));
        // Applied before saving, so the adjustments go through the database and come back in the
        // loaded copy. They must leave NOMBRE_DECLARACION alone, since the load below looks for
        // kNombre.
        if (ajustes) ajustes(*dec);
        EXPECT_TRUE(r.booMEM_BAS(*d, true, "C")) << e.cajasTexto();
        auto cargada = Coleccion::create();
        EXPECT_TRUE(r.booBAS_MEM(*cargada, declarante, kNombre));
        // Only the boxes raised by the list itself should be counted by the test.
        e.cajas->clear();
        return cargada;
    }
    // Serves both SOCIOS and PARTICIPES, which share these columns. The person goes in first and
    // is kept if already there; the link row is a plain INSERT, so the same partner twice is not
    // ignored. Values are pasted between quotes, so they must not contain an apostrophe.
    void socio(const char *tabla, const char *nif, const char *nom) {
        e.otra->ejecutar(
            QStringLiteral("INSERT OR IGNORE INTO PERSONAS (NIF, NOM) VALUES ('%2', '%3');"
                           "INSERT INTO %1 (NIF, NIF_DEC, NOMBRE_DEC, CUOTA_PAR) VALUES ('%2', '%4', '%5', 10)")
                .arg(tabla, nif, nom, kPersona, kNombre));
    }
    // Unlike a partner or an entity, an activity names no other person, so nothing is added to
    // PERSONAS.
    void actividad(const char *epigrafe, const char *pan, const char *des) {
        e.otra->ejecutar(QStringLiteral("INSERT INTO AE_FUERA_TKV (DEC_NIF, DEC_NOMBRE, EPIGRAFE, AE_EPI_PAN, AE_DES) "
                                        "VALUES ('%1', '%2', '%3', '%4', '%5')")
                             .arg(kPersona, kNombre, epigrafe, pan, des));
    }
    void entidad(const char *nif, const char *nom) {
        e.otra->ejecutar(
            QStringLiteral("INSERT OR IGNORE INTO PERSONAS (NIF, NOM) VALUES ('%3', '%4');"
                           "INSERT INTO ENT_REG_AT_REN (DEC_NIF, DEC_NOMBRE, ENT_NIF) VALUES ('%1', '%2', '%3')")
                .arg(kPersona, kNombre, nif, nom));
    }
    // Opens a list as the summary does: its own declarant and declaration,
    // new empty records, the language and the header.
    template <class T>
    T *abrir(const QString &pantalla, const ColeccionPtr &datos, const QString &idioma = "C") {
        // T must fit the form registered under pantalla, otherwise the cast below gives null and
        // the caller's ASSERT_TRUE stops the test.
        std::unique_ptr<F::Formulario> lista = F::CrearFormulario(pantalla);
        // EXPECT and not ASSERT: the ASSERT macros return without a value, which a function
        // returning a pointer does not allow. The null return below does that job.
        EXPECT_TRUE(lista);
        if (!lista) return nullptr;
        lista->Datos->Add(datos->Item("DECLARANTE"), "DECLARANTE");
        // The list works on the caller's declaration itself, so a test can look in its own datos
        // for the marks that the list writes.
        lista->Datos->Add(datos->Item("DECLARACION"), "DECLARACION");
        auto nuevo = Coleccion::create();
        auto segundo = Coleccion::create();
        // The comma operator keeps both calls under the one condition: the blank record is made
        // and then added only for this list.
        if (pantalla == u"F_SOCIOS_LISTA") corvane::clsSocio().booNUEVO(*nuevo), lista->Datos->Add(nuevo, "SOCIO");
        if (pantalla == u"F_PARTICIPES_LISTA")
            corvane::clsParticipe().booNUEVO(*nuevo), lista->Datos->Add(nuevo, "PARTICIPE");
        if (pantalla == u"F_ACT_FUERA_LISTA") {
            corvane::clsActividadFuera().booNUEVO(*nuevo);
            corvane::clsEntidad().booNUEVO(*segundo);
            lista->Datos->Add(nuevo, "ACTIVIDAD");
            lista->Datos->Add(segundo, "ENTIDAD");
        }
        lista->strIdioma = idioma;
        lista->Ventana()->setProperty("strTitCabecera", QStringLiteral("%1  TITULAR").arg(kPersona));
        // Taken before the window is handed to mdi, which owns it afterwards. The pointer is good
        // only until the list closes, so tests that close it watch it through a QPointer.
        T *ventana = dynamic_cast<T *>(lista.get());
        mdi->MostrarHijo(std::move(lista));
        QApplication::processEvents();
        return ventana;
    }
    // One entry per row, with an empty string for a cell without an item, so a position in the
    // result is also a row number. The tests use indexOf on it to select a row without relying on
    // the grid's order.
    static QStringList columna(QTableWidget *g, int c) {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r) out << (g->item(r, c) ? g->item(r, c)->text() : QString());
        return out;
    }
    // Takes a table name with an optional WHERE clause and gives the count as text, which is why
    // callers compare it with "0" or "1".
    QString cuenta(const QString &sql) { return e.otra->valor("SELECT COUNT(*) FROM " + sql); }
    // Expected texts come from the program's own message table, so the tests check which message
    // and language is shown without repeating its wording.
    QString pan(int n, const char *idioma = "C") { return corvane::Corva_MAIN::strObtenerMensaje("PAN", n, idioma); }
    // A saved record as the editing screen hands it back.
    static ColeccionPtr grabado(Editor &a, const char *objeto, const char *clave, const QString &valor) {
        // Holds just the key of the saved record. The list needs no more to select the row,
        // because it reads the other columns from the database, where the action has already
        // written them.
        auto o = Coleccion::create();
        o->Add(valor, clave);
        auto d = Coleccion::create();
        d->Add(o, objeto);
        d->Add(a.Datos->Item("DECLARANTE"), "DECLARANTE");
        d->Add(a.Datos->Item("DECLARACION"), "DECLARACION");
        return d;
    }

    // Declared first, so the databases and globals are ready before the constructor body uses them
    // and are destroyed after the other members.
    EntornoPrograma e;
    QPointer<F::Mdi> mdi;
    // Still alive when the destructor body deletes the main window, so editors that are its
    // children can remove themselves from it.
    QList<Editor *> editores;
    QStringList vistos;
};

}  // namespace

TEST_F(ListasAnexos, AnEmptyPartnerListShowsOneBlankRowAndOnlyNewAndExit) {
    auto *lista = abrir<F::F_SOCIOS_LISTA>("F_SOCIOS_LISTA", declaracion(kPersona));
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->windowTitle(), "Lista de socios");
    EXPECT_EQ(lista->lblDat(0)->text(), QStringLiteral("%1  TITULAR").arg(kPersona));
    QTableWidget *g = lista->grid();
    EXPECT_EQ(g->objectName(), "grdSocios");
    // An empty list also has one row, so the row count alone cannot tell it from a list with one
    // partner; the blank NIF below does.
    ASSERT_EQ(g->rowCount(), 1);
    EXPECT_EQ(columna(g, 0), QStringList({""}));
    EXPECT_EQ(g->horizontalHeaderItem(0)->text(), "NIF");
    EXPECT_FALSE(lista->cmd(1)->isEnabled());
    EXPECT_FALSE(lista->cmd(2)->isEnabled());
    EXPECT_TRUE(lista->cmd(0)->isEnabled());
    // No close box: the list is left through Exit.
    auto *marco = qobject_cast<QMdiSubWindow *>(lista->parentWidget());
    ASSERT_TRUE(marco);
    EXPECT_FALSE(marco->windowFlags() & Qt::WindowCloseButtonHint);
    // A double click on the blank row must not open the editor, just as the Modify button is
    // disabled for it.
    emit g->cellDoubleClicked(0, 0);
    EXPECT_TRUE(vistos.isEmpty());
    // Becomes null once the window is destroyed. Events are processed after the click because the
    // closing may finish only then.
    QPointer<F::F_SOCIOS_LISTA> vigilada(lista);
    lista->cmd(4)->click();
    QApplication::processEvents();
    EXPECT_FALSE(vigilada);
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

TEST_F(ListasAnexos, NewThenAcceptSelectsTheNewPartnerAndCancelTheFirstRow) {
    socio("SOCIOS", "11111111H", "PRIMERO");
    auto *lista = abrir<F::F_SOCIOS_LISTA>("F_SOCIOS_LISTA", declaracion(kPersona));
    ASSERT_TRUE(lista);
    QTableWidget *g = lista->grid();
    // Plays the real screen's part: the row is written to the database first, then its key is
    // handed back so that the list can reload and select it.
    editar("F_SOCIO", [&](Editor &a) {
        EXPECT_FALSE(a.Datos->Contains("SOCIO"));  // a new partner: the screen starts one itself
        EXPECT_TRUE(a.Datos->Contains("DECLARACION"));
        socio("SOCIOS", "22222222J", "SEGUNDO");
        a.DatosGrabados = grabado(a, "SOCIO", "NIF", "22222222J");
    });
    lista->cmd(0)->click();
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(columna(g, 0)[g->currentRow()], "22222222J");
    EXPECT_EQ(columna(g, 1)[g->currentRow()], "SEGUNDO");
    EXPECT_TRUE(lista->cmd(1)->isEnabled());

    // Modify hands over the stored partner; left without saving, the row stays.
    ColeccionPtr recibido;
    // DatosGrabados stays unset, so this is a Modify that was cancelled. Unlike a cancelled New,
    // it leaves the selection where it was.
    editar("F_SOCIO", [&](Editor &a) { recibido = a.Datos->Item("SOCIO").as<Coleccion>(); });
    lista->cmd(1)->click();
    ASSERT_TRUE(recibido);
    EXPECT_EQ(e.texto(*recibido, "NOM"), "SEGUNDO");
    EXPECT_EQ(columna(g, 0)[g->currentRow()], "22222222J");

    // With no action the screen opens and closes at once without saving; the selection then goes
    // to row 0 and does not stay on 22222222J.
    editar("F_SOCIO", {});
    lista->cmd(0)->click();
    EXPECT_EQ(g->currentRow(), 0);
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

TEST_F(ListasAnexos, ModifyOfAPartnerRemovedMeanwhileOpensNothingAndReloads) {
    socio("SOCIOS", "11111111H", "PRIMERO");
    socio("SOCIOS", "22222222J", "SEGUNDO");
    auto *lista = abrir<F::F_SOCIOS_LISTA>("F_SOCIOS_LISTA", declaracion(kPersona));
    ASSERT_TRUE(lista);
    QTableWidget *g = lista->grid();
    g->setCurrentCell(columna(g, 0).indexOf("22222222J"), 1);
    // The open grid is not told of this, so it still shows and selects 22222222J when Modify is
    // pressed.
    e.otra->ejecutar("DELETE FROM SOCIOS WHERE NIF = '22222222J'");  // from another window
    lista->cmd(1)->click();
    // The list looks the partner up again before building the editor, so a row that is gone
    // creates no screen.
    EXPECT_TRUE(vistos.isEmpty());
    EXPECT_EQ(columna(g, 0), QStringList({"11111111H"}));
    EXPECT_EQ(cuenta("SOCIOS"), "1");
}

TEST_F(ListasAnexos, DeleteAsksInTheListsLanguageAndRemovesOnlyOnYes) {
    struct Caso {
        const char *pantalla, *tabla, *idioma, *titulo;
        int mensaje;
    };
    const Caso casos[] = {{"F_SOCIOS_LISTA", "SOCIOS", "C", "Borrar socio", 13},
                          {"F_SOCIOS_LISTA", "SOCIOS", "E", "Bazkide ezabatu", 13},
                          {"F_PARTICIPES_LISTA", "PARTICIPES", "C", "Borrar partícipe", 14},
                          {"F_PARTICIPES_LISTA", "PARTICIPES", "E", "Partaidea ezabatu", 14}};
    // One declaration serves the four cases; each pass empties and refills only its own table.
    auto datos = declaracion(kPersona);
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.pantalla) + " " + c.idioma);
        // The person 11111111H is still in PERSONAS from the pass before, which the OR IGNORE in
        // socio allows for.
        e.otra->ejecutar(QStringLiteral("DELETE FROM %1").arg(c.tabla));
        socio(c.tabla, "11111111H", "PRIMERO");
        socio(c.tabla, "22222222J", "SEGUNDO");
        // The participant list is opened through the same type, since abrir casts to the partner
        // list's class and both answer to its grid and buttons.
        auto *lista = abrir<F::F_SOCIOS_LISTA>(c.pantalla, datos, c.idioma);
        ASSERT_TRUE(lista);
        QTableWidget *g = lista->grid();
        g->setCurrentCell(columna(g, 0).indexOf("22222222J"), 1);
        // The whole database is compared, so answering No is shown to change nothing in any table,
        // not just in the partners' one.
        const QStringList antes = e.otra->contenido();
        e.cajas->clear();
        e.cajas->script({platform::Answer::No});
        lista->cmd(2)->click();
        ASSERT_EQ(e.cajas->count(), 1);
        EXPECT_EQ(e.cajas->last().title, QString::fromUtf8(c.titulo));
        EXPECT_EQ(e.cajas->last().text, pan(c.mensaje, c.idioma));
        EXPECT_EQ(e.otra->contenido(), antes);

        e.cajas->script({platform::Answer::Yes});
        lista->cmd(2)->click();
        EXPECT_EQ(cuenta(QStringLiteral("%1 WHERE NIF = '22222222J'").arg(c.tabla)), "0");
        EXPECT_EQ(cuenta("PERSONAS WHERE NIF = '22222222J'"), "0");  // used by no one else
        EXPECT_EQ(columna(g, 0), QStringList({"11111111H"}));
        EXPECT_EQ(g->currentRow(), 0);
        lista->cmd(4)->click();
        QApplication::processEvents();
    }
}

TEST_F(ListasAnexos, TheParticipantListOpensTheParticipantScreen) {
    socio("PARTICIPES", "11111111H", "PRIMERO");
    auto *lista = abrir<F::F_PARTICIPES_LISTA>("F_PARTICIPES_LISTA", declaracion(kPersona), "E");
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->grid()->objectName(), "grdParticipes");
    EXPECT_EQ(lista->windowTitle(), "Partaideen zerrenda");
    EXPECT_EQ(lista->cmd(0)->text(), "&Berria");
    // Double-clicking a filled row opens the editor directly, with no button pressed.
    emit lista->grid()->cellDoubleClicked(0, 1);
    ASSERT_EQ(vistos, QStringList({"F_PARTICIPE"}));
}

namespace {

class ActividadesFuera : public ListasAnexos {
protected:
    // A natural person's declaration whose income-tax answers are given.
    ColeccionPtr conIrpf(const std::function<void(Coleccion &)> &mas = {}) {
        return declaracion(kPersona, [&](Coleccion &dec) {
            e.poner(dec, "DECLARACION", "IRPF_RN_EDN", QStringLiteral("S"));
            e.poner(dec, "DECLARACION", "IRPF_RN_EDS", QStringLiteral("N"));
            e.poner(dec, "DECLARACION", "IRPF_RN_EOBJ", QStringLiteral("N"));
            if (mas) mas(dec);
        });
    }
    static QStringList marcas(F::F_ACT_FUERA_LISTA *l) {
        return {l->ctlSino(0)->Text(), l->ctlSino(1)->Text(), l->ctlSino(2)->Text()};
    }
    static QString marca(const ColeccionPtr &datos, const char *p) {
        return EntornoPrograma::texto(*datos->Item("DECLARACION").as<Coleccion>(), p);
    }
};

}  // namespace

TEST_F(ActividadesFuera, TheMarksFollowTheEntityListAndCannotBeChanged) {
    auto datos = conIrpf();
    auto *lista = abrir<F::F_ACT_FUERA_LISTA>("F_ACT_FUERA_LISTA", datos);
    ASSERT_TRUE(lista);
    // The income-tax answers are already S, N, N, yet with no entity in the list the marks stay at
    // "_".
    EXPECT_EQ(marcas(lista), QStringList({"_", "_", "_"}));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(lista->ctlSino(i)->Enabled()) << i;
    EXPECT_EQ(lista->grdActividades()->rowCount(), 1);
    EXPECT_EQ(lista->grdEntidades()->rowCount(), 1);
    // Buttons 0 to 2 act on activities and 3 to 5 on entities. Apart from New, each needs a real
    // row, and both grids hold only their blank one.
    for (int i : {1, 2, 4, 5}) EXPECT_FALSE(lista->cmd(i)->isEnabled()) << i;

    editar("F_ATR_REN", [&](Editor &a) {
        entidad("E1234567H", "ENTIDAD UNO");
        a.DatosGrabados = grabado(a, "ENTIDAD", "ENT_NIF", "E1234567H");
    });
    lista->cmd(3)->click();
    EXPECT_EQ(columna(lista->grdEntidades(), 0), QStringList({"E1234567H"}));
    EXPECT_EQ(marcas(lista), QStringList({"S", "N", "N"}));
    EXPECT_EQ(marca(datos, "RN_EDN"), "S");  // written into the summary's own declaration

    // Removing an activity does not recompute them; removing the last entity does.
    e.cajas->script({platform::Answer::Yes});
    // No row is selected first: the entity just added is already the current one.
    lista->cmd(5)->click();
    EXPECT_EQ(e.cajas->last().title, "Borrar entidad");
    EXPECT_EQ(e.cajas->last().text, pan(16));
    EXPECT_EQ(cuenta("ENT_REG_AT_REN"), "0");
    EXPECT_EQ(marcas(lista), QStringList({"_", "_", "_"}));
    EXPECT_EQ(marca(datos, "RN_EDN"), "_");
}

TEST_F(ActividadesFuera, AnApplicableAnnexLeftEmptyIsRefusedAndOneRowIsEnough) {
    // A natural person who starts an activity carried on outside the territory.
    auto datos = conIrpf([&](Coleccion &dec) {
        // These two answers make the annex applicable, which the validator confirms below before
        // the refusal is tested.
        e.poner(dec, "DECLARACION", "COM_INI_EFEC", QStringLiteral("S"));
        e.poner(dec, "DECLARACION", "MARCA_TKV", QStringLiteral("N"));
    });
    auto *lista = abrir<F::F_ACT_FUERA_LISTA>("F_ACT_FUERA_LISTA", datos);
    ASSERT_TRUE(lista);
    QPointer<F::F_ACT_FUERA_LISTA> vigilada(lista);
    ASSERT_TRUE(G::objValidador036->booRellenarActFuera(*datos));
    lista->cmd(6)->click();
    ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
    EXPECT_EQ(e.cajas->last().text, G::objGestorMensajes->strMensaje("VAL", 10, "C"));
    EXPECT_EQ(e.cajas->last().title, lista->windowTitle());
    // Lets a pending close take effect, so the check that follows proves that the refused list
    // really stays open.
    QApplication::processEvents();
    ASSERT_TRUE(vigilada);

    bool primera = false;
    editar("F_ACT_ECON", [&](Editor &a) {
        primera = a.primera;
        actividad("165940", "165940", "VENTA");
        a.DatosGrabados = grabado(a, "ACTIVIDAD", "AE_EPI", "165940");
    });
    lista->cmd(0)->click();
    EXPECT_TRUE(primera);  // the first activity of the list
    EXPECT_EQ(columna(lista->grdActividades(), 0), QStringList({"165940"}));
    EXPECT_EQ(columna(lista->grdActividades(), 1), QStringList({"VENTA"}));
    EXPECT_EQ(lista->grdActividades()->currentRow(), 0);
    // Replaces the action that inserts the activity, which would otherwise add 165940 a second
    // time. The list now holds one activity, so booPrimera must be false.
    editar("F_ACT_ECON", [&](Editor &a) { primera = a.primera; });
    lista->cmd(0)->click();
    EXPECT_FALSE(primera);

    e.cajas->clear();
    // One activity is enough, even with the entity list still empty.
    lista->cmd(6)->click();
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
    QApplication::processEvents();
    EXPECT_FALSE(vigilada);
    // Accept has stored the marks in the database. There is no entity, so the stored mark is "_"
    // although IRPF_RN_EDN is "S".
    EXPECT_EQ(e.otra->valor(QStringLiteral("SELECT RN_EDN FROM DATOS_DECLARACION WHERE NIF = '%1'").arg(kPersona)),
              "_");
}

TEST_F(ActividadesFuera, AnAnnexThatDoesNotApplyIsSavedEmptyAndCancelSavesNothing) {
    auto datos = conIrpf();
    // The same answers without COM_INI_EFEC and MARCA_TKV do not call for the annex, so Accept on
    // empty lists raises no box here.
    ASSERT_FALSE(G::objValidador036->booRellenarActFuera(*datos));
    auto *lista = abrir<F::F_ACT_FUERA_LISTA>("F_ACT_FUERA_LISTA", datos);
    ASSERT_TRUE(lista);
    QPointer<F::F_ACT_FUERA_LISTA> vigilada(lista);
    lista->cmd(7)->click();
    QApplication::processEvents();
    EXPECT_FALSE(vigilada);
    auto *otra = abrir<F::F_ACT_FUERA_LISTA>("F_ACT_FUERA_LISTA", datos);
    QPointer<F::F_ACT_FUERA_LISTA> segunda(otra);
    otra->cmd(6)->click();
    QApplication::processEvents();
    EXPECT_FALSE(segunda);
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

TEST_F(ActividadesFuera, TheNewButtonsFollowTheDeclarantAndItsMarks) {
    struct Caso {
        const char *nif, *pfMiembro, *perSoc;
        bool nuevaActividad, nuevaEntidad;
    };
    // New activity is closed only to the person with PF_MIEMBRO at "S"; New entity is closed only
    // to the company with PER_SOC at "N".
    const Caso casos[] = {{kPersona, "N", "N", true, true},
                          {kPersona, "S", "N", false, true},
                          {kEmpresa, "N", "N", true, false},
                          {kEmpresa, "N", "S", true, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.nif) + c.pfMiembro + c.perSoc);
        // Each NIF comes up twice and the declaration is named ALTA each time, so the earlier one
        // is cleared before the next is stored.
        e.otra->ejecutar(
            "DELETE FROM DECLARACIONES; DELETE FROM DATOS_DECLARACION; DELETE FROM DATOS_DECLARACION_BIS;"
            "DELETE FROM OPERACIONES_INTRA; DELETE FROM CAMBIOS_DOMICILIO");
        auto datos = declaracion(c.nif, [&](Coleccion &dec) {
            e.poner(dec, "DECLARACION", "PF_MIEMBRO", QString(c.pfMiembro));
            e.poner(dec, "DECLARACION", "PER_SOC", QString(c.perSoc));
        });
        auto *lista = abrir<F::F_ACT_FUERA_LISTA>("F_ACT_FUERA_LISTA", datos);
        ASSERT_TRUE(lista);
        EXPECT_EQ(lista->cmd(0)->isEnabled(), c.nuevaActividad);
        EXPECT_EQ(lista->cmd(3)->isEnabled(), c.nuevaEntidad);
        lista->cmd(7)->click();
        QApplication::processEvents();
    }
}

TEST_F(ActividadesFuera, DeleteAndModifyOfActivitiesAndEntities) {
    actividad("165940", "165940", "VENTA");
    actividad("165100", "165100", "TEXTIL");
    entidad("E1234567H", "ENTIDAD UNO");
    auto *lista = abrir<F::F_ACT_FUERA_LISTA>("F_ACT_FUERA_LISTA", conIrpf(), "E");
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->cmd(6)->text(), "&Onartu");
    QTableWidget *g = lista->grdActividades();
    ASSERT_EQ(g->rowCount(), 2);
    // Selected by its heading, because the order in which the grid shows the two activities is not
    // assumed.
    g->setCurrentCell(columna(g, 0).indexOf("165940"), 1);
    e.cajas->script({platform::Answer::No});
    lista->cmd(2)->click();
    EXPECT_EQ(e.cajas->last().title, "Jarduera ezabatu");
    EXPECT_EQ(e.cajas->last().text, pan(15, "E"));
    EXPECT_EQ(cuenta("AE_FUERA_TKV"), "2");
    e.cajas->script({platform::Answer::Yes});
    lista->cmd(2)->click();
    EXPECT_EQ(cuenta("AE_FUERA_TKV WHERE EPIGRAFE = '165940'"), "0");
    EXPECT_EQ(columna(g, 0), QStringList({"165100"}));

    ColeccionPtr recibida;
    // Stays null if no editor opens, so the assertion after the double click also proves that one
    // did.
    editar("F_ACT_ECON", [&](Editor &a) { recibida = a.Datos->Item("ACTIVIDAD").as<Coleccion>(); });
    // After the deletion 165100 is the only activity left, so row 0 must hand over the record
    // described as TEXTIL.
    emit g->cellDoubleClicked(0, 1);
    ASSERT_TRUE(recibida);
    EXPECT_EQ(e.texto(*recibida, "AE_DES"), "TEXTIL");

    e.cajas->script({platform::Answer::No});
    lista->cmd(5)->click();
    EXPECT_EQ(e.cajas->last().title, "Erakundea ezabatu");
    EXPECT_EQ(cuenta("ENT_REG_AT_REN"), "1");
}

// The form-037 summary offscreen over copies of the staged databases, with
// stand-ins for the declarant screen, the data screen and the declaration
// list, a recording print generator and a recording online-service prompt.

#include "corvane/forms/F_RES_037.h"
#include "Sustitutos.h"

#include "corvane/forms/Mdi.h"
#include "corvane/lib/Corva_MAIN_Dialogos.h"
#include "corvane/lib/Corva_MAIN_Registros.h"
#include "corvane/lib/ImpresionResumen036.h"
#include "corvane/lib/clsDeclaracion.h"
#include "corvane/lib/tests/EntornoPrograma.h"
#include "screens/clsGestorPantallas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using corvane_forms_test::Apertura;
using corvane_forms_test::FormularioSustituto;
using corvane_forms_test::sustituir;
using namespace corvane_test;
namespace F = corvane::forms;

namespace {

// Several SQL statements in these tests spell the same NIF out, so the two have to change
// together.
const QString kNif = QStringLiteral("12345678Z");

// What the generator had been told at the moment of one print call.
struct Impresion {
    QString idioma;
    bool internet;
};
// Kept apart from the generator because the summary receives a new one from the factory and owns
// it. The fixture sets the answers here beforehand and reads the calls here afterwards.
struct EstadoGenerador {
    std::vector<Impresion> impresiones;
    bool respuesta = true;
    bool cancelado = false;
};
class GeneradorDoble : public corvane::GeneradorImpresionResumen {
public:
    explicit GeneradorDoble(EstadoGenerador &e) : m_e(e) {}
    bool booImprimirDeclaracion(Coleccion &, bool &p_booCancelado) override {
        // Language and target are members of the base class, so they are copied at the time of the
        // call, after the summary has set them.
        m_e.impresiones.push_back({strIdioma, booInternet});
        // Cancelling is reported beside the result and not through it: a print can answer true and
        // still have been cancelled, as one case of the print test does.
        p_booCancelado = m_e.cancelado;
        return m_e.respuesta;
    }
    bool booBAS_COL(Coleccion &, const Coleccion &, const QString &) override { return true; }

private:
    EstadoGenerador &m_e;
};

// What a screen stand-in hands back: a data set of its own making, or none.
using Respuesta = std::function<ColeccionPtr(const Coleccion &)>;

class Resumen037 : public ::testing::Test {
protected:
    Resumen037() {
        G::objGestorPantallas = std::make_shared<screens::clsGestorPantallas>();
        EXPECT_TRUE(G::objGestorPantallas->booCargarGestorPantallas(*G::objBDLectura));
        // Created but left hidden; a test that needs it on screen shows it itself.
        mdi = new F::Mdi;
        // This factory and the prompt below capture the fixture, so the destructor has to
        // uninstall both before the fixture is gone.
        corvane::InstalarFabricaGeneradorImpresion([this] { return std::make_unique<GeneradorDoble>(gen); });
        // Takes whatever arguments the prompt is given and ignores them: the tests look at how
        // often it is asked, and the answer is respuestaServicio.
        corvane::Corva_MAIN::InstalarPreguntaServicio([this](auto &&...) {
            ++preguntas;
            return respuestaServicio;
        });
        responder("F_DECLARANTE", {});
        responder("F_DEC_037", {});
        // The list is shown inside the (hidden) main window: what it was
        // given is read from the stand-in itself.
        F::RegistrarFormulario("F_DECLARACION_LISTA", [this](QWidget *p) {
            auto lista = std::make_unique<FormularioSustituto>(nullptr, p);
            // Held in a QPointer, since the unique_ptr gives the list to its opener. The entry
            // turns null by itself if the list is deleted first.
            listas << lista.get();
            return lista;
        });
        e.otra->ejecutar(
            "INSERT INTO PERSONAS (NIF, NOM) VALUES ('12345678Z', 'GARCIA LOPEZ JUAN');"
            "INSERT INTO DECLARANTES (NIF) VALUES ('12345678Z')");
    }
    ~Resumen037() override {
        // A summary that was deleted on closing has left a null entry, and deleting null does
        // nothing.
        for (const QPointer<F::F_RES_037> &f : abiertos) delete f.data();
        for (const char *n : {"F_DECLARANTE", "F_DEC_037", "F_DECLARACION_LISTA"}) F::RegistrarFormulario(n, {});
        corvane::InstalarFabricaGeneradorImpresion({});
        corvane::Corva_MAIN::InstalarPreguntaServicio({});
        // A shown main window is closed as the user closes it (which
        // deletes it); a hidden one is deleted.
        if (mdi && mdi->isVisible()) mdi->close();
        QApplication::processEvents();
        // Closing may already have deleted the main window; the QPointer is then null and this
        // does nothing. The screen manager is reset after it, so the window does not outlive the
        // manager.
        delete mdi.data();
        QApplication::processEvents();
        G::objGestorPantallas.reset();
    }

    void responder(const char *nombre, Respuesta respuesta) {
        sustituir(nombre, &aperturas, [respuesta](FormularioSustituto &s) {
            if (respuesta) s.DatosGrabados = respuesta(*s.Datos);
        });
    }

    // A stored form-037 declaration that validates, adjusted by the caller.
    ColeccionPtr declaracion(const QString &nombre, const std::vector<std::pair<const char *, Variant>> &ajustes = {}) {
        auto d = e.conjunto({{"DECLARANTE", e.objeto("DECLARANTE")}});
        auto declarante = d->Item("DECLARANTE").as<Coleccion>();
        e.poner(*declarante, "DECLARANTE", "NIF", kNif);
        e.poner(*declarante, "DECLARANTE", "NOM", QStringLiteral("GARCIA LOPEZ JUAN"));
        corvane::clsDeclaracion clase;
        EXPECT_TRUE(clase.booNUEVA(*d));
        auto dec = d->Item("DECLARACION").as<Coleccion>();
        // A form-037 data set that passes the print checks as it stands. The IVA and IRPF entries
        // are part of that, so a new test should change single values through ajustes.
        const std::vector<std::pair<const char *, Variant>> valida = {{"NOMBRE_DECLARACION", nombre},
                                                                      {"MODELO", "037"},
                                                                      {"EPI_COD", int32_t(165940)},
                                                                      {"EPI_PAN", "165940"},
                                                                      {"EPI_DES", "LIBROS"},
                                                                      {"INI_FECHA", "01/03/2005"},
                                                                      {"IVA_RG", "S"},
                                                                      {"IVA_REQ", "N"},
                                                                      {"IVA_AGP", "N"},
                                                                      {"IVA_RS", "N"},
                                                                      {"IVA_OP_ND", "N"},
                                                                      {"MOD_IVA", "S"},
                                                                      {"IRPF_EDMS_OPC", "S"},
                                                                      {"IRPF_RN_EDS", "S"},
                                                                      {"IRPF_RN_EDN", "N"},
                                                                      {"IRPF_RN_EOBJ", "N"}};
        for (const auto &[p, v] : valida) e.poner(*dec, "DECLARACION", p, v);
        // Applied after the valid values, so an adjustment wins: {"MOD_IVA", "N"} replaces the "S"
        // set just before.
        for (const auto &[p, v] : ajustes) e.poner(*dec, "DECLARACION", p, v);
        // Saving has to succeed for adjusted sets too, even those the print check refuses later,
        // such as one with an empty EPI_PAN.
        EXPECT_TRUE(clase.booMEM_BAS(*d, true, "C")) << e.cajasTexto();
        d->Add(Variant(e.objeto("OTROSDATOS")), "OTROSDATOS");
        return d;
    }
    F::F_RES_037 *abrir(const ColeccionPtr &d, const QString &idioma = "C") {
        auto *f = new F::F_RES_037;
        // Tracked by QPointer and not owned outright, because some of these summaries are deleted
        // when they close.
        abiertos << f;
        f->Datos = d;
        f->strIdioma = idioma;
        f->show();
        QApplication::processEvents();
        return f;
    }
    // Reads the column from the database, whereas en() reads the property of an object in memory.
    // Tests compare the two to tell a stored change from one that is merely held.
    QString almacenado(const QString &nombre, const QString &campo) {
        return e.otra->valor(QStringLiteral("SELECT [%1] FROM DATOS_DECLARACION WHERE NIF = '12345678Z' AND "
                                            "NOMBRE_DECLARACION = '%2'")
                                 .arg(campo, nombre));
    }
    static QString en(const Coleccion &d, const char *objeto, const char *propiedad) {
        return d.Item(objeto).as<Coleccion>()->Item(propiedad).toString();
    }
    // Looks a widget up by object name and type, and reports a missing one by its name, so a
    // renamed control shows up in the test output.
    template <class W>
    static W *w(QWidget *f, const QString &nombre) {
        W *x = f->findChild<W *>(nombre);
        EXPECT_NE(x, nullptr) << nombre.toStdString();
        return x;
    }
    static QString actividad(QWidget *f) { return w<QLabel>(f, "lblActividad_0")->text(); }

    // Declared first so that it is destroyed last, after the main window pointer and the recorded
    // openings.
    EntornoPrograma e;
    QPointer<F::Mdi> mdi;
    EstadoGenerador gen;
    int preguntas = 0;
    // False stands for a refusal, so a test that reaches the prompt goes no further into the
    // online service.
    bool respuestaServicio = false;
    QList<Apertura> aperturas;
    QList<QPointer<FormularioSustituto>> listas;
    QList<QPointer<F::F_RES_037>> abiertos;
};

}  // namespace

TEST_F(Resumen037, LoadShowsTheDeclarationAndStoresNothing) {
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        const QString nombre = QStringLiteral("CARGA %1").arg(idioma);
        // MOD_RENTA is "N" unless set, so it is adjusted here to have both check boxes ticked on
        // load.
        auto d = declaracion(nombre, {{"MOD_RENTA", "S"}});
        // Taken after the declaration is stored and before the screen opens, so a difference
        // afterwards can come only from loading.
        const QStringList antes = e.otra->contenido();
        auto *f = abrir(d, idioma);
        EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
        EXPECT_EQ(e.otra->contenido(), antes);
        EXPECT_EQ(f->strTitulo(), (QString(idioma) == "E" ? "Aitorpenaren laburpena" : "Resumen  de la declaración") +
                                      QStringLiteral(": ") + nombre);
        EXPECT_EQ(w<QLabel>(f, "lblDat_0")->text(), "12345678Z  GARCIA LOPEZ JUAN");
        // The line is a space, EPI_PAN, a space and EPI_DES; the leading space is part of the
        // expected text.
        EXPECT_EQ(actividad(f), " 165940 LIBROS");
        EXPECT_TRUE(w<QCheckBox>(f, "chk_0")->isChecked());
        EXPECT_TRUE(w<QCheckBox>(f, "chk_1")->isChecked());
        // The number is asked of the object manager instead of being written out, so the test
        // follows the object definitions.
        EXPECT_EQ(w<QLabel>(f, "lblPartida_0")->text(),
                  QString::number(G::objGestorObjetos->lngPartida("DECLARACION", "MOD_IVA")));
        for (QLabel *l : f->findChildren<QLabel *>())
            if (l->isVisibleTo(f)) {
                EXPECT_FALSE(l->text().endsWith('_')) << l->objectName().toStdString();
            }
        // Buttons are checked even when hidden, unlike the labels above.
        for (QAbstractButton *b : f->findChildren<QAbstractButton *>())
            EXPECT_FALSE(b->text().endsWith('_')) << b->objectName().toStdString();
        EXPECT_EQ(f->MenusPropios().size(), 1);
    }
}

TEST_F(Resumen037, AMarkChangeIsStoredAtOnce) {
    auto *f = abrir(declaracion("MARCAS"));
    // The starting value, which shows that the "S" below comes from the click.
    EXPECT_EQ(almacenado("MARCAS", "MOD_RENTA"), "N");
    w<QCheckBox>(f, "chk_1")->click();
    EXPECT_EQ(almacenado("MARCAS", "MOD_RENTA"), "S");
    EXPECT_EQ(en(*f->Datos, "DECLARACION", "MOD_RENTA"), "S");
    // MOD_IVA was stored as "S", so this click unticks it: the test covers one change in each
    // direction.
    w<QCheckBox>(f, "chk_0")->click();
    EXPECT_EQ(almacenado("MARCAS", "MOD_IVA"), "N");
    // Storing a mark must leave the other values of the declaration as they were.
    EXPECT_EQ(almacenado("MARCAS", "EPI_PAN"), "165940");
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

TEST_F(Resumen037, PrintChecksThenPrintsThenMayAskForTheOnlineService) {
    const QString pan25 = G::objGestorMensajes->strMensaje("PAN", 25, "C");
    const QString pan19 = G::objGestorMensajes->strMensaje("PAN", 19, "C") + " Cumplimentar actividad";
    struct Caso {
        const char *nombre;
        std::vector<std::pair<const char *, Variant>> ajustes;
        // internet chooses the button, cmd_2 for the file and cmd_1 for paper. The other two are
        // what the generator double will answer.
        bool internet, respuesta, cancelado;
        QString caja, tituloCaja;  // the one box expected, or none
        size_t impresiones;
        int preguntas;
    };
    // The first four stop before the generator and so count no print. With neither mark nor
    // activity the message is 25 and not 19, so the marks are checked first. The online service is
    // asked about in one case alone: a file, made, and not cancelled.
    const Caso casos[] = {
        {"no mark, paper", {{"MOD_IVA", "N"}, {"EPI_PAN", ""}, {"EPI_DES", ""}}, false, true, false, pan25, "", 0, 0},
        {"no mark, file", {{"MOD_IVA", "N"}, {"EPI_PAN", ""}, {"EPI_DES", ""}}, true, true, false, pan25, "", 0, 0},
        {"a mark, no activity", {{"EPI_PAN", ""}, {"EPI_DES", ""}}, false, true, false, pan19, "", 0, 0},
        {"a start date after today", {{"INI_FECHA", "01/07/2005"}}, true, true, false, "*", "Orbeldia", 0, 0},
        {"paper", {}, false, true, false, "", "", 1, 0},
        {"file made", {}, true, true, false, "", "", 1, 1},
        {"file options cancelled", {}, true, true, true, "", "", 1, 0},
        {"file failed", {}, true, false, false, "", "", 1, 0},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The recorded prints and the prompt count are cleared for each case, since the expected
        // numbers are per case.
        gen = {};
        gen.respuesta = c.respuesta;
        gen.cancelado = c.cancelado;
        preguntas = 0;
        // Numbered names keep the cases apart in the one database they share.
        auto *f = abrir(declaracion(QStringLiteral("IMPRESION %1").arg(++n), c.ajustes));
        e.cajas->clear();
        w<QPushButton>(f, c.internet ? "cmd_2" : "cmd_1")->click();
        if (c.caja.isEmpty()) {
            EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
        } else {
            ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
            // "*" accepts whatever text the box has; for the start date it is the title that
            // identifies the box.
            if (c.caja != "*") {
                EXPECT_EQ(e.cajas->last().text, c.caja);
            }
            EXPECT_EQ(e.cajas->last().title, c.tituloCaja.isEmpty() ? f->strTitulo() : c.tituloCaja);
        }
        ASSERT_EQ(gen.impresiones.size(), c.impresiones);
        if (c.impresiones) {
            EXPECT_EQ(gen.impresiones[0].internet, c.internet);
            EXPECT_EQ(gen.impresiones[0].idioma, "C");
        }
        EXPECT_EQ(preguntas, c.preguntas);
    }
}

TEST_F(Resumen037, TheDataScreenGetsAFreshDeclarationAndWhatItSavedIsShown) {
    auto d = declaracion("DATOS");
    auto *f = abrir(d);
    // Changed in memory only: the data screen must see the stored values.
    e.poner(*d->Item("DECLARACION").as<Coleccion>(), "DECLARACION", "EPI_DES", QStringLiteral("EN MEMORIA"));
    f->OperacionesActividad();
    ASSERT_EQ(aperturas.size(), 1);
    // A reference into aperturas, to which the next opening appends. Read it before the second
    // OperacionesActividad, since appending may move the elements.
    const Apertura &a = aperturas[0];
    EXPECT_TRUE(a.modal);
    EXPECT_EQ(a.Datos->Item("DECLARANTE").as<Coleccion>(), d->Item("DECLARANTE").as<Coleccion>());
    // The declarant is passed on as the same object, but the declaration is read again from the
    // database, which is why EPI_DES is back to "LIBROS" in it.
    EXPECT_NE(a.Datos->Item("DECLARACION").as<Coleccion>(), d->Item("DECLARACION").as<Coleccion>());
    EXPECT_EQ(en(*a.Datos, "DECLARACION", "EPI_DES"), "LIBROS");
    EXPECT_TRUE(a.Datos->Contains("OTROSDATOS"));
    EXPECT_EQ(f->Datos, d) << "cancelled: the summary keeps its data";
    // The label keeps the text from the load, even though the object in memory now says "EN
    // MEMORIA".
    EXPECT_EQ(actividad(f), " 165940 LIBROS");

    ColeccionPtr grabados;
    responder("F_DEC_037", [&](const Coleccion &datos) {
        grabados = Coleccion::create();
        // A new collection around the same objects. Comparing f->Datos with it afterwards shows
        // that the summary took over the set handed back, not just its contents.
        for (const char *k : {"DECLARANTE", "DECLARACION", "OTROSDATOS"}) grabados->Add(datos.Item(k), k);
        e.poner(*grabados->Item("DECLARACION").as<Coleccion>(), "DECLARACION", "EPI_PAN", QStringLiteral("165100"));
        e.poner(*grabados->Item("DECLARACION").as<Coleccion>(), "DECLARACION", "EPI_DES", QStringLiteral("TEXTILES"));
        return grabados;
    });
    f->OperacionesActividad();
    EXPECT_EQ(f->Datos, grabados);
    EXPECT_EQ(actividad(f), " 165100 TEXTILES");
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

TEST_F(Resumen037, ADeclarationThatCannotBeReadAgainOpensNoDataScreen) {
    auto d = declaracion("BORRADA");
    auto *f = abrir(d);
    // The summary already has its data in memory; deleting the stored row makes only the fresh
    // reading fail.
    e.otra->ejecutar("DELETE FROM DATOS_DECLARACION WHERE NOMBRE_DECLARACION = 'BORRADA'");
    e.cajas->clear();
    w<QPushButton>(f, "cmdActividad_0")->click();
    EXPECT_TRUE(aperturas.isEmpty());
    ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
    EXPECT_EQ(e.cajas->last().text, G::objGestorMensajes->strMensaje("PAN", 137, "C"));
    // Rules out a match between two empty texts, and the next check shows that the message is not
    // the same in both languages, so the summary asked for it in its own.
    EXPECT_FALSE(e.cajas->last().text.isEmpty());
    EXPECT_NE(G::objGestorMensajes->strMensaje("PAN", 137, "E"), e.cajas->last().text);
    EXPECT_EQ(f->Datos, d);
}

TEST_F(Resumen037, ASavedDeclarantRenewsTheHeaderOnly) {
    auto d = declaracion("DECLARANTE");
    auto *f = abrir(d);
    const ColeccionPtr declaracionAntes = d->Item("DECLARACION").as<Coleccion>();
    f->ModificarDeclarante();  // not saved
    ASSERT_EQ(aperturas.size(), 1);
    // The summary sets this property on the declarant screen before opening it, and passes it the
    // declarant and nothing else.
    EXPECT_EQ(aperturas[0].propiedades.value("booVerOtrosDatos"), QVariant(false));
    EXPECT_EQ(aperturas[0].Datos->Count(), 1);
    EXPECT_EQ(w<QLabel>(f, "lblDat_0")->text(), "12345678Z  GARCIA LOPEZ JUAN");
    responder("F_DECLARANTE", [&](const Coleccion &datos) {
        auto grabados = Coleccion::create();
        auto nuevo = Coleccion::create();
        // The name is changed on a copy, so a new header can come only from the set handed back
        // and not from the object the summary already held.
        G::objGestorObjetos->booCopiarObjeto("DECLARANTE", *datos.Item("DECLARANTE").as<Coleccion>(), *nuevo);
        e.poner(*nuevo, "DECLARANTE", "NOM", QStringLiteral("GARCIA LOPEZ JUANA"));
        grabados->Add(Variant(nuevo), "DECLARANTE");
        return grabados;
    });
    w<QPushButton>(f, "cmdDeclarante_0")->click();
    EXPECT_EQ(w<QLabel>(f, "lblDat_0")->text(), "12345678Z  GARCIA LOPEZ JUANA");
    // The set handed back held just the declarant, so the declaration must be the very object that
    // was there before.
    EXPECT_EQ(f->Datos->Item("DECLARACION").as<Coleccion>(), declaracionAntes);
    EXPECT_EQ(en(*f->Datos, "DECLARACION", "EPI_DES"), "LIBROS");
}

TEST_F(Resumen037, SalirOpensTheListAndClosingResetsOnlyThisDeclaration) {
    // "ESTA" differs from "ESTE" by one letter, so a reset that matched names loosely would be
    // caught.
    for (const char *n : {"OTRA 1", "OTRA 2", "ESTA"}) {
        declaracion(n);
        corvane::Corva_MAIN::GrabarDatos(0, kNif, n);
    }
    const auto progreso = [&](const char *n) {
        // Gives "S" for one finished row and an empty string when no row is found, or when its
        // mark is empty.
        return e.otra->valor(QStringLiteral("SELECT GROUP_CONCAT(GRABADOS) FROM DATOS_GRABADOS WHERE NIF = '12345678Z' "
                                            "AND NOMBRE_DECLARACION = '%1' AND [INDEX] = 0")
                                 .arg(n));
    };
    auto d = declaracion("ESTE");
    corvane::Corva_MAIN::GrabarDatos(0, kNif, "ESTE");
    auto *f = abrir(d);
    // Salir may delete the summary or merely hide it, and the check further down accepts either; a
    // plain pointer could not be tested after a deletion.
    QPointer<F::F_RES_037> vigilado(f);
    w<QPushButton>(f, "cmd_0")->click();
    QApplication::processEvents();
    ASSERT_EQ(listas.size(), 1);
    ASSERT_TRUE(listas[0]);
    // The list gets the summary's own declarant and declaration, not copies.
    EXPECT_EQ(listas[0]->Datos->Item("DECLARANTE").as<Coleccion>(), d->Item("DECLARANTE").as<Coleccion>());
    EXPECT_EQ(listas[0]->Datos->Item("DECLARACION").as<Coleccion>(), d->Item("DECLARACION").as<Coleccion>());
    EXPECT_TRUE(!vigilado || !vigilado->isVisible());
    EXPECT_EQ(progreso("ESTE"), "") << "back to pending";
    for (const char *n : {"OTRA 1", "OTRA 2", "ESTA"}) EXPECT_EQ(progreso(n), "S") << n;
}

TEST_F(Resumen037, EnterMovesOnAsTab) {
    auto *f = abrir(declaracion("TECLAS"));
    // The box needs the keyboard focus before the key is sent, or its moving on would prove
    // nothing.
    f->activateWindow();
    QCheckBox *marca = w<QCheckBox>(f, "chk_0");
    marca->setFocus();
    QApplication::processEvents();
    QTest::keyClick(marca, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), marca);
    // The box starts ticked because MOD_IVA is "S". Enter has to move the focus and leave the mark
    // alone.
    EXPECT_TRUE(marca->isChecked()) << "Enter does not tick";
}

TEST_F(Resumen037, InTheMainWindowItIsMaximisedWithoutWindowButtonsAndSalirClosesIt) {
    // Registered before the main window is shown, and with no list to note its openings. The
    // destructor does not know this name, so the test removes it itself at the end.
    sustituir("F_ESCUDO", nullptr);
    mdi->show();
    QApplication::processEvents();
    auto resumen = std::make_unique<F::F_RES_037>();
    resumen->Datos = declaracion("HIJA");
    // Taken before ownership moves to the main window, and used at the end to see that the summary
    // was really deleted.
    QPointer<F::F_RES_037> f(resumen.get());
    mdi->MostrarHijo(std::move(resumen));
    QApplication::processEvents();
    ASSERT_TRUE(f);
    auto *hijo = qobject_cast<QMdiSubWindow *>(f->parentWidget());
    ASSERT_NE(hijo, nullptr);
    EXPECT_TRUE(hijo->isMaximized());
    // The two hints are tested together: the presence of either one makes the expectation fail.
    EXPECT_FALSE(hijo->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));
    EXPECT_EQ(f->strTitulo(), "Resumen  de la declaración: HIJA");
    w<QPushButton>(f, "cmd_0")->click();
    QApplication::processEvents();
    // Inside the main window Salir must destroy the summary, not just hide it, and it still opens
    // the declaration list.
    EXPECT_FALSE(f);
    EXPECT_EQ(listas.size(), 1);
    F::RegistrarFormulario("F_ESCUDO", {});
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

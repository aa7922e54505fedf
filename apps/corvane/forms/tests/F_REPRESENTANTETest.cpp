// The representative screen offscreen over copies of the staged databases:
// the leave rules of its boxes, a stored person filling it, and deletion.

#include "corvane/forms/F_REPRESENTANTE.h"

#include "corvane/lib/clsRepresentante.h"
#include "corvane/lib/tests/EntornoPrograma.h"
#include "screens/clsGestorPantallas.h"
#include "screens/ctlTextBox.h"

#include <QApplication>
#include <QTimer>

using namespace corvane_test;
namespace F = corvane::forms;

namespace {

constexpr const char *kDeclarante = "B12345674";
constexpr const char *kRepresentante = "12345678Z";

class Representante : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so e is already up when the screen manager is
    // loaded from G::objBDLectura. The manager is a global, which is why the destructor resets it.
    Representante() {
        G::objGestorPantallas = std::make_shared<screens::clsGestorPantallas>();
        EXPECT_TRUE(G::objGestorPantallas->booCargarGestorPantallas(*G::objBDLectura));
        e.otra->ejecutar(QStringLiteral("INSERT INTO PERSONAS (NIF, NOM) VALUES ('%1', 'ACME SA');"
                                        "INSERT INTO DECLARANTES (NIF) VALUES ('%1')")
                             .arg(kDeclarante));
        declarante = e.objeto("DECLARANTE");
        e.poner(*declarante, "DECLARANTE", "NIF", QString(kDeclarante));
    }
    ~Representante() override { G::objGestorPantallas.reset(); }

    // A representative stored for the declarant.
    void guardado() {
        // Builds the representative in memory and saves it together with the shared declarant. The
        // tests that follow this call expect REP_LEGAL "S" on that declarant and one row in
        // REPRESENTANTES.
        auto r = e.objeto("REPRESENTANTE");
        e.poner(*r, "REPRESENTANTE", "NIF", QString(kRepresentante));
        e.poner(*r, "REPRESENTANTE", "NOM", QStringLiteral("PEREZ RUIZ ANA"));
        e.poner(*r, "REPRESENTANTE", "TEL", QStringLiteral("944111111"));
        auto d = e.conjunto({{"DECLARANTE", declarante}, {"REPRESENTANTE", r}});
        // ASSERT leaves this helper but not the calling test. After a failed save representante
        // stays null, and abrir() would then open the screen with a blank representative.
        ASSERT_TRUE(corvane::clsRepresentante().booMEM_BAS(*d, true, true, "C")) << e.cajasTexto();
        representante = r;
    }
    std::unique_ptr<F::F_REPRESENTANTE> abrir(const QString &idioma = "C") {
        auto f = std::make_unique<F::F_REPRESENTANTE>();
        f->Datos->Add(Variant(declarante), "DECLARANTE");
        // Without a prior guardado() the screen gets an empty representative. The declarant is
        // passed as the same object the fixture holds, so what the screen changes in it shows in
        // repLegal().
        f->Datos->Add(Variant(representante ? representante : e.objeto("REPRESENTANTE")), "REPRESENTANTE");
        f->strIdioma = idioma;
        f->show();
        QApplication::processEvents();
        return f;
    }
    // Calls the leave rule directly instead of moving the focus, then returns what the rule left
    // in the box.
    QString salir(F::F_REPRESENTANTE &f, int caja, const QString &texto) {
        f.txt(caja)->setText(texto);
        f.SalirDeCaja(caja);
        return f.txt(caja)->Text();
    }
    // Reads the declarant in memory, while filas() counts rows in the database. The deletion tests
    // need both, because mark and row have to change together or not at all.
    QString repLegal() { return e.texto(*declarante, "REP_LEGAL"); }
    QString filas() {
        return e.otra->valor(
            QStringLiteral("SELECT COUNT(*) FROM REPRESENTANTES WHERE NIF_DEC = '%1'").arg(kDeclarante));
    }

    // Declared first and so destroyed last: the two collections are released while the environment
    // still exists.
    EntornoPrograma e;
    ColeccionPtr declarante;
    ColeccionPtr representante;
};

}  // namespace

TEST_F(Representante, LeaveRulesOfTheBoxes) {
    struct Caso {
        int caja;
        const char *tecleado, *mostrado;
    };
    // Box 0 pads "1234567" with zeros to nine characters, and box 11 pads "8001" to five. Box 11
    // empties "0" and "ABC" but leaves "48A" as typed. Box 9 completes a beginning in either case,
    // so "varnasca" and "VARNE" both give VARNESIA.
    const Caso casos[] = {
        {0, "1234567", "001234567"},
        {0, "", ""},
        {11, "8001", "08001"},
        {11, "48001", "48001"},
        {11, "0", ""},
        {11, "ABC", ""},
        {11, "48A", "48A"},
        {9, "varnasca", "VARNESIA"},
        {9, "VARNE", "VARNESIA"},
        {9, "XYZZY", ""},
        {2, "CL", "CL"},
        {2, "ZZ", ""},
    };
    auto f = abrir();
    // Opening must be silent, because the count after the loop covers the whole life of this one
    // screen.
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tecleado);
        EXPECT_EQ(salir(*f, c.caja, c.tecleado), c.mostrado);
    }
    // Only the unknown street type is told.
    ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
    EXPECT_TRUE(e.cajas->last().text.endsWith("\nZZ")) << e.cajasTexto();
}

TEST_F(Representante, AStoredPersonFillsTheScreenKeepingCountryAndTitle) {
    e.otra->ejecutar(QStringLiteral("INSERT INTO PERSONAS (NIF, NOM, TEL) VALUES ('%1', 'PEREZ RUIZ ANA', '944111111')")
                         .arg(kRepresentante));
    auto f = abrir();
    EXPECT_TRUE(f->booAlta());
    // Title and name are typed before the NIF is left: the first has to survive the filling, the
    // second has to be replaced by the stored name.
    f->txt(13)->setText("ADMINISTRADOR");
    f->txt(1)->setText("OTRO NOMBRE");
    EXPECT_EQ(salir(*f, 0, "12345678Z"), "12345678Z");
    EXPECT_EQ(f->txt(1)->Text(), "PEREZ RUIZ ANA");
    EXPECT_EQ(f->txt(12)->Text(), "944111111");
    EXPECT_EQ(f->txt(13)->Text(), "ADMINISTRADOR");
    EXPECT_FALSE(f->booAltaPersona());
    // This NIF has no row in PERSONAS, so the flag that the stored person had left false must turn
    // true.
    salir(*f, 0, "87654321X");
    EXPECT_TRUE(f->booAltaPersona());
}

TEST_F(Representante, ClearingTheNifOffersTheDeletion) {
    struct Caso {
        platform::Answer respuesta;
        bool abierta, devuelto;
        const char *repLegal, *filas;
    };
    // The order matters, since all cases share one stored row. Cancel and No leave it in place for
    // the next round; Yes deletes it and has to come last.
    const Caso casos[] = {
        {platform::Answer::Cancel, true, false, "S", "1"},
        {platform::Answer::No, false, false, "S", "1"},
        {platform::Answer::Yes, false, true, "N", "0"},
    };
    guardado();
    for (const Caso &c : casos) {
        SCOPED_TRACE(static_cast<int>(c.respuesta));
        auto f = abrir("E");
        EXPECT_EQ(repLegal(), "S");
        // The leave rule is not run here, so Aceptar itself has to notice the empty NIF.
        f->txt(0)->setText("");
        e.cajas->clear();
        // The answer is queued before Aceptar, which puts the question during the call.
        e.cajas->script({c.respuesta});
        f->Aceptar();
        ASSERT_GE(e.cajas->count(), 1);
        EXPECT_EQ(e.cajas->boxes()[0].title, "Ordezkari ezabatu");
        EXPECT_EQ(e.cajas->boxes()[0].buttons, platform::Buttons::YesNoCancel);
        EXPECT_EQ(f->isVisible(), c.abierta);
        // No closes the screen too, but hands nothing back; a caller can tell it from Yes by the
        // null DatosGrabados.
        EXPECT_EQ(f->DatosGrabados != nullptr, c.devuelto);
        EXPECT_EQ(repLegal(), c.repLegal);
        EXPECT_EQ(filas(), c.filas);
        if (c.devuelto) {
            EXPECT_EQ(e.texto(*f->DatosGrabados->Item("REPRESENTANTE").as<Coleccion>(), "NIF"), "");
            EXPECT_EQ(f->DatosGrabados->Item("DECLARANTE").as<Coleccion>(), declarante);
        }
    }
}

TEST_F(Representante, AFailedDeletionKeepsTheScreenAndTheMark) {
    guardado();
    // The trigger aborts the DELETE inside the database while reads keep working, so filas() can
    // still count the row.
    e.otra->ejecutar("CREATE TRIGGER no_borrar BEFORE DELETE ON REPRESENTANTES BEGIN SELECT RAISE(ABORT, 'x'); END");
    auto f = abrir();
    f->txt(0)->setText("");
    e.cajas->script({platform::Answer::Yes});
    f->Aceptar();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->DatosGrabados, nullptr);
    EXPECT_EQ(repLegal(), "S");
    EXPECT_EQ(filas(), "1");
}

TEST_F(Representante, AnAcceptedRepresentativeIsSavedAndHandedBack) {
    auto f = abrir();
    EXPECT_EQ(repLegal(), "N");
    // The NIF is left before the name and telephone are typed, because leaving that box can
    // overwrite both from a stored person.
    salir(*f, 0, "12345678Z");
    f->txt(1)->setText("PEREZ RUIZ ANA");
    f->txt(12)->setText("944111111");
    f->Aceptar();
    ASSERT_NE(f->DatosGrabados, nullptr) << e.cajasTexto();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(filas(), "1");
    EXPECT_EQ(repLegal(), "S");
}

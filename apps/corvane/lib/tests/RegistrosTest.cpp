// Person lookups, the section progress of a declaration and the caption
// texts, over a copy of the working-database template.

#include "corvane/lib/Corva_MAIN_Registros.h"

#include "ProgramaPrueba.h"

#include <gtest/gtest.h>

namespace {

using core::Coleccion;
using core::ColeccionPtr;
using namespace corvane::Corva_MAIN;

// Progress is kept as rows of DATOS_GRABADOS: those with an empty NIF are the catalogue of
// sections, and saving a section adds a row under the declaration's own NIF. The tests save
// through GrabarDatos and ask booDatosGrabados whether a section may open.
class Progreso : public ::testing::Test {
protected:
    // The template's own rows go first, so the catalogue is exactly these four sections, none of
    // them saved; the counts of 4 further down rest on that.
    Progreso() {
        // Sections 0 to 3 in the order 0 to 3, as the summary's first buttons.
        p.ejecutar("DELETE FROM DATOS_GRABADOS");
        p.ejecutar(
            "INSERT INTO DATOS_GRABADOS (NIF, NOMBRE_DECLARACION, [INDEX], DES_CAS, DES_EUS, ORDEN, GRABADOS)"
            " VALUES ('', '', 0, 'Causa', 'Zergatia', 0, 'N'), ('', '', 1, 'Actividad', 'Jarduera', 1, 'N'),"
            " ('', '', 2, 'IRPF', 'PFEZ', 2, 'N'), ('', '', 3, 'IVA', 'BEZ', 3, 'N')");
    }
    // Resets descripcion before each question, so "sin tocar" afterwards proves the call left the
    // text alone, while any other value is the name of the blocking section.
    bool abre(int16_t seccion, bool propia = false, bool segunda = false, const QString &nif = "11111111H",
              const QString &idioma = "C") {
        descripcion = "sin tocar";
        return booDatosGrabados(seccion, idioma, descripcion, propia, segunda, nif, "ALTA");
    }
    void grabar(std::initializer_list<int> secciones, const QString &nif = "11111111H") {
        for (int s : secciones) GrabarDatos(static_cast<int16_t>(s), nif, "ALTA");
    }

    corvane_test::ProgramaPrueba p;
    QString descripcion;
};

// With nothing saved, section 1 is refused and section 0, "Causa", is named. With 0 and 1 saved,
// section 3 opens while segunda is false although 2 is missing; with segunda true the missing 2
// blocks it and "IRPF" comes back. With propia the asked section itself must be saved, and a
// refusal for that reason leaves the description alone.
TEST_F(Progreso, SectionsOpenOnlyInTheirOrder) {
    struct Caso {
        std::vector<int> grabadas;
        int seccion;
        bool propia, segunda;
        bool abre;
        const char *descripcion;
    };
    const Caso casos[] = {
        {{}, 0, false, false, true, "sin tocar"},
        {{}, 1, false, false, false, "Causa"},
        {{}, 0, true, false, false, "sin tocar"},  // the causes screen asks for its own section
        {{0}, 0, true, false, true, "sin tocar"},
        {{0, 1}, 4, false, false, true, "sin tocar"},  // no row of its own: order 99
        {{0, 1}, 3, false, false, true, "sin tocar"},
        {{0, 1}, 3, false, true, false, "IRPF"},
        {{0, 1}, 2, false, true, true, "sin tocar"},
        {{0, 1, 2, 3}, 3, true, true, true, "sin tocar"},
    };
    for (const Caso &c : casos) {
        // Section -1 clears what this declaration has saved, so a case does not inherit the
        // progress of the one before.
        GrabarDatos(-1, "11111111H", "ALTA");
        for (int s : c.grabadas) GrabarDatos(static_cast<int16_t>(s), "11111111H", "ALTA");
        EXPECT_EQ(abre(static_cast<int16_t>(c.seccion), c.propia, c.segunda), c.abre) << c.seccion;
        EXPECT_EQ(descripcion, c.descripcion) << c.seccion;
    }
    EXPECT_EQ(p.boxes->count(), 0);
}

TEST_F(Progreso, TheBlockingSectionIsNamedInTheLanguage) {
    EXPECT_FALSE(abre(2, false, false, "11111111H", "E"));
    EXPECT_EQ(descripcion, "Zergatia");
}

// Section 7 has no row and takes order 99. With 0 to 3 saved only section 9 can block it: at
// 1e300, as text or as number, it comes after 99 and does not count; at -1e300 it comes before
// and, being unsaved, is the one named.
TEST_F(Progreso, AnOrderBeyondTheRangeOfANumberKeepsItsPlace) {
    // A restored or foreign database may hold any number there.
    const struct {
        const char *orden;
        bool abre;
        const char *descripcion;
    } casos[] = {{"'1e300'", true, "sin tocar"}, {"1e300", true, "sin tocar"}, {"'-1e300'", false, "Final"}};
    p.ejecutar(
        "INSERT INTO DATOS_GRABADOS (NIF, NOMBRE_DECLARACION, [INDEX], DES_CAS, DES_EUS, ORDEN, GRABADOS)"
        " VALUES ('', '', 9, 'Final', 'Azkena', 0, 'N')");
    grabar({0, 1, 2, 3});
    for (const auto &c : casos) {
        SCOPED_TRACE(c.orden);
        p.ejecutar(
            QStringLiteral("UPDATE DATOS_GRABADOS SET ORDEN = %1 WHERE [INDEX] = 9").arg(QLatin1String(c.orden)));
        EXPECT_EQ(abre(7), c.abre) << "99 against the order of section 9";
        EXPECT_EQ(descripcion, c.descripcion);
    }
    EXPECT_EQ(p.boxes->count(), 0);
}

TEST_F(Progreso, ASectionWithoutARowCountsAsOrder99) {
    p.ejecutar(
        "INSERT INTO DATOS_GRABADOS (NIF, NOMBRE_DECLARACION, [INDEX], DES_CAS, DES_EUS, ORDEN, GRABADOS)"
        " VALUES ('', '', 9, 'Final', 'Azkena', 150, 'N')");
    grabar({0, 1, 2, 3});
    EXPECT_TRUE(abre(7)) << "99 comes before 150";
    p.ejecutar("UPDATE DATOS_GRABADOS SET ORDEN = 50 WHERE [INDEX] = 9");
    EXPECT_FALSE(abre(7));
    EXPECT_EQ(descripcion, "Final");
}

TEST_F(Progreso, TwoDeclarationsKeepTheirOwnProgress) {
    grabar({0}, "11111111H");
    EXPECT_TRUE(abre(1, false, false, "11111111H"));
    EXPECT_FALSE(abre(1, false, false, "22222222J"));
    GrabarDatos(-1, "22222222J", "ALTA");
    EXPECT_TRUE(abre(1, false, false, "11111111H")) << "resetting another declaration leaves this one";
    GrabarDatos(-1, "11111111H", "ALTA");
    EXPECT_FALSE(abre(1, false, false, "11111111H"));
    EXPECT_EQ(p.valor("SELECT COUNT(*) FROM DATOS_GRABADOS WHERE NIF = ''"), "4") << "the catalogue stays";
}

// Spliced raw into a statement, this NIF could make a condition true for every row. The counts
// show it is taken as a plain value: one row is added under it, and the reset removes that row
// alone, leaving the four of the catalogue.
TEST_F(Progreso, AnApostropheInTheNifIsTheNifItself) {
    const QString nif = "X' OR '1'='1";
    grabar({0}, nif);
    EXPECT_EQ(p.valor("SELECT COUNT(*) FROM DATOS_GRABADOS WHERE NIF <> ''"), "1");
    EXPECT_TRUE(abre(1, false, false, nif));
    EXPECT_FALSE(abre(1, false, false, "11111111H"));
    GrabarDatos(-1, nif, "ALTA");
    EXPECT_EQ(p.valor("SELECT COUNT(*) FROM DATOS_GRABADOS"), "4");
}

// Section 7 is not in the catalogue, so no row is made for it. An empty NIF is the mark of the
// catalogue rows themselves, which is why both the reset and the save must refuse it. The three
// calls show two boxes in all.
TEST_F(Progreso, AnUnknownSectionOrAnEmptyKeyWritesNothing) {
    grabar({7});
    EXPECT_EQ(p.valor("SELECT COUNT(*) FROM DATOS_GRABADOS WHERE NIF <> ''"), "0");
    GrabarDatos(-1, "", "");
    GrabarDatos(0, "", "");
    EXPECT_EQ(p.valor("SELECT COUNT(*) FROM DATOS_GRABADOS WHERE NIF = '' AND GRABADOS = 'N'"), "4")
        << "the catalogue is never written as a declaration";
    ASSERT_EQ(p.boxes->count(), 2);
    EXPECT_EQ(p.boxes->last().title, "GrabarDatos");
}

// A failed read answers yes, even with both flags set, so a broken table does not lock the
// sections.
TEST_F(Progreso, AnUnreadableTableLetsEverySectionOpen) {
    p.ejecutar("DROP TABLE DATOS_GRABADOS");
    EXPECT_TRUE(abre(3, true, true));
}

class Personas : public ::testing::Test {
protected:
    Personas() {
        // The doubled apostrophes are SQL escapes: the stored NIF is O'NEILL1, which the
        // representative lookup asks for in its plain form.
        p.ejecutar(
            "INSERT INTO PERSONAS (NIF, NOM, MUN) VALUES ('12345678Z', 'GARCIA LOPEZ ANA', 'BILBO'),"
            " ('O''NEILL1', 'O''NEILL JOHN', 'GETXO')");
    }
    QString de(const Coleccion &datos, const char *objeto, const char *propiedad) {
        return datos.Item(objeto).as<Coleccion>()->Item(propiedad).toString();
    }
    corvane_test::ProgramaPrueba p;
};

TEST_F(Personas, AKnownPersonFillsTheRoleObject) {
    Coleccion datos;
    EXPECT_TRUE(booRecuperarPersonaDeclarante("12345678Z", datos));
    EXPECT_EQ(de(datos, "DECLARANTE", "NOM"), "GARCIA LOPEZ ANA");
    Coleccion entidad;
    EXPECT_TRUE(booRecuperarPersonaEntidad("12345678Z", entidad));
    EXPECT_EQ(de(entidad, "ENTIDAD", "ENT_NIF"), "12345678Z");
    EXPECT_EQ(de(entidad, "ENTIDAD", "ENT_NOMBRE"), "GARCIA LOPEZ ANA");
    Coleccion representante;
    EXPECT_TRUE(booRecuperarPersonaRepresentante("O'NEILL1", representante));
    EXPECT_EQ(de(representante, "REPRESENTANTE", "NOM"), "O'NEILL JOHN");
}

// The false result still leaves a usable object: datos gains a SOCIO equal, item by item, to a new
// one with only the NIF filled in. The counts are asserted before the loop because it reads both
// collections by position, from 1.
TEST_F(Personas, AnUnknownPersonLeavesANewObjectWithItsNif) {
    Coleccion datos;
    EXPECT_FALSE(booRecuperarPersonaSocio("99999999R", datos));
    ASSERT_EQ(datos.Count(), 1);
    auto nuevo = p.objeto("SOCIO");
    p.poner(*nuevo, "SOCIO", "NIF", QStringLiteral("99999999R"));
    const ColeccionPtr socio = datos.Item("SOCIO").as<Coleccion>();
    ASSERT_EQ(socio->Count(), nuevo->Count());
    for (int i = 1; i <= nuevo->Count(); ++i) EXPECT_EQ(socio->Item(i).toString(), nuevo->Item(i).toString());
    Coleccion participe;
    EXPECT_FALSE(booRecuperarPersonaParticipe("' OR 1=1 --", participe));
}

TEST_F(Personas, ABlankNifAsksNothing) {
    // The five lookups share one signature, so one loop can call them all. Blanks count as no NIF,
    // and unlike an unknown person this adds no object.
    for (auto buscar : {booRecuperarPersonaDeclarante, booRecuperarPersonaRepresentante, booRecuperarPersonaParticipe,
                        booRecuperarPersonaEntidad, booRecuperarPersonaSocio}) {
        Coleccion datos;
        EXPECT_FALSE(buscar("   ", datos));
        EXPECT_EQ(datos.Count(), 0);
    }
    EXPECT_EQ(p.boxes->count(), 0);
}

class Cabeceras : public ::testing::Test {
protected:
    Cabeceras() {
        datos->Add(p.objeto("DECLARANTE"), "DECLARANTE");
        datos->Add(p.objeto("DECLARACION"), "DECLARACION");
    }
    void poner(const char *objeto, const char *propiedad, const core::Variant &v) {
        p.poner(*datos->Item(objeto).as<Coleccion>(), objeto, propiedad, v);
    }
    corvane_test::ProgramaPrueba p;
    ColeccionPtr datos = Coleccion::create();
};

TEST_F(Cabeceras, DeclarantHeader) {
    poner("DECLARANTE", "NIF", QStringLiteral("12345678Z"));
    poner("DECLARANTE", "NOM", QStringLiteral("  GARCIA LOPEZ ANA  "));
    EXPECT_EQ(strObtenerCabecera(*datos), "12345678Z  GARCIA LOPEZ ANA");
    poner("DECLARANTE", "NIF", QStringLiteral("SOLIC0001"));
    EXPECT_EQ(strObtenerCabecera(*datos), "GARCIA LOPEZ ANA");
}

// Both pairs of code and text are filled, so the NIF alone decides: the person's picks EPI_PAN and
// EPI_DES, the one beginning with B picks ACT_PPAL_COD and ACT_PPAL_DES. The texts are trimmed and
// four spaces part them from the code.
TEST_F(Cabeceras, ActivityLineByDeclarantKind) {
    poner("DECLARACION", "EPI_PAN", QStringLiteral("165940"));
    poner("DECLARACION", "EPI_DES", QStringLiteral("LIBROS "));
    poner("DECLARACION", "ACT_PPAL_COD", int32_t(4711));
    poner("DECLARACION", "ACT_PPAL_DES", QStringLiteral(" COMERCIO"));
    poner("DECLARANTE", "NIF", QStringLiteral("12345678Z"));
    EXPECT_EQ(strObtenerActividad(*datos), "165940    LIBROS");
    poner("DECLARANTE", "NIF", QStringLiteral("B48123459"));
    EXPECT_EQ(strObtenerActividad(*datos), "4711    COMERCIO");
}

}  // namespace

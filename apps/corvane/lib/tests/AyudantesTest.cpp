// The shared record and message helpers of the main module that guard the
// stored data: the person-in-use test before a person row is deleted, the
// connection load that must not take a half-copied row as found, the
// NIF-request key and the message shorthand.

#include "corvane/lib/Corva_MAIN_Datos.h"
#include "corvane/lib/Corva_MAIN_Registros.h"

#include "ProgramaPrueba.h"

#include <gtest/gtest.h>

namespace {

using core::Coleccion;
using namespace corvane::Corva_MAIN;

class PersonaUtilizada : public ::testing::Test {
protected:
    corvane_test::ProgramaPrueba p;
};

TEST_F(PersonaUtilizada, OtherRolesAndSecondRowsOfTheOwnRoleCount) {
    p.ejecutar("INSERT INTO DECLARANTES (NIF) VALUES ('11111111H'), ('22222222J'), ('33333333P')");
    p.ejecutar("INSERT INTO REPRESENTANTES (NIF_DEC, NIF) VALUES ('22222222J', '44444444A')");
    p.ejecutar(
        "INSERT INTO REPRESENTANTES (NIF_DEC, NIF) VALUES ('33333333P', '55555555K'),"
        " ('11111111H', '55555555K')");
    struct Caso {
        const char *letra;
        const char *nif;
        bool utilizada;
    };
    const Caso casos[] = {
        {"R", "11111111H", true},   // stored only as a declarant
        {"R", "44444444A", false},  // only the caller's own representative row
        {"r", "44444444A", true},   // lower case: every table is another role's
        {"R", "55555555K", true},   // representative of two declarants
        {"D", "22222222J", false}, {"D", "99999999R", false},
    };
    for (const Caso &c : casos) EXPECT_EQ(booPersonaUtilizada(c.letra, c.nif), c.utilizada) << c.letra << c.nif;
    EXPECT_EQ(p.boxes->count(), 0);
}

TEST_F(PersonaUtilizada, TheNifIsLookedUpAsItStands) {
    p.ejecutar("INSERT INTO DECLARANTES (NIF) VALUES ('O''BRIEN')");
    EXPECT_TRUE(booPersonaUtilizada("R", "O'BRIEN"));
    EXPECT_FALSE(booPersonaUtilizada("R", "X' OR '1'='1"));
    EXPECT_EQ(p.valor("SELECT COUNT(*) FROM DECLARANTES"), "1");
}

TEST_F(PersonaUtilizada, ATableThatCannotBeReadCountsAsUsed) {
    p.ejecutar("DROP TABLE SOCIOS");
    EXPECT_TRUE(booPersonaUtilizada("D", "12345678Z"));
    ASSERT_GE(p.boxes->count(), 1);
    EXPECT_EQ(p.boxes->last().title, "booPersonaUtilizada");
}

TEST_F(PersonaUtilizada, AHalfCopiedRowIsNotAPersonFound) {
    p.ejecutar("INSERT INTO PERSONAS (NIF, NOM, TEL) VALUES ('12345678Z', 'GARCIA', '944000000')");
    // An object value that cannot take every field of the row.
    auto declarante = p.objeto("DECLARANTE");
    declarante->Remove("TEL");
    Coleccion datos;
    datos.Add(declarante, "DECLARANTE");
    EXPECT_FALSE(booRecuperarPersonaDeclarante("12345678Z", datos));
    EXPECT_GE(p.boxes->count(), 1) << "the copy shows its own box";
    Coleccion entera;
    EXPECT_TRUE(booRecuperarPersonaDeclarante("12345678Z", entera));
}

TEST(SolicitaNif, OnlyTheUpperCaseKeyAtTheStart) {
    testing_support::ScopedRecordingBoxes boxes;
    struct Caso {
        const char *nif;
        bool solicitud;
    };
    for (const Caso &c : {Caso{"SOLIC0001", true}, Caso{"solic0001", false}, Caso{" SOLIC0001", false}, Caso{"", false},
                          Caso{"     ", false}, Caso{"12345678Z", false}})
        EXPECT_EQ(booSolicitaNif(c.nif), c.solicitud) << c.nif;
}

TEST_F(PersonaUtilizada, MessagesInBothLanguages) {
    EXPECT_EQ(strObtenerMensaje("PAN", 8, "E"), "Datuak ondo berreskuratu dira.");
    EXPECT_EQ(strObtenerMensaje("PAN", 8, "C"), "Los datos se han recuperado correctamente.");
    EXPECT_EQ(strObtenerMensaje("PAN", 8, "X"), "Los datos se han recuperado correctamente.");
}

}  // namespace

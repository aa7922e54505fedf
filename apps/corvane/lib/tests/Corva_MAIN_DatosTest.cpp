// The shared record helpers of the main module over the staged databases.

#include "EntornoPrograma.h"

#include "corvane/lib/Corva_MAIN_Datos.h"

using namespace corvane_test;
namespace M = corvane::Corva_MAIN;

namespace {

class Corva_MAIN_Datos : public ::testing::Test {
protected:
    EntornoPrograma e;
};

}  // namespace

TEST_F(Corva_MAIN_Datos, RecuperarDatosConexionCopiesTheRowOrLeavesTheValuesAsTheyWere) {
    e.otra->ejecutar("INSERT INTO PERSONAS (NIF, NOM, MUN) VALUES ('B12345674', 'ACME SA', 'BILBAO')");
    auto declarante = e.objeto("DECLARANTE");
    // The NIF in the object is what the query looks the row up by; the other fields are then
    // filled from the row found.
    e.poner(*declarante, "DECLARANTE", "NIF", QString("B12345674"));
    auto datos = e.conjunto({{"DECLARANTE", declarante}});
    EXPECT_TRUE(M::booRecuperarDatosConexion("DEC_DATOS_PERSONA", *datos, *G::objGestorConexSQL, *G::objGestorObjetos));
    EXPECT_EQ(e.texto(*declarante, "NOM"), "ACME SA");
    EXPECT_EQ(e.texto(*declarante, "MUN"), "BILBAO");

    // No row has this NIF. The call must answer false and leave NOM as it was, and a row not found
    // is no error, so no box appears either.
    auto otro = e.objeto("DECLARANTE");
    e.poner(*otro, "DECLARANTE", "NIF", QString("A00000000"));
    e.poner(*otro, "DECLARANTE", "NOM", QString("SIN CAMBIOS"));
    auto datosOtro = e.conjunto({{"DECLARANTE", otro}});
    // This call also names the database to read from, while the first one leaves that argument
    // out.
    EXPECT_FALSE(M::booRecuperarDatosConexion("DEC_DATOS_PERSONA", *datosOtro, *G::objGestorConexSQL,
                                              *G::objGestorObjetos, G::objBDEscritura.get()));
    EXPECT_EQ(e.texto(*otro, "NOM"), "SIN CAMBIOS");
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

TEST_F(Corva_MAIN_Datos, PersonaUtilizadaCountsOtherRolesAndSecondRowsOfItsOwn) {
    // R1 has one representative row and R2 has two, which is the difference the cases below turn
    // on. E1 is stored just as ENT_NIF and the partner's NIF contains a quote.
    e.otra->ejecutar(
        "INSERT INTO DECLARANTES (NIF) VALUES ('D1');"
        "INSERT INTO REPRESENTANTES (NIF_DEC, NIF) VALUES ('X1', 'R1'), ('X1B', 'R2'), ('X2B', 'R2');"
        "INSERT INTO SOCIOS (NIF, NIF_DEC, NOMBRE_DEC) VALUES ('O''NEIL', 'X1', 'A');"
        "INSERT INTO ENT_REG_AT_REN (DEC_NIF, DEC_NOMBRE, ENT_NIF) VALUES ('X1', 'A', 'E1');");
    struct Case {
        const char *letra, *nif;
        bool utilizada;
    };
    // One row in the table of the caller's own role is taken as the caller's and does not count.
    // With "R", R1 has that single row and is free, while R2 has a second one and is in use. A
    // single row in another role's table is enough, as for D1.
    const Case cases[] = {
        {"R", "D1", true},                                  // a declarant
        {"R", "R1", false},                                 // only the caller's own representative row
        {"R", "R2", true},                                  // representative of a second declarant
        {"r", "R1", true},                                  // an unknown letter: every table is another role's
        {"D", "D1", false},                                 // the declarant's own row
        {"P", "O'NEIL", true},                              // quoted, found as that exact text
        {"P", "O'NEI", false},     {"S", "O'NEIL", false},  // the partner's own row
        {"D", "E1", true},                                  // an attribution entity, by its ENT_NIF
        {"S", "' OR ''='", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(M::booPersonaUtilizada(c.letra, c.nif), c.utilizada) << c.letra << " " << c.nif;
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

TEST_F(Corva_MAIN_Datos, SolicitaNifIsTheRequestKeyAsStored) {
    // The key has to be complete, in upper case and at the very start: "SOLI" is one letter short
    // and a leading blank is enough to fail.
    const std::pair<const char *, bool> cases[] = {{"SOLIC0004", true}, {"solic0004", false}, {" SOLIC0004", false},
                                                   {"", false},         {"     ", false},     {"SOLI", false},
                                                   {"B12345674", false}};
    for (const auto &[nif, esperado] : cases) EXPECT_EQ(M::booSolicitaNif(nif), esperado) << nif;
}

TEST_F(Corva_MAIN_Datos, ObtenerMensajeGivesBasqueOnlyForE) {
    const QString cas = M::strObtenerMensaje("CLS", 3, "C");
    EXPECT_EQ(cas, "Ya existe un declarante con ese NIF.");
    // A letter that is neither language falls back to the Spanish text.
    EXPECT_EQ(M::strObtenerMensaje("CLS", 3, "X"), cas);
    EXPECT_EQ(M::strObtenerMensaje("CLS", 3, "E"), "Badago IFZ hori duen aitorpengile bat.");
    EXPECT_EQ(e.cajas->count(), 0);

    // Without the message manager the result is an empty text and a box instead of a crash. This
    // stands last because the messages are gone for the rest of the test.
    G::objGestorMensajes.reset();
    EXPECT_EQ(M::strObtenerMensaje("CLS", 3, "C"), "");
    ASSERT_EQ(e.cajas->count(), 1);
    EXPECT_EQ(e.cajas->last().title, "Obtener Mensaje");
}

TEST_F(Corva_MAIN_Datos, MostrarErrorShowsTheFirstErrorAndHandsItsPropertyBack) {
    auto representante = e.objeto("REPRESENTANTE");
    auto lista = G::objGestorErrores->objCrearListaErrores();
    // A blank representative fails validation and so fills the list. It is asserted because an
    // empty list would make the checks on the box below meaningless.
    ASSERT_FALSE(G::objValidador036->booValidarRepresentante(*representante, *lista));
    // A marker value that shows whether the call wrote to its output parameter: it is replaced
    // when there is an error and, further down, kept when the list is empty.
    QString propiedad = "ANTES";
    M::MostrarError(lista, "C", "Orbeldia", propiedad);
    ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
    EXPECT_EQ(e.cajas->last().title, "Orbeldia");
    EXPECT_EQ(e.cajas->last().icon, platform::Icon::Warning);
    EXPECT_FALSE(e.cajas->last().text.isEmpty());
    EXPECT_NE(propiedad, "ANTES");
    EXPECT_FALSE(propiedad.isEmpty());

    e.cajas->clear();
    auto vacia = G::objGestorErrores->objCrearListaErrores();
    propiedad = "ANTES";
    M::MostrarError(vacia, "C", "Orbeldia", propiedad);
    EXPECT_EQ(propiedad, "ANTES");
    // Other boxes are tolerated for an empty list, but none may carry the title passed in, as that
    // would be an error message about nothing.
    for (const auto &b : e.cajas->boxes()) EXPECT_NE(b.title, "Orbeldia") << e.cajasTexto();
}

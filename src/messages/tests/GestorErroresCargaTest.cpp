/*
 * Tests the loading of error, object and field definitions from an SQLite file into a manager, and
 * what the manager answers afterwards. A table of cases alters a common set of definitions with
 * SQL, loads it, and compares the result, the boxes in order and whatever was loaded. The fixture
 * tests then follow a manager through lookups, a second load, a missing database and an error
 * list. Errors and objects are loaded by separate steps: a failure in one leaves the other to run,
 * and rows added before the failure stay.
 */
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "messages/tests/BaseDatosPrueba.h"
#include "testing/RecordingMessageBoxes.h"

#include <gtest/gtest.h>
#include <optional>

using namespace messages;
using messages_test::BaseDatosPrueba;
using testing_support::ScopedRecordingBoxes;

namespace {

// Rows are inserted out of ORDEN order on purpose, to show that the load sorts them: errors 101,
// 102 and 103 have orders 5, 1 and 3, so they load as 102, 103, 101. NOMBRE is likewise written
// before NIF but comes second. VACIO has no rows in OBJETOS, for the case of an object without
// fields.
const char *kDefiniciones = R"SQL(
CREATE TABLE LISTA_ERRORES (CODIGO INTEGER, TXT_CAS TEXT COLLATE NOCASE, TXT_EUS TEXT COLLATE NOCASE,
                            TIPO TEXT COLLATE NOCASE, ORDEN INTEGER);
INSERT INTO LISTA_ERRORES VALUES (101, 'NIF incorrecto', 'IFZ okerra', 'GRAVE', 5);
INSERT INTO LISTA_ERRORES VALUES (102, 'Revise el dato', 'Begiratu datua', 'AVISO', 1);
INSERT INTO LISTA_ERRORES VALUES (103, 'Dato obligatorio', 'Derrigorrezko datua', 'MENSAJE', 3);
CREATE TABLE MAESTRO_OBJETOS (OBJETO TEXT COLLATE NOCASE, DES_CAS TEXT, DES_EUS TEXT, ORDEN INTEGER);
INSERT INTO MAESTRO_OBJETOS VALUES ('DECLARANTE', 'Declarante', 'Aitorlea', 1);
INSERT INTO MAESTRO_OBJETOS VALUES ('ACTIVIDAD', 'Actividad', 'Jarduera', 2);
INSERT INTO MAESTRO_OBJETOS VALUES ('VACIO', 'Sin campos', 'Eremurik gabe', 3);
CREATE TABLE OBJETOS (OBJETO TEXT COLLATE NOCASE, CAMPO TEXT COLLATE NOCASE, DES_CAS TEXT, DES_EUS TEXT,
                      ORDEN INTEGER, TIPO_MEM TEXT);
INSERT INTO OBJETOS VALUES ('DECLARANTE', 'NOMBRE', 'Nombre', 'Izena', 2, 'STR');
INSERT INTO OBJETOS VALUES ('DECLARANTE', 'NIF', 'NIF del declarante', 'Aitorlearen IFZ', 1, 'STR');
INSERT INTO OBJETOS VALUES ('ACTIVIDAD', 'EPIGRAFE', 'Epígrafe', 'Epigrafea', 1, 'STR');
)SQL";

// A box the load must show. Both texts are UTF-8 and are converted when compared.
struct Cuadro {
    const char *titulo;
    const char *texto;  // nullptr: any text (an engine's description)
};

// A variation of the common definitions with its outcome. The codes and objects are listed for
// failing loads too, because such a load keeps what it had added.
struct CasoCarga {
    const char *nombre;
    const char *cambios;  // SQL run on the fixture before loading
    bool resultado;
    std::vector<Cuadro> cuadros;
    std::vector<int> codigos;           // the loaded codes, in order
    std::vector<const char *> objetos;  // the loaded objects, in order
};
void PrintTo(const CasoCarga &c, std::ostream *os) { *os << c.nombre; }

std::vector<int> codigosCargados(const clsGestorErrores &g) {
    std::vector<int> r;
    for (const auto &item : *g.colErrores) r.push_back(item.as<clsDefError>()->lngCodigo);
    return r;
}

std::vector<QString> objetosCargados(const clsGestorErrores &g) {
    std::vector<QString> r;
    for (const auto &item : *g.colObjetos) r.push_back(item.as<clsDefObjeto>()->strNombre);
    return r;
}

// The blanks around the path matter as well: the manager must trim them before it can open the
// file.
clsGestorErrores::Ptr gestorPara(const BaseDatosPrueba &bd) {
    // Names with blanks and in small letters: the manager normalises them.
    return messages_test::gestorErroresSobre("  " + bd.ruta() + " ", " lista_errores", "Maestro_Objetos ", "objetos");
}

// Compares the boxes one by one, in the order shown. The count is asserted first so that the loop
// cannot index past the recorded boxes; if it differs, only this helper returns and the calling
// test goes on.
void esperarCuadros(const testing_support::RecordingMessageBoxes &boxes, const std::vector<Cuadro> &esperados) {
    ASSERT_EQ(boxes.count(), static_cast<int>(esperados.size()));
    for (size_t i = 0; i < esperados.size(); ++i) {
        EXPECT_EQ(boxes.boxes()[i].title, QString::fromUtf8(esperados[i].titulo)) << i;
        if (esperados[i].texto) {
            EXPECT_EQ(boxes.boxes()[i].text, QString::fromUtf8(esperados[i].texto)) << i;
        }
        EXPECT_EQ(boxes.boxes()[i].icon, platform::Icon::Information) << i;
    }
}

}  // namespace

class CargaDelGestor : public ::testing::TestWithParam<CasoCarga> {};

// Errors are read by ORDEN and the first bad row ends their load. With type "urgente" on 103, 102
// (1) is in, 103 (3) fails and 101 (5) is never reached. With a second 102 at order 4, 102 and 103
// are in before it fails. With the order of 103 set to 'x', SQLite keeps it as text and sorts text
// after numbers, so 102 and 101 load before 103 fails.
TEST_P(CargaDelGestor, ResultadoCuadrosYDefinicionesCargadas) {
    const CasoCarga &c = GetParam();
    // The changes are appended to the common script, so they run in the new file before the
    // manager opens it.
    BaseDatosPrueba bd(QString::fromUtf8(kDefiniciones) + QString::fromUtf8(c.cambios));
    auto gestor = gestorPara(bd);
    ScopedRecordingBoxes boxes;
    EXPECT_EQ(gestor->booInicializar(), c.resultado);
    esperarCuadros(*boxes, c.cuadros);
    EXPECT_EQ(codigosCargados(*gestor), c.codigos);
    // Converted to QString so that the names are compared as text and not as pointers.
    std::vector<QString> objetos(c.objetos.begin(), c.objetos.end());
    EXPECT_EQ(objetosCargados(*gestor), objetos);
}

// An object is added only once its fields have loaded. In CampoRepetido, DECLARANTE is complete,
// ACTIVIDAD fails at its second EPIGRAFE and is left out, and VACIO is not reached. In
// ObjetoRepetido the second ACTIVIDAD has order 9, so all three objects are in before it fails. A
// statement that cannot run shows two boxes: first booBAS_CargarColeccion with the engine's own
// text, then the loader's with the statement quoted. Cases with a null text accept any description
// but still check the title.
INSTANTIATE_TEST_SUITE_P(
    Casos, CargaDelGestor,
    ::testing::Values(
        CasoCarga{"Correcta", "", true, {}, {102, 103, 101}, {"DECLARANTE", "ACTIVIDAD", "VACIO"}},
        CasoCarga{
            "TablaDeErroresVacia", "DELETE FROM LISTA_ERRORES;", true, {}, {}, {"DECLARANTE", "ACTIVIDAD", "VACIO"}},
        CasoCarga{"TipoEnMinusculasConBlancos",
                  "UPDATE LISTA_ERRORES SET TIPO = ' grave ' WHERE CODIGO = 101;",
                  true,
                  {},
                  {102, 103, 101},
                  {"DECLARANTE", "ACTIVIDAD", "VACIO"}},
        CasoCarga{"TipoInvalidoParaLaCarga",
                  "UPDATE LISTA_ERRORES SET TIPO = 'urgente' WHERE CODIGO = 103;",
                  false,
                  {{"Cargar Errores", "El tipo de error URGENTE es inválido"}},
                  {102},
                  {"DECLARANTE", "ACTIVIDAD", "VACIO"}},
        CasoCarga{"CodigoRepetido",
                  "INSERT INTO LISTA_ERRORES VALUES (102, 'Otra', 'Beste', 'GRAVE', 4);",
                  false,
                  {{"Cargar Errores",
                    "El error con código 102 ya existe en la tabla de errores LISTA_ERRORES de la base de datos"}},
                  {102, 103},
                  {"DECLARANTE", "ACTIVIDAD", "VACIO"}},
        CasoCarga{"OrdenQueNoEsNumero",
                  "UPDATE LISTA_ERRORES SET ORDEN = 'x' WHERE CODIGO = 103;",
                  false,
                  {{"Cargar Errores", nullptr}},
                  {102, 101},
                  {"DECLARANTE", "ACTIVIDAD", "VACIO"}},
        CasoCarga{"FaltaLaTablaDeErrores",
                  "DROP TABLE LISTA_ERRORES;",
                  false,
                  {{"Cargar Errores", "No existe la tabla de errores LISTA_ERRORES en la base de datos"}},
                  {},
                  {"DECLARANTE", "ACTIVIDAD", "VACIO"}},
        CasoCarga{"LaConsultaDeErroresFalla",
                  "DROP TABLE LISTA_ERRORES; CREATE TABLE LISTA_ERRORES (CODIGO INTEGER, TXT_CAS TEXT, ORDEN INTEGER);",
                  false,
                  {{"booBAS_CargarColeccion", nullptr},
                   {"Cargar Errores",
                    "No se ha podido ejecutar la consulta [ SELECT CODIGO, TXT_CAS, TXT_EUS, TIPO, "
                    "ORDEN FROM [LISTA_ERRORES] ORDER BY ORDEN ] en la base de datos"}},
                  {},
                  {"DECLARANTE", "ACTIVIDAD", "VACIO"}},
        CasoCarga{"LaConsultaDeObjetosFalla",
                  "DROP TABLE MAESTRO_OBJETOS; CREATE TABLE MAESTRO_OBJETOS (OBJETO TEXT, ORDEN INTEGER);",
                  false,
                  {{"booBAS_CargarColeccion", nullptr},
                   {"Cargar Objetos - Campos",
                    "No se ha podido ejecutar la consulta [ SELECT OBJETO, DES_CAS, DES_EUS, "
                    "ORDEN FROM [MAESTRO_OBJETOS] ORDER BY ORDEN ] en la base de datos"}},
                  {102, 103, 101},
                  {}},
        // The first object's field statement fails: no object loads.
        CasoCarga{"LaConsultaDeCamposFalla",
                  "DROP TABLE OBJETOS; CREATE TABLE OBJETOS (OBJETO TEXT, CAMPO TEXT, ORDEN INTEGER);",
                  false,
                  {{"booBAS_CargarColeccion", nullptr},
                   {"Cargar Campos",
                    "No se ha podido ejecutar la consulta [ SELECT CAMPO, DES_CAS, DES_EUS, ORDEN "
                    "FROM [OBJETOS] WHERE OBJETO = 'DECLARANTE' ORDER BY ORDEN ] en la base de datos"}},
                  {102, 103, 101},
                  {}},
        CasoCarga{"FaltaLaTablaMaestro",
                  "DROP TABLE MAESTRO_OBJETOS;",
                  false,
                  {{"Cargar Objetos - Campos", "No existe la tabla maestro MAESTRO_OBJETOS en la base de datos"}},
                  {102, 103, 101},
                  {}},
        // Its box is shown once, for the first object, and no object loads.
        CasoCarga{"FaltaLaTablaDeCampos",
                  "DROP TABLE OBJETOS;",
                  false,
                  {{"Cargar Campos", "No existe la tabla de objetos OBJETOS en la base de datos"}},
                  {102, 103, 101},
                  {}},
        CasoCarga{"ObjetoRepetido",
                  "INSERT INTO MAESTRO_OBJETOS VALUES ('ACTIVIDAD', 'Otra', 'Beste', 9);",
                  false,
                  {{"Cargar Objetos - Campos",
                    "El objeto ACTIVIDAD ya existe en la tabla de maestro MAESTRO_OBJETOS de la base de datos"}},
                  {102, 103, 101},
                  {"DECLARANTE", "ACTIVIDAD", "VACIO"}},
        CasoCarga{"CampoRepetido",
                  "INSERT INTO OBJETOS VALUES ('ACTIVIDAD', 'EPIGRAFE', 'Otro', 'Beste', 2, 'STR');",
                  false,
                  {{"Cargar Campos",
                    "El campo EPIGRAFE del objeto ACTIVIDAD ya existe en la tabla de objetos OBJETOS de la base de "
                    "datos"}},
                  {102, 103, 101},
                  {"DECLARANTE"}},
        // The name reaches the statement as a quoted literal, so its fields load.
        CasoCarga{"ObjetoConComilla",
                  "INSERT INTO MAESTRO_OBJETOS VALUES ('O''BRIEN', 'Comilla', 'Komatxo', 4);"
                  "INSERT INTO OBJETOS VALUES ('O''BRIEN', 'X', 'Equis', 'Ixa', 1, 'STR');",
                  true,
                  {},
                  {102, 103, 101},
                  {"DECLARANTE", "ACTIVIDAD", "VACIO", "O'BRIEN"}}),
    [](const auto &info) { return std::string(info.param.nombre); });

// The manager is set up but not loaded, so a test can still change the database or the path first.
// bd must stay declared before gestor, which takes its path while being built.
class GestorErroresCargado : public ::testing::Test {
protected:
    BaseDatosPrueba bd{QString::fromUtf8(kDefiniciones)};
    clsGestorErrores::Ptr gestor = gestorPara(bd);
};

TEST_F(GestorErroresCargado, NormalizaSusNombresYContestaDesdeMemoria) {
    ScopedRecordingBoxes boxes;
    ASSERT_TRUE(gestor->booInicializar());
    EXPECT_EQ(gestor->strTablaErrores, "LISTA_ERRORES");
    EXPECT_EQ(gestor->strTablaMaestroObjetos, "MAESTRO_OBJETOS");
    EXPECT_EQ(gestor->strTablaObjetos, "OBJETOS");
    EXPECT_EQ(gestor->strBDL, bd.ruta());
    // Dropping the table shows that the lookups below are answered from what the load kept in
    // memory.
    bd.ejecutar("DROP TABLE OBJETOS;");  // the database is closed again and no longer read
    auto campo = gestor->objDefCampo(" declarante", "nif ");
    ASSERT_NE(campo, nullptr);
    EXPECT_EQ(campo->strDesEus, "Aitorlearen IFZ");
    EXPECT_EQ(campo->lngOrden, 1);
    auto declarante = gestor->objDefObjeto("DECLARANTE");
    ASSERT_EQ(declarante->colCampos->Count(), 2);
    // Positions start at 1, so this is the field with the lowest ORDEN, although its row was
    // inserted second.
    EXPECT_EQ(declarante->colCampos->Item(1).as<clsDefCampo>()->strNombre, "NIF");  // ORDEN order
    EXPECT_EQ(gestor->objDefError(101)->strTipo, "GRAVE");
    EXPECT_EQ(boxes->count(), 0);
}

// Having no field rows is not a load failure: the object gets an empty collection. Asking it for a
// field then fails at the field step, and the box names both.
TEST_F(GestorErroresCargado, UnObjetoSinCamposNoTieneNingunCampo) {
    ASSERT_TRUE(gestor->booInicializar());
    ScopedRecordingBoxes boxes;
    EXPECT_EQ(gestor->objDefObjeto("VACIO")->colCampos->Count(), 0);
    EXPECT_EQ(gestor->objDefCampo("VACIO", "NIF"), nullptr);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, "No existe el campo NIF en el objeto VACIO");
}

// The load checks a normalised type but stores the column as it was, blanks and small letters
// included. The search for the first grave error does not match " grave ", so a list whose only
// error is 101 answers null with a box.
TEST_F(GestorErroresCargado, UnTipoGuardadoConBlancosSeConservaYNoCuentaComoGrave) {
    bd.ejecutar("UPDATE LISTA_ERRORES SET TIPO = ' grave ' WHERE CODIGO = 101;");
    ASSERT_TRUE(gestor->booInicializar());
    EXPECT_EQ(gestor->objDefError(101)->strTipo, " grave ");
    ScopedRecordingBoxes boxes;
    auto lista = gestor->objCrearListaErrores();
    ASSERT_TRUE(lista->booAgregarError(101, "DECLARANTE", 0, "NIF"));
    EXPECT_EQ(lista->objPrimerError(), nullptr);
    EXPECT_EQ(boxes->last().text, QString::fromUtf8("No existe ningún error Grave en la lista de errores"));
}

// Loading does not empty the collections first. Each step meets a key it already holds at its
// first row, 102 and DECLARANTE, and stops there, so the three errors of the first load remain and
// nothing is added.
TEST_F(GestorErroresCargado, UnaSegundaCargaDaLosDosRepetidos) {
    ASSERT_TRUE(gestor->booInicializar());
    ScopedRecordingBoxes boxes;
    EXPECT_FALSE(gestor->booInicializar());
    esperarCuadros(*boxes,
                   {{"Cargar Errores",
                     "El error con código 102 ya existe en la tabla de errores LISTA_ERRORES de la base de datos"},
                    {"Cargar Objetos - Campos",
                     "El objeto DECLARANTE ya existe en la tabla de maestro MAESTRO_OBJETOS de la base de datos"}});
    EXPECT_EQ(gestor->colErrores->Count(), 3);
}

// When the database cannot be opened, its box is the only one: neither loading step runs to add
// its own.
TEST_F(GestorErroresCargado, UnaBaseDeDatosQueNoExisteNoCargaNada) {
    gestor->strBDL = bd.carpeta() + "/NOEXISTE.MDB";
    ScopedRecordingBoxes boxes;
    EXPECT_FALSE(gestor->booInicializar());
    esperarCuadros(*boxes, {{"Abrir Base Datos", nullptr}});
    EXPECT_EQ(gestor->colErrores->Count(), 0);
}

// The first group (DECLARANTE, $AVISO) holds only a warning: the grave
// error of ACTIVIDAD is the one shown.
TEST_F(GestorErroresCargado, DeLaCargaAlMensajeDelPrimerError) {
    ASSERT_TRUE(gestor->booInicializar());
    ScopedRecordingBoxes boxes;
    auto lista = gestor->objCrearListaErrores();
    // Added first, yet its object has order 2 and DECLARANTE has order 1, so the groups follow the
    // objects' order and not the order of these calls.
    ASSERT_TRUE(lista->booAgregarError(101, "actividad", 1, "epigrafe", {}, 0, 0, "999", {}, "no existe"));
    ASSERT_TRUE(lista->booAgregarError(102, "declarante", 1, "$aviso"));
    auto primero = lista->objPrimerError();
    ASSERT_NE(primero, nullptr);
    QString campo;
    // Language "E" picks the Basque descriptions of field and error, joined by a carriage return,
    // and the extra text "no existe" is appended in capitals. The last argument is an output: it
    // receives the normalised name of the field.
    EXPECT_EQ(primero->strMsgBox(gestor, "E", campo),
              QString::fromUtf8("Eremua: Epigrafea\rAkatsa: IFZ okerra. NO EXISTE"));
    EXPECT_EQ(campo, "EPIGRAFE");
    EXPECT_EQ(boxes->count(), 0);
}

// A caller may replace the definition collections with nothing: the load
// then fails with the run-time error of an unset object, never a crash.
TEST_F(GestorErroresCargado, ColeccionesQuitadasHacenFallarLaCarga) {
    // Both collections are removed so that each loading step meets the unset object by itself; two
    // boxes show that the second still runs after the first has failed.
    gestor->colErrores = nullptr;
    gestor->colObjetos = nullptr;
    ScopedRecordingBoxes boxes;
    EXPECT_FALSE(gestor->booInicializar());
    ASSERT_EQ(boxes->count(), 2);
    EXPECT_EQ(boxes->boxes()[0].title, "Cargar Errores");
    EXPECT_EQ(boxes->boxes()[1].title, "Cargar Objetos - Campos");
    EXPECT_EQ(boxes->boxes()[0].text, core::VbError(core::errnum::ObjectNotSet).description());
    boxes->clear();
    // Lookups on the missing collections end the same way, with null and a box, instead of
    // following the null pointer.
    EXPECT_EQ(gestor->objDefError(101), nullptr);
    EXPECT_EQ(gestor->objDefObjeto("DECLARANTE"), nullptr);
    EXPECT_EQ(boxes->count(), 2);
}

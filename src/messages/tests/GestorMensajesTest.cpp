/*
 * Checks how a message manager finds a text by group, number and language in a small SQL database
 * that each fixture test builds anew. A request may be answered by the global group, the local
 * group, a cache of single texts or the database. The tests tell these apart by changing the
 * stored Spanish texts after loading, so that the prefix NUEVO marks a later read. Recorded
 * message boxes show by their count and title which step failed. Loading comes before lookups, and
 * table or column names have to be set before loading.
 */
#include "messages/clsGestorMensajes.h"
#include "messages/tests/BaseDatosPrueba.h"
#include "testing/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

using messages::clsGestorMensajes;
using messages_test::BaseDatosPrueba;
using platform::Icon;
using testing_support::ScopedRecordingBoxes;

namespace {

// The rows are chosen for their edges: CON 3 has surrounding blanks, PAN 13 an empty text, NUL 14
// a null one, DUP holds number 1 twice, and O'X carries a quote in its name. MAS runs from 1 to
// 501, one more than the cache holds, so reading its last row forces an older text out.
const char *kMensajes = R"SQL(
CREATE TABLE MENSAJES (OBJETO TEXT COLLATE NOCASE, CODIGO INTEGER, TXT_CAS TEXT COLLATE NOCASE,
                       TXT_EUS TEXT COLLATE NOCASE);
INSERT INTO MENSAJES VALUES ('CON', 1, 'Aceptar', 'Onartu');
INSERT INTO MENSAJES VALUES ('CON', 3, '  Guardar cambios  ', 'Aldaketak gorde');
INSERT INTO MENSAJES VALUES ('PAN', 12, 'Falta el NIF', 'IFZa falta da');
INSERT INTO MENSAJES VALUES ('PAN', 13, '', 'Hutsik ez');
INSERT INTO MENSAJES VALUES ('NUL', 14, 'Sin vasco', NULL);
INSERT INTO MENSAJES VALUES ('DUP', 1, 'Uno', 'Bat');
INSERT INTO MENSAJES VALUES ('DUP', 1, 'Otro uno', 'Beste bat');
INSERT INTO MENSAJES VALUES ('DUP', 2, 'Dos', 'Bi');
INSERT INTO MENSAJES VALUES ('O''X', 1, 'Con comilla', 'Komatxoarekin');
INSERT INTO MENSAJES
  WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 501)
  SELECT 'MAS', i, 'texto ' || i, 'testua ' || i FROM n;
CREATE TABLE TEXTOS (GRUPO TEXT COLLATE NOCASE, NUM INTEGER, ES TEXT, EU TEXT);
INSERT INTO TEXTOS VALUES ('CON', 1, 'Vale', 'Ados');
)SQL";

class GestorMensajes : public ::testing::Test {
protected:
    BaseDatosPrueba bd{QString::fromUtf8(kMensajes)};
    clsGestorMensajes gestor;

    // A failed ASSERT here leaves only this helper, not the test that called it. With the default
    // arguments CON is both the global and the local group.
    void inicializar(const char *global = "CON", const char *local = "CON") {
        ASSERT_TRUE(gestor.booInicializar(bd.ruta(), global, local).toBool());
    }
    // Changes every stored text, so that a text read afterwards shows
    // whether it came from memory or from the database.
    void cambiarTextos() const { bd.ejecutar("UPDATE MENSAJES SET TXT_CAS = 'NUEVO ' || TXT_CAS;"); }
};

}  // namespace

// The key trims and upper-cases group and language and pads the number with zeros to six digits. A
// longer number keeps all its digits, and the sign stands outside the padding: -5 gives -000005.
// An unknown language stays as it is here, though a lookup treats it as Spanish.
TEST(ClaveMensajeInmediato, GrupoNumeroDeSeisCifrasEIdioma) {
    EXPECT_EQ(clsGestorMensajes::ClaveMensajeInmediato(" pan ", 12, "c"), "PAN_000012_C");
    EXPECT_EQ(clsGestorMensajes::ClaveMensajeInmediato("Pan", 1234567, " e"), "PAN_1234567_E");
    EXPECT_EQ(clsGestorMensajes::ClaveMensajeInmediato("pan", -5, "x"), "PAN_-000005_X");
}

struct CasoBusqueda {
    const char *nombre;
    const char *grupo;
    int32_t numero;
    const char *idioma;
    const char *texto;
};
void PrintTo(const CasoBusqueda &c, std::ostream *os) { *os << c.nombre; }

class BusquedaDeMensajes : public GestorMensajes, public ::testing::WithParamInterface<CasoBusqueda> {};

// Global group CON and local group PAN are read at start; every text is then
// changed in the database, so a "NUEVO" text was read afterwards.
TEST_P(BusquedaDeMensajes, GlobalLocalCacheYTabla) {
    const CasoBusqueda &c = GetParam();
    ScopedRecordingBoxes boxes;
    inicializar("con", " pan ");
    EXPECT_EQ(gestor.strMensaje("DUP", 2, "C"), "Dos");  // read now, kept in the cache
    cambiarTextos();
    EXPECT_EQ(gestor.strMensaje(c.grupo, c.numero, c.idioma), QString::fromUtf8(c.texto));
    EXPECT_EQ(boxes->count(), 0);
}

// DUP 2 in C was read before the change and comes back as Dos, while E has a cache key of its own
// and gives Bi from the Basque column, which the update leaves alone. DUP 1 was not read before,
// so it shows the prefix, and the first of its two rows answers. A message missing from the
// database gives an empty text without a box, unlike one missing from a loaded group.
INSTANTIATE_TEST_SUITE_P(
    Casos, BusquedaDeMensajes,
    ::testing::Values(CasoBusqueda{"GlobalEnEuskera", "con", 1, "e", "Onartu"},
                      CasoBusqueda{"GlobalIdiomaDesconocidoEsCastellano", "CON", 1, "X", "Aceptar"},
                      CasoBusqueda{"GlobalCMinuscula", "Con", 1, "c", "Aceptar"},
                      CasoBusqueda{"GlobalIdiomaVacio", " CON ", 1, "", "Aceptar"},
                      CasoBusqueda{"SeRecortanLosBlancos", "CON", 3, "C", "Guardar cambios"},
                      CasoBusqueda{"Local", "pan", 12, "C", "Falta el NIF"},
                      CasoBusqueda{"Cache", "dup", 2, "C", "Dos"},
                      CasoBusqueda{"TablaDeLaBaseDeDatos", "DUP", 1, "C", "NUEVO Uno"},
                      CasoBusqueda{"OtroIdiomaNoEstaEnLaCache", "DUP", 2, "E", "Bi"},
                      CasoBusqueda{"GrupoConComillaVaEnlazado", "o'x", 1, "C", "NUEVO Con comilla"},
                      CasoBusqueda{"NoExisteEnLaBaseDeDatos", "OTR", 1, "C", ""}),
    [](const auto &info) { return std::string(info.param.nombre); });

// The box names language C although x was asked for, so the language is settled before the table
// is searched. CON is both global and local here, yet only one box appears.
TEST_F(GestorMensajes, UnMensajeQueLaTablaCargadaNoTieneAvisaUnaVez) {
    ScopedRecordingBoxes boxes;
    inicializar();
    EXPECT_EQ(gestor.strMensaje("CON", 99, "x"), "");
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, QString::fromUtf8("No se encuentra el mensaje número '99':'C' en la tabla 'CON'"));
    EXPECT_EQ(boxes->last().title, "Mensaje");
    EXPECT_EQ(boxes->last().icon, Icon::Warning);
}

TEST_F(GestorMensajes, LaCacheGuardaQuinientosTextosYSacaElMasAntiguo) {
    ScopedRecordingBoxes boxes;
    inicializar();
    for (int i = 1; i <= clsGestorMensajes::kMaximoCache; ++i)
        EXPECT_EQ(gestor.strMensaje("MAS", i, "C"), QString("texto %1").arg(i));
    EXPECT_EQ(gestor.lngCantidadCache(), 500);
    cambiarTextos();
    EXPECT_EQ(gestor.strMensaje("MAS", 1, "C"), "texto 1");  // still held; reading does not refresh it
    EXPECT_EQ(gestor.strMensaje("MAS", 501, "C"), "NUEVO texto 501");
    EXPECT_EQ(gestor.lngCantidadCache(), 500);
    // Text 2 has to be checked before 1 is read again: 501 took the place of 1, and the return of
    // 1 would in turn push out 2, by then the oldest.
    EXPECT_EQ(gestor.strMensaje("MAS", 2, "C"), "texto 2");
    EXPECT_EQ(gestor.strMensaje("MAS", 1, "C"), "NUEVO texto 1");  // dropped, read again
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(GestorMensajes, UnTextoVacioNoSeGuardaYSeLeeCadaVez) {
    ScopedRecordingBoxes boxes;
    inicializar();
    EXPECT_EQ(gestor.strMensaje("PAN", 13, "C"), "");
    EXPECT_EQ(gestor.lngCantidadCache(), 0);
    bd.ejecutar("UPDATE MENSAJES SET TXT_CAS = 'Ahora si' WHERE CODIGO = 13;");
    EXPECT_EQ(gestor.strMensaje("PAN", 13, "C"), "Ahora si");
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(GestorMensajes, UnTextoNuloDaVacioTrasSuCuadro) {
    ScopedRecordingBoxes boxes;
    inicializar();
    EXPECT_EQ(gestor.strMensajeInmediato("NUL", 14, "E"), "");
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Mensaje Inmediato");
    EXPECT_EQ(gestor.lngCantidadCache(), 0);
}

TEST_F(GestorMensajes, CargarTablaMensajes) {
    ScopedRecordingBoxes boxes;
    inicializar("CON", "PAN");
    EXPECT_FALSE(gestor.booCargarTablaMensajes("  "));
    cambiarTextos();
    EXPECT_TRUE(gestor.booCargarTablaMensajes(" pan "));  // its own group: nothing is read
    EXPECT_EQ(gestor.strMensaje("PAN", 12, "C"), "Falta el NIF");
    EXPECT_TRUE(gestor.booCargarTablaMensajes("dup2"));  // a group without rows
    EXPECT_EQ(gestor.tablaLocal().strNombre, "DUP2");
    EXPECT_EQ(gestor.tablaLocal().lngCantidadTextos(), 0);
    // This call does read the database, because DUP2 has replaced PAN as the local group.
    EXPECT_TRUE(gestor.booCargarTablaMensajes("PAN"));
    EXPECT_EQ(gestor.strMensaje("PAN", 12, "C"), "NUEVO Falta el NIF");
    EXPECT_EQ(gestor.strMensaje("CON", 1, "C"), "Aceptar");  // the global group stays
    EXPECT_EQ(boxes->count(), 0);
}

// Both tables under one name: the global one answers.
TEST_F(GestorMensajes, ConElMismoNombreGanaLaTablaGlobal) {
    ScopedRecordingBoxes boxes;
    inicializar("CON", "PAN");
    cambiarTextos();
    EXPECT_TRUE(gestor.booCargarTablaMensajes("con"));
    EXPECT_EQ(gestor.tablaLocal().strNombre, "CON");
    EXPECT_EQ(gestor.tablaLocal().strMensaje(1, "C"), "NUEVO Aceptar");
    EXPECT_EQ(gestor.strMensaje("CON", 1, "C"), "Aceptar");
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(GestorMensajes, UnaBaseDeDatosQueNoAbreDejaLosGruposCargados) {
    inicializar("CON", "PAN");
    ScopedRecordingBoxes boxes;
    EXPECT_FALSE(gestor.booInicializar(bd.carpeta() + "/NOEXISTE.MDB", "CON", "PAN").toBool());
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Conectar Servidor de Mensajes");
    EXPECT_EQ(boxes->last().icon, Icon::Information);
    EXPECT_EQ(gestor.strMensaje("CON", 1, "E"), "Onartu");
    EXPECT_EQ(gestor.strMensaje("PAN", 12, "C"), "Falta el NIF");
    // DUP is in neither loaded group and was not cached, so it needs the database. The first
    // database holds Dos for it, yet the answer is empty: after the failed attempt the earlier
    // connection no longer serves.
    EXPECT_EQ(gestor.strMensaje("DUP", 2, "C"), "");
    EXPECT_EQ(boxes->last().title, "Mensaje Inmediato");
}

TEST_F(GestorMensajes, UnNumeroRepetidoHaceFallarLaCargaPeroCargaLosDemas) {
    ScopedRecordingBoxes boxes;
    EXPECT_FALSE(gestor.booInicializar(bd.ruta(), "CON", "DUP").toBool());
    // The single repeated row of DUP raises two boxes. Loading goes on past it: number 2 is there,
    // and number 1 keeps the text of its first row.
    ASSERT_EQ(boxes->count(), 2);
    EXPECT_EQ(boxes->boxes()[0].title, "Agregar Mensaje");
    EXPECT_EQ(boxes->boxes()[1].title, "Agregar Mensaje");
    boxes->clear();
    EXPECT_EQ(gestor.tablaLocal().strMensaje(2, "E"), "Bi");
    EXPECT_EQ(gestor.tablaLocal().strMensaje(1, "C"), "Uno");
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(GestorMensajes, UnGrupoSinFilasCargaVacioYCadaPeticionAvisa) {
    ScopedRecordingBoxes boxes;
    inicializar("CON", "VACIO");
    EXPECT_EQ(gestor.strMensaje("vacio", 1, "C"), "");
    EXPECT_EQ(gestor.strMensaje("vacio", 1, "C"), "");
    ASSERT_EQ(boxes->count(), 2);
    EXPECT_EQ(boxes->last().text, QString::fromUtf8("No se encuentra el mensaje número '1':'C' en la tabla 'VACIO'"));
}

TEST_F(GestorMensajes, AntesDeInicializarCadaPeticionFallaConSuCuadro) {
    ScopedRecordingBoxes boxes;
    // PAN matches no loaded table, so the request goes on to the database and fails there. The
    // empty group further down matches the still unnamed global table and fails in that lookup,
    // hence the other title.
    EXPECT_EQ(gestor.strMensaje("PAN", 12, "C"), "");
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Mensaje Inmediato");
    EXPECT_EQ(gestor.strMensaje("", 1, "C"), "");  // the nameless global table
    EXPECT_EQ(boxes->last().title, "Mensaje");
}

TEST_F(GestorMensajes, TablaYColumnasConfigurables) {
    ScopedRecordingBoxes boxes;
    gestor.strTabla = "TEXTOS";
    gestor.strCampoObjeto = "GRUPO";
    gestor.strCampoCodigo = "NUM";
    gestor.strCampoCas = "ES";
    gestor.strCampoEus = "EU";
    inicializar();
    EXPECT_EQ(gestor.strMensaje("CON", 1, "E"), "Ados");
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(GestorMensajes, UnNombreDeTablaQueNoSePuedeEntrecorchetarNoLlegaAlSQL) {
    ScopedRecordingBoxes boxes;
    // The closing bracket would end a bracketed table name early and turn the rest into SQL. The
    // load refuses the name with one box, though both a global and a local group were asked for.
    gestor.strTabla = "MENSAJES] WHERE 1=1; --";
    EXPECT_FALSE(gestor.booInicializar(bd.ruta(), "CON", "CON").toBool());
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Cargar Tabla");
}

// A null text makes the load fail, while the empty text of PAN 13 loads without trouble. The local
// table has taken the new name by then, so it is called NUL but holds nothing.
TEST_F(GestorMensajes, UnTextoNuloHaceFallarLaCargaDelGrupo) {
    ScopedRecordingBoxes boxes;
    EXPECT_FALSE(gestor.booInicializar(bd.ruta(), "CON", "NUL").toBool());
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Cargar Tabla");
    EXPECT_EQ(gestor.tablaLocal().strNombre, "NUL");
    EXPECT_EQ(gestor.tablaLocal().lngCantidadTextos(), 0);
}

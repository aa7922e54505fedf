// Repeating tables seen through the format's listings and walks: every row
// of a table gives its own lines, positions and list-box entries.

#include "FilesTestSupport.h"
#include "testing/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

using core::Coleccion;
using files::clsProcesadorFicheros;
using files::clsTabla;
using files_test::claves;
using files_test::coleccion;

namespace {

// Each test loads the formats anew, so changes to a processor's data stay within one test.
struct Loaded {
    Loaded() { EXPECT_TRUE(p.booFormatos_Cargar(files_test::fixturePath())); }
    clsProcesadorFicheros p;
};

// R02: TIPO_REG (1-3), ORDEN (4-7), table SOCIOS of 3 rows of NIF (TXT 9) and
// CUOTA (DEC3 8), row length 17, starting at 8; FINAL (59-60).
struct Entrada {
    // Runs on through the table rows, so NIF is number 3, 5 and 7.
    int numero;
    int inicio;
    int fin;
    const char *tipo;
    const char *defecto;
    const char *nombre;
};
// A row field starts at its place in row 1 plus 17 for each row before it: NIF at 8, 25 and 42,
// CUOTA at 17, 34 and 51. The table ends at 8 + 3 * 17 - 1 = 58, and FINAL follows at 59.
const Entrada kR02[] = {
    {1, 1, 3, "TXT", "R02", "TIPO_REG"},   {2, 4, 7, "NUM", "0", "ORDEN"},        {3, 8, 16, "TXT", "", "NIF"},
    {4, 17, 24, "DEC3", "0.000", "CUOTA"}, {5, 25, 33, "TXT", "", "NIF"},         {6, 34, 41, "DEC3", "0.000", "CUOTA"},
    {7, 42, 50, "TXT", "", "NIF"},         {8, 51, 58, "DEC3", "0.000", "CUOTA"}, {9, 59, 60, "TXT", "FF", "FINAL"},
};

}  // namespace

TEST(TableListing, ReportLinesGiveEachRowItsOwnPositions) {
    Loaded l;
    testing_support::ScopedRecordingBoxes boxes;
    const auto formato = l.p.colFormatos().Item(QStringLiteral("R02")).as<files::ClsFormato>();
    Coleccion lineas;
    formato->ObtenerInforme(lineas);
    ASSERT_EQ(lineas.Count(), 3 + 9 + 2);
    for (const Entrada &e : kR02) {
        SCOPED_TRACE(e.numero);
        const QString linea = lineas.Item(3 + e.numero).toString();
        EXPECT_EQ(linea.size(), 85);
        // Three right-aligned columns of five, each followed by a blank, make up these 18
        // characters.
        EXPECT_EQ(linea.left(18), QStringLiteral("%1 %2 %3 ").arg(e.numero, 5).arg(e.inicio, 5).arg(e.fin, 5));
        EXPECT_EQ(linea.mid(30, 5).trimmed(), e.tipo);
        EXPECT_EQ(linea.mid(35, 10).trimmed(), e.defecto);
        EXPECT_EQ(linea.mid(45).trimmed(), e.nombre);
    }
    EXPECT_EQ(lineas.Item(14).toString(), "    Formato: R02  tiene longitud de Registro 60");
    EXPECT_EQ(boxes->count(), 0);
}

TEST(TableListing, DataEntriesGiveEachRowItsOwnPositions) {
    Loaded l;
    testing_support::ScopedRecordingBoxes boxes;
    Coleccion datos;
    l.p.ObtenerDatosFormato(QStringLiteral("R02"), datos);
    // Nine entries for five defined fields: the two table fields count once per row.
    ASSERT_EQ(datos.Count(), 9);
    for (const Entrada &e : kR02) {
        SCOPED_TRACE(e.numero);
        const auto entrada = datos.Item(e.numero).as<Coleccion>();
        // Checked with ASSERT because the items below are read by position.
        ASSERT_EQ(entrada->Count(), 13);
        EXPECT_EQ(entrada->Item(1).toString(), "R02");
        EXPECT_EQ(entrada->Item(2).toLong(), e.numero);
        EXPECT_EQ(entrada->Item(3).toLong(), e.inicio);
        EXPECT_EQ(entrada->Item(4).toLong(), e.fin);
        EXPECT_EQ(entrada->Item(6).toString(), e.tipo);
        EXPECT_EQ(entrada->Item(7).toString(), e.defecto);
        EXPECT_EQ(entrada->Item(8).toString(), e.nombre);
    }
    EXPECT_EQ(boxes->count(), 0);
}

TEST(TableListing, ListBoxWalksEveryRowAndConsumesTheValuesItShows) {
    Loaded l;
    testing_support::ScopedRecordingBoxes boxes;
    // SOCIO holds values for one row, though the table has three.
    auto mao =
        claves({{"DECLARACION", claves({{"ORDEN", "12"}})}, {"SOCIO", claves({{"NIF", "A1"}, {"CUOTA", "1.500"}})}});
    Coleccion lineas;
    // Row 1 takes both values of SOCIO; rows 2 and 3 find no NIF left, which
    // ends each of those rows and makes the walk answer False.
    EXPECT_FALSE(l.p.booLstbox_Maestro_For(QStringLiteral("r02"), *mao, lineas));
    QStringList texto;
    // Starts at 4 to pass over the three heading lines.
    for (int i = 4; i <= lineas.Count(); ++i) texto << lineas.Item(i).toString();
    EXPECT_EQ(texto, (QStringList{" ", "    Objeto: DECLARACION", " ", "    Propiedad  ORDEN 12", " ",
                                  "    Objeto: SOCIO", " ", "    Propiedad  NIF A1", "    Propiedad  CUOTA 1.500"}));
    // One box each for rows 2 and 3. A row ends at its missing NIF, so its CUOTA is not asked for
    // and adds no box.
    ASSERT_EQ(boxes->count(), 2);
    for (const auto &b : boxes->boxes()) EXPECT_EQ(b.title, "Carga de Listbox");
    // Shown values are removed from the caller's own collection, so a second walk over it would
    // find them gone.
    EXPECT_EQ(mao->Item(QStringLiteral("SOCIO")).as<Coleccion>()->Count(), 0);
}

TEST(TableListing, ListBoxOfAnEmptyCollectionWarnsOncePerListedField) {
    Loaded l;
    testing_support::ScopedRecordingBoxes boxes;
    Coleccion mao;
    Coleccion lineas;
    lineas.Add(QStringLiteral("old"));
    // True although nothing was found: the walk answers differently for an empty collection than
    // for one that runs out of values, and it goes on to CUOTA after a missing NIF.
    EXPECT_TRUE(l.p.booLstbox_Maestro_For(QStringLiteral("R02"), mao, lineas));
    // Header, then one heading per object: the table's rows share SOCIO's.
    EXPECT_EQ(lineas.Count(), 3 + 3 + 3);
    EXPECT_EQ(lineas.Item(8).toString(), "    Objeto: SOCIO");
    ASSERT_EQ(boxes->count(), 1 + 3 * 2) << "ORDEN, then NIF and CUOTA in each of 3 rows";
    EXPECT_EQ(boxes->last().text, "La colección esta incompleta ,faltan datos");
    EXPECT_EQ(boxes->last().title, "Carga de Listbox");
}

TEST(TableListing, ATableWithoutRowFieldsCannotBePlacedAndKeepsTheRunningPosition) {
    testing_support::ScopedRecordingBoxes boxes;
    clsTabla tabla;
    tabla.AsignarPropiedades(*coleccion({"F", "TAB", "T", "3", "0"}));
    // A start other than zero or one, so that a reset of the position would show.
    int32_t posicion = 21;
    EXPECT_FALSE(tabla.booAgregar_LngIni_Campos(posicion));
    EXPECT_EQ(posicion, 21);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Longitud Inicial Campo");
}

// A field's definition: properties, positions, the definition check and the
// viewer attributes.

#include "FilesTestSupport.h"
#include "testing/RecordingMessageBoxes.h"

#include <QHash>
#include <gtest/gtest.h>

using core::Coleccion;
using files::ClsCampo;
using files_test::claves;
using files_test::coleccion;

namespace {

// Builds a field from the columns of a definition line: record type, counter, name, type, length,
// blind value, defines-type mark, description, mandatory mark, object, property and viewer
// attributes. Columns not given are empty.
ClsCampo::Ptr desdeLinea(std::initializer_list<QString> columnas) {
    // As the loader gives them: padded to 14 columns.
    auto items = coleccion(columnas);
    while (items->Count() < 14) items->Add(QString());
    auto c = std::make_shared<ClsCampo>();
    c->AsignarPropiedades(*items, false);
    return c;
}

// The keyed definition values of the check, with the given overrides.
core::ColeccionPtr definicion(std::initializer_list<std::pair<const char *, const char *>> valores) {
    // The defaults form a definition that passes every rule, so a case only names the values it
    // changes and its errors come from those alone.
    QHash<QString, QString> v = {{"CPO_CON", "12"}, {"CPO_NOM", "NIF"}, {"CPO_TIP", "TXT"}, {"CPO_LON", "9"},
                                 {"CPO_CIE", ""},   {"CPO_DEF", ""},    {"CPO_PRO", ""},    {"CPO_OBJ", ""}};
    // An override replaces the default under the same key; a misspelt key would add a new entry
    // and leave the default in force.
    for (const auto &[k, val] : valores) v[QString::fromUtf8(k)] = QString::fromUtf8(val);
    auto c = Coleccion::create();
    // QHash has no defined order, so the values arrive in varying order and the check has to read
    // them by key.
    for (auto it = v.cbegin(); it != v.cend(); ++it) c->Add(it.value(), it.key());
    return c;
}

// Flattens each error, itself a collection with the keys CAMPO and MENSAJE, to one text. Every
// item must be such a collection, because the result of the conversion is used without a test.
QStringList errores(const Coleccion &c) {
    QStringList out;
    for (const core::Variant &v : c) {
        const auto e = v.as<Coleccion>();
        out << e->Item(QStringLiteral("CAMPO")).toString() + QStringLiteral(": ") +
                   e->Item(QStringLiteral("MENSAJE")).toString();
    }
    return out;
}

}  // namespace

TEST(FieldDefinition, PropertiesFromALine) {
    testing_support::ScopedRecordingBoxes boxes;
    // The values mix case, blanks and leading zeros on purpose. Names, types and attributes come
    // out in upper case and the name is trimmed, but the description keeps its case and its outer
    // blanks.
    const auto c = desdeLinea({"R01", "0012", " nif ", "ne+", "10", "filler", "s", "  Nif del Declarante ", "S",
                               "declarante", "nif", "oculto,"});
    EXPECT_EQ(c->lngContador(), 12);
    EXPECT_EQ(c->strNombreCampo(), "NIF");
    EXPECT_EQ(c->strTipoCampo(), "NE+");
    EXPECT_EQ(c->intLongCampo(), 10);
    // The declared length is 10, and the type NE+ adds 4 positions for its prefix and suffix.
    EXPECT_EQ(c->lngLongRealCampo(), 14);
    EXPECT_EQ(c->strCampoCiego(), "FILLER");
    EXPECT_TRUE(c->booDefineTipo());
    EXPECT_EQ(c->strCampoDescripcion(), "  Nif del Declarante ");
    EXPECT_TRUE(c->booObligatorio());
    EXPECT_EQ(c->strObjeto(), "DECLARANTE");
    EXPECT_EQ(c->strPropiedad(), "NIF");
    EXPECT_EQ(c->strTipoVisor(), "OCULTO,");
    EXPECT_EQ(boxes->count(), 0);

    // A counter that is not a number becomes 0, the same value as a dash, so the field ends up
    // without a counter.
    for (const char *contador : {"-", "abc", ""})
        EXPECT_EQ(desdeLinea({"R01", contador, "A", "TXT", "1"})->lngContador(), 0) << contador;
    EXPECT_EQ(desdeLinea({"R01", "1", "A", "TXT", "abc"})->intLongCampo(), 0);
}

TEST(FieldDefinition, LengthAboveTheShortRangeShowsItsBox) {
    testing_support::ScopedRecordingBoxes boxes;
    // The length is held in a 16-bit range whose top is 32767. 40000 does not fit, so a box
    // appears and the length stays 0.
    const auto c = desdeLinea({"R01", "1", "A", "TXT", "40000"});
    EXPECT_EQ(c->intLongCampo(), 0);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Asignar Propiedades");
}

TEST(FieldDefinition, PositionsInAndOutsideTables) {
    testing_support::ScopedRecordingBoxes boxes;
    auto c = desdeLinea({"R02", "1", "NIF", "TXT", "9"});
    // The position is passed in and moved on by the call: the field takes 21 as its start and
    // leaves 21 + 9 = 30 for the next field.
    int32_t posicion = 21;
    ASSERT_TRUE(c->booAgregar_LngIni_Campos(true, posicion, 15));
    EXPECT_EQ(posicion, 30);
    EXPECT_EQ(c->lngPosicionInicial(1), 21);
    // Each row shifts the field by the row length, so row 3 starts at 21 + 2 * 15 = 51.
    EXPECT_EQ(c->lngPosicionInicial(3), 51);
    EXPECT_EQ(c->lngPosicionFinal(3), 60);
    EXPECT_EQ(boxes->count(), 0);
    // Rows count from 1 in a table. Asking for row 0 shows a box and gives 0, which is not a valid
    // position.
    EXPECT_EQ(c->lngPosicionInicial(0), 0);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Posición Inicial");
    EXPECT_EQ(boxes->last().text, "Debe especificar el número de la fila del campo que desea recuperar.");

    // Outside a table the row number has no effect: rows 0 and 7 both give the one start position.
    auto plano = desdeLinea({"R02", "1", "A", "TXT", "4"});
    posicion = 7;
    ASSERT_TRUE(plano->booAgregar_LngIni_Campos(false, posicion, 0));
    EXPECT_EQ(plano->lngPosicionInicial(0), 7);
    EXPECT_EQ(plano->lngPosicionInicial(7), 7);

    // A row length of 0 is refused for a table field, since every row would then start at the same
    // place.
    posicion = 1;
    EXPECT_FALSE(c->booAgregar_LngIni_Campos(true, posicion, 0));
    EXPECT_EQ(boxes->last().title, "Establecer posiciones iniciales");
    EXPECT_EQ(boxes->last().text, "La longitud de la fila no puede ser 0 en un campo de una tabla.");
}

TEST(FieldDefinition, DefinitionCheckRules) {
    // The check looks at types exactly as written, so num is unknown here although loading a line
    // converts case. A signed type needs at least 2 positions and DEC3+- at least 6. FILLER is
    // accepted whatever the type and length. In the DEC3+- case the blind value xx adds no error
    // of its own, because the length has already failed.
    struct Case {
        const char *what;
        std::initializer_list<std::pair<const char *, const char *>> valores;
        QStringList esperados;
    } cases[] = {
        {"valid", {}, {}},
        {"counter dash", {{"CPO_CON", "-"}}, {}},
        {"counter empty", {{"CPO_CON", ""}}, {"CPO_CON: Falta Dato Obligatorio"}},
        {"counter letters", {{"CPO_CON", "1a"}}, {"CPO_CON: Dato No Numérico, Ni Guión"}},
        {"no name", {{"CPO_NOM", ""}}, {"CPO_NOM: Falta Dato Obligatorio"}},
        {"property without object", {{"CPO_PRO", "NIF"}}, {"CPO_OBJ: Falta Dato Obligatorio"}},
        {"object without property", {{"CPO_OBJ", "DECLARANTE"}}, {"CPO_PRO: Falta Dato Obligatorio"}},
        {"signed of length 1",
         {{"CPO_TIP", "NUM+-"}, {"CPO_LON", "1"}},
         {"CPO_LON: La longitud del campo no puede ser inferior a 2"}},
        {"lower-case type",
         {{"CPO_TIP", "num"}, {"CPO_LON", "3"}},
         {"CPO_TIP: No se encuentra el tipo del campo 'num'"}},
        {"blind value too long",
         {{"CPO_TIP", "NUM"}, {"CPO_LON", "3"}, {"CPO_CIE", "1234"}},
         {"CPO_CIE: La longitud del valor ciego no puede superar la longitud del campo"}},
        {"filler passes", {{"CPO_TIP", "NUM"}, {"CPO_LON", "1"}, {"CPO_CIE", "FILLER"}}, {}},
        {"signed decimal of length 5",
         {{"CPO_TIP", "DEC3+-"}, {"CPO_LON", "5"}, {"CPO_CIE", "xx"}},
         {"CPO_LON: La longitud del campo no puede ser inferior a 6"}},
        {"zero length", {{"CPO_LON", "0"}}, {"CPO_LON: La longitud de un campo no puede ser 0"}},
        {"length not a number", {{"CPO_LON", "9a"}}, {"CPO_LON: Dato no Numérico"}},
        {"numeric blind value",
         {{"CPO_TIP", "NUM"}, {"CPO_LON", "3"}, {"CPO_CIE", "A1"}},
         {"CPO_CIE: Dato no Numérico"}},
        {"signed blind value",
         {{"CPO_TIP", "NUM+-"}, {"CPO_LON", "3"}, {"CPO_CIE", "12"}},
         {"CPO_CIE: Dato no Numérico con signo"}},
        {"decimal blind value",
         {{"CPO_TIP", "DEC3"}, {"CPO_LON", "8"}, {"CPO_CIE", "1.5"}},
         {"CPO_CIE: Dato no Numérico con 3 decimales"}},
    };
    for (const Case &k : cases) {
        // A recorder per case keeps the boxes of one definition, such as the one for an unknown
        // type, away from the next.
        testing_support::ScopedRecordingBoxes boxes;
        Coleccion out;
        // This plain text would break errores(), which expects collections, so the comparison also
        // proves that the check empties the list first.
        out.Add(QStringLiteral("old"));
        // The check runs on an empty field object: everything it judges comes from the values
        // passed in, not from the object's own properties.
        const bool ok = ClsCampo().booValidarCampo(*definicion(k.valores), out);
        EXPECT_EQ(errores(out), k.esperados) << k.what;
        EXPECT_EQ(ok, k.esperados.isEmpty()) << k.what;
    }
}

TEST(FieldDefinition, UnknownTypeCheckShowsTheUnknownTypeBoxForTheLengthRule) {
    testing_support::ScopedRecordingBoxes boxes;
    Coleccion out;
    // The unknown type has two effects: the error in the list and one box, raised when the length
    // rule looks the type up.
    ClsCampo().booValidarCampo(*definicion({{"CPO_TIP", "num"}, {"CPO_LON", "3"}}), out);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, "Tipo de campo desconocido 'num'");
}

TEST(FieldDefinition, MissingKeyShowsItsBoxAndFails) {
    testing_support::ScopedRecordingBoxes boxes;
    Coleccion out;
    auto valores = definicion({});
    // An empty CPO_DEF is accepted, but an absent one is not: the lookup fails, a box appears and
    // the check returns false.
    valores->Remove(QStringLiteral("CPO_DEF"));
    EXPECT_FALSE(ClsCampo().booValidarCampo(*valores, out));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Validar Campo");
}

TEST(FieldDefinition, FieldWhoseDefinitionFailsWritesNoLine) {
    testing_support::ScopedRecordingBoxes boxes;
    // Length 0 breaks the definition rules, so the field checks itself before writing, adds no
    // line and shows the error as key and message in a box.
    const auto c = desdeLinea({"R01", "1", "A", "TXT", "0"});
    Coleccion lineas;
    EXPECT_FALSE(c->booFicheroFormato(QStringLiteral("R01"), QStringLiteral("|"), lineas));
    EXPECT_EQ(lineas.Count(), 0);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Campo");
    EXPECT_EQ(boxes->last().text, "CPO_LON - La longitud de un campo no puede ser 0");
}

TEST(FieldDefinition, ViewerAttributes) {
    // A comma ends an attribute, so a last piece without one is ignored: FILLER alone yields
    // nothing and the field stays importable. Empty pieces are skipped, and the others are trimmed
    // and put in upper case. FILLER and IMPORTACION_OCULTO each make a field not importable, while
    // VISIBLE does not.
    struct Case {
        const char *visor;
        const char *atributos;
        bool importable;
    } cases[] = {
        {"FILLER,OCULTO,", "FILLER|OCULTO", false},
        {"FILLER", "", true},
        {",,FILLER,", "FILLER", false},
        {" importacion_oculto , ", "IMPORTACION_OCULTO", false},
        {"VISIBLE,", "VISIBLE", true},
    };
    testing_support::ScopedRecordingBoxes boxes;
    for (const Case &k : cases) {
        const auto c = desdeLinea({"R01", "1", "A", "TXT", "1", "", "", "", "", "", "", QString::fromUtf8(k.visor)});
        Coleccion atributos;
        c->ObtenerAtributosTipoVisor(atributos);
        EXPECT_EQ(files_test::texts(atributos), QString::fromUtf8(k.atributos)) << k.visor;
        EXPECT_EQ(c->booImportable(), k.importable) << k.visor;
    }
    EXPECT_EQ(boxes->count(), 0);
    // The second X repeats one already held, so it is left out with a box. The text ends with the
    // field name and the viewer value, which lets the user find the definition at fault.
    const auto doble = desdeLinea({"R01", "1", "A", "TXT", "1", "", "", "", "", "", "", "X,X,"});
    Coleccion atributos;
    doble->ObtenerAtributosTipoVisor(atributos);
    EXPECT_EQ(atributos.Count(), 1);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Obtener Atributos Tipo Visor");
    EXPECT_TRUE(boxes->last().text.endsWith("\r\nA(X,X,|X)"));
}

TEST(FieldDefinition, Listings) {
    testing_support::ScopedRecordingBoxes boxes;
    // The name is longer than the summary's name column and the counter is 0, to show how the
    // listings treat both.
    const auto c =
        desdeLinea({"R01", "0", "UN_NOMBRE_DE_CAMPO_MUY_LARGO", "NUM", "3", "", "", "Descripción", "", "", "", ""});
    int32_t posicion = 4;
    c->booAgregar_LngIni_Campos(false, posicion, 0);
    Coleccion lista;
    c->PropiedadesGrid(lista);
    // A counter of 0 is listed as a dash, the same sign a definition line uses for it.
    EXPECT_TRUE(lista.Item(1).toString().startsWith("-\tUN_NOMBRE_DE_CAMPO_MUY_LARGO\tNUM\t3\t"));
    const QString resumen = c->strResumenPropiedades();
    // The summary has fixed columns, so its size does not depend on the content: the name is cut
    // to the 18 characters from offset 3, and the next column starts at 21.
    EXPECT_EQ(resumen.size(), 99);
    EXPECT_EQ(resumen.mid(3, 18), "UN_NOMBRE_DE_CAMPO");
    EXPECT_EQ(resumen.mid(21, 2), "N ");
    Coleccion informe;
    // The 7 passed in appears as the first column. Start 4 and length 3 give the end 4 + 3 - 1 =
    // 6, and here the name is not cut.
    c->ObtenerInforme(0, informe, 7);
    EXPECT_EQ(informe.Item(1).toString(),
              QStringLiteral("    7     4     6     3       NUM  0         UN_NOMBRE_DE_CAMPO_MUY_LARGO            "));
    Coleccion datos;
    c->ObtenerDatosCampo(7, 0, datos);
    EXPECT_EQ(files_test::texts(datos), "7|4|6|3|NUM|0|UN_NOMBRE_DE_CAMPO_MUY_LARGO|Descripción|False|False|3|");
    Coleccion tipos;
    // The list is compared as a whole, so adding a type or changing the order has to be reflected
    // here.
    c->ObtenerListaTipos(tipos);
    EXPECT_EQ(files_test::texts(tipos), "TXT|NUM|NUM+-|DEC3+-|DEC3|INE+|NE+|NNE+|NE+-|NNE+-|CENT+-|CENT|CENT3+-|CENT3");
    EXPECT_EQ(boxes->count(), 0);
}

/*
 * Checks the loading of formats, bindings and captions into clsGestorPantallas, and the rules for
 * a single clsFormato. Single formats are loaded from a collection built in memory, while whole
 * loads go through LoadedScreens, which fills a database from SQL text. The manager loads formats
 * first, then bindings, then captions, and stops at the first table that fails, so the later
 * collections show how far it got. Failures are observed as recorded message boxes, which is why a
 * recorder is declared before the load it watches.
 */
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsFormato.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "screens/tests/ScreenTables.h"
#include "testing/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;
using screens::clsDefinicionPantalla;
using screens::clsFormato;
using screens::clsGestorPantallas;
using screens::clsInterfazPantalla;
using screens_test::formatRow;
using screens_test::LoadedScreens;
using testing_support::ScopedRecordingBoxes;

namespace {

// The 17 columns of a format row, keyed by column name.
Coleccion &formatColumns(Coleccion &c, std::initializer_list<std::pair<const char *, const char *>> given) {
    // This manager loads nothing; it just supplies the list of column names.
    clsGestorPantallas gp;
    // Each column is added even when the caller gave no value, because booCargar fails on an
    // absent column but accepts a blank one. Names in the given pairs must match exactly: a
    // misspelt one is ignored without notice and its column stays blank.
    for (const Variant &name : *gp.Formatos_Campos) {
        QString value;
        for (const auto &[k, v] : given)
            if (name.toString() == QLatin1String(k)) value = QString::fromUtf8(v);
        c.Add(value, name.toString());
    }
    // The caller's own collection comes back, so the call can be nested inside booCargar while the
    // caller still owns the row.
    return c;
}

// Lists a screen's bindings in stored order as control(index), for example "txt(2)". Positions
// count from 1 and follow the table's columns, so 4 is the control name and 5 its index. The
// screen must exist in Interfaces.
QStringList bindingControls(const clsGestorPantallas &gp, const char *screen) {
    QStringList out;
    for (const Variant &row : *gp.Interfaces->Item(screen).as<clsInterfazPantalla>()->Controles)
        out << row.as<Coleccion>()->Item(4).toString() + u'(' + row.as<Coleccion>()->Item(5).toString() + u')';
    return out;
}

// The rows are deliberately out of order: F_B comes before F_A, txt before cbo, and label 1 before
// label 0. The NOMBRE row is there twice, identical in every column, and has to end up as one
// binding. The format 'nif' is in lower case to be matched with NIF.
const char *kRows =
    "INSERT INTO INTERFACES_PAN VALUES ('F_B', 'DECLARANTE', 'NIF', 'txt', 2, 'CUSTOM_TEXTBOX', 'nif', 'IZQ'),"
    " ('F_B', 'DECLARANTE', 'NOMBRE', 'txt', 10, 'CUSTOM_TEXTBOX', '', ''),"
    " ('F_B', 'DECLARANTE', 'NOMBRE', 'txt', 10, 'CUSTOM_TEXTBOX', '', ''),"
    " ('F_A', 'DECLARACION', 'FECHA', 'txtFecha', -1, 'TEXTBOX', 'FECHA', 'DER'),"
    " ('F_B', 'DECLARANTE', 'TIPO', 'cbo', -1, 'COMBO', '', '');"
    "INSERT INTO DEFINICIONES_PAN VALUES ('F_A', 'F_A', -1, 'Declaración', 'Aitorpena', 'FORM'),"
    " ('F_A', 'lbl', 1, 'Fecha', 'Data', 'LABEL'), ('F_A', 'lbl', 0, 'Nombre', 'Izena', 'LABEL');";

}  // namespace

TEST(clsFormato, LoadsByGenericKind) {
    // The generic kind decides which columns count. IMPORTE turns the given 4 decimals into 2 and
    // takes length 21 when none is given. FECHA is 10 long even if the row says 3, and HORA is 8.
    // TEXTO drops its length of 30 to 0, and a NUMERO length of -5 also becomes 0. An unmarked
    // sign means false for IMPORTE and NUMERO, but true for the other kinds.
    struct Case {
        std::initializer_list<std::pair<const char *, const char *>> row;
        int longitud, decimales;
        bool signo, cualquier, digitos, miles;
        int boxes;
    } cases[] = {
        {{{"FORMATO", " imp "}, {"FORMATO_GENERICO", "importe"}, {"DECIMALES", "4"}, {"SEPARADORES_MILES", "s"}},
         21,
         2,
         false,
         true,
         false,
         true,
         0},
        {{{"FORMATO", "N"}, {"FORMATO_GENERICO", "NUMERO"}, {"SIGNO", "X"}}, 0, 0, true, true, false, false, 0},
        {{{"FORMATO", "N"}, {"FORMATO_GENERICO", "NUMERO"}, {"LONGITUD", "-5"}, {"DECIMALES", "2"}},
         0,
         2,
         false,
         true,
         false,
         false,
         0},
        {{{"FORMATO", "T"},
          {"FORMATO_GENERICO", "TEXTO"},
          {"LONGITUD", "30"},
          {"CUALQUIER_CARACTER", "N"},
          {"DIGITOS", "S"}},
         0,
         0,
         true,
         false,
         true,
         false,
         0},
        {{{"FORMATO", "T"}, {"FORMATO_GENERICO", "TEXTO"}, {"CUALQUIER_CARACTER", "S"}, {"DIGITOS", "S"}},
         0,
         0,
         true,
         true,
         false,
         false,
         1},
        {{{"FORMATO", "F"}, {"FORMATO_GENERICO", "FECHA"}, {"LONGITUD", "3"}}, 10, 0, true, true, false, false, 0},
        {{{"FORMATO", "H"}, {"FORMATO_GENERICO", "HORA"}}, 8, 0, true, true, false, false, 0},
        {{{"FORMATO", "C"}, {"FORMATO_GENERICO", "CODIGO"}, {"LONGITUD", "5"}, {"CEROS_IZQUIERDA", "S"}},
         5,
         0,
         true,
         true,
         false,
         false,
         0},
        {{{"FORMATO", "X"}, {"FORMATO_GENERICO", "FECHAS"}, {"LONGITUD", "7"}, {"SIGNO", "N"}},
         0,
         0,
         true,
         true,
         false,
         false,
         1},
    };
    for (const auto &c : cases) {
        ScopedRecordingBoxes boxes;
        Coleccion row;
        clsFormato f;
        // The load succeeds even in the two cases that show a box. TEXTO with both "any character"
        // and digits marked keeps the first and clears the second; the unknown kind FECHAS ignores
        // its length of 7 and its sign mark.
        EXPECT_TRUE(f.booCargar(formatColumns(row, c.row)));
        // Set after the load because the trace text is read from the loaded format.
        SCOPED_TRACE(f.strFormato.toStdString() + " " + f.strFormatoGenerico.toStdString());
        EXPECT_EQ(f.lngLongitud, c.longitud);
        EXPECT_EQ(f.lngDecimales, c.decimales);
        EXPECT_EQ(f.booSigno, c.signo);
        EXPECT_EQ(f.booCualquierCaracter, c.cualquier);
        EXPECT_EQ(f.booDigitos, c.digitos);
        EXPECT_EQ(f.booSeparadoresMiles, c.miles);
        // Stops here on a wrong count, since last() below needs a recorded box.
        ASSERT_EQ(boxes->count(), c.boxes);
        if (c.boxes) {
            EXPECT_TRUE(boxes->last().title == u"Cargar Formato" || boxes->last().title == u"Cargar Formatos");
        }
    }
    ScopedRecordingBoxes boxes;
    clsFormato f;
    Coleccion row;
    formatColumns(row,
                  {{"FORMATO", "T"}, {"FORMATO_GENERICO", "TEXTO"}, {"CUALQUIER_CARACTER", "S"}, {"DIGITOS", "S"}});
    f.booCargar(row);
    EXPECT_EQ(boxes->last().text,
              "Error al cargar el formato de pantalla 'T'\r\nEn un campo del tipo 'TEXTO' si ha marcado la opción "
              "'Cualquier Caracter', no puede utilizar ninguna de las siguientes opciones: 'Alfabetico', 'Digitos', "
              "'Espacios', 'Otros Caracteres'.");
    // Two columns are present and the rest are absent, not blank, which makes the load return
    // false.
    Coleccion missing;
    missing.Add(QString("F"), "FORMATO");
    missing.Add(QString("NUMERO"), "FORMATO_GENERICO");
    EXPECT_FALSE(f.booCargar(missing)) << "a missing column fails the load";
    EXPECT_EQ(boxes->last().title, "Cargar");
}

TEST(clsFormato, Marks) {
    // A mark is trimmed and compared without regard to case: x, s, 1 and true count as set. Other
    // text does not, so "abc" is false just like "n" or "0".
    struct Case {
        const char *mark;
        bool value;
    } cases[] = {{"x", true},    {" s ", true}, {"n", false},   {"", false},     {"1", true},
                 {"abc", false}, {"0", false},  {"True", true}, {"false", false}};
    for (const auto &c : cases) EXPECT_EQ(clsFormato::booValorMarca(QString::fromLatin1(c.mark)), c.value) << c.mark;
}

TEST(clsGestorPantallas, LoadsTheThreeTables) {
    ScopedRecordingBoxes boxes;
    LoadedScreens s(formatRow("NIF", "TEXTO") + formatRow("FECHA", "FECHA") + QString::fromUtf8(kRows));
    ASSERT_TRUE(s.loaded());
    EXPECT_EQ(boxes->count(), 0) << "empty FORMATO, and 'nif' found as NIF";
    clsGestorPantallas &gp = s.manager();
    EXPECT_EQ(gp.Formatos->Count(), 2);
    ASSERT_EQ(gp.Interfaces->Count(), 2);
    // Screens are stored in name order, so F_A is first although its rows were inserted after one
    // of F_B.
    EXPECT_EQ(gp.Interfaces->Item(1).as<clsInterfazPantalla>()->strPantalla, "F_A");
    EXPECT_EQ(bindingControls(gp, "F_B"), (QStringList{"cbo(-1)", "txt(2)", "txt(10)"})) << "CONTROL, INDICE order";
    // Lookup by key ignores case: "f_b" finds F_B.
    auto iface = gp.Interfaces->Item("f_b").as<clsInterfazPantalla>();
    EXPECT_EQ(iface->GestorPantallas, &gp);
    // Bindings are keyed by object and property, so a lookup has to build its key with
    // strClaveCampoInterfaz, which trims and upper-cases both parts.
    EXPECT_TRUE(iface->Controles->Contains(gp.strClaveCampoInterfaz(" Declarante", "nif ")));
    auto captions = gp.Definiciones->Item("F_A").as<clsDefinicionPantalla>();
    ASSERT_EQ(captions->Controles->Count(), 3);
    // Position 3 is the index column. The second caption is label 0, so captions were put in order
    // too, and the form's own row stays first.
    EXPECT_EQ(captions->Controles->Item(2).as<Coleccion>()->Item(3).toString(), "0");
    EXPECT_EQ(captions->Controles->Item(1).as<Coleccion>()->Item(5).toString(), "Aitorpena");

    // A reload keeps only the tables' current content.
    ASSERT_TRUE(gp.booCargarGestorPantallas(s.access()));
    // The same counts after a second load show that each collection was emptied first; otherwise
    // the repeated keys would collide.
    EXPECT_EQ(gp.Formatos->Count(), 2);
    EXPECT_EQ(gp.Interfaces->Count(), 2);
    EXPECT_EQ(gp.Definiciones->Count(), 1);
}

TEST(clsGestorPantallas, LoadFailures) {
    {
        ScopedRecordingBoxes boxes;
        LoadedScreens s(formatRow("A", "TEXTO") +
                        "INSERT INTO INTERFACES_PAN VALUES ('F', 'O', 'P', 'c', -1, 'TEXTBOX', 'NOPE', '');");
        EXPECT_TRUE(s.loaded()) << "a missing format is reported, the binding kept";
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->last().title, "Cargar Interfaces");
        EXPECT_EQ(boxes->last().text,
                  "Error en el control 'c(-1) de la pantalla 'F: Su formato 'NOPE' no está "
                  "definido en la tabla INTERFACES_PAN_FORMATOS.");
        EXPECT_EQ(s.manager().Interfaces->Item("F").as<clsInterfazPantalla>()->Controles->Count(), 1);
    }
    {
        ScopedRecordingBoxes boxes;
        // 'A' and 'a' make the same key. The first stays stored, the second fails the load, and
        // the bindings are not reached.
        LoadedScreens s(formatRow("A", "TEXTO") + formatRow("a", "FECHA") +
                        "INSERT INTO INTERFACES_PAN VALUES ('F', 'O', 'P', 'c', -1, 'TEXTBOX', '', '');");
        EXPECT_FALSE(s.loaded());
        EXPECT_EQ(boxes->last().title, "Cargar Formatos");
        EXPECT_EQ(s.manager().Formatos->Count(), 1);
        EXPECT_EQ(s.manager().Interfaces->Count(), 0) << "bindings not loaded after a failed format load";
    }
    {
        ScopedRecordingBoxes boxes;
        // 'O','P' and 'o','p' both give the key O_P. Unlike the fully identical rows in kRows,
        // these two differ and are not merged, so the second one collides.
        LoadedScreens s(
            "INSERT INTO INTERFACES_PAN VALUES ('F', 'O', 'P', 'a', -1, 'TEXTBOX', '', ''),"
            " ('F', 'o', 'p', 'b', -1, 'TEXTBOX', '', '');"
            "INSERT INTO DEFINICIONES_PAN VALUES ('F', 'F', -1, 'x', 'y', 'FORM');");
        EXPECT_FALSE(s.loaded()) << "one property bound twice on a screen";
        EXPECT_EQ(boxes->last().title, "Cargar Interfaces");
        EXPECT_EQ(s.manager().Definiciones->Count(), 0);
    }
    {
        ScopedRecordingBoxes boxes;
        // 'F' and 'f' are taken as two screens while rows are grouped, but they clash as keys when
        // the second is added to Interfaces.
        LoadedScreens s(
            "INSERT INTO INTERFACES_PAN VALUES ('F', 'O', 'P', 'a', -1, 'TEXTBOX', '', ''),"
            " ('f', 'O', 'Q', 'b', -1, 'TEXTBOX', '', '');");
        EXPECT_FALSE(s.loaded()) << "screen names that differ in case alone";
        EXPECT_EQ(boxes->last().title, "Agregar elemento");
    }
    {
        ScopedRecordingBoxes boxes;
        LoadedScreens s(
            "INSERT INTO INTERFACES_PAN VALUES ('', 'O', 'P', 'a', -1, 'TEXTBOX', '', ''),"
            " ('', 'O', 'Q', 'b', -1, 'TEXTBOX', '', '');");
        EXPECT_TRUE(s.loaded());
        // Both rows still share one screen object, which can be reached by position but not by
        // name.
        ASSERT_EQ(s.manager().Interfaces->Count(), 1) << "an empty screen name is stored without a key";
        EXPECT_EQ(s.manager().Interfaces->KeyAt(1), "");
        EXPECT_EQ(s.manager().Interfaces->Item(1).as<clsInterfazPantalla>()->Controles->Count(), 2);
    }
    {
        ScopedRecordingBoxes boxes;
        database_test::FixtureFolder folder;
        const QString file = folder.create("CorvaR05.MDB", "CREATE TABLE OTRA (X TEXT);");
        database::clsInterfazAlmacDAO36 access;
        access.booConectar(file, false, true);
        clsGestorPantallas gp;
        EXPECT_FALSE(gp.booCargarGestorPantallas(access)) << "no screen tables";
        // The number of boxes is left open; what matters is that the failure is reported at least
        // once.
        EXPECT_GE(boxes->count(), 1);
    }
}

TEST(clsGestorPantallas, AFailedReloadKeepsWhatTheLaterTablesHeld) {
    ScopedRecordingBoxes boxes;
    // These rows name formats that are not defined here, which is reported but does not fail the
    // load, so the manager starts with bindings, captions and no formats.
    LoadedScreens good(QString::fromUtf8(kRows));
    LoadedScreens badFormats(formatRow("A", "TEXTO") + formatRow("a", "FECHA"));
    ASSERT_TRUE(good.loaded());
    clsGestorPantallas &gp = good.manager();
    // The second database fails on its repeated format key. Its own manager is ignored; just its
    // connection is used, to reload the good one.
    EXPECT_FALSE(gp.booCargarGestorPantallas(badFormats.access()));
    // The format collection was already replaced when the load failed, so the manager now holds
    // one new format beside the old bindings and captions. A false result therefore does not mean
    // that nothing changed.
    EXPECT_EQ(gp.Formatos->Count(), 1);
    EXPECT_EQ(gp.Interfaces->Count(), 2) << "not touched";
    EXPECT_EQ(gp.Definiciones->Count(), 1);
}

TEST(clsGestorPantallas, KeysAndFormats) {
    ScopedRecordingBoxes boxes;
    LoadedScreens s(formatRow("IMP", "IMPORTE", "S", "N", "12", "", "", "S", "S"));
    clsGestorPantallas &gp = s.manager();
    EXPECT_EQ(gp.strClaveCampoInterfaz(" Declarante", "nif "), "DECLARANTE_NIF");
    EXPECT_EQ(gp.strClaveCampoInterfaz("", ""), "_");
    // A blank name counts as existing, because a binding without a format is valid.
    EXPECT_TRUE(gp.booExisteFormato("  "));
    EXPECT_TRUE(gp.booExisteFormato(" imp"));
    EXPECT_FALSE(gp.booExisteFormato("OTRO"));
    EXPECT_EQ(boxes->count(), 0);

    clsFormato f;
    // A value no load would supply here, set beforehand to show that CopiarFormato leaves this
    // field of the target alone.
    f.lngNumeroMaximoDigitos = 9;
    gp.CopiarFormato("imp", f);
    EXPECT_EQ(f.strFormato, "IMP");
    EXPECT_EQ(f.lngLongitud, 12);
    EXPECT_EQ(f.lngDecimales, 2);
    EXPECT_TRUE(f.booSeparadoresMiles && f.booMostrarCero && f.booPuntoComa);
    EXPECT_FALSE(f.booSigno);
    EXPECT_EQ(f.lngNumeroMaximoDigitos, 9) << "not copied";
    // An unknown name shows a box and leaves the target as it was, so it still holds IMP.
    gp.CopiarFormato("OTRO", f);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "");
    EXPECT_EQ(f.strFormato, "IMP");
}

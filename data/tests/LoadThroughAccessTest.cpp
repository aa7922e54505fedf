// The built databases read through the program's database access, the way
// the start-up reads them: code lists, epigraph rows, object rows, the
// design check of the working database and the stored queries, all without
// a single message box.

#include "StagedDatabases.h"

#include "core/Coleccion.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "testing/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;
using database::clsInterfazAlmacDAO36;

namespace {

using data_test::boxesText;

// Adds the names without keys, in the order given. That order matters for a field list, because
// the tests read the columns of a row by position, counting from 1.
ColeccionPtr names(const QStringList &list) {
    auto c = Coleccion::create();
    for (const QString &n : list) c->Add(n);
    return c;
}

// Each test gets its own connection to the reference database and its own recorder of message
// boxes, so a count of boxes covers that test alone, connection included.
class ThroughAccess : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running on a database that is not connected.
    void SetUp() override {
        ASSERT_TRUE(reference.booConectar(data_test::referencePath(), false, true)) << boxesText(*boxes);
    }
    // Declared before the connection, so it is constructed first and destroyed last: boxes raised
    // while the connection opens or goes away are recorded too.
    testing_support::ScopedRecordingBoxes boxes;
    clsInterfazAlmacDAO36 reference;
};

TEST_F(ThroughAccess, TheStartUpCodeListsAndTheNifRequestKindsLoad) {
    // The members follow the argument order of booAgregarLista. A null sample means that the list
    // is only loaded and no entry of it is looked up.
    struct List {
        const char *name, *code;
        bool numeric;
        const char *cas, *eus, *order, *table, *sample, *sampleCas;
    };
    // Entries are keyed "K_" plus the code: the number 1 of a numeric list is K_1, while the text
    // code 01 of the months keeps its zero in K_01. PAISES is the one list ordered by its Spanish
    // text instead of its code, and SOLNIF the one whose text columns have other names.
    const List lists[] = {
        {"SIGLAS", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_SIGLAS", "K_AV", "AVENIDA"},
        {"PROVINCIAS", "CODIGO", true, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_PROVINCIAS", "K_1", "ÁLAVA"},
        {"MESES", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_MESES", "K_01", "ENERO"},
        {"PAISES", "CODIGO", true, "TXT_CAS", "TXT_EUS", "TXT_CAS", "LISTA_PAISES", "K_250", "FRANCIA"},
        {"EPIGRAFES", "CODIGO", true, "TXT_CAS", "TXT_EUS", "CODIGO", "EPIGRAFES", "K_490000", "OTRAS ACTIVIDADES"},
        {"ERRORES", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_ERRORES", nullptr, nullptr},
        {"SOLNIF", "TIPO", false, "DESCAS", "DESEUS", "TIPO", "LISTA_SOLNIF", "K_GU", "UNIÓN TEMPORAL DE EMPRESAS"},
    };
    // One collection receives the seven lists, each under its name, which is how they are fetched
    // again below.
    Coleccion listas;
    for (const List &l : lists) {
        EXPECT_TRUE(
            reference.booAgregarLista(l.name, l.code, l.numeric, l.cas, l.eus, l.order, l.table, listas).toBool())
            << l.name;
        if (!l.sample) continue;
        const auto list = listas.Item(QString::fromUtf8(l.name)).as<Coleccion>();
        // Must stop the test when the key is absent, because the next statement fetches that entry
        // and reads a field from it.
        ASSERT_TRUE(list->Contains(QString::fromUtf8(l.sample))) << l.name << " " << l.sample;
        // The text is filed under DES_CAS whatever its column is called in the table: TXT_CAS for
        // most lists, DESCAS for SOLNIF.
        EXPECT_EQ(list->Item(QString::fromUtf8(l.sample)).as<Coleccion>()->Item("DES_CAS").toString(),
                  QString::fromUtf8(l.sampleCas));
    }
    // The territory's province, typed under either name, is code 48, a code
    // the entity rule takes for the territory.
    const auto provinces = listas.Item("PROVINCIAS").as<Coleccion>();
    EXPECT_EQ(provinces->Item("K_48").as<Coleccion>()->Item("DES_CAS").toString(), "VARNESIA");
    EXPECT_EQ(provinces->Item("K_48").as<Coleccion>()->Item("DES_EUS").toString(),
              "VARNESIA");  // the home province in both languages
    EXPECT_EQ(boxes->count(), 0) << boxesText(*boxes);
}

TEST_F(ThroughAccess, EpigraphRowsComeAsTheStartUpReadsThem) {
    // The positions used below depend on this order: 1 is CODIGO, and 7 to 12 are the flags from
    // IVA_SIM to EXENTO_IVA.
    auto fields = names({"CODIGO", "EPI_PAN", "TXT_CAS", "TXT_EUS", "TXT_CAS_EXT", "TXT_EUS_EXT", "IVA_SIM", "IVA_AGR",
                         "REN_MOD", "IVA_COM_MIN", "PROPIO", "EXENTO_IVA"});
    auto tables = names({"LISTA_EPIGRAFES"});
    auto order = names({"CODIGO"});
    Coleccion conditions, rows;
    ASSERT_TRUE(reference.booRecuperarDatos(*fields, *tables, conditions, *order, rows)) << boxesText(*boxes);
    // Protects the access to the first row and keeps the loop below from passing with nothing to
    // check.
    ASSERT_GT(rows.Count(), 4);
    const auto first = rows.Item(1).as<Coleccion>();
    EXPECT_EQ(first->Item(1).toString(), "100000") << "the rows open with the first section";
    for (const Variant &row : rows) {
        const auto r = row.as<Coleccion>();
        ASSERT_EQ(r->Count(), 12);
        for (int flag = 7; flag <= 12; ++flag) {
            // A flag converts back to a boolean, as the epigraph store reads it.
            const Variant v = r->Item(flag);
            // The value itself is not compared; what matters is that the conversion does not
            // throw. The code of the row is printed to find the one that fails.
            EXPECT_NO_THROW((void)v.toBool()) << r->Item(1).toString().toStdString();
        }
    }
    EXPECT_EQ(boxes->count(), 0) << boxesText(*boxes);
}

TEST_F(ThroughAccess, ObjectRowsComeInTheObjectManagersTwoQueries) {
    // Names query, then the 22 columns ordered by object and ORDEN.
    auto one = names({"OBJETO"});
    auto tables = names({"OBJETOS"});
    Coleccion conditions, objectNames;
    ASSERT_TRUE(reference.booRecuperarDatos(*one, *tables, conditions, *one, objectNames)) << boxesText(*boxes);
    EXPECT_GE(objectNames.Count(), 14);

    auto fields =
        names({"OBJETO",    "ORDEN",    "CAMPO",   "DES_CAS",  "DES_EUS", "TIPO",       "OBLIGATORIO",
               "VAL_DEF",   "NUM",      "TAG",     "CONTADOR", "PARTIDA", "SUBPARTIDA", "TIPO_DATO",
               "DECIMALES", "TIPO_EXT", "LON_EXT", "TIPO_SAL", "LON_SAL", "ADMITE_NEG", "CONTADOR_ALTERNATIVO",
               "MODALIDAD"});
    auto order = names({"OBJETO", "ORDEN"});
    Coleccion rows;
    ASSERT_TRUE(reference.booRecuperarDatos(*fields, *tables, conditions, *order, rows)) << boxesText(*boxes);
    // Starts empty, so the first row has no predecessor to be compared with and the initial
    // lastOrder is not used.
    QString object;
    int lastOrder = 0;
    for (const Variant &row : rows) {
        const auto r = row.as<Coleccion>();
        ASSERT_EQ(r->Count(), 22);
        // Compared as a number: in text order 10 would come before 2, and the check below would
        // fail.
        const int ord = r->Item(2).toString().toInt();
        if (r->Item(1).toString() == object) {
            // Strictly greater, so an ORDEN repeated within one object fails as well. When the
            // object changes the comparison starts afresh, and its first ORDEN may be any number.
            EXPECT_GT(ord, lastOrder) << object.toStdString();
        }
        object = r->Item(1).toString();
        lastOrder = ord;
    }
    EXPECT_EQ(boxes->count(), 0) << boxesText(*boxes);
}

// The design list of the SQL mapping: one item per table of every connection,
// the names upper-cased and in brackets, the fields in load order.
ColeccionPtr designList(clsInterfazAlmacDAO36 &reference) {
    Coleccion rows;
    auto design = Coleccion::create();
    // The grouping below only looks at the previous row, so it needs the rows of one table
    // together, which this ORDER BY gives. If the query yields nothing, the design comes back
    // empty and the caller's minimum of 20 tables catches it.
    reference.booRecuperarDatosSQL("SELECT CONEXION, TABLA, CAMPO FROM INTERFACES_BAS ORDER BY CONEXION, TABLA, CAMPO",
                                   rows);
    QString current;
    ColeccionPtr fields;
    for (const Variant &row : rows) {
        const auto r = row.as<Coleccion>();
        // The connection is part of the key, so a table of the same name in two connections gives
        // two items. The bar keeps the two names from running into each other.
        const QString key = r->Item(1).toString().toUpper() + u'|' + r->Item(2).toString().toUpper();
        if (key != current) {
            current = key;
            fields = Coleccion::create();
            auto item = Coleccion::create();
            item->Add(u'[' + r->Item(2).toString().toUpper() + u']', "TABLA");
            // The field list goes in still empty; the rows that follow fill it through the same
            // pointer.
            item->Add(fields, "CAMPOS");
            design->Add(item);
        }
        fields->Add(u'[' + r->Item(3).toString().toUpper() + u']');
    }
    return design;
}

TEST_F(ThroughAccess, TheWorkingTemplatePassesTheDesignCheck) {
    ColeccionPtr design = designList(reference);
    // An empty or very short design would let the check pass without proving much.
    ASSERT_GE(design->Count(), 20);
    clsInterfazAlmacDAO36 working;
    data_test::WorkingCopy copy;
    ASSERT_TRUE(working.booConectar(copy.path(), false, false));
    EXPECT_TRUE(working.booValidarDiseñoBaseDatos(*design).toBool()) << boxesText(*boxes);
    EXPECT_EQ(boxes->count(), 0) << boxesText(*boxes);
}

TEST_F(ThroughAccess, TheStoredQueriesOfTheWorkingTemplateRun) {
    // Declared before the connection, so the connection is destroyed first and the copy after it.
    data_test::WorkingCopy copy;
    clsInterfazAlmacDAO36 working;
    ASSERT_TRUE(working.booConectar(copy.path(), false, false));
    // The three inserts prepare one person, the matching declarant and one saved section, INDEX 0
    // of the declaration ALTA. The results expected below follow from these rows.
    ASSERT_TRUE(
        working.booEjecutarSQL("INSERT INTO [PERSONAS] ([NIF], [NOM]) VALUES ('11111111H', 'ANA')", true, true));
    ASSERT_TRUE(
        working.booEjecutarSQL("INSERT INTO [DECLARANTES] ([NIF], [RES_ESP]) VALUES ('11111111H', 'S')", true, true));
    ASSERT_TRUE(
        working.booEjecutarSQL("INSERT INTO [DATOS_GRABADOS] ([NIF], [NOMBRE_DECLARACION], [INDEX], [ORDEN], "
                               "[GRABADOS]) VALUES ('11111111H', 'ALTA', 0, 0, 'S')",
                               true, true));

    Coleccion none, rows;
    QString name = QStringLiteral("RESUMEN_DECLARANTES");
    ASSERT_TRUE(working.booObtenerDatosQuery(name, none, rows)) << boxesText(*boxes);
    // One declarant was inserted, so a second row would mean that the query multiplies rows or
    // that the template is not empty.
    ASSERT_EQ(rows.Count(), 1);
    EXPECT_EQ(rows.Item(1).as<Coleccion>()->Item(1).toString(), "11111111H");

    // The progress of one declaration: its own saved section, the others
    // pending; another declaration of the same declarant keeps its own.
    const auto progressOf = [&](const char *nif, const char *declaration) {
        Coleccion parameters, progressRows;
        // Each parameter of a stored query is a small collection with its name under PARAMETRO and
        // its value under VALOR.
        for (const auto &[parameter, value] : {std::pair{"NIF", nif}, std::pair{"NOMBRE_DECLARACION", declaration}}) {
            auto p = Coleccion::create();
            p->Add(QString::fromUtf8(parameter), "PARAMETRO");
            p->Add(QString::fromUtf8(value), "VALOR");
            parameters.Add(p);
        }
        QString query = QStringLiteral("DATOS_GRABADOS_DECLARACION");
        EXPECT_TRUE(working.booObtenerDatosQuery(query, parameters, progressRows)) << boxesText(*boxes);
        QStringList progress;
        for (const Variant &row : progressRows) {
            const auto r = row.as<Coleccion>();
            // Turns each row into text such as "0=S", so that the sections, their state and their
            // order are compared in one go.
            progress << r->Item("INDEX").toString() + u'=' + r->Item("GRABADOS").toString();
        }
        return progress;
    };
    // The sections come in text order, 13 before 2. Only section 0 is S, from the row inserted
    // above.
    EXPECT_EQ(progressOf("11111111H", "ALTA"), (QStringList{"0=S", "1=N", "13=N", "2=N"}));
    EXPECT_EQ(progressOf("11111111H", "OTRA"), (QStringList{"0=N", "1=N", "13=N", "2=N"}));
    // A NIF without any data still gets the four sections, all pending, and not an empty result.
    EXPECT_EQ(progressOf("22222222J", "ALTA"), (QStringList{"0=N", "1=N", "13=N", "2=N"}));
    EXPECT_EQ(boxes->count(), 0) << boxesText(*boxes);
}

}  // namespace

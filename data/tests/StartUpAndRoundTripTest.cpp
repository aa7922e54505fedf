// The built databases loaded by the managers in the order of the start-up
// (messages, objects, errors, SQL mappings, code lists, design check), and a
// declaration with one record of each annex saved and read back through the
// mappings, without a single message box.

#include "StagedDatabases.h"

#include "core/Coleccion.h"
#include "core/Currency.h"
#include "database/clsGestorConexSQL.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "testing/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

#include <variant>

using core::Coleccion;
using core::ColeccionPtr;
using core::Currency;
using core::Variant;
using database::clsGestorConexSQL;
using database::clsInterfazAlmacDAO36;
using objects::clsgestorObjetos;

namespace {

using data_test::boxesText;

// The managers of the main program, loaded from the staged reference database
// and a private copy of the working template.
class StartUp : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so this runs before every one of them and
    // each starts from an unmodified database. A fatal assertion here ends SetUp and keeps the
    // test body from running, so the bodies can rely on both connections and on every manager
    // being loaded.
    void SetUp() override {
        ASSERT_TRUE(mensajes.booInicializar(data_test::referencePath(), "CON", "CON").toBool()) << boxesText(*boxes);
        ASSERT_TRUE(reference.booConectar(data_test::referencePath(), false, true)) << boxesText(*boxes);
        // This connection goes to the private copy because save() inserts through it; the staged
        // template stays as built and no rows pass from one test to the next.
        ASSERT_TRUE(working.booConectar(copy.path(), false, false)) << boxesText(*boxes);
        ASSERT_TRUE(objetos.booCargarGestorObjetos(reference)) << boxesText(*boxes);
        // booInicializar takes no arguments here: the table names and the database path reach it
        // through these members, so they have to be set before the call.
        errores->strTablaErrores = "LISTA_ERRORES";
        errores->strTablaMaestroObjetos = "MAESTRO_OBJETOS";
        errores->strTablaObjetos = "OBJETOS";
        errores->strBDL = data_test::referencePath();
        ASSERT_TRUE(errores->booInicializar()) << boxesText(*boxes);
        ASSERT_TRUE(conexiones.booCargarConexiones(reference)) << boxesText(*boxes);
        // A load that returns true but still put up a box fails here, and the box counts at the
        // end of the tests then concern the test's own work.
        ASSERT_EQ(boxes->count(), 0) << boxesText(*boxes);
    }

    // Members are destroyed in reverse order of declaration. With boxes first, the recorder
    // outlives the managers, and with copy ahead of working, the connection object is gone before
    // the temporary folder is removed. Keep both orders when adding members.
    testing_support::ScopedRecordingBoxes boxes;
    data_test::WorkingCopy copy;
    messages::clsGestorMensajes mensajes;
    clsInterfazAlmacDAO36 reference;
    clsInterfazAlmacDAO36 working;
    clsgestorObjetos objetos;
    messages::clsGestorErrores::Ptr errores = messages::clsGestorErrores::create();
    clsGestorConexSQL conexiones;
};

TEST_F(StartUp, CodeListsAndTheDesignCheckOfTheWorkingDatabasePass) {
    struct List {
        const char *name, *table;
        bool numeric;
        const char *order;
    };
    // Each row supplies the arguments of one booAgregarLista call. PAISES is the one list ordered
    // by its Spanish text; the other five are ordered by code.
    const List lists[] = {
        {"SIGLAS", "LISTA_SIGLAS", false, "CODIGO"}, {"PROVINCIAS", "LISTA_PROVINCIAS", true, "CODIGO"},
        {"MESES", "LISTA_MESES", false, "CODIGO"},   {"PAISES", "LISTA_PAISES", true, "TXT_CAS"},
        {"EPIGRAFES", "EPIGRAFES", true, "CODIGO"},  {"ERRORES", "LISTA_ERRORES", false, "CODIGO"}};
    Coleccion listas;
    for (const List &l : lists)
        EXPECT_TRUE(
            reference.booAgregarLista(l.name, "CODIGO", l.numeric, "TXT_CAS", "TXT_EUS", l.order, l.table, listas)
                .toBool())
            << l.name;
    // One entry per row of the table above, so a list that reported success without being added,
    // or was added twice, shows up here.
    EXPECT_EQ(listas.Count(), 6);

    // The expected design comes from the loaded connections and is then compared with the working
    // database, so the mappings of one file are checked against the tables of the other. The
    // minimum of 20 keeps an empty or nearly empty design from counting as a pass.
    Coleccion design;
    conexiones.DiseñoBaseDatos(design);
    EXPECT_GE(design.Count(), 20);
    EXPECT_TRUE(working.booValidarDiseñoBaseDatos(design).toBool());
    EXPECT_EQ(boxes->count(), 0) << boxesText(*boxes);
}

TEST_F(StartUp, EveryObjectOfTheDataSetsIsDefinedAndTheVatSectorBoxesAreFound) {
    for (const char *name :
         {"DECLARANTE", "DECLARACION", "REPRESENTANTE", "OTROSDATOS", "SOCIO", "PARTICIPE", "ENTIDAD", "ACTIVIDAD",
          "LST01_ITEM", "LST02_ITEM", "LST05_ITEM", "LST06_ITEM", "LST07_ITEM", "LST08_ITEM"}) {
        Coleccion value;
        EXPECT_TRUE(objetos.booCrearObjeto(name, value)) << name;
        // Creation alone is not enough: an object name with no properties behind it would give an
        // empty collection.
        EXPECT_GT(value.Count(), 0) << name;
    }
    // Boxes 61 to 69 must be texts and 70 to 72 marks, all of them on DECLARACION. The lookup is a
    // fatal assertion because object and property are its outputs and the checks below use them.
    for (int box = 61; box <= 72; ++box) {
        QString object, property;
        ASSERT_TRUE(objetos.booObtenerObjetoyPropiedadPorPartida(box, object, property)) << box;
        EXPECT_EQ(object, "DECLARACION");
        EXPECT_EQ(objetos.strTipoDato(object, property), box < 70 ? "TEXTO" : "MARCA") << box;
    }
    EXPECT_EQ(mensajes.strMensaje("CLS", 2, "C"), "Ya existe una declaración con ese nombre para este declarante.");
    EXPECT_FALSE(mensajes.strMensaje("PAN", 19, "E").isEmpty());
    EXPECT_EQ(boxes->count(), 0) << boxesText(*boxes);
}

TEST_F(StartUp, TheObjectsOfOneDeclarationMakeOnePrintImageAndOneBoxTable) {
    // Both collections are declared outside the loop because image is handed to all four calls, so
    // the objects are added to one shared image, while value is new for each object.
    Coleccion image, boxTable;
    for (const char *name : {"DECLARACION", "DECLARANTE", "REPRESENTANTE", "OTROSDATOS"}) {
        Coleccion value;
        ASSERT_TRUE(objetos.booCrearObjeto(name, value));
        EXPECT_TRUE(objetos.booObtenerMAC_IMP(value, name, image)) << name;
    }
    Coleccion declaration;
    ASSERT_TRUE(objetos.booCrearObjeto("DECLARACION", declaration));
    // Amounts, whole numbers and dates: the table the print module builds without the text flag.
    EXPECT_TRUE(objetos.booObtenerTablaPartidas(declaration, "DECLARACION", boxTable, false));
    EXPECT_EQ(boxes->count(), 0) << boxesText(*boxes);
}

// ---- saving and reading back through the mappings ----

using Value = std::variant<const char *, int32_t, double>;
// The alternative held by value decides the Variant type used for writing and for comparing, so
// the form of the literal matters: a quota is written 50.0, since 50 would select int32_t and give
// a Long instead of a Currency.
struct Assignment {
    const char *object, *property;
    Value value;
};

// Steps for a round trip: object() creates the records, assign() fills them, save() inserts them,
// load() fills a second data set from its keys and expectValue() compares. A data set here is a
// collection of objects, each stored under its own object name, and the helpers look objects up by
// that name.
class RoundTrip : public StartUp {
protected:
    // Uses EXPECT because GoogleTest's fatal assertions need a function returning void; after a
    // failure the collection is still returned and the test goes on.
    ColeccionPtr object(const char *name) {
        auto v = Coleccion::create();
        EXPECT_TRUE(objetos.booCrearObjeto(name, *v)) << name;
        return v;
    }
    // Text becomes a string, int32_t a Long and double a Currency, so 87.5 is both written and
    // compared as a Currency rather than as floating point.
    static Variant typed(const Value &v) {
        if (std::holds_alternative<const char *>(v)) return Variant(QString::fromUtf8(std::get<const char *>(v)));
        if (std::holds_alternative<int32_t>(v)) return Variant(std::get<int32_t>(v));
        return Variant(Currency::fromDouble(std::get<double>(v)));
    }
    // The object must already be in the data set under a.object. A fatal failure here leaves only
    // this helper; the calling test continues with its next line.
    void assign(Coleccion &dataSet, const Assignment &a) {
        Variant value = typed(a.value);
        ASSERT_TRUE(objetos.booAsignarValor(a.object, a.property, value, *dataSet.Item(a.object).as<Coleccion>()))
            << a.object << "." << a.property;
    }
    // The INSERTs of the connections, run on the working database.
    void save(Coleccion &dataSet, std::initializer_list<const char *> connections) {
        // All statements are generated before the first one runs, and they run in the order the
        // connections are listed, so callers choose the insertion order.
        Coleccion statements;
        for (const char *c : connections)
            ASSERT_TRUE(conexiones.booGenerarINSERT(c, dataSet, objetos, statements)) << c;
        // One statement is expected per connection. A mapping that returned true without producing
        // its INSERT would otherwise lose a row unnoticed.
        ASSERT_EQ(statements.Count(), static_cast<int>(connections.size()));
        for (const Variant &sql : statements)
            ASSERT_TRUE(working.booEjecutarSQL(sql.toString(), true, true)) << boxesText(*boxes);
    }
    // One connection's row into the data set, as the record classes load it.
    bool load(Coleccion &dataSet, const char *connection) {
        Coleccion statements, rows;
        // The SELECT is built from the values already in dataSet, so the key properties must be
        // assigned, or filled by an earlier load, before this call.
        if (!conexiones.booGenerarSELECT(connection, dataSet, objetos, statements)) return false;
        // A query that runs but finds nothing counts as a failure. Collections are read from
        // position 1, and only the first row is used.
        if (!working.booRecuperarDatosSQL(statements.Item(1).toString(), rows) || rows.Count() == 0) return false;
        return conexiones.booBAS_MEM(connection, *rows.Item(1).as<Coleccion>(), dataSet, objetos).toBool();
    }
    void expectValue(const Coleccion &dataSet, const Assignment &a) {
        // The reading variable has the memory type of the property, as callers declare it.
        const Variant expected = typed(a.value);
        // Starts v as an empty text, a zero Long or a zero Currency to match the expected value,
        // so the comparison below is between values of the same type.
        Variant v = expected.isString()                      ? Variant(QString())
                    : expected.type() == core::VarType::Long ? Variant(int32_t(0))
                                                             : Variant(Currency());
        objetos.RecuperarValor(a.object, a.property, v, *dataSet.Item(a.object).as<Coleccion>());
        EXPECT_EQ(v, expected) << a.object << "." << a.property << " read back as " << v.toString().toStdString();
    }
};

TEST_F(RoundTrip, ADeclarationWithOneRecordOfEachAnnexAndTheDeclarantsRecordsSavesAndReadsBack) {
    // Covers texts, dates held as texts, whole numbers and amounts across all eight objects. The
    // apostrophe in O'NEIL makes the generated INSERT prove that it quotes text properly.
    const Assignment written[] = {
        {"DECLARANTE", "NIF", "11111111H"},
        {"DECLARANTE", "NOM", "O'NEIL GARCIA, ANA"},
        {"DECLARANTE", "SIG", "CL"},
        {"DECLARANTE", "PRO", "VARNESIA"},
        {"DECLARANTE", "COD_PRO", int32_t(20)},
        {"DECLARANTE", "RES_ESP", "S"},
        {"DECLARACION", "NOMBRE_DECLARACION", "ALTA 2005"},
        {"DECLARACION", "MODELO", "036"},
        {"DECLARACION", "FECHA", "05-06-2005"},
        {"DECLARACION", "EPI_COD", int32_t(165940)},
        {"DECLARACION", "EPI_PAN", "165940"},
        {"DECLARACION", "COM_INI_EFEC", "S"},
        {"DECLARACION", "INI_FECHA", "01-07-2005"},
        {"DECLARACION", "IVA_SI_COD1", "4711"},
        {"DECLARACION", "IVA_PORC_PROV_DED", 87.5},
        {"DECLARACION", "EXP_EJ_ANT", 1234.56},
        {"DECLARACION", "OBSERVACIONES", "PRIMERA LINEA"},
        {"DECLARACION", "G_PAIS_10", "S"},
        {"DECLARACION", "DN_VIA_2", "MAYOR"},
        {"SOCIO", "NIF", "22222222J"},
        {"SOCIO", "NOM", "SOCIA"},
        {"SOCIO", "CUOTA_PAR", 25.5},
        {"PARTICIPE", "NIF", "33333333P"},
        {"PARTICIPE", "NOM", "PARTICIPE"},
        {"PARTICIPE", "CUOTA_PAR", 50.0},
        {"PARTICIPE", "PFC_IRPF", "N"},
        {"ACTIVIDAD", "AE_EPI", "167100"},
        {"ACTIVIDAD", "AE_EPI_PAN", "167100"},
        {"ACTIVIDAD", "AE_INIACT_FECHA", "15-03-2005"},
        {"ACTIVIDAD", "AE_COD_PRO", int32_t(48)},
        {"ENTIDAD", "ENT_NIF", "E44444444"},
        {"ENTIDAD", "ENT_NOMBRE", "COMUNIDAD DE BIENES"},
        {"ENTIDAD", "ENT_EPIGRAFE", "165940"},
        {"REPRESENTANTE", "NIF", "55555555K"},
        {"REPRESENTANTE", "NOM", "REPRESENTANTE"},
        {"REPRESENTANTE", "TITULO", "ADMINISTRADOR"},
        {"REPRESENTANTE", "PRO_COD", int32_t(1)},
        {"OTROSDATOS", "PJTE_VIA", "NUEVA"},
        {"OTROSDATOS", "PJEX_NUM_EST", int32_t(3)},
        {"OTROSDATOS", "DOM_SOC_OBL", "S"},
    };
    Coleccion dataSet;
    const char *objects[] = {"DECLARANTE", "DECLARACION", "SOCIO",         "PARTICIPE",
                             "ACTIVIDAD",  "ENTIDAD",     "REPRESENTANTE", "OTROSDATOS"};
    for (const char *name : objects) dataSet.Add(object(name), name);
    for (const Assignment &a : written) assign(dataSet, a);
    // Several objects are spread over more than one connection, for example DECLARACION over
    // CABECERA and DATOS_DEC, so leaving one out here would lose part of an object. The
    // representative's person row is saved before its relation row.
    save(dataSet, {"DEC_DATOS_PERSONA", "DEC_DATOS_DECLARANTE", "CABECERA", "DATOS_DEC", "DATOS_DEC_BIS", "OPER_INTRA",
                   "CAMBIOS_DOM", "DEC_DATOS_SOCPER", "DEC_DATOS_SOCIO", "DEC_DATOS_PARPER", "DEC_DATOS_PARTICIPE",
                   "DEC_DATOS_ACT", "DEC_DATOS_ENTPER", "DEC_DATOS_ENT", "DEC_DATOS_REPPER", "DEC_DATOS_REPRESENTANTE",
                   "OTR_DAT_CEN"});

    // Read back into fresh objects that hold only the keys.
    Coleccion loaded;
    for (const char *name : objects) loaded.Add(object(name), name);
    // REPRESENTANTE and OTROSDATOS get no key of their own. That is why the loads below take
    // DEC_DATOS_REPRESENTANTE before DEC_DATOS_REPPER, the reverse of the order used for saving.
    for (const Assignment &key :
         {Assignment{"DECLARANTE", "NIF", "11111111H"}, Assignment{"DECLARACION", "NOMBRE_DECLARACION", "ALTA 2005"},
          Assignment{"SOCIO", "NIF", "22222222J"}, Assignment{"PARTICIPE", "NIF", "33333333P"},
          Assignment{"ACTIVIDAD", "AE_EPI", "167100"}, Assignment{"ENTIDAD", "ENT_NIF", "E44444444"}})
        assign(loaded, key);
    // The representative's relation row names its NIF, which then finds its person row.
    for (const char *c : {"DEC_DATOS_PERSONA", "DEC_DATOS_DECLARANTE", "CABECERA", "DATOS_DEC", "DATOS_DEC_BIS",
                          "OPER_INTRA", "CAMBIOS_DOM", "DEC_DATOS_SOCPER", "DEC_DATOS_SOCIO", "DEC_DATOS_PARPER",
                          "DEC_DATOS_PARTICIPE", "DEC_DATOS_ACT", "DEC_DATOS_ENTPER", "DEC_DATOS_ENT",
                          "DEC_DATOS_REPRESENTANTE", "DEC_DATOS_REPPER", "OTR_DAT_CEN"})
        EXPECT_TRUE(load(loaded, c)) << c;
    for (const Assignment &a : written) expectValue(loaded, a);
    // Properties never written come back at their defaults.
    expectValue(loaded, {"DECLARACION", "IVA_OPC_PROR", "_"});
    // G_PAIS_10 was written as "S" above, so an "N" here also shows that the mark did not spill
    // into the property with the similar name.
    expectValue(loaded, {"DECLARACION", "G_PAIS_10_DES", "N"});
    EXPECT_EQ(boxes->count(), 0) << boxesText(*boxes);
}

TEST_F(RoundTrip, TheListWindowsFindTheRowsOfTheDeclaration) {
    Coleccion dataSet;
    for (const char *name : {"DECLARANTE", "DECLARACION", "SOCIO", "ACTIVIDAD", "ENTIDAD"})
        dataSet.Add(object(name), name);
    for (const Assignment &a :
         {Assignment{"DECLARANTE", "NIF", "11111111H"}, Assignment{"DECLARANTE", "NOM", "ANA"},
          Assignment{"DECLARACION", "NOMBRE_DECLARACION", "ALTA"}, Assignment{"DECLARACION", "MODELO", "036"},
          Assignment{"SOCIO", "NIF", "22222222J"}, Assignment{"SOCIO", "NOM", "SOCIA"},
          Assignment{"SOCIO", "CUOTA_PAR", 40.0}, Assignment{"ACTIVIDAD", "AE_EPI", "167100"},
          Assignment{"ACTIVIDAD", "AE_DES", "RESTAURANTE"}, Assignment{"ENTIDAD", "ENT_NIF", "E44444444"},
          Assignment{"ENTIDAD", "ENT_NOMBRE", "CB"}})
        assign(dataSet, a);
    save(dataSet, {"DEC_DATOS_PERSONA", "DEC_DATOS_DECLARANTE", "CABECERA", "DEC_DATOS_SOCPER", "DEC_DATOS_SOCIO",
                   "DEC_DATOS_ACT", "DEC_DATOS_ENTPER", "DEC_DATOS_ENT"});

    // Each condition is a "PROPERTY=value" text, and keyPosition counts from 1 within the item: in
    // LST02_ITEM the declaration's name, "ALTA", is expected at position 5.
    struct List {
        const char *connection, *item;
        QStringList conditions;
        int keyPosition;
        const char *key;
    };
    const List lists[] = {
        {"LISTA_DECLARANTES", "LST01_ITEM", {}, 1, "11111111H"},
        {"LISTA_DECLARACIONES", "LST02_ITEM", {"NIF=11111111H"}, 5, "ALTA"},
        {"LISTA_SOCIOS", "LST06_ITEM", {"NIF_DEC=11111111H", "NOMBRE_DEC=ALTA"}, 1, "22222222J"},
        {"LISTA_ACTIVIDADES", "LST07_ITEM", {"NIF_DEC=11111111H", "NOMBRE_DEC=ALTA"}, 4, "167100"},
        {"LISTA_ENTIDADES", "LST08_ITEM", {"NIF_DEC=11111111H", "NOMBRE_DEC=ALTA"}, 4, "E44444444"},
    };
    for (const List &l : lists) {
        // As the grid controller does: a template item holding the condition
        // values, the list query, then each row into a new item, where the
        // list window finds the row's key by position.
        Coleccion query, order, where;
        query.Add(object(l.item), l.item);
        for (const QString &c : l.conditions) {
            // "NIF_DEC=11111111H" splits into the property NIF_DEC and the value 11111111H. Only
            // the first two parts are used, so a value must not contain an equals sign.
            const QStringList pv = c.split(u'=');
            Variant value(pv[1]);
            ASSERT_TRUE(objetos.booAsignarValor(l.item, pv[0], value, *query.Item(l.item).as<Coleccion>()));
            auto condition = Coleccion::create();
            // The condition carries just the database column, translated from the property name,
            // and the operator. The value to compare with travels in the template item inside
            // query.
            condition->Add(conexiones.strNombreCampoBas(l.connection, l.item, pv[0]), "CAMPO");
            condition->Add(QStringLiteral("="), "OPERADOR");
            where.Add(condition);
        }
        QString sql;
        // order stays empty for every list, and where is empty too for LISTA_DECLARANTES, which
        // has no conditions.
        ASSERT_TRUE(conexiones.booGenerarCONSULTA(l.connection, query, order, where, objetos, sql)) << l.connection;
        Coleccion rows;
        ASSERT_TRUE(working.booRecuperarDatosSQL(sql, rows)) << sql.toStdString();
        // One record of each kind was saved into this test's own copy, so a second row would mean
        // that the list query repeats rows or takes in others.
        ASSERT_EQ(rows.Count(), 1) << sql.toStdString();
        Coleccion item;
        item.Add(object(l.item), l.item);
        ASSERT_TRUE(conexiones.booBAS_MEM(l.connection, *rows.Item(1).as<Coleccion>(), item, objetos).toBool());
        // Changing the order of an item's properties breaks this check even when the right row is
        // found, because the key is read by position and not by name.
        EXPECT_EQ(item.Item(l.item).as<Coleccion>()->Item(l.keyPosition).toString(), l.key) << l.item;
    }
    EXPECT_EQ(boxes->count(), 0) << boxesText(*boxes);
}

// Inserts the same CABECERA row twice. The second attempt has to fail, be recognised as a
// duplicate key and stay silent.
TEST_F(RoundTrip, ASecondDeclarationOfTheSameNameIsADuplicateKey) {
    Coleccion dataSet;
    for (const char *name : {"DECLARANTE", "DECLARACION"}) dataSet.Add(object(name), name);
    assign(dataSet, {"DECLARANTE", "NIF", "11111111H"});
    assign(dataSet, {"DECLARACION", "NOMBRE_DECLARACION", "ALTA"});
    save(dataSet, {"CABECERA"});
    Coleccion again;
    ASSERT_TRUE(conexiones.booGenerarINSERT("CABECERA", dataSet, objetos, again));
    // The last argument is false here, where save() passes true, and booClaveDuplicada is asked
    // straight after the failed statement, before anything else runs on the connection.
    EXPECT_FALSE(working.booEjecutarSQL(again.Item(1).toString(), true, false));
    EXPECT_TRUE(working.booClaveDuplicada());
    EXPECT_EQ(boxes->count(), 0) << "a duplicate key is the record class's to report";
}

}  // namespace

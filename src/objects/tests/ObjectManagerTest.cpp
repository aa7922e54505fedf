/*
 * Drives the object manager through its public calls against small hand-written object tables, and
 * checks both what each call answers and which message box it leaves. The rows of a table go
 * through a fixture's storage into booCargarGestorObjetos; with the definitions loaded,
 * booCrearObjeto makes a typed object value that the tests then write, read, copy and render.
 * Since the manager reports failures in boxes and throws nothing, a recorder stands in for the
 * real boxes and must be in place before the manager is used. Recorded boxes pile up within a
 * test, so counts are taken after clear() or as a difference.
 */
#include "database/tests/ObjectFixture.h"
#include "objects/FuncConversionYColecciones.h"
#include "testing/RecordingMessageBoxes.h"

#include <QFile>
#include <gtest/gtest.h>

using core::Coleccion;
using core::ColeccionPtr;
using core::Currency;
using core::Variant;
using database_test::Prop;
using database_test::ReferenceFixture;
using objects::clsgestorObjetos;

namespace {

// Keys come out in the order of the collection, whose positions start at 1, so a test can see a
// property change place as well as appear or vanish.
QStringList keysOf(const Coleccion &c) {
    QStringList out;
    for (int i = 1; i <= c.Count(); ++i) out << c.KeyAt(i);
    return out;
}

// Texts of the items in iteration order, for lists whose items carry no key worth checking.
QStringList textsOf(const Coleccion &c) {
    QStringList out;
    for (const Variant &v : c) out << v.toString();
    return out;
}

// The properties of object P used by most tests, given out of ORDEN order.
std::vector<Prop> sampleObject() {
    // The rows cover the box number variants: negative (A, -3), positive (B, 10), zero (C) and
    // empty (D and Q's A). C has counter 0 but an alternative counter, and Q repeats the property
    // name A to show that names need to be distinct only within one object.
    return {
        {.objeto = "P",
         .orden = 4,
         .campo = "D",
         .tipo = "STR",
         .num = "40",
         .contador = "3",
         .partida = "",
         .tipoDato = "TEXTO",
         .obligatorio = "S",
         .desCas = "Nombre",
         .desEus = "Izena"},
        {.objeto = "P",
         .orden = 1,
         .campo = "A",
         .tipo = "LNG",
         .num = "5",
         .contador = "1",
         .partida = "-3",
         .tipoDato = "ENTERO"},
        {.objeto = "P",
         .orden = 2,
         .campo = "B",
         .tipo = "CUR",
         .valDef = "12.5",
         .num = "",
         .contador = "2",
         .partida = "10",
         .tipoDato = "IMPORTE",
         .decimales = "2"},
        {.objeto = "P",
         .orden = 3,
         .campo = "C",
         .tipo = "BOO",
         .valDef = "S",
         .contador = "0",
         .partida = "0",
         .tipoDato = "LOGICO",
         .contadorAlternativo = "12"},
        {.objeto = "Q", .orden = 1, .campo = "A", .tipo = "STR", .partida = ""},
    };
}

// Gives each test a manager already loaded with the sample object and a recorder with no boxes in
// it, so a box seen in the test body comes from the calls made there.
class Loaded : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test goes on with a manager
    // that did not load.
    void SetUp() override {
        ASSERT_TRUE(manager.booCargarGestorObjetos(fixture.access));
        ASSERT_EQ(boxes->count(), 0);
    }
    // Members are built in this order and destroyed in reverse, so the recorder is there before
    // the fixture and the manager exist and outlives both.
    testing_support::ScopedRecordingBoxes boxes;
    ReferenceFixture fixture{sampleObject()};
    clsgestorObjetos manager;
};

}  // namespace

// A table without rows is a successful load, not a failure. The 22 column names do not depend on
// the rows.
TEST(ObjectLoad, EmptyTableLoadsNoDefinitions) {
    testing_support::ScopedRecordingBoxes boxes;
    ReferenceFixture fixture({});
    clsgestorObjetos manager;
    EXPECT_TRUE(manager.booCargarGestorObjetos(fixture.access));
    EXPECT_EQ(manager.Objetos->Count(), 0);
    EXPECT_EQ(manager.Campos->Count(), 22);
    EXPECT_EQ(boxes->count(), 0);
}

// Each case makes the load return false with exactly one box. In the second case 'A' and 'a'
// collide because property names are compared without regard to case.
TEST(ObjectLoad, RefusalsOfTheLoader) {
    struct Case {
        const char *name;
        std::vector<Prop> props;
        QString title, text;
    } cases[] = {
        {"same box number in two objects",
         {{.objeto = "P", .campo = "A", .partida = "7"}, {.objeto = "Q", .campo = "B", .partida = "7"}},
         "Agregar Indice",
         "Hay dos propiedades con el mismo número de partida '7'"},
        {"same property twice in one object",
         {{.objeto = "P", .orden = 1, .campo = "A"}, {.objeto = "P", .orden = 2, .campo = "a"}},
         "Cargar Propiedad",
         ""},
    };
    // Recorder, fixture and manager are new for each case; a definition or box left from the case
    // before would spoil the count of one.
    for (const Case &c : cases) {
        testing_support::ScopedRecordingBoxes boxes;
        ReferenceFixture fixture(c.props);
        clsgestorObjetos manager;
        EXPECT_FALSE(manager.booCargarGestorObjetos(fixture.access)) << c.name;
        ASSERT_EQ(boxes->count(), 1) << c.name;
        EXPECT_EQ(boxes->last().title, c.title) << c.name;
        // An empty expected text means that only the title of the box is fixed by the test, not
        // its wording.
        if (!c.text.isEmpty()) {
            EXPECT_EQ(boxes->last().text, c.text) << c.name;
        }
    }
}

// Box numbers 0 and empty mean that the property has no box: they are kept out of the index, so
// they cannot collide as the two 7s of the refusals do.
TEST(ObjectLoad, ZeroOrEmptyBoxNumbersRepeatFreelyAndNamesRepeatAcrossObjects) {
    testing_support::ScopedRecordingBoxes boxes;
    ReferenceFixture fixture({{.objeto = "P", .orden = 1, .campo = "A", .partida = "0"},
                              {.objeto = "P", .orden = 2, .campo = "B", .partida = ""},
                              {.objeto = "Q", .orden = 1, .campo = "A", .partida = "0"}});
    clsgestorObjetos manager;
    EXPECT_TRUE(manager.booCargarGestorObjetos(fixture.access));
    EXPECT_EQ(boxes->count(), 0);
    // Two rows carry the number 0, yet looking it up finds nothing.
    EXPECT_FALSE(manager.booExisteNumeroPartida(0));
    // Loading twice fails at the first object name, already present.
    EXPECT_FALSE(manager.booCargarGestorObjetos(fixture.access));
    // A load does not empty the manager first, so reloading needs a new manager; the second load
    // meets P again and is refused while creating its definition.
    EXPECT_EQ(boxes->last().title, "Crear Definicion Objeto");
}

// The scripted storage hands out its answers in order: first the rows with the object names, then
// the property rows. The title tells how far the load got: a row that cannot be matched to an
// object fails in the load itself, while a row with too few columns fails in the step that loads
// one property.
TEST(ObjectLoad, MalformedRowsOfAStorageFailTheLoadWithItsBox) {
    using database_test::rowOf;
    // A plain text where the loader expects a collection of columns.
    const Variant text = Variant(QString("not a row"));
    struct Case {
        const char *name;
        std::vector<std::vector<Variant>> answers;
        const char *title;
    } cases[] = {
        {"a name row that is no row", {{text}}, "Cargar Gestor Objetos"},
        {"an empty name row", {{rowOf({})}}, "Cargar Gestor Objetos"},
        {"a property row that is no row", {{rowOf({"P"})}, {text}}, "Cargar Gestor Objetos"},
        {"a property row of an unnamed object", {{rowOf({"P"})}, {rowOf({"Q", "1", "A"})}}, "Cargar Gestor Objetos"},
        {"a short property row", {{rowOf({"P"})}, {rowOf({"P", "1"})}}, "Cargar Propiedad"},
    };
    // One box per case also shows that a failure reported by the inner step is not reported a
    // second time by the load around it.
    for (const Case &c : cases) {
        testing_support::ScopedRecordingBoxes boxes;
        database_test::ScriptedStorage storage(c.answers);
        clsgestorObjetos manager;
        EXPECT_FALSE(manager.booCargarGestorObjetos(storage)) << c.name;
        ASSERT_EQ(boxes->count(), 1) << c.name;
        EXPECT_EQ(boxes->last().title, c.title) << c.name;
    }
}

// The sample gives D first with ORDEN 4, so the order A, B, C, D can only come from ORDEN. Object
// and property names are found in either case.
TEST_F(Loaded, PropertiesKeepOrdenOrderAndAnswerInAnyCase) {
    Coleccion names;
    // A leftover entry, to show that the list is emptied before it is filled.
    names.Add(QString("stale"));
    manager.ObtenerListaPropiedades("p", names);
    EXPECT_EQ(textsOf(names), (QStringList{"A", "B", "C", "D"}));
    auto def = manager.Objetos->Item("P").as<objects::clsDefinicionObjeto>();
    // Properties are numbered from 1 in ORDEN order, so 1 is A although its row was given second.
    EXPECT_EQ(def->strPropiedad(1), "A");
    EXPECT_EQ(manager.strTipoMemoria("p", "b"), "CUR");
    EXPECT_EQ(manager.lngNumero("P", "d"), 40);
    EXPECT_EQ(manager.intDecimales("P", "B"), 2);
    EXPECT_EQ(manager.strTipoDato("P", "B"), "IMPORTE");
    EXPECT_TRUE(manager.booSubPartida("P", "A") == false);
    EXPECT_EQ(boxes->count(), 0);
}

// The sign is part of the key: the sample has box -3, so 3 is not found.
TEST_F(Loaded, BoxNumbersAreIndexedWithTheirSign) {
    EXPECT_TRUE(manager.booExisteNumeroPartida(-3));
    EXPECT_FALSE(manager.booExisteNumeroPartida(3));
    QString object = "x", property = "y";
    EXPECT_TRUE(manager.booObtenerObjetoyPropiedadPorPartida(10, object, property));
    EXPECT_EQ(object, "P");
    EXPECT_EQ(property, "B");
    EXPECT_FALSE(manager.booObtenerObjetoyPropiedadPorPartida(11, object, property));
    // The failed search clears the object name: it held P from the call before and must not be
    // taken for an answer to box 11.
    EXPECT_EQ(object, "");
    EXPECT_EQ(boxes->count(), 0);
}

// The language is trimmed and compared without case, and only a lone E selects the Basque text.
// Whatever else is tried here, 'EU' and the empty text included, falls back to Spanish.
TEST_F(Loaded, DescriptionsByLanguage) {
    for (const char *basque : {"E", " e ", "e"}) EXPECT_EQ(manager.strDescripcion("P", "D", basque), "Izena");
    for (const char *spanish : {"C", "", "X", "EU"}) EXPECT_EQ(manager.strDescripcion("P", "D", spanish), "Nombre");
}

// An unknown object and an unknown property end in boxes with different titles, so the title tells
// which of the two was missing. The caller just gets the empty text or 0.
TEST_F(Loaded, GettersWithoutObjectOrPropertyShowTheirBoxAndGiveTheDefault) {
    EXPECT_EQ(manager.strTipoMemoria("NADA", "A"), "");
    EXPECT_EQ(boxes->last().title, "Tipo");
    EXPECT_EQ(manager.strTipoMemoria("P", "NADA"), "");
    EXPECT_EQ(boxes->last().title, "Tipo Memoria");
    boxes->clear();
    EXPECT_EQ(manager.lngPartida("P", "D"), 0);  // empty: no box
    EXPECT_EQ(boxes->count(), 0);
    // Unlike an empty box number, which counts as 0, an empty NUM is reported; the answer 0 alone
    // does not tell the two situations apart.
    EXPECT_EQ(manager.lngNumero("P", "B"), 0);  // empty NUM is a conversion failure
    EXPECT_EQ(boxes->last().title, "Longitud del campo");
}

TEST(ObjectDefaults, DefaultValuesByMemoryType) {
    testing_support::ScopedRecordingBoxes boxes;
    struct Case {
        const char *tipo, *valDef;
        Variant expected;
    } cases[] = {
        {"BOO", "s", Variant(false)},        {"BOO", "S", Variant(true)},
        {"BOO", "", Variant(false)},         {"LNG", "2.5", Variant(int32_t(2))},
        {"LNG", "3.5", Variant(int32_t(4))}, {"LNG", "abc", Variant(int32_t(0))},
        {"LNG", "", Variant(int32_t(0))},    {"CUR", "12.3456789", Variant(Currency::fromScaled(123457))},
        {"CUR", "", Variant(Currency())},    {"STR", "  x  ", Variant(QString("x"))},
        {"XXX", "1", Variant(QString())},
    };
    std::vector<Prop> props;
    int orden = 0;
    // Case i becomes property F(i+1), with ORDEN running alongside, so one load covers the whole
    // table and the loop below finds each expected value by its index.
    for (const Case &c : cases)
        props.push_back(
            {.objeto = "P", .orden = ++orden, .campo = QString("F%1").arg(orden), .tipo = c.tipo, .valDef = c.valDef});
    ReferenceFixture fixture(props);
    clsgestorObjetos manager;
    ASSERT_TRUE(manager.booCargarGestorObjetos(fixture.access));
    for (int i = 0; i < orden; ++i)
        EXPECT_EQ(manager.varValorDefecto("P", QString("F%1").arg(i + 1)), cases[i].expected)
            << cases[i].tipo << " " << cases[i].valDef;
    EXPECT_EQ(boxes->count(), 0);
}

// Creating a value first empties the collection, so OLD is gone. Missing defaults become the zero
// of their type, not a missing item: A is an int32_t 0 and D an empty text.
TEST_F(Loaded, NewObjectValueHoldsTypedDefaultsInDefinitionOrder) {
    Coleccion value;
    value.Add(QString("stale"), "OLD");
    ASSERT_TRUE(manager.booCrearObjeto("P", value));
    EXPECT_EQ(keysOf(value), (QStringList{"A", "B", "C", "D"}));
    EXPECT_EQ(value.Item("A"), Variant(int32_t(0)));
    // Currency is held in ten-thousandths, so the default 12.5 is 125000.
    EXPECT_EQ(value.Item("B"), Variant(Currency::fromScaled(125000)));
    EXPECT_EQ(value.Item("C"), Variant(true));
    EXPECT_EQ(value.Item("D"), Variant(QString()));
    EXPECT_FALSE(manager.booCrearObjeto("NADA", value));
    EXPECT_EQ(boxes->last().title, "Crear Objeto");
}

// A property of unknown type is reported and skipped, and the creation still returns true. Success
// therefore does not promise an item for each property of the definition.
TEST(ObjectValues, UnknownMemoryTypeIsLeftOutOfNewValues) {
    testing_support::ScopedRecordingBoxes boxes;
    ReferenceFixture fixture({{.objeto = "P", .orden = 1, .campo = "A", .tipo = "LNG"},
                              {.objeto = "P", .orden = 2, .campo = "X", .tipo = "DBL"}});
    clsgestorObjetos manager;
    ASSERT_TRUE(manager.booCargarGestorObjetos(fixture.access));
    Coleccion value;
    EXPECT_TRUE(manager.booCrearObjeto("P", value));
    EXPECT_EQ(keysOf(value), QStringList{"A"});
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, "Propiedad de tipo desconocido 'DBL'");
    EXPECT_EQ(boxes->last().title, "Crear Objeto");
}

// The check is on the exact type of the variant, not on whether the number would fit. A refused
// write leaves both value and position alone; an accepted one takes the property from the front to
// the end, so after a write the order of a value is no longer that of its definition.
TEST_F(Loaded, WritesAreTypeCheckedAndMoveThePropertyToTheEnd) {
    Coleccion value;
    manager.booCrearObjeto("P", value);
    // An integer variant of another type than the int32_t that LNG demands.
    Variant small = Variant::integer(5);
    EXPECT_FALSE(manager.AsignarValor("P", "A", small, value));
    EXPECT_EQ(boxes->last().title, "Asignar Valor");
    EXPECT_EQ(boxes->last().text,
              "Intenta asignar a la propiedad 'A' del objeto 'P' una variable que no es del tipo 'LNG'");
    EXPECT_EQ(value.Item("A"), Variant(int32_t(0)));
    EXPECT_EQ(keysOf(value).first(), "A");

    Variant big = Variant(int32_t(5));
    EXPECT_FALSE(manager.AsignarValor("P", "A", big, value));  // always false
    EXPECT_EQ(value.Item("A"), Variant(int32_t(5)));
    EXPECT_EQ(keysOf(value).last(), "A");

    Variant text = Variant(QString("x"));
    // Two boxes may already be waiting or none, so the test counts the difference: an unknown
    // property gives exactly one box and adds no item.
    const int before = boxes->count();
    EXPECT_FALSE(manager.booAsignarValor("P", "NADA", text, value));
    EXPECT_EQ(boxes->count(), before + 1);
    EXPECT_FALSE(value.Contains("NADA"));

    Variant wrong = Variant(1.5);
    EXPECT_FALSE(manager.booAsignarValor("P", "B", wrong, value));  // a double into CUR
}

// The variable passed in states the type the caller expects, so it has to hold a value of the
// property's type before the call. On refusal it keeps its old value, and since the return is
// false either way, the box is the only sign.
TEST_F(Loaded, ReadsAreTypeCheckedAndLeaveTheVariableOnRefusal) {
    Coleccion value;
    manager.booCrearObjeto("P", value);
    Variant target = Variant(int32_t(9));
    manager.RecuperarValor("P", "D", target, value);
    EXPECT_EQ(target, Variant(int32_t(9)));
    EXPECT_EQ(boxes->last().title, "Recuperar Valor");
    EXPECT_TRUE(boxes->last().text.startsWith("Intenta recuperar la propiedad 'D' del objeto 'P' "));
    // The zero amount is there only for its type; the read replaces it with B's default of 12.5.
    Variant good = Variant(Currency());
    manager.RecuperarValor("P", "B", good, value);
    EXPECT_EQ(good, Variant(Currency::fromScaled(125000)));
}

// Text made of blanks, a zero LNG and a zero CUR all count as empty, while C holds true and does
// not. A mandatory error needs both conditions: D is empty and marked S, A is merely empty.
TEST_F(Loaded, EmptinessMandatoryAndCounter) {
    Coleccion value;
    manager.booCrearObjeto("P", value);
    Variant blanks = Variant(QString("   "));
    manager.AsignarValor("P", "D", blanks, value);
    Variant zero = Variant(Currency());
    manager.AsignarValor("P", "B", zero, value);
    EXPECT_TRUE(manager.booVacio("P", "D", value));
    EXPECT_TRUE(manager.booVacio("P", "A", value));
    EXPECT_TRUE(manager.booVacio("P", "B", value));
    EXPECT_FALSE(manager.booVacio("P", "C", value));
    EXPECT_TRUE(manager.booErrorDatoObligatorio("P", "D", value));
    EXPECT_FALSE(manager.booErrorDatoObligatorio("P", "A", value));  // empty but not mandatory
    QString key = "unchanged";
    EXPECT_TRUE(manager.booContador("P", "D", value, key));
    EXPECT_EQ(key, "K_3");
    key = "unchanged";
    // Counter 0 means no place in the image, so the answer is false and the key passed in is not
    // touched.
    EXPECT_FALSE(manager.booContador("P", "C", value, key));
    EXPECT_EQ(key, "unchanged");
}

// A copy starts from the defaults and takes over what the source has: A brings its 7, while B,
// removed from the source, comes out as 12.5 again.
TEST_F(Loaded, CopiesAreIndependentAndMissingPropertiesKeepTheirDefault) {
    Coleccion source;
    manager.booCrearObjeto("P", source);
    Variant seven = Variant(int32_t(7));
    manager.AsignarValor("P", "A", seven, source);
    source.Remove("B");
    Coleccion copy;
    EXPECT_TRUE(manager.booCopiarObjeto("P", source, copy));
    EXPECT_EQ(copy.Item("A"), Variant(int32_t(7)));
    EXPECT_EQ(copy.Item("B"), Variant(Currency::fromScaled(125000)));
    EXPECT_EQ(copy.Count(), 4);

    Coleccion dataSet, destination;
    dataSet.Add(Coleccion::create(), "P");
    // The value is filled in place through the shared pointer, so the collection inside the data
    // set is the one that changes, here and in the write of 8 below.
    manager.booCrearObjeto("P", *dataSet.Item("P").as<Coleccion>());
    EXPECT_TRUE(manager.booAgregarObjeto_Col("P", dataSet, destination));
    Variant eight = Variant(int32_t(8));
    manager.AsignarValor("P", "A", eight, *dataSet.Item("P").as<Coleccion>());
    // The source now holds 8; the destination still has the 0 of the moment it was copied.
    EXPECT_EQ(destination.Item("P").as<Coleccion>()->Item("A"), Variant(int32_t(0)));

    boxes->clear();
    // Adding under a name the destination already holds is a refusal, not a replacement: two
    // boxes, still one object, and its A stays 0 instead of turning into the source's 8.
    EXPECT_FALSE(manager.booAgregarObjeto_Col("P", dataSet, destination));
    ASSERT_EQ(boxes->count(), 2);
    EXPECT_EQ(boxes->last().title, "Agregar Objeto");
    EXPECT_TRUE(boxes->last().text.startsWith("No se puedo agregar el objeto 'P' a la colección destino"));
    EXPECT_EQ(destination.Count(), 1);
    EXPECT_EQ(destination.Item("P").as<Coleccion>()->Item("A"), Variant(int32_t(0)));
}

// The list follows the definition and not the value, so it has four entries even with A removed.
// A's entry has an empty VALOR and the failed read leaves a box.
TEST_F(Loaded, ListaValoresListsEveryPropertyWithItsDescription) {
    Coleccion value, list;
    manager.booCrearObjeto("P", value);
    value.Remove("A");
    manager.ListaValores("P", value, list, "E");
    ASSERT_EQ(list.Count(), 4);
    const Coleccion &d = *list.Item(4).as<Coleccion>();
    EXPECT_EQ(d.Item("PROPIEDAD").toString(), "D");
    EXPECT_EQ(d.Item("DESCRIPCION").toString(), "Izena");
    EXPECT_EQ(list.Item(1).as<Coleccion>()->Item("VALOR").toString(), "");
    EXPECT_EQ(boxes->last().title, "Lista Valores");
}

// --- images ---

namespace {

// One property for each kind of rendering. Counter and box number are equal on the first six rows,
// so K_n means the same property in all three images. ALT has counter 0, no box and alternative
// counter 12, and so appears only when alternative counters are asked for.
std::vector<Prop> imageObject() {
    return {
        {.objeto = "I",
         .orden = 1,
         .campo = "IMP",
         .tipo = "CUR",
         .contador = "1",
         .partida = "1",
         .tipoDato = "IMPORTE"},
        {.objeto = "I",
         .orden = 2,
         .campo = "FEC",
         .tipo = "STR",
         .contador = "2",
         .partida = "2",
         .tipoDato = "FECHA"},
        {.objeto = "I",
         .orden = 3,
         .campo = "LOG",
         .tipo = "BOO",
         .contador = "3",
         .partida = "3",
         .tipoDato = "LOGICO"},
        {.objeto = "I",
         .orden = 4,
         .campo = "COD",
         .tipo = "LNG",
         .num = "5",
         .contador = "4",
         .partida = "4",
         .tipoDato = "CODIGO"},
        {.objeto = "I",
         .orden = 5,
         .campo = "TXT",
         .tipo = "STR",
         .contador = "5",
         .partida = "5",
         .tipoDato = "TEXTO"},
        {.objeto = "I",
         .orden = 6,
         .campo = "REA",
         .tipo = "CUR",
         .contador = "6",
         .partida = "6",
         .tipoDato = "REAL",
         .decimales = "2"},
        {.objeto = "I",
         .orden = 7,
         .campo = "ALT",
         .tipo = "LNG",
         .contador = "0",
         .partida = "",
         .tipoDato = "ENTERO",
         .contadorAlternativo = "12"},
    };
}

// The three renderings of one object value: print image, file image and box table.
struct Images {
    ColeccionPtr pan = Coleccion::create(), fic = Coleccion::create(), table = Coleccion::create();
};

}  // namespace

// Loads the image object and creates a value with its defaults; tests change single properties
// with set() and render afterwards.
class ImagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(manager.booCargarGestorObjetos(fixture.access));
        manager.booCrearObjeto("I", value);
    }
    // Takes the variant by value because AsignarValor wants a variable it can refer to. The result
    // is dropped since it is false even when the write succeeds; a value of the wrong type shows
    // up only as a box.
    void set(const char *property, Variant v) { manager.AsignarValor("I", property, v, value); }
    // Starts from new collections on each call, because the renderers add to what they are given
    // and a second run over the same ones would meet repeated keys. The flag affects only the box
    // table.
    Images images(bool text) {
        Images out;
        manager.booObtenerMAC_IMP(value, "I", *out.pan);
        manager.booObtenerMAC_FIC(value, "I", *out.fic);
        manager.booObtenerTablaPartidas(value, "I", *out.table, text);
        return out;
    }
    // Find gives null for an absent key, which lets a test tell a box left out of the table from
    // one with an empty text.
    static QString cell(const Coleccion &table, const char *key) {
        const Variant *entry = table.Find(key);
        return entry ? entry->as<Coleccion>()->Item("VALOR").toString() : QString("<none>");
    }
    testing_support::ScopedRecordingBoxes boxes;
    ReferenceFixture fixture{imageObject()};
    clsgestorObjetos manager;
    Coleccion value;
};

// The same value looks different in each image. The date 05062004 is printed as 05-06-2004 and
// filed year first as 20040605. COD 42 is padded to its NUM of 5 for print. REA 12.345 is rounded
// to two decimals, 12.35, and the table drops the point, giving 1235.
TEST_F(ImagesTest, AmountsDatesMarksAndCodes) {
    set("FEC", QString("05062004"));
    set("LOG", true);
    set("COD", int32_t(42));
    set("TXT", QString(" texto "));
    set("REA", Currency::fromScaled(123450));
    Images zero = images(true);
    // IMP was not set: a zero amount prints as blank, is written as 0 to the file and gets no
    // entry in the box table.
    EXPECT_EQ(zero.pan->Item("K_1").toString(), "");
    EXPECT_EQ(zero.fic->Item("K_1").toString(), "0");
    EXPECT_EQ(cell(*zero.table, "K_1"), "<none>");
    EXPECT_EQ(zero.pan->Item("K_2").toString(), "05-06-2004");
    EXPECT_EQ(zero.fic->Item("K_2").toString(), "20040605");
    EXPECT_EQ(cell(*zero.table, "K_2"), "20040605");
    EXPECT_EQ(zero.pan->Item("K_3").toString(), "X");
    EXPECT_EQ(zero.fic->Item("K_3").toString(), "X");
    EXPECT_EQ(cell(*zero.table, "K_3"), "1");
    EXPECT_EQ(zero.pan->Item("K_4").toString(), "00042");
    EXPECT_EQ(zero.fic->Item("K_5").toString(), "texto");
    EXPECT_EQ(cell(*zero.table, "K_5"), "texto");
    EXPECT_EQ(cell(*zero.table, "K_6"), "1235");
    // ALT's ordinary counter is 0, so its alternative counter must not leak into the normal image.
    EXPECT_FALSE(zero.pan->Contains("K_12"));

    set("IMP", Currency::fromScaled(-12345000));
    Images negative = images(false);
    // Print uses a point for thousands and a comma for decimals; the file has no thousands mark
    // and a decimal point.
    EXPECT_EQ(negative.pan->Item("K_1").toString(), "-1.234,50");
    EXPECT_EQ(negative.fic->Item("K_1").toString(), "-1234.50");
    EXPECT_EQ(cell(*negative.table, "K_2"), "<none>");  // dates only with p_booTexto
    EXPECT_EQ(cell(*negative.table, "K_5"), "<none>");  // STR only with p_booTexto
    set("IMP", Currency::fromScaled(-75000));
    // -7.5 is written with two decimals as -7.50 and then loses its point.
    EXPECT_EQ(cell(*images(false).table, "K_1"), "-750");
    EXPECT_EQ(boxes->count(), 0);
}

// With alternative counters the ordinary ones are ignored, so only ALT, the one row that has such
// a counter, is rendered.
TEST_F(ImagesTest, AlternativeCounterAndRepeatedKeys) {
    Coleccion alt;
    EXPECT_TRUE(manager.booObtenerMAC_IMP(value, "I", alt, true));
    EXPECT_EQ(keysOf(alt), QStringList{"K_12"});

    Coleccion pan;
    pan.Add(QString("before"), "K_3");
    EXPECT_FALSE(manager.booObtenerMAC_IMP(value, "I", pan));
    EXPECT_EQ(boxes->last().title, "Obtener MAC");
    // The taken key K_3 makes the call return false but does not stop it: the other five
    // properties are still added, and with the earlier entry that makes six. A caller that gets
    // false may hold a partly filled image.
    EXPECT_EQ(pan.Count(), 6);
    EXPECT_EQ(pan.Item("K_3").toString(), "before");

    EXPECT_FALSE(manager.booObtenerMAC_FIC(value, "NADA", pan));
    EXPECT_EQ(boxes->last().title, "Obtener MAC_FIC");
}

// A property absent from the value is reported, yet its key is still added with an empty text and
// the call returns true, so true does not mean that no box was shown.
TEST_F(ImagesTest, MissingPropertyGivesEmptyTextWithItsBox) {
    value.Remove("COD");
    Coleccion fic;
    EXPECT_TRUE(manager.booObtenerMAC_FIC(value, "I", fic));
    EXPECT_EQ(fic.Item("K_4").toString(), "");
    EXPECT_EQ(boxes->last().title, "Valor FIC");
}

// The old file is longer than the new text, so a dump that overwrote without truncating would
// leave a tail and fail the line count.
TEST_F(ImagesTest, DumpWritesOneLinePerPropertyReplacingTheFile) {
    database_test::FixtureFolder folder;
    const QString file = folder.path("QRT_I.TXT");
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old content that is longer than the new one ...........................................");
    old.close();
    set("TXT", QString("hola"));
    manager.MostrarValoresObjeto(folder.path(""), value, "I");
    QFile dump(file);
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(dump.readAll()).split("\r\n", Qt::SkipEmptyParts);
    // Seven lines, one more than the image has keys: the dump also lists ALT, which has no
    // counter.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], "IMP=0");
    EXPECT_EQ(lines[4], "TXT=hola");
}

// Pairs memory types and data types that do not go together, with one code at its default of 0.
// The three calls return true all the same; a value that cannot be rendered costs a box, and the
// rows below fix what is left in its place.
TEST(Images, ValuesTheirDataTypeCannotRender) {
    testing_support::ScopedRecordingBoxes boxes;
    ReferenceFixture fixture({
        {.objeto = "R",
         .orden = 1,
         .campo = "ENT",
         .tipo = "STR",
         .contador = "1",
         .partida = "1",
         .tipoDato = "ENTERO"},
        {.objeto = "R",
         .orden = 2,
         .campo = "EPI",
         .tipo = "STR",
         .contador = "2",
         .partida = "2",
         .tipoDato = "EPIGRAFE"},
        {.objeto = "R", .orden = 3, .campo = "UNK", .tipo = "LNG", .contador = "3", .partida = "3", .tipoDato = "RARO"},
        {.objeto = "R",
         .orden = 4,
         .campo = "COD",
         .tipo = "LNG",
         .num = "4",
         .contador = "4",
         .partida = "4",
         .tipoDato = "CODIGO"},
    });
    clsgestorObjetos manager;
    ASSERT_TRUE(manager.booCargarGestorObjetos(fixture.access));
    Coleccion value;
    manager.booCrearObjeto("R", value);
    Variant epigrafe = Variant(QString(" 65.1 "));
    manager.AsignarValor("R", "EPI", epigrafe, value);
    ASSERT_EQ(boxes->count(), 0);

    struct Case {
        const char *key, *pan, *fic, *table;
    } cases[] = {
        {"K_1", "", "0", "<none>"},       // an empty text is no number: box, then "0" in the file
        {"K_2", "65.1", "65.1", "65.1"},  // a heading is a text in the box table too
        {"K_3", "", "", "<none>"},        // unknown data type
        {"K_4", "0000", "0", "<none>"},   // a zero code
    };
    // The images use the same keys K_1 to K_4, so each needs a collection of its own.
    Coleccion pan, fic, table;
    EXPECT_TRUE(manager.booObtenerMAC_IMP(value, "R", pan));
    EXPECT_TRUE(manager.booObtenerMAC_FIC(value, "R", fic));
    EXPECT_TRUE(manager.booObtenerTablaPartidas(value, "R", table, true));
    for (const Case &c : cases) {
        EXPECT_EQ(pan.Item(c.key).toString(), c.pan) << c.key;
        EXPECT_EQ(fic.Item(c.key).toString(), c.fic) << c.key;
        const Variant *entry = table.Find(c.key);
        EXPECT_EQ(entry ? entry->as<Coleccion>()->Item("VALOR").toString() : QString("<none>"), c.table) << c.key;
    }
    QStringList titles;
    for (const auto &box : boxes->boxes()) titles << box.title;
    // The titles are in call order: two from the print image, one from the file image and two from
    // the box table. The same bad property can thus be reported once per rendering.
    EXPECT_EQ(titles,
              (QStringList{"Valor PAN", "Valor PAN", "Valor FIC", "Valor Tabla Partidas", "Valor Tabla Partidas"}));
    EXPECT_EQ(boxes->last().text, "La propiedad 'UNK' del objeto 'R' tiene un tipo desconocido 'RARO'");
}

TEST_F(Loaded, RefusedCopiesAndUnknownTypesShowTheirBoxes) {
    Coleccion value, copy, dataSet, destination;
    manager.booCrearObjeto("P", value);
    copy.Add(QString("stale"));
    EXPECT_FALSE(manager.booCopiarObjeto("NADA", value, copy));
    // The destination is emptied even though the object is unknown and the copy refused, so its
    // old content is lost on failure.
    EXPECT_TRUE(copy.isEmpty());
    ASSERT_EQ(boxes->count(), 2);
    EXPECT_EQ(boxes->boxes()[0].title, "Copiar Objeto");
    EXPECT_EQ(boxes->last().text, "No se encuentra el objeto 'NADA' en la lista de objetos.");
    EXPECT_EQ(boxes->last().title, "");
    EXPECT_EQ(boxes->last().icon, platform::Icon::None);

    boxes->clear();
    // The source data set is empty. The refusal comes before anything is added, so the destination
    // stays empty too.
    EXPECT_FALSE(manager.booAgregarObjeto_Col("P", dataSet, destination));
    ASSERT_EQ(boxes->count(), 2);
    EXPECT_EQ(boxes->last().title, "Agregar Objeto");
    EXPECT_EQ(boxes->last().text,
              "No se encuentra el objeto 'P' en la colección origen de objetos.\r\n"
              "Compruebe que lo ha insertado con la clave correspondiente: 'P'");
    EXPECT_TRUE(destination.isEmpty());

    boxes->clear();
    // An unknown property has an empty type, which the box quotes as ''. The answer is false, the
    // same as for a filled property, so false alone does not prove that a value is there.
    EXPECT_FALSE(manager.booVacio("P", "NADA", value));
    EXPECT_EQ(boxes->last().title, "Gestor de Objetos");
    EXPECT_EQ(boxes->last().text, "La propiedad 'NADA' del objeto 'P' tiene un tipo desconocido ''");
}

// A date is trimmed and then needs all eight digits: 5062004 has seven and gives an empty text
// rather than a guess at the day. Removing the decimal point keeps the sign and the zeros, and an
// empty text stays empty.
TEST(ObjectConversions, BoxTableTexts) {
    namespace conv = objects::FuncConversionYColecciones;
    EXPECT_EQ(conv::strFechaFIC(" 05062004 "), "20040605");
    EXPECT_EQ(conv::strFechaFIC("5062004"), "");
    EXPECT_EQ(conv::strQuitarPuntoDecimal("-7.50"), "-750");
    EXPECT_EQ(conv::strQuitarPuntoDecimal(""), "");
}

/*
 * Tests a small store of object definitions that creates objects as collections and reads and
 * writes their properties by type. Objects are defined first, then their properties, and only then
 * can a collection be filled from the definition. Names are matched without regard to case or
 * surrounding blanks. A refused operation records message boxes, usually one for the operation
 * followed by one for the cause, and leaves the definitions or the collection unchanged.
 */
#include "screens/clsMiniGesObj.h"
#include "testing/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

using core::Coleccion;
using screens::clsMiniGesObj;
using testing_support::ScopedRecordingBoxes;

namespace {

// Adds an optional property with a fixed description. The field and separator that the store fills
// in are dropped, since only the first test looks at them.
bool addProperty(clsMiniGesObj &store, const QString &obj, const QString &name, const QString &type,
                 const QString &def) {
    QString field, sep;
    return store.booAgregarPropiedad(obj, name, QStringLiteral("d"), type, false, def, field, sep);
}

}  // namespace

TEST(clsMiniGesObj, DefinitionsAreNamedWithoutCaseAndDefaultsTyped) {
    ScopedRecordingBoxes boxes;
    clsMiniGesObj store;
    ASSERT_TRUE(
        store.booAgregarObjeto(QStringLiteral(" persona "), QStringLiteral("Persona"), QStringLiteral("PERSONAS")));
    // Both go in empty and are filled by the store: the field takes the property's name in upper
    // case and the separator is the quote that goes with text.
    QString field, sep;
    ASSERT_TRUE(store.booAgregarPropiedad(QStringLiteral("PERSONA"), QStringLiteral(" nombre "), QStringLiteral(" N "),
                                          QStringLiteral("str"), true, QStringLiteral("  x  "), field, sep));
    EXPECT_EQ(field, "NOMBRE") << "empty field and separator come back filled";
    EXPECT_EQ(sep, "'");
    // A property with no default, or only blanks, gets the zero of its type: 0 for the number here
    // and false for the BOO that follows.
    ASSERT_TRUE(addProperty(store, QStringLiteral("persona"), QStringLiteral("edad"), QStringLiteral("lng"), {}));
    ASSERT_TRUE(addProperty(store, QStringLiteral("persona"), QStringLiteral("alta"), QStringLiteral("BOO"),
                            QStringLiteral("  ")));
    // The default uses a dot for decimals and is stored in ten-thousandths, so 1.5 is read back
    // below as 15000.
    ASSERT_TRUE(addProperty(store, QStringLiteral("persona"), QStringLiteral("saldo"), QStringLiteral("CUR"),
                            QStringLiteral("1.5")));
    EXPECT_EQ(store.strPropiedadTipo(QStringLiteral("persona"), QStringLiteral("edad")), "LNG");
    // Properties can also be asked for by position, counting from 1; the description has lost its
    // blanks.
    EXPECT_EQ(store.strPropiedadDescripcion(QStringLiteral("persona"), 1), "N");
    EXPECT_EQ(store.strObjetoTabla(QStringLiteral("Persona")), "PERSONAS");
    EXPECT_EQ(store.colPropiedades(QStringLiteral("persona"))->Count(), 4);

    Coleccion value;
    // An entry that belongs to no definition, to show that creating an object replaces the
    // contents of the collection instead of adding to them.
    value.Add(1, QStringLiteral("BASURA"));
    ASSERT_TRUE(store.booCrearObjeto(QStringLiteral("Persona "), value));
    ASSERT_EQ(value.Count(), 4) << "emptied first";
    EXPECT_EQ(value.Item(QStringLiteral("NOMBRE")).toString(), "  x  ") << "text default kept untrimmed";
    EXPECT_EQ(value.Item(QStringLiteral("EDAD")).toLong(), 0);
    EXPECT_EQ(value.Item(QStringLiteral("ALTA")).toBool(), false);
    EXPECT_EQ(value.Item(QStringLiteral("SALDO")).toCurrency().scaled(), 15000);
    // The mandatory flag is returned as text, so the expected value comes from the same conversion
    // rather than a literal.
    EXPECT_EQ(store.booPropiedadObligatorio(QStringLiteral("persona"), QStringLiteral("nombre")),
              clsMiniGesObj::strTextoBooleano(true));
    EXPECT_EQ(boxes->count(), 0);
}

TEST(clsMiniGesObj, RefusalsShowTheirBoxes) {
    ScopedRecordingBoxes boxes;
    clsMiniGesObj store;
    ASSERT_TRUE(store.booAgregarObjeto(QStringLiteral("A"), {}, {}));
    // The same name in another case counts as a duplicate.
    EXPECT_FALSE(store.booAgregarObjeto(QStringLiteral("a"), {}, {}));
    EXPECT_EQ(boxes->last().title, "Agregar Objeto");

    boxes->clear();
    // The object must exist before its properties. The first box names the operation and the last
    // one explains what is missing.
    EXPECT_FALSE(addProperty(store, QStringLiteral("B"), QStringLiteral("P"), QStringLiteral("STR"), {}));
    ASSERT_EQ(boxes->count(), 2);
    EXPECT_EQ(boxes->boxes()[0].title, "Agregar Propiedad");
    EXPECT_EQ(boxes->last().text, "Antes de agregar la propiedad 'P', debe crear el objeto 'B'.");

    boxes->clear();
    EXPECT_FALSE(addProperty(store, QStringLiteral("A"), QStringLiteral("P"), QStringLiteral("XYZ"), {}));
    EXPECT_EQ(boxes->last().text, "La propiedad 'P' tiene un tipo desconocido: 'XYZ'.");
    // A default that cannot be converted to the property's type is refused when the property is
    // defined, not later when an object is created.
    EXPECT_FALSE(
        addProperty(store, QStringLiteral("A"), QStringLiteral("N"), QStringLiteral("LNG"), QStringLiteral("abc")));
    EXPECT_EQ(boxes->last().title, "Agregar Propiedad");
    // Checks that neither the unknown type nor the bad default left a half-made property behind.
    EXPECT_EQ(store.colPropiedades(QStringLiteral("A"))->Count(), 0) << "nothing added";

    boxes->clear();
    Coleccion value;
    EXPECT_FALSE(store.booCrearObjeto(QStringLiteral("Z"), value));
    ASSERT_EQ(boxes->count(), 2);
    EXPECT_EQ(boxes->boxes()[0].title, "Crear Objeto");
    EXPECT_EQ(boxes->last().text, "No se encuentra la definición del objeto 'Z'");
    // Creating an undefined object leaves the collection empty.
    EXPECT_EQ(value.Count(), 0);
}

TEST(clsMiniGesObj, TypedAccessChecksTheType) {
    ScopedRecordingBoxes boxes;
    clsMiniGesObj store;
    store.booAgregarObjeto(QStringLiteral("O"), {}, {});
    addProperty(store, QStringLiteral("O"), QStringLiteral("S"), QStringLiteral("STR"), {});
    addProperty(store, QStringLiteral("O"), QStringLiteral("L"), QStringLiteral("LNG"), {});
    Coleccion value;
    store.booCrearObjeto(QStringLiteral("O"), value);
    // The object is given with blanks and the property in lower case, yet both are found, and the
    // value is read back under the plain names.
    store.setLngValor(value, QStringLiteral(" o "), QStringLiteral("l"), 42);
    EXPECT_EQ(store.lngValor(value, QStringLiteral("O"), QStringLiteral("L")), 42);
    EXPECT_EQ(value.KeyAt(2), "L") << "a set moves the property to the end";
    EXPECT_EQ(boxes->count(), 0);

    // Reading a text property as a number gives 0 and a box naming both types; the caller cannot
    // tell this 0 from a stored one by the value alone.
    EXPECT_EQ(store.lngValor(value, QStringLiteral("O"), QStringLiteral("S")), 0);
    EXPECT_EQ(boxes->last().text, "El tipo de la propiedad 'S' del objeto 'O' es 'STR' pretende utilizarla como 'LNG'");

    // A collection that was not created from the definition of O, so it has no S even though the
    // store knows that property.
    Coleccion other;
    other.Add(QStringLiteral("x"), QStringLiteral("OTRA"));
    boxes->clear();
    store.setStrValor(other, QStringLiteral("O"), QStringLiteral("S"), QStringLiteral("y"));
    ASSERT_EQ(boxes->count(), 2);
    EXPECT_EQ(boxes->boxes()[0].title, "Property Let strValor");
    EXPECT_EQ(boxes->last().text, "No se encuentra la propiedad 'S' del objeto 'O'.");
    // The refused write does not add the missing property.
    EXPECT_EQ(other.Count(), 1);
}

/*
 * Exercises keyed collections, first-text-wins language texts, typed property reads and the
 * do-nothing observer base classes. The collection tests change a clsColeccion step by step and,
 * after removals, pass it to enPaso, which reads it by count, position, key and as a whole list,
 * so that a key left pointing at an old position shows up at once. The property test shares one
 * core::Coleccion between the test and the reader and relies on the order in which its items were
 * added.
 */
#include "general/Observador.h"
#include "general/clsColPropiedades.h"
#include "general/clsColeccion.h"
#include "general/clsTextoIdioma.h"

#include "core/VbError.h"

#include <gtest/gtest.h>

using core::Variant;
using general::clsColeccion;

namespace {
// Adds nothing to its base; it only gives the test a shared object to store, so that object() can
// be compared with the very pointer that went in.
struct Objeto : core::Objeto {};

// Every way of reading the collection agrees on each position.
void enPaso(const clsColeccion &c, const QStringList &claves, const QList<Variant> &items) {
    // A wrong count returns from this helper before items is indexed past its end, but the calling
    // test goes on. The length of claves is not checked, so callers must pass one entry per item.
    ASSERT_EQ(c.lngCount(), items.size());
    EXPECT_EQ(c.NewEnum(), items);
    for (int i = 1; i <= c.lngCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c.strClave(i), claves[i - 1]);
        EXPECT_EQ(c.Item(i), items[i - 1]);
        // An empty entry in claves stands for an item without key, which can be reached by
        // position only.
        if (!claves[i - 1].isEmpty()) {
            EXPECT_EQ(c.lngIndice(claves[i - 1]), i);
            EXPECT_EQ(c.Item(claves[i - 1]), items[i - 1]);
        }
    }
}
}  // namespace

TEST(Coleccion, KeysAndPositions) {
    clsColeccion c;
    EXPECT_EQ(c.lngCount(), 0);
    // Reading beyond the last position, or with an unknown key, gives an empty Variant and raises
    // no error.
    EXPECT_TRUE(c.Item(1).isEmpty());
    c.Add(QStringLiteral("x"), QStringLiteral("K1"));
    c.Add(QStringLiteral("y"));
    EXPECT_EQ(c.lngCount(), 2);
    EXPECT_EQ(c.Item(QStringLiteral("K1")), Variant(QStringLiteral("x")));
    // Keys are found whatever their case: "k1" reaches the item added as "K1", and strClave still
    // gives the spelling used in Add.
    EXPECT_EQ(c.Item(QStringLiteral("k1")), Variant(QStringLiteral("x")));
    EXPECT_EQ(c.Item(2), Variant(QStringLiteral("y")));
    EXPECT_EQ(c.strClave(1), QStringLiteral("K1"));
    EXPECT_EQ(c.strClave(2), QString());
    EXPECT_EQ(c.strClave(3), QString());
    EXPECT_EQ(c.lngIndice(QStringLiteral("K1")), 1);
    EXPECT_EQ(c.lngIndice(QStringLiteral("no")), 0);
    EXPECT_TRUE(c.Item(QStringLiteral("no")).isEmpty());

    c.Add(QStringLiteral("z"), QStringLiteral("K1"));  // in use: nothing added, no error
    EXPECT_EQ(c.lngCount(), 2);
    c.Add(QStringLiteral("w"), QStringLiteral("   "));  // blank: without key
    EXPECT_EQ(c.strClave(3), QString());

    auto objeto = std::make_shared<Objeto>();
    c.Add(objeto, QStringLiteral("obj"));
    EXPECT_EQ(c.Item(QStringLiteral("obj")).object(), objeto);
}

TEST(Coleccion, RemoveKeepsKeysPositionsAndItemsInStep) {
    clsColeccion c;
    c.Add(1, QStringLiteral("A"));
    c.Add(2);
    c.Add(3, QStringLiteral("C"));
    c.Add(4, QStringLiteral("D"));
    c.Add(5);
    // Removing position 1 moves the rest down by one: "C" goes from 3 to 2 and "D" from 4 to 3.
    // Keys must move with their items, including the gaps left by items without key.
    c.Remove(QStringLiteral("A"));  // the first, with key
    enPaso(c, {"", "C", "D", ""}, {2, 3, 4, 5});
    c.Remove(1);  // one without key, by position
    enPaso(c, {"C", "D", ""}, {3, 4, 5});
    c.Remove(QStringLiteral("D"));  // in the middle
    enPaso(c, {"C", ""}, {3, 5});
    // An unknown key and a position beyond the two remaining items are both ignored.
    c.Remove(QStringLiteral("no"));
    c.Remove(7);
    enPaso(c, {"C", ""}, {3, 5});
    c.Add(6, QStringLiteral("D"));  // a removed key can be used again
    enPaso(c, {"C", "", "D"}, {3, 5, 6});
    c.Clear();
    EXPECT_EQ(c.lngCount(), 0);
    c.Add(7, QStringLiteral("C"));
    enPaso(c, {"C"}, {7});
    // Range-for goes over the stored values, here the single 7 added after Clear.
    int suma = 0;
    for (const Variant &v : c) suma += v.toLong();
    EXPECT_EQ(suma, 7);
}

TEST(TextoIdioma, FirstTextStays) {
    general::clsTextoIdioma t;
    EXPECT_EQ(t.intCount(), 0);
    t.Add(QStringLiteral("ES"), QStringLiteral("  Hola  "));
    t.Add(QStringLiteral("EU"), QStringLiteral("Kaixo"));
    // A language already present keeps its first text, so this call changes neither the count nor
    // "Hola", which was stored without its outer blanks.
    t.Add(QStringLiteral("ES"), QStringLiteral("Otra"));
    EXPECT_EQ(t.intCount(), 2);
    EXPECT_EQ(t.strTexto(QStringLiteral("ES")), QStringLiteral("Hola"));
    EXPECT_EQ(t.strTexto(QStringLiteral("EU")), QStringLiteral("Kaixo"));
    EXPECT_EQ(t.strTexto(QStringLiteral("FR")), QString());
}

TEST(ColPropiedades, TypedReads) {
    general::clsColPropiedades p;
    EXPECT_FALSE(p.booExiste(QStringLiteral("A")));
    EXPECT_THROW(p.Propiedad(QStringLiteral("A")), core::VbError);
    // With no collection set, typed reads give their zero value while Propiedad throws. The same
    // split holds later for a name missing from a collection.
    EXPECT_EQ(p.lngPropiedad(QStringLiteral("A")), 0);

    auto col = core::Coleccion::create();
    col->Add(Variant(), QStringLiteral("VACIO"));
    col->Add(QStringLiteral("12"), QStringLiteral("DOCE"));
    col->Add(2.5, QStringLiteral("MEDIO"));
    col->Add(QStringLiteral("abc"), QStringLiteral("TEXTO"));
    col->Add(Variant::null(), QStringLiteral("NULO"));
    p.colPropiedades(col);

    // Filled beforehand so that the checks can tell an output that was overwritten from one left
    // alone.
    Variant valor(QStringLiteral("previo"));
    EXPECT_TRUE(p.booExiste(QStringLiteral("VACIO"), valor));
    EXPECT_TRUE(valor.isEmpty());
    valor = QStringLiteral("previo");
    // Stricter than booExiste: an item that is there but empty or null counts as having no value,
    // and the output argument keeps what it held.
    EXPECT_FALSE(p.booTieneValor(QStringLiteral("VACIO"), valor));
    EXPECT_EQ(valor, Variant(QStringLiteral("previo")));
    EXPECT_FALSE(p.booTieneValor(QStringLiteral("NULO")));
    EXPECT_FALSE(p.booExiste(QStringLiteral("FALTA"), valor));
    EXPECT_EQ(valor, Variant(QStringLiteral("previo")));
    EXPECT_EQ(p.lngPropiedad(QStringLiteral("VACIO")), 0);
    EXPECT_EQ(p.strPropiedad(QStringLiteral("FALTA")), QString());

    EXPECT_EQ(p.lngPropiedad(QStringLiteral("DOCE")), 12);
    EXPECT_EQ(p.strPropiedad(QStringLiteral("DOCE")), QStringLiteral("12"));
    EXPECT_EQ(p.curPropiedad(QStringLiteral("MEDIO")), core::Currency::fromDouble(2.5));
    // A half does not go up here: 2.5 reads as 2.
    EXPECT_EQ(p.intPropiedad(QStringLiteral("MEDIO")), 2);
    // MEDIO was the third item added, after VACIO and DOCE; inserting another before it would
    // break this line.
    EXPECT_EQ(p.dblPropiedad(3), 2.5);  // by position
    // Only absent or empty items fall back to zero. A text that is not a number raises an error.
    EXPECT_THROW(p.lngPropiedad(QStringLiteral("TEXTO")), core::VbError);
    EXPECT_THROW(p.Propiedad(QStringLiteral("FALTA")), core::VbError);

    col->Add(7, QStringLiteral("NUEVO"));  // the reader sees the caller's collection
    EXPECT_EQ(p.lngPropiedad(QStringLiteral("NUEVO")), 7);
}

TEST(Observador, LibraryClassesDoNothing) {
    general::iObservable o;
    auto obs = std::make_shared<general::iObserver>();
    // The base class keeps no state: after adding an observer the count is still 0, and setChanged
    // leaves hasChanged false.
    o.addObserver(obs, QStringLiteral("a"));
    o.setChanged();
    o.notifyObservers();
    EXPECT_EQ(o.countObserver(), 0);
    EXPECT_FALSE(o.hasChanged());
    obs->obsUpdate();
}

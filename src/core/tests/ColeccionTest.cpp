/*
 * Pins down the behaviour of Coleccion, an ordered collection reached by 1-based position or by
 * key without regard to case. The tests build small and large collections, change them at the
 * front, middle and end, and check that the key lookup, the positions and the iteration still
 * agree. Failures are caught through errorOf and compared by error number. The last test moves
 * collections between threads.
 */
#include "core/Coleccion.h"
#include "core/VbError.h"

#include "testing/VbErrors.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using core::Coleccion;
using core::Variant;
using core::VbError;
namespace errnum = core::errnum;

using testing_support::errorOf;

namespace {

// Reads through the iterators and not through Item, so the order tests cover iteration as well.
QStringList texts(const Coleccion &c) {
    QStringList out;
    for (const Variant &v : c) out << v.toString();
    return out;
}

}  // namespace

TEST(Coleccion, KeysCompareWithoutCaseAndPositionsStartAtOne) {
    auto c = Coleccion::create();
    c->Add(QStringLiteral("uno"), QStringLiteral("Nif"));
    // An item without a key still takes a position, which is why "RAZÓN" is found at 3 below.
    c->Add(QStringLiteral("dos"));
    c->Add(QStringLiteral("tres"), QStringLiteral("RAZÓN"));
    EXPECT_EQ(c->Count(), 3);
    EXPECT_EQ(c->Item(QStringLiteral("NIF")).toString(), "uno");
    EXPECT_EQ(c->Item(QStringLiteral("nif")).toString(), "uno");
    // Case folding must reach accented letters too, not just ASCII.
    EXPECT_EQ(c->Item(QStringLiteral("razón")).toString(), "tres");
    EXPECT_EQ(c->Item(1).toString(), "uno");
    EXPECT_EQ(c->Item(3).toString(), "tres");
    EXPECT_EQ(c->IndexOf(QStringLiteral("Razón")), 3);
    EXPECT_EQ(c->KeyAt(1), "Nif");  // stored as given
}

TEST(Coleccion, ErrorsAreThoseOfTheBasicCollection) {
    auto c = Coleccion::create();
    // With a single item, position 2 is the first one past the end and 0 the last one before the
    // start.
    c->Add(1, QStringLiteral("A"));
    // The calls run in turn on the same collection, so one that wrongly succeeded would upset
    // those after it and the final count. A missing key is an invalid call, a bad position a
    // subscript out of range.
    struct Case {
        const char *what;
        std::function<void()> call;
        long error;
    } cases[] = {
        {"duplicate key in other case", [&] { c->Add(2, QStringLiteral("a")); }, errnum::DuplicateKey},
        {"missing key", [&] { c->Item(QStringLiteral("B")); }, errnum::InvalidCall},
        {"position 0", [&] { c->Item(0); }, errnum::SubscriptOutOfRange},
        {"position past end", [&] { c->Item(2); }, errnum::SubscriptOutOfRange},
        {"remove missing key", [&] { c->Remove(QStringLiteral("B")); }, errnum::InvalidCall},
        {"remove missing position", [&] { c->Remove(5); }, errnum::SubscriptOutOfRange},
        {"before a missing key", [&] { c->AddBefore(3, {}, QStringLiteral("Z")); }, errnum::InvalidCall},
        {"after a missing position", [&] { c->AddAfter(3, {}, 4); }, errnum::SubscriptOutOfRange},
    };
    for (const auto &k : cases) EXPECT_EQ(errorOf(k.call), k.error) << k.what;
    EXPECT_EQ(c->Count(), 1) << "a failed call changes nothing";
}

TEST(Coleccion, InsertBeforeAndAfterByKeyOrPosition) {
    auto c = Coleccion::create();
    c->Add("b", "B");
    c->Add("d", "D");
    // The arguments are value, key and then the place, here position 1: b d becomes a b d.
    c->AddBefore("a", "A", 1);
    // The place is a key this time, in the other case: a b c d. The next call names position 4,
    // the last, and so appends.
    c->AddAfter("c", "C", QStringLiteral("b"));
    c->AddAfter("e", "E", 4);
    EXPECT_EQ(texts(*c), (QStringList{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(c->Item(QStringLiteral("c")).toString(), "c");
    EXPECT_EQ(c->IndexOf(QStringLiteral("E")), 5);
}

TEST(Coleccion, RemovingFromTheFrontEmptiesItAndKeepsKeysInStep) {
    auto c = Coleccion::create();
    for (int i = 1; i <= 100; ++i) c->Add(i, QStringLiteral("K_%1").arg(i));
    c->Remove(QStringLiteral("k_50"));
    EXPECT_FALSE(c->Contains(QStringLiteral("K_50")));
    // With item 50 gone the later ones move down by one, so position 50 now holds 51.
    EXPECT_EQ(c->Item(50).toLong(), 51);
    int removed = 0;
    while (c->Count() > 0) {
        // The value is read before the removal because it names the key that must vanish with the
        // item.
        const int first = c->Item(1).toLong();
        c->Remove(1);
        EXPECT_FALSE(c->Contains(QStringLiteral("K_%1").arg(first)));
        ++removed;
    }
    // One of the 100 was already removed by key.
    EXPECT_EQ(removed, 99);
    c->Add(1, QStringLiteral("K_1"));  // the key is free again
    EXPECT_EQ(c->Count(), 1);
}

TEST(Coleccion, ObjectsAreSharedNotCopied) {
    auto inner = Coleccion::create();
    inner->Add(QStringLiteral("x"), QStringLiteral("NOMBRE"));
    auto outer = Coleccion::create();
    outer->Add(inner, QStringLiteral("DECLARANTE"));
    // The object comes back as a pointer to the same collection, so the change made through back
    // must show in inner.
    auto back = outer->Item(QStringLiteral("declarante")).as<Coleccion>();
    ASSERT_TRUE(back);
    back->Set(QStringLiteral("NOMBRE"), QStringLiteral("y"));
    EXPECT_EQ(inner->Item(QStringLiteral("NOMBRE")).toString(), "y");
    // 9 is the type number of an object.
    EXPECT_EQ(outer->Item(1).varType(), 9);
}

TEST(Coleccion, SetKeepsKeyAndPosition) {
    auto c = Coleccion::create();
    c->Add(1, "A");
    c->Add(2, "B");
    c->Set(QStringLiteral("a"), QStringLiteral("uno"));
    c->Set(2, QStringLiteral("dos"));
    EXPECT_EQ(texts(*c), (QStringList{"uno", "dos"}));
    EXPECT_EQ(c->Item(QStringLiteral("B")).toString(), "dos");
    // Set does not add: a key that is absent raises the error.
    EXPECT_EQ(errorOf([&] { c->Set(QStringLiteral("C"), 3); }), errnum::InvalidCall);
}

TEST(Coleccion, LargeCollectionsKeepKeysAndPositionsInStepThroughEveryChange) {
    // Past a dozen items keys go through a hash; every kind of change must
    // keep it in step with the positions.
    auto c = Coleccion::create();
    for (int i = 1; i <= 200; ++i) c->Add(i, QStringLiteral("K_%1").arg(i));
    // The value 0 takes position 1, so K_100 moves to 101 and the item added next lands at 102.
    c->AddBefore(0, QStringLiteral("K_0"), 1);  // shifts every position
    c->AddAfter(1005, QStringLiteral("k_1005"), QStringLiteral("K_100"));
    c->Remove(QStringLiteral("K_50"));          // from the middle
    // Takes away 0 to 49 and 51 to 70, 50 + 20 = 70 items, so 71 comes first. From 71 to 100 there
    // are 30 items, which puts 1005 at position 31.
    for (int i = 0; i < 70; ++i) c->Remove(1);  // from the front, past compaction
    EXPECT_EQ(c->Count(), 201 + 1 - 1 - 70);
    EXPECT_EQ(c->Item(1).toLong(), 71);
    EXPECT_EQ(c->IndexOf(QStringLiteral("K_71")), 1);
    EXPECT_EQ(c->IndexOf(QStringLiteral("K_1005")), 31);
    EXPECT_EQ(c->Item(QStringLiteral("K_101")).toLong(), 101);
    EXPECT_FALSE(c->Contains(QStringLiteral("K_50")));
    EXPECT_FALSE(c->Contains(QStringLiteral("K_3")));
    c->Add(3, QStringLiteral("K_3"));  // a removed key is free again
    EXPECT_EQ(c->IndexOf(QStringLiteral("k_3")), c->Count());
    int expected = 71;
    int seen = 0;
    for (const Variant &v : *c) {
        // seen counts from 0, so 30 is position 31, where 1005 sits. Items behind it are counted
        // but their values are not compared.
        if (seen == 30)
            EXPECT_EQ(v.toLong(), 1005);
        else if (seen < 30) {
            EXPECT_EQ(v.toLong(), expected++);
        }
        ++seen;
    }
    EXPECT_EQ(seen, c->Count());
}

TEST(Coleccion, LargeCollectionKeysSurviveClearingRefillingAndQueueUse) {
    auto c = Coleccion::create();
    // Fifty items are past the size at which keys are hashed, so the hash must fold Ñ and Ú as the
    // comparison does.
    for (int i = 1; i <= 50; ++i) c->Add(i, QStringLiteral("ÑANDÚ_%1").arg(i));
    EXPECT_EQ(c->IndexOf(QStringLiteral("ñandú_50")), 50);
    EXPECT_EQ(errorOf([&] { c->Add(0, QStringLiteral("Ñandú_7")); }), errnum::DuplicateKey);
    c->Clear();
    for (int i = 1; i <= 40; ++i) c->Add(i, QStringLiteral("K_%1").arg(i));
    EXPECT_FALSE(c->Contains(QStringLiteral("ÑANDÚ_1"))) << "keys of the cleared items are gone";
    EXPECT_EQ(c->IndexOf(QStringLiteral("k_40")), 40);
    // Taken from the front and added at the back, many times over.
    int next = 41;
    // The size stays at 40 while the front keeps moving on, so stale keys or positions would pile
    // up and show.
    for (int round = 0; round < 2000; ++round) {
        const int first = c->Item(1).toLong();
        c->Remove(1);
        EXPECT_FALSE(c->Contains(QStringLiteral("K_%1").arg(first)));
        c->Add(next, QStringLiteral("K_%1").arg(next));
        ++next;
    }
    EXPECT_EQ(c->Count(), 40);
    // next ends at 2041, leaving 2001 to 2040: K_2001 must be at 1 and K_2040 at 40.
    for (int i = next - 40; i < next; ++i) EXPECT_EQ(c->IndexOf(QStringLiteral("k_%1").arg(i)), i - (next - 40) + 1);
    EXPECT_EQ(errorOf([&] { c->Add(0, QStringLiteral("K_%1").arg(next - 1)); }), errnum::DuplicateKey);
}

// Collections made on one thread may be dropped on another, and a thread
// that ends hands back the blocks it kept for reuse.
TEST(Coleccion, CollectionsOutliveAndCrossTheThreadsThatMadeThem) {
    std::vector<Coleccion::Ptr> madeElsewhere;
    std::thread maker([&] {
        for (int i = 0; i < 3000; ++i) {
            auto c = Coleccion::create();
            c->Add(QString::number(i), QStringLiteral("k"));
            // Odd ones die on the thread that made them, while the 1500 even ones outlive it. The
            // last kept is 2998.
            if (i % 2 == 0) madeElsewhere.push_back(c);
        }
    });
    // The vector has no lock; joining before it is read keeps it to one thread at a time.
    maker.join();
    // An assertion that stops the test, since back() on an empty vector is undefined.
    ASSERT_EQ(madeElsewhere.size(), 1500u);
    EXPECT_EQ(madeElsewhere.back()->Item("K").toString(), "2998");

    // The vector holds the last references, so the collections are destroyed on this second
    // thread.
    std::thread dropper([&] { madeElsewhere.clear(); });
    dropper.join();
    auto again = Coleccion::create();
    again->Add(1);
    EXPECT_EQ(again->Count(), 1);
}

#include "database/clsInterfazAlmacDAO36.h"
#include "database/tests/Fixture.h"
#include "testing/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;

namespace {

ColeccionPtr names(std::initializer_list<const char *> items) {
    auto c = Coleccion::create();
    for (const char *n : items) c->Add(QString::fromUtf8(n));
    return c;
}

}  // namespace

// The fetch shares a text repeated from the row before instead of reading it
// again: every row must still read as its own stored value, trimmed, whatever
// came just before it (the same text with other blanks, null, empty, another
// letter case, a number, an empty blob).
TEST(RepeatedTexts, EachRowReadsItsOwnValue) {
    database_test::FixtureFolder folder;
    const QString file = folder.create(
        "R.MDB", QString::fromUtf8("CREATE TABLE T (ID INTEGER, TXT TEXT, NUM INTEGER);"
                                   "INSERT INTO T VALUES (1, 'A', 5), (2, 'A', 5), (3, ' A', -1), (4, 'A ', -1),"
                                   " (5, NULL, NULL), (6, '', 5), (7, '', 5), (8, 'Ñ', 5), (9, 'Ñ', 5),"
                                   " (10, 'ñ', 50), (11, x'', 5), (12, 'A', 5), (13, 'Ña', 5), (14, 'Ñ', 5);"));
    testing_support::ScopedRecordingBoxes boxes;
    database::clsInterfazAlmacDAO36 access;
    ASSERT_TRUE(access.booConectar(file, false, false));
    Coleccion rows;
    ASSERT_TRUE(access.booRecuperarDatos(*names({"ID", "TXT", "NUM"}), *names({"T"}), *Coleccion::create(),
                                         *names({"ID"}), rows));
    const QStringList expected = {"1|A|5", "2|A|5", "3|A|-1",  "4|A|-1", "5||",    "6||5",    "7||5",
                                  "8|Ñ|5", "9|Ñ|5", "10|ñ|50", "11||5",  "12|A|5", "13|Ña|5", "14|Ñ|5"};
    QStringList read;
    for (const Variant &row : rows) {
        QStringList cells;
        for (const Variant &cell : *row.as<Coleccion>()) {
            EXPECT_TRUE(cell.stringPtr()) << "every value is a text";
            cells << cell.toString();
        }
        read << cells.join(u'|');
    }
    EXPECT_EQ(read, expected);
    EXPECT_EQ(boxes->count(), 0);
}

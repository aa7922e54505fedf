// Items of a delimited line with TAB, LF or CR characters inside them.
#include "FilesTestSupport.h"
#include "testing/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

using core::Coleccion;

// Results are compared as a count and bracketed items, which makes empty items visible. A TAB
// alone after the last separator vanishes and adds no item, while a blank there leaves an empty
// one. With the empty separator the control characters do split the line.
TEST(Splitter, ControlCharactersInsideItemsAreDropped) {
    struct Case {
        const char *what;
        QString line;
        QString separator;
        const char *items;
    } cases[] = {
        {"TAB between blanks", " a\t b |c", "|", "2:<a b><c>"},
        {"blanks joined round a TAB are trimmed", " \t a|b", "|", "2:<a><b>"},
        {"only a TAB after the last separator", "a|\t", "|", "1:<a>"},
        {"a blank and a TAB after the last separator", "a| \t", "|", "2:<a><>"},
        {"control characters only", "\t\r\n", "|", "0:"},
        {"items of the empty separator keep the others", "x|y\t z ", "", "2:<x|y><z>"},
        {"the first item a control character", "\n|a", "", "2:<><|a>"},
        {"a TAB as the separator is no split", "a\tb|c", "\t", "1:<ab|c>"},
    };
    testing_support::ScopedRecordingBoxes boxes;
    for (const Case &k : cases) {
        // A new processor for each case, so nothing carries over from the one before.
        files::clsProcesadorFicheros p;
        Coleccion items;
        // The final 0 asks for no minimum count, so no empty items are added to fill up.
        EXPECT_TRUE(p.booFSP_COL(k.line, items, k.separator, 0)) << k.what;
        QStringList out;
        for (const core::Variant &v : items) out << QStringLiteral("<") + v.toString() + QStringLiteral(">");
        EXPECT_EQ(QString::number(items.Count()) + u':' + out.join(QString()), QString::fromUtf8(k.items)) << k.what;
    }
    EXPECT_EQ(boxes->count(), 0);
}

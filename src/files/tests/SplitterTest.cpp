// Delimited lines, file texts of single values, column fitting and the
// record order of data files.

#include "FilesTestSupport.h"
#include "files/ModFunction.h"
#include "testing/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

using core::Coleccion;
using core::Currency;
using files::clsProcesadorFicheros;

namespace {

// Gives the items as a count and bracketed texts, for example "2:<a><b>", so that empty and
// missing items can be told apart. The "old" item would show up in the result if the splitter did
// not empty its target.
QString split(const QString &line, const QString &separator, int16_t wanted) {
    clsProcesadorFicheros p;
    Coleccion items;
    items.Add(QStringLiteral("old"));
    EXPECT_TRUE(p.booFSP_COL(line, items, separator, wanted));
    QStringList out;
    for (const core::Variant &v : items) out << QStringLiteral("<") + v.toString() + QStringLiteral(">");
    return QString::number(items.Count()) + u':' + out.join(QString());
}

}  // namespace

TEST(Splitter, Cases) {
    struct Case {
        const char *what;
        QString line;
        QString separator;
        // A minimum, not a limit: two items with 4 wanted are filled up with empty ones, and five
        // items with 3 wanted all stay.
        int16_t wanted;
        const char *items;
    } cases[] = {
        {"final separator gives no empty item", "a|b|", "|", 0, "2:<a><b>"},
        {"blank after the final separator", "a|b| ", "|", 0, "3:<a><b><>"},
        {"blank line", "   ", "|", 0, "1:<>"},
        {"empty line", "", "|", 0, "0:"},
        {"empty line with a wanted count", "", "|", 3, "3:<><><>"},
        {"padded to the wanted count", "a|b", "|", 4, "4:<a><b><><>"},
        {"more items than wanted stay", "1|2|3|4|5", "|", 3, "5:<1><2><3><4><5>"},
        {"items trimmed, inner blanks kept, empty items kept", " a b ||c", "|", 0, "3:<a b><><c>"},
        {"TAB between letters joins them", "a\tb|c", "|", 0, "2:<ab><c>"},
        {"CR LF at the end", "a|b\r\n", "|", 0, "2:<a><b>"},
        {"two-character separator splits nothing", " a||b\t ", "||", 0, "1:<a||b>"},
        {"empty separator splits at TAB, LF and CR", "a b\tc|d\re", "", 0, "3:<a b><c|d><e>"},
        {"at-sign layout lines", "1@TEXTO@ 10 ", "@", 25,
         "25:<1><TEXTO><10><><><><><><><><><><><><><><><><><><><><><><>"},
    };
    testing_support::ScopedRecordingBoxes boxes;
    // The case's name is printed on a mismatch, as all cases share this one line.
    for (const Case &k : cases) EXPECT_EQ(split(k.line, k.separator, k.wanted), QString::fromUtf8(k.items)) << k.what;
    EXPECT_EQ(boxes->count(), 0);
}

TEST(Splitter, OverlongLineIsRefused) {
    testing_support::ScopedRecordingBoxes boxes;
    clsProcesadorFicheros p;
    Coleccion items;
    // 32767 characters are refused with a box and no items, though 14 were wanted; one character
    // fewer, below, is accepted. These two calls fix the limit.
    EXPECT_FALSE(p.booDescomponerRegistro(QString(32767, u'a'), items, QStringLiteral("|"), 14));
    EXPECT_EQ(items.Count(), 0);
    EXPECT_EQ(boxes->last().title, "FSP_COL");
    EXPECT_TRUE(p.booDescomponerRegistro(QString(32766, u'a'), items, QStringLiteral("|"), 14));
}

TEST(FileTexts, AmountsNumbersAndMarks) {
    testing_support::ScopedRecordingBoxes boxes;
    clsProcesadorFicheros p;
    const Currency v = Currency::fromDouble(-12.56);
    EXPECT_EQ(p.strCUR_FIC(v, 2, QStringLiteral(","), true), "-12,56");
    EXPECT_EQ(p.strCUR_FIC(v, 2, QStringLiteral("."), false), "-12.56");
    // With no decimals the amount is rounded, -12.56 to -13, and the separator is still written
    // after it.
    EXPECT_EQ(p.strCUR_FIC(v, 0, QStringLiteral(","), true), "-13,");
    // An exact half goes up to 0.13; rounding to the even digit would give 0.12.
    EXPECT_EQ(p.strCUR_FIC(Currency::fromDouble(0.125), 2, QString(), true), "0.13");
    // More decimals than the amount carries are filled with zeros.
    EXPECT_EQ(p.strCUR_FIC(Currency::fromUnits(5), 6, QStringLiteral(","), true), "5,000000");
    // The lowest amount ends in .5808, so one decimal rounds to ,6. It guards against overflow
    // when the sign is turned or the value rounded.
    EXPECT_EQ(p.strCUR_FIC(Currency::min(), 1, QStringLiteral(","), true), "-922337203685477,6");
    EXPECT_EQ(p.strLNG_FIC(-7), "-7");
    EXPECT_EQ(p.strBOO_FIC_SN(true), "S");
    EXPECT_EQ(p.strBOO_FIC_SN(false), "N");
    EXPECT_EQ(p.strBOO_FIC_X(true), "X");
    EXPECT_EQ(p.strBOO_FIC_X(false), " ");
    EXPECT_EQ(boxes->count(), 0);
}

TEST(ColumnFitting, TextsAndNumbers) {
    using files::ModFunction::strAjustarNumero;
    using files::ModFunction::strAjustarTexto;
    EXPECT_EQ(strAjustarTexto(5, QStringLiteral("abc"), false), "abc  ");
    // Without the cut flag a long text goes through whole and pushes later columns to the right;
    // with it the text is cut to the width.
    EXPECT_EQ(strAjustarTexto(5, QStringLiteral("abcdef"), false), "abcdef");
    EXPECT_EQ(strAjustarTexto(5, QStringLiteral("abcdef"), true), "abcde");
    EXPECT_EQ(strAjustarTexto(4, QString(), true), "    ");
    // Numbers are aligned right but cut from the right as well: 1234 in three places shows 123.
    // Zero shows as blanks.
    EXPECT_EQ(strAjustarNumero(1234, 3), "123");
    EXPECT_EQ(strAjustarNumero(0, 3), "   ");
    EXPECT_EQ(strAjustarNumero(-7, 3), " -7");
}

// INI is refused right after INI, and so is FIR; a DEC in between lets FIR close the sequence.
// After R01 a new INI is accepted. The record types are case-sensitive.
TEST(RecordSequence, ChangesOfState) {
    struct Case {
        QStringList tipos;
        const char *aceptados;  // one mark per record
        const char *estadoFinal;
    } cases[] = {
        {{"INI", "DEC", "DEC", "FIR"}, "++-+", " "},
        {{"INI", "INI"}, "+-", "I"},
        {{"FIR"}, "-", " "},
        {{"ini"}, "-", " "},
        {{"INI", "R01", "INI", "FIR", "DEC", "FIR"}, "+++-++", " "},
        {{"INI", "FIR"}, "+-", "I"},
    };
    for (const Case &k : cases) {
        QString estado = QStringLiteral(" ");
        QString marcas;
        // The state carries over from record to record. A refused record leaves it as it was,
        // which is why FIR still passes after the second DEC was refused.
        for (const QString &t : k.tipos) marcas += files::ModFunction::booCambiarEstado(t, estado) ? u'+' : u'-';
        EXPECT_EQ(marcas, QString::fromUtf8(k.aceptados)) << k.tipos.join(u',').toStdString();
        EXPECT_EQ(estado, QString::fromUtf8(k.estadoFinal)) << k.tipos.join(u',').toStdString();
    }
    // A state outside the known ones refuses even INI and is not reset.
    QString otro = QStringLiteral("X");
    EXPECT_FALSE(files::ModFunction::booCambiarEstado(QStringLiteral("INI"), otro));
    EXPECT_EQ(otro, "X");
    QString inicio = QStringLiteral(" ");
    // The check also moves the state on, from blank to "I", so calling it twice for one record
    // would count that record twice.
    EXPECT_TRUE(files::ModFunction::booComprobarSecuencia(QStringLiteral("INI"), inicio));
    EXPECT_EQ(inicio, "I");
}

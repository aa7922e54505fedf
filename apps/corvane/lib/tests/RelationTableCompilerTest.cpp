// The relation-table compiler over tiny files: every check, its box, and the
// compiled table, plus the splitter and the key test it is built on.

#include "corvane/lib/FuncConversionYColecciones.h"

#include "core/Coleccion.h"
#include "testing/RecordingMessageBoxes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace FCC = corvane::FuncConversionYColecciones;
using core::Coleccion;
using core::Variant;
using testing_support::ScopedRecordingBoxes;

namespace {

// The table as text: "RELACION=A,B" then each declared name with its
// related names, "A=B|B=", in list order.
std::string dump(const Coleccion &tabla) {
    // An empty table gives "", but one holding items without the RELACION list gives "<no
    // RELACION>", so content left behind by an earlier use shows up as a difference.
    if (!tabla.Contains("RELACION")) return tabla.Count() == 0 ? "" : "<no RELACION>";
    QStringList declared, out;
    for (const Variant &n : *tabla.Item("RELACION").as<Coleccion>()) declared << n.toString();
    out << "RELACION=" + declared.join(',');
    for (const QString &n : declared) {
        QStringList related;
        for (const Variant &r : *tabla.Item(n).as<Coleccion>()) related << r.toString();
        out << n + "=" + related.join(',');
    }
    return out.join('|').toStdString();
}

std::string boxesOf(const testing_support::RecordingMessageBoxes &boxes) {
    std::string out;
    // One line per box, in the order shown. The last blank line of the text is searched, as a
    // check message has an earlier one after the file name; cut + 4 skips its four characters. A
    // text with no blank line is kept whole.
    for (const auto &b : boxes.boxes()) {
        // The check's own text follows the quoted line.
        const int cut = b.text.lastIndexOf("\r\n\r\n");
        out += "[" + b.title.toStdString() + "] " + (cut >= 0 ? b.text.mid(cut + 4) : b.text).toStdString() + "\n";
    }
    return out;
}

// Opened without the Text flag, so line ends reach the disk as given. The content is flushed when
// f goes out of scope, before the caller can use the path. Each call replaces the file an earlier
// one left in the same folder.
QString writeFile(const QTemporaryDir &dir, const QByteArray &content) {
    const QString path = dir.filePath("T.TAB");
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(content);
    return path;
}

// A valid start to which cases append their rows, hence the closing line end.
const char *kHead = "PARTIDAS|3\r\nLISTA|A,B,C\r\n";

// table is written in the form dump gives, boxes in the form of boxesOf. A failing case states its
// table too, because what was taken in before the bad line remains.
struct Case {
    const char *name;
    QByteArray content;
    bool ok;
    const char *table;
    const char *boxes;
};

}  // namespace

TEST(RelationTableCompiler, EdgeCases) {
    // A QByteArray, since two C strings cannot be joined with +.
    const QByteArray head(kHead);
    // Some rows traced: LISTA|A,B,A adds two names, refuses the third and then fails against
    // PARTIDAS|3. Once LISTA is read, lines are table rows, so MODELO is sought as a box. In
    // A|2|X|B the unknown X is reported, B is still added, and the next row B|1|C is not read.
    // Under SIMETRICA, A|1|B gives A=B and B=A, so B|1|A repeats both: two boxes, and C|1|A stays
    // unread. 40000 does not fit a signed 16-bit number, whose limit is 32767.
    const Case cases[] = {
        {"heading line", "[VARIABLES]\r\n" + head, false, "",
         "[Compilación] Número de secciones incorrecto en la sección [VARIABLES]\n"},
        {"heading as comment", ";[VARIABLES]\r\n" + head, true, "RELACION=A,B,C|A=|B=|C=", ""},
        {"lower case and blanks", "partidas|3\r\nlista|a, b ,c\r\na|1|b\r\n", true, "RELACION=A,B,C|A=B|B=|C=", ""},
        {"lone LF ends lines too", "PARTIDAS|2\nLISTA|A,B\nA|1|B\n", true, "RELACION=A,B|A=B|B=", ""},
        {"PARTIDAS 1", "PARTIDAS|1\r\nLISTA|A\r\n", false, "",
         "[Compilación] Valor incorrecto para la variable PARTIDAS, debe un valor mayor que 1\n"},
        {"PARTIDAS 2", "PARTIDAS|2\r\nLISTA|A,B\r\n", true, "RELACION=A,B|A=|B=", ""},
        {"repeated name in LISTA", "PARTIDAS|3\r\nLISTA|A,B,A\r\n", false, "",
         "[Agregar Parte] Esta clave ya está asociada a un elemento de esta colección\n"
         "[Compilación] No coincide el número de partidas declarado en la variable PARTIDAS, con el número de "
         "partidas declaradas en la lista.\n"},
        {"LISTA before PARTIDAS", "LISTA|A,B\r\n", false, "",
         "[Compilación] No coincide el número de partidas declarado en la variable PARTIDAS, con el número de "
         "partidas declaradas en la lista.\n"},
        {"bad CARGA", "CARGA|DOBLE\r\n" + head, false, "",
         "[Compilación] Valor incorrecto para la variable CARGA, debe NORMAL ó SIMETRICA\n"},
        {"unknown variable", "MODELO|036\r\nTITULO|X\r\nDESCRIPCION|Y\r\nAUTOR|Z\r\n" + head, false, "",
         "[Compilación] Variable no tratable en la sección VARIABLES: 'AUTOR'.\n"},
        {"variable after LISTA", head + "MODELO|036\r\n", false, "RELACION=A,B,C|A=|B=|C=",
         "[Compilación] No existe la partida 'MODELO' en la lista de partidas declaradas.\n"},
        {"A|0", head + "A|0\r\n", true, "RELACION=A,B,C|A=|B=|C=", ""},
        {"A|2|B", head + "A|2|B\r\n", false, "RELACION=A,B,C|A=|B=|C=",
         "[Compilación] El número de partidas declarado en la linea de la tabla no coincide con el declarado.\n"},
        {"A|1|B|C", head + "A|1|B|C\r\n", false, "RELACION=A,B,C|A=|B=|C=",
         "[Compilación] El número de partidas declarado en la linea de la tabla no coincide con el declarado.\n"},
        {"row of one part", head + "A\r\n", false,
         "RELACION=A,B,C|A=|B=|C=", "[Compilación] Número de secciones incorrecto en la sección [TABLA]\n"},
        {"undeclared box", head + "X|1|A\r\nA|1|B\r\n", false,
         "RELACION=A,B,C|A=|B=|C=", "[Compilación] No existe la partida 'X' en la lista de partidas declaradas.\n"},
        {"undeclared related name, the row goes on and reading stops", head + "A|2|X|B\r\nB|1|C\r\n", false,
         "RELACION=A,B,C|A=B|B=|C=", "[Compilación] No existe la partida 'X' en la lista de partidas declaradas.\n"},
        {"symmetric pair once", "CARGA|SIMETRICA\r\n" + head + "A|1|B\r\n", true, "RELACION=A,B,C|A=B|B=A|C=", ""},
        {"symmetric pair twice", "CARGA|SIMETRICA\r\n" + head + "A|1|B\r\nB|1|A\r\nC|1|A\r\n", false,
         "RELACION=A,B,C|A=B|B=A|C=",
         "[Carga Tabla Relaciones] Esta clave ya está asociada a un elemento de esta colección\n"
         "[Carga Tabla Relaciones] Esta clave ya está asociada a un elemento de esta colección\n"},
        {"normal rows accumulate", head + "A|1|B\r\nA|1|C\r\nC|2|A|B\r\n", true, "RELACION=A,B,C|A=B,C|B=|C=A,B", ""},
        {"a line of separators", head + " | |  |\r\n\r\n;comment\r\nA|1|C\r\n", true, "RELACION=A,B,C|A=C|B=|C=", ""},
        {"control characters are blanks",
         "PARTIDAS|2\r\nLISTA|A,\tB\r\nA|1|\x1b"
         "B\x00\r\n",
         true, "RELACION=A,B|A=B|B=", ""},
        {"no LISTA", ";only comments\r\nMODELO|036\r\nCARGA|NORMAL\r\n", true, "", ""},
        {"empty file", "", true, "", ""},
        {"count beyond 16 bits", head + "A|40000|B\r\n", false,
         "RELACION=A,B,C|A=|B=|C=", "[Carga Tabla Relaciones] Desbordamiento\n"},
        {"PARTIDAS beyond 16 bits", "PARTIDAS|99999\r\n", false, "", "[Carga Tabla Relaciones] Desbordamiento\n"},
        {"the list of declared names is no box", head + "RELACION|1|A\r\n", false, "RELACION=A,B,C|A=|B=|C=",
         "[Compilación] No existe la partida 'RELACION' en la lista de partidas declaradas.\n"},
        {"Windows-1252 names", "PARTIDAS|2\r\nLISTA|A\xd1O,B\r\nA\xf1o|1|B\r\n", true,
         "RELACION=A\xc3\x91O,B|A\xc3\x91O=B|B=", ""},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        // A new recorder for each case, so that it sees just its own boxes.
        ScopedRecordingBoxes boxes;
        const QString path = writeFile(dir, c.content);
        Coleccion tabla;
        // The loader must empty the table it is given, also when it fails: with "stale" still
        // there, a case expecting "" would get "<no RELACION>".
        tabla.Add(QString("stale"), "OLD");
        EXPECT_EQ(FCC::booCargarTablaRelaciones(path, tabla), c.ok) << c.name;
        EXPECT_EQ(dump(tabla), c.table) << c.name;
        EXPECT_EQ(boxesOf(*boxes), c.boxes) << c.name;
    }
}

// The quoted line is the processed one: "  partidas|1  " appears as PARTIDAS|1, trimmed and in
// upper case, between the file's path and the check's own text.
TEST(RelationTableCompiler, ACheckMessageQuotesTheFileAndTheProcessedLine) {
    QTemporaryDir dir;
    ScopedRecordingBoxes boxes;
    const QString path = writeFile(dir, "  partidas|1  \r\n");
    Coleccion tabla;
    EXPECT_FALSE(FCC::booCargarTablaRelaciones(path, tabla));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().icon, platform::Icon::Warning);
    EXPECT_EQ(boxes->last().text, "Error en la carga del fichero '" + path +
                                      "'\r\n\r\nPARTIDAS|1\r\n\r\n"
                                      "Valor incorrecto para la variable PARTIDAS, debe un valor mayor que 1");
}

// Nothing is added under the key when loading fails, so a caller does not find an empty table
// there.
TEST(RelationTableCompiler, AMissingFileFailsWithTheLoadBoxAndAddsNoTable) {
    QTemporaryDir dir;
    ScopedRecordingBoxes boxes;
    Coleccion tablas;
    EXPECT_FALSE(FCC::booAgregarTablaRelaciones(dir.filePath("NONE.TAB"), "KTI_036", tablas));
    EXPECT_EQ(tablas.Count(), 0);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Carga Tabla Relaciones");
    // A folder is no file either.
    EXPECT_FALSE(FCC::booAgregarTablaRelaciones(dir.path(), "KTI_036", tablas));
}

// Keys ignore case, so "kti_036" meets "KTI_036". The file is the one that has just loaded, so
// only the adding fails, and its box has another title than that of a failed load. The first table
// stays.
TEST(RelationTableCompiler, AddingUnderAKeyAlreadyPresentShowsItsOwnBox) {
    QTemporaryDir dir;
    ScopedRecordingBoxes boxes;
    const QString path = writeFile(dir, kHead);
    Coleccion tablas;
    ASSERT_TRUE(FCC::booAgregarTablaRelaciones(path, "KTI_036", tablas));
    EXPECT_FALSE(FCC::booAgregarTablaRelaciones(path, "kti_036", tablas));
    EXPECT_EQ(tablas.Count(), 1);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Agregar Tabla Relaciones");
}

TEST(CollectionFunctions, SplitterKeepsOrDropsEmptyPartsAndNeverChangesCase) {
    ScopedRecordingBoxes boxes;
    auto parts = [](const Coleccion &c) {
        QStringList out;
        for (const Variant &v : c) out << v.toString();
        return out.join('/').toStdString();
    };
    Coleccion r;
    r.Add(QString("old"));
    // The fourth argument keeps empty parts, the fifth keys the parts. Parts are trimmed, so " b"
    // becomes b, and r is emptied first: "old" is gone.
    EXPECT_TRUE(FCC::booDescomponerCadena("a|| b", r, u'|', false, false));
    EXPECT_EQ(parts(r), "a/b");
    EXPECT_TRUE(FCC::booDescomponerCadena("a|| b", r, u'|', true, false));
    EXPECT_EQ(parts(r), "a//b");
    // An empty text is one empty part when those are kept and no part when they are dropped.
    EXPECT_TRUE(FCC::booDescomponerCadena("", r, u'|', true, false));
    EXPECT_EQ(r.Count(), 1);
    EXPECT_TRUE(FCC::booDescomponerCadena("", r, u'|', false, false));
    EXPECT_EQ(r.Count(), 0);
    // Keyed: empty parts always go, each part is its own key, a repeat fails.
    EXPECT_FALSE(FCC::booDescomponerCadena("x||y|X", r, u'|', true, true));
    // x goes in, the empty part is dropped in spite of the keep flag, y goes in, and X collides
    // with x since keys ignore case. The call fails with one box, yet x and y stay in r, so a
    // false result does not mean an empty collection.
    EXPECT_EQ(parts(r), "x/y");
    EXPECT_TRUE(r.Contains("Y"));
    EXPECT_EQ(boxes->count(), 1);
}

TEST(CollectionFunctions, KeyTestIgnoresCaseAndLeavesTheCollectionAlone) {
    Coleccion c;
    c.Add(QString("v"), "ABC");
    EXPECT_TRUE(FCC::booExisteClave(&c, "abc"));
    EXPECT_FALSE(FCC::booExisteClave(&c, "abd"));
    EXPECT_FALSE(FCC::booExisteClave(&c, ""));
    EXPECT_EQ(c.Count(), 1);
    // A null collection answers true, unlike a missing or empty key, so true alone does not prove
    // there is an item to read.
    EXPECT_TRUE(FCC::booExisteClave(static_cast<const Coleccion *>(nullptr), "abc"));
}

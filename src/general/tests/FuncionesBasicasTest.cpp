/*
 * Pins down the results of the basic text, number, collection, INI, folder, code page and window
 * functions, with weight on the limits: empty input, 16-bit sizes, overflow and ties. Most groups
 * run a table of inputs and expected results through one loop, with SCOPED_TRACE naming the
 * failing row where the values alone would not. Functions with an output list get one already
 * filled, which shows whether they replace it or leave it alone. The INI and folder tests work in
 * a temporary folder, and the one that redirects the Windows folder undoes it before going on.
 */
#include "general/FuncionesBasicas.h"
#include "general/General.h"

#include "core/VbError.h"
#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>
#include <gtest/gtest.h>

namespace fb = general::FuncionesBasicas;
using general::General;

TEST(FuncionesBasicas, BlankTestAndFinalSeparator) {
    EXPECT_TRUE(fb::booStrVacio(QStringLiteral("   ")));
    EXPECT_TRUE(fb::booStrVacio(QString()));
    EXPECT_FALSE(fb::booStrVacio(QStringLiteral(" a ")));
    // Blanks are trimmed, backslashes become slashes and one final slash is added only if missing.
    // An empty path turns into "/".
    EXPECT_EQ(fb::strAddBS(QStringLiteral("  /tmp/datos  ")), QStringLiteral("/tmp/datos/"));
    EXPECT_EQ(fb::strAddBS(QStringLiteral("/tmp/")), QStringLiteral("/tmp/"));
    EXPECT_EQ(fb::strAddBS(QStringLiteral("C:\\tmp\\")), QStringLiteral("C:/tmp/"));
    EXPECT_EQ(fb::strAddBS(QString()), QStringLiteral("/"));
}

TEST(FuncionesBasicas, Alignment) {
    // Right-aligned numbers keep their sign in front and pad after it: "-12" in 5 gives "-0012".
    // When too long they lose leading digits, "123456" in 4 giving "3456". Left-aligned numbers
    // pad and cut at the end instead, so "-123456" in 4 gives "-123".
    struct {
        // All these functions share this signature, so one table can drive them. The width is 16
        // bits, hence the cast in the loop.
        QString (*f)(const QString &, int16_t, const QString &);
        const char *texto;
        // Zero and negative widths differ: "12" in 0 gives an empty text, while in -1 it comes
        // back unchanged. A signed "-12" in 0 also comes back whole.
        int ancho;
        // Only the first character pads, so "xy" gives "xxx12". An empty filler means no padding
        // at all.
        const char *relleno;
        // When centring leaves an odd number of spaces, the right side gets half of them rounded
        // to the even number. For "ab", 5 spare places are 2.5 a side, so 2 go right and 3 left; 7
        // spare are 3.5, so 4 go right and 3 left.
        const char *esperado;
    } casos[] = {
        {fb::strAlinNumeroDer, "-12", 5, "0", "-0012"},  {fb::strAlinNumeroDer, "123456", 4, "0", "3456"},
        {fb::strAlinNumeroDer, "", 3, "0", "000"},       {fb::strAlinNumeroDer, "+7", 4, "0", "+007"},
        {fb::strAlinNumeroDer, "98765", 3, "0", "765"},  {fb::strAlinNumeroDer, "12", 5, "", "12"},
        {fb::strAlinNumeroDer, "12", 5, "xy", "xxx12"},  {fb::strAlinNumeroDer, "-12", 0, "0", "-12"},
        {fb::strAlinNumeroDer, "12", 0, "0", ""},        {fb::strAlinNumeroDer, "12", -1, "0", "12"},
        {fb::strAlinNumeroIzq, "12", 5, "0", "12000"},   {fb::strAlinNumeroIzq, "-123456", 4, "0", "-123"},
        {fb::strAlinCadenaIzq, "abcdef", 3, " ", "abc"}, {fb::strAlinCadenaIzq, "ab", 4, " ", "ab  "},
        {fb::strAlinCadenaDer, "abcdef", 3, " ", "def"}, {fb::strAlinCadenaDer, "ab", 4, " ", "  ab"},
        {fb::strAlinCadenaDer, "ab", 4, "", "ab"},       {fb::strAlinCadenaCen, "ab", 3, " ", " ab"},
        {fb::strAlinCadenaCen, "ab", 5, " ", " ab  "},   {fb::strAlinCadenaCen, "ab", 6, " ", "  ab  "},
        {fb::strAlinCadenaCen, "ab", 7, " ", "   ab  "}, {fb::strAlinCadenaCen, "ab", 9, "*", "***ab****"},
        {fb::strAlinCadenaCen, "abcdef", 3, " ", "abc"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.texto) + " " + std::to_string(c.ancho));
        EXPECT_EQ(c.f(QString::fromLatin1(c.texto), static_cast<int16_t>(c.ancho), QString::fromLatin1(c.relleno)),
                  QString::fromLatin1(c.esperado));
    }
    // Here the filler is left out and defaults to "0".
    EXPECT_EQ(General::strAlinNumeroDer(QStringLiteral("7"), 3), QStringLiteral("007"));
}

TEST(FuncionesBasicas, RoundingAndTruncation) {
    struct {
        double x;
        // Decimals to keep; a negative count rounds before the decimal point, so -2 works in
        // hundreds.
        int d;
        // Ties go towards the larger number, not away from zero: 2.5 gives 3 but -2.5 gives -2.
        // With -2 digits, 1250 gives 1300.
        double redondeo;
        // Cuts downwards and not towards zero, so -2.5 gives -3 and -1.251 gives -1.26. Negative
        // digit counts have no effect here: 1234 with -2 stays 1234.
        double truncado;
    } casos[] = {
        {2.5, 0, 3, 2},         {-2.5, 0, -2, -3},         {1234, -2, 1200, 1234}, {1234, 2, 1234, 1234},
        {1.259, 2, 1.26, 1.25}, {-1.251, 2, -1.25, -1.26}, {1250, -2, 1300, 1250}, {0.5, 0, 1, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.d));
        EXPECT_DOUBLE_EQ(fb::dblRound(c.x, static_cast<int16_t>(c.d)), c.redondeo);
        EXPECT_DOUBLE_EQ(fb::dblTruncar(c.x, static_cast<int16_t>(c.d)), c.truncado);
    }
    // Ten to the 400th is beyond the range of a double; the result is zero, not infinity or an
    // error.
    EXPECT_EQ(fb::dblRound(1.5, 400), 0);  // overflow
    EXPECT_EQ(fb::dblMax(1, 1), 1);
    EXPECT_EQ(fb::dblMin(2, 1), 1);
    // -0.0 and 0.0 compare equal, so only the sign bit can tell which of the two arguments came
    // back.
    EXPECT_TRUE(std::signbit(fb::dblMax(-0.0, 0.0)));  // equal: the first
    EXPECT_TRUE(std::signbit(fb::dblMin(-0.0, 0.0)));

    using core::Currency;
    // Ties behave as in dblRound: 2.5 goes up to 3 and -2.5 up to -2.
    EXPECT_EQ(fb::curRound(Currency::fromDouble(2.5)), Currency::fromUnits(3));
    EXPECT_EQ(fb::curRound(Currency::fromDouble(-2.5)), Currency::fromUnits(-2));
    EXPECT_EQ(fb::curRound(Currency::fromDouble(2.5), -5), Currency());
    EXPECT_EQ(fb::curRound(Currency::fromDouble(1.2345), 2), Currency::fromDouble(1.23));
    EXPECT_EQ(fb::curRound(Currency::fromUnits(1260), -2), Currency::fromUnits(1300));
    // Currency counts ten-thousandths in 64 bits, so this is the largest whole amount it can hold.
    // Having no decimals to round, it must come through intact.
    EXPECT_EQ(fb::curRound(Currency::fromUnits(922337203685477), 2), Currency::fromUnits(922337203685477));
    EXPECT_EQ(fb::curRound(Currency::fromScaled(INT64_MAX - 1), 2), Currency());  // overflow
}

TEST(FuncionesBasicas, Splitting) {
    struct {
        const char *linea;
        const char *sep;
        // A separator at the end adds no empty piece, so "a,b," gives two, but empty pieces at the
        // start or in the middle are kept: ",a" also gives two.
        QStringList piezas;
    } casos[] = {
        {"a,b,,c", ",", {"a", "b", "", "c"}}, {"a,b,", ",", {"a", "b"}},  {",a", ",", {"", "a"}},
        {"a;;b;", ";", {"a", "", "b"}},       {"x--y", "--", {"x", "y"}}, {"sin", ",", {"sin"}},
    };
    for (const auto &c : casos) {
        // Starts with an old entry to prove that the list is replaced and not extended.
        QStringList piezas{QStringLiteral("viejo")};
        EXPECT_EQ(fb::intTrocear(QString::fromLatin1(c.linea), QString::fromLatin1(c.sep), piezas), c.piezas.size());
        EXPECT_EQ(piezas, c.piezas);
    }
    QStringList piezas{QStringLiteral("viejo")};
    // The count and the list disagree here: 0 is returned, yet the list holds one empty string.
    // Callers must go by the returned value.
    EXPECT_EQ(fb::intTrocear(QString(), QStringLiteral(","), piezas), 0);
    EXPECT_EQ(piezas, QStringList{QString()});
    piezas = QStringList{QStringLiteral("intacto")};
    // One character more than a signed 16-bit number can count. The text is refused with 0 and,
    // unlike the empty text, the list is not touched.
    EXPECT_EQ(fb::intTrocear(QString(32768, u'a'), QStringLiteral(","), piezas), 0);
    EXPECT_EQ(piezas, QStringList{QStringLiteral("intacto")});
    // No separator to split at: no endless loop.
    EXPECT_EQ(fb::intTrocear(QStringLiteral("abc"), QString(), piezas), 1);
}

TEST(FuncionesBasicas, Replacement) {
    // By default the search respects case and replaces one occurrence; -1 as the last argument
    // means no limit.
    auto s = [](const char *donde, const char *origen, const char *destino, bool cs = true, int veces = 1) {
        return fb::strSustituirString(QString::fromLatin1(donde), QString::fromLatin1(origen),
                                      QString::fromLatin1(destino), cs, static_cast<int16_t>(veces));
    };
    EXPECT_EQ(s("aXbxc", "x", "-"), QStringLiteral("aXb-c"));
    EXPECT_EQ(s("aXbxc", "x", "-", false), QStringLiteral("a-bxc"));
    EXPECT_EQ(s("aXbxc", "x", "-", false, -1), QStringLiteral("a-b-c"));
    EXPECT_EQ(s("aaa", "a", "b", true, 2), QStringLiteral("bba"));
    EXPECT_EQ(s("", "a", "b"), QString());
    EXPECT_EQ(s("abc", "", "b"), QStringLiteral("abc"));
    EXPECT_EQ(s("abc", "b", "x", true, 0), QStringLiteral("abc"));
    // The search goes on inside the inserted text, so each round finds the new "a" again: "a",
    // "ab", "abb", "abbb". The limit of 3 is what stops it.
    EXPECT_EQ(s("a", "a", "ab", true, 3), QStringLiteral("abbb"));
    EXPECT_EQ(s("xab", "ab", "a", true, -1), QStringLiteral("xa"));
    EXPECT_EQ(s("aab", "ab", "a", true, -1),
              QStringLiteral("aa"));  // nothing before the inserted text is searched again
    // "abb" first becomes "ab", because the inserted "a" meets the remaining "b"; that matches
    // again and leaves "a".
    EXPECT_EQ(s("abb", "ab", "a", true, -1), QStringLiteral("a"));  // the inserted text and what follows are
    EXPECT_EQ(s("abcabc", "bc", "", true, -1), QStringLiteral("aa"));
    // As "ab" contains the searched "a", every replacement makes a new match, so an unlimited run
    // is refused with an error.
    EXPECT_THROW(s("a", "a", "ab", true, -1), core::VbError);  // could never end
}

TEST(FuncionesBasicas, ReplacementOnLongTexts) {
    // Far more occurrences and characters than a 16-bit count or position holds.
    const QString largo = QStringLiteral("ab").repeated(100000);
    EXPECT_EQ(fb::strSustituirString(largo, QStringLiteral("b"), QStringLiteral("xyz"), true, -1),
              QStringLiteral("axyz").repeated(100000));
    EXPECT_EQ(fb::strSustituirString(largo, QStringLiteral("ab"), QString(), true, -1), QString());
    // Without case, "A" matches each "a". 32767 is the highest limit that fits the 16-bit
    // argument, so the rest of the 100000 matches stay; one letter replaces another, so the length
    // does not change.
    const QString resultado = fb::strSustituirString(largo, QStringLiteral("A"), QStringLiteral("c"), false, 32767);
    EXPECT_EQ(resultado.count(u'c'), 32767);
    EXPECT_EQ(resultado.size(), largo.size());
}

TEST(FuncionesBasicas, Collections) {
    core::ColeccionPtr nada;
    // A null pointer is accepted and counts as nothing removed.
    EXPECT_EQ(fb::lngClearColeccion(nada), 0);
    EXPECT_EQ(fb::lngBorrarColeccion(nada), 0);
    auto col = core::Coleccion::create();
    col->Add(1);
    col->Add(2, QStringLiteral("k"));
    col->Add(3);
    // Both functions return how many items there were. This one empties the collection and keeps
    // it, while lngBorrarColeccion also resets the caller's pointer.
    EXPECT_EQ(fb::lngClearColeccion(col), 3);
    ASSERT_TRUE(col);
    EXPECT_EQ(col->Count(), 0);
    col->Add(1);
    EXPECT_EQ(fb::lngBorrarColeccion(col), 1);
    EXPECT_FALSE(col);
}

TEST(FuncionesBasicas, Between) {
    // Both ends belong to the range.
    EXPECT_TRUE(fb::booBetween(1, 1, 5));
    EXPECT_TRUE(fb::booBetween(5, 1, 5));
    EXPECT_FALSE(fb::booBetween(0, 1, 5));
    EXPECT_FALSE(fb::booBetween(6, 1, 5));
}

TEST(FuncionesBasicas, IniFiles) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("prueba.ini"));
    // Longer than the 254 characters a read returns, to show that the value is cut without an
    // error.
    const QString largo(300, u'v');
    EXPECT_NE(fb::INI_intEscribirString(ini, QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("1")), 0);
    EXPECT_NE(fb::INI_intEscribirString(ini, QStringLiteral("S"), QStringLiteral("B"), largo), 0);
    EXPECT_NE(fb::INI_intEscribirString(ini, QStringLiteral("S"), QStringLiteral("C"), QString()), 0);
    // Section and key were written in capitals; reading does not depend on case.
    EXPECT_EQ(fb::INI_strLeerString(ini, QStringLiteral("s"), QStringLiteral("a"), QStringLiteral("def")),
              QStringLiteral("1"));
    EXPECT_EQ(fb::INI_strLeerString(ini, QStringLiteral("S"), QStringLiteral("X"), QStringLiteral("def")),
              QStringLiteral("def"));
    EXPECT_EQ(fb::INI_strLeerString(ini, QStringLiteral("S"), QStringLiteral("B"), QString()), largo.left(254));
    // A key present with an empty value gives that empty value. The default is only for missing
    // keys.
    EXPECT_EQ(fb::INI_strLeerString(ini, QStringLiteral("S"), QStringLiteral("C"), QStringLiteral("def")), QString());

    QStringList claves;
    EXPECT_EQ(fb::INI_intLeerSeccion(ini, QStringLiteral("S"), claves), 3);
    EXPECT_EQ(claves, (QStringList{"A", "B", "C"}));
    EXPECT_EQ(fb::INI_intLeerSeccion(ini, QStringLiteral("Falta"), claves), 0);
    // As when splitting an empty text, a section that is not found returns 0 but leaves one empty
    // string in the list.
    EXPECT_EQ(claves, QStringList{QString()});
    EXPECT_EQ(fb::INI_intLeerSeccion(dir.filePath(QStringLiteral("no.ini")), QStringLiteral("S"), claves), 0);

    // A file that cannot be written.
    EXPECT_EQ(fb::INI_intEscribirString(dir.filePath(QStringLiteral("no/existe/x.ini")), QStringLiteral("S"),
                                        QStringLiteral("A"), QStringLiteral("1")),
              0);
}

// A damaged or hostile INI file: reads stay within their buffers, nothing
// crashes, and a write whose names would change the file's structure is
// refused.
TEST(FuncionesBasicas, HostileIniFiles) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("hostil.ini"));
    // Begins with text outside any section and a line without key name, neither of which may keep
    // the sections below from being found.
    QByteArray contenido("text before any section\n=no key\n[S]\nA=uno\n");
    // The length is given because the value contains a zero byte, at which a plain C string would
    // end: 5 bytes before it, the zero itself, then 4 letters and the line break make 11.
    contenido += QByteArray("B=con\0nulo\n", 11);
    // A value of one mebibyte, of which a read may return only 254 characters.
    contenido += "C=" + QByteArray(1 << 20, 'x') + "\n";
    // Every byte value once, control characters and brackets included, still inside section S. The
    // last section that follows ends without a line break.
    for (int i = 0; i < 256; ++i) contenido += static_cast<char>(i);
    contenido += "\n[T]\nX=1";
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenido);
    f.close();

    EXPECT_EQ(fb::INI_strLeerString(ini, QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("def")), "uno");
    EXPECT_EQ(fb::INI_strLeerString(ini, QStringLiteral("S"), QStringLiteral("C"), QString()), QString(254, u'x'));
    // Only the limit is checked, since where a value with a zero byte ends is left open.
    EXPECT_LE(fb::INI_strLeerString(ini, QStringLiteral("S"), QStringLiteral("B"), QString()).size(), 254);
    EXPECT_EQ(fb::INI_strLeerString(ini, QStringLiteral("T"), QStringLiteral("X"), QStringLiteral("def")), "1");
    QStringList claves;
    const int16_t n = fb::INI_intLeerSeccion(ini, QStringLiteral("S"), claves);
    // A, B and C must be found; the run of raw bytes may add further keys, so the exact number is
    // not fixed.
    EXPECT_GE(n, 3);
    ASSERT_EQ(claves.size(), n);
    EXPECT_EQ(claves.first(), "A");

    // Written as they stand, these line breaks and brackets would start new sections, [W] among
    // them. The write returns 0, and the read below proves that no such section appeared.
    EXPECT_EQ(fb::INI_intEscribirString(ini, QStringLiteral("S]\n[Z"), QStringLiteral("k=\nq"),
                                        QStringLiteral("v\n[W]\nz=1")),
              0);
    EXPECT_EQ(fb::INI_strLeerString(ini, QStringLiteral("W"), QStringLiteral("z"), QStringLiteral("def")), "def");
    // An ordinary write still works in this damaged file and must leave the later section T
    // readable.
    EXPECT_NE(fb::INI_intEscribirString(ini, QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("dos")), 0);
    EXPECT_EQ(fb::INI_strLeerString(ini, QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("def")), "dos");
    EXPECT_EQ(fb::INI_strLeerString(ini, QStringLiteral("T"), QStringLiteral("X"), QStringLiteral("def")), "1");
}

TEST(FuncionesBasicas, FoldersFilesAndNames) {
    QTemporaryDir dir;
    // Points the Windows folder at the temporary one, so that the expected paths are known on any
    // machine.
    platform::setWindowsFolder(dir.path());
    EXPECT_EQ(fb::strGetWindowsDirectory(), dir.path());
    EXPECT_TRUE(fb::strGetSystemDirectory().startsWith(dir.path()));
    // The setting outlasts this test, so it is taken back before dir is deleted.
    platform::setWindowsFolder(QString());
    EXPECT_TRUE(fb::strGetTempPath().endsWith(u'/'));
    EXPECT_FALSE(fb::strGetComputerName().isEmpty());

    const QString fichero = dir.filePath(QStringLiteral("f.txt"));
    EXPECT_FALSE(fb::booExisteFile(fichero));
    EXPECT_EQ(fb::strGetShortFileName(fichero), core::Variant(fichero));  // missing: the path unchanged
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(fb::booExisteFile(fichero));
    // Folders count as existing too, not just files.
    EXPECT_TRUE(fb::booExisteFile(dir.path()));
    EXPECT_FALSE(fb::booExisteFile(QStringLiteral("  ")));
    // The short name is the full path itself, whether or not the file exists.
    EXPECT_EQ(fb::strGetShortFileName(fichero), core::Variant(fichero));
    EXPECT_TRUE(fb::strGetShortFileName(QString()).isEmpty());
}

TEST(FuncionesBasicas, CodePages) {
    // The OEM byte 0x82 is "é"; in the ANSI page the same byte is U+201A.
    const QString ansiDeOem(QChar(0x201A));
    // These strings hold OEM bytes as if they were ANSI characters: U+201A stands for byte 0x82,
    // which read as OEM is "é". strAnsiToOem goes the opposite way.
    EXPECT_EQ(fb::strOemToAnsi(ansiDeOem), QStringLiteral("é"));
    EXPECT_EQ(fb::strAnsiToOem(QStringLiteral("é")), ansiDeOem);
    const QString texto = QStringLiteral("Año Ñandú 12,50");
    // Converting there and back loses nothing for characters that both pages contain, and each one
    // stays a single character, so fixed-width fields keep their length.
    EXPECT_EQ(fb::strOemToAnsi(fb::strAnsiToOem(texto)), texto);
    EXPECT_EQ(fb::strAnsiToOem(texto).size(), texto.size());
}

TEST(FuncionesBasicas, WindowLookupByProcess) {
    const auto propio = static_cast<int32_t>(QCoreApplication::applicationPid());
    QWindow ventana;  // created on the offscreen platform, never shown
    // Creates the native window without showing it; the lookup has to find hidden windows as well.
    ventana.create();
    EXPECT_NE(General::lngGetWinHandle(propio), 0);
    EXPECT_TRUE(General::booIsAppRunning(propio));

    QProcess p;
    p.start(QStringLiteral("true"), {});
    ASSERT_TRUE(p.waitForStarted());
    // Taken while the process is still known to p, because processId() gives 0 once it has
    // finished.
    const auto terminado = static_cast<int32_t>(p.processId());
    // After this wait the process is gone, so its number must lead to no window and must not count
    // as running.
    ASSERT_TRUE(p.waitForFinished());
    EXPECT_EQ(General::lngGetWinHandle(terminado), 0);
    EXPECT_FALSE(General::booIsAppRunning(terminado));
    EXPECT_EQ(General::lngGetWinHandle(0), 0);
}

/*
 * Checks the backup header format in memory, without files on disk: headers are composed from a
 * tag, a moment and a list of entries, then read back through a QBuffer. The first tests fix the
 * exact bytes and lengths, the next ones read headers back or damage a well-formed backup and
 * expect a refusal with no entries. The last ones cover the check of tag and entries and the rule
 * that fits text to a field. The offsets used follow from the layout: a first line of 120 bytes,
 * 65 bytes per file, then the stored data.
 */
#include "backup/FormatoCopia.h"

#include <gtest/gtest.h>

#include <QBuffer>

using namespace backup;

namespace {

const QString kClave = QStringLiteral("CENSO 036 2005");
const QDateTime kMomento(QDate(2005, 6, 15), QTime(10, 20, 30));

EntradaCabecera entrada(const QString &sub, const QString &nombre, qint64 comp, qint64 orig) {
    EntradaCabecera e;
    e.strSubRuta = sub;
    e.strNombre = nombre;
    e.lngTamComp = comp;
    e.lngTamOrig = orig;
    return e;
}

CabeceraLeida leerBytes(const QByteArray &bytes, const QString &clave = kClave) {
    QByteArray copia = bytes;
    QBuffer buffer(&copia);
    buffer.open(QIODevice::ReadOnly);
    return leerCabecera(buffer, clave);
}

// A well-formed backup of one stored file of 5 bytes.
QByteArray copiaValida() {
    // The five data bytes match the compressed size in the entry, because the reader wants the
    // backup to end exactly where the sizes say. The whole is 185 + 5 = 190 bytes.
    return componerCabecera(kClave, kMomento, {entrada({}, QStringLiteral("CorvaW05.MDB"), 5, 40)}) + "12345";
}

}  // namespace

TEST(FormatoCopia, HeaderOfTheWorkingDatabaseIsExact) {
    const QByteArray cabecera =
        componerCabecera(kClave, kMomento, {entrada({}, QStringLiteral("CorvaW05.MDB"), 297733, 1048576)});
    // First line: length in 10 bytes, tag in 40, date in 12, time in 10, comment in 40, count in 6
    // and CR LF, 120 in all. File line: sub-folder in 30, name in 15, two sizes of 9 and CR LF, 65
    // more. The number in front is the length of the whole header, 120 + 65 = 185.
    const QByteArray esperada =
        "185       CENSO 036 2005                          15/06/2005  10:20:30  Comentario                  "
        "            1     \r\n"
        "                              CorvaW05.MDB   297733   1048576  \r\n";
    EXPECT_EQ(cabecera, esperada);
    EXPECT_EQ(cabecera.size(), 185);
}

TEST(FormatoCopia, HeaderLengthFollowsTheFileCount) {
    EXPECT_EQ(componerCabecera(kClave, kMomento, {}).size(), 120);
    QList<EntradaCabecera> tres;
    for (int i = 0; i < 3; ++i) tres << entrada(QStringLiteral("sub"), QStringLiteral("F%1.MDB").arg(i), 1, 1);
    const QByteArray c = componerCabecera(kClave, kMomento, tres);
    EXPECT_EQ(c.size(), 120 + 65 * 3);
    // The length field counts the file lines too: 120 + 3 x 65 = 315, padded to ten bytes.
    EXPECT_TRUE(c.startsWith("315       "));
    // Zero files read back as an empty list.
    const CabeceraLeida vacia = leerBytes(componerCabecera(kClave, kMomento, {}));
    EXPECT_EQ(vacia.resultado, ResultadoLectura::Correcta);
    EXPECT_TRUE(vacia.entradas.isEmpty());
}

TEST(FormatoCopia, HeaderIsWindows1252) {
    const QByteArray c = componerCabecera(QStringLiteral("AÑO 2005"), kMomento,
                                          {entrada(QStringLiteral("año"), QStringLiteral("Ñ.MDB"), 1, 1)});
    // In this code page Ñ is the single byte D1, so a field keeps its width in bytes. UTF-8 would
    // need two bytes and shift all that follows.
    EXPECT_TRUE(c.contains("A\xD1O 2005"));
    EXPECT_EQ(c.size(), 185);
    // One data byte, because the entry states a compressed size of 1. The tag is then given with a
    // small ñ, so the comparison has to fold letters beyond ASCII as well.
    QByteArray bytes = c + "x";
    const CabeceraLeida r = leerBytes(bytes, QStringLiteral("año 2005"));
    ASSERT_EQ(r.resultado, ResultadoLectura::Correcta) << r.strMotivo.toStdString();
    EXPECT_EQ(r.entradas[0].strSubRuta, QStringLiteral("año"));
    EXPECT_EQ(r.entradas[0].strNombre, QStringLiteral("Ñ.MDB"));
}

TEST(FormatoCopia, AReadBackHeaderGivesTheEntriesAndWhereTheDataBegins) {
    const CabeceraLeida r = leerBytes(copiaValida());
    ASSERT_EQ(r.resultado, ResultadoLectura::Correcta) << r.strMotivo.toStdString();
    EXPECT_EQ(r.lngLongitudCabecera, 185);
    ASSERT_EQ(r.entradas.size(), 1);
    EXPECT_EQ(r.entradas[0].strSubRuta, QString());
    EXPECT_EQ(r.entradas[0].strNombre, QStringLiteral("CorvaW05.MDB"));
    EXPECT_EQ(r.entradas[0].lngTamComp, 5);
    EXPECT_EQ(r.entradas[0].lngTamOrig, 40);
}

TEST(FormatoCopia, TagComparedWithoutCaseAndStoredBlanks) {
    QByteArray minusculas = copiaValida();
    minusculas.replace("CENSO 036 2005", "censo 036 2005");
    EXPECT_EQ(leerBytes(minusculas).resultado, ResultadoLectura::Correcta);
    QByteArray desplazada = copiaValida();
    // Both strings are 16 bytes long, so the tag moves two places inside its field and the rest of
    // the header stays where it was.
    desplazada.replace("CENSO 036 2005  ", "  CENSO 036 2005");
    EXPECT_EQ(leerBytes(desplazada).resultado, ResultadoLectura::Correcta);
    // The manager's own tag is not trimmed: one with a blank never matches.
    EXPECT_EQ(leerBytes(copiaValida(), QStringLiteral("CENSO 036 2005 ")).resultado, ResultadoLectura::OtraClave);
    EXPECT_EQ(leerBytes(copiaValida(), QStringLiteral("CENSO 036 2006")).resultado, ResultadoLectura::OtraClave);
}

TEST(FormatoCopia, DamagedOrHostileBackupsAreRefused) {
    const QByteArray buena = copiaValida();
    // Overwrites bytes in place and keeps the length, so a case damages one field and leaves the
    // others valid. Offsets: 0 header length, 112 count, 118 CR LF, 150 name, 165 compressed size,
    // 183 CR LF of the file line.
    auto cambiar = [&](int desde, const QByteArray &por) {
        QByteArray b = buena;
        b.replace(desde, por.size(), por);
        return b;
    };
    // The data agrees with the stated size of 5, so the path is what the reader has to refuse.
    auto conLinea = [&](const QString &sub, const QString &nombre) {
        return componerCabecera(kClave, kMomento, {entrada(sub, nombre, 5, 40)}) + "12345";
    };
    // The cut at 100 falls inside the first line and the one at 150 inside the file line. A size
    // of 6 asks for one byte more than the five present, and a size of 4 leaves one over.
    struct Caso {
        const char *nombre;
        QByteArray bytes;
    } casos[] = {
        {"short file", buena.left(100)},
        {"empty file", QByteArray()},
        {"header cut", buena.left(150)},
        {"count 2 with one line", cambiar(112, "2     ")},
        {"count over 32767", cambiar(112, "40000 ")},
        {"count not digits", cambiar(112, "1a    ")},
        {"count with a sign", cambiar(112, "+1    ")},
        {"header length not 185", cambiar(0, "184       ")},
        {"header length blank", cambiar(0, "          ")},
        {"no CR LF after line 1", cambiar(118, "\n\n")},
        {"no CR LF after the file line", cambiar(183, " \n")},
        {"compressed size past the end", cambiar(165, "6        ")},
        {"compressed size short of the end", cambiar(165, "4        ")},
        {"size not digits", cambiar(165, "5x       ")},
        {"trailing bytes", buena + "X"},
        {"truncated data", buena.left(buena.size() - 1)},
        {"parent folder", conLinea(QStringLiteral("../otros"), QStringLiteral("CorvaW05.MDB"))},
        {"parent folder in backslashes", conLinea(QStringLiteral("sub\\..\\.."), QStringLiteral("CorvaW05.MDB"))},
        {"current folder", conLinea(QStringLiteral("./sub"), QStringLiteral("CorvaW05.MDB"))},
        {"absolute folder", conLinea(QStringLiteral("/etc"), QStringLiteral("passwd"))},
        {"absolute in backslash", conLinea(QStringLiteral("\\etc"), QStringLiteral("passwd"))},
        {"drive", conLinea(QStringLiteral("C:"), QStringLiteral("CorvaW05.MDB"))},
        {"name with a folder", conLinea({}, QStringLiteral("../CorvaW05.MDB"))},
        {"name ..", conLinea({}, QStringLiteral(".."))},
        {"empty name", cambiar(150, "               ")},
        {"control character", cambiar(150, QByteArray("Corva\x01", 6))},
    };
    for (const Caso &c : casos) {
        const CabeceraLeida r = leerBytes(c.bytes);
        // All kinds of damage give the same result, and no entry read before the fault was found
        // may stay in the list.
        EXPECT_EQ(r.resultado, ResultadoLectura::Danada) << c.nombre;
        EXPECT_TRUE(r.entradas.isEmpty()) << c.nombre;
    }
}

TEST(FormatoCopia, NothingIsCutWhenWriting) {
    const auto muchas = [](int n) {
        QList<EntradaCabecera> lista;
        for (int i = 0; i < n; ++i) lista << entrada({}, QString::number(i), 1, 1);
        return lista;
    };
    // 999,999,999 is the largest number that fits the nine bytes of a size field.
    const QString bien = strMotivoCabeceraInvalida(
        kClave, {entrada(QStringLiteral("sub/dir"), QStringLiteral("CorvaW05.MDB"), 1, 999'999'999)});
    EXPECT_TRUE(bien.isEmpty()) << bien.toStdString();
    // The long cases pass their field by one: 15 for a name, 30 for a sub-folder, 40 for a tag,
    // nine digits for a size. A blank at either end of the tag is refused because the reader trims
    // the stored tag but not the manager's, so the two would never match again.
    struct Caso {
        const char *nombre;
        QString clave;
        EntradaCabecera e;
    } casos[] = {
        {"name of 16", kClave, entrada({}, QStringLiteral("ABCDEFGHIJKL.MDB"), 1, 1)},
        {"sub-folder of 31", kClave, entrada(QString(31, u'a'), QStringLiteral("A.MDB"), 1, 1)},
        {"tag of 41", QString(41, u'T'), entrada({}, QStringLiteral("A.MDB"), 1, 1)},
        {"tag with a blank in front", QStringLiteral(" CENSO"), entrada({}, QStringLiteral("A.MDB"), 1, 1)},
        {"tag with a blank behind", QStringLiteral("CENSO "), entrada({}, QStringLiteral("A.MDB"), 1, 1)},
        {"tag outside 1252", QStringLiteral("CENSO \u4e2d"), entrada({}, QStringLiteral("A.MDB"), 1, 1)},
        {"name outside 1252", kClave, entrada({}, QStringLiteral("\u0141.MDB"), 1, 1)},
        {"size of 10^9", kClave, entrada({}, QStringLiteral("A.MDB"), 1, 1'000'000'000)},
        {"compressed size of 10^9", kClave, entrada({}, QStringLiteral("A.MDB"), 1'000'000'000, 1)},
        {"parent folder", kClave, entrada(QStringLiteral(".."), QStringLiteral("A.MDB"), 1, 1)},
    };
    for (const Caso &c : casos) EXPECT_FALSE(strMotivoCabeceraInvalida(c.clave, {c.e}).isEmpty()) << c.nombre;
    // The trailing backslash does not make another folder, so both entries would be restored to
    // one target.
    EXPECT_FALSE(strMotivoCabeceraInvalida(kClave, {entrada(QStringLiteral("sub"), QStringLiteral("A.MDB"), 1, 1),
                                                    entrada(QStringLiteral("sub\\"), QStringLiteral("A.MDB"), 1, 1)})
                     .isEmpty());
    EXPECT_TRUE(strMotivoCabeceraInvalida(kClave, muchas(32'767)).isEmpty());
    EXPECT_FALSE(strMotivoCabeceraInvalida(kClave, muchas(32'768)).isEmpty());
}

TEST(FormatoCopia, FieldRule) {
    // Blanks are trimmed before the text is cut or padded on the right. Cutting first would leave
    // two blanks and "ab" here instead of "ab" and two blanks.
    EXPECT_EQ(strAjustar(QStringLiteral("  ab "), 4), QStringLiteral("ab  "));
    EXPECT_EQ(strAjustar(QStringLiteral("abcdef"), 4), QStringLiteral("abcd"));
    EXPECT_EQ(strAjustar(QString(), 3), QStringLiteral("   "));
}

/*
 * Turns files into PDF417 bitmaps with clsPDF and reads them back with ZXing, an independent
 * decoder. The bytes found must equal the PKWare-compressed copy of the file, and extracting them
 * must give the file again. An origin is set with strNF_Origen, booGenerar makes the bitmaps, and
 * strNF_Bloque names them counting from 1; Borrar, another run or the end of the object deletes
 * them. The fixture points TMPDIR at a folder of its own, so every test can see which temporary
 * files exist at each step.
 */
#include "printing/clsPDF.h"
#include "common/tests/RestosTemporales.h"

#include "TestFiles.h"
#include "common/clsCompresorPkware.h"
#include "testing/ScopedEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#define ZX_USE_UTF8  // the text interface of zxing-cpp 2
#include <ZXing/ReadBarcode.h>
#include <optional>

using printing::clsPDF;
using printing_test::readFile;
using printing_test::writeFile;

namespace {

// The sizes stay -1 for a failed read as well as for a plain symbol, so a test must also compare
// the bytes to tell them apart.
struct Decoded {
    QByteArray bytes;
    int sequenceSize = -1;
    int sequenceIndex = -1;
    std::string id;
};

Decoded decode(const QString &bmp) {
    QImage image(bmp, "BMP");
    if (image.isNull()) return {};
    // The decoder is told to expect one brightness byte per pixel, while the bitmap is stored with
    // one bit per pixel.
    image = image.convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::PDF417);
    hints.setTryHarder(true);
    // The view only points into the image, which must live until the read is done. The row length
    // is passed because QImage pads its rows, so it can exceed the width.
    const ZXing::ImageView view(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(image.bytesPerLine()));
    const ZXing::Result r = ZXing::ReadBarcode(view, hints);
    if (!r.isValid()) return {};
    const auto &b = r.bytes();
    return {QByteArray(reinterpret_cast<const char *>(b.data()), static_cast<qsizetype>(b.size())), r.sequenceSize(),
            r.sequenceIndex(), r.sequenceId()};
}

// The fixed seed gives the same bytes in every run, so two tests asking for the same size and seed
// work on equal data.
QByteArray randomBytes(int n, quint32 seed) {
    QRandomGenerator gen(seed);
    QByteArray b(n, '\0');
    for (auto &c : b) c = static_cast<char>(gen.bounded(256));
    return b;
}

// A barcode data file like the print module's: fixed records, CR LF.
QByteArray barcodeDataFile() {
    QByteArray d;
    d += "R0000362005A12345678ZGARCIA LOPEZ JUAN                                 20050615\r\n";
    d += "R001" + QByteArray("00007X00008X00015X00031 01/02/2005").leftJustified(400, ' ') + "\r\n";
    d += "R002" + QByteArray("00100+000000125000").leftJustified(200, ' ') + "\r\n";
    for (int i = 0; i < 3; ++i)
        d += "R004B1234567" + QByteArray::number(i) + "SOCIO NUMERO " + QByteArray::number(i) + "\r\n";
    d += "R009" + QByteArray("CALLE MAYOR 1 48001 BILBAO BIZKAIA").leftJustified(150, ' ') + "\r\n";
    return d;
}

// The tests' own files go in dir and only tmp serves as TMPDIR. Keeping them apart lets
// temporaries() list what the classes leave behind without the inputs mixed in.
class PDF : public ::testing::Test {
protected:
    void SetUp() override { temporal.emplace("TMPDIR", tmp.path()); }
    void TearDown() override { temporal.reset(); }
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    QStringList temporaries() const {
        QStringList names;
        for (const QString &f : common_test::restosTemporales(tmp.path(), QDir::Files))
            names << QFileInfo(f).fileName();
        return names;
    }
    // Compresses the data separately to give the bytes a symbol must carry. The checks are EXPECT
    // because ASSERT macros cannot be used in a function that returns a value.
    QByteArray compressed(const QByteArray &data) {
        EXPECT_TRUE(writeFile(path("plain"), data));
        EXPECT_TRUE(common::clsCompresorPkware().bPKWCompress(path("plain"), path("packed")));
        return readFile(path("packed"));
    }
    QByteArray exploded(const QByteArray &packed) {
        EXPECT_TRUE(writeFile(path("packed2"), packed));
        EXPECT_TRUE(common::clsCompresorPkware().bPKWExtract(path("packed2"), path("plain2")));
        return readFile(path("plain2"));
    }
    QTemporaryDir dir;
    QTemporaryDir tmp;
    std::optional<testing_support::ScopedEnv> temporal;  // TMPDIR, put back after
};

TEST_F(PDF, OneSymbolCarriesTheCompressedCopy) {
    QByteArray all;
    for (int i = 0; i < 256; ++i) all.append(static_cast<char>(i));
    const struct {
        const char *name;
        QByteArray data;
    } cases[] = {{"one byte", "A"}, {"all byte values", all}, {"barcode data file", barcodeDataFile()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeFile(path("origen"), c.data));
        clsPDF pdf;
        pdf.intFormato = 24;
        pdf.intNum_Maximo_Bloques = 1;
        // The blanks around the path must be trimmed, as the next check shows.
        pdf.strNF_Origen("  " + path("origen") + " ");
        EXPECT_EQ(pdf.strNF_Origen(), path("origen"));
        EXPECT_TRUE(temporaries().isEmpty()) << "the compressed copy stays in memory";
        ASSERT_TRUE(pdf.booGenerar());
        EXPECT_TRUE(pdf.booGenerado());
        ASSERT_EQ(pdf.intNum_Bloques(), 1);
        const QString bmp = pdf.strNF_Bloque(1).toString();
        EXPECT_EQ(temporaries(), QStringList{QFileInfo(bmp).fileName()}) << "only the bitmap stays";
        // In Qt's permission bits this mask covers the group and all other users, so neither may
        // hold any right on the bitmap.
        EXPECT_EQ(QFileInfo(bmp).permissions() & 0x00FF, 0) << "owner-only";
        const QImage image(bmp, "BMP");
        EXPECT_EQ(image.depth(), 1) << "monochrome";
        // 11811 dots per metre are 300 dpi: 300 / 0.0254 = 11811.02.
        EXPECT_EQ(image.dotsPerMeterX(), 11811);
        const Decoded d = decode(bmp);
        EXPECT_EQ(d.sequenceSize, -1) << "a plain symbol, not a sequence";
        EXPECT_EQ(d.bytes, compressed(c.data));
        EXPECT_EQ(exploded(d.bytes), c.data);
        // With one block only number 1 is valid; the numbers just outside the range answer an
        // empty value instead of failing.
        EXPECT_TRUE(pdf.strNF_Bloque(0).isEmpty());
        EXPECT_TRUE(pdf.strNF_Bloque(2).isEmpty());
    }
    EXPECT_TRUE(temporaries().isEmpty()) << "released objects delete their bitmaps";
}

TEST_F(PDF, TwoBlocksMakeASequenceThatMerges) {
    const QByteArray data = randomBytes(1200, 11);  // noise: the compressed copy is larger still
    ASSERT_TRUE(writeFile(path("origen"), data));
    clsPDF pdf;
    pdf.intFormato = 24;
    pdf.intNum_Maximo_Bloques = 2;
    pdf.strNF_Origen(path("origen"));
    ASSERT_TRUE(pdf.booGenerar());
    ASSERT_EQ(pdf.intNum_Bloques(), 2);
    for (int i = 1; i <= 2; ++i) {
        const QImage image(pdf.strNF_Bloque(static_cast<int16_t>(i)).toString(), "BMP");
        // The width is 17 * 24 + 69 + 4 = 481 modules. Each data column takes 17 modules, and the
        // start and stop patterns with the two row indicators take the 69.
        EXPECT_EQ(image.width(), (17 * 24 + 69 + 4) * clsPDF::kPixelesModulo) << "24 data columns, never widened";
        EXPECT_LE(image.height(), (38 * 3 + 4) * clsPDF::kPixelesModulo);
    }
    const Decoded first = decode(pdf.strNF_Bloque(1).toString());
    const Decoded second = decode(pdf.strNF_Bloque(2).toString());
    EXPECT_EQ(first.sequenceSize, 2);
    EXPECT_EQ(second.sequenceSize, 2);
    // The index inside the symbols counts from 0 although strNF_Bloque counts from 1.
    EXPECT_EQ(first.sequenceIndex, 0);
    EXPECT_EQ(second.sequenceIndex, 1);
    EXPECT_EQ(first.id, second.id);
    EXPECT_FALSE(first.id.empty());
    // The file is compressed once and the result is cut, so the parts must be joined in order
    // before they are extracted.
    EXPECT_EQ(first.bytes + second.bytes, compressed(data));
    EXPECT_EQ(exploded(first.bytes + second.bytes), data);
}

TEST_F(PDF, DataNeedingMoreBlocksThanAllowedGetsNoBitmap) {
    ASSERT_TRUE(writeFile(path("origen"), randomBytes(1200, 11)));  // two blocks, as above
    clsPDF pdf;
    pdf.intFormato = 24;
    // The block limit is left at its default, which is too low for the two blocks this data needs.
    pdf.strNF_Origen(path("origen"));
    EXPECT_FALSE(pdf.booGenerar());
    EXPECT_EQ(pdf.intError(), 30);
    EXPECT_EQ(pdf.intNum_Bloques(), 0);
    EXPECT_TRUE(temporaries().isEmpty());

    ASSERT_TRUE(writeFile(path("origen"), "A"));
    pdf.strNF_Origen(path("origen"));
    EXPECT_TRUE(pdf.booGenerar());
    EXPECT_EQ(pdf.intError(), 30) << "a later success keeps the earlier code";
}

TEST_F(PDF, BitmapsGoWhenClearedReleasedOrMadeAgain) {
    ASSERT_TRUE(writeFile(path("origen"), barcodeDataFile()));
    QString kept;
    {
        clsPDF pdf;
        pdf.strNF_Origen(path("origen"));
        ASSERT_TRUE(pdf.booGenerar());
        const QString firstRun = pdf.strNF_Bloque(1).toString();
        ASSERT_TRUE(pdf.booGenerar());
        EXPECT_FALSE(QFileInfo::exists(firstRun)) << "a second run deletes the first run's bitmaps";
        const QString secondRun = pdf.strNF_Bloque(1).toString();
        EXPECT_TRUE(QFileInfo::exists(secondRun));
        pdf.Borrar();
        EXPECT_FALSE(QFileInfo::exists(secondRun));
        EXPECT_EQ(pdf.intNum_Bloques(), 0);
        EXPECT_FALSE(pdf.booGenerado());
        // Clearing drops the bitmaps but keeps the origin, which is why booGenerar can run again
        // without a new strNF_Origen.
        EXPECT_TRUE(pdf.booIniciado());

        ASSERT_TRUE(pdf.booGenerar()) << "the compressed copy is taken again";
        // Setting the flag after the bitmaps are made is early enough, as it is the end of the
        // object that must spare them.
        pdf.booBorrarBMPsCreados = false;
        kept = pdf.strNF_Bloque(1).toString();
    }
    EXPECT_TRUE(QFileInfo::exists(kept)) << "kept when asked";
    EXPECT_EQ(temporaries(), QStringList{QFileInfo(kept).fileName()});
    QFile::remove(kept);
}

TEST_F(PDF, NothingHappensWithoutAnOrigin) {
    clsPDF pdf;
    EXPECT_FALSE(pdf.booGenerar());
    // The return value is the only sign of this failure: the error code stays 0 both without an
    // origin and with a missing file.
    EXPECT_EQ(pdf.intError(), 0);
    pdf.strNF_Origen("   ");
    EXPECT_EQ(pdf.strNF_Origen(), "");
    EXPECT_FALSE(pdf.booIniciado());
    EXPECT_TRUE(temporaries().isEmpty());

    pdf.strNF_Origen(path("missing"));
    EXPECT_FALSE(pdf.booGenerar()) << "a missing origin does not compress";
    EXPECT_EQ(pdf.intError(), 0);
}

TEST(PDFChunks, BlocksAreTheLargestChunksOneSymbolHolds) {
    // The data needs at least three of the five chunks allowed, so the cut is tested on several
    // joints.
    const QByteArray data = randomBytes(3000, 5);
    const QList<QByteArray> chunks = clsPDF::trocear(data, 24, 5);
    ASSERT_GE(chunks.size(), 3);
    EXPECT_EQ(chunks.join(), data);
    // With one chunk fewer than needed the answer is an empty list, not the part that would fit.
    EXPECT_TRUE(clsPDF::trocear(data, 24, chunks.size() - 1).isEmpty());
    EXPECT_EQ(clsPDF::trocear(data.left(100), 24, 1).size(), 1);
    EXPECT_EQ(clsPDF::trocear(data.left(100), 0, 1).size(), 1) << "columns left to the encoder";
}

}  // namespace

/*
 * Checks the MD5 class by its three ways in: whole texts, buffers fed in pieces, and files with an
 * optional key and an optional mark at their end. Expected digests are either fixed values or come
 * from Qt's own hash, so the class is not measured against itself. Pieces go through MD5Init,
 * MD5Update as often as needed and MD5Final before GetValues is read. A file digest covers the
 * 64-byte key block, if a key is given, and then the data before the mark. The error state and the
 * mark text describe the latest file digest.
 */
#include "printing/clsMD5.h"

#include "TestFiles.h"
#include "core/VbError.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QTemporaryDir>

using printing::clsMD5;
using printing_test::writeFile;

namespace {

// The hex is put in upper case because the class answers that way and the comparison is exact.
QString qtDigest(const QByteArray &bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}

TEST(MD5, TheStandardsTestSuite) {
    const struct {
        const char *text;
        const char *digest;
    } cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    // One object serves every text, so a digest must not depend on the one before it.
    clsMD5 md5;
    for (const auto &c : cases) EXPECT_EQ(md5.DigestStrToHexStr(QString::fromLatin1(c.text)), c.digest) << c.text;
}

TEST(MD5, TextsAreDigestedInWindows1252) {
    clsMD5 md5;
    EXPECT_EQ(md5.DigestStrToHexStr(QStringLiteral("Año 2005")), "70C5A4947CADB06E2EDCC51028F9DF0A");
    // The euro sign is the single byte 0x80 in Windows-1252, where UTF-8 would give three bytes
    // and another digest.
    EXPECT_EQ(md5.DigestStrToHexStr(QStringLiteral("€")), qtDigest(QByteArray("\x80")));
    EXPECT_THROW(md5.DigestStrToHexStr(QStringLiteral("Ω")), core::VbError) << "no byte in the code page";
}

TEST(MD5, RegistersAfterInitAreTheStandardsWordsAsSignedNumbers) {
    clsMD5 md5;
    md5.MD5Init();
    EXPECT_EQ(md5.RegisterA(), "1732584193");
    // The word is 0xEFCDAB89 = 4023233417, which as a signed 32-bit number is 4023233417 -
    // 4294967296 = -271733879.
    EXPECT_EQ(md5.RegisterB(), "-271733879");
    EXPECT_EQ(md5.RegisterC(), "-1732584194");
    EXPECT_EQ(md5.RegisterD(), "271733878");
}

TEST(MD5, IncrementalCallsInAnySplitGiveOneDigest) {
    QByteArray bytes;
    for (int i = 0; i < 300; ++i) bytes.append(static_cast<char>(i * 7));
    // The splits fall on both sides of the 64-byte block: 0 makes the first update empty, 63, 64
    // and 65 leave a block short, full or just passed, and 299 leaves one byte for the second
    // call.
    for (int split : {0, 1, 55, 63, 64, 65, 128, 299}) {
        clsMD5 md5;
        md5.MD5Init();
        // The whole array is passed with a smaller count, so only the first split bytes may be
        // digested; the rest come with the next call.
        md5.MD5Update(split, bytes);
        md5.MD5Update(static_cast<int32_t>(bytes.size() - split), bytes.mid(split));
        md5.MD5Final();
        EXPECT_EQ(md5.GetValues(), qtDigest(bytes)) << split;
    }
}

// Both arguments are changed in place. The count is reduced modulo 32, so 36 becomes 4 and
// 0x12345678 turns into 0x23456781, while a negative count leaves value and count as they were.
TEST(MD5, LongLeftRotate) {
    const struct {
        int32_t value, bits, rotated, bitsAfter;
    } cases[] = {
        {1, 1, 2, 1},
        {static_cast<int32_t>(0x80000000u), 1, 1, 1},
        {0x12345678, 36, 0x23456781, 4},
        {0x12345678, 0, 0x12345678, 0},
        {0x12345678, -4, 0x12345678, -4},
        {0x12345678, 32, 0x12345678, 0},
    };
    for (const auto &c : cases) {
        int32_t value = c.value, bits = c.bits;
        EXPECT_EQ(clsMD5::LongLeftRotate(value, bits), c.rotated);
        EXPECT_EQ(value, c.rotated);
        EXPECT_EQ(bits, c.bitsAfter);
    }
}

class MD5File : public ::testing::Test {
protected:
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
    clsMD5 md5;
};

TEST_F(MD5File, KeyedDigestsOfAbc) {
    ASSERT_TRUE(writeFile(path("abc"), "abc"));
    EXPECT_EQ(md5.DigestFileToHexStr(path("abc"), 0, QStringLiteral("CLAVEPRUEBA")),
              "D4C816F4C84BDD87A3010627AA76B768");
    // An empty key that is passed still changes the digest; only leaving the argument out gives
    // the plain MD5 of the file.
    EXPECT_EQ(md5.DigestFileToHexStr(path("abc"), 0, QString()), "67454190F9702D14B44A3E9288CC0EAC");
    EXPECT_EQ(md5.DigestFileToHexStr(path("abc"), 0), "900150983CD24FB0D6963F7D28E17F72") << "no key, no block";
    EXPECT_TRUE(md5.booProcesoOK());
}

TEST_F(MD5File, DataPartsAroundTheBlockBoundariesWithAndWithoutKey) {
    const QString key = QStringLiteral("CLAVE DE PRUEBA");
    const QByteArray keyBlock = QByteArray("CLAVE DE PRUEBA").leftJustified(64, ' ');
    // The mark is 35 bytes: one leading letter, 32 digits and CR LF. strMarcaFichero gives back
    // just the 32 in the middle.
    const QByteArray mark = "Z0123456789ABCDEF0123456789ABCDEF\r\n";
    // MD5 padding needs one byte and an 8-byte length, so 55 bytes still fit a block (55 + 1 + 8 =
    // 64) and 56 need another. The values around 119 and 120 repeat this one block later.
    for (int n : {0, 1, 55, 56, 57, 63, 64, 65, 119, 120, 121, 128}) {
        QByteArray data;
        for (int i = 0; i < n; ++i) data.append(static_cast<char>(0xA0 + i));
        ASSERT_TRUE(writeFile(path("data"), data));
        EXPECT_EQ(md5.DigestFileToHexStr(path("data"), 0), qtDigest(data)) << n;
        EXPECT_EQ(md5.DigestFileToHexStr(path("data"), 0, key), qtDigest(keyBlock + data)) << n;
        ASSERT_TRUE(writeFile(path("marked"), data + mark));
        EXPECT_EQ(md5.DigestFileToHexStr(path("marked"), 35, key), qtDigest(keyBlock + data)) << n;
        EXPECT_EQ(md5.strMarcaFichero(), "0123456789ABCDEF0123456789ABCDEF");
        EXPECT_TRUE(md5.booProcesoOK());
    }
}

TEST_F(MD5File, KeyBlocksArePaddedOrCutTo64) {
    ASSERT_TRUE(writeFile(path("abc"), "abc"));
    const QString seventy(70, QLatin1Char('k'));
    // Of the 70 characters only the first 64 go into the block.
    EXPECT_EQ(md5.DigestFileToHexStr(path("abc"), 0, seventy), qtDigest(QByteArray(64, 'k') + "abc"));
    EXPECT_EQ(md5.DigestFileToHexStr(path("abc"), 0, QStringLiteral("ñ")),
              qtDigest(QByteArray("\xf1").leftJustified(64, ' ') + "abc"));
}

TEST_F(MD5File, MarkLengthsAndFailures) {
    ASSERT_TRUE(writeFile(path("ten"), "0123456789"));
    // A mark loses its first byte and its last two, so a length of 3 leaves an empty text and 10
    // leaves "1234567".
    md5.DigestFileToHexStr(path("ten"), 3);
    EXPECT_TRUE(md5.booProcesoOK());
    EXPECT_EQ(md5.strMarcaFichero(), "");
    md5.DigestFileToHexStr(path("ten"), 10);
    EXPECT_TRUE(md5.booProcesoOK()) << "the whole file is the mark";
    EXPECT_EQ(md5.strMarcaFichero(), "1234567");

    const struct {
        // 11 and 65 are longer than the ten-byte file, 1 and 2 cannot hold the three bytes around
        // the mark's text, and -1 is no length.
        const char *file;
        int32_t mark;
    } failures[] = {{"ten", 11}, {"ten", 1}, {"ten", 2}, {"ten", 65}, {"ten", -1}, {"missing", 0}};
    for (const auto &f : failures) {
        md5.DigestFileToHexStr(path(f.file), f.mark);
        EXPECT_FALSE(md5.booProcesoOK()) << f.file << " " << f.mark;
        EXPECT_GT(md5.intError(), 0);
        EXPECT_FALSE(md5.strError().isEmpty());
    }
    md5.DigestFileToHexStr(path("ten"), 0);
    EXPECT_EQ(md5.intError(), 0) << "each file digest starts clean";
    EXPECT_EQ(md5.strMarcaFichero(), "");
}

}  // namespace

namespace {

// The byte count is kept in 64 bits: a message of 2^28 bytes and more gets
// the standard's digest instead of an overflowing bit length.
TEST(MD5, MessagesOf2To28BytesAndMore) {
    // 256 chunks of 2^20 bytes make 2^28 bytes, or 2^31 bits, one more than a signed 32-bit number
    // holds. Feeding one chunk repeatedly avoids keeping the whole message in memory.
    const QByteArray chunk(1 << 20, '\x5a');
    clsMD5 md5;
    md5.MD5Init();
    QCryptographicHash qt(QCryptographicHash::Md5);
    for (int i = 0; i < 256; ++i) {
        md5.MD5Update(chunk.constData(), static_cast<std::size_t>(chunk.size()));
        qt.addData(chunk);
    }
    // Five more bytes take the count past 2^28 and leave an unfinished block for MD5Final.
    md5.MD5Update(chunk.constData(), 5);
    qt.addData(chunk.left(5));
    md5.MD5Final();
    EXPECT_EQ(md5.GetValues(), QString::fromLatin1(qt.result().toHex().toUpper()));
}

}  // namespace

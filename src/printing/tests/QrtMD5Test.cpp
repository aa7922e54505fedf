/*
 * Marks files with clsQrtMD5 and checks the marks again. A mark is a 35-byte tail: "Z", 32
 * upper-case hexadecimal digits and a line end, where the digits are the MD5 of the key block
 * followed by the content. The usual path is to choose the key and whether to work on a temporary
 * copy, mark the file, then read the result raw or hand it to a checker. The settings path is
 * static and shared by the tests, so the fixture sets it before a test and clears it afterwards.
 * The last test runs outside the fixture because it needs the path used when none is set.
 */
#include "printing/clsQrtMD5.h"
#include "common/tests/RestosTemporales.h"

#include "TestFiles.h"
#include "platform/IniFile.h"
#include "testing/RecordingMessageBoxes.h"
#include "testing/ScopedFreshUser.h"
#include "testing/ScopedEnv.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFileInfo>
#include <QTemporaryDir>
#include <optional>

using printing::clsQrtMD5;
using printing_test::readFile;
using printing_test::writeFile;

namespace {

class QrtMD5 : public ::testing::Test {
protected:
    // The settings file does not exist yet, so the default key applies until a test writes one.
    // TMPDIR points to a folder apart from the test files, so whatever turns up there is a
    // temporary copy.
    void SetUp() override {
        clsQrtMD5::setFicheroAjustes(dir.filePath("QUENSORA.INI"));
        temporal.emplace("TMPDIR", tmp.path());
    }
    // The static path would outlive the test, so it is cleared here. The leftover check works
    // because tmp is a member and is deleted only after TearDown.
    void TearDown() override {
        clsQrtMD5::setFicheroAjustes({});
        temporal.reset();
        EXPECT_EQ(common_test::restosTemporales(tmp.path()), QStringList()) << "a temporary copy was left behind";
    }
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
    QTemporaryDir tmp;
    std::optional<testing_support::ScopedEnv> temporal;  // TMPDIR, put back after
    testing_support::ScopedRecordingBoxes boxes;
};

TEST_F(QrtMD5, WithTheKeyClearedTheMarkIsThePlainDigest) {
    ASSERT_TRUE(writeFile(path("abc"), "abc"));
    clsQrtMD5 marca;
    // An empty key adds no block in front of the content, so the mark is the well-known MD5 of
    // "abc".
    marca.strClave(QString());
    // With the temporary copy switched off, the mark is appended to the caller's file, and
    // strFicheroCodificado returns that same path.
    marca.booUtilizarTemporal(false);
    ASSERT_TRUE(marca.booCodificarFichero(path("abc")));
    EXPECT_EQ(readFile(path("abc")), QByteArray("abcZ900150983CD24FB0D6963F7D28E17F72\r\n"));
    EXPECT_EQ(marca.strFicheroCodificado(), path("abc"));
    EXPECT_TRUE(marca.booDeCodificarFichero(path("abc")));
    EXPECT_EQ(marca.intError(), 0);
    EXPECT_EQ(marca.strMarcaFichero(), "900150983CD24FB0D6963F7D28E17F72");
    marca.DestruirFicheroTemporal();
    EXPECT_TRUE(QFileInfo::exists(path("abc"))) << "the caller's own file is never deleted";
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(QrtMD5, ATemporaryCopyIsMarkedAndTheFileLeftAlone) {
    ASSERT_TRUE(writeFile(path("doc"), "contenido del documento"));
    clsQrtMD5 marca;
    ASSERT_TRUE(marca.booCodificarFichero(path("doc")));
    EXPECT_EQ(readFile(path("doc")), QByteArray("contenido del documento"));
    const QString copia = marca.strFicheroCodificado();
    EXPECT_TRUE(QFileInfo(copia).fileName().startsWith("QRT"));
    // In Qt's permission flags the low byte holds the group and other bits, so zero there means
    // that neither has access.
    EXPECT_EQ(QFileInfo(copia).permissions() & 0x00FF, 0) << "owner-only";
    const QByteArray marked = readFile(copia);
    // The content is 23 bytes and the tail 1 + 32 + 2 = 35.
    ASSERT_EQ(marked.size(), 23 + 35);
    EXPECT_EQ(marked.mid(23), "Z" + marca.strMD5().toLatin1() + "\r\n");
    // The key is padded with spaces to 64 characters and hashed ahead of the content. The padding
    // is part of the digest, so changing it would invalidate existing marks.
    const QByteArray block = clsQrtMD5::strClavePorDefecto().toLatin1().leftJustified(64, ' ');
    EXPECT_EQ(marca.strMD5(),
              QCryptographicHash::hash(block + "contenido del documento", QCryptographicHash::Md5).toHex().toUpper());
    EXPECT_TRUE(clsQrtMD5().booDeCodificarFichero(copia)) << "the checker reads the same setting";
    marca.DestruirFicheroTemporal();
    EXPECT_FALSE(QFileInfo::exists(copia));
}

TEST_F(QrtMD5, TheKeyIsASettingOfThePrintModule) {
    EXPECT_EQ(clsQrtMD5::strClavePorDefecto().size(), 22);
    // The setting is written before the object is created, and strClave is not called, so the
    // digest can only come from the configured key.
    ASSERT_TRUE(platform::writeIniString(clsQrtMD5::strFicheroAjustes(), "MD5", "CLAVE", "CLAVEPRUEBA"));
    ASSERT_TRUE(writeFile(path("abc"), "abc"));
    clsQrtMD5 marca;
    marca.booUtilizarTemporal(false);
    ASSERT_TRUE(marca.booCodificarFichero(path("abc")));
    EXPECT_EQ(marca.strMD5(), "D4C816F4C84BDD87A3010627AA76B768");
}

// A mismatch is reported as -2, apart from the positive codes for files that cannot be checked.
// The digits are compared as text: the lower-case mark has the right value and is still refused.
TEST_F(QrtMD5, MarksThatDoNotMatchAreReported) {
    const QByteArray good = "abcZ900150983CD24FB0D6963F7D28E17F72\r\n";
    clsQrtMD5 sinClave;
    sinClave.strClave(QString());
    const struct {
        const char *name;
        QByteArray bytes;
        bool keyed;
    } cases[] = {
        {"one content byte changed", "abdZ900150983CD24FB0D6963F7D28E17F72\r\n", false},
        {"lower-case digits", "abcZ900150983cd24fb0d6963f7d28e17f72\r\n", false},
        {"another key", good, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeFile(path("f"), c.bytes));
        clsQrtMD5 checker;
        // The "another key" case skips this line, so a mark made without a key is checked with the
        // configured one.
        if (!c.keyed) checker.strClave(QString());
        EXPECT_FALSE(checker.booDeCodificarFichero(path("f")));
        EXPECT_EQ(checker.intError(), -2);
        EXPECT_TRUE(checker.booClaveIncorrecta());
        EXPECT_EQ(checker.strError(), "La clave del fichero no coincide con su contenido.");
    }
    ASSERT_TRUE(writeFile(path("f"), good));
    // The same bytes pass with the key cleared, which shows that the last case failed because of
    // the key and not because of a faulty sample.
    EXPECT_TRUE(sinClave.booDeCodificarFichero(path("f")));
}

TEST_F(QrtMD5, FilesTooShortOrMissingGiveAPositiveError) {
    // 34 bytes is one less than the tail, so the file cannot hold a mark.
    ASSERT_TRUE(writeFile(path("short"), QByteArray(34, 'x')));
    for (const char *name : {"short", "missing"}) {
        clsQrtMD5 checker;
        EXPECT_FALSE(checker.booDeCodificarFichero(path(name))) << name;
        EXPECT_GT(checker.intError(), 0) << name;
        EXPECT_FALSE(checker.booClaveIncorrecta());
        EXPECT_FALSE(checker.strError().isEmpty());
    }
    clsQrtMD5 marker;
    EXPECT_FALSE(marker.booCodificarFichero(path("missing")));
    EXPECT_GT(marker.intError(), 0);
    EXPECT_EQ(marker.strFicheroCodificado(), "");
    marker.MsgBoxError();
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "MD5");
}

// With no content the file becomes the tail alone, 35 bytes, which is also the shortest file that
// the checker accepts.
TEST_F(QrtMD5, AnEmptyFileCanBeMarked) {
    ASSERT_TRUE(writeFile(path("empty"), {}));
    clsQrtMD5 marca;
    marca.booUtilizarTemporal(false);
    ASSERT_TRUE(marca.booCodificarFichero(path("empty")));
    EXPECT_TRUE(marca.booDeCodificarFichero(path("empty")));
    EXPECT_EQ(QFileInfo(path("empty")).size(), 35);
}

// A key of 64 characters fills the block with no padding. One of 65 shows a message and changes
// nothing, so the digest must still match the 64 letters "a".
TEST_F(QrtMD5, KeysOfUpTo64CharactersAreAccepted) {
    ASSERT_TRUE(writeFile(path("abc"), "abc"));
    const QString k64(64, QLatin1Char('a'));
    clsQrtMD5 marca;
    marca.booUtilizarTemporal(false);
    marca.strClave(k64);
    marca.strClave(QString(65, QLatin1Char('b')));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "QRT");
    EXPECT_EQ(boxes->last().text, "La longitud de la clave no puede ser superior a 64 caracteres.");
    ASSERT_TRUE(marca.booCodificarFichero(path("abc")));
    EXPECT_EQ(marca.strMD5(),
              QCryptographicHash::hash(QByteArray(64, 'a') + "abc", QCryptographicHash::Md5).toHex().toUpper())
        << "the 65-character key left the earlier one in force";
    marca.MsgBoxError();
    EXPECT_EQ(boxes->count(), 1) << "nothing to show after a success";
}

}  // namespace

// The key is the user's setting: with no file set it comes from the user's
// settings folder, which no rebuild of the program folder touches.
TEST(QrtMD5Ajustes, TheKeyIsReadFromTheUsersSettingsFolder) {
    testing_support::ScopedFreshUser usuario;
    clsQrtMD5::setFicheroAjustes({});
    EXPECT_EQ(clsQrtMD5::strFicheroAjustes(), platform::settingsFolder() + QStringLiteral("/QUENSORA.INI"));
    EXPECT_EQ(clsQrtMD5::strClaveConfigurada(), clsQrtMD5::strClavePorDefecto());
    // The folder of a fresh user may not exist, so it is made before the file is written. The
    // second read returns the new key, so the value from the first read is not kept.
    ASSERT_TRUE(QDir().mkpath(platform::settingsFolder()));
    ASSERT_TRUE(platform::writeIniString(clsQrtMD5::strFicheroAjustes(), "MD5", "CLAVE", "CLAVEDELUSUARIO"));
    EXPECT_EQ(clsQrtMD5::strClaveConfigurada(), QStringLiteral("CLAVEDELUSUARIO"));
}

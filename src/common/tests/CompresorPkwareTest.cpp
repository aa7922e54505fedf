/*
 * Checks PKWARE compression from file to file and between streams, and the making of private
 * temporary files. The fixture tests pass their data through files such as "in", "packed" and
 * "out" in a directory of their own. The stream test calls implodeStream and explodeStream
 * directly, because the file methods take no output limit. The FicTemporal tests set TMPDIR before
 * their first call, since the class works out its folder again each time it is asked.
 */
#include "common/clsCompresorPkware.h"
#include "common/tests/RestosTemporales.h"
#include "common/clsFicTemporal.h"
#include "testing/ScopedEnv.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file that cannot be opened also reads as empty, so the callers assert that the compressor
// succeeded before they compare contents.
QByteArray readFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed ASSERT leaves only this helper: the test is marked as failed, but its next lines still
// run.
void writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray allByteValues() {
    QByteArray b;
    for (int i = 0; i < 256; ++i) b.append(static_cast<char>(i));
    return b;
}

// The same seed gives the same bytes on every run, so a failure can be repeated.
QByteArray randomBytes(int n, quint32 seed) {
    QRandomGenerator gen(seed);
    QByteArray b(n, '\0');
    for (auto &c : b) c = static_cast<char>(gen.bounded(256));
    return b;
}

// GoogleTest builds a new fixture object for each test, so each starts with an empty directory
// that is removed afterwards.
class CompresorPkwareTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
    common::clsCompresorPkware compresor;
};

struct RoundTrip {
    const char *name;
    QByteArray bytes;
};

TEST_F(CompresorPkwareTest, ExtractGivesBackTheExactBytes) {
    QByteArray text;
    for (int i = 0; i < 2000; ++i) text += "R001 0360000000012345678Z 2005 DECLARACION CENSAL\r\n";
    // The smallest inputs matter most: they can pack to 4 bytes or fewer, which explode refuses
    // unless readForExplode pads its first read to 5. The "two bytes" case gives its length
    // because a plain literal would end at the zero byte. The noise hardly compresses and is far
    // larger than the 4096-byte dictionary.
    const RoundTrip cases[] = {
        {"empty", QByteArray()},
        {"one byte", QByteArray("A")},
        {"one zero byte", QByteArray(1, '\0')},
        {"two bytes", QByteArray("\xff\x00", 2)},
        {"four bytes", QByteArray("abcd")},
        {"all byte values", allByteValues()},
        {"repeated text", text},
        {"1 MiB of noise", randomBytes(1 << 20, 7)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path("in"), c.bytes);
        ASSERT_TRUE(compresor.bPKWCompress(path("in"), path("packed")));
        const QByteArray packed = readFile(path("packed"));
        ASSERT_GE(packed.size(), 2);
        // The first byte is CMP_ASCII, 1. The second stands for the dictionary size as a shift: 64
        // << 6 = 4096.
        EXPECT_EQ(packed.left(2), QByteArray("\x01\x06", 2)) << "ASCII mode, dictionary 4096";
        ASSERT_TRUE(compresor.bPKWExtract(path("packed"), path("out")));
        EXPECT_EQ(readFile(path("out")), c.bytes);
    }
}

TEST_F(CompresorPkwareTest, TheEmptyFileCompressesToTheLibrarysShortStream) {
    writeFile(path("in"), {});
    ASSERT_TRUE(compresor.bPKWCompress(path("in"), path("packed")));
    // These 4 bytes are one short of what explode accepts, so on extraction readForExplode adds a
    // single zero byte after the end mark.
    EXPECT_EQ(readFile(path("packed")), QByteArray("\x01\x06\x01\xff", 4));
}

TEST_F(CompresorPkwareTest, DestinationsAreReplacedWhole) {
    writeFile(path("in"), "short");
    // The old content is far longer than the new stream. Without Truncate its tail would stay and
    // the size would still be 100000.
    writeFile(path("packed"), QByteArray(100000, 'x'));
    ASSERT_TRUE(compresor.bPKWCompress(path("in"), path("packed")));
    EXPECT_LT(QFileInfo(path("packed")).size(), 100);
    writeFile(path("out"), QByteArray(100000, 'y'));
    ASSERT_TRUE(compresor.bPKWExtract(path("packed"), path("out")));
    EXPECT_EQ(readFile(path("out")), QByteArray("short"));
}

TEST_F(CompresorPkwareTest, AMissingSourceFailsAfterCreatingTheDestination) {
    EXPECT_FALSE(compresor.bPKWCompress(path("none"), path("packed")));
    EXPECT_TRUE(QFileInfo::exists(path("packed")));
}

TEST_F(CompresorPkwareTest, ADestinationInAMissingFolderFailsAndWritesNothing) {
    writeFile(path("in"), "abc");
    EXPECT_FALSE(compresor.bPKWCompress(path("in"), path("no/such/packed")));
    EXPECT_FALSE(QFileInfo::exists(path("no")));
    // "in" is not a packed stream, but that plays no part here: opening the destination fails
    // before a byte is decoded.
    EXPECT_FALSE(compresor.bPKWExtract(path("in"), path("no/such/out")));
}

TEST_F(CompresorPkwareTest, DamagedStreamsAreRefused) {
    writeFile(path("in"), randomBytes(5000, 3));
    ASSERT_TRUE(compresor.bPKWCompress(path("in"), path("packed")));
    const QByteArray packed = readFile(path("packed"));
    // Each case fails for its own reason. An empty input gets no padding, since readForExplode
    // pads only when something was read. The half stream runs out before its end mark. 7 is no
    // dictionary code, as the format knows 4 to 6, and mode 2 is neither CMP_BINARY nor CMP_ASCII.
    // Plain text fails at its first letter, which is no mode either.
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"truncated", packed.left(packed.size() / 2)},
        {"other dictionary", QByteArray("\x01\x07").append(packed.mid(2))},
        {"other mode", QByteArray("\x02\x06").append(packed.mid(2))},
        {"plain text", QByteArray("this is not a compressed file")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path("bad"), c.bytes);
        EXPECT_FALSE(compresor.bPKWExtract(path("bad"), path("out")));
    }
    // bPKWExtract opens the source first, so with a missing one it returns before "out" is opened
    // or truncated.
    EXPECT_FALSE(compresor.bPKWExtract(path("none"), path("out")));
}

TEST(PkwareStreams, ExplodeStopsAtTheOutputLimit) {
    const QByteArray zeros(1 << 20, '\0');
    QBuffer plain;
    plain.setData(zeros);
    plain.open(QIODevice::ReadOnly);
    QBuffer packed;
    packed.open(QIODevice::WriteOnly);
    ASSERT_EQ(common::pkware::implodeStream(plain, packed), 0u);
    EXPECT_LT(packed.size(), zeros.size() / 100) << "a bomb of well over 100:1";

    // A second buffer over the same bytes starts reading at position 0. It uses packed's own
    // array, so packed must outlive it.
    QBuffer in(&packed.buffer());
    in.open(QIODevice::ReadOnly);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // writeOut cuts the block that would pass the limit: if the first one held 4096 bytes, 1000 -
    // 0 = 1000 would be written. It then sets limitReached, and readForExplode answers 0 from
    // there on, which ends the run early.
    const auto outcome = common::pkware::explodeStream(in, out, 1000);
    EXPECT_TRUE(outcome.limitReached);
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.written, 1000);
    EXPECT_EQ(out.size(), 1000);

    QBuffer again(&packed.buffer());
    again.open(QIODevice::ReadOnly);
    QBuffer whole;
    whole.open(QIODevice::WriteOnly);
    // The limit equals the exact size. writeOut compares with ">", so reaching 1048576 does not
    // count as passing it.
    const auto full = common::pkware::explodeStream(again, whole, zeros.size());
    EXPECT_TRUE(full.ok());
    EXPECT_EQ(full.consumed, packed.size()) << "the whole stream is read";
    EXPECT_EQ(whole.data(), zeros);
}

TEST(FicTemporal, EachCallCreatesANewEmptyOwnerOnlyFile) {
    QTemporaryDir tmp;
    const testing_support::ScopedEnv carpetaTemporal("TMPDIR", tmp.path());
    common::clsFicTemporal temporal;
    const QString privada = common_test::carpetaPrivadaEn(tmp.path());
    EXPECT_EQ(temporal.strGetTempPath(), privada + "/");
    const QString a = temporal.strCrear();
    const QString b = temporal.strCrear();
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());
    EXPECT_NE(a, b);
    for (const QString &p : {a, b}) {
        const QFileInfo info(p);
        EXPECT_EQ(info.absolutePath(), privada);
        EXPECT_TRUE(info.fileName().startsWith("QRT")) << p.toStdString();
        EXPECT_TRUE(info.exists());
        EXPECT_EQ(info.size(), 0);
        EXPECT_TRUE(info.permissions().testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        // In Qt's flags the low byte holds the bits of group and others, while those of owner and
        // user lie above it.
        EXPECT_EQ(info.permissions() & 0x00FF, 0) << "nothing for group or others";
    }
}

TEST(FicTemporal, AFolderWhereNothingCanBeCreatedGivesTheEmptyText) {
    QTemporaryDir tmp;
    // mkdir makes one level only, so neither the usual folder nor the mkdtemp one can be made
    // below a missing parent. strGetTempPath then gives an empty text, and strCrear returns before
    // it tries to make a file.
    const testing_support::ScopedEnv carpetaTemporal("TMPDIR", tmp.path() + "/missing");
    EXPECT_EQ(common::clsFicTemporal().strCrear(), QString());
}

}  // namespace

// Whatever another user put at the private folder's name, the files go to a
// folder of this user's alone (made 0700), never into or through theirs.
TEST(FicTemporal, SomethingElseAtThePrivateFoldersNameIsNeverUsed) {
    struct Caso {
        const char *que;
        // Puts the obstacle at the private folder's name before the class is first used; `ajena`
        // serves only as the link's target. False means the obstacle could not be made, and the
        // case stops there.
        std::function<bool(const QString &privada, const QString &ajena)> poner;
    };
    const Caso casos[] = {
        {"a link to another folder", [](const QString &p, const QString &a) { return QFile::link(a, p); }},
        {"a folder anyone can write",
         [](const QString &p, const QString &) {
             // The mode given to mkdir is reduced by the umask, so chmod is needed to get the
             // write bits for group and others that esCarpetaPrivada refuses.
             return QDir().mkdir(p) && ::chmod(QFile::encodeName(p).constData(), 0777) == 0;
         }},
        {"a plain file",
         [](const QString &p, const QString &) {
             QFile f(p);
             return f.open(QIODevice::WriteOnly);
         }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.que);
        QTemporaryDir tmp, ajena;
        const testing_support::ScopedEnv carpetaTemporal("TMPDIR", tmp.path());
        const QString privada = common_test::carpetaPrivadaEn(tmp.path());
        ASSERT_TRUE(caso.poner(privada, ajena.path()));
        // The fallback folder is remembered for the whole process. As TMPDIR differs in each case,
        // the remembered path no longer starts with the usual name, and a new folder is made
        // beside the obstacle.
        const QString fichero = common::clsFicTemporal().strCrear();
        ASSERT_FALSE(fichero.isEmpty());
        const QString carpeta = QFileInfo(fichero).absolutePath();
        EXPECT_NE(carpeta, privada);
        EXPECT_TRUE(QDir(ajena.path()).isEmpty());
        // Through a link QDir would list the target, which the line above has already checked. A
        // plain file has no entries and so counts as empty.
        EXPECT_TRUE(QDir(privada).isEmpty() || QFileInfo(privada).isSymLink());
        struct stat st {};
        // lstat looks at the name itself, so a link to a folder would not pass as one.
        ASSERT_EQ(::lstat(QFile::encodeName(carpeta).constData(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_EQ(st.st_uid, ::geteuid());
        QFile::remove(fichero);
    }
}

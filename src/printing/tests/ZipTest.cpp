/*
 * Packs files with clsCompresorZip and unpacks them again, then feeds it archives it must refuse.
 * Compressing takes the list built by AddFile and empties it, whether it succeeds or fails.
 * Extracting fills the same collection with the entry names, and strArchivo turns a position into
 * a path in the destination. Archives that the class would not produce are written directly
 * through libzip or altered byte by byte. A refused archive must leave the destination as it was,
 * so the tests look at the folder as well as the result.
 */
#include "printing/clsCompresorZip.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <zip.h>

using printing::clsCompresorZip;
using printing_test::readFile;
using printing_test::writeFile;

namespace {

// With link set, the entry is stored as a symbolic link and data is the path it points to.
struct RawEntry {
    QByteArray name;
    QByteArray data;
    bool link = false;
};

// An archive written straight through libzip, names exactly as given.
bool writeRawArchive(const QString &path, const QList<RawEntry> &entries) {
    int error = 0;
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!za) return false;
    for (const RawEntry &e : entries) {
        // The last argument, 0, leaves the buffer with the caller. libzip reads it only in
        // zip_close, so the entries must stay alive until then.
        zip_source_t *src = zip_source_buffer(za, e.data.constData(), static_cast<zip_uint64_t>(e.data.size()), 0);
        const zip_int64_t i = zip_file_add(za, e.name.constData(), src, ZIP_FL_ENC_RAW);
        // A successful zip_file_add takes over the source. After a failure it still belongs to the
        // caller and is freed here, before the unfinished archive is discarded.
        if (i < 0) {
            zip_source_free(src);
            zip_discard(za);
            return false;
        }
        // The upper 16 bits of the external attributes hold the Unix mode, hence the shift. The
        // file type in that mode is what makes the entry a link.
        if (e.link)
            zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    // Nothing reaches the disk before zip_close, so its result decides whether the archive was
    // written.
    return zip_close(za) == 0;
}

class Zip : public ::testing::Test {
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(Zip, RoundTripWithEntriesNamedByUpperCasedBaseNames) {
    ASSERT_TRUE(QDir().mkpath(path("Origen/Mixto")));
    ASSERT_TRUE(writeFile(path("Origen/Mixto/datos.xml"), "<ENVIO>\r\n</ENVIO>\r\n"));
    ASSERT_TRUE(writeFile(path("Origen/otro.Txt"), QByteArray(10000, 'z')));
    clsCompresorZip zip;
    zip.AddFile(path("Origen/Mixto/datos.xml"));
    // The outer spaces are trimmed and the blank path below is ignored, so three calls leave two
    // entries in the archive.
    zip.AddFile("  " + path("Origen/otro.Txt") + "  ");
    zip.AddFile("   ");
    ASSERT_TRUE(zip.booComprimir(path("envio.zip")));
    EXPECT_EQ(zip.colFiles().Count(), 0);

    ASSERT_TRUE(QDir().mkpath(path("destino")));
    clsCompresorZip lector;
    ASSERT_TRUE(lector.booDescomprimir(path("envio.zip"), path("destino")));
    ASSERT_EQ(lector.colFiles().Count(), 2);
    EXPECT_EQ(lector.colFiles().Item(1).toString(), "DATOS.XML");
    EXPECT_EQ(lector.colFiles().Item(2).toString(), "OTRO.TXT");
    // Positions start at 1. Those outside the list, here 0 and 3, give an empty string and not an
    // error.
    EXPECT_EQ(lector.strArchivo(1), path("destino/DATOS.XML"));
    EXPECT_EQ(readFile(lector.strArchivo(1)), QByteArray("<ENVIO>\r\n</ENVIO>\r\n"));
    EXPECT_EQ(readFile(lector.strArchivo(2)), QByteArray(10000, 'z'));
    EXPECT_EQ(lector.strArchivo(0), "");
    EXPECT_EQ(lector.strArchivo(3), "");
    EXPECT_LT(QFileInfo(path("envio.zip")).size(), 1000) << "deflated";
}

TEST_F(Zip, AnExistingArchiveIsReplacedNeverAddedTo) {
    ASSERT_TRUE(writeFile(path("viejo.txt"), "old"));
    ASSERT_TRUE(writeFile(path("nuevo.txt"), "new"));
    clsCompresorZip zip;
    zip.AddFile(path("viejo.txt"));
    ASSERT_TRUE(zip.booComprimir(path("a.zip")));
    // The first compression emptied the list, so only the new file is added. A single entry in the
    // result shows that the old archive was not extended.
    zip.AddFile(path("nuevo.txt"));
    ASSERT_TRUE(zip.booComprimir(path("a.zip")));
    clsCompresorZip lector;
    ASSERT_TRUE(QDir().mkpath(path("x")));
    ASSERT_TRUE(lector.booDescomprimir(path("a.zip"), path("x")));
    ASSERT_EQ(lector.colFiles().Count(), 1);
    EXPECT_EQ(lector.colFiles().Item(1).toString(), "NUEVO.TXT");

    // The target need not be a valid archive: any old content is replaced without being opened as
    // a zip.
    ASSERT_TRUE(writeFile(path("b.zip"), "not an archive at all"));
    zip.AddFile(path("nuevo.txt"));
    EXPECT_TRUE(zip.booComprimir(path("b.zip")));
}

// The old target is removed even when compression fails, so a stale archive cannot be taken for
// the new one. The final count includes hidden files, so a leftover working file would show up
// too.
TEST_F(Zip, AFailedCompressionConsumesTheListAndLeavesNothing) {
    ASSERT_TRUE(writeFile(path("a.zip"), "stale"));
    clsCompresorZip zip;
    zip.AddFile(path("missing.txt"));
    EXPECT_FALSE(zip.booComprimir(path("a.zip")));
    EXPECT_EQ(zip.colFiles().Count(), 0);
    EXPECT_FALSE(QFileInfo::exists(path("a.zip")));

    ASSERT_TRUE(writeFile(path("a.zip"), "stale"));
    EXPECT_FALSE(zip.booComprimir(path("a.zip"))) << "an empty list makes no archive";
    EXPECT_FALSE(QFileInfo::exists(path("a.zip"))) << "but the old file is gone";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

TEST_F(Zip, APasswordEncryptsTheEntries) {
    // The second argument, 1, asks about encrypting rather than decrypting. libzip can be built
    // without AES, and the test is then skipped.
    if (!zip_encryption_method_supported(ZIP_EM_AES_256, 1)) GTEST_SKIP() << "libzip built without AES";
    ASSERT_TRUE(writeFile(path("secreto.txt"), "datos del contribuyente"));
    clsCompresorZip zip;
    zip.strPassword = "clave";
    zip.AddFile(path("secreto.txt"));
    ASSERT_TRUE(zip.booComprimir(path("a.zip")));
    EXPECT_FALSE(readFile(path("a.zip")).contains("contribuyente"));
    ASSERT_TRUE(QDir().mkpath(path("x")));
    clsCompresorZip sinClave;
    // Without the password, extraction fails as a whole: no names are listed and no file is left
    // under the entry's name.
    EXPECT_FALSE(sinClave.booDescomprimir(path("a.zip"), path("x")));
    EXPECT_EQ(sinClave.colFiles().Count(), 0);
    EXPECT_FALSE(QFileInfo::exists(path("x/SECRETO.TXT")));
    clsCompresorZip conClave;
    conClave.strPassword = "clave";
    ASSERT_TRUE(conClave.booDescomprimir(path("a.zip"), path("x")));
    EXPECT_EQ(readFile(path("x/SECRETO.TXT")), QByteArray("datos del contribuyente"));
}

// The good entry comes first in each archive. A reader that checked names while extracting would
// already have written BUENO.TXT, so an empty destination shows that the checks come before the
// writing. "a/../../fuera.txt" starts inside the folder but climbs one level above it.
TEST_F(Zip, HostileArchivesAreRefusedBeforeAnythingIsWritten) {
    const struct {
        const char *name;
        QList<RawEntry> entries;
    } cases[] = {
        {"parent folder", {{"BUENO.TXT", "ok"}, {"../fuera.txt", "x"}}},
        {"parent inside", {{"BUENO.TXT", "ok"}, {"a/../../fuera.txt", "x"}}},
        {"absolute", {{"BUENO.TXT", "ok"}, {"/tmp/fuera.txt", "x"}}},
        {"backslash", {{"BUENO.TXT", "ok"}, {"..\\fuera.txt", "x"}}},
        {"drive letter", {{"BUENO.TXT", "ok"}, {"C:fuera.txt", "x"}}},
        {"control character", {{"BUENO.TXT", "ok"}, {"a\nb", "x"}}},
        {"link", {{"BUENO.TXT", "ok"}, {"enlace", "/etc/passwd", true}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps the files of one archive from affecting the counts of
        // the next.
        QTemporaryDir base;
        ASSERT_TRUE(QDir().mkpath(base.filePath("destino")));
        ASSERT_TRUE(writeRawArchive(base.filePath("h.zip"), c.entries));
        clsCompresorZip lector;
        EXPECT_FALSE(lector.booDescomprimir(base.filePath("h.zip"), base.filePath("destino")));
        EXPECT_EQ(lector.colFiles().Count(), 0);
        EXPECT_EQ(lector.strArchivo(1), "");
        EXPECT_TRUE(QDir(base.filePath("destino")).isEmpty()) << "nothing written";
        // The two items expected are h.zip and destino. A file that escaped one level up would be
        // the third.
        EXPECT_EQ(QDir(base.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 2);
    }
}

TEST_F(Zip, DeclaredSizesBeyondTheLimitAreRefused) {
    ASSERT_TRUE(writeRawArchive(path("h.zip"), {{"GRANDE.TXT", QByteArray(100, 'g')}}));
    QByteArray bytes = readFile(path("h.zip"));
    // The uncompressed size of the local header (offset 22) and of the
    // central directory entry (offset 24) both say about 4 GB.
    const QByteArray huge("\xf0\xff\xff\xff", 4);
    // The first local header starts at byte 0, so offset 22 applies to the whole file. The four
    // bytes are little-endian, 0xFFFFFFF0 or 4294967280, just below the 0xFFFFFFFF that marks a
    // Zip64 size. The length does not change, so later offsets still hold.
    bytes.replace(22, 4, huge);
    // The entry's data is only the letter "g", so the first match of this signature is the central
    // directory.
    const qsizetype central = bytes.indexOf(QByteArray("PK\x01\x02", 4));
    ASSERT_GT(central, 0);
    bytes.replace(central + 24, 4, huge);
    ASSERT_TRUE(writeFile(path("h.zip"), bytes));
    ASSERT_TRUE(QDir().mkpath(path("destino")));
    clsCompresorZip lector;
    EXPECT_FALSE(lector.booDescomprimir(path("h.zip"), path("destino")));
    EXPECT_TRUE(QDir(path("destino")).isEmpty());
}

TEST_F(Zip, ADamagedArchiveLeavesExistingFilesUntouched) {
    QByteArray noise;
    // 251 is prime, so the values run through 0, 138, 25 and so on, covering 251 different bytes
    // before they repeat. That leaves enough compressed data to damage in the middle.
    for (int i = 0; i < 20000; ++i) noise.append(static_cast<char>((i * 7919) % 251));
    ASSERT_TRUE(writeRawArchive(path("d.zip"), {{"A.TXT", "nuevo"}, {"B.TXT", noise}}));
    QByteArray bytes = readFile(path("d.zip"));
    const qsizetype b = bytes.indexOf("B.TXT");
    ASSERT_GT(b, 0);
    // The first "B.TXT" is the name in the local header, so 200 bytes further on lies the entry's
    // compressed data. XOR with a non-zero value is certain to change each byte.
    for (qsizetype i = b + 200; i < b + 300; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    ASSERT_TRUE(writeFile(path("d.zip"), bytes));
    ASSERT_TRUE(QDir().mkpath(path("destino")));
    ASSERT_TRUE(writeFile(path("destino/A.TXT"), "viejo"));
    clsCompresorZip lector;
    EXPECT_FALSE(lector.booDescomprimir(path("d.zip"), path("destino")));
    // A.TXT is intact and comes before the damaged entry, yet its old content survives. Existing
    // files must therefore not be replaced until the whole archive has been read without error.
    EXPECT_EQ(readFile(path("destino/A.TXT")), QByteArray("viejo"));
    EXPECT_EQ(QDir(path("destino")).entryList(QDir::Files | QDir::Hidden), QStringList{"A.TXT"});

    // These bytes begin like a local header, so recognising the first four is not enough to accept
    // a file.
    ASSERT_TRUE(writeFile(path("basura.zip"), "PK\x03\x04 this is not a zip"));
    EXPECT_FALSE(lector.booDescomprimir(path("basura.zip"), path("destino")));
    EXPECT_FALSE(lector.booDescomprimir(path("ninguno.zip"), path("destino")));
}

TEST_F(Zip, AnArchiveWithoutEntriesExtractsNothingAndSucceeds) {
    // This is the smallest possible zip: the end-of-directory signature and 18 zero bytes, 22 in
    // all, giving an entry count of zero.
    ASSERT_TRUE(writeFile(path("vacio.zip"), QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0')));
    clsCompresorZip lector;
    ASSERT_TRUE(lector.booDescomprimir(path("vacio.zip"), dir.path()));
    EXPECT_EQ(lector.colFiles().Count(), 0);
    EXPECT_EQ(lector.strArchivo(1), "");
}

// Names are judged part by part: "a..b" is accepted because ".." is not a whole part, while "a/.."
// is refused. A slash at the end marks a folder and is allowed, but an empty part in the middle,
// as in "a//b", is not.
TEST(ZipNames, SafeEntryNames) {
    for (const char *ok : {"A.TXT", "sub/B.TXT", "sub/", "a..b"})
        EXPECT_TRUE(printing::booNombreEntradaSeguro(QString::fromLatin1(ok))) << ok;
    for (const char *bad : {"", "/a", "..", "a/..", "./a", "a//b", "a\\b", "C:", "d:/x"})
        EXPECT_FALSE(printing::booNombreEntradaSeguro(QString::fromLatin1(bad))) << bad;
    EXPECT_EQ(printing::strNombreEntradaZip(" /Tmp/Mixto/datos.Xml "), "DATOS.XML");
}

}  // namespace

namespace {

// The collection keeps the folder and the case of each path, with outer spaces trimmed and blank
// paths dropped. Only the quoted list reduces them to upper-case base names, the form used for
// entries.
TEST(ZipHost, TheListNamesTheEntriesInQuotes) {
    printing::F_COMPRESOR host;
    EXPECT_EQ(host.strListaFiles(), "");
    host.AddFile(" /tmp/Carpeta/a.txt ");
    host.AddFile("   ");
    host.AddFile("b.Xml");
    EXPECT_EQ(host.m_colFiles.Count(), 2);
    EXPECT_EQ(host.m_colFiles.Item(1).toString(), "/tmp/Carpeta/a.txt") << "the path is kept as given";
    EXPECT_EQ(host.strListaFiles(), "\"A.TXT\" \"B.XML\"");
}

}  // namespace

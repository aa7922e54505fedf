/*
 * Builds container files in a temporary folder and checks their bytes, the item list read from
 * them and the files extracted again. An entry is a nine-digit header length, a space, the braced
 * size, name and description, a line end and then the raw content. Most tests either build the
 * container through the class or write its bytes by hand, open it and extract from it. Opening
 * reads the item list, and extraction later relies on that list, so several tests change the file
 * between the two steps. Failures are judged by the return value, the recorded message boxes and
 * what is left on disk.
 */
#include "files/clsFicheroMultiple.h"

#include "platform/CodePage.h"
#include "files/tests/FPTestSupport.h"
#include "testing/RecordingMessageBoxes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using core::Coleccion;
using files::clsFicheroMultiple;
using testing_support::ScopedRecordingBoxes;
namespace llaves = files::B_FICHEROS_ESPECIALES;

using fp_test::keyedTexts;
using fp_test::texts;
using fp_test::writeBytes;

namespace {

// A file that cannot be opened gives the same empty array as an empty file. Where existence itself
// matters, the tests ask QFileInfo or list the folder.
QByteArray readBytes(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Since 7 and 256 share no factor, 256 consecutive bytes hold each value once before the pattern
// repeats: 0, 7, 14 and so on, with byte 37 wrapping to 3 (259 & 255). Shifted or lost bytes
// therefore show up in a comparison.
QByteArray patternBytes(int size, int seed = 0) {
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i) b[i] = static_cast<char>((i * 7 + seed) & 0xFF);
    return b;
}

// One entry as the container stores it.
QByteArray entry(const QByteArray &headerText, const QByteArray &content) {
    // The length counts the header text and its line end, but not the nine digits and the space.
    // '{3},{a},{b}' has 11 characters, so the entry starts with '000000013 '.
    return QByteArray::number(headerText.size() + 2).rightJustified(9, '0') + ' ' + headerText + "\r\n" + content;
}

// Gives each test its own folder, box recorder and closed container object. Members are destroyed
// in reverse order, so the container object goes first, while the recorder and the folder still
// exist.
class Container : public ::testing::Test {
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    QString containerPath() const { return path(QStringLiteral("caja.bin")); }
    // A container holding the given files (name -> content), built through
    // the class itself.
    void makeContainer(const QList<std::pair<QString, QByteArray>> &contents) {
        // A failed ASSERT leaves this helper but not the test that called it, which then goes on
        // with an incomplete container.
        ASSERT_TRUE(box.booCrear(containerPath()));
        // The sources get a folder of their own, so a file later extracted beside the container is
        // not mistaken for its source.
        QDir().mkpath(path(QStringLiteral("origen")));
        for (const auto &[name, bytes] : contents) {
            const QString source = path(QStringLiteral("origen/") + name);
            writeBytes(source, bytes);
            ASSERT_TRUE(box.booAgregarFichero(source, QStringLiteral("desc ") + name));
        }
    }

    QTemporaryDir dir;
    ScopedRecordingBoxes boxes;
    clsFicheroMultiple box;
};

}  // namespace

// Numbers and texts are both written in braces. The comma in the third value needs no escape,
// because reading splits at commas outside braces; an empty collection gives an empty text.
TEST(ContainerHeader, ComposeBracesEachTrimmedValue) {
    Coleccion v;
    v.Add(7);
    v.Add(QStringLiteral("  datos.txt "));
    v.Add(QStringLiteral("una, descripción"));
    EXPECT_EQ(llaves::strComponerRegistroLlaves(v), QStringLiteral("{7},{datos.txt},{una, descripción}"));
    EXPECT_EQ(llaves::strComponerRegistroLlaves(Coleccion()), QString());
}

// The scan has three states: before an item it waits for an opening brace, inside it collects up
// to the first closing brace, and after it skips to the next comma. In '{1}{2},{3}' the scan is
// still waiting for that comma when it meets '{2}', so the result is 1 and 3. Malformed text still
// returns true, and callers have to count the items.
TEST(ContainerHeader, DecomposeWalksOutsideInsideAfter) {
    struct Case {
        const char *text;
        QStringList items;
    } cases[] = {
        {"{7},{a.txt},{b}", {"7", "a.txt", "b"}},
        {"{1,2},{ x }", {"1,2", "x"}},         // commas kept inside braces, items trimmed
        {"junk{1}more,junk{2}", {"1", "2"}},   // text between items skipped
        {"{1},{2},{unclosed", {"1", "2"}},     // an item without closing brace dropped
        {"{1},{des}cripción}", {"1", "des"}},  // an item ends at its first closing brace
        {"{a{b},{c}", {"a{b", "c"}},           // an opening brace inside is kept
        {"{1}{2},{3}", {"1", "3"}},            // no comma: the second is skipped
        {"", {}},
    };
    for (const Case &c : cases) {
        Coleccion out;
        // The output is replaced, not extended: this entry must be gone from the result.
        out.Add(QStringLiteral("earlier"));
        EXPECT_TRUE(llaves::booDescomponerRegistroLlaves(QString::fromUtf8(c.text), out)) << c.text;
        EXPECT_EQ(texts(out), c.items) << c.text;
    }
}

// Creating a container empties a file already at that path. Zero bytes are a valid container
// without items, so a new one can be opened at once.
TEST_F(Container, NewContainerIsAnEmptyFileThatOpens) {
    writeBytes(containerPath(), "old content that is emptied");
    ASSERT_TRUE(box.booCrear(containerPath()));
    EXPECT_EQ(QFileInfo(containerPath()).size(), 0);
    EXPECT_EQ(box.strNombre(), containerPath());
    EXPECT_EQ(box.lngItemNumero(), 0);
    clsFicheroMultiple other;
    EXPECT_TRUE(other.booAbrir(containerPath()));
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(Container, AppendWritesHeaderLineThenEveryByte) {
    const QByteArray content = patternBytes(12345);
    makeContainer({{QStringLiteral("datos.bin"), content}});
    const QByteArray header = "{12345},{datos.bin},{desc datos.bin}";
    EXPECT_EQ(readBytes(containerPath()), entry(header, content));
    ASSERT_EQ(box.lngItemNumero(), 1);
    EXPECT_EQ(box.strItemNombre(1), "datos.bin");
    EXPECT_EQ(box.strItemDescripcion(1), "desc datos.bin");
    EXPECT_EQ(box.lngItemTamaño(1), 12345);
    // Positions count from 1. Ten bytes of length and space, 36 of header text and 2 of line end
    // come first, so the content starts at 49.
    EXPECT_EQ(box.lngItemPosicion(1), header.size() + 2 + 11);
}

// The header length is in bytes of the stored code page, where 'ñ' takes one. The header here has
// 28 bytes, stored as 30 with its line end; counting in UTF-8 would give 32 and misplace the
// content.
TEST_F(Container, HeaderLengthsCountWindows1252Bytes) {
    makeContainer({{QStringLiteral("año.txt"), "x"}});
    const QByteArray header = platform::toAnsi(QStringLiteral("{1},{año.txt},{desc año.txt}"));
    EXPECT_EQ(readBytes(containerPath()), entry(header, "x"));
    EXPECT_EQ(box.strItemNombre(1), QStringLiteral("año.txt"));
}

TEST_F(Container, RoundTripKeepsEveryByte) {
    QByteArray allBytes;
    for (int i = 0; i < 256; ++i) allBytes.append(static_cast<char>(i));
    // The contents include all byte values, nothing at all, and text that looks like a header. The
    // last shows that the reader must step over the content by its stored size and not search for
    // braces or line ends.
    const QList<std::pair<QString, QByteArray>> contents = {
        {QStringLiteral("bytes.bin"), allBytes.repeated(50)},
        {QStringLiteral("vacio.txt"), QByteArray()},
        {QStringLiteral("llaves.txt"), "{1},{x}\r\n000000012 {"},
        {QStringLiteral("grande.bin"), patternBytes(25001, 3)},
    };
    makeContainer(contents);
    clsFicheroMultiple reopened;
    ASSERT_TRUE(reopened.booAbrir(containerPath()));
    ASSERT_EQ(reopened.lngItemNumero(), contents.size());
    QDir().mkpath(path(QStringLiteral("salida")));
    // Item 0 stands for the whole container. The arguments are variables because the call can
    // write back to them, as it does with a blank folder.
    int32_t all = 0;
    QString folder = path(QStringLiteral("salida"));
    QString noName;
    ASSERT_TRUE(reopened.booExtraerFichero(all, folder, noName));
    for (const auto &[name, bytes] : contents) {
        EXPECT_EQ(readBytes(path(QStringLiteral("salida/") + name)), bytes) << name.toStdString();
    }
    EXPECT_EQ(boxes->count(), 0);
}

// Separates three outcomes by length: an empty file opens, one below 13 bytes is refused silently,
// and from 13 bytes on the header is read and a fault is reported in a box. The 13-byte case
// states a correct length of 3 ('x' and the line end) but holds no braced items.
TEST_F(Container, OpeningByLength) {
    struct Case {
        QByteArray bytes;
        bool opens;
        int boxCount;
    } cases[] = {
        {QByteArray(), true, 0},
        {QByteArray(12, 'x'), false, 0},            // too short for a header line: no box
        {QByteArray("000000003 x\r\n"), false, 1},  // 13 bytes are read, and found wanting
        {entry("{3},{a},{b}", "abc"), true, 0},
    };
    for (const Case &c : cases) {
        boxes->clear();
        writeBytes(containerPath(), c.bytes);
        clsFicheroMultiple reader;
        EXPECT_EQ(reader.booAbrir(containerPath()), c.opens) << c.bytes.toStdString();
        EXPECT_EQ(boxes->count(), c.boxCount) << c.bytes.toStdString();
        if (c.boxCount) {
            EXPECT_EQ(boxes->last().title, "Cargar");
        }
        // A failed opening leaves no name behind, so the object does not look as if it had a
        // container open.
        EXPECT_EQ(reader.strNombre(), c.opens ? containerPath() : QString());
    }
}

TEST_F(Container, DamagedContainersAreRefused) {
    const QByteArray good = entry("{3},{a.txt},{d}", "abc");
    // Each case breaks one rule of the layout. The intact header text has 15 characters and a
    // stored length of 17, against which the lengths 999999999 and 1 are wrong. In the first two
    // cases a good entry comes before the damage.
    const QByteArray cases[] = {
        good + "00000",                              // a second header cut short
        good + entry("{3},{b.txt},{d}", "ab"),       // content shorter than its size
        entry("{999999999999},{a.txt},{d}", "abc"),  // a huge size
        entry("{-3},{a.txt},{d}", "abc"),            // a negative size
        "999999999 {3},{a.txt},{d}\r\nabc",          // a header longer than the file
        "000000001 {3},{a.txt},{d}\r\nabc",          // a header too short to hold its items
        entry("{3},{a.txt}", "abc"),                 // a header without description
        "abcdefghi {3},{a.txt},{d}\r\nabc",          // no header length at all
    };
    for (const QByteArray &bytes : cases) {
        boxes->clear();
        writeBytes(containerPath(), bytes);
        clsFicheroMultiple reader;
        EXPECT_FALSE(reader.booAbrir(containerPath())) << bytes.toStdString();
        // The good first entry is not kept either: a container is loaded whole or not at all.
        EXPECT_EQ(reader.lngItemNumero(), 0);
        ASSERT_EQ(boxes->count(), 1) << bytes.toStdString();
        EXPECT_EQ(boxes->last().title, "Cargar");
        EXPECT_TRUE(boxes->last().text.contains(QStringLiteral("dañado"))) << boxes->last().text.toStdString();
    }
}

TEST_F(Container, StoredNamesAreReducedToBareFileNames) {
    QDir().mkpath(path(QStringLiteral("destino/interior")));
    // Both '/' and '\' count as separators, and just the part after the last one is used:
    // '..\..\otro.txt' is written as 'otro.txt'.
    const QByteArray bytes = entry("{3},{../fuera.txt},{d}", "abc") + entry("{3},{..\\..\\otro.txt},{d}", "def") +
                             entry("{3},{/tmp/absoluto.txt},{d}", "ghi") +
                             entry("{3},{interior/../../escapa.txt},{d}", "jkl");
    writeBytes(containerPath(), bytes);
    ASSERT_TRUE(box.booAbrir(containerPath()));
    int32_t all = 0;
    QString folder = path(QStringLiteral("destino/interior"));
    QString noName;
    ASSERT_TRUE(box.booExtraerFichero(all, folder, noName));
    const QString inside = path(QStringLiteral("destino/interior/"));
    EXPECT_EQ(readBytes(inside + "fuera.txt"), "abc");
    EXPECT_EQ(readBytes(inside + "otro.txt"), "def");
    EXPECT_EQ(readBytes(inside + "absoluto.txt"), "ghi");
    EXPECT_EQ(readBytes(inside + "escapa.txt"), "jkl");
    EXPECT_EQ(QDir(inside).entryList(QDir::Files).size(), 4);
    // Followed literally, '../fuera.txt' and 'interior/../../escapa.txt' would both land in this
    // parent folder, so it has to stay without files.
    EXPECT_TRUE(QDir(path(QStringLiteral("destino"))).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("fuera.txt"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("escapa.txt"))));
}

// These names are empty after the last separator or end in '..', so there is nothing to call the
// file. Opening still succeeds, because names are judged at extraction.
TEST_F(Container, NamesThatLeaveNoFileNameAreRefused) {
    for (const QByteArray &name : {QByteArray(".."), QByteArray("carpeta/"), QByteArray(""), QByteArray("a/..")}) {
        boxes->clear();
        writeBytes(containerPath(), entry("{3},{" + name + "},{d}", "abc"));
        ASSERT_TRUE(box.booAbrir(containerPath()));
        int32_t all = 0;
        QString folder = path(QStringLiteral("destino"));
        QString noName;
        QDir().mkpath(folder);
        EXPECT_FALSE(box.booExtraerFichero(all, folder, noName)) << name.toStdString();
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->last().title, QString());
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
        // The container is the one file allowed at the top of the temporary folder; hidden files
        // are listed too, so a leftover working file would be noticed.
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size() == 1);
    }
}

// A new name applies when a single item is chosen. It is ignored for item 0, where several files
// would share it, and a blank one keeps the stored name.
TEST_F(Container, ExtractionChoosesItemsAndNames) {
    struct Case {
        int32_t item;
        QString newName;
        QStringList written;
    } cases[] = {
        {0, QString(), {"a.txt", "b.txt", "c.txt"}},
        {2, QStringLiteral("nuevo.txt"), {"nuevo.txt"}},
        {0, QStringLiteral("ignorado.txt"), {"a.txt", "b.txt", "c.txt"}},
        {3, QStringLiteral("  "), {"c.txt"}},
    };
    makeContainer({{"a.txt", "A"}, {"b.txt", "BB"}, {"c.txt", "CCC"}});
    for (const Case &c : cases) {
        // Item number and name length keep the output folders apart: item 2 with the nine letters
        // of 'nuevo.txt' gives 'out29', which is read after the loop.
        const QString out = path(QStringLiteral("out%1%2").arg(c.item).arg(c.newName.size()));
        QDir().mkpath(out);
        int32_t item = c.item;
        QString folder = out;
        QString newName = c.newName;
        ASSERT_TRUE(box.booExtraerFichero(item, folder, newName));
        EXPECT_EQ(QDir(out).entryList(QDir::Files), c.written);
    }
    EXPECT_EQ(readBytes(path(QStringLiteral("out29/nuevo.txt"))), "BB");
}

TEST_F(Container, EmptyFolderMeansBesideTheContainer) {
    makeContainer({{"a.txt", "A"}});
    // Nothing may lie here beforehand, or the last check could pass on a file the extraction did
    // not write.
    QFile::remove(path(QStringLiteral("a.txt")));
    int32_t item = 1;
    QString folder = QStringLiteral("   ");
    QString newName;
    ASSERT_TRUE(box.booExtraerFichero(item, folder, newName));
    // The caller's variable receives the folder really used, with a closing slash.
    EXPECT_EQ(folder, dir.path() + QStringLiteral("/"));
    EXPECT_EQ(readBytes(path(QStringLiteral("a.txt"))), "A");
}

TEST_F(Container, ExtractionFailsForMissingItemsAndSucceedsOnNothing) {
    makeContainer({{"a.txt", "A"}});
    // Items are numbered from 1, so 2 is just past the end of this container; -1 is refused as
    // well and not taken for the 0 that means everything.
    for (int32_t bad : {2, -1}) {
        boxes->clear();
        int32_t item = bad;
        QString folder = path(QStringLiteral("x"));
        QString newName = QStringLiteral("n.txt");
        EXPECT_FALSE(box.booExtraerFichero(item, folder, newName));
        EXPECT_EQ(boxes->count(), 1);
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("x/n.txt"))));
    }
    // Outside the range the item queries answer with an empty text or 0 instead of failing, so a
    // size of 0 does not prove that the item exists.
    EXPECT_EQ(box.strItemNombre(2), QString());
    EXPECT_EQ(box.lngItemTamaño(0), 0);
    EXPECT_EQ(box.lngItemPosicion(5), 0);

    clsFicheroMultiple empty;
    ASSERT_TRUE(empty.booCrear(path(QStringLiteral("vacio.bin"))));
    int32_t all = 0;
    QString folder = path(QStringLiteral("nada"));
    QString newName;
    // Extracting everything from an empty container succeeds without creating the target folder.
    EXPECT_TRUE(empty.booExtraerFichero(all, folder, newName));
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(Container, ExistingTargetIsUntouchedWhenExtractionFails) {
    makeContainer({{"a.txt", patternBytes(30000)}});
    const QString target = path(QStringLiteral("salida/a.txt"));
    QDir().mkpath(path(QStringLiteral("salida")));
    writeBytes(target, "previous content");
    // The container loses its tail after it was opened.
    const QByteArray whole = readBytes(containerPath());
    // The object still holds the item list from before the cut and expects 30000 bytes, so the
    // shortage comes to light while the content is being copied.
    writeBytes(containerPath(), whole.left(whole.size() - 100));
    int32_t item = 1;
    QString folder = path(QStringLiteral("salida"));
    QString newName;
    EXPECT_FALSE(box.booExtraerFichero(item, folder, newName));
    EXPECT_EQ(readBytes(target), "previous content");
    // The old file is intact and no partial or hidden working file remains beside it.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"a.txt"});
}

// With an empty folder the target is the container's own folder, so the stored name 'caja.bin'
// points at the file being read. Writing it would destroy the source of the extraction.
TEST_F(Container, AnItemNeverReplacesTheContainerItself) {
    writeBytes(containerPath(), entry("{3},{caja.bin},{d}", "abc"));
    ASSERT_TRUE(box.booAbrir(containerPath()));
    const QByteArray before = readBytes(containerPath());
    int32_t all = 0;
    QString folder;
    QString newName;
    EXPECT_FALSE(box.booExtraerFichero(all, folder, newName));
    EXPECT_EQ(readBytes(containerPath()), before);
}

TEST_F(Container, FailedAppendLeavesTheContainerAsItWas) {
    makeContainer({{"a.txt", "A"}});
    const QByteArray before = readBytes(containerPath());
    // A missing source is refused before anything changes: file and item list are both as they
    // were.
    const QString missing = path(QStringLiteral("no-existe.txt"));
    EXPECT_FALSE(box.booAgregarFichero(missing, QStringLiteral("d")));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, QStringLiteral("Agregar Archivo: '") + missing + QStringLiteral("'."));
    EXPECT_EQ(readBytes(containerPath()), before);
    EXPECT_EQ(box.lngItemNumero(), 1);

    // A container damaged since it was opened cannot be read after the
    // append, so the append is undone.
    writeBytes(containerPath(), before + "0000");
    const QString source = path(QStringLiteral("b.txt"));
    writeBytes(source, "BB");
    boxes->clear();
    EXPECT_FALSE(box.booAgregarFichero(source, QStringLiteral("d")));
    // Undoing restores the bytes found just before the append, stray zeros included; it does not
    // repair the container.
    EXPECT_EQ(readBytes(containerPath()), before + "0000");
}

// The object was neither created nor opened here, so there is no file to append to. The failure
// uses the same box title as a missing source.
TEST_F(Container, AppendingWithoutAnOpenContainerFails) {
    const QString source = path(QStringLiteral("a.txt"));
    writeBytes(source, "A");
    EXPECT_FALSE(box.booAgregarFichero(source, QStringLiteral("d")));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, QStringLiteral("Agregar Archivo: '") + source + QStringLiteral("'."));
}

TEST_F(Container, CloseForgetsTheContainerButKeepsTheFile) {
    makeContainer({{"a.txt", "A"}});
    box.Cerrar();
    EXPECT_EQ(box.strNombre(), QString());
    EXPECT_EQ(box.lngItemNumero(), 0);
    EXPECT_TRUE(QFileInfo::exists(containerPath()));
}

// The names of the chosen items are checked before the first file is written. The third one,
// '../..', therefore stops the first two as well, although both could be extracted.
TEST_F(Container, AnUnusableNameAmongSeveralWritesNothing) {
    const QString folder = path(QStringLiteral("destino"));
    QDir().mkpath(folder);
    writeBytes(folder + QStringLiteral("/a.txt"), "previous content");
    writeBytes(containerPath(),
               entry("{3},{a.txt},{d}", "abc") + entry("{3},{b.txt},{d}", "def") + entry("{3},{../..},{d}", "ghi"));
    ASSERT_TRUE(box.booAbrir(containerPath()));
    int32_t all = 0;
    QString target = folder;
    QString noName;
    EXPECT_FALSE(box.booExtraerFichero(all, target, noName));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(readBytes(folder + QStringLiteral("/a.txt")), "previous content");
    // 'b.txt' must not appear, and 'a.txt' keeps its earlier content: the extraction was refused
    // as a whole.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"a.txt"});
}

/*
 * Checks on a real disk that temporary files and uniquely numbered files are created, held and
 * deleted without touching data that belongs to others. Each object owns what it created and
 * deletes it on release, so the inner blocks in these tests decide when files vanish and the names
 * are kept outside them. A numbered file is claimed by holding it open, which the last tests prove
 * between processes: the test binary starts itself several times, the children report their names
 * through files, and a file called "fin" lets them go.
 */
#include "general/clsFicheroTemporal.h"
#include "general/clsFicheroUnico.h"

#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using general::clsFicheroTemporal;
using general::clsFicheroUnico;

namespace {

// Gives an empty string both for an empty file and for one that cannot be opened, so a comparison
// with expected text also proves that the file is there.
QString leer(const QString &fichero) {
    QFile f(fichero);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The file is closed when f goes out of scope, so the data can be read by name as soon as this
// returns. A failed open marks the test as failed but returns only from this helper.
void escribir(const QString &fichero, const QByteArray &datos) {
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(datos);
}

// Polls until the condition holds; false when it never does (a child that
// died, say). Not a timing test: the limit only keeps a broken run from
// hanging.
template <class Cond>
bool esperar(Cond &&cond) {
    // Sixty seconds in all, asked every 10 ms. The condition is tested before the deadline, so one
    // that already holds never fails.
    QDeadlineTimer limite(60000);
    while (!cond()) {
        if (limite.hasExpired()) return false;
        QThread::msleep(10);
    }
    return true;
}

}  // namespace

// --- clsFicheroTemporal ---

TEST(FicheroTemporal, DefaultsMakeEmptyFilesInTheTemporaryFolder) {
    // Outlives the object below, so that the names can still be checked once its release has
    // deleted the files.
    std::vector<QString> nombres;
    {
        clsFicheroTemporal t;
        for (int i = 0; i < 3; ++i) {
            const QString nombre = t.strCrear();
            ASSERT_FALSE(nombre.isEmpty());
            // Folder and prefix are joined with nothing between them, so tempFolder() has to end
            // in a separator.
            EXPECT_TRUE(nombre.startsWith(platform::tempFolder() + QStringLiteral("_$$")));
            EXPECT_TRUE(nombre.endsWith(QStringLiteral(".tmp"), Qt::CaseInsensitive));
            EXPECT_TRUE(QFileInfo::exists(nombre));
            EXPECT_EQ(QFileInfo(nombre).size(), 0);
            nombres.push_back(nombre);
        }
        // Only the latest name is remembered here, although the object still deletes all three
        // files on release.
        EXPECT_EQ(t.strNF_Temporal(), nombres.back());
        EXPECT_NE(nombres[0], nombres[1]);
        EXPECT_NE(nombres[1], nombres[2]);
        for (const QString &n : nombres) EXPECT_TRUE(QFileInfo::exists(n));  // earlier ones stay while the object lives
    }
    for (const QString &n : nombres) EXPECT_FALSE(QFileInfo::exists(n)) << n.toStdString();  // removed on release
}

TEST(FicheroTemporal, FolderAndUniqueNumber) {
    QTemporaryDir dir;
    clsFicheroTemporal t;
    // Only the first three characters of the prefix are used: "prefijo" gives names that begin
    // with "pre". The folder passed here also becomes the object's strPath.
    const QString nombre = t.strCrear(dir.path(), QStringLiteral("prefijo"));
    EXPECT_TRUE(nombre.startsWith(dir.path() + QStringLiteral("/pre")));
    EXPECT_EQ(t.strPath(), dir.path());

    clsFicheroTemporal u;
    u.strPath(dir.path());
    // With an empty folder argument the one set through strPath is used. The number goes into the
    // name in hexadecimal, so 0x1A2 gives "1A2" after the prefix; toUpper keeps letter case out of
    // the comparison.
    const QString fijo = u.strCrear(QString(), QStringLiteral("abc"), 0x1A2);
    EXPECT_EQ(QFileInfo(fijo).fileName().toUpper(), QStringLiteral("ABC1A2.TMP"));
    EXPECT_FALSE(QFileInfo::exists(fijo));  // nothing created for a given number
    // Tells that a name has been given, not that a file exists: it is true here with nothing on
    // disk.
    EXPECT_TRUE(u.booCreado());
}

TEST(FicheroTemporal, MissingFolderFails) {
    QTemporaryDir dir;
    clsFicheroTemporal t;
    EXPECT_EQ(t.strCrear(dir.filePath(QStringLiteral("no/existe"))), QString());
    EXPECT_FALSE(t.booCreado());
    EXPECT_EQ(t.strNF_Temporal(), QString());
    // Without a name from a successful strCrear there is nothing to recreate.
    EXPECT_FALSE(t.booReCrear());
}

TEST(FicheroTemporal, RecreateAndDelete) {
    QTemporaryDir dir;
    clsFicheroTemporal t;
    EXPECT_FALSE(t.booReCrear());
    const QString nombre = t.strCrear(dir.path());
    escribir(nombre, "datos");
    // Recreating covers two cases under the same name: a file with data is emptied, and one that
    // has been deleted is made again.
    EXPECT_TRUE(t.booReCrear());
    EXPECT_EQ(QFileInfo(nombre).size(), 0);
    QFile::remove(nombre);
    EXPECT_TRUE(t.booReCrear());
    EXPECT_TRUE(QFileInfo::exists(nombre));
    // Deletes the file and also forgets the name, which is why a second call finds nothing to do.
    t.Borrar();
    EXPECT_FALSE(QFileInfo::exists(nombre));
    EXPECT_FALSE(t.booCreado());
    EXPECT_EQ(t.strNF_Temporal(), QString());
    t.Borrar();  // nothing to do
    EXPECT_FALSE(t.booCreado());
}

TEST(FicheroTemporal, ReleaseLeavesNamesItDidNotCreate) {
    QTemporaryDir dir;
    // Exactly the name that prefix "ABC" and number 0x1A2 produce, so the object below is given
    // the name of a file that already exists.
    const QString ajeno = dir.filePath(QStringLiteral("ABC1A2.tmp"));
    escribir(ajeno, "de otro");
    {
        clsFicheroTemporal t;
        t.strPath(dir.path());
        // A given number only composes a name. Since the object created nothing, its release must
        // not delete the file.
        EXPECT_EQ(t.strCrear(QString(), QStringLiteral("ABC"), 0x1A2), ajeno);
    }
    EXPECT_EQ(leer(ajeno), QStringLiteral("de otro"));
}

// --- clsFicheroUnico ---

TEST(FicheroUnico, ExtensionAndFolderSettings) {
    clsFicheroUnico u;
    // The dot is added when missing and not doubled when present, as the next setting shows.
    u.strFileExt(QStringLiteral("txt"));
    EXPECT_EQ(u.strFileExt(), QStringLiteral(".txt"));
    u.strFileExt(QStringLiteral(".log"));
    EXPECT_EQ(u.strFileExt(), QStringLiteral(".log"));
    // A lone dot, a second dot, blanks and an empty text are all ignored, and the last good
    // extension stays.
    for (const char *ignorada : {".", ".a.b", "   ", ""}) {
        u.strFileExt(QString::fromLatin1(ignorada));
        EXPECT_EQ(u.strFileExt(), QStringLiteral(".log"));
    }
    // Outer blanks go and a final slash is added. A blank folder is ignored, like a bad extension.
    u.strPath(QStringLiteral(" /tmp/Datos"));
    EXPECT_EQ(u.strPath(), QStringLiteral("/tmp/Datos/"));
    u.strPath(QStringLiteral("  "));
    EXPECT_EQ(u.strPath(), QStringLiteral("/tmp/Datos/"));
}

TEST(FicheroUnico, UnusableSettingsGiveNothing) {
    QTemporaryDir dir;
    const QString fichero = dir.filePath(QStringLiteral("un_fichero"));
    escribir(fichero, "x");
    // The length covers prefix and counter but not the extension. "AB" with 2 or 0 therefore
    // leaves no digit for the counter, and "ABC" does not even fit in 2. The next two cases name a
    // file and a missing folder as the place to write.
    struct {
        QString carpeta;
        const char *prefijo;
        int longitud;
    } casos[] = {
        {dir.path(), "AB", 2},
        {dir.path(), "AB", 0},
        {dir.path(), "ABC", 2},
        {fichero, "A", 4},
        {dir.filePath(QStringLiteral("no_existe")), "A", 4},
        // Names longer than any file system allows: no counter can ever be
        // opened, so none is tried.
        {dir.path(), "A", 300},
        // A prefix that leads into a folder that does not exist.
        {dir.path(), "NO/A", 12},
    };
    for (const auto &c : casos) {
        clsFicheroUnico u;
        EXPECT_EQ(u.strCrear(c.carpeta, QString::fromLatin1(c.prefijo), c.longitud, QStringLiteral(".TXT")), QString());
        EXPECT_FALSE(u.booAbierto());
    }
    // No failed attempt may leave a file behind; the only one in the folder is the one written
    // above.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("un_fichero")});
}

TEST(FicheroUnico, HoldersTakeDifferentCounters) {
    QTemporaryDir dir;
    clsFicheroUnico a, b;
    const QString na = a.strCrear(dir.path(), QStringLiteral("A"), 4, QStringLiteral(".TXT"));
    const QString nb = b.strCrear(dir.path(), QStringLiteral("A"), 4, QStringLiteral(".TXT"));
    // Length 4 less the one-letter prefix leaves three digits, and counting starts at 000. As a
    // still holds that number, b moves on to 001.
    EXPECT_EQ(na, dir.path() + QStringLiteral("/A000.TXT"));
    EXPECT_EQ(nb, dir.path() + QStringLiteral("/A001.TXT"));
    EXPECT_EQ(a.strCodigo(), QStringLiteral("000"));
    EXPECT_EQ(b.strFileName(), QStringLiteral("A001.TXT"));
    EXPECT_TRUE(a.booAbierto());
    EXPECT_EQ(a.strCrear(), QString());  // already open: nothing changes
    EXPECT_EQ(a.strCodigo(), QStringLiteral("000"));

    // Closing gives up the hold on 000 but keeps the name readable. A new object that counts from
    // the start then gets A000 again, while b still holds A001.
    a.booCerrar();
    EXPECT_FALSE(a.booAbierto());
    EXPECT_EQ(a.strFileName(), QStringLiteral("A000.TXT"));  // kept after closing
    clsFicheroUnico c;
    EXPECT_EQ(c.strCrear(dir.path(), QStringLiteral("A"), 4, QStringLiteral(".TXT")), na);
}

TEST(FicheroUnico, StartValueAboveTheHighestTriesOneName) {
    QTemporaryDir dir;
    clsFicheroUnico u;
    // Length 3 leaves two digits, so the highest counter is 99. A start of 1234 is above it and is
    // cut to its last two digits, 34.
    EXPECT_EQ(u.strCrear(dir.path(), QStringLiteral("A"), 3, QStringLiteral(".TXT"), 1234),
              dir.path() + QStringLiteral("/A34.TXT"));
    clsFicheroUnico v;
    // A34 is held by u and no other number is tried, so the result is empty even though the rest
    // are free.
    EXPECT_EQ(v.strCrear(dir.path(), QStringLiteral("A"), 3, QStringLiteral(".TXT"), 1234), QString());
}

TEST(FicheroUnico, ReleaseClosesAndDeletes) {
    QTemporaryDir dir;
    QString nombre;
    {
        clsFicheroUnico u;
        nombre = u.strCrear(dir.path(), QStringLiteral("B"), 3, QStringLiteral("dat"));
        ASSERT_FALSE(nombre.isEmpty());
        // Data written while the object holds the file does not save it: release deletes it all
        // the same.
        escribir(nombre, "mis datos");
        EXPECT_TRUE(QFileInfo::exists(nombre));
    }
    EXPECT_FALSE(QFileInfo::exists(nombre));

    clsFicheroUnico v;
    nombre = v.strCrear(dir.path(), QStringLiteral("B"), 3, QStringLiteral("dat"));
    escribir(nombre, "mis datos");
    v.booCerrar();
    v.booBorrar();  // closed and unchanged since: still this object's file
    EXPECT_FALSE(QFileInfo::exists(nombre));
}

TEST(FicheroUnico, NeverEmptiesOrDeletesSomeoneElsesData) {
    QTemporaryDir dir;
    const QString ajeno = dir.filePath(QStringLiteral("A000.TXT"));
    // Nobody holds this file open, but it contains data, and that alone makes its number
    // unavailable.
    escribir(ajeno, "datos de otro");
    clsFicheroUnico u;
    EXPECT_EQ(u.strCrear(dir.path(), QStringLiteral("A"), 4, QStringLiteral(".TXT")),
              dir.filePath(QStringLiteral("A001.TXT")));
    EXPECT_EQ(leer(ajeno), QStringLiteral("datos de otro"));

    // A closes its empty file; B takes the number and writes into it; A's
    // deletion must leave B's data alone.
    clsFicheroUnico a;
    const QString nombre = a.strCrear(dir.path(), QStringLiteral("C"), 3, QStringLiteral(".TXT"));
    a.booCerrar();
    {
        clsFicheroUnico b;
        // The number can be taken again because a closed its file and left it empty. Both objects
        // now remember the same name, which is what makes the deletion below delicate.
        ASSERT_EQ(b.strCrear(dir.path(), QStringLiteral("C"), 3, QStringLiteral(".TXT")), nombre);
        escribir(nombre, "datos de B");
        b.booCerrar();
        a.booBorrar();
        // Must be read inside this block, since b deletes the file itself when it is released.
        EXPECT_EQ(leer(nombre), QStringLiteral("datos de B"));
    }
}

// --- two processes competing for the same counter ---

namespace {
// Environment variables that carry the shared folder and the child's index from the parent test to
// each child.
const char *kVarCarpeta = "CV_FICHERO_UNICO_CARPETA";
const char *kVarHijo = "CV_FICHERO_UNICO_HIJO";
}  // namespace

// Runs only as a child of the test below: claims a number, reports it and
// holds it until the parent says "fin".
TEST(FicheroUnicoProceso, Hijo) {
    const QString carpeta = qEnvironmentVariable(kVarCarpeta);
    const QString hijo = qEnvironmentVariable(kVarHijo);
    // In an ordinary run the folder variable is not set, so this test is skipped instead of
    // waiting for a "fin" that nobody writes.
    if (carpeta.isEmpty()) GTEST_SKIP() << "only run by FicheroUnicoProceso.CompitenPorElContador";
    clsFicheroUnico u;
    const QString nombre = u.strCrear(carpeta, QStringLiteral("A"), 4, QStringLiteral(".TXT"));
    // QSaveFile writes under another name and renames on commit, so the parent, which only polls
    // for existence, cannot read a half-written report.
    QSaveFile informe(carpeta + QStringLiteral("/hijo") + hijo + QStringLiteral(".out"));
    ASSERT_TRUE(informe.open(QIODevice::WriteOnly));
    informe.write(nombre.toUtf8());
    ASSERT_TRUE(informe.commit());
    // Keeps u alive. Returning earlier would delete its file and free the number, and a slower
    // sibling could then claim the same one.
    ASSERT_TRUE(esperar([&] { return QFileInfo::exists(carpeta + QStringLiteral("/fin")); }));
}

TEST(FicheroUnicoProceso, CompitenPorElContador) {
    QTemporaryDir dir;
    // Data under number 001 makes a gap that the children have to jump over.
    const QString ajeno = dir.filePath(QStringLiteral("A001.TXT"));
    escribir(ajeno, "datos de otro");
    constexpr int kHijos = 4;
    // Declared after dir and so destroyed before it: if an ASSERT leaves the test early, the
    // QProcess destructors kill the children before the folder is removed.
    std::vector<std::unique_ptr<QProcess>> hijos;
    for (int i = 0; i < kHijos; ++i) {
        auto p = std::make_unique<QProcess>();
        // Starts from the full environment of this process, because setProcessEnvironment replaces
        // what the child would otherwise inherit.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kVarCarpeta), dir.path());
        env.insert(QString::fromLatin1(kVarHijo), QString::number(i));
        p->setProcessEnvironment(env);
        // Lets the children's error output appear with the parent's.
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        hijos.push_back(std::move(p));
    }
    // All started before any is waited for, so that they race.
    for (auto &p : hijos)
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=FicheroUnicoProceso.Hijo")});
    for (auto &p : hijos) ASSERT_TRUE(p->waitForStarted());

    QStringList nombres;
    // All the reports must be there before the names are read; from then on every child holds its
    // number until "fin" appears.
    ASSERT_TRUE(esperar([&] {
        for (int i = 0; i < kHijos; ++i)
            if (!QFileInfo::exists(dir.filePath(QStringLiteral("hijo%1.out").arg(i)))) return false;
        return true;
    }));
    for (int i = 0; i < kHijos; ++i) nombres << leer(dir.filePath(QStringLiteral("hijo%1.out").arg(i)));
    // Which child gets which number depends on the race, so only the sorted set of names can be
    // compared.
    nombres.sort();
    QStringList esperados;
    for (const char *n : {"A000.TXT", "A002.TXT", "A003.TXT", "A004.TXT"})
        esperados << dir.filePath(QString::fromLatin1(n));
    EXPECT_EQ(nombres, esperados);  // each a different number; the one holding data skipped

    // While they hold theirs, this process gets the next free one.
    clsFicheroUnico propio;
    // 000 and 002 to 004 are held by children and 001 has data, which leaves 005.
    EXPECT_EQ(propio.strCrear(dir.path(), QStringLiteral("A"), 4, QStringLiteral(".TXT")),
              dir.filePath(QStringLiteral("A005.TXT")));

    // The children look only at whether this file exists, so it can be empty.
    escribir(dir.filePath(QStringLiteral("fin")), "");
    for (auto &p : hijos) {
        // Files are deleted as each child's object is released, so the checks below have to wait
        // for the processes to end. A non-zero exit code means that an assertion failed inside the
        // child.
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0);
    }
    for (const QString &n : esperados) EXPECT_FALSE(QFileInfo::exists(n)) << n.toStdString();  // released: deleted
    EXPECT_EQ(leer(ajeno), QStringLiteral("datos de otro"));
}

// The installation set-up with scripted answers in place of its dialogs:
// local and network installations, the all-or-none test of the network
// folder, copies, and the Accept rule of the folder dialog.

#include "corvane/lib/ClsConfInstalacion.h"
#include "corvane/lib/VarGlobal.h"

#include "common/KMG_FINI.h"
#include "platform/IniFile.h"
#include "platform/Folders.h"
#include "testing/RecordingMessageBoxes.h"
#include "testing/ScopedFreshUser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>

#include <sys/stat.h>

using corvane::ClsConfInstalacion;
using testing_support::ScopedRecordingBoxes;

namespace {

// Drives the installation set-up with answers queued in advance, so no dialog opens. SetUp lays
// out a program folder in a temporary directory and installs two callbacks: one takes the kind of
// installation from kinds, the other the network folder from folders. A test fills these queues
// before it calls booCompletarInstalacion, then looks at the INI entries, the working folder, the
// files on disk and the recorded boxes. TearDown fails if an answer is left over, so a script also
// states how often the user is asked. The Accept rule of the folder dialog is tested at the end
// without the fixture.
class Installation : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(programa()));
        write(programa() + "/CorvaW05.MDB", "working database");
        write(programa() + "/TvokRED.MDB", "network control");
        corvane::VarGlobal::setCarpetaPrograma(programa());
        ClsConfInstalacion::InstalarDialogos({[this] {
                                                  ++kindAsked;
                                                  // A question the script did not foresee fails the
                                                  // test here. The return that follows is still
                                                  // needed, because EXPECT does not stop the callback
                                                  // and front() on an empty deque is undefined.
                                                  EXPECT_FALSE(kinds.empty());
                                                  if (kinds.empty()) return false;
                                                  // True stands for a network installation, false for
                                                  // a local one.
                                                  const bool red = kinds.front();
                                                  kinds.pop_front();
                                                  return red;
                                              },
                                              [this](QString &ruta) {
                                                  EXPECT_FALSE(folders.empty());
                                                  if (folders.empty()) return false;
                                                  ruta = folders.front();
                                                  folders.pop_front();
                                                  return !ruta.isEmpty();  // empty: cancelled
                                              }});
    }
    void TearDown() override {
        // The callbacks hold this fixture's address and are kept outside it, so they must be
        // replaced before the fixture is destroyed.
        ClsConfInstalacion::InstalarDialogos({});
        corvane::VarGlobal::setCarpetaPrograma(QString());
        EXPECT_TRUE(kinds.empty());
        EXPECT_TRUE(folders.empty());
    }

    // ASSERT needs a function that returns void. A failed open leaves this helper early, but the
    // calling test goes on.
    static void write(const QString &path, const QByteArray &content) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    static QByteArray read(const QString &path) {
        QFile f(path);
        // The marker keeps an absent file apart from an empty one in the comparisons.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QString programa() const { return tmp.filePath("Programa"); }
    QString ini() const { return programa() + "/Corvane.INI"; }
    QString entry(const char *key) const { return common::KMG_FINI::strLeerINI(ini(), "Instalacion", key, "<none>"); }
    // The order of the two shared files matters: the failed-copy test relies on CorvaW05.MDB being
    // copied before TvokRED.MDB.
    ClsConfInstalacion conf() const {
        ClsConfInstalacion c;
        c.AgregarArchivosRed(programa() + "/CorvaW05.MDB");
        c.AgregarArchivosRed(programa() + "/TvokRED.MDB");
        c.StrFicheroINI = ini();
        return c;
    }

    testing_support::ScopedFreshUser user;
    QTemporaryDir tmp;
    ScopedRecordingBoxes boxes;
    std::deque<bool> kinds;
    std::deque<QString> folders;
    int kindAsked = 0;
};

}  // namespace

TEST_F(Installation, NotTheFirstStartShowsAndWritesNothing) {
    // The spaces and the small letter check that the value is trimmed and compared without regard
    // to case.
    common::KMG_FINI::EscribirINI(ini(), "Instalacion", "PrimeraVez", " n ");
    const QByteArray before = read(ini());
    ClsConfInstalacion c = conf();
    EXPECT_FALSE(c.booPrimeraVez());
    EXPECT_TRUE(c.booCompletarInstalacion());
    EXPECT_EQ(kindAsked, 0);
    // Comparing the bytes also catches a rewrite that would merely tidy " n " into "N".
    EXPECT_EQ(read(ini()), before);
}

TEST_F(Installation, ALocalInstallationWorksInTheUserDataFolder) {
    // No folder is queued, so opening the folder dialog for a local installation would fail the
    // test.
    kinds = {false};
    ClsConfInstalacion c = conf();
    EXPECT_TRUE(c.booPrimeraVez());
    EXPECT_TRUE(c.booCompletarInstalacion());
    EXPECT_EQ(entry("TipoInstalacion"), "LOCAL");
    EXPECT_EQ(entry("CarpetaRed"), "");
    EXPECT_EQ(entry("PrimeraVez"), "<none>");  // written only by a successful start
    // The literal path pins the place itself; the next check alone would still pass if
    // userDataFolder() moved.
    EXPECT_EQ(c.strCarpetaTrabajo(), user.home() + "/.local/share/corvane");
    EXPECT_EQ(c.strCarpetaTrabajo(), platform::userDataFolder());
    EXPECT_TRUE(c.booPrimerPuesto());
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(Installation, NetworkFolders) {
    struct Case {
        const char *name;
        QStringList present;  // shared files already in the first folder offered
        bool primerPuesto;
        int boxes;
    } cases[] = {
        {"empty folder: both copied", {}, true, 0},
        {"both present: nothing copied", {"CorvaW05.MDB", "TvokRED.MDB"}, false, 0},
    };
    for (const Case &k : cases) {
        const QString folder = tmp.filePath(QString("Red/%1/Datos").arg(k.name));
        QDir().mkpath(folder);
        for (const QString &f : k.present) write(folder + "/" + f, "already there");
        // Without the INI file the second case starts as a first installation too, not with the
        // entries of the case before.
        QFile::remove(ini());
        kinds = {true};
        folders = {folder};
        ClsConfInstalacion c = conf();
        EXPECT_TRUE(c.booCompletarInstalacion()) << k.name;
        EXPECT_EQ(c.booPrimerPuesto(), k.primerPuesto) << k.name;
        EXPECT_EQ(entry("TipoInstalacion"), "RED") << k.name;
        EXPECT_EQ(entry("CarpetaRed"), folder) << k.name;
        EXPECT_EQ(c.strCarpetaTrabajo(), folder) << k.name;  // case kept
        // The content shows who wrote the file: "working database" comes from the program folder,
        // "already there" proves that an existing shared file was not overwritten.
        const QByteArray expected = k.present.isEmpty() ? "working database" : "already there";
        EXPECT_EQ(read(folder + "/CorvaW05.MDB"), expected) << k.name;
        // Hidden files are counted as well, so a temporary file left by the copy would make this
        // more than 2.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2) << k.name;
        EXPECT_EQ(boxes->count(), k.boxes) << k.name;
    }
}

TEST_F(Installation, AFolderHoldingOneSharedFileIsRefusedAndAskedAgain) {
    const QString half = tmp.filePath("half"), fresh = tmp.filePath("fresh");
    QDir().mkpath(half);
    QDir().mkpath(fresh);
    write(half + "/TvokRED.MDB", "x");
    // One kind but two folders: after a refused folder the folder question alone is repeated.
    // Asking the kind again would find the queue empty and fail.
    kinds = {true};
    folders = {half, fresh};
    ClsConfInstalacion c = conf();
    EXPECT_TRUE(c.booCompletarInstalacion());
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, "La ruta indicada: " + half + " no es válida.");
    EXPECT_EQ(boxes->last().title, "QRT");
    EXPECT_EQ(entry("CarpetaRed"), fresh);
    EXPECT_TRUE(c.booPrimerPuesto());
}

TEST_F(Installation, CancellingTheFolderAsksTheKindAgain) {
    // The script runs network, cancelled folder, local. Cancelling leads back to the first
    // question and does not end the set-up.
    kinds = {true, false};
    folders = {""};
    ClsConfInstalacion c = conf();
    EXPECT_TRUE(c.booCompletarInstalacion());
    EXPECT_EQ(kindAsked, 2);
    EXPECT_EQ(entry("TipoInstalacion"), "LOCAL");
}

TEST_F(Installation, AFailedCopyLeavesNoHalfFileAndAsksTheKindAgain) {
    const QString folder = tmp.filePath("red");
    QDir().mkpath(folder);
    QFile::remove(programa() + "/TvokRED.MDB");  // the second copy fails
    kinds = {true, false};
    folders = {folder};
    ClsConfInstalacion c = conf();
    EXPECT_TRUE(c.booCompletarInstalacion());
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Copiar Archivo de Red");
    // Just the end of the text is compared, which names the source and target of the second copy;
    // the wording before it is left open.
    EXPECT_TRUE(boxes->last().text.endsWith("\r\nOrigen: " + programa() + "/TvokRED.MDB\r\nDestino: " + folder +
                                            "/TvokRED.MDB"))
        << boxes->last().text.toStdString();
    // The first copy is complete; nothing else is left in the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"CorvaW05.MDB"});
    EXPECT_EQ(read(folder + "/CorvaW05.MDB"), "working database");
    EXPECT_EQ(entry("TipoInstalacion"), "LOCAL");
}

// The network folder the set-up makes in an office's folder (the group's,
// set-group-ID) is the group's too, with its databases, under any umask, so
// that a second workstation of the group can join.
TEST_F(Installation, ANetworkFolderItMakesIsTheGroupsWhateverTheUmask) {
    const QString oficina = tmp.filePath("oficina");
    ASSERT_TRUE(QDir().mkpath(oficina));
    // The rights are set by chmod after the folder exists, because the mode of a newly made folder
    // is cut by the umask.
    ASSERT_EQ(::chmod(QFile::encodeName(oficina).constData(), 02770), 0);
    const auto mode = [](const QString &path) {
        // A path that cannot be read gives 0, which matches none of the expected modes. The mask
        // drops the file type bits and keeps set-group-ID.
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0u;
    };
    // This umask takes all rights from the group: a folder asked for as 0770 would end as 0700 and
    // a file asked for as 0660 as 0600. The modes expected below therefore need rights set
    // explicitly. The umask belongs to the whole process, so no ASSERT may return before it is
    // restored.
    const mode_t before = ::umask(077);
    QString ruta;
    const bool aceptada = ClsConfInstalacion::booAceptarCarpeta(oficina + "/censo/datos", ruta);
    kinds = {true};
    folders = {ruta};
    ClsConfInstalacion c = conf();
    const bool instalada = aceptada && c.booCompletarInstalacion();
    ::umask(before);
    if (!aceptada) folders.clear();
    ASSERT_TRUE(instalada);
    // The folder in between is checked too: booAceptarCarpeta makes both "censo" and "datos", and
    // a closed "censo" would shut the group out of the databases below it.
    EXPECT_EQ(mode(oficina + "/censo"), 02770u);
    EXPECT_EQ(mode(ruta), 02770u);
    for (const char *db : {"/CorvaW05.MDB", "/TvokRED.MDB"}) EXPECT_EQ(mode(ruta + db), 0660u) << db;
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(Installation, AnEditedKindOtherThanLocalWorksInTheNetworkFolder) {
    common::KMG_FINI::EscribirINI(ini(), "Instalacion", "PrimeraVez", "N");
    // The kind comes back trimmed and in capitals, "OTRA", while the folder is trimmed but keeps
    // its case. A kind that is not "LOCAL" is treated as a network one.
    common::KMG_FINI::EscribirINI(ini(), "Instalacion", "TipoInstalacion", " otra ");
    common::KMG_FINI::EscribirINI(ini(), "Instalacion", "CarpetaRed", " /Datos/Compartidos ");
    ClsConfInstalacion c = conf();
    EXPECT_EQ(c.strTipoInstalacion(), "OTRA");
    EXPECT_EQ(c.strCarpetaTrabajo(), "/Datos/Compartidos");
    // Without "CarpetaRed" the user's data folder, never the program folder
    // (the build's).
    common::KMG_FINI::EscribirINI(ini(), "Instalacion", "TipoInstalacion", "RED");
    platform::removeIniKey(ini(), "Instalacion", "CarpetaRed");
    // The same object is asked again after the INI changed, so the working folder must be read
    // afresh and not remembered from the first call.
    EXPECT_EQ(c.strCarpetaTrabajo(), platform::userDataFolder());
}

TEST(InstallationFolder, TheAcceptRule) {
    QTemporaryDir tmp;
    QFile file(tmp.filePath("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Blanks around the typed path are dropped, then at most one closing slash: "d//" becomes
    // "d/". A relative path and a server path with backslashes are refused, and so is a path below
    // a regular file, where no folder can be made.
    struct Case {
        QString typed;
        bool ok;
        QString folder;  // accepted, or named in the box
        const char *title;
    } cases[] = {
        {"   ", false, "", ""},
        {"  " + tmp.filePath("a/b/c") + "/ ", true, tmp.filePath("a/b/c"), nullptr},
        {tmp.filePath("d") + "//", true, tmp.filePath("d") + "/", nullptr},
        {"relative/folder", false, "relative/folder", "Buscar Base de Datos"},
        {"\\\\server\\share", false, "\\\\server\\share", "Buscar Base de Datos"},
        {tmp.filePath("file/under"), false, tmp.filePath("file/under"), "Buscar Base de Datos"},
    };
    for (const Case &c : cases) {
        ScopedRecordingBoxes boxes;
        // The starting value shows whether a refusal leaves the caller's path untouched.
        QString ruta = "unchanged";
        EXPECT_EQ(ClsConfInstalacion::booAceptarCarpeta(c.typed, ruta), c.ok) << c.typed.toStdString();
        if (c.ok) {
            EXPECT_EQ(ruta, c.folder);
            EXPECT_TRUE(QDir(ruta).exists());
            EXPECT_EQ(boxes->count(), 0);
        } else {
            EXPECT_EQ(ruta, "unchanged");
            ASSERT_EQ(boxes->count(), 1);
            EXPECT_EQ(boxes->last().title, c.title);
            EXPECT_EQ(boxes->last().text, c.folder.isEmpty() ? "Debe especificar la ruta."
                                                             : "No se ha podido crear la carpeta " + c.folder);
        }
    }
}

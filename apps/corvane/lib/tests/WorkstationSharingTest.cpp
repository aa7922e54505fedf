// Workstation sharing: markers, record locks and exclusive access between
// real processes (one small program per workstation), and the rules of one
// workstation in this process.

#include "corvane/lib/VarGlobal.h"
#include "corvane/lib/clsGestorRed.h"
#include "corvane/lib/tests/PuestoPrueba.h"

#include "database/Engine.h"
#include "database/EngineMessages.h"
#include "platform/FolderState.h"
#include "testing/CarpetasInstaladas.h"
#include "testing/RecordingMessageBoxes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using corvane::clsGestorRed;
using testing_support::ScopedRecordingBoxes;

namespace {

// A program folder and a working folder holding a fresh network-control
// database.
class Sharing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(programa()));
        ASSERT_TRUE(QDir().mkpath(trabajo()));
        ASSERT_TRUE(QFile::copy(
            (testing_support::carpetaPrograma(CORVANE_STAGE_DIR) + QStringLiteral("/plantillas/TvokRED.MDB")),
            bdRed()));
        QFile::setPermissions(bdRed(), QFile::ReadOwner | QFile::WriteOwner);
        corvane::VarGlobal::setCarpetaPrograma(programa());
    }
    void TearDown() override { corvane::VarGlobal::setCarpetaPrograma(QString()); }

    QString programa() const { return tmp.filePath("programa"); }
    QString trabajo() const { return tmp.filePath("trabajo"); }
    QString usuarios() const { return trabajo() + "/_Usuarios"; }
    QString bdRed() const { return trabajo() + "/TvokRED.MDB"; }

    // "OBJETO VALOR USUARIO" per lock row, in order.
    QStringList locks() const {
        auto db = database::Database::OpenDatabase(bdRed(), false, true);
        QStringList out;
        for (auto rs = db->OpenRecordset("SELECT OBJETO, VALOR, USUARIO FROM BLOQUEOS ORDER BY 1, 2, 3"); !rs.EOF_();
             rs.MoveNext())
            out << rs.text(0) + ' ' + rs.text(1) + ' ' + rs.text(2);
        return out;
    }
    void insertLock(const QString &objeto, const QString &valor, const QString &usuario) {
        auto db = database::Database::OpenDatabase(bdRed(), false, false);
        db->Execute("INSERT INTO BLOQUEOS VALUES (" + database::quoteText(objeto) + ", " + database::quoteText(valor) +
                    ", " + database::quoteText(usuario) + ")");
    }
    std::unique_ptr<clsGestorRed> joined() {
        auto red = std::make_unique<clsGestorRed>();
        EXPECT_TRUE(red->booInicializar(usuarios()));
        red->strBD_RED = bdRed();
        EXPECT_TRUE(red->booConectarAccesoCompartido());
        return red;
    }

    QTemporaryDir tmp;
    ScopedRecordingBoxes boxes;
};

}  // namespace

TEST_F(Sharing, ALiveHolderKeepsItsLockAndAKilledOnesLocksAreTakenOver) {
    corvane_test::Puesto first(programa(), trabajo());
    ASSERT_EQ(first.enviar("init"), "OK Usuario_0001.TXT");
    ASSERT_EQ(first.enviar("lock DECLARANTE 11111111h"), "OK");
    ASSERT_EQ(first.enviar("lock SOCIO 22222222J"), "OK");

    corvane_test::Puesto second(programa(), trabajo());
    ASSERT_EQ(second.enviar("init"), "OK Usuario_0002.TXT");
    EXPECT_EQ(second.enviar("lock DECLARANTE 11111111H"), "FAIL Usuario_0001.TXT");
    EXPECT_TRUE(QFile::exists(usuarios() + "/Usuario_0001.TXT"));

    first.matar();  // no release: its marker and rows stay behind
    EXPECT_EQ(locks(), QStringList({"DECLARANTE 11111111H Usuario_0001.TXT", "SOCIO 22222222J Usuario_0001.TXT"}));
    EXPECT_EQ(second.enviar("lock DECLARANTE 11111111H"), "OK");
    EXPECT_EQ(locks(), QStringList({"DECLARANTE 11111111H Usuario_0002.TXT"}));
    EXPECT_FALSE(QFile::exists(usuarios() + "/Usuario_0001.TXT"));

    // A new start takes the free number.
    corvane_test::Puesto third(programa(), trabajo());
    EXPECT_EQ(third.enviar("init"), "OK Usuario_0001.TXT");
    EXPECT_EQ(third.enviar("lock DECLARANTE 11111111H"), "FAIL Usuario_0002.TXT");
}

TEST_F(Sharing, AWorkstationThatStartsOnAKilledOnesNumberDropsItsOldLocks) {
    {
        corvane_test::Puesto first(programa(), trabajo());
        ASSERT_EQ(first.enviar("init"), "OK Usuario_0001.TXT");
        ASSERT_EQ(first.enviar("lock DECLARANTE A"), "OK");
        first.matar();
    }
    corvane_test::Puesto again(programa(), trabajo());
    EXPECT_EQ(again.enviar("init"), "OK Usuario_0001.TXT");
    EXPECT_TRUE(locks().isEmpty());
}

TEST_F(Sharing, ExclusiveAccessOnlyWhileNoOtherWorkstationRuns) {
    auto red = joined();
    ASSERT_TRUE(red->booBloquear("DECLARANTE", "X"));
    {
        corvane_test::Puesto other(programa(), trabajo());
        ASSERT_EQ(other.enviar("init"), "OK Usuario_0002.TXT");
        EXPECT_FALSE(red->booConectarAccesoExclusivo());
        EXPECT_TRUE(red->booConectado());  // shared again, without its locks
        EXPECT_TRUE(locks().isEmpty());
        ASSERT_TRUE(red->booBloquear("DECLARANTE", "Y"));
        EXPECT_EQ(other.enviar("lock DECLARANTE Y"), "FAIL Usuario_0001.TXT");
    }
    insertLock("DECLARANTE", "Z", "Usuario_0002.TXT");  // left by the other
    EXPECT_TRUE(red->booConectarAccesoExclusivo());
    // While it is held, no other workstation can connect.
    corvane_test::Puesto late(programa(), trabajo());
    EXPECT_EQ(late.enviar("init"), "FAIL");
    EXPECT_TRUE(red->booConectarAccesoCompartido());
    EXPECT_TRUE(locks().isEmpty());  // the exclusive connection emptied the table
    EXPECT_EQ(late.enviar("shared"), "OK");
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(Sharing, LocksAreUpperCaseOncePerWorkstationAndReleasedOnlyForItself) {
    auto red = joined();
    EXPECT_TRUE(red->booBloquear(" declarante ", "11111111h"));
    EXPECT_TRUE(red->booBloquear("DECLARANTE", "11111111H"));
    EXPECT_TRUE(red->booBloquear("DECLARANTE", ""));
    EXPECT_TRUE(red->booBloquear("SOCIO", "B"));
    insertLock("DECLARANTE", "OTRO", "Usuario_0005.TXT");
    EXPECT_EQ(locks(), QStringList({"DECLARANTE - Usuario_0001.TXT", "DECLARANTE 11111111H Usuario_0001.TXT",
                                    "DECLARANTE OTRO Usuario_0005.TXT", "SOCIO B Usuario_0001.TXT"}));
    // A value names only this workstation's row; another's stays.
    red->Desbloquear("DECLARANTE", "OTRO");
    red->Desbloquear("declarante", "11111111h");
    EXPECT_EQ(locks(), QStringList({"DECLARANTE - Usuario_0001.TXT", "DECLARANTE OTRO Usuario_0005.TXT",
                                    "SOCIO B Usuario_0001.TXT"}));
    red->Desbloquear("DECLARANTE", "");
    EXPECT_EQ(locks(), QStringList({"DECLARANTE OTRO Usuario_0005.TXT", "SOCIO B Usuario_0001.TXT"}));
    red->Desbloquear("", "");
    EXPECT_EQ(locks(), QStringList({"DECLARANTE OTRO Usuario_0005.TXT"}));

    EXPECT_FALSE(red->booBloquear("  ", "X"));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, "Debe especificar el Objeto que desea bloquear.");
    EXPECT_EQ(boxes->last().title, "Red");
}

TEST_F(Sharing, AHolderNameThatIsNoMarkerNameCountsAsAliveAndTouchesNoFile) {
    auto red = joined();
    QFile bait(trabajo() + "/bait.TXT");
    ASSERT_TRUE(bait.open(QIODevice::WriteOnly));
    bait.close();
    const QString names[] = {"../bait.TXT", "Usuario_12.TXT", "usuario_0003.txt", "Usuario_0003.TXT.x", "x'y"};
    for (const QString &holder : names) {
        insertLock("DECLARANTE", "N", holder);
        EXPECT_FALSE(red->booBloquear("DECLARANTE", "N")) << holder.toStdString();
        EXPECT_EQ(red->strUsuarioenLinea, holder);
        EXPECT_EQ(locks(), QStringList({"DECLARANTE N " + holder}));
        auto db = database::Database::OpenDatabase(bdRed(), false, false);
        db->Execute("DELETE FROM BLOQUEOS");
    }
    EXPECT_TRUE(QFile::exists(trabajo() + "/bait.TXT"));
    EXPECT_TRUE(QDir(usuarios()).entryList(QDir::Files) == QStringList{"Usuario_0001.TXT"});
}

TEST_F(Sharing, AHolderWithoutAMarkerFileIsGone) {
    auto red = joined();
    insertLock("DECLARANTE", "N", "Usuario_0007.TXT");
    insertLock("SOCIO", "M", "Usuario_0007.TXT");
    EXPECT_TRUE(red->booBloquear("DECLARANTE", "N"));
    EXPECT_EQ(locks(), QStringList({"DECLARANTE N Usuario_0001.TXT"}));
    EXPECT_FALSE(QFile::exists(usuarios() + "/Usuario_0007.TXT"));
}

TEST_F(Sharing, ReleaseRemovesTheMarkerAndTheLocksOfThisWorkstation) {
    auto red = joined();
    ASSERT_TRUE(red->booBloquear("DECLARANTE", "A"));
    insertLock("DECLARANTE", "B", "Usuario_0009.TXT");
    ASSERT_TRUE(QFile::exists(usuarios() + "/Usuario_0001.TXT"));
    red.reset();
    EXPECT_FALSE(QFile::exists(usuarios() + "/Usuario_0001.TXT"));
    EXPECT_EQ(locks(), QStringList({"DECLARANTE B Usuario_0009.TXT"}));
}

TEST_F(Sharing, ASwitchFileTurnsSharingOffAndIsNamedInTheWarning) {
    // Listed first but without the key; the second decides.
    QFile a(programa() + "/A.ini"), b(programa() + "/B.INI"), c(programa() + "/C.ini");
    ASSERT_TRUE(a.open(QIODevice::WriteOnly) && b.open(QIODevice::WriteOnly) && c.open(QIODevice::WriteOnly));
    a.write("[Otra]\r\nHabilitado=NO\r\n");
    b.write("[Configuracion Red]\r\nHabilitado= no \r\n");
    c.write("[Configuracion Red]\r\nHabilitado=SI\r\n");
    a.close(), b.close(), c.close();
    QDir().mkpath(programa() + "/D.ini");  // a folder is no switch file

    clsGestorRed red;
    EXPECT_FALSE(red.booGestionActiva());
    EXPECT_TRUE(red.booInicializar(usuarios()));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Orbeldia");
    EXPECT_EQ(boxes->last().icon, platform::Icon::Warning);
    EXPECT_EQ(boxes->last().text,
              "La Aplicación se ejecutará sin gestión de usuarios en Red.\r\n\r\n"
              "Comprobar configuración en: '" +
                  programa() + "/B.INI'.");
    EXPECT_TRUE(red.booActivo());
    EXPECT_TRUE(red.booConectarAccesoExclusivo());
    EXPECT_TRUE(red.booBloquear("DECLARANTE", "A"));
    EXPECT_TRUE(locks().isEmpty());
    EXPECT_TRUE(QDir(usuarios()).entryList(QDir::Files).isEmpty());
}

TEST_F(Sharing, ConnectingNeedsAMarkerAndTheDatabasePath) {
    clsGestorRed red;
    EXPECT_FALSE(red.booConectarAccesoCompartido());
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, "No se puede conectar si el usuario no está dado de alta.");
    ASSERT_TRUE(red.booInicializar(usuarios()));
    EXPECT_FALSE(red.booConectarAccesoCompartido());
    ASSERT_EQ(boxes->count(), 2);
    EXPECT_EQ(boxes->last().text, "Debe establecer la propiedad strBD_RED antes de utilizar la función booConectar");
    EXPECT_FALSE(red.booConectado());
    EXPECT_FALSE(red.booBloquear("DECLARANTE", "A"));
}

// The shared folder renamed away while the workstation runs: a lock request
// is told as a folder out of reach, naming it, once, and not as a lock held
// by another workstation; once the folder is back, the lock is taken.
TEST_F(Sharing, ALockTableOutOfReachIsToldAsSuchAndNotAsAnotherWorkstationsLock) {
    auto red = joined();
    const QString fuera = trabajo() + ".fuera";
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        database::setEngineMessageLanguage(idioma);
        boxes->clear();
        ASSERT_TRUE(QDir().rename(trabajo(), fuera));
        EXPECT_FALSE(red->booBloquear("DECLARANTE", "11111111H"));
        EXPECT_TRUE(red->booFalloTablaBloqueos());
        ASSERT_TRUE(QDir().rename(fuera, trabajo()));
        ASSERT_EQ(boxes->count(), 1);
        const QString texto = boxes->last().text;
        EXPECT_TRUE(texto.startsWith(platform::folderStateText(platform::FolderState::Missing, bdRed(), idioma)))
            << texto.toStdString();
        EXPECT_FALSE(texto.contains("readonly") || texto.contains("solo lectura") ||
                     texto.contains("irakurtzeko soilik"))
            << texto.toStdString();
        EXPECT_TRUE(red->booBloquear("DECLARANTE", "11111111H"));
        EXPECT_FALSE(red->booFalloTablaBloqueos());
        red->Desbloquear("DECLARANTE", "");
    }
    database::setEngineMessageLanguage("C");
}

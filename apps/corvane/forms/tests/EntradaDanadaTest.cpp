// Bad input kept out: each damaged file the programs read (a record-format
// file, a relation table, the print parameter file, a backup, a container,
// the previous year's database) is refused with a clear message, nothing
// crashes or hangs, and the working database keeps every row it had.

#include "JornadaAsesor.h"

#include "backup/DialogosCopia.h"
#include "common/KMG_FINI.h"
#include "corvane/forms/CopiaSeguridadAdaptador.h"
#include "corvane/lib/ClsConfInstalacion.h"
#include "corvane/lib/Corva_MAIN.h"
#include "corvane/lib/Corva_MAIN_Copias.h"
#include "corvane/lib/Corva_MAIN_Dialogos.h"
#include "corvane/lib/clsObtenerBdAnterior.h"
#include "corvane/lib/tests/EntornoPrograma.h"
#include "files/clsFicheroMultiple.h"
#include "platform/Folders.h"
#include "testing/CarpetasInstaladas.h"
#include "testing/ModalDialogs.h"
#include "testing/RecordingMessageBoxes.h"
#include "testing/ScopedFreshUser.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <typeinfo>
#include <gtest/gtest.h>

namespace {

namespace G = corvane::VarGlobal;
namespace Main = corvane::Corva_MAIN;
using testing_support::ScopedRecordingBoxes;

// Compared whole with the last box of a start that stops, so a change of wording breaks the cases
// read through arranque.
const char *kArranqueFallido = "No se pudo iniciar correctamente la carga de la aplicación 'Zavezodidod Uzeviv-2005'.";

// Bytes go out as given, with no text conversion, and the file is closed when f leaves scope. The
// assertion returns from this function alone: a caller goes on after a failed open, with the
// failure recorded.
void escribir(const QString &ruta, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(ruta).path());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << ruta.toStdString();
    f.write(bytes);
}

// The message the user got.
struct Resultado {
    QString titulo, texto;
};

// A copy of the staged program folder with one stored declarant, started
// (or not) as a user starts it; boxes recorded, the previous year's
// database dialog cancelled.
class EntradaDanada : public ::testing::Test {
public:  // the cases below act on the fixture
    ~EntradaDanada() override { desmontar(); }
    // A fresh copy of the program folder, its forms and dialogs installed.
    void montar() {
        // Safe to call once per case: the previous case's program and folders are taken down
        // first, and a first call finds nothing to take down.
        desmontar();
        m_usuario = std::make_unique<testing_support::ScopedFreshUser>();
        m_tmp = std::make_unique<QTemporaryDir>();
        guion = std::make_shared<backup::DialogosGuion>();
        const QDir stage(testing_support::carpetaPrograma(CORVANE_STAGE_DIR));
        // Each file keeps its relative path under the temporary folder. The cases damage these
        // copies, so the staged originals stay whole for the next montar.
        for (const char *f : {"CorvaR05.MDB", "plantillas/CorvaW05.MDB", "plantillas/TvokRED.MDB", "plantillas/DA.MDB",
                              "CSA.exe", "MODIMP/_PRN/F_ENT.TXT", "_TAB/INC_036.TAB", "_TAB/INC_037.TAB",
                              "_TAB/OBL_036.TAB", "_TAB/OBL_037.TAB", "_TAB/PAN_036.TAB"}) {
            const QString destino = ruta(f);
            QDir().mkpath(QFileInfo(destino).path());
            ASSERT_TRUE(QFile::copy(stage.filePath(f), destino)) << f;
            // QFile::copy carries the source's permissions over, so a read-only staged file would
            // give a read-only copy that the damaging step could not open for writing.
            QFile::setPermissions(destino, QFile::permissions(destino) | QFile::WriteOwner);
        }
        // The user's working database, with one declaration.
        ASSERT_TRUE(QFile::copy(ruta("plantillas/CorvaW05.MDB"), trabajoBD()));
        QFile::setPermissions(trabajoBD(), QFile::ReadOwner | QFile::WriteOwner);
        corvane_test::Conexion(trabajoBD())
            .ejecutar(
                "INSERT INTO PERSONAS (NIF, NOM) VALUES ('12345678Z', 'GARCIA LOPEZ JUAN');"
                "INSERT INTO DECLARANTES (NIF) VALUES ('12345678Z');"
                "INSERT INTO DECLARACIONES (NIF, NOMBRE_DECLARACION, MODELO, EJERCICIO) "
                "VALUES ('12345678Z', 'ALTA', '036', 2005)");
        // The folders are redirected before any case calls Main. The Windows folder lies inside
        // the temporary one, so the INI files a case writes there go away with it.
        G::setCarpetaPrograma(m_tmp->path());
        QDir().mkpath(ruta("windows"));
        platform::setWindowsFolder(ruta("windows"));
        corvane::forms::InstalarFormularios();
        corvane::forms::InstalarCopiaSeguridad(guion);
        testing_support::onNextModal<corvane::forms::F_ESCUDO>([](corvane::forms::F_ESCUDO &) {});
        corvane::ClsConfInstalacion::InstalarDialogos({[] { return false; }, nullptr});
        corvane::clsObtenerBdAnterior::InstalarDialogo([](const QString &, QString &) { return false; });
    }
    // Undoes montar in an order that matters: windows close first, then the program's objects and
    // installed dialogs go, and last the folders they were working on. It does nothing when no
    // case is set up.
    void desmontar() {
        if (!m_tmp) return;
        // The main window is found among the application's top-level widgets because the fixture
        // keeps no pointer to it; Main creates it.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<corvane::forms::Mdi *>(w); m && m->isVisible()) m->close();
        QApplication::processEvents();
        // The splash screen waits for a user; see the walk's fixture.
        corvane::forms::RegistrarFormulario(QStringLiteral("F_ESCUDO"), {});
        Main::LiberarObjetos();
        Main::InstalarVentanas({});
        corvane::InstalarFabricaCopiaSeguridad({});
        corvane::ClsConfInstalacion::InstalarDialogos({});
        corvane::clsObtenerBdAnterior::InstalarDialogo({});
        platform::setWindowsFolder({});
        G::setCarpetaPrograma({});
        // Removes the folder from disk. The null pointer left here is also what makes a second
        // call, such as the destructor's, return at once.
        m_tmp.reset();
        m_usuario.reset();
    }
    // Needs the folder montar makes, so it is valid only between montar and desmontar.
    QString ruta(const char *f) const { return m_tmp->filePath(QString::fromUtf8(f)); }
    static QString trabajoBD() { return platform::userDataFolder() + QStringLiteral("/CorvaW05.MDB"); }
    // Opens a new connection on every call, so the rows compared come from the database file and
    // not from anything the program holds in memory.
    QStringList trabajo() const { return corvane_test::Conexion(trabajoBD()).contenido(); }
    // Looks for the action by object name in the first visible main window. The result is null
    // when no such window is up, so the cases that use it set arrancado.
    QAction *menu(const char *nombre) {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<corvane::forms::Mdi *>(w); m && m->isVisible())
                return m->findChild<QAction *>(QString::fromLatin1(nombre));
        return nullptr;
    }
    // The last box shown, or none.
    Resultado ultima() {
        // An empty result stands for "no box" and fails the loop's check that a message has text.
        if (boxes->boxes().isEmpty()) return {};
        return {boxes->last().title, boxes->last().text};
    }
    std::string textoCajas() {
        std::string out;
        for (const auto &b : boxes->boxes()) out += "[" + b.title.toStdString() + "] " + b.text.toStdString() + "\n";
        return out;
    }

    // Lives as long as the fixture and is not emptied by montar, so the loop clears it before
    // reading the damaged input.
    ScopedRecordingBoxes boxes;
    // The same object is handed to the backup adapter, so paths a case queues after the program
    // has started still answer its dialogs.
    std::shared_ptr<backup::DialogosGuion> guion;

private:
    std::unique_ptr<testing_support::ScopedFreshUser> m_usuario;
    std::unique_ptr<QTemporaryDir> m_tmp;
};

TEST_F(EntradaDanada, EachDamagedInputGetsItsMessageAndTheWorkingDataStayAsTheyWere) {
    struct Caso {
        const char *nombre;
        bool arrancado;  // the program is running when the input is read
        std::function<void(EntradaDanada &)> danar;
        std::function<Resultado(EntradaDanada &)> leer;
        QString titulo;  // the title of the message expected ("" any)
    };
    // Shared by the first two cases. The loop recognises them by this lambda's type, so wrapping
    // it in another lambda would skip their extra checks.
    const auto arranque = [](EntradaDanada &t) {
        EXPECT_FALSE(Main::Main({})) << "the start stops";
        return t.ultima();
    };
    const Caso casos[] = {
        {"a record-format file of garbage",
         false,
         [](EntradaDanada &t) {
             escribir(t.ruta("MODIMP/_PRN/F_ENT.TXT"), QByteArray("R01\t\x01\x02\xff\xfe;;;\r\n", 13));
         },
         arranque,
         {}},
        {"a relation table of garbage",
         false,
         [](EntradaDanada &t) { escribir(t.ruta("_TAB/INC_036.TAB"), QByteArray(300, '\x9c') + "\r\n\x01\x02"); },
         arranque,
         {}},
        {"a print parameter file of garbage",
         false,
         [](EntradaDanada &t) { escribir(t.ruta("PARAMETROS.TXT"), QByteArray("[Parametros\r\n\x00\xff=\x01", 18)); },
         [](EntradaDanada &t) {
             // Runs as a separate process, which does not see the folder set inside this one, so
             // the Windows folder is passed through the environment. The offscreen platform lets
             // it run without a display.
             QProcess quensora;
             QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
             entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
             entorno.insert(QStringLiteral("CORVANE_WINDOWS_DIR"), t.ruta("windows"));
             quensora.setProcessEnvironment(entorno);
             quensora.start(corvane_test::rutaInstalada("MODIMP/Quensora"), {t.ruta("PARAMETROS.TXT")});
             // The 30 second limit turns a hang into a failed expectation instead of a test that
             // never ends.
             EXPECT_TRUE(quensora.waitForFinished(30000)) << "no hang";
             EXPECT_EQ(quensora.exitStatus(), QProcess::NormalExit) << "no crash";
             EXPECT_NE(quensora.exitCode(), 0);
             // The recorder sees boxes of this process only, so the other program's error output
             // serves as the message. The title is filled in here and proves nothing.
             return Resultado{QStringLiteral("Quensora"), QString::fromUtf8(quensora.readAllStandardError())};
         },
         {}},
        {"a backup cut short",
         true,
         [](EntradaDanada &t) {
             // The running program makes a real backup through its own menu, and half of it is
             // then cut away: the beginning is as written and the end is missing. The path has to
             // be queued before the action is triggered.
             const QString copia = t.ruta("copias/copia.QRT");
             QDir().mkpath(QFileInfo(copia).path());
             t.guion->copiasNuevas.push_back(copia);
             t.menu("mnuHacerCopia_0")->trigger();
             QFile f(copia);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.resize(f.size() / 2);
             // Queued now for the reading step, which triggers the restore action and needs both
             // the file and the answer waiting.
             t.guion->copiasRestaurar.push_back(copia);
             t.guion->respuestasInforme.push_back(true);
         },
         [](EntradaDanada &t) {
             t.menu("mnuRecuperarCopia_0")->trigger();
             return t.ultima();
         },
         {}},
        {"a container with a broken header", true,
         [](EntradaDanada &t) { escribir(t.ruta("caja.bin"), "000000001 {3},{a.txt},{d}\r\nabc"); },
         [](EntradaDanada &t) {
             files::clsFicheroMultiple caja;
             EXPECT_FALSE(caja.booAbrir(t.ruta("caja.bin")));
             return t.ultima();
         },
         QStringLiteral("Cargar")},
        {"a previous year's database that is no database", false,
         [](EntradaDanada &t) {
             // A SQLite file begins with these 15 characters and a zero byte. Here the 16th byte
             // is \x17, so the file exists and starts like a database but cannot be opened as one.
             escribir(t.ruta("2004/CorvaW04.MDB"), QByteArray("SQLite format 3") + QByteArray(2000, '\x17'));
             // These two entries lead the first start to the 2004 folder. The program file is
             // named but not created; the database and the INI file are what the folder holds.
             common::KMG_FINI::EscribirINI(t.ruta("windows") + "/QRT.INI", "PROGRAMAS DE AYUDA", "Tvoj",
                                           t.ruta("2004") + "/Corvane04.exe");
             common::KMG_FINI::EscribirINI(t.ruta("2004") + "/Corva04.ini", "Instalacion", "TipoInstalacion", "LOCAL");
         },
         [](EntradaDanada &t) {
             // The first start takes the previous year's data: one box says
             // the database cannot be read (no "not found" question), the
             // start goes on.
             EXPECT_TRUE(Main::Main({})) << t.textoCajas();
             EXPECT_EQ(t.boxes->count(), 1) << t.textoCajas();
             const Resultado r = t.ultima();
             EXPECT_TRUE(
                 r.texto.startsWith(QString::fromUtf8("No se puede leer la base de datos del ejercicio anterior")))
                 << t.textoCajas();
             return r;
         },
         QStringLiteral("Orbeldia")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        montar();
        // The start comes before the damage, because the backup case already needs the main
        // window's menu to prepare its file.
        if (c.arrancado) {
            ASSERT_TRUE(Main::Main({})) << textoCajas();
        }
        c.danar(*this);
        // Boxes from the start and from the damaging step are dropped here, and the rows are noted
        // after both, so what follows measures the reading alone.
        boxes->clear();
        const QStringList antes = trabajo();
        const Resultado r = c.leer(*this);
        EXPECT_FALSE(r.texto.trimmed().isEmpty()) << textoCajas();
        if (!c.titulo.isEmpty()) {
            EXPECT_EQ(r.titulo, c.titulo) << textoCajas();
        }
        // Each lambda has its own type, so this is true just for the two cases that use arranque.
        // Their last box is the general failure, and at least one before it must tell what was
        // wrong.
        if (c.leer.target_type() == typeid(arranque)) {
            EXPECT_EQ(r.texto, kArranqueFallido);
            EXPECT_GE(boxes->count(), 2) << "a message of its own before the failed start: " << textoCajas();
        }
        EXPECT_EQ(trabajo(), antes);
    }
}

}  // namespace

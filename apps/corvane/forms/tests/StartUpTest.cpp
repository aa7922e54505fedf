// The start-up over a copy of the staged program folder, for a user who
// never ran the program, boxes recorded: a full start, and the failures that
// end it (no outside program, a missing relation table, a working database
// lacking a mapped field, the network-control database held exclusively).

#include "corvane/forms/F_ERRORES.h"
#include "corvane/forms/Formularios.h"
#include "corvane/forms/Mdi.h"
#include "Sustitutos.h"
#include "corvane/lib/ClsConfInstalacion.h"
#include "corvane/lib/Corva_MAIN.h"
#include "corvane/lib/VarGlobal.h"
#include "corvane/lib/clsGestorRed.h"

#include "common/KMG_FINI.h"
#include "core/Coleccion.h"
#include "core/VbError.h"
#include "database/Engine.h"
#include "screens/F_INICIO.h"
#include "platform/Folders.h"
#include "testing/CarpetasInstaladas.h"
#include "testing/RecordingMessageBoxes.h"
#include "testing/ScopedFreshUser.h"
#include "validation/clsGestorValidar036.h"
#include "validation/clsGestorValidar037.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace G = corvane::VarGlobal;
namespace Main = corvane::Corva_MAIN;
using testing_support::ScopedRecordingBoxes;

namespace {

const char *kFailed = "No se pudo iniciar correctamente la carga de la aplicación 'Zavezodidod Uzeviv-2005'.";
const char *kFailedEus = "Ezin izan da 'Zentsu-Aitorpena-2005' aplikazioaren karga behar bezala hasi.";

std::string boxesText(const testing_support::RecordingMessageBoxes &boxes) {
    std::string out;
    for (const auto &b : boxes.boxes()) out += "[" + b.title.toStdString() + "] " + b.text.toStdString() + "\n";
    return out;
}

template <class W>
QList<W *> visible() {
    QList<W *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *x = qobject_cast<W *>(w); x && x->isVisible()) out << x;
    return out;
}

class ProgramStart : public ::testing::Test {
protected:
    void SetUp() override {
        const QDir stage(testing_support::carpetaPrograma(CORVANE_STAGE_DIR));
        for (const char *f : {"CorvaR05.MDB", "plantillas/CorvaW05.MDB", "plantillas/TvokRED.MDB", "plantillas/DA.MDB",
                              "CSA.exe", "MODIMP/_PRN/F_ENT.TXT", "_TAB/INC_036.TAB", "_TAB/INC_037.TAB",
                              "_TAB/OBL_036.TAB", "_TAB/OBL_037.TAB", "_TAB/PAN_036.TAB"}) {
            const QString target = dir(f);
            QDir().mkpath(QFileInfo(target).path());
            ASSERT_TRUE(QFile::copy(stage.filePath(f), target)) << f;
            QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
        }
        G::setCarpetaPrograma(tmp.path());
        corvane::forms::InstalarFormularios();
        // The splash of the main window's first activation and the dialog of
        // the previous year's database (cancelled), without waiting.
        corvane_forms_test::sustituir("F_ESCUDO", nullptr);
        corvane_forms_test::sustituir("F_BUSCAR_BD", nullptr);
        // The installation asks nothing: a local installation.
        corvane::ClsConfInstalacion::InstalarDialogos({[this] {
                                                           ++installationAsked;
                                                           return false;
                                                       },
                                                       nullptr});
        Main::InstalarVentanas({corvane::forms::AbrirMdi, [this](const QString &s) { states << s; }});
    }
    void TearDown() override {
        for (auto *m : visible<corvane::forms::Mdi>()) m->close();
        Main::LiberarObjetos();
        Main::InstalarVentanas({});
        corvane::ClsConfInstalacion::InstalarDialogos({});
        G::setCarpetaPrograma(QString());
    }

    QString dir(const char *f) const { return tmp.filePath(QString::fromUtf8(f)); }
    // In the user's data folder, the working folder of a local installation.
    static QString datos(const char *f) { return platform::userDataFolder() + u'/' + QString::fromUtf8(f); }
    QString ini(const char *section, const char *key) const {
        return common::KMG_FINI::strLeerINI(Main::strRutaFicheroINI(), section, key, "<none>");
    }
    void expectFailedStart(const QStringList &firstTitles) {
        ASSERT_EQ(boxes->count(), firstTitles.size() + 1) << boxesText(*boxes);
        for (int i = 0; i < firstTitles.size(); ++i)
            EXPECT_EQ(boxes->boxes()[i].title, firstTitles[i]) << boxesText(*boxes);
        EXPECT_EQ(boxes->last().text, kFailed);
        EXPECT_EQ(boxes->last().title, "Orbeldia");
        EXPECT_EQ(boxes->last().icon, platform::Icon::Critical);
        EXPECT_TRUE(visible<corvane::forms::Mdi>().isEmpty());
        EXPECT_TRUE(visible<screens::F_INICIO>().isEmpty());
        EXPECT_EQ(ini("Instalacion", "PrimeraVez"), "<none>");  // still a first start
        // Everything was released, the marker too.
        EXPECT_FALSE(G::objBDLectura || G::objBDEscritura || G::objGestorRed || G::objGestorPantallas ||
                     G::objValidador036 || G::colListas);
        EXPECT_TRUE(QDir(datos("_Usuarios")).entryList(QDir::Files).isEmpty());
    }

    testing_support::ScopedFreshUser user;
    QTemporaryDir tmp;
    ScopedRecordingBoxes boxes;
    QStringList states;
    int installationAsked = 0;
};

}  // namespace

TEST_F(ProgramStart, AFullStartLoadsEveryManagerAndOpensTheMainWindow) {
    ASSERT_TRUE(Main::Main({}));
    // The first start of the first workstation looks for the previous year's
    // data: with no previous edition registered it asks whether to look for it.
    ASSERT_EQ(boxes->count(), 1) << boxesText(*boxes);
    EXPECT_TRUE(
        boxes->last().text.startsWith("No se ha encontrado la instalación del programa del ejercicio anterior."));
    boxes->clear();
    EXPECT_EQ(states, QStringList({"Abriendo base de datos de lectura", "Abriendo base de datos de escritura",
                                   "Abriendo el Interfaz de Red ...", "Cargando el gestor de mensajes",
                                   "Cargando el gestor de pantallas", "Cargando el gestor de objetos",
                                   "Cargando el gestor de ficheros", "Cargando el gestor de errores",
                                   "Cargando el gestor de validaciones", "Cargando el gestor de conexiones SQL"}));
    EXPECT_EQ(installationAsked, 1);
    const auto mdis = visible<corvane::forms::Mdi>();
    ASSERT_EQ(mdis.size(), 1);
    EXPECT_EQ(mdis.first()->strIdioma(), "C");
    EXPECT_TRUE(mdis.first()->isMaximized());
    EXPECT_TRUE(visible<screens::F_INICIO>().isEmpty());

    EXPECT_EQ(ini("Instalacion", "PrimeraVez"), "N");
    EXPECT_EQ(ini("Instalacion", "TipoInstalacion"), "LOCAL");
    EXPECT_EQ(ini("CSA", "ArchivoCSA"), datos("Corvane.CSA"));
    EXPECT_EQ(ini("CSA_AGREGAR", "Archivo"), datos("CorvaW05.MDB"));
    EXPECT_EQ(G::strCarpetaTrabajo, platform::userDataFolder());
    // The user's files are in the user's folders, from the templates; the
    // program folder got nothing of them.
    EXPECT_EQ(platform::userDataFolder(), user.home() + "/.local/share/corvane");
    EXPECT_EQ(Main::strRutaFicheroINI(), user.home() + "/.config/corvane/Corvane.INI");
    for (const char *f : {"CorvaW05.MDB", "TvokRED.MDB", "DA.MDB"}) {
        EXPECT_TRUE(QFileInfo(datos(f)).isFile()) << f;
        EXPECT_FALSE(QFileInfo::exists(dir(f))) << f;
    }
    for (const char *f : {"Corvane.INI", "Corvane.CSA", "_Usuarios", "_DA"})
        EXPECT_FALSE(QFileInfo::exists(dir(f))) << f;

    for (const char *key : {"KTI_036", "KTO_036", "KTP_036", "EPIGRAFES"})
        EXPECT_TRUE(G::objValidador036->colTablas->Contains(key)) << key;
    for (const char *key : {"KTI_037", "KTO_037", "EPIGRAFES"})
        EXPECT_TRUE(G::objValidador037->colTablas->Contains(key)) << key;
    EXPECT_EQ(G::colListas->Count(), 6);
    ASSERT_EQ(G::colConceptos->Count(), 2);
    EXPECT_EQ(G::colConceptos->Item(1).toString(),
              "036 DECLARACIÓN CENSAL DE EMPRESARIOS, PROFESIONALES Y RETENEDORES");
    EXPECT_EQ(G::strOrgano, "SERVICIO DE GESTIÓN TRIBUTARIA");
    EXPECT_TRUE(QFile::exists(datos("_Usuarios/Usuario_0001.TXT")));
    EXPECT_TRUE(G::objGestorRed->booBloquear("DECLARANTE", "11111111H"));

    // The error list window takes its captions from the loaded screen tables.
    for (auto [language, caption, button] :
         {std::tuple{"C", "Listado de errores", "&Aceptar"}, std::tuple{"E", "Akatsen zerrenda", "&Onartu"}}) {
        corvane::forms::F_ERRORES errores;
        errores.strIdioma = language;
        errores.show();
        EXPECT_EQ(errores.windowTitle(), caption);
        EXPECT_EQ(errores.findChild<QLabel *>("lblTitulo_0")->text(), caption);
        EXPECT_EQ(errores.findChild<QPushButton *>("cmd_0")->text(), button);
        errores.close();
    }
    EXPECT_EQ(boxes->count(), 0) << boxesText(*boxes);

    // Closing the main window releases everything, and this workstation's
    // marker and locks with it.
    mdis.first()->close();
    QApplication::processEvents();
    EXPECT_FALSE(G::objGestorRed || G::objBDLectura || G::colConceptos);
    EXPECT_FALSE(QFile::exists(datos("_Usuarios/Usuario_0001.TXT")));
    auto red = database::Database::OpenDatabase(datos("TvokRED.MDB"), false, true);
    EXPECT_TRUE(red->OpenRecordset("SELECT * FROM BLOQUEOS").EOF_());

    // The next start is no first start and asks nothing.
    states.clear();
    ASSERT_TRUE(Main::Main({}));
    EXPECT_EQ(installationAsked, 1);
    EXPECT_EQ(boxes->count(), 0) << boxesText(*boxes);
}

// Answers every box with its default, noting what stood on the screen
// while each was asked.
class CajasConPantalla : public platform::MessageBoxes {
public:
    struct Caja {
        QString texto;
        bool esperaVisible = false;  // the wait window was on screen
        QStringList encimaDeTodo;    // windows kept above every other
    };
    platform::Answer show(const platform::MessageBoxRequest &r) override {
        Caja c{r.text, !visible<screens::F_INICIO>().isEmpty(), {}};
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
                c.encimaDeTodo << w->objectName();
        cajas << c;
        return platform::answerAt(r.buttons, r.defaultButton);
    }
    QList<Caja> cajas;
};

TEST_F(ProgramStart, ThePreviousYearQuestionIsNotHiddenBehindTheWaitWindow) {
    auto cajas = std::make_shared<CajasConPantalla>();
    platform::setMessageBoxes(cajas);
    const bool arrancado = Main::Main({});
    platform::setMessageBoxes(std::shared_ptr<platform::MessageBoxes>(&*boxes, [](platform::MessageBoxes *) {}));
    ASSERT_TRUE(arrancado);
    ASSERT_EQ(cajas->cajas.size(), 1);
    const auto &pregunta = cajas->cajas.first();
    EXPECT_TRUE(pregunta.texto.startsWith("No se ha encontrado la instalación del programa del ejercicio anterior."));
    // Asked while the wait window is up, and nothing of the program is kept
    // above the question: it opens over the wait window, "Sí" and "No" in view.
    EXPECT_TRUE(pregunta.esperaVisible);
    EXPECT_TRUE(pregunta.encimaDeTodo.isEmpty()) << pregunta.encimaDeTodo.join(", ").toStdString();
}

TEST_F(ProgramStart, TheLanguageOfTheIniReachesTheConceptsAndTheMainWindow) {
    common::KMG_FINI::EscribirINI(Main::strRutaFicheroINI(), "Opciones", "Idioma", "E");
    ASSERT_TRUE(Main::Main({}));
    EXPECT_EQ(G::colConceptos->Item(2).toString(), "037 ERROLDA-AITORPEN SINPLIFIKATUA");
    EXPECT_EQ(G::strOrgano, "ZERGA-KUDEAKETAKO ZERBITZUA");
    ASSERT_EQ(visible<corvane::forms::Mdi>().size(), 1);
    EXPECT_EQ(visible<corvane::forms::Mdi>().first()->strIdioma(), "E");
}

TEST_F(ProgramStart, WithoutTheOutsideProgramTheStartStopsBeforeTheWaitWindow) {
    ASSERT_TRUE(QFile::remove(dir("CSA.exe")));
    EXPECT_FALSE(Main::Main({}));
    expectFailedStart({"booLanzarProceso"});
    EXPECT_TRUE(states.isEmpty());
    // Its entries stay written.
    EXPECT_EQ(ini("CSA", "ArchivoCSA"), datos("Corvane.CSA"));
}

TEST_F(ProgramStart, AFailedInstallationStopsTheStartBeforeTheOutsideProgram) {
    corvane::ClsConfInstalacion::InstalarDialogos(
        {[]() -> bool { throw core::VbError(core::errnum::PathFileAccess); }, nullptr});
    EXPECT_FALSE(Main::Main({}));
    expectFailedStart({"Completar Instalacion"});
    EXPECT_TRUE(states.isEmpty());
    EXPECT_EQ(ini("CSA", "ArchivoCSA"), "<none>");
}

TEST_F(ProgramStart, AMissingRelationTableStopsTheStart) {
    ASSERT_TRUE(QFile::remove(dir("_TAB/INC_037.TAB")));
    EXPECT_FALSE(Main::Main({}));
    expectFailedStart({"Carga Tabla Relaciones"});
    EXPECT_EQ(states.size(), 10);
}

// A user's database older than the template (it lacks a field the new
// design maps) is never replaced by the template: the design check names
// the field, and the user's rows stay as they were.
TEST_F(ProgramStart, AWorkingDatabaseLackingAMappedFieldFailsTheDesignCheck) {
    ASSERT_TRUE(QFile::copy(dir("plantillas/CorvaW05.MDB"), datos("CorvaW05.MDB")));
    QFile::setPermissions(datos("CorvaW05.MDB"), QFile::ReadOwner | QFile::WriteOwner);
    {
        auto db = database::Database::OpenDatabase(datos("CorvaW05.MDB"), true, false);
        db->Execute("ALTER TABLE DECLARACIONES RENAME COLUMN EJERCICIO TO EJERCICIO_VIEJO");
        db->Execute("INSERT INTO PERSONAS (NIF, NOM) VALUES ('12345678Z', 'GARCIA LOPEZ JUAN')");
        db->Execute("INSERT INTO DECLARANTES (NIF) VALUES ('12345678Z')");
    }
    const QByteArray plantilla = [&] {
        QFile f(dir("plantillas/CorvaW05.MDB"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        boxes->clear();
        EXPECT_FALSE(Main::Main({}));
        expectFailedStart({"Comprobación del diseño de la Base de Datos"});
        EXPECT_TRUE(boxes->boxes().first().text.contains("EJERCICIO")) << boxesText(*boxes);
        auto db = database::Database::OpenDatabase(datos("CorvaW05.MDB"), false, true);
        EXPECT_EQ(db->OpenRecordset("SELECT NOM FROM PERSONAS WHERE NIF = '12345678Z'").text(0), "GARCIA LOPEZ JUAN");
        EXPECT_FALSE(db->OpenRecordset("SELECT * FROM DECLARANTES").EOF_());
        QFile f(dir("plantillas/CorvaW05.MDB"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), plantilla) << "the template is left as built";
    }
}

TEST_F(ProgramStart, ANetworkControlDatabaseHeldExclusivelyStopsTheStart) {
    // Another workstation, in a process of its own, making a backup.
    QProcess other;
    ASSERT_TRUE(QFile::copy(dir("plantillas/TvokRED.MDB"), datos("TvokRED.MDB")));
    QFile::setPermissions(datos("TvokRED.MDB"), QFile::ReadOwner | QFile::WriteOwner);
    other.start(QStringLiteral(CORVANE_PUESTO_PRUEBA), {tmp.path(), platform::userDataFolder()});
    ASSERT_TRUE(other.waitForStarted(5000));
    auto send = [&other](const char *command) {
        other.write(QByteArray(command) + '\n');
        while (!other.canReadLine())
            if (!other.waitForReadyRead(10000)) return QString("NO ANSWER");
        return QString::fromUtf8(other.readLine()).trimmed();
    };
    ASSERT_EQ(send("init"), "OK Usuario_0001.TXT");
    ASSERT_EQ(send("excl"), "OK");

    EXPECT_FALSE(Main::Main({}));
    ASSERT_EQ(boxes->count(), 2) << boxesText(*boxes);
    EXPECT_EQ(boxes->boxes()[0].text, "El programa está bloqueado por otro usuario.");
    EXPECT_EQ(boxes->boxes()[0].title, "Orbeldia");
    EXPECT_EQ(boxes->last().text, kFailed);
    EXPECT_EQ(ini("Instalacion", "PrimeraVez"), "<none>");
    // The failed start gave its marker back; the other's stays.
    EXPECT_EQ(QDir(datos("_Usuarios")).entryList(QDir::Files), QStringList{"Usuario_0001.TXT"});
    // In Basque, both boxes are.
    common::KMG_FINI::EscribirINI(Main::strRutaFicheroINI(), "Opciones", "Idioma", "E");
    boxes->clear();
    EXPECT_FALSE(Main::Main({}));
    ASSERT_EQ(boxes->count(), 2) << boxesText(*boxes);
    EXPECT_EQ(boxes->boxes()[0].text, "Beste erabiltzaile batek programa blokeatuta dauka.");
    EXPECT_EQ(boxes->last().text, kFailedEus);
    common::KMG_FINI::EscribirINI(Main::strRutaFicheroINI(), "Opciones", "Idioma", "C");

    // Once the backup is over, the start goes through.
    ASSERT_EQ(send("shared"), "OK");
    boxes->clear();
    EXPECT_TRUE(Main::Main({}));
    // Only the first start's question for the previous year's data.
    ASSERT_EQ(boxes->count(), 1) << boxesText(*boxes);
    EXPECT_TRUE(
        boxes->last().text.startsWith("No se ha encontrado la instalación del programa del ejercicio anterior."));
    send("quit");
    other.waitForFinished(5000);
}

// An interrupted restore of another user's in the data folder: that data
// is half restored, so the start stops before any database is opened or
// installed there, says whose it is in the user's language, and touches
// nothing.
TEST_F(ProgramStart, AnotherUsersInterruptedRestoreStopsTheStartBeforeAnyDatabaseOpens) {
    if (::geteuid() != 0) GTEST_SKIP() << "a file of another user needs root";
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        SCOPED_TRACE(idioma.toStdString());
        common::KMG_FINI::EscribirINI(Main::strRutaFicheroINI(), QStringLiteral("Opciones"), QStringLiteral("Idioma"),
                                      idioma);
        QDir().mkpath(platform::userDataFolder());
        const QString registro = datos("RESTAURACION_EN_CURSO.TXT");
        {
            QFile f(registro);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("CORVANE RESTAURACION 2\n");
        }
        ASSERT_EQ(::chown(QFile::encodeName(registro).constData(), 65534, static_cast<gid_t>(-1)), 0);
        const QStringList antes = QDir(platform::userDataFolder()).entryList(QDir::Files | QDir::Hidden);
        boxes->clear();
        EXPECT_FALSE(Main::Main({}));
        ASSERT_EQ(boxes->count(), 2) << boxesText(*boxes);
        EXPECT_EQ(boxes->boxes()[0].title, idioma == u"E" ? "Berreskuratu" : "Restaurar");
        EXPECT_TRUE(boxes->boxes()[0].text.contains(idioma == u"E" ? "nobody erabiltzaileak" : "el usuario nobody"))
            << boxesText(*boxes);
        EXPECT_EQ(boxes->last().text, idioma == u"E" ? kFailedEus : kFailed);
        EXPECT_FALSE(G::objBDEscritura || G::objBDLectura);
        EXPECT_EQ(QDir(platform::userDataFolder()).entryList(QDir::Files | QDir::Hidden), antes);
        EXPECT_FALSE(QFileInfo::exists(datos("CorvaW05.MDB")));
        ASSERT_TRUE(QFile::remove(registro));
    }
}

TEST_F(ProgramStart, TheDebugWordTurnsDebugModeOn) {
    struct Case {
        QStringList arguments;
        bool on;
    } cases[] = {{{"debug"}, true}, {{"-x", "xDEBUGx"}, true}, {{"DEBU"}, false}, {{}, false}, {{"DE", "BUG"}, false}};
    for (const Case &c : cases)
        EXPECT_EQ(Main::booDebugEnArgumentos(c.arguments), c.on) << c.arguments.join(' ').toStdString();
}

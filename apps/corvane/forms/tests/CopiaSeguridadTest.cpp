// The main window's backup and restore commands carried out by the backup
// library's manager, over copies of the staged databases, with the scripted
// dialogs of the backup library (and once with its real save dialog).

#include "corvane/forms/CopiaSeguridadAdaptador.h"
#include "corvane/forms/Formularios.h"
#include "corvane/forms/Mdi.h"
#include "Sustitutos.h"

#include "backup/F_GUARDAR.h"
#include "backup/FormatoCopia.h"
#include "corvane/lib/Corva_MAIN_Datos.h"
#include "corvane/lib/Corva_MAIN_Dialogos.h"
#include "corvane/lib/clsGestorRed.h"
#include "corvane/lib/tests/ProgramaPrueba.h"
#include "corvane/lib/tests/RedCompartida.h"
#include "screens/clsGestorPantallas.h"
#include "testing/ModalDialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

namespace G = corvane::VarGlobal;
namespace F = corvane::forms;
using corvane::Corva_MAIN::strObtenerMensaje;

// Drives backup and restore through the menu actions of the main window, over a working database
// that belongs to the test. The shared script guion stands where the dialogs would be: tests queue
// its answers before triggering a command and afterwards read what it was asked. Results are
// judged by the message boxes in p.boxes, the rows of PERSONAS, and the files left in the copies
// folder and in _bak.
class CopiaDesdeVentana : public ::testing::Test {
protected:
    CopiaDesdeVentana() {
        // The program folder is a global, set before the rest of the setup and emptied again in
        // the destructor, because the temporary folder vanishes with the fixture.
        G::setCarpetaPrograma(programa.path());
        corvane_test::UnirseARedCompartida(p.carpeta(), corvane_test::rutaInstalada("plantillas/TvokRED.MDB"));
        G::objGestorPantallas = std::make_shared<screens::clsGestorPantallas>();
        EXPECT_TRUE(G::objGestorPantallas->booCargarGestorPantallas(*G::objBDLectura));
        corvane_forms_test::sustituir("F_ESCUDO", nullptr);
        // Installed before the window exists. Adapter and fixture share the one script, so answers
        // queued later by a test reach the dialogs.
        F::InstalarCopiaSeguridad(guion);
        mdi = new F::Mdi;
        mdi->setStrIdioma("C");
        mdi->show();
        QApplication::processEvents();
        p.boxes->clear();
    }
    ~CopiaDesdeVentana() override {
        if (mdi) {
            mdi->close();
            QApplication::processEvents();
        }
        F::RegistrarFormulario("F_ESCUDO", {});
        // The factory is global as well; without this, the next test would inherit this fixture's
        // script.
        corvane::InstalarFabricaCopiaSeguridad({});
        G::setCarpetaPrograma({});
    }
    // The menu commands, as the user picks them.
    void hacerCopia() { mdi->findChild<QAction *>("mnuHacerCopia_0")->trigger(); }
    void recuperarCopia() { mdi->findChild<QAction *>("mnuRecuperarCopia_0")->trigger(); }

    QString texto(int numero) { return strObtenerMensaje("PAN", numero, "C"); }
    // The whole table as one text, such as "12345678Z:GUARDADA,A58818501:POSTERIOR". The fixed
    // order by NIF lets two moments be compared with a plain equality.
    QString personas() {
        core::Coleccion filas;
        EXPECT_TRUE(
            G::objBDEscritura->booRecuperarDatosSQL("SELECT NIF || ':' || NOM FROM PERSONAS ORDER BY NIF", filas));
        QStringList r;
        for (const core::Variant &f : filas) r << f.as<core::Coleccion>()->Item(1).toString();
        return r.join(u',');
    }
    // The working database is open, can be written and read back.
    void utilizable() {
        // A fatal failure here leaves only this helper, not the test that called it.
        ASSERT_TRUE(G::objBDEscritura->Dtb());
        p.ejecutar("INSERT INTO PERSONAS (NIF, NOM) VALUES ('00000000T', 'PRUEBA')");
        EXPECT_EQ(p.valor("SELECT NOM FROM PERSONAS WHERE NIF = '00000000T'"), "PRUEBA");
        // The trial row is removed, so the helper can be called repeatedly and does not disturb
        // later comparisons of personas().
        p.ejecutar("DELETE FROM PERSONAS WHERE NIF = '00000000T'");
    }
    // Hidden files are listed too, so a leftover working file with a hidden name would also break
    // the comparisons.
    QStringList ficherosCopias() { return QDir(copias.path()).entryList(QDir::Files | QDir::Hidden); }
    // Makes a backup through the command; its path.
    QString copiar(const QString &nombre) {
        const QString ruta = copias.filePath(nombre);
        // Queued first, because the command asks for the path while it runs.
        guion->copiasNuevas.push_back(ruta);
        hacerCopia();
        EXPECT_EQ(p.boxes->count(), 1);
        // EXPECT_EQ does not stop on failure, so last() is guarded against an empty list.
        if (p.boxes->count() > 0) {
            EXPECT_EQ(p.boxes->last().text, texto(7) + ' ' + ruta);
        }
        p.boxes->clear();
        return ruta;
    }

    // Members are destroyed in reverse order, so both folders are still on disk while the window
    // and the program data go away.
    QTemporaryDir programa, copias;
    corvane_test::ProgramaPrueba p;
    std::shared_ptr<backup::DialogosGuion> guion = std::make_shared<backup::DialogosGuion>();
    QPointer<F::Mdi> mdi;
};

TEST_F(CopiaDesdeVentana, ABackupFromTheMenuIsOneTheBackupReaderAccepts) {
    p.ejecutar("INSERT INTO PERSONAS (NIF, NOM) VALUES ('12345678Z', 'GUARDADA')");
    const QString ruta = copiar("copia.QRT");
    // The script also notes what the save dialog was offered: a default name and, as starting
    // folder, the one holding the working data.
    EXPECT_EQ(guion->nombresDefecto, QStringList({"Copia Seguridad 036 2005"}));
    EXPECT_EQ(guion->carpetas, QStringList({p.carpeta()}));

    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is read back by the library's own reader with the key the program uses; a different
    // key on either side would show here.
    const backup::CabeceraLeida cabecera = backup::leerCabecera(f, corvane::Corva_MAIN::kClaveCopiaSeguridad);
    ASSERT_EQ(cabecera.resultado, backup::ResultadoLectura::Correcta) << cabecera.strMotivo.toStdString();
    // The working database, then its sums.
    ASSERT_EQ(cabecera.entradas.size(), 2);
    EXPECT_EQ(cabecera.entradas[1].strNombre, backup::kNombreSumas);
    EXPECT_EQ(cabecera.entradas[0].strNombre, "CorvaW05.MDB");
    EXPECT_EQ(cabecera.entradas[0].strSubRuta, "");
    // The size noted in the header must equal that of the working file on disk.
    EXPECT_EQ(cabecera.entradas[0].lngTamOrig, QFileInfo(p.rutaTrabajo()).size());
    EXPECT_EQ(ficherosCopias(), QStringList({"copia.QRT"}));
    utilizable();
}

TEST_F(CopiaDesdeVentana, ARestoreBringsBackTheSavedRowsAndTheDatabaseIsUsable) {
    p.ejecutar("INSERT INTO PERSONAS (NIF, NOM) VALUES ('12345678Z', 'GUARDADA')");
    const QString guardadas = personas();
    const QString ruta = copiar("copia.QRT");
    // One saved row is deleted and a new one added, so the restore has to do both: bring back
    // GUARDADA and drop POSTERIOR.
    p.ejecutar("DELETE FROM PERSONAS WHERE NIF = '12345678Z'");
    p.ejecutar("INSERT INTO PERSONAS (NIF, NOM) VALUES ('A58818501', 'POSTERIOR')");
    // Without a real difference at this point, the equality after the restore would prove nothing.
    ASSERT_NE(personas(), guardadas);

    // A restore asks twice: for the file, then for consent once the report has been shown.
    guion->copiasRestaurar.push_back(ruta);
    guion->respuestasInforme.push_back(true);
    recuperarCopia();
    ASSERT_EQ(p.boxes->count(), 1);
    // Restored, and where the replaced working database is kept.
    EXPECT_TRUE(p.boxes->last().text.startsWith(texto(8) + u' ')) << p.boxes->last().text.toStdString();
    // The text must name the place of the old database: for CorvaW05.MDB it has to contain
    // "_bak/CorvaW05".
    EXPECT_TRUE(p.boxes->last().text.contains(QStringLiteral("_bak/") + QFileInfo(p.rutaTrabajo()).completeBaseName()))
        << p.boxes->last().text.toStdString();
    EXPECT_EQ(p.boxes->last().title, mdi->windowTitle());
    EXPECT_EQ(personas(), guardadas);
    utilizable();

    // The report was asked to preview the declarants of the backup.
    ASSERT_EQ(guion->informes.size(), 1u);
    EXPECT_EQ(guion->informes[0].strRutaCs, ruta);
    EXPECT_EQ(guion->informes[0].consultas, QStringList({"RESUMEN_DECLARANTES"}));
    EXPECT_EQ(guion->informes[0].strBDL, programa.filePath("CorvaR05.MDB"));
    EXPECT_EQ(guion->informes[0].strIdioma, "C");
    // The replaced data was kept.
    EXPECT_TRUE(QFile::exists(p.carpeta() + "/_bak/CorvaW051.BAK"));
}

// Whatever the user gives up, nothing changes, no box is shown and the
// database stays usable.
TEST_F(CopiaDesdeVentana, AGivenUpDialogChangesNothing) {
    // The backup is made before POSTERIOR is inserted. Had a given-up restore gone ahead, that row
    // would be missing and personas() would differ.
    const QString ruta = copiar("anterior.QRT");
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytesCopia = f.readAll();
    f.close();
    p.ejecutar("INSERT INTO PERSONAS (NIF, NOM) VALUES ('A58818501', 'POSTERIOR')");
    const QString actuales = personas();

    // One way of giving up. The two last flags matter only to the restore: eligeFichero decides
    // whether a path is returned, aceptaInforme what the report answers.
    struct Caso {
        const char *nombre;
        bool copia;         // the backup command, else the restore
        bool eligeFichero;  // a file chosen in the dialog
        bool aceptaInforme;
    };
    for (const Caso &c :
         {Caso{"save dialog closed", true, false, false}, Caso{"restore dialog closed", false, false, false},
          Caso{"report refused", false, true, false}}) {
        SCOPED_TRACE(c.nombre);
        p.boxes->clear();
        // Answers a case did not use up would otherwise be taken by the next one; a restore closed
        // at its first dialog may leave its report answer behind.
        guion->copiasNuevas.clear();
        guion->copiasRestaurar.clear();
        guion->respuestasInforme.clear();
        if (c.copia) {
            // An empty optional is a dialog closed without a choice.
            guion->copiasNuevas.push_back(std::nullopt);
            hacerCopia();
        } else {
            guion->copiasRestaurar.push_back(c.eligeFichero ? std::optional<QString>(ruta) : std::nullopt);
            guion->respuestasInforme.push_back(c.aceptaInforme);
            recuperarCopia();
        }
        EXPECT_EQ(p.boxes->count(), 0);
        EXPECT_EQ(personas(), actuales);
        EXPECT_EQ(ficherosCopias(), QStringList({"anterior.QRT"}));
        QFile g(ruta);
        ASSERT_TRUE(g.open(QIODevice::ReadOnly));
        EXPECT_EQ(g.readAll(), bytesCopia);
        // Passes if _bak does not exist or is there but empty; only a kept database inside it
        // counts as a change.
        EXPECT_FALSE(QDir(p.carpeta() + "/_bak").exists() && !QDir(p.carpeta() + "/_bak").isEmpty());
        utilizable();
    }
}

// A file that is no backup of this program is refused by the manager, the
// command says the restore failed, and the data stay as they were.
TEST_F(CopiaDesdeVentana, AFileThatIsNoBackupIsRefusedAndNothingChanges) {
    p.ejecutar("INSERT INTO PERSONAS (NIF, NOM) VALUES ('A58818501', 'ACTUAL')");
    const QString actuales = personas();
    const QString otra = copias.filePath("otra.QRT");
    {
        // The inner block closes the file, so its bytes are on disk before the restore reads it.
        QFile f(otra);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("esto no es una copia de seguridad\r\n");
    }
    guion->copiasRestaurar.push_back(otra);
    // Consent is queued although it should not be asked for, so a refusal can only come from the
    // file itself.
    guion->respuestasInforme.push_back(true);
    recuperarCopia();
    // At least two boxes: the first is the manager's, with its own title, and the last the
    // command's general failure message.
    ASSERT_GE(p.boxes->count(), 2);
    EXPECT_EQ(p.boxes->boxes().first().title, "Recuperar cabeceras");
    EXPECT_EQ(p.boxes->last().text, texto(10));
    // The file is turned down while its header is read, before a report is requested.
    EXPECT_TRUE(guion->informes.empty());
    EXPECT_EQ(personas(), actuales);
    utilizable();
}

// The program's own installation uses the backup library's windows: the
// menu command opens its save dialog, and closing it shows nothing.
TEST_F(CopiaDesdeVentana, TheProgramsInstallationOpensTheSaveDialog) {
    F::InstalarFormularios();
    // Repeated after InstalarFormularios, which installs the program's own forms and could put the
    // real F_ESCUDO back.
    corvane_forms_test::sustituir("F_ESCUDO", nullptr);
    QString pathDefecto, archivoDefecto;
    // The values are copied out inside the handler, while the dialog surely exists; reject() then
    // ends it as a user closing it would.
    const auto guardar = testing_support::onNextModal<backup::F_GUARDAR>([&](backup::F_GUARDAR &d) {
        pathDefecto = d.strPathDefecto;
        archivoDefecto = d.txtArchivo()->text();
        d.reject();
    });
    hacerCopia();
    EXPECT_TRUE(guardar.shown());
    EXPECT_EQ(pathDefecto, p.carpeta());
    // Only the beginning is compared, so the box may show more after the name, such as an
    // extension.
    EXPECT_TRUE(archivoDefecto.startsWith("Copia Seguridad 036 2005")) << archivoDefecto.toStdString();
    EXPECT_EQ(p.boxes->count(), 0);
    EXPECT_TRUE(ficherosCopias().isEmpty());
    utilizable();
}

}  // namespace

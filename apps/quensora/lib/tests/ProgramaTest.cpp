// The real executable, started as the main program starts it: one
// argument, the parameter file; the outcome only in the error file and the
// exit status. Nothing of the taxpayer's is left behind.
#include "files/tests/PruebasQuensora.h"
#include "common/tests/RestosTemporales.h"

#include "common/clsFicTemporal.h"
#include "device/Printer.h"
#include "platform/FileLock.h"
#include "testing/ScopedEnv.h"

#include <QDateTime>
#include <QDirIterator>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>
#include <sys/types.h>
#include <optional>

using namespace quensora_pruebas;

namespace {

class Programa : public ::testing::Test {
protected:
    int ejecutar(const QStringList &argumentos) {
        QProcess proceso;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        entorno.insert(QStringLiteral("HOME"), home.path());
        // The user's folders (the PDF printer's under Documents) in that home.
        for (const char *xdg : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) entorno.remove(QString::fromLatin1(xdg));
        entorno.insert(QStringLiteral("CORVANE_WINDOWS_DIR"), home.filePath(QStringLiteral("windows")));
        entorno.insert(QStringLiteral("TMPDIR"), tmp.path());
        // Qt's own runtime folder, kept out of the temporary folder looked at.
        entorno.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        proceso.setProcessEnvironment(entorno);
        proceso.start(QStringLiteral(QUENSORA_EXECUTABLE), argumentos);
        EXPECT_TRUE(proceso.waitForFinished(30000));
        salidaError = QString::fromLocal8Bit(proceso.readAllStandardError());
        return proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1;
    }
    QStringList ficherosDelPrograma() {
        QStringList nombres;
        QDirIterator it(carpetaModimp(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) nombres << it.next();
        nombres.sort();
        return nombres;
    }

    // The PDF printer's folder: "Corvane/PDF" under the documents folder.
    QString carpetaPdf() const { return home.filePath(QStringLiteral("Documents/Corvane/PDF")); }

    QTemporaryDir home;
    QTemporaryDir tmp;
    std::optional<testing_support::ScopedEnv> temporal;  // TMPDIR, put back after
    Ejecucion run;
    Registros reg;
    QString salidaError;
};

// A good declaration prints: the administration's copy goes to the PDF
// printer, the run ends with success, and neither the program folder nor
// the temporary folder keeps anything of the taxpayer's.
TEST_F(Programa, AGoodDeclarationPrintsAndLeavesNothingBehind) {
    const QStringList antes = ficherosDelPrograma();
    run.parametro("IMPRESORA", QStringLiteral("PDF"));
    run.parametro("COPIASADMINISTRACION", QStringLiteral("1"));
    run.parametro("COPIASINTERESADO", QStringLiteral("0"));
    run.escribirDatos({
        reg(QStringLiteral("R01"), {{"MODELO", QStringLiteral("036")},
                                    {"EJERCICIO", QStringLiteral("2005")},
                                    {"NOMBRE_DECLARACION", QStringLiteral("ALTA")}}),
        reg(QStringLiteral("R04")),
        reg(QStringLiteral("R05"), {{"NIF", QStringLiteral("12345678Z")}, {"NOM", QStringLiteral("GARCIA ANA")}}),
    });
    EXPECT_EQ(ejecutar({run.parametros()}), 0) << salidaError.toStdString();
    const auto items = leerErrores(run.errores());
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].codigo, QStringLiteral("094"));
    EXPECT_EQ(items[1].codigo, QStringLiteral("098"));
    EXPECT_EQ(QDir(carpetaPdf()).entryList({QStringLiteral("*.pdf")}).size(), 1);
    EXPECT_EQ(QDir(carpetaPdf()).entryList({QStringLiteral("*.part")}), QStringList());
    EXPECT_EQ(ficherosDelPrograma(), antes) << "no copy of the taxpayer's files in the program folder";
    EXPECT_TRUE(run.restos().isEmpty());
    EXPECT_EQ(common_test::restosTemporales(tmp.path()), QStringList());
}

// A print killed while it writes its PDF leaves no file under a PDF's
// name: the file is "<name>.pdf.part" until the document is whole.
TEST_F(Programa, AKilledPrintLeavesNoHalfWrittenPdf) {
    run.parametro("IMPRESORA", QStringLiteral("PDF"));
    run.parametro("COPIASADMINISTRACION", QStringLiteral("1"));
    run.parametro("COPIASINTERESADO", QStringLiteral("1"));
    run.escribirDatos({
        reg(QStringLiteral("R01"), {{"MODELO", QStringLiteral("036")},
                                    {"EJERCICIO", QStringLiteral("2005")},
                                    {"NOMBRE_DECLARACION", QStringLiteral("ALTA")}}),
        reg(QStringLiteral("R04")),
        reg(QStringLiteral("R05"), {{"NIF", QStringLiteral("12345678Z")}, {"NOM", QStringLiteral("GARCIA ANA")}}),
    });
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    entorno.insert(QStringLiteral("HOME"), home.path());
    entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    entorno.insert(QStringLiteral("CORVANE_WINDOWS_DIR"), home.filePath(QStringLiteral("windows")));
    entorno.insert(QStringLiteral("TMPDIR"), tmp.path());
    entorno.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    bool cogido = false;
    for (int intento = 0; intento < 10 && !cogido; ++intento) {
        QProcess proceso;
        proceso.setProcessEnvironment(entorno);
        proceso.start(QStringLiteral(QUENSORA_EXECUTABLE), {run.parametros()});
        ASSERT_TRUE(proceso.waitForStarted(10000));
        // Killed as soon as a document is being written.
        while (proceso.state() == QProcess::Running) {
            if (!QDir(carpetaPdf()).entryList({QStringLiteral("*.part")}).isEmpty()) {
                proceso.kill();
                cogido = true;
                break;
            }
        }
        proceso.waitForFinished(10000);
        for (const QString &f : QDir(carpetaPdf()).entryList({QStringLiteral("*.pdf")})) {
            QFile pdf(carpetaPdf() + u'/' + f);
            ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
            EXPECT_TRUE(pdf.readAll().trimmed().endsWith("%%EOF")) << f.toStdString() << " is whole";
        }
    }
    EXPECT_TRUE(cogido) << "never caught a print while it wrote its PDF";
}

// What a killed run left in the temporary folder goes at the next start:
// this user's QRT*.tmp that no process holds, however fresh; one a live run
// holds stays, and so does any other file.
TEST_F(Programa, TheNextStartRemovesTheTemporaryFilesAKilledRunLeft) {
    const auto crear = [&](const QString &nombre, qint64 antiguedad) {
        QFile f(tmp.filePath(nombre));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("datos del contribuyente");
        f.flush();
        f.setFileTime(QDateTime::currentDateTime().addSecs(-antiguedad), QFileDevice::FileModificationTime);
    };
    crear(QStringLiteral("QRT1A2B.tmp"), 2 * 3600);
    crear(QStringLiteral("QRT3C4D.tmp"), 5 * 60);
    crear(QStringLiteral("QRT5E6F.tmp"), 0);
    crear(QStringLiteral("OTRO.tmp"), 2 * 3600);
    platform::FileLock enUso;
    ASSERT_TRUE(enUso.tryLock(tmp.filePath(QStringLiteral("QRT5E6F.tmp")), platform::FileLock::Mode::Shared, false));
    run.escribirDatos({QStringLiteral("XYZ")});
    EXPECT_EQ(ejecutar({run.parametros()}), 1);
    EXPECT_FALSE(QFile::exists(tmp.filePath(QStringLiteral("QRT1A2B.tmp"))));
    EXPECT_FALSE(QFile::exists(tmp.filePath(QStringLiteral("QRT3C4D.tmp"))));
    EXPECT_TRUE(QFile::exists(tmp.filePath(QStringLiteral("QRT5E6F.tmp"))));
    EXPECT_TRUE(QFile::exists(tmp.filePath(QStringLiteral("OTRO.tmp"))));
}

// A print stopped while it writes its PDF keeps its part file and its
// temporary files held: nothing of it is removed. Killed, it holds nothing,
// and the next print, or the main program's next start, removes them all.
TEST_F(Programa, AKilledPrintsPartAndTemporaryFilesGoAtTheNextPrint) {
    run.parametro("IMPRESORA", QStringLiteral("PDF"));
    run.parametro("COPIASADMINISTRACION", QStringLiteral("2"));
    run.parametro("COPIASINTERESADO", QStringLiteral("2"));
    run.escribirDatos({
        reg(QStringLiteral("R01"), {{"MODELO", QStringLiteral("036")},
                                    {"EJERCICIO", QStringLiteral("2005")},
                                    {"NOMBRE_DECLARACION", QStringLiteral("ALTA")}}),
        reg(QStringLiteral("R04")),
        reg(QStringLiteral("R05"), {{"NIF", QStringLiteral("12345678Z")}, {"NOM", QStringLiteral("GARCIA ANA")}}),
    });
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    entorno.insert(QStringLiteral("HOME"), home.path());
    for (const char *xdg : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) entorno.remove(QString::fromLatin1(xdg));
    entorno.insert(QStringLiteral("CORVANE_WINDOWS_DIR"), home.filePath(QStringLiteral("windows")));
    entorno.insert(QStringLiteral("TMPDIR"), tmp.path());
    entorno.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    const QStringList parte = {QStringLiteral("*.pdf.part")};
    QStringList partes;
    for (int intento = 0; intento < 20 && partes.isEmpty(); ++intento) {
        QProcess proceso;
        proceso.setProcessEnvironment(entorno);
        proceso.start(QStringLiteral(QUENSORA_EXECUTABLE), {run.parametros()});
        ASSERT_TRUE(proceso.waitForStarted(10000));
        // Stopped as soon as a document is being written.
        while (proceso.state() == QProcess::Running && partes.isEmpty()) {
            if (!QDir(carpetaPdf()).entryList(parte).isEmpty()) {
                ::kill(static_cast<pid_t>(proceso.processId()), SIGSTOP);
                partes = QDir(carpetaPdf()).entryList(parte);
            }
        }
        if (partes.isEmpty()) {
            proceso.waitForFinished(10000);
            continue;
        }
        const QStringList temporales = common_test::restosTemporales(tmp.path(), QDir::Files);
        // Still held: neither the next print nor a start may take them.
        device::setPdfFolder(carpetaPdf());
        temporal.emplace("TMPDIR", tmp.path());
        EXPECT_EQ(device::removeAbandonedPdfParts(), 0);
        EXPECT_EQ(common::clsFicTemporal().intBorrarAbandonados(), 0);
        EXPECT_EQ(QDir(carpetaPdf()).entryList(parte), partes);
        EXPECT_EQ(common_test::restosTemporales(tmp.path(), QDir::Files), temporales);
        proceso.kill();
        proceso.waitForFinished(10000);
        // Killed: what it left is nobody's, and goes whatever its age.
        EXPECT_EQ(QDir(carpetaPdf()).entryList(parte), partes);
        EXPECT_EQ(device::removeAbandonedPdfParts(), partes.size());
        EXPECT_EQ(QDir(carpetaPdf()).entryList(parte), QStringList());
        EXPECT_EQ(common::clsFicTemporal().intBorrarAbandonados(), temporales.size());
        device::setPdfFolder(QString());
        temporal.reset();
    }
    ASSERT_FALSE(partes.isEmpty()) << "never caught a print while it wrote its PDF";

    // Killed once more, and a whole print run after it: that run removes
    // the part file and ends with no part file of its own.
    {
        QProcess proceso;
        proceso.setProcessEnvironment(entorno);
        proceso.start(QStringLiteral(QUENSORA_EXECUTABLE), {run.parametros()});
        ASSERT_TRUE(proceso.waitForStarted(10000));
        while (proceso.state() == QProcess::Running && QDir(carpetaPdf()).entryList(parte).isEmpty()) {}
        proceso.kill();
        proceso.waitForFinished(10000);
    }
    const QStringList dejadas = QDir(carpetaPdf()).entryList(parte);
    EXPECT_EQ(ejecutar({run.parametros()}), 0) << salidaError.toStdString();
    EXPECT_EQ(QDir(carpetaPdf()).entryList(parte), QStringList()) << dejadas.join(u' ').toStdString();
    EXPECT_EQ(common_test::restosTemporales(tmp.path(), QDir::Files), QStringList());
}

TEST_F(Programa, ABrokenDataFileGivesItsItemAndAFailedStatus) {
    const QStringList antes = ficherosDelPrograma();
    run.escribirDatos({QStringLiteral("XYZ")});
    EXPECT_EQ(ejecutar({run.parametros()}), 1);
    const auto items = leerErrores(run.errores());
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].codigo, QStringLiteral("094"));
    EXPECT_EQ(items[1].codigo, QStringLiteral("050"));
    EXPECT_EQ(ficherosDelPrograma(), antes) << "no copy of the taxpayer's files in the program folder";
    EXPECT_TRUE(run.restos().isEmpty());
}

TEST_F(Programa, ADeclarationWithFindingsEndsNotProcessed) {
    run.escribirDatos({reg(QStringLiteral("R01"), {{"MODELO", QStringLiteral("036")}}), reg(QStringLiteral("R05"))});
    EXPECT_EQ(ejecutar({run.parametros()}), 1);
    const auto items = leerErrores(run.errores());
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].codigo, QStringLiteral("095"));
    EXPECT_EQ(items[1].correlativo, 1);
    EXPECT_EQ(items[2].codigo, QStringLiteral("099"));
}

TEST_F(Programa, AFailedStartUpWritesItsItem) {
    // A parameter file without the mandatory data file.
    run.parametro("FICHERODATOS", QString());
    EXPECT_EQ(ejecutar({run.parametros()}), 1);
    const auto items = leerErrores(run.errores());
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].codigo, QStringLiteral("301"));
    EXPECT_TRUE(items[0].descripcion.startsWith(QStringLiteral("Fichero INI: "))) << items[0];
    EXPECT_EQ(items[1].codigo, QStringLiteral("301"));
    EXPECT_EQ(items[1].descripcion, QStringLiteral("Inicializar Objetos: Error en la inicialización de objetos"));
    EXPECT_EQ(items[2].codigo, QStringLiteral("300"));
    EXPECT_TRUE(items[2].descripcion.endsWith(QStringLiteral("Paso: Validando Fichero de parámetros ...")));
}

TEST_F(Programa, WithoutAnErrorFileTheBoxesGoToStandardError) {
    run.parametro("FICHERODATOS", QString());
    run.parametro("FICHEROERRORES", QString());
    EXPECT_EQ(ejecutar({run.parametros()}), 1);
    EXPECT_TRUE(salidaError.contains(QStringLiteral("Fichero INI: "))) << salidaError.toStdString();
}

TEST_F(Programa, AnErrorPathInAMissingFolderFailsWithoutAFile) {
    run.parametro("FICHEROERRORES", run.ruta(QStringLiteral("NOESTA/ERRORES.TXT")));
    run.escribirDatos({QStringLiteral("XYZ")});
    EXPECT_EQ(ejecutar({run.parametros()}), 1);
    EXPECT_FALSE(QFile::exists(run.ruta(QStringLiteral("NOESTA/ERRORES.TXT"))));
}

}  // namespace

// Whole runs of the print module in internet mode, in-process over the
// staged definition files: a parameter file and a data file in, the zipped
// filing file with its keyed mark, the summary sheet and the error file
// out. Only the barcode data are a stand-in; loading, validation, the
// derived values, the filing file and the sheet are the module's own.
#include "files/tests/PruebasQuensora.h"
#include "common/tests/RestosTemporales.h"

#include "testing/PalabrasPdf.h"

#include "quensora/lib/clsMain.h"
#include "quensora/lib/clsQuensmod.h"

#include "printing/clsCompresorZip.h"
#include "printing/clsQrtMD5.h"
#include "device/RecordingPrinter.h"
#include "testing/RecordingMessageBoxes.h"
#include "testing/ScopedEnv.h"
#include "platform/SystemErrors.h"

#include "FallosLlamadas.h"

#include <QCoreApplication>
#include <QProcess>

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QStandardPaths>
#include <optional>

using namespace quensora_pruebas;
using quensora::clsMain;
using quensora::clsQuensmod;

namespace {

// Written to the settings file in SetUp and used again to recompute the mark. Its 27 characters
// are padded with 37 spaces to fill a 64-byte block, so a replacement key should stay within 64
// characters of Latin-1.
const QString kClave = QStringLiteral("clave de prueba de la marca");
// The sheet is searched for a text ending in this name, and the folder checks list it as the one
// file allowed to remain.
const QString kNombreFichero = QStringLiteral("2005A00I12345678.036");

class Presentacion : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixture's members are built before SetUp, so temporales itself lies in the outer
        // temporary directory. From here on, temporary files made through TMPDIR land inside it,
        // where TearDown can look for leftovers.
        temporal.emplace("TMPDIR", temporales.path());
        ajustes = run.ruta(QStringLiteral("QUENSORA.INI"));
        platform::writeIniString(ajustes, QStringLiteral("MD5"), QStringLiteral("CLAVE"), kClave);
        // The settings path is static state of the class, shared by later tests in the process,
        // which is why TearDown clears it.
        printing::clsQrtMD5::setFicheroAjustes(ajustes);
        fichero = run.ruta(kNombreFichero);
        // A non-empty FICHEROINTERNET selects the filing run; the printing test empties it to get
        // a declaration on paper. Derived fixtures and tests overwrite these defaults by setting
        // the same parameter again before they run.
        run.parametro("FICHEROINTERNET", fichero);
        run.parametro("IMPRESORA", QStringLiteral("RECORDING"));
    }
    void TearDown() override {
        printing::clsQrtMD5::setFicheroAjustes({});
        // TMPDIR is put back before the folder is inspected. The check then covers the whole test,
        // including the folders documento() unpacks into, which must be gone by now.
        temporal.reset();
        EXPECT_EQ(common_test::restosTemporales(temporales.path()), QStringList());
    }

    // The run with the barcode data as the only stand-in: two records a
    // declaration, naming its ordinal.
    std::vector<Item> ejecutar(const QStringList &lineas) {
        run.escribirDatos(lineas);
        // Each call builds a new clsMain, so several runs in one test share the files and
        // parameters in run but no module object. The outcome goes to resultado and sinErrores,
        // which the next call overwrites, so a test must read them before running again.
        clsMain principal(carpetaModimp());
        int declaracion = 0;
        // The hook is set before booRealizarDeclaraciones because it is applied to the processor
        // during that call. It captures the local counter by reference, which is valid because
        // principal does not outlive this function.
        principal.PrepararProcesador = [&](clsQuensmod &p) {
            p.booObtenerFicheroPDF = [&](core::Coleccion &, core::Coleccion &registros) {
                // The counter moves on before the records are made, so the first declaration
                // yields "R000 DECLARACION 1". It counts calls of the hook, not declarations read:
                // one that never gets as far as its barcode takes no number.
                ++declaracion;
                registros.Add(QStringLiteral("R000 DECLARACION %1").arg(declaracion));
                registros.Add(QStringLiteral("R001 DECLARACION %1").arg(declaracion));
                return true;
            };
        };
        resultado = principal.booRealizarDeclaraciones(run.parametros());
        sinErrores = principal.booSinErrores();
        // The items come from the error file, not from memory. Tests that run repeatedly and then
        // require a code to be absent depend on that file holding the last run alone.
        return leerErrores(run.errores());
    }

    // A form-036 declaration as the main program writes it: declaration,
    // reference, declarant, activity, the natural person's other census
    // data, a yes/no box, a tick mark, an amount and one member state.
    QStringList declaracion036(const QString &nif, const QString &nombre, const QString &referencia) {
        // Nine lines in the order the module reads them; the refused-record test inserts its bad
        // line by position, so moving records here changes what it breaks. Several values are
        // chosen for their conversion: amount 2550 must come out as 25,50, heading 1-61210 as
        // 161210, and postcodes 01001 and 08001 must keep their leading zero.
        return {reg(QStringLiteral("R01"), {{"MODELO", QStringLiteral("036")},
                                            {"EJERCICIO", QStringLiteral("2005")},
                                            {"NOMBRE_DECLARACION", QStringLiteral("ALTA")}}),
                reg(QStringLiteral("R04"), {{"REFERENCIA", referencia}}),
                reg(QStringLiteral("R05"), {{"NIF", nif},
                                            {"NOM", nombre},
                                            {"SIG", QStringLiteral("CL")},
                                            {"VIA", QStringLiteral("MAYOR")},
                                            {"PISO", QStringLiteral("2")},
                                            {"MAN", QStringLiteral("IZ")},
                                            {"CPO", QStringLiteral("01001")},
                                            {"XML_NIF", nif},
                                            {"XML_NOMBRE", nombre}}),
                reg(QStringLiteral("R06"), {{"EPI_COD", QStringLiteral("161210")},
                                            {"EPI_PAN", QStringLiteral("1-61210")},
                                            {"FIRMA_LOC", QStringLiteral("GASTEIZ")}}),
                reg(QStringLiteral("R07"), {{"PFTE_CPO", QStringLiteral("08001")}}),
                reg(QStringLiteral("P00MR"), {{"PARTIDA", QStringLiteral("132")}, {"MARCA", QStringLiteral("S")}}),
                reg(QStringLiteral("P00MR"), {{"PARTIDA", QStringLiteral("7")}, {"MARCA", QStringLiteral("X")}}),
                reg(QStringLiteral("P00IM"), {{"PARTIDA", QStringLiteral("174")},
                                              {"SIGNO", QStringLiteral("+")},
                                              {"IMPORTE", QStringLiteral("2550")}}),
                reg(QStringLiteral("R18"), {{"PAIS", QStringLiteral("07")},
                                            {"SUP_LIM_SI", QStringLiteral("N")},
                                            {"SUP_LIM_NO", QStringLiteral("S")},
                                            {"DESTINO", QStringLiteral("S")},
                                            {"REVOCACION", QStringLiteral("N")}})};
    }

    // The one document of the filing file, or nothing.
    QByteArray documento() {
        printing::clsCompresorZip lector;
        QTemporaryDir salida;
        // A missing file, a failed extraction and a file holding none or several documents all
        // give the same empty result, so callers check for emptiness first. strArchivo counts from
        // 1.
        if (!lector.booDescomprimir(fichero, salida.path()) || lector.colFiles().Count() != 1) return {};
        QFile f(lector.strArchivo(1));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Declared before temporal, so it is destroyed after it: the folder outlives the TMPDIR
    // setting that points to it.
    QTemporaryDir temporales;
    std::optional<testing_support::ScopedEnv> temporal;  // TMPDIR, put back after
    testing_support::ScopedRecordingBoxes boxes;
    device::ScopedRecordingPrinters impresoras;
    Ejecucion run;
    Registros reg;
    QString ajustes, fichero;
    bool resultado = false;
    bool sinErrores = false;
};

// Shortens the expected value for items of type MEN: code, ordinal of the declaration, its
// reference and the text. Items of type GRV are written out in the tests.
Item men(const char *codigo, int n, const QString &ref, const QString &texto) {
    return {QString::fromLatin1(codigo), QStringLiteral("MEN"), n, ref, texto};
}

TEST_F(Presentacion, AFiledDeclarationGivesTheMarkedFilingFileAndItsSheet) {
    const auto items = ejecutar(
        declaracion036(QStringLiteral("12345678Z"), QStringLiteral("PÉREZ LÓPEZ, ANA"), QStringLiteral("MIREF036")));
    // Exactly two items: an opening 094, whose code alone is checked, and one 098 for the
    // declaration. An extra warning would fail here.
    ASSERT_EQ(items.size(), 2u) << items.back();
    EXPECT_EQ(items[0].codigo, QStringLiteral("094"));
    EXPECT_EQ(items[1], men("098", 1, QStringLiteral("MIREF036"), QStringLiteral("Declaración procesada.")));
    EXPECT_TRUE(resultado);
    EXPECT_TRUE(sinErrores);
    EXPECT_TRUE(boxes->boxes().isEmpty()) << boxes->boxes()[0].title << ": " << boxes->boxes()[0].text;

    const QByteArray bytes = documento();
    ASSERT_FALSE(bytes.isEmpty()) << "the filing file holds one document";
    const QString texto = platform::fromAnsi(bytes);
    // Date and time vary from run to run, so just their digit counts are fixed. The group captures
    // the mark for the comparison below, and the anchor makes the match start at the first byte.
    const QRegularExpression cabecera(QStringLiteral(
        "^<ENVIO>\r\n<RC>\r\n<FCREAC>\\d{8}</FCREAC>\r\n<HCREAC>\\d{6}</HCREAC>\r\n<HASH>([0-9A-F]{32})</HASH>\r\n"
        "<VERSION>1.0</VERSION>\r\n</RC>\r\n"));
    const auto m = cabecera.match(texto);
    ASSERT_TRUE(m.hasMatch()) << texto;
    ASSERT_TRUE(bytes.endsWith("</DATOS>\r\n</ENVIO>\r\n"));
    // The mark is the digest of the configured key's block and the body.
    const QByteArray cuerpo = bytes.mid(m.capturedLength(0), bytes.size() - m.capturedLength(0) - 12);
    // MD5 gives 16 bytes, hence the 32 hexadecimal digits in the header, compared in upper case as
    // written there. The accented name in the body is hashed in its ANSI bytes, so the digest is
    // taken from bytes and not from texto.
    EXPECT_EQ(m.captured(1),
              QCryptographicHash::hash(kClave.toLatin1().leftJustified(64, ' ') + cuerpo, QCryptographicHash::Md5)
                  .toHex()
                  .toUpper());

    // Each fragment is looked for on its own, so a failure names the one missing. Their relative
    // order is not checked, except inside fragments that span several lines.
    for (const char *esperado :
         {"<R0>\r\n<MODELO>036</MODELO>\r\n<EJERCICIO>2005</EJERCICIO>\r\n<ORIGEN>Qns03605</ORIGEN>\r\n</R0>",
          "<RD NUMERO='1'>\r\n<DECLAR NAME='1'>\r\n<RI>\r\n<NIF>12345678Z</NIF>\r\n",
          "<NOMBRE>PÉREZ LÓPEZ, ANA</NOMBRE>", "<CODIGO_POSTAL>01001</CODIGO_POSTAL>",
          // the yes/no box, the tick mark, the amount in its decimals
          "<CMP ID='132' IMP='S' PRC='S'>S</CMP>", "<CMP ID='7' IMP='S' PRC='S'>X</CMP>",
          "<CMP ID='174' IMP='S' PRC='S'>25,50</CMP>",
          // the heading's code, reduced to its digits by the checks
          "<CMP ID='128' IMP='S' PRC='S'>161210</CMP>",
          // the member state answered no, by its operations record
          "<CMP ID='10007' IMP='S' PRC='S'>N</CMP>",
          // the postcode keeps its zero; the one not given is empty
          "<CMP ID='809' IMP='S' PRC='S'>08001</CMP>", "<CMP ID='820' IMP='S' PRC='S' />",
          "<DATOS>\r\n<REG NAME='1'>\r\n<SUBREG ORDEN='1'>R000 DECLARACION 1</SUBREG>\r\n"
          "<SUBREG ORDEN='2'>R001 DECLARACION 1</SUBREG>\r\n</REG>\r\n</DATOS>"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;

    // The summary sheet of one declaration, with the file's label and the
    // declarant.
    device::RecordingPrinter *impresora = impresoras.printer(QStringLiteral("RECORDING"));
    // The list has one entry per printed document: a single document of one page, because one
    // declaration needs no listing.
    ASSERT_EQ(impresora->pagesPerDocument(), QList<int>{1});
    QStringList textos;
    for (const auto &t : impresora->texts()) textos << t.text.trimmed();
    EXPECT_TRUE(textos.contains(QStringLiteral("12345678Z"))) << textos.join(u'|');
    EXPECT_TRUE(textos.contains(QStringLiteral("PÉREZ LÓPEZ, ANA")));
    // Compared by its end so that whatever precedes the name in the same text does not matter.
    EXPECT_TRUE(std::any_of(textos.begin(), textos.end(), [](const QString &t) { return t.endsWith(kNombreFichero); }));

    // Only the filing file is left beside the run's own files.
    QStringList restos = run.restos();
    // These two names were chosen by the fixture, so they are expected; anything else in the list
    // was left behind by the module.
    restos.removeAll(kNombreFichero);
    restos.removeAll(QStringLiteral("QUENSORA.INI"));
    EXPECT_TRUE(restos.isEmpty()) << restos.join(u' ');
}

TEST_F(Presentacion, ThreeDeclarantsGiveTheSheetAndTheListingOfTheirNamesAndNumbers) {
    QStringList lineas;
    const QStringList nifs = {QStringLiteral("12345678Z"), QStringLiteral("11111111H"), QStringLiteral("22222222J")};
    for (int i = 0; i < nifs.size(); ++i)
        lineas << declaracion036(nifs[i], QStringLiteral("DECLARANTE %1").arg(i + 1),
                                 QStringLiteral("REF%1").arg(i + 1));
    const auto items = ejecutar(lineas);
    ASSERT_EQ(items.size(), 4u) << items.back();
    // Item 0 is the opening item, so the declarations' own items start at index 1.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(items[i].codigo, QStringLiteral("098")) << items[i];
    EXPECT_TRUE(sinErrores);
    const QString texto = platform::fromAnsi(documento());
    EXPECT_TRUE(texto.contains(QStringLiteral("<RD NUMERO='3'>")));
    // The third ordinal in the document shows that the three declarations share one filing file
    // and that the records were requested once for each, in a single run.
    EXPECT_TRUE(texto.contains(QStringLiteral("<SUBREG ORDEN='2'>R001 DECLARACION 3</SUBREG>")));

    device::RecordingPrinter *impresora = impresoras.printer(QStringLiteral("RECORDING"));
    // Sheet and listing must form one document of two pages, not two documents of one page.
    ASSERT_EQ(impresora->pagesPerDocument(), QList<int>{2}) << "sheet 3616 and one listing page";
    QStringList textos;
    for (const auto &t : impresora->texts()) textos << t.text.trimmed();
    for (const QString &nif : nifs) EXPECT_TRUE(textos.contains(nif)) << nif << ": " << textos.join(u'|');
    for (const char *fila : {"DECLARANTE 2", "DECLARANTE 3", "1", "2", "3"})
        EXPECT_TRUE(textos.contains(QString::fromLatin1(fila))) << fila;
}

// The summary sheet and the listing of a Basque run name each value in
// Basque first, as a Spanish run's name it in Spanish first: read back from
// the PDF the built-in printer writes.
TEST_F(Presentacion, TheSummarySheetAndItsListingSpeakTheRunsLanguageFirst) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    // Replaces the recording printers of the fixture for this test, since the text has to be read
    // back from a real PDF. The folder must be set as well, because that is where the printer
    // leaves its file.
    device::setPrinterSystem(device::systemPrinters());
    QTemporaryDir carpetaPdf;
    device::setPdfFolder(carpetaPdf.path());
    run.parametro("IMPRESORA", device::kPdfPrinterName);
    // Each label in Spanish and in Basque; the listing's only with several declarations.
    const struct {
        const char *castellano, *euskera;
        bool listado;
    } rotulos[] = {
        {"Modelo 036/037 - Presentación por Internet", "036/037 eredua - Internet bidezko aurkezpena", false},
        {"Fichero", "Fitxategia", false},
        {"Fecha", "Data", false},
        {"Tamaño (bytes)", "Tamaina (byte)", false},
        {"Modelo", "Eredua", false},
        {"Ejercicio", "Ekitaldia", false},
        {"NIF", "IFZ", false},
        {"Nombre", "Izena", false},
        {"Declaraciones del fichero de Internet", "Interneteko fitxategiko aitorpenak", true},
        {"Nº", "Zk.", true}};
    for (const char *idioma : {"C", "E"}) {
        // One declaration prints the sheet alone and three add the listing, so both layouts are
        // read in both languages.
        for (int declaraciones : {1, 3}) {
            SCOPED_TRACE(std::string(idioma) + ", " + std::to_string(declaraciones));
            run.parametro("IDIOMA", QString::fromLatin1(idioma));
            QStringList lineas;
            const QStringList nifs = {QStringLiteral("12345678Z"), QStringLiteral("11111111H"),
                                      QStringLiteral("22222222J")};
            for (int i = 0; i < declaraciones; ++i)
                lineas << declaracion036(nifs[i], QStringLiteral("DECLARANTE %1").arg(i + 1),
                                         QStringLiteral("REF%1").arg(i + 1));
            ejecutar(lineas);
            EXPECT_TRUE(sinErrores);
            const QStringList pdfs = QDir(carpetaPdf.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
            // A single PDF is expected in each round, which holds because the previous round's
            // file is removed at the end of the loop body.
            ASSERT_EQ(pdfs.size(), 1) << pdfs.join(u' ').toStdString();
            const QString pdf = QDir(carpetaPdf.path()).filePath(pdfs[0]);
            const QString texto =
                herramienta(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            const bool euskera = *idioma == 'E';
            for (const auto &r : rotulos) {
                if (r.listado && declaraciones == 1) continue;
                const QString propio = QString::fromUtf8(euskera ? r.euskera : r.castellano);
                const QString otro = QString::fromUtf8(euskera ? r.castellano : r.euskera);
                // A title stands on a line of its own, the other language's below it.
                const bool titulo = propio.size() > 30;
                // Field labels are searched as a pair, so the order is part of the match: a Basque
                // run must contain "Data / Fecha" and a Spanish one "Fecha / Data".
                const qsizetype primero = texto.indexOf(titulo ? propio : propio + QStringLiteral(" / ") + otro);
                EXPECT_GE(primero, 0) << propio.toStdString() << "\n" << texto.toStdString();
                if (titulo) {
                    // The search returns the first occurrence, so the other language's title may
                    // not appear earlier either. A missing title gives -1 and fails too.
                    EXPECT_GT(texto.indexOf(otro), primero) << otro.toStdString();
                }
            }
            QFile::remove(pdf);
        }
    }
    // The folder is a global setting of the printer and carpetaPdf is deleted on return, so later
    // tests must not inherit its path.
    device::setPdfFolder({});
}

TEST_F(Presentacion, ARefusedRecordStopsTheRunBeforeTheFilingFile) {
    QStringList lineas = declaracion036(QStringLiteral("12345678Z"), QStringLiteral("UNO"), QStringLiteral("REF1"));
    QStringList segunda = declaracion036(QStringLiteral("11111111H"), QStringLiteral("DOS"), QStringLiteral("REF2"));
    // Position 3 falls after R01, R04 and R05, so the second declaration is already open with its
    // reference and declarant when the unknown record arrives.
    segunda.insert(3, QStringLiteral("R99 no es un registro"));
    lineas << segunda;
    const auto items = ejecutar(lineas);
    ASSERT_EQ(items.size(), 3u) << items.back();
    EXPECT_EQ(items[1], men("098", 1, QStringLiteral("REF1"), QStringLiteral("Declaración procesada.")));
    // The format error carries ordinal 0 and no reference, unlike the items of the declarations:
    // it belongs to the data file as a whole.
    EXPECT_EQ(items[2], (Item{QStringLiteral("050"),
                              QStringLiteral("GRV"),
                              0,
                              {},
                              QStringLiteral("Error de formato en el registro  - El registro no pertenece a ninguno de "
                                             "los formatos posibles.")}));
    EXPECT_FALSE(resultado);
    EXPECT_FALSE(sinErrores);
    // The first declaration was already told processed, yet nothing may be written: the filing
    // file is all or nothing across the data file.
    EXPECT_FALSE(QFile::exists(fichero)) << "no filing file of part of the declarations";
    EXPECT_EQ(impresoras.printer(QStringLiteral("RECORDING"))->documents(), 0);
    QStringList restos = run.restos();
    restos.removeAll(QStringLiteral("QUENSORA.INI"));
    EXPECT_TRUE(restos.isEmpty()) << restos.join(u' ');
}

TEST_F(Presentacion, AFindingOfTheModulesOwnValidationKeepsTheDeclarationOut) {
    // A declarant's NIF that is not valid: the module's own rules find it.
    QStringList lineas = declaracion036(QStringLiteral("12345678Z"), QStringLiteral("UNO"), QStringLiteral("REF1"));
    // The number is the same as in the first declaration and just the letter changes. 12345678
    // leaves remainder 14 when divided by 23, which calls for Z, so A fails on the check letter
    // and on nothing else.
    lineas << declaracion036(QStringLiteral("12345678A"), QStringLiteral("DOS"), QStringLiteral("REF2"));
    const auto items = ejecutar(lineas);
    ASSERT_EQ(items.size(), 4u) << items.back();
    EXPECT_EQ(items[2],
              (Item{QStringLiteral("010"), QStringLiteral("GRV"), 2, QStringLiteral("REF2"), items[2].descripcion}));
    EXPECT_TRUE(items[2].descripcion.endsWith(QStringLiteral("12345678A")));
    EXPECT_EQ(items[3], men("099", 2, QStringLiteral("REF2"), QStringLiteral("La declaración no se ha procesado.")));
    EXPECT_FALSE(sinErrores);
    // One declaration kept out is enough to suppress the filing file, even though the other one
    // passed.
    EXPECT_FALSE(QFile::exists(fichero));
}

// The PDF printer's calls failing in turn, for the summary sheet of a
// filing run and for a declaration on paper: the run is not told processed,
// an item names the system's cause in the run's language, and no file is
// left under a PDF's name nor half-written beside one.
TEST_F(Presentacion, EachFailedCallOfThePdfPrinterIsToldByItsCause) {
    device::setPrinterSystem(device::systemPrinters());
    QTemporaryDir carpetaPdf;
    device::setPdfFolder(carpetaPdf.path());
    run.parametro("IMPRESORA", device::kPdfPrinterName);
    // One copy for one party and none for the other give the paper run a single PDF, the number
    // the checks below expect.
    run.parametro("COPIASADMINISTRACION", QStringLiteral("1"));
    run.parametro("COPIASINTERESADO", QStringLiteral("0"));
    const QStringList lineas =
        declaracion036(QStringLiteral("12345678Z"), QStringLiteral("UNO"), QStringLiteral("REF1"));
    QDir pdfs(carpetaPdf.path());
    const auto vaciar = [&] {
        // Hidden files are removed too, since a half-written file could be hidden and would
        // otherwise be counted against the next round.
        for (const QString &f : pdfs.entryList(QDir::Files | QDir::Hidden)) pdfs.remove(f);
    };
    for (const bool enPapel : {false, true}) {
        SCOPED_TRACE(enPapel ? "on paper" : "the filing run's summary sheet");
        run.parametro("FICHEROINTERNET", enPapel ? QString() : fichero);
        // First a run with no failure, to learn how many calls the printer makes on this folder.
        // That number bounds the loop below, so the run must succeed for it to mean anything.
        quensora_test::llamadas::vigilar(carpetaPdf.path());
        ejecutar(lineas);
        const int llamadas = quensora_test::llamadas::contadas();
        quensora_test::llamadas::desarmar();
        ASSERT_TRUE(sinErrores);
        ASSERT_EQ(pdfs.entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 1);
        ASSERT_GT(llamadas, 2);
        int fallidas = 0;
        for (int n = 1; n <= llamadas; ++n) {
            // Each call is failed once with each of these errors, so the cause reported must
            // follow the error given and cannot be a fixed text.
            for (const int error : {EIO, ENOSPC, EACCES, EROFS}) {
                // Alternates the language without doubling the runs. With Linux values, EIO is 5
                // and ENOSPC is 28: at call 1 the sums are 6 and 29, giving Spanish and Basque,
                // and at call 2 they swap. Each error is thus seen in both languages.
                const QString idioma = (n + error) % 2 ? QStringLiteral("E") : QStringLiteral("C");
                SCOPED_TRACE(
                    QStringLiteral("call %1, error %2, language %3").arg(n).arg(error).arg(idioma).toStdString());
                vaciar();
                run.parametro("IDIOMA", idioma);
                quensora_test::llamadas::vigilar(carpetaPdf.path(), n, error);
                const auto items = ejecutar(lineas);
                // Disarmed before the folder is listed, so that the test's own access is neither
                // counted nor failed.
                quensora_test::llamadas::desarmar();
                const QStringList dejados = pdfs.entryList(QDir::Files | QDir::Hidden);
                // Not every failed call has to fail the print. When the run still reports success,
                // it must have left its one PDF and nothing beside it.
                if (sinErrores) {
                    // The failed call had a way round it.
                    EXPECT_EQ(dejados.size(), 1);
                    continue;
                }
                // Counted so that the test cannot pass with every failure tolerated, which would
                // leave the error checks below unexercised.
                ++fallidas;
                EXPECT_EQ(dejados, QStringList());
                const QString causa = platform::systemErrorText(error, idioma);
                EXPECT_TRUE(std::any_of(
                    items.begin(), items.end(),
                    [&](const Item &i) { return i.codigo == QStringLiteral("308") && i.descripcion.contains(causa); }))
                    << "no item names " << causa.toStdString() << "; last: " << items.back();
                EXPECT_TRUE(std::none_of(items.begin(), items.end(), [](const Item &i) {
                    return i.codigo == QStringLiteral("098");
                })) << "a declaration whose print failed is told processed";
            }
        }
        EXPECT_GT(fallidas, 0);
        // The next mode starts with its counting run and expects exactly one PDF there, so the
        // last round's file must go.
        vaciar();
    }
    device::setPdfFolder({});
}

// A filing run of its own folder, over an earlier filing file of the same
// name: the calls on that folder are the ones counted, killed or failed.
class PresentacionSobreAnterior : public Presentacion {
protected:
    void SetUp() override {
        // The base goes first: it sets the parameters and TMPDIR that the lines below replace.
        Presentacion::SetUp();
        if (const QString raiz = qEnvironmentVariable(kVariableRaiz); !raiz.isEmpty()) {
            // The killed run's child: the parent's folders.
            temporal.emplace("TMPDIR", qEnvironmentVariable(kVariableTemporal));
            carpeta = raiz;
        } else {
            // A folder apart from the one holding the settings, so that access to those is not
            // among the counted calls and the folder's listing can be compared with a single name.
            carpeta = run.ruta(QStringLiteral("presentacion"));
            QDir().mkpath(carpeta);
        }
        fichero = carpeta + u'/' + kNombreFichero;
        run.parametro("FICHEROINTERNET", fichero);
    }
    void TearDown() override {
        // A failed assertion can leave a test while calls are still armed; disarming first keeps
        // the clean-up and later tests from being hit.
        quensora_test::llamadas::desarmar();
        Presentacion::TearDown();
    }
    QStringList nueva() { return declaracion036(kNifNuevo, QStringLiteral("NUEVA, ANA"), QStringLiteral("REFNUEVA")); }
    // The earlier filing file, made by a run of its own.
    QByteArray hacerAnterior() {
        // Made by the module itself, for a declarant other than kNifNuevo, so it is a valid filing
        // file that can still be told from the new one.
        ejecutar(
            declaracion036(QStringLiteral("87654321X"), QStringLiteral("ANTERIOR, LUIS"), QStringLiteral("REFANT")));
        return leerTodo(fichero);
    }
    static QByteArray leerTodo(const QString &ruta) {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The filing file is a whole new one: its document names the new
    // declarant and carries the mark of its body.
    bool esNuevaEntera() {
        const QByteArray d = documento();
        // The NIF tells the new document from the earlier one, and the closing tag rules out one
        // cut short. An empty result from documento() fails here as well.
        if (!d.contains(kNifNuevo.toLatin1()) || !d.endsWith("</ENVIO>\r\n")) return false;
        QTemporaryDir copia;
        const QString marcado = copia.filePath(QStringLiteral("marcado"));
        QFile f(marcado);
        if (!f.open(QIODevice::WriteOnly)) return false;
        // Skips the 7 bytes of </RC> and its line break. With the same 12 bytes cut from the end,
        // this is exactly the marked body; the mark itself starts 6 bytes after <HASH> begins and
        // is 32 long.
        const qsizetype inicio = d.indexOf("</RC>\r\n") + 7;
        const QByteArray cuerpo = d.mid(inicio, d.size() - inicio - 12);
        const QByteArray hash = d.mid(d.indexOf("<HASH>") + 6, 32);
        // Body, a Z, the digest and a line break are laid out as the file that
        // booDeCodificarFichero checks. The module's own reader thus verifies the mark with the
        // key configured in SetUp.
        f.write(cuerpo + "Z" + hash + "\r\n");
        // Closed before the check so that the buffered bytes are on disk when the file is opened
        // again by name.
        f.close();
        printing::clsQrtMD5 marca;
        return marca.booDeCodificarFichero(marcado);
    }
    QStringList enCarpeta() const {
        // Hidden and system entries and folders are included, so a temporary file left under any
        // name shows up.
        return QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    // The parent passes these three to its child process: the filing folder, the number of the
    // call to die at and the temporary folder. The first also marks a process as the child, in
    // SetUp and in HijoMatado.
    static constexpr const char *kVariableRaiz = "CV_PRESENTACION_MATADA_RAIZ";
    static constexpr const char *kVariableMuerte = "CV_PRESENTACION_MATADA_EN";
    static constexpr const char *kVariableTemporal = "CV_PRESENTACION_MATADA_TMP";
    const QString kNifNuevo = QStringLiteral("11111111H");
    QString carpeta;
};

TEST_F(PresentacionSobreAnterior, HijoMatado) {
    // In an ordinary run of the suite the variable is not set and this test does nothing; it works
    // only when the killing test launches it by name.
    if (qEnvironmentVariableIsEmpty(kVariableRaiz)) GTEST_SKIP() << "helper of the killed filing run";
    quensora_test::llamadas::matarEn(carpeta, qEnvironmentVariableIntValue(kVariableMuerte));
    ejecutar(nueva());
    quensora_test::llamadas::desarmar();
    // Not killed: the whole run came before the chosen call.
    ASSERT_TRUE(resultado);
}

TEST_F(PresentacionSobreAnterior, AKillAtAnyCallLeavesTheEarlierFileOrTheNewOneWholeAndTheNextRunNothingHalfMade) {
    const QByteArray anterior = hacerAnterior();
    ASSERT_FALSE(anterior.isEmpty());
    // The parent's TMPDIR is temporales and would be inherited. A killed child cannot delete its
    // fixture folders, so they are sent here, where the check for the module's leftovers does not
    // look.
    const QString andamio = run.ruta(QStringLiteral("andamio"));
    ASSERT_TRUE(QDir().mkpath(andamio));
    int muertes = 0;
    bool completa = false;
    // Dies at call 1, then 2 and so on, until a child gets through the run without reaching the
    // chosen call. The limit of 200 stops the series if that never happens, and completa then
    // fails the test.
    for (int n = 1; n <= 200 && !completa; ++n) {
        // Each round starts from the same state, the earlier file alone, so the result depends on
        // the chosen call and not on earlier rounds.
        QDir(carpeta).removeRecursively();
        QDir().mkpath(carpeta);
        {
            QFile f(fichero);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(anterior) == anterior.size());
        }
        QProcess hijo;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child writes where this test looks.
        env.insert(QString::fromLatin1(kVariableRaiz), carpeta);
        env.insert(QString::fromLatin1(kVariableTemporal), temporales.path());
        env.insert(QString::fromLatin1(kVariableMuerte), QString::number(n));
        // Otherwise the child would inherit the request for a report and could write over the
        // parent's.
        env.remove(QStringLiteral("GTEST_OUTPUT"));
        // The child's own test folders go elsewhere; its print module's are these.
        env.insert(QStringLiteral("TMPDIR"), andamio);
        hijo.setProcessEnvironment(env);
        // Both streams are read as one, so the line announcing the death is found whichever of
        // them it was written to.
        hijo.setProcessChannelMode(QProcess::MergedChannels);
        hijo.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_filter=PresentacionSobreAnterior.HijoMatado")});
        ASSERT_TRUE(hijo.waitForFinished(60000));
        const QString salida = QString::fromLocal8Bit(hijo.readAll());
        const qsizetype en = salida.indexOf(QStringLiteral("MUERTE EN "));
        SCOPED_TRACE(QStringLiteral("kill %1: %2")
                         .arg(n)
                         .arg(en < 0 ? QStringLiteral("not killed") : salida.mid(en).section(u'\n', 0, 0))
                         .toStdString());
        // Death by a signal counts as a kill. A normal exit means the chosen call was never
        // reached, so it must be a success and ends the loop.
        if (hijo.exitStatus() == QProcess::CrashExit) {
            ++muertes;
        } else {
            ASSERT_EQ(hijo.exitCode(), 0) << salida.toStdString();
            completa = true;
        }
        const QByteArray ahora = leerTodo(fichero);
        // Evaluated before the next run touches the folder. The earlier file must be intact byte
        // by byte; a missing, empty or truncated one satisfies neither side.
        EXPECT_TRUE(ahora == anterior || esNuevaEntera())
            << "the filing file is neither the earlier one nor a whole new one";
        if (completa) {
            EXPECT_TRUE(esNuevaEntera());
        }

        // The next run: the new file, and nothing beside it.
        ejecutar(nueva());
        EXPECT_TRUE(resultado);
        EXPECT_TRUE(esNuevaEntera());
        EXPECT_EQ(enCarpeta(), QStringList{kNombreFichero});
        EXPECT_EQ(common_test::restosTemporales(temporales.path()), QStringList());
    }
    EXPECT_TRUE(completa);
    // If the chosen calls were never intercepted, the first child would finish normally and the
    // loop would end with no kill at all; this rules that out.
    EXPECT_GT(muertes, 3) << "the filing file's calls were counted";
}

TEST_F(PresentacionSobreAnterior, EachFailedCallIsToldByItsCauseAndKeepsTheEarlierFile) {
    const QByteArray anterior = hacerAnterior();
    ASSERT_FALSE(anterior.isEmpty());
    // The counting run is made over an existing file, as the rounds below are, so the calls have
    // the same sequence.
    quensora_test::llamadas::vigilar(carpeta);
    ejecutar(nueva());
    const int llamadas = quensora_test::llamadas::contadas();
    quensora_test::llamadas::desarmar();
    ASSERT_TRUE(resultado);
    ASSERT_GT(llamadas, 3);

    int fallidas = 0;
    for (int n = 1; n <= llamadas; ++n) {
        for (const int error : {EIO, ENOSPC, EACCES, EROFS}) {
            const QString idioma = (n + error) % 2 ? QStringLiteral("E") : QStringLiteral("C");
            SCOPED_TRACE(QStringLiteral("call %1, error %2, language %3").arg(n).arg(error).arg(idioma).toStdString());
            {
                QFile f(fichero);
                // The file is restored before the calls are armed and closed by the end of the
                // block, so these writes take no number. A tolerated failure in the previous round
                // will have replaced it with the new one.
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(anterior) == anterior.size());
            }
            run.parametro("IDIOMA", idioma);
            quensora_test::llamadas::vigilar(carpeta, n, error);
            const auto items = ejecutar(nueva());
            quensora_test::llamadas::desarmar();
            // Required whether the run succeeded or not: a failed one must remove its unfinished
            // files as well.
            EXPECT_EQ(enCarpeta(), QStringList{kNombreFichero});
            if (resultado) {
                // The failed call had a way round it.
                EXPECT_TRUE(esNuevaEntera());
                continue;
            }
            ++fallidas;
            // Compared byte by byte: a failed run may not alter the earlier file even if it would
            // still be readable.
            EXPECT_EQ(leerTodo(fichero), anterior);
            const QString causa = platform::systemErrorText(error, idioma);
            EXPECT_TRUE(std::any_of(
                items.begin(), items.end(),
                [&](const Item &i) { return i.codigo == QStringLiteral("107") && i.descripcion.contains(causa); }))
                << "no item names " << causa.toStdString() << "; last: " << items.back();
            EXPECT_TRUE(std::none_of(items.begin(), items.end(), [](const Item &i) {
                return i.codigo == QStringLiteral("098");
            })) << "a declaration whose filing file failed is told processed";
        }
    }
    EXPECT_GT(fallidas, 0);
}

}  // namespace

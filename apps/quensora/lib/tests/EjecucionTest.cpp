// Whole runs of the print module in-process, over the staged definition
// files: the items of the error file for good and broken data files, the
// error file's own safety, and the boxes of an unattended run.
#include "files/tests/PruebasQuensora.h"

#include "quensora/lib/clsMain.h"
#include "quensora/lib/clsQuensmod.h"

#include "printing/clsGestorProgreso.h"
#include "device/RecordingPrinter.h"
#include "printing/frmProgreso.h"
#include "testing/RecordingMessageBoxes.h"

#include <QPushButton>

using namespace quensora_pruebas;
using quensora::clsMain;
using quensora::clsQuensmod;

namespace {

// Writes a data file, lets clsMain carry out the whole run and compares the items left in the
// error file with those expected. Through the hook PrepararProcesador a test replaces stages of
// the clsQuensmod processor with callbacks, so it can isolate the reading of the data, make one
// stage fail or look at the loaded declaration. Data and parameters have to be in place before the
// run, and the error file is read after it. The Internet tests add a filing file to the run and
// check the batch rules, the file and its summary sheet.
const QString kNoPertenece = QStringLiteral("El registro no pertenece a ninguno de los formatos posibles.");

// The stages that later classes carry out, here all successful.
void etapasCorrectas(clsQuensmod &p) {
    p.booValidar = [](core::Coleccion &, core::Coleccion &) { return true; };
    p.booObtenerValoresImpresion = [](core::Coleccion &) { return true; };
    p.booObtenerFicheroPDF = [](core::Coleccion &, core::Coleccion &) { return true; };
    // The stage of the Internet summary sheet is not replaced here, so a test that runs through
    // `ejecutar` prints the module's own sheet.
    p.booImprimirDeclaracion = [](const QString &, core::Coleccion &) { return true; };
}

class Ejecuciones : public ::testing::Test {
protected:
    // Runs the module over the data lines; the items of the error file
    // without the opening "094" (checked on its own).
    std::vector<Item> ejecutar(const QStringList &lineas, bool etapas = true) {
        run.escribirDatos(lineas);
        clsMain principal(carpetaModimp());
        // Without the hook the module's own validation, PDF and printing stages stay in place.
        if (etapas) principal.PrepararProcesador = etapasCorrectas;
        resultado = principal.booRealizarDeclaraciones(run.parametros());
        // The two outcomes are kept apart because they can differ: a cancelled run returns true
        // from booRealizarDeclaraciones and false from booSinErrores.
        sinErrores = principal.booSinErrores();
        std::vector<Item> items = leerErrores(run.errores());
        // The first item is taken off only when it is the opening one, so a run that stopped
        // before writing it returns its items whole.
        if (!items.empty() && items.front().codigo == QStringLiteral("094")) {
            abertura = items.front();
            items.erase(items.begin());
        }
        return items;
    }
    QString r01(const QString &modelo = QStringLiteral("036")) {
        return reg(QStringLiteral("R01"), {{"MODELO", modelo}, {"EJERCICIO", QStringLiteral("2005")}});
    }
    // The record has a NIF and no name, which is enough for the replaced stages but not for the
    // module's own validation.
    QString r05() { return reg(QStringLiteral("R05"), {{"NIF", QStringLiteral("12345678Z")}}); }

    // As the first member it records boxes before the others are built and until they are gone.
    testing_support::ScopedRecordingBoxes boxes;
    Ejecucion run;
    Registros reg;
    Item abertura;
    bool resultado = false;
    bool sinErrores = false;
};

// Number 0 with an empty reference is used for an item that belongs to no declaration, such as a
// record of unknown format.
Item men(const char *codigo, int n, const QString &ref, const QString &texto) {
    return {QString::fromLatin1(codigo), QStringLiteral("MEN"), n, ref, texto};
}
Item grv(const char *codigo, int n, const QString &ref, const QString &texto) {
    return {QString::fromLatin1(codigo), QStringLiteral("GRV"), n, ref, texto};
}

TEST_F(Ejecuciones, AGoodDeclarationIsNumberedOneAndClosedProcessed) {
    // The R04 record leaves its reference blank, so the default one made from the declaration's
    // number is used: 1 gives REF0000001.
    const auto items = ejecutar({r01(), reg(QStringLiteral("R04")), r05()});
    EXPECT_EQ(
        items,
        (std::vector<Item>{men("098", 1, QStringLiteral("REF0000001"), QStringLiteral("Declaración procesada."))}));
    EXPECT_EQ(abertura.codigo, QStringLiteral("094"));
    // The opening item belongs to no declaration and shows dashes where the reference goes.
    EXPECT_EQ(abertura.referencia, QStringLiteral("----------"));
    EXPECT_TRUE(abertura.descripcion.startsWith(QStringLiteral("Comienza el proceso del fichero de datos ")));
    EXPECT_TRUE(resultado);
    EXPECT_TRUE(sinErrores);
    EXPECT_TRUE(boxes->boxes().isEmpty());
    // Nothing but the expected files may be left in the folder of the run.
    EXPECT_TRUE(run.restos().isEmpty()) << run.restos().join(u' ').toStdString();
}

TEST_F(Ejecuciones, TheDeclarationsOwnReferenceReplacesTheDefaultOne) {
    const auto items =
        ejecutar({r01(), reg(QStringLiteral("R04"), {{"REFERENCIA", QStringLiteral("MIREF")}}), r05(), r01(), r05()});
    // The second declaration gets REF0000002 although no default was used before it: the default
    // follows the declaration's number, not the count of defaults given.
    EXPECT_EQ(items, (std::vector<Item>{
                         men("098", 1, QStringLiteral("MIREF"), QStringLiteral("Declaración procesada.")),
                         men("098", 2, QStringLiteral("REF0000002"), QStringLiteral("Declaración procesada."))}));
}

TEST_F(Ejecuciones, BrokenDataFilesGiveTheirItems) {
    struct Caso {
        const char *nombre;
        QStringList lineas;
        std::vector<Item> items;
    };
    const QString sin = QStringLiteral("REF0000001");
    // The cases show two levels of failure. A record of unknown or excessive length or format
    // belongs to no declaration, so its item has number 0, no reference and no closing item. A
    // fault in the order or number of records belongs to declaration 1, which is then closed with
    // 099. A file of blank lines counts as one without declarations and gives 304, the same code
    // as a missing file.
    const std::vector<Caso> casos = {
        {"unknown record",
         {r01(), QStringLiteral("XYZ basura"), r05()},
         {grv("050", 0, {}, QStringLiteral("Error de formato en el registro  - ") + kNoPertenece)}},
        {"R03 first",
         {reg(QStringLiteral("R03")), r05()},
         {grv("050", 1, sin,
              QStringLiteral("Error de formato en el registroEl primer registro de la declaración no es de tipo R01.")),
          men("099", 1, sin, QStringLiteral("La declaración no se ha procesado."))}},
        {"two R05",
         {r01(), r05(), r05()},
         {grv("050", 1, sin,
              QStringLiteral("Error de formato en el registroLa declaración debe tener un único registro R05.")),
          men("099", 1, sin, QStringLiteral("La declaración no se ha procesado."))}},
        {"blank lines only",
         {QStringLiteral("   "), QString()},
         {grv("304", 0, {},
              QStringLiteral("El fichero de datos no existe, no se puede leer o no tiene ninguna declaración: ") +
                  run.datos())}},
        {"longer than any format",
         {r01(), QString(2000, u'R')},
         {grv("050", 0, {},
              QStringLiteral("Error de formato en el registro  - ") + clsMain::strRegistroDemasiadoLargo())}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The stages are the successful ones, so the items come from reading and checking the
        // records.
        EXPECT_EQ(ejecutar(c.lineas), c.items);
        EXPECT_FALSE(resultado);
        EXPECT_FALSE(sinErrores);
    }
}

// Started once, the module reads the data file again as a fresh run would:
// its items, numbering and error file start afresh.
TEST_F(Ejecuciones, AStartedModuleReadsTheDataFileAgainAsAFreshRun) {
    clsMain principal(carpetaModimp());
    EXPECT_FALSE(principal.booRealizarDeNuevo());  // nothing started yet
    principal.PrepararProcesador = etapasCorrectas;
    // The first run fails on its second R05, so any item or number carried over would show in the
    // second one.
    run.escribirDatos({r01(), r05(), r05()});
    EXPECT_FALSE(principal.booRealizarDeclaraciones(run.parametros()));

    // The data file is rewritten under the same path, and the second run is given no parameters of
    // its own.
    run.escribirDatos({r01(), r05(), r01(), r05()});
    EXPECT_TRUE(principal.booRealizarDeNuevo());
    EXPECT_TRUE(principal.booSinErrores());
    std::vector<Item> items = leerErrores(run.errores());
    ASSERT_FALSE(items.empty());
    // The opening item stands first again and no 050 of the first run is left.
    EXPECT_EQ(items.front().codigo, QStringLiteral("094"));
    items.erase(items.begin());
    // Numbering restarts at 1, and with it the default references.
    EXPECT_EQ(items, (std::vector<Item>{
                         men("098", 1, QStringLiteral("REF0000001"), QStringLiteral("Declaración procesada.")),
                         men("098", 2, QStringLiteral("REF0000002"), QStringLiteral("Declaración procesada."))}));
    EXPECT_TRUE(boxes->boxes().isEmpty());
    EXPECT_TRUE(run.restos().isEmpty()) << run.restos().join(u' ').toStdString();
}

TEST_F(Ejecuciones, AMissingDataFileIsAnItem) {
    run.parametro("FICHERODATOS", run.ruta(QStringLiteral("NOESTA.TXT")));
    clsMain principal(carpetaModimp());
    EXPECT_FALSE(principal.booRealizarDeclaraciones(run.parametros()));
    const auto items = leerErrores(run.errores());
    // The file is read whole here, so the item of the missing data file comes second, behind the
    // opening one.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].codigo, QStringLiteral("304"));
    EXPECT_TRUE(items[1].descripcion.endsWith(QStringLiteral("NOESTA.TXT")));
}

TEST_F(Ejecuciones, TheModulesOwnValidationReportsItsFindings) {
    // No name of the declarant: the print module's rules find it.
    const auto items = ejecutar({r01(), r05()}, false);
    EXPECT_EQ(items,
              (std::vector<Item>{
                  grv("095", 1, {}, QStringLiteral("Falta un dato obligatorio:Apellidos y nombre o razón social")),
                  men("099", 1, QStringLiteral("REF0000001"), QStringLiteral("La declaración no se ha procesado."))}));
}

TEST_F(Ejecuciones, AStageThatFailsWithoutAFindingFailsTheDeclarationNamingTheStep) {
    run.escribirDatos({r01(), r05()});
    clsMain principal(carpetaModimp());
    principal.PrepararProcesador = [](clsQuensmod &p) {
        p.booValidar = [](core::Coleccion &, core::Coleccion &) { return true; };
        // The stage returns false and adds nothing to the findings it is given. The module then
        // writes a 302 of its own with the text of the step it was in, so the failure does not go
        // by with just the closing 099.
        p.booObtenerFicheroPDF = [](core::Coleccion &, core::Coleccion &) { return false; };
    };
    EXPECT_FALSE(principal.booRealizarDeclaraciones(run.parametros()));
    auto items = leerErrores(run.errores());
    ASSERT_FALSE(items.empty());
    items.erase(items.begin());
    const QString ref = QStringLiteral("REF0000001");
    // The 302 comes before the closing item and carries the same number and reference.
    EXPECT_EQ(items, (std::vector<Item>{grv("302", 1, ref,
                                            QStringLiteral("La declaración no se ha procesado en el paso: Generando "
                                                           "los datos del código de barras ...")),
                                        men("099", 1, ref, QStringLiteral("La declaración no se ha procesado."))}));
}

TEST_F(Ejecuciones, AFailedDeclarationStopsTheRun) {
    // The lines make three declarations: a good one, one with two R05 records and another good
    // one.
    const auto items = ejecutar({r01(), r05(), r01(), r05(), r05(), r01(), r05()});
    // Three items are the 098 of the first declaration and the 050 and 099 of the second; the
    // third, although correct, leaves none.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].codigo, QStringLiteral("098"));
    EXPECT_EQ(items[1].codigo, QStringLiteral("050"));
    EXPECT_EQ(items[2],
              men("099", 2, QStringLiteral("REF0000002"), QStringLiteral("La declaración no se ha procesado.")));
}

TEST_F(Ejecuciones, InternetModeRefusesAFormOfAnotherModel) {
    // The filing file's name ends in the model 036, and the second declaration below is of model
    // 037.
    run.parametro("FICHEROINTERNET", run.ruta(QStringLiteral("2005A00I12345678.036")));
    const auto items = ejecutar({r01(), r05(), r01(QStringLiteral("037")), r05()});
    // The refusal stands before the 098 of the first declaration and has neither number nor
    // reference. The first declaration is still processed, but no filing file is made.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(
        items[0],
        grv("186", 0, {}, QStringLiteral("El modelo de la declaración no es el del fichero de Internet. Modelo:037")));
    EXPECT_EQ(items[1].codigo, QStringLiteral("098"));
    EXPECT_FALSE(QFile::exists(run.ruta(QStringLiteral("2005A00I12345678.036"))));
}

TEST_F(Ejecuciones, AnErrorFileOfAnEarlierRunIsEmptiedFirst) {
    // This run fails on purpose to leave items in the file; the check after it proves that there
    // is something to empty.
    ejecutar({r01(), reg(QStringLiteral("R03")), r05(), r05()});
    ASSERT_FALSE(leerErrores(run.errores()).empty());
    const auto items = ejecutar({r01(), r05()});
    EXPECT_EQ(abertura.codigo, QStringLiteral("094"));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].codigo, QStringLiteral("098"));
}

TEST_F(Ejecuciones, AForeignFileAtTheErrorPathIsLeftAlone) {
    // One content is a line of text and the other is control bytes; neither is an error file, so
    // the run has to give up although its data are good.
    for (const QByteArray &contenido : {QByteArray("no es un fichero de errores\r\n"), QByteArray("\x01\x02\x03")}) {
        {
            // The inner block closes the file, so the content is on disk before the module looks
            // at it.
            QFile f(run.errores());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(contenido);
        }
        run.escribirDatos({r01(), r05()});
        clsMain principal(carpetaModimp());
        principal.PrepararProcesador = etapasCorrectas;
        EXPECT_FALSE(principal.booRealizarDeclaraciones(run.parametros()));
        EXPECT_FALSE(principal.booSinErrores());
        QFile f(run.errores());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The comparison is byte by byte, so not even an opening item may have been added.
        EXPECT_EQ(f.readAll(), contenido);
    }
}

TEST_F(Ejecuciones, AnErrorPathThatIsALinkIsNotFollowed) {
    const QString destino = run.ruta(QStringLiteral("OTRO.TXT"));
    {
        QFile f(destino);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("intacto");
    }
    // The first argument is the existing file and the second the link, so the error path of the
    // run points to the other file.
    ASSERT_TRUE(QFile::link(destino, run.errores()));
    ejecutar({r01(), r05()});
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("intacto"));
    // The run fails rather than going on without an error file.
    EXPECT_FALSE(resultado);
}

TEST_F(Ejecuciones, AFailedStartUpIsWrittenWithItsStep) {
    // A printer layout that does not load: the start-up fails after the
    // error file is known.
    QTemporaryDir carpeta;
    for (const char *sub : {"_PRN", "_OBJ"}) QDir().mkpath(carpeta.filePath(QString::fromLatin1(sub)));
    // F_LOG.TXT, the layout of the error file, is the one left out.
    for (const char *f : {"_PRN/PAR_ENTRADA.TXT", "_PRN/F_ENT.TXT", "_PRN/F_PDF.TXT", "_PRN/F_XML.TXT",
                          "_PRN/MENSAJES.TXT", "_OBJ/OBJ_OBJ.TXT", "_OBJ/OBJ_PRO.TXT"})
        ASSERT_TRUE(
            QFile::copy(carpetaModimp() + u'/' + QString::fromLatin1(f), carpeta.filePath(QString::fromLatin1(f))));
    run.escribirDatos({r01(), r05()});
    clsMain principal(carpeta.path());
    EXPECT_FALSE(principal.booRealizarDeclaraciones(run.parametros()));
    const auto items = leerErrores(run.errores());
    ASSERT_FALSE(items.empty());
    // F_LOG.TXT is missing: the boxes of the failed load and the start-up's
    // own item, written with the layout built in.
    EXPECT_EQ(items.back(), grv("300", 0, {},
                                QStringLiteral("No se ha podido iniciar el módulo de impresión. Paso: Cargando el "
                                               "gestor de Errores ...")));
    // The last item is skipped because it was checked above. The rest being all 301 also shows
    // that the run wrote no opening 094.
    for (size_t i = 0; i + 1 < items.size(); ++i) EXPECT_EQ(items[i].codigo, QStringLiteral("301"));
    EXPECT_FALSE(principal.booSinErrores());
}

TEST_F(Ejecuciones, ACancelDuringTheSecondDeclarationEndsItAndTheRun) {
    run.escribirDatos({r01(), r05(), r01(), r05(), r01(), r05()});
    clsMain principal(carpetaModimp());
    int impresas = 0;
    principal.PrepararProcesador = [&](clsQuensmod &p) {
        // The successful stages go in first, since they also set the printing callback that is
        // replaced next.
        etapasCorrectas(p);
        p.booImprimirDeclaracion = [&](const QString &, core::Coleccion &) {
            // The cancel is pressed while the second declaration prints, and the callback still
            // returns true, so the run has to notice the cancel by itself and not through a failed
            // stage.
            if (++impresas == 2) {
                // The user presses Cancel and confirms inside the window.
                printing::frmProgreso &ventana = principal.clsGestorProgreso->ventana();
                ventana.cmdCancelar->click();
                ventana.cmdSi->click();
            }
            return true;
        };
    };
    EXPECT_TRUE(principal.booRealizarDeclaraciones(run.parametros()));
    // The third declaration does not reach printing.
    EXPECT_EQ(impresas, 2);
    auto items = leerErrores(run.errores());
    // The opening item and four more: the cancelled declaration gets its 111 and 099, then the run
    // adds a 303 with number 2 and no reference.
    ASSERT_EQ(items.size(), 5u);
    items.erase(items.begin());
    const QString ref2 = QStringLiteral("REF0000002");
    EXPECT_EQ(items,
              (std::vector<Item>{men("098", 1, QStringLiteral("REF0000001"), QStringLiteral("Declaración procesada.")),
                                 men("111", 2, ref2, QStringLiteral("Proceso cancelado por el usuario.")),
                                 men("099", 2, ref2, QStringLiteral("La declaración no se ha procesado.")),
                                 grv("303", 2, {}, QStringLiteral("El proceso se ha cancelado antes de terminar."))}));
    EXPECT_FALSE(principal.booSinErrores());
    EXPECT_TRUE(boxes->boxes().isEmpty());
}

// A valid NIF of a natural person for each number.
QString nif(int numero) {
    static const char letras[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    // The number is filled with zeros to eight digits, and its remainder by 23 picks the letter. 1
    // gives 00000001R; 12345678 leaves 14 and gives 12345678Z, the NIF used in the other tests.
    return QStringLiteral("%1").arg(numero, 8, 10, QChar(u'0')) + QChar::fromLatin1(letras[numero % 23]);
}

class Internet : public Ejecuciones {
protected:
    // The file name ends in 036, the model r01() writes by default, so the model check lets these
    // declarations through.
    void SetUp() override {
        fichero = run.ruta(QStringLiteral("2005A00I12345678.036"));
        run.parametro("FICHEROINTERNET", fichero);
    }
    // Every declaration gets a NIF of its own unless the caller passes another function, because a
    // repeated declarant is refused.
    QStringList declaraciones(int n, const std::function<QString(int)> &nifDe = nif) {
        QStringList l;
        for (int i = 1; i <= n; ++i)
            l << r01() << reg(QStringLiteral("R05"), {{"NIF", nifDe(i)}, {"NOM", QStringLiteral("NOMBRE %1").arg(i)}});
        return l;
    }
    // The run with the summary sheet's stage in place.
    std::vector<Item> ejecutarConHoja(const QStringList &lineas) {
        run.escribirDatos(lineas);
        clsMain principal(carpetaModimp());
        principal.PrepararProcesador = [this](clsQuensmod &p) {
            etapasCorrectas(p);
            // In place of printing, the callback notes how many declarations the batch holds.
            // `hojas` stays 0 when the batch is refused before the sheet.
            p.booImprimirHojaInternet = [this](const core::Coleccion &lote) {
                hojas = lote.Count();
                return true;
            };
        };
        resultado = principal.booRealizarDeclaraciones(run.parametros());
        sinErrores = principal.booSinErrores();
        auto items = leerErrores(run.errores());
        // The first item is dropped as the opening one without looking at its code.
        if (!items.empty()) items.erase(items.begin());
        return items;
    }
    QString fichero;
    int hojas = 0;
};

TEST_F(Internet, TwoDeclarationsMakeTheFilingFile) {
    const auto items = ejecutarConHoja(declaraciones(2));
    ASSERT_EQ(items.size(), 2u) << (items.empty() ? Item{} : items.back());
    EXPECT_EQ(items[0].codigo, QStringLiteral("098"));
    EXPECT_EQ(items[1].codigo, QStringLiteral("098"));
    EXPECT_TRUE(QFile::exists(fichero));
    EXPECT_EQ(hojas, 2);
    EXPECT_TRUE(sinErrores);
    QStringList restos = run.restos();
    // The filing file lies in the folder of the run and is meant to stay, so it is taken out
    // before checking for leftovers.
    restos.removeAll(QStringLiteral("2005A00I12345678.036"));
    EXPECT_TRUE(restos.isEmpty()) << restos.join(u' ').toStdString();
}

TEST_F(Internet, ASheetThatDoesNotComeOutFailsTheBatchNamingWhy) {
    device::ScopedRecordingPrinters impresoras;
    run.parametro("IMPRESORA", QStringLiteral("RECORDING"));
    // The printer has to refuse before the run begins. The run goes through `ejecutar`, which
    // keeps the module's own sheet stage.
    impresoras.printer(QStringLiteral("RECORDING"))->refuseDocuments = true;
    const auto items = ejecutar(declaraciones(1));
    ASSERT_EQ(items.size(), 2u);
    // The declaration's own stages succeeded, yet it is closed with 099: in a batch for filing it
    // counts as processed once the sheet has come out.
    EXPECT_EQ(items[0].codigo, QStringLiteral("099")) << "told processed";
    EXPECT_EQ(items[1], grv("308", 1, {},
                            QStringLiteral("No se ha podido imprimir el documento: La impresora 'RECORDING' no acepta "
                                           "el documento.")));
    EXPECT_FALSE(sinErrores);
}

TEST_F(Internet, TheSameDeclarantTwiceIsRefused) {
    const auto items = ejecutarConHoja(
        declaraciones(2, [](int i) { return i == 1 ? QStringLiteral("12345678z") : QStringLiteral("12345678Z"); }));
    // Two items for the declarations and one for the batch, which is refused as a whole: no file
    // and no sheet.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2], grv("110", 2, QStringLiteral("-----------"),
                            QStringLiteral("El declarante aparece en más de una declaración: 12345678Z")));
    EXPECT_FALSE(QFile::exists(fichero));
    EXPECT_EQ(hojas, 0);
}

TEST_F(Internet, MoreThanTwentyFiveDeclarationsAreRefused) {
    // One more than the 25 that the finding gives as the maximum.
    const auto items = ejecutarConHoja(declaraciones(26));
    ASSERT_EQ(items.size(), 27u);
    // Items 0 to 25 belong to the 26 declarations, so index 26 is the item of the batch.
    EXPECT_EQ(items[26], grv("105", 26, QStringLiteral("----------"),
                             QStringLiteral("El fichero de Internet admite como máximo 25 declaraciones.")));
    EXPECT_FALSE(QFile::exists(fichero));
    EXPECT_EQ(hojas, 0);
}

TEST_F(Internet, TheSummarySheetAndItsListingArePrinted) {
    device::ScopedRecordingPrinters impresoras;
    run.parametro("IMPRESORA", QStringLiteral("RECORDING"));
    for (int n : {1, 3}) {
        SCOPED_TRACE(n);
        // Forgets the document of the previous pass, so the pages and texts below belong to this
        // one.
        impresoras.printer(QStringLiteral("RECORDING"))->clear();
        const auto items = ejecutar(declaraciones(n));
        ASSERT_EQ(items.size(), static_cast<size_t>(n));
        for (const Item &i : items) EXPECT_EQ(i.codigo, QStringLiteral("098"));
        EXPECT_TRUE(sinErrores);
        device::RecordingPrinter *impresora = impresoras.printer(QStringLiteral("RECORDING"));
        // One document in both passes: a single page for one declaration, and a second page with
        // the listing for three.
        ASSERT_EQ(impresora->pagesPerDocument(), QList<int>{n == 1 ? 1 : 2});
        QStringList textos;
        for (const auto &t : impresora->texts()) textos << t.text.trimmed();
        EXPECT_TRUE(textos.contains(nif(1))) << textos.join(u'|').toStdString();
        EXPECT_TRUE(textos.contains(QStringLiteral("036")));
        // The name may have folders in front of it on its line, so the end of the text is
        // compared.
        EXPECT_TRUE(std::any_of(textos.begin(), textos.end(),
                                [](const QString &t) { return t.endsWith(QStringLiteral("2005A00I12345678.036")); }));
        // With one declaration there is no listing, so no text may be exactly "3".
        EXPECT_EQ(textos.contains(QStringLiteral("3")), n == 3) << "the listing's row numbers";
        // Each pass has to make its own filing file.
        QFile::remove(fichero);
    }
}

// The summary sheet names the filing file whole, on lines that each start
// at a folder, its size grouped by thousands with the separator of the
// run's language, and the print job (the name of its PDF file) in that
// language.
TEST_F(Internet, TheSummarySheetShowsTheWholePathAndTheSizeInTheRunsLanguage) {
    device::ScopedRecordingPrinters impresoras;
    run.parametro("IMPRESORA", QStringLiteral("RECORDING"));
    // A path longer than a line of the sheet, in folders as a user's are.
    const QString carpeta =
        run.ruta(QStringLiteral("home/usuario-de-prueba/Documents/Corvane/Internet/Presentaciones de 2005"));
    ASSERT_TRUE(QDir().mkpath(carpeta));
    fichero = carpeta + QStringLiteral("/2005A00I12345678.036");
    // The checks below allow 60 characters to a line, so a shorter path would not have to be
    // split.
    ASSERT_GT(fichero.size(), 60);
    run.parametro("FICHEROINTERNET", fichero);
    struct Caso {
        const char *idioma, *documento;
    };
    for (const Caso &c :
         {Caso{"C", "Modelo 036/037 - Hoja Internet"}, Caso{"E", "036/037 eredua - Interneteko orria"}}) {
        SCOPED_TRACE(c.idioma);
        run.parametro("IDIOMA", QString::fromLatin1(c.idioma));
        device::RecordingPrinter *impresora = impresoras.printer(QStringLiteral("RECORDING"));
        impresora->clear();
        QStringList lineas;
        // Twelve declarations make a file of more than 999 bytes, which the size check needs.
        for (int i = 1; i <= 12; ++i)
            lineas << r01()
                   << reg(QStringLiteral("R05"),
                          {{"NIF", nif(i)}, {"NOM", QStringLiteral("NOMBRE Y APELLIDOS %1").arg(i * 7919)}});
        const auto items = ejecutar(lineas);
        ASSERT_FALSE(items.empty());
        for (const Item &i : items) EXPECT_EQ(i.codigo, QStringLiteral("098")) << i;
        const qint64 bytes = QFileInfo(fichero).size();
        ASSERT_GT(bytes, 999) << "a size with thousands";
        QString tamano = QString::number(bytes);
        // Points are put in from the right, so the positions still to come do not move. 1234567
        // becomes 1234.567 and then 1.234.567; 123456 stops at 0 and gets no leading point.
        for (qsizetype i = tamano.size() - 3; i > 0; i -= 3) tamano.insert(i, u'.');

        QStringList textos;
        QList<double> filas;
        for (const auto &t : impresora->texts()) {
            textos << t.text.trimmed();
            filas << t.y;
        }
        EXPECT_TRUE(textos.contains(tamano)) << tamano.toStdString() << " in " << textos.join(u'|').toStdString();
        // The path's lines, one under the other on the first sheet.
        QStringList ruta;
        // A text is taken as the next piece when the pieces found so far followed by it are still
        // the beginning of the path. Empty texts would match at any point and are skipped, and no
        // more than three pieces are taken.
        for (int i = 0; i < textos.size(); ++i)
            if (!textos[i].isEmpty() && fichero.startsWith(ruta.join(QString()) + textos[i]) && ruta.size() < 3)
                ruta << textos[i];
        // The pieces put together must give the whole path, with nothing cut or repeated.
        EXPECT_EQ(ruta.join(QString()), fichero) << textos.join(u'|').toStdString();
        EXPECT_GE(ruta.size(), 2);
        // Every piece but the last ends in a slash, so the next line starts at a folder or at the
        // file name.
        for (int i = 0; i + 1 < ruta.size(); ++i) EXPECT_TRUE(ruta[i].endsWith(u'/')) << ruta[i].toStdString();
        for (const QString &l : ruta) EXPECT_LE(l.size(), 60);
        QStringList documentos;
        for (const auto &o : impresora->operations)
            if (o.kind == device::RecordingPrinter::Operation::End) documentos << o.begunAs;
        // One finished document per pass, under the name in the language of the run.
        EXPECT_EQ(documentos, QStringList{QString::fromUtf8(c.documento)});
        QFile::remove(fichero);
    }
}

// A start-up that fails because F_LOG.TXT is missing writes its items with the built-in layout.
// Byte equality keeps that file readable in the same way as any other error file, so a change to
// one has to be made in the other.
TEST(FormatoErrores, TheBuiltInLayoutIsTheInstalledOne) {
    QFile f(carpetaModimp() + QStringLiteral("/_PRN/F_LOG.TXT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(clsMain::strFormatoErroresInterno()));
}

}  // namespace

namespace {

// Whether any text of the data, however deep, is exactly `texto`.
bool contiene(const core::Coleccion &datos, const QString &texto) {
    for (const core::Variant &v : datos) {
        // A member that is not a collection gives a null pointer here and is compared as text; a
        // collection is searched inside and not compared itself.
        if (const auto dentro = v.as<core::Coleccion>()) {
            if (contiene(*dentro, texto)) return true;
        } else if (v.toString().trimmed() == texto) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The parameter that says the data file is in the OEM code page is read as
// written by hand: any letter case, blanks around it.
TEST_F(Ejecuciones, TheDataFilesCodePageIsReadWhateverTheCaseAndBlanksOfItsParameter) {
    // The letter Ñ has different bytes in the OEM and ANSI code pages, so the name comes out right
    // only when the file is read in the one it was written in.
    const QString nombre = QStringLiteral("PEÑA IBAÑEZ");
    for (const char *valor : {"ASCII", "ascii", " Ascii "}) {
        SCOPED_TRACE(valor);
        run.parametro("TIPOCARACTERES", QString::fromLatin1(valor));
        {
            QFile f(run.datos());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The lines are written here in OEM bytes, the code page the parameter announces.
            for (const QString &l :
                 {r01(), reg(QStringLiteral("R05"), {{"NIF", QStringLiteral("12345678Z")}, {"NOM", nombre}})})
                f.write(platform::toOem(l) + "\r\n");
        }
        // Set anew in each pass, so a validation that is not reached fails the check below.
        bool leido = false;
        clsMain principal(carpetaModimp());
        principal.PrepararProcesador = [&](clsQuensmod &p) {
            etapasCorrectas(p);
            // Validation is given the loaded declaration, which makes it the place to look for the
            // name; it is replaced after the successful stages, which would otherwise overwrite
            // it.
            p.booValidar = [&](core::Coleccion &datos, core::Coleccion &) {
                leido = contiene(datos, nombre);
                return true;
            };
        };
        EXPECT_TRUE(principal.booRealizarDeclaraciones(run.parametros()));
        EXPECT_TRUE(leido) << "the name read in the code page the parameter names";
    }
}

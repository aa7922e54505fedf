// The paper forms and their copies, printed on the recording printer over
// the staged page layouts, object definitions and messages.
#include "files/tests/PruebasQuensora.h"

#include "quensora/lib/FuncGenerales.h"
#include "quensora/lib/clsImprimir.h"

#include "core/Currency.h"
#include "objects/clsgestorObjetos.h"
#include "printing/ClsProcesadorImpresion.h"
#include "printing/clsGestorMensajes.h"
#include "printing/clsGestorParametros.h"
#include "printing/clsGestorProgreso.h"
#include "printing/clsInterfazAlmac.h"
#include "device/RecordingPrinter.h"
#include "testing/RecordingMessageBoxes.h"

using namespace quensora_pruebas;
using core::Coleccion;
using core::Variant;

namespace {

using Op = device::RecordingPrinter::Operation;

// Builds a clsImprimir by hand over the staged definition files and lets it print to a recorder,
// so tests can look at single print operations without a PDF. SetUp loads the definitions, creates
// the general objects in datos and hands imprimir the addresses of the fixture's own members. A
// test then changes datos or the copy counts, calls a print method and examines the recorded
// operations, the progress and the message boxes.
class Imprimir : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // The order matters: the general objects are created from the loaded definitions, and asignar
    // can only write to an object that is already in datos.
    void SetUp() override {
        almacen.strFicheroObjetos(carpetaModimp() + QStringLiteral("/_OBJ/OBJ_OBJ.TXT"));
        almacen.strFicheroPropiedades(carpetaModimp() + QStringLiteral("/_OBJ/OBJ_PRO.TXT"));
        ASSERT_TRUE(gestor.booCargarGestorObjetos(almacen));
        ASSERT_TRUE(quensora::FuncGenerales::booCrearObjetosGenerales(gestor, datos));
        asignar("DECLARANTE", "NIF", QStringLiteral("12345678Z"));
        mensajes.strFicheroMensajes(carpetaModimp() + QStringLiteral("/_PRN/MENSAJES.TXT"));
        ASSERT_TRUE(mensajes.booCargarTabla());
        ASSERT_TRUE(parametros.booCargar_FicConfiguracion(carpetaModimp() + QStringLiteral("/_PRN/PAR_ENTRADA.TXT")));
        copias("1", "1");
        ASSERT_TRUE(procesador.booCargar(carpetaModimp() + QStringLiteral("/_PRN/DEF_IMP.TXT")));
        procesador.strRutaArchivo(carpetaModimp() + QStringLiteral("/_WMF"));
        imprimir.clsGestorObjetos = &gestor;
        imprimir.clsGestorParametros = &parametros;
        imprimir.clsGestorMensajes = &mensajes;
        imprimir.clsProcesadorImpresion = &procesador;
        imprimir.clsGestorProgreso = &progreso;
        imprimir.colDatos = &datos;
        imprimir.strIdioma = QStringLiteral("C");
        imprimir.strCarpetaPrograma = carpetaModimp();
    }
    // The object must exist in datos, since its collection is fetched and dereferenced here. A
    // failed assertion leaves this helper only; the calling test goes on.
    void asignar(const char *objeto, const char *propiedad, const QString &valor) {
        const QString o = QString::fromLatin1(objeto);
        ASSERT_TRUE(
            gestor.booAsignarValor(o, QString::fromLatin1(propiedad), Variant(valor), *datos.Item(o).as<Coleccion>()));
    }
    // A failed check and an empty text when the loaded data lack the value.
    QString valor(const char *objeto, const char *propiedad) {
        return quensora_pruebas::valorCargado(datos, objeto, propiedad);
    }
    // The copy counts as the parameter file gives them.
    void copias(const QString &adm, const QString &interesado) {
        const QString ini = dir.filePath(QStringLiteral("PARAMETROS.INI"));
        platform::writeIniString(ini, QStringLiteral("Parametros"), QStringLiteral("COPIASADMINISTRACION"), adm);
        platform::writeIniString(ini, QStringLiteral("Parametros"), QStringLiteral("COPIASINTERESADO"), interesado);
        bool aceptado = false;
        ASSERT_TRUE(parametros.booCargar_FicParametros(ini, aceptado));
    }
    // Expected texts come from the same message table the sheets are printed with, so rewording a
    // message does not break the tests.
    QString mensaje(const char *codigo, const char *idioma = "C") {
        return mensajes.strMensaje(QString::fromLatin1(codigo), QStringLiteral("MEN"), QString::fromLatin1(idioma));
    }
    device::RecordingPrinter &impresora() { return *printers.current(); }
    // Printed texts are trimmed before the comparison, so texto must have no blanks at either end
    // to be found.
    bool imprime(const QString &texto) {
        for (const Op &op : impresora().texts())
            if (op.text.trimmed() == texto) return true;
        return false;
    }
    // A picture for the barcode of the administration copies.
    QString codigoDeBarras() {
        // What the image shows does not matter, as the recorder is only asked whether a narrow
        // picture was printed. The file disappears with the temporary folder.
        const QString ruta = dir.filePath(QStringLiteral("BARRAS.BMP"));
        QImage imagen(300, 60, QImage::Format_Mono);
        imagen.fill(0);
        EXPECT_TRUE(imagen.save(ruta, "BMP"));
        return ruta;
    }

    // Both recorders are declared ahead of the print objects, so they are constructed before them
    // and destroyed after them.
    testing_support::ScopedRecordingBoxes boxes;
    device::ScopedRecordingPrinters printers;
    printing::clsInterfazAlmac almacen;
    objects::clsgestorObjetos gestor;
    printing::clsGestorMensajes mensajes;
    printing::clsGestorParametros parametros;
    printing::clsGestorProgreso progreso;
    printing::ClsProcesadorImpresion procesador;
    quensora::clsImprimir imprimir;
    Coleccion datos;
};

TEST_F(Imprimir, NoCopiesPrintNothingAndStillMoveTheProgressOn) {
    copias("0", "0");
    EXPECT_TRUE(imprimir.booImprimirDeclaracion036());
    EXPECT_TRUE(impresora().operations.isEmpty());
    // The full share of 30 is reached although nothing was printed, so the progress does not
    // depend on the number of copies.
    EXPECT_EQ(progreso.curProgreso(), core::Currency::fromDouble(30));
    EXPECT_TRUE(imprimir.booImprimirDeclaracion037());
    EXPECT_TRUE(impresora().operations.isEmpty());
    for (const auto &b : boxes->boxes()) ADD_FAILURE() << b.title << ": " << b.text;
}

TEST_F(Imprimir, Form036PrintsTheAdministrationCopiesFirstEachADocumentThenTheTaxpayers) {
    copias("2", "1");
    asignar("OTROS", "PDF_BMP_01", codigoDeBarras());
    ASSERT_TRUE(imprimir.booImprimirDeclaracion036());
    // Two administration copies and one taxpayer copy, each a document of one page. The lists
    // below have one slot for each of these documents.
    EXPECT_EQ(impresora().pagesPerDocument(), (QList<int>{1, 1, 1})) << "an empty declaration prints its first sheet";
    // The barcode on the administration copies only, the note on the taxpayer's.
    int documento = 0;
    QList<int> barras = {0, 0, 0};
    QList<QStringList> ejemplares = {{}, {}, {}};
    // Operations belong to the current slot until an End moves on to the next: slots 0 and 1 are
    // the administration's, slot 2 the taxpayer's. The width limit tells the barcode from wider
    // pictures on the sheet, which are not counted.
    for (const Op &op : impresora().operations) {
        if (op.kind == Op::End)
            ++documento;
        else if (op.kind == Op::Picture && op.width < 6000)
            ++barras[documento];
        else if (op.kind == Op::Text)
            ejemplares[documento] << op.text.trimmed();
    }
    EXPECT_EQ(barras, (QList<int>{1, 1, 0}));
    EXPECT_TRUE(ejemplares[0].contains(mensaje("380")));
    EXPECT_TRUE(ejemplares[2].contains(mensaje("381")));
    EXPECT_TRUE(ejemplares[2].contains(mensaje("160")));
    EXPECT_FALSE(ejemplares[0].contains(mensaje("160")));
    // Printing changes datos: the name assigned at the start of the test is gone once the
    // taxpayer's copy is done.
    EXPECT_EQ(valor("OTROS", "PDF_BMP_01"), QString()) << "a taxpayer copy leaves the barcode names empty";
    EXPECT_EQ(progreso.curProgreso(), core::Currency::fromDouble(30));
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(Imprimir, TheExportersSheetPrintsOnlyWhenItsRequestIsNotBlank) {
    copias("1", "0");
    // Blank here is a single space and not an empty text. It leaves the first sheet alone, while
    // "X" adds a second page to the same document.
    for (const auto &[solicitud, paginas] : {std::pair{QStringLiteral(" "), 1}, std::pair{QStringLiteral("X"), 2}}) {
        // Without clearing, the pages of the first pass would be counted again in the second.
        impresora().clear();
        asignar("DECLARACION", "SOL_REG_EXP", solicitud);
        ASSERT_TRUE(imprimir.booImprimirDeclaracion036());
        EXPECT_EQ(impresora().pagesPerDocument(), QList<int>{paginas}) << "'" << solicitud << "'";
    }
}

TEST_F(Imprimir, ABasqueRunPrintsTheBasqueSheets) {
    imprimir.strIdioma = QStringLiteral("E");
    ASSERT_TRUE(imprimir.booImprimirDeclaracion036());
    EXPECT_EQ(impresora().pagesPerDocument(), (QList<int>{1, 1}));
    EXPECT_TRUE(imprime(mensaje("380", "E")));
    EXPECT_TRUE(imprime(mensaje("381", "E")));
    // If both languages had the same text, the checks above would also pass on Spanish sheets.
    EXPECT_NE(mensaje("380", "E"), mensaje("380", "C"));
    impresora().clear();
    ASSERT_TRUE(imprimir.booImprimirDeclaracion037());
    // A list with the one element 2: a single document of two pages, where form 036 made two
    // documents of one page.
    EXPECT_EQ(impresora().pagesPerDocument(), QList<int>{2});
    EXPECT_TRUE(imprime(mensaje("160", "E")));
}

TEST_F(Imprimir, Form037PrintsOneAdministrationPageAndTheTaxpayerPagesInOneDocument) {
    // Three administration copies still give one page, so the total is 1 + 2 = 3. With a count of
    // 0 that page goes away and the taxpayer's 2 remain.
    copias("3", "2");
    ASSERT_TRUE(imprimir.booImprimirDeclaracion037());
    EXPECT_EQ(impresora().pagesPerDocument(), QList<int>{3}) << "one administration page, two of the taxpayer";
    impresora().clear();
    copias("0", "2");
    ASSERT_TRUE(imprimir.booImprimirDeclaracion037());
    EXPECT_EQ(impresora().pagesPerDocument(), QList<int>{2});
}

TEST_F(Imprimir, ACopyCountThatIsNoNumberPrintsNoCopy) {
    // The administration count is valid, yet nothing may be printed: a bad count stops the whole
    // declaration before its first page. Each of the two calls shows one message box.
    copias("1", "abc");
    EXPECT_FALSE(imprimir.booImprimirDeclaracion036());
    EXPECT_FALSE(imprimir.booImprimirDeclaracion037());
    EXPECT_TRUE(impresora().operations.isEmpty());
    EXPECT_EQ(boxes->count(), 2);
}

TEST_F(Imprimir, AFailingSheetEndsItsCopyAndNoTaxpayerCopyFollows) {
    copias("2", "1");
    datos.Remove(QStringLiteral("INTERNET"));  // the print values cannot be gathered
    EXPECT_FALSE(imprimir.booImprimirDeclaracion036());
    EXPECT_EQ(impresora().documents(), 0);
    // The copy mark still holds the administration's text; starting a taxpayer copy would have
    // replaced it with message 381.
    EXPECT_EQ(valor("OTROS", "EJEMPLAR"), mensaje("380")) << "no taxpayer copy was begun";
    // Each kind of copy accounts for 15 of the 30 seen after a complete run.
    EXPECT_EQ(progreso.curProgreso(), core::Currency::fromDouble(15)) << "the administration copies' share only";
    // Form 037 prints no taxpayer page from values it could not gather.
    copias("0", "1");
    EXPECT_FALSE(imprimir.booImprimirDeclaracion037());
    EXPECT_EQ(impresora().documents(), 0);
}

TEST_F(Imprimir, ADocumentThePrinterRefusesFailsItsCopy) {
    // The counts are still the one and one set up by the fixture, so both forms do try to open a
    // document.
    impresora().refuseDocuments = true;
    EXPECT_FALSE(imprimir.booImprimirDeclaracion036());
    EXPECT_FALSE(imprimir.booImprimirDeclaracion037());
}

TEST_F(Imprimir, AFailedAnnexSheetFailsItsCopy) {
    // A plain text stands where the partners' sheet expects a partner's data, so sheet 6 fails
    // while it is being filled.
    auto socios = Coleccion::create();
    socios->Add(Variant(QStringLiteral("no es un socio")), QStringLiteral("SOCIO_1"));
    datos.Add(Variant(socios), QStringLiteral("COLECCION_SOCIOS"));
    EXPECT_FALSE(imprimir.booImprimirHojasModelo036(6, true));
    // An unknown sheet number counts as success, so a caller cannot tell from the result that
    // nothing was printed.
    EXPECT_TRUE(imprimir.booImprimirHojasModelo036(15, true)) << "a sheet the form does not have prints nothing";
}

}  // namespace

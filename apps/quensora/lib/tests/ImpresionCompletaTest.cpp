// Whole paper runs in-process: a parameter file and a data file in, through
// every stage of the print module with its own classes, out to the built-in
// PDF printer; the PDF files read back with the system's PDF tools and the
// barcode of the administration copy decoded into the records it carries.
#include "PruebasCodigoBarras.h"
#include "PruebasQuensora.h"

#include "quensora/lib/clsFicheroPDF.h"
#include "quensora/lib/clsMain.h"

#include "printing/device/Printer.h"
#include "testing/RecordingMessageBoxes.h"

#include <QProcess>
#include <QStandardPaths>

using namespace quensora_pruebas;
using quensora::clsFicheroPDF;
using quensora::clsMain;

namespace {

// The output of a PDF tool of the system; empty when it cannot run.
QString herramienta(const QString &programa, const QStringList &argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

int paginas(const QString &pdf) {
    for (const QString &l : herramienta(QStringLiteral("pdfinfo"), {pdf}).split(u'\n'))
        if (l.startsWith(QStringLiteral("Pages:"))) return l.mid(6).trimmed().toInt();
    return -1;
}

class ImpresionCompleta : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            GTEST_SKIP() << "poppler-utils are not installed";
        qputenv("TMPDIR", tmp.path().toLocal8Bit());
        printing::setPdfFolder(pdf.path());
        clsFicheroPDF::FijarReloj([] { return QDate(2005, 6, 15); });
        run.parametro("IMPRESORA", printing::kPdfPrinterName);
        run.parametro("COPIASADMINISTRACION", QStringLiteral("1"));
        run.parametro("COPIASINTERESADO", QStringLiteral("1"));
    }
    void TearDown() override {
        clsFicheroPDF::FijarReloj(nullptr);
        printing::setPdfFolder({});
        qunsetenv("TMPDIR");
    }
    std::vector<Item> ejecutar(const QStringList &lineas) {
        run.escribirDatos(lineas);
        clsMain principal(carpetaModimp());
        resultado = principal.booRealizarDeclaraciones(run.parametros());
        auto items = leerErrores(run.errores());
        if (!items.empty() && items.front().codigo == QStringLiteral("094")) items.erase(items.begin());
        return items;
    }
    // The PDF files written.
    QStringList documentos() const {
        QStringList r;
        for (const QFileInfo &f : QDir(pdf.path()).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
            r << f.filePath();
        return r;
    }
    // The records in the barcode of the first page of a PDF file.
    QList<QByteArray> registrosCodigoBarras(const QString &documento) {
        const QString base = tmp.filePath(QStringLiteral("pagina"));
        herramienta(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"),
                                                 QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                                 QStringLiteral("-gray"), QStringLiteral("-png"), documento, base});
        const QStringList png = QDir(tmp.path()).entryList({QStringLiteral("pagina*.png")});
        if (png.isEmpty()) return {};
        const QString ruta = tmp.filePath(png.first());
        const QImage imagen(ruta);
        if (qEnvironmentVariableIsSet("QUENSORA_GUARDAR_PAGINAS")) QFile::copy(ruta, qEnvironmentVariable("QUENSORA_GUARDAR_PAGINAS") + u'/' + QFileInfo(documento).baseName() + QStringLiteral(".png"));
        QFile::remove(ruta);
        const QByteArray fichero = descomprimir(leerPDF417(imagen));
        QList<QByteArray> lineas = fichero.split('\n');
        if (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
        for (QByteArray &l : lineas) {
            EXPECT_TRUE(l.endsWith('\r'));
            l.chop(1);
        }
        return lineas;
    }
    QString texto(const QString &documento) {
        return herramienta(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), documento, QStringLiteral("-")});
    }

    QTemporaryDir tmp;
    QTemporaryDir pdf;
    testing_support::ScopedRecordingBoxes boxes;
    Ejecucion run;
    Registros reg;
    bool resultado = false;
};

TEST_F(ImpresionCompleta, AForm036DeclarationPrintsBothCopiesWithAReadableBarcode) {
    const auto items = ejecutar({
        reg(QStringLiteral("R01"), {{"MODELO", QStringLiteral("036")}, {"EJERCICIO", QStringLiteral("2005")},
            {"NOMBRE_DECLARACION", QStringLiteral("ALTA")}}),
        reg(QStringLiteral("R04")),
        reg(QStringLiteral("R05"), {{"NIF", QStringLiteral("12345678Z")}, {"NOM", QStringLiteral("MUÑOZ GARCIA ANA")},
                                    {"MUN", QStringLiteral("BILBAO")}}),
    });
    ASSERT_EQ(items.size(), 1u) << items.front();
    EXPECT_EQ(items[0].codigo, QStringLiteral("098"));
    EXPECT_TRUE(resultado);
    for (const auto &b : boxes->boxes()) ADD_FAILURE() << b.title << ": " << b.text;

    QStringList pdfs = documentos();
    ASSERT_EQ(pdfs.size(), 2) << "the administration's copy and the taxpayer's";
    // The administration's copy is the one with the barcode.
    QList<QByteArray> lineas = registrosCodigoBarras(pdfs[0]);
    if (lineas.isEmpty()) {
        pdfs.swapItemsAt(0, 1);
        lineas = registrosCodigoBarras(pdfs[0]);
    }
    EXPECT_TRUE(registrosCodigoBarras(pdfs[1]).isEmpty()) << "the taxpayer's copy has no barcode";
    // The first sheet and the sheets whose values are filled, in both copies.
    EXPECT_GE(paginas(pdfs[0]), 1);
    EXPECT_EQ(paginas(pdfs[1]), paginas(pdfs[0]));
    for (const QString &d : pdfs) {
        const QString t = texto(d);
        EXPECT_TRUE(t.contains(QStringLiteral("12345678Z"))) << d.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("MUÑOZ GARCIA ANA"))) << d.toStdString();
    }
    EXPECT_TRUE(texto(pdfs[0]).contains(QStringLiteral("Ejemplar para la Administración")))
        << texto(pdfs[0]).toStdString();
    // The general record first and the census record last; the box record
    // between them when a box holds a value.
    ASSERT_GE(lineas.size(), 2);
    EXPECT_TRUE(lineas[0].startsWith("R000036"));
    EXPECT_TRUE(lineas.last().startsWith("R009"));
    if (lineas.size() == 3) EXPECT_TRUE(lineas[1].startsWith("R001"));
    EXPECT_LE(lineas.size(), 3);
    EXPECT_TRUE(lineas[0].contains(QByteArray("12345678Z") + QByteArray::fromHex("4D55A54F5A") + " GARCIA ANA"))
        << lineas[0].toStdString();
    EXPECT_TRUE(lineas[0].contains("20050615")) << "the presentation date of the run's clock";
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).isEmpty())
        << "no temporary file is left: " << QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();
}

TEST_F(ImpresionCompleta, ADeclarationTooLargeForOneBarcodePrintsWithoutItAndSaysSo) {
    QStringList lineas = {
        reg(QStringLiteral("R01"), {{"MODELO", QStringLiteral("036")}, {"EJERCICIO", QStringLiteral("2005")},
                                    {"NOMBRE_DECLARACION", QStringLiteral("ALTA")}}),
        reg(QStringLiteral("R04")),
        reg(QStringLiteral("R05"), {{"NIF", QStringLiteral("12345678Z")}, {"NOM", QStringLiteral("SOCIEDAD CIVIL")}}),
    };
    for (int i = 0; i < 60; ++i) {
        const int dni = 10000000 + i * 7919;
        const QString nif = QString::number(dni) + QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE")[dni % 23];
        lineas << reg(QStringLiteral("R12"), {{"NIF", nif}, {"NOM", QStringLiteral("SOCIO %1 %2").arg(i * 104729 % 99991).arg(i * 31337)}});
    }
    const auto items = ejecutar(lineas);
    ASSERT_EQ(items.size(), 2u) << items.front();
    EXPECT_EQ(items[0], (Item{QStringLiteral("305"), QStringLiteral("GRV"), 1, QStringLiteral("REF0000001"),
                              QStringLiteral("No se ha podido generar el código de barras de la declaración; los "
                                             "ejemplares se imprimen sin él. Código: 30")}));
    EXPECT_EQ(items[1].codigo, QStringLiteral("098"));
    const QStringList pdfs = documentos();
    ASSERT_EQ(pdfs.size(), 2);
    for (const QString &d : pdfs) {
        EXPECT_TRUE(registrosCodigoBarras(d).isEmpty());
        EXPECT_GE(paginas(d), 11) << "the first sheet and ten sheets of six partners";
    }
}

TEST_F(ImpresionCompleta, AForm037DeclarationPrintsItsPageWithAReadableBarcode) {
    const auto items = ejecutar({
        reg(QStringLiteral("R01"), {{"MODELO", QStringLiteral("037")}, {"EJERCICIO", QStringLiteral("2005")},
            {"NOMBRE_DECLARACION", QStringLiteral("ALTA")}}),
        reg(QStringLiteral("R04")),
        reg(QStringLiteral("R05"), {{"NIF", QStringLiteral("12345678Z")}, {"NOM", QStringLiteral("IBARRA ETXEBERRIA JON")}}),
    });
    ASSERT_EQ(items.size(), 1u) << items.front();
    EXPECT_EQ(items[0].codigo, QStringLiteral("098"));
    const QStringList pdfs = documentos();
    ASSERT_EQ(pdfs.size(), 1) << "one document for the administration's page and the taxpayer's";
    EXPECT_EQ(paginas(pdfs[0]), 2);
    EXPECT_TRUE(texto(pdfs[0]).contains(QStringLiteral("IBARRA ETXEBERRIA JON")));
    const QList<QByteArray> lineas = registrosCodigoBarras(pdfs[0]);
    ASSERT_EQ(lineas.size(), 2);
    EXPECT_TRUE(lineas[0].startsWith("R000037"));
    EXPECT_TRUE(lineas[1].startsWith("R001"));
    for (const auto &b : boxes->boxes()) ADD_FAILURE() << b.title << ": " << b.text;
}

}  // namespace

#pragma once
// Whole paper runs in-process: a parameter file and a data file in, through
// every stage of the print module with its own classes, out to the built-in
// PDF printer; the PDF files read back with the system's PDF tools and the
// barcode of the administration copy decoded into the records it carries.
#include "PruebasCodigoBarras.h"
#include "PruebasQuensora.h"

#include "quensora/lib/clsFicheroPDF.h"
#include "quensora/lib/clsMain.h"

#include "device/Printer.h"
#include "testing/RecordingMessageBoxes.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <vector>

namespace quensora_pruebas {

// The output of a PDF tool of the system; empty when it cannot run.
inline QString herramienta(const QString &programa, const QStringList &argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int paginas(const QString &pdf) {
    for (const QString &l : herramienta(QStringLiteral("pdfinfo"), {pdf}).split(u'\n'))
        if (l.startsWith(QStringLiteral("Pages:"))) return l.mid(6).trimmed().toInt();
    return -1;
}

struct Palabra {
    double x, y;
    QString texto;
};
using Pagina = std::vector<Palabra>;

// The words of every page of a PDF, with their top-left corner in points.
inline std::vector<Pagina> palabras(const QString &pdf) {
    const QString html = herramienta(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression palabra(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re"));
    std::vector<Pagina> r;
    for (const QString &trozo : html.split(QStringLiteral("<page ")).mid(1)) {
        Pagina p;
        for (auto it = palabra.globalMatch(trozo); it.hasNext();) {
            const auto m = it.next();
            QString t = m.captured(3);
            t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            p.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), t});
        }
        r.push_back(std::move(p));
    }
    return r;
}

class ImpresionCompleta : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            GTEST_SKIP() << "poppler-utils are not installed";
        qputenv("TMPDIR", tmp.path().toLocal8Bit());
        device::setPdfFolder(pdf.path());
        quensora::clsFicheroPDF::FijarReloj([] { return QDate(2005, 6, 15); });
        run.parametro("IMPRESORA", device::kPdfPrinterName);
        run.parametro("COPIASADMINISTRACION", QStringLiteral("1"));
        run.parametro("COPIASINTERESADO", QStringLiteral("1"));
    }
    void TearDown() override {
        quensora::clsFicheroPDF::FijarReloj(nullptr);
        device::setPdfFolder({});
        qunsetenv("TMPDIR");
    }
    std::vector<Item> ejecutar(const QStringList &lineas) {
        run.escribirDatos(lineas);
        quensora::clsMain principal(carpetaModimp());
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
    // The records in the barcode of the first page of a PDF file, rendered
    // in grey at that resolution.
    QList<QByteArray> registrosCodigoBarras(const QString &documento, int dpi = 300) {
        const QString base = tmp.filePath(QStringLiteral("pagina"));
        herramienta(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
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

}  // namespace quensora_pruebas

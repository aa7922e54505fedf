#pragma once
// Whole paper runs in-process: a parameter file and a data file in, through
// every stage of the print module with its own classes, out to the built-in
// PDF printer; the PDF files read back with the system's PDF tools and the
// barcode of the administration copy decoded into the records it carries.
#include "testing/PalabrasPdf.h"
#include "common/tests/PruebasCodigoBarras.h"
#include "files/tests/PruebasQuensora.h"

#include "quensora/lib/clsFicheroPDF.h"
#include "quensora/lib/clsMain.h"

#include "device/Printer.h"
#include "testing/RecordingMessageBoxes.h"
#include "testing/ScopedEnv.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <vector>
#include <optional>

namespace quensora_pruebas {

class ImpresionCompleta : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            GTEST_SKIP() << "poppler-utils are not installed";
        temporal.emplace("TMPDIR", tmp.path());
        device::setPdfFolder(pdf.path());
        quensora::clsFicheroPDF::FijarReloj([] { return QDate(2005, 6, 15); });
        run.parametro("IMPRESORA", device::kPdfPrinterName);
        run.parametro("COPIASADMINISTRACION", QStringLiteral("1"));
        run.parametro("COPIASINTERESADO", QStringLiteral("1"));
    }
    void TearDown() override {
        quensora::clsFicheroPDF::FijarReloj(nullptr);
        device::setPdfFolder({});
        temporal.reset();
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
    // The administration's copy among the PDF files written, known by its
    // name (form 037's one document holds it as its first page); empty when
    // none is.
    QString copiaAdministracion() const {
        for (const QString &d : documentos())
            if (esCopiaAdministracion(d)) return d;
        return {};
    }
    // The records in the barcode of the first page of a PDF file, rendered
    // in grey at that resolution.
    QList<QByteArray> registrosCodigoBarras(const QString &documento, int dpi = 300) {
        const QImage imagen = primeraPaginaEnGris(documento, dpi);
        if (imagen.isNull()) return {};
        if (qEnvironmentVariableIsSet("QUENSORA_GUARDAR_PAGINAS"))
            imagen.save(qEnvironmentVariable("QUENSORA_GUARDAR_PAGINAS") + u'/' + QFileInfo(documento).baseName() +
                        QStringLiteral(".png"));
        return registrosDe(descomprimir(leerPDF417(imagen)));
    }
    QString texto(const QString &documento) {
        return herramienta(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), documento, QStringLiteral("-")});
    }

    QTemporaryDir tmp;
    QTemporaryDir pdf;
    std::optional<testing_support::ScopedEnv> temporal;  // TMPDIR, put back after
    testing_support::ScopedRecordingBoxes boxes;
    Ejecucion run;
    Registros reg;
    bool resultado = false;
};

}  // namespace quensora_pruebas

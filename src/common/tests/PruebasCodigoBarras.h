#pragma once
// Reading a printed barcode back: the PDF417 symbol of a picture decoded
// with zxing-cpp, and its compressed content exploded into the barcode data
// file it was made from. Shared by the print module's tests and the main
// program's journeys (which link zxing-cpp); it lives here, by the
// compressor it needs, where both may include it.
#include "common/clsCompresorPkware.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#define ZX_USE_UTF8  // the text interface of zxing-cpp 2
#include <ZXing/ReadBarcode.h>

namespace quensora_pruebas {

// The bytes of the PDF417 symbol in the picture; empty when none is read.
inline QByteArray leerPDF417(const QImage &p_Imagen) {
    if (p_Imagen.isNull()) return {};
    const QImage gris = p_Imagen.convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::PDF417);
    hints.setTryHarder(true);
    const ZXing::ImageView vista(gris.constBits(), gris.width(), gris.height(), ZXing::ImageFormat::Lum,
                                 static_cast<int>(gris.bytesPerLine()));
    const ZXing::Result r = ZXing::ReadBarcode(vista, hints);
    if (!r.isValid()) return {};
    return QByteArray(reinterpret_cast<const char *>(r.bytes().data()), static_cast<qsizetype>(r.bytes().size()));
}

// The data file a compressed barcode content was made from.
inline QByteArray descomprimir(const QByteArray &p_Comprimido) {
    QTemporaryDir dir;
    const QString origen = dir.filePath(QStringLiteral("c")), destino = dir.filePath(QStringLiteral("d"));
    QFile f(origen);
    if (!f.open(QIODevice::WriteOnly) || f.write(p_Comprimido) != p_Comprimido.size()) return {};
    f.close();
    if (!common::clsCompresorPkware().bPKWExtract(origen, destino)) return {};
    QFile d(destino);
    return d.open(QIODevice::ReadOnly) ? d.readAll() : QByteArray();
}

// The first page of a PDF file rendered in grey at a resolution; a null
// picture when it cannot be rendered. The page comes as an uncompressed
// grey map through a pipe: a PNG file of a page at 300 dpi takes several
// times longer to write than the page takes to draw.
inline QImage primeraPaginaEnGris(const QString &p_Pdf, int p_Dpi) {
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(p_Dpi), QStringLiteral("-f"), QStringLiteral("1"),
             QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-gray"), p_Pdf});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    return QImage::fromData(p.readAllStandardOutput(), "PGM");
}

// Whether a printed PDF file is the administration's copy, the one that
// carries the barcode, by the name the print module gives it in either
// language (form 037's one document of both copies included).
inline bool esCopiaAdministracion(const QString &p_Pdf) {
    const QString nombre = QFileInfo(p_Pdf).fileName();
    return nombre.contains(QStringLiteral("Administración")) ||
           nombre.contains(QStringLiteral("Administrazioarentzako"));
}

// The records of a barcode data file, each without the CR LF that ends it;
// a record that does not end so is reported.
inline QList<QByteArray> registrosDe(const QByteArray &p_Fichero) {
    QList<QByteArray> lineas = p_Fichero.split('\n');
    if (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
    for (QByteArray &l : lineas) {
        EXPECT_TRUE(l.endsWith('\r')) << l.toStdString();
        if (l.endsWith('\r')) l.chop(1);
    }
    return lineas;
}

}  // namespace quensora_pruebas

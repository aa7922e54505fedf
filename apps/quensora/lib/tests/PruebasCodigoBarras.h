#pragma once
// Reading a printed barcode back: the PDF417 symbol of a picture decoded
// with zxing-cpp, and its compressed content exploded into the barcode data
// file it was made from.
#include "common/clsCompresorPkware.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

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

}  // namespace quensora_pruebas

#pragma once
// What the print processor's tests share: a folder for layout files and
// pictures, recording printers standing in for the machine's, recorded
// boxes, and print images built from a few values.

#include "core/Coleccion.h"
#include "device/RecordingPrinter.h"
#include "testing/RecordingMessageBoxes.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace impresion_pruebas {

// A print image: the values keyed "K_" and their counters.
inline core::ColeccionPtr valores(std::initializer_list<std::pair<int, QString>> items) {
    auto c = core::Coleccion::create();
    for (const auto &[contador, valor] : items) c->Add(core::Variant(valor), QStringLiteral("K_%1").arg(contador));
    return c;
}

// An annex value.
inline core::ColeccionPtr anexo(const QString &valor, int x, int y, const QString &alineacion, int longitud) {
    auto c = core::Coleccion::create();
    c->Add(core::Variant(valor), QStringLiteral("K_VALOR"));
    c->Add(core::Variant(int32_t(x)), QStringLiteral("K_PX"));
    c->Add(core::Variant(int32_t(y)), QStringLiteral("K_PY"));
    c->Add(core::Variant(alineacion), QStringLiteral("K_ALIN"));
    c->Add(core::Variant(int32_t(longitud)), QStringLiteral("K_LON"));
    return c;
}

class Entorno {
public:
    explicit Entorno(QStringList impresoras = {QStringLiteral("RECORDING")}) : printers(std::move(impresoras)) {}

    // Writes a layout (or any) file in the Windows code page.
    QString escribir(const QString &nombre, const QByteArray &contenido) {
        const QString ruta = dir.filePath(nombre);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        return ruta;
    }
    // A picture file of that size at 96 dpi, one colour.
    QString imagen(const QString &nombre, QSize size = {96, 48}, QColor colour = Qt::gray) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        const QString ruta = dir.filePath(nombre);
        EXPECT_TRUE(image.save(ruta, "BMP"));
        return ruta;
    }
    device::RecordingPrinter &printer() { return *printers.current(); }
    QStringList titulos() {
        QStringList out;
        for (const auto &b : boxes->boxes()) out << b.title;
        return out;
    }
    QStringList textos() {
        QStringList out;
        for (const auto &b : boxes->boxes()) out << b.text;
        return out;
    }

    QTemporaryDir dir;
    testing_support::ScopedRecordingBoxes boxes;
    device::ScopedRecordingPrinters printers;
};

}  // namespace impresion_pruebas

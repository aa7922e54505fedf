#pragma once
// Helpers of the print-module services' tests: files written in a temporary
// folder in Windows-1252, collections read as text, the titles of the boxes
// shown, and the staged data folder.

#include "core/Coleccion.h"
#include "platform/CodePage.h"
#include "testing/RecordingMessageBoxes.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <ostream>

namespace servicios_test {

// The file's bytes exactly as given, the text in Windows-1252.
inline QString escribir(const QTemporaryDir &dir, const QString &nombre, const QString &texto) {
    const QString ruta = dir.filePath(nombre);
    QFile f(ruta);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(platform::toAnsi(texto));
    return ruta;
}

inline QByteArray leer(const QString &ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Items joined by "|", rows in brackets.
inline QString textos(const core::Coleccion &c) {
    QStringList out;
    for (const core::Variant &v : c) {
        if (const auto fila = v.as<core::Coleccion>())
            out << QStringLiteral("[") + textos(*fila) + QStringLiteral("]");
        else
            out << v.toString();
    }
    return out.join(u'|');
}

inline QStringList titulos(testing_support::RecordingMessageBoxes &cajas) {
    QStringList out;
    for (const auto &b : cajas.boxes()) out << b.title;
    return out;
}

inline QString datosModimp() { return QStringLiteral(CORVANE_SOURCE_DIR) + QStringLiteral("/data/modimp"); }

}  // namespace servicios_test

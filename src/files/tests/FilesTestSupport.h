#pragma once
// Helpers of the file processor's tests: the fixture definition file, files
// written into a temporary folder, fields made from a definition row.

#include "core/Coleccion.h"
#include "files/ClsCampo.h"
#include "files/clsProcesadorFicheros.h"
#include "platform/CodePage.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <ostream>

namespace files_test {

inline QString fixturePath() {
    return QStringLiteral(CORVANE_SOURCE_DIR) + QStringLiteral("/src/files/tests/fixtures/formatos.txt");
}

inline QString texts(const core::Coleccion &c) {
    QStringList out;
    for (const core::Variant &v : c) {
        if (const auto inner = v.as<core::Coleccion>())
            out << QStringLiteral("[") + texts(*inner) + QStringLiteral("]");
        else
            out << v.toString();
    }
    return out.join(u'|');
}

inline core::ColeccionPtr coleccion(std::initializer_list<QString> items) {
    auto c = core::Coleccion::create();
    for (const QString &s : items) c->Add(s);
    return c;
}

inline core::ColeccionPtr claves(std::initializer_list<std::pair<QString, core::Variant>> items) {
    auto c = core::Coleccion::create();
    for (const auto &[key, value] : items) c->Add(value, key);
    return c;
}

// A field from the columns of a definition line (column 1, the format name,
// is not read), given its start: a plain field at position 1 by default.
inline files::ClsCampo::Ptr campo(const QString &tipo, int longitud, const QString &ciego = {},
                                  bool obligatorio = false, const QString &nombre = QStringLiteral("CAMPO"),
                                  int32_t inicio = 1) {
    auto c = std::make_shared<files::ClsCampo>();
    c->AsignarPropiedades(
        *coleccion({QStringLiteral("F"), QStringLiteral("1"), nombre, tipo, QString::number(longitud), ciego, QString(),
                    QStringLiteral("Descripción"), obligatorio ? QStringLiteral("S") : QString(), QStringLiteral("OBJ"),
                    QStringLiteral("PROP"), QString()}),
        false);
    c->booAgregar_LngIni_Campos(false, inicio, 0);
    return c;
}

// A folder for the files a test writes.
class Folder {
public:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString write(const QString &name, const QString &text) const {
        QFile f(path(name));
        f.open(QIODevice::WriteOnly);
        f.write(platform::toAnsi(text));
        return path(name);
    }
    QByteArray read(const QString &name) const {
        QFile f(path(name));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll();
    }

private:
    QTemporaryDir m_dir;
};

}  // namespace files_test

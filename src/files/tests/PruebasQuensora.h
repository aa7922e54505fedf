#pragma once
// What the print module's tests share: a run over the staged definition
// files with its parameter, data and error files in a temporary folder,
// records built from the staged record formats, and the error file read
// back as items. The main program's paper-and-screen tests use them too; they
// live here, by the record formats they need, where both may include them.

#include "core/Coleccion.h"
#include "core/Variant.h"
#include "files/clsProcesadorFicheros.h"
#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "testing/CarpetasInstaladas.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace quensora_pruebas {

inline QString carpetaModimp() {
    return testing_support::carpetaPrograma(CORVANE_STAGE_DIR) + QStringLiteral("/MODIMP");
}

// A property of a declaration's loaded data as text: a failed check and an
// empty text when the data lack it.
inline QString valorCargado(const core::Coleccion &datos, const char *objeto, const char *propiedad) {
    const core::Variant *valores = datos.Find(QString::fromLatin1(objeto));
    const auto coleccion = valores ? valores->as<core::Coleccion>() : nullptr;
    const core::Variant *v = coleccion ? coleccion->Find(QString::fromLatin1(propiedad)) : nullptr;
    if (!v) {
        ADD_FAILURE() << "no " << objeto << "." << propiedad << " was loaded";
        return {};
    }
    return v->toString();
}

// One error item as read back: code, type, CORRELATIVO, reference and the
// description joined from its continuation records.
struct Item {
    QString codigo, tipo;
    int correlativo = 0;
    QString referencia, descripcion;
    bool operator==(const Item &o) const {
        return codigo == o.codigo && tipo == o.tipo && correlativo == o.correlativo && referencia == o.referencia &&
               descripcion == o.descripcion;
    }
};
inline std::ostream &operator<<(std::ostream &os, const Item &i) {
    return os << '{' << i.codigo << ' ' << i.tipo << ' ' << i.correlativo << " '" << i.referencia << "' '"
              << i.descripcion << "'}";
}

// The records of an error file: fixed columns 5, 1, 20, 1, 3, 1, 5, 1, 80.
inline std::vector<Item> leerErrores(const QString &ruta) {
    std::vector<Item> items;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return items;
    for (QByteArray linea : f.readAll().split('\n')) {
        if (linea.endsWith('\r')) linea.chop(1);
        if (linea.isEmpty()) continue;
        const QString t = platform::fromAnsi(linea);
        const QString tipo = t.mid(31, 5).trimmed();
        const QString descripcion = t.mid(37).trimmed();
        if (tipo == QStringLiteral("-----") && !items.empty()) {
            items.back().descripcion += u' ' + descripcion;
            continue;
        }
        items.push_back({t.mid(27, 3), tipo, t.left(5).trimmed().toInt(), t.mid(6, 20).trimmed(), descripcion});
    }
    return items;
}

// Records of the staged formats: the type and its fields by name.
class Registros {
public:
    Registros() { m_formatos.booFormatos_Cargar(carpetaModimp() + QStringLiteral("/_PRN/F_ENT.TXT")); }
    QString operator()(const QString &tipo, std::initializer_list<std::pair<const char *, QString>> campos = {}) {
        QString registro = m_formatos.strGenerarRegistroValDefecto(tipo);
        for (const auto &[nombre, valor] : campos)
            m_formatos.booFTO_AsignarValor(registro, valor, QString::fromLatin1(nombre), {}, 0, tipo);
        return registro;
    }
    files::clsProcesadorFicheros &formatos() { return m_formatos; }

private:
    files::clsProcesadorFicheros m_formatos;
};

// The files of one run.
class Ejecucion {
public:
    Ejecucion() {
        m_parametros = m_dir.filePath(QStringLiteral("PARAMETROS.INI"));
        parametro("FICHERODATOS", datos());
        parametro("FICHEROERRORES", errores());
        parametro("IMPRESORA", QStringLiteral("PDF"));
        parametro("IDIOMA", QStringLiteral("C"));
    }
    QString datos() const { return m_dir.filePath(QStringLiteral("DATOS.TXT")); }
    QString errores() const { return m_dir.filePath(QStringLiteral("ERRORES.TXT")); }
    QString parametros() const { return m_parametros; }
    QString ruta(const QString &nombre) const { return m_dir.filePath(nombre); }
    void parametro(const char *entrada, const QString &valor) {
        platform::writeIniString(m_parametros, QStringLiteral("Parametros"), QString::fromLatin1(entrada), valor);
    }
    void escribirDatos(const QStringList &lineas) {
        QFile f(datos());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString &l : lineas) f.write(platform::toAnsi(l) + "\r\n");
    }
    // Everything left in the run's folder but its own three files.
    QStringList restos() const {
        QStringList nombres = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        nombres.removeAll(QStringLiteral("PARAMETROS.INI"));
        nombres.removeAll(QStringLiteral("DATOS.TXT"));
        nombres.removeAll(QStringLiteral("ERRORES.TXT"));
        return nombres;
    }

private:
    QTemporaryDir m_dir;
    QString m_parametros;
};

}  // namespace quensora_pruebas

#include "backup/KMG_FIC.h"

#include "common/FailureBox.h"
#include "common/KMG_FIC.h"
#include "common/KMG_STR.h"
#include "core/Vb.h"
#include "core/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <algorithm>
#include <cstring>

namespace backup::KMG_FIC {

QString strExtraerNombreSinExtension(const QString &p_strRuta) {
    QString result;
    common::pasoConAviso(QStringLiteral("Extraer Nombre Sin Extension"), [&] {
        const QString nombre = common::KMG_FIC::strExtraerNombreFichero(vb::Trim(p_strRuta));
        const int32_t punto = common::KMG_STR::strBurcarCaracterDesdeElFinal(nombre, QStringLiteral("."));
        if (punto == 0)
            result = nombre;
        else if (punto >= 2)
            result = vb::Trim(vb::Left(nombre, punto - 1));
    });
    return result;
}

bool booBorrarFichero(const QString &p_strRuta) {
    try {
        return common::KMG_FIC::booBorrarFichero(p_strRuta);
    } catch (const std::exception &) {
        // A file that cannot be deleted is reported as not deleted.
        return false;
    }
}

void CrearCarpeta(const QString &p_strRuta) {
    if (!p_strRuta.isEmpty()) QDir().mkdir(p_strRuta);
}

namespace {

constexpr qint64 kBloqueComparacion = 5000;

// Takes the bytes written into it and compares them with the file's next
// bytes, one block of the file at a time; a write that differs, or that goes
// past the file's end, is refused.
class Comparador : public QIODevice {
public:
    explicit Comparador(QFile &fichero) : m_fichero(fichero) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

    bool distinto() const { return m_distinto; }
    bool errorLectura() const { return m_errorLectura; }
    // Nothing of the file is left beyond the bytes compared.
    bool agotado() { return m_enBloque == m_tamBloque && !leerBloque() && !m_errorLectura; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *datos, qint64 tam) override {
        qint64 hecho = 0;
        while (hecho < tam) {
            if (m_enBloque == m_tamBloque && !leerBloque()) {
                m_distinto = !m_errorLectura;  // the file ended first
                return -1;
            }
            const qint64 n = std::min(tam - hecho, m_tamBloque - m_enBloque);
            if (std::memcmp(datos + hecho, m_bloque + m_enBloque, static_cast<size_t>(n)) != 0) {
                m_distinto = true;
                return -1;
            }
            m_enBloque += n;
            hecho += n;
        }
        return tam;
    }

private:
    // The file's next block; false at its end or on a read error.
    bool leerBloque() {
        m_enBloque = m_tamBloque = 0;
        while (m_tamBloque < kBloqueComparacion) {
            const qint64 n = m_fichero.read(m_bloque + m_tamBloque, kBloqueComparacion - m_tamBloque);
            if (n < 0) m_errorLectura = true;
            if (n <= 0) break;
            m_tamBloque += n;
        }
        return m_tamBloque > 0;
    }

    QFile &m_fichero;
    char m_bloque[kBloqueComparacion];
    qint64 m_tamBloque = 0;
    qint64 m_enBloque = 0;
    bool m_distinto = false;
    bool m_errorLectura = false;
};

// The comparison itself, over an open file; raises the read error.
bool comparar(QFile &fichero, const std::function<bool(QIODevice &)> &escribir) {
    Comparador comparador(fichero);
    const bool escrito = escribir(comparador);
    const bool iguales = escrito && !comparador.distinto() && comparador.agotado();
    if (comparador.errorLectura()) core::raiseError(core::errnum::DeviceIoError);
    return iguales;
}

}  // namespace

bool booCompararFicheros(const QString &p_strFichero1, const QString &p_strFichero2) {
    return common::pasoConValor(QStringLiteral("Comparar Ficheros"), false, [&] {
        QFile a(p_strFichero1);
        QFile b(p_strFichero2);
        if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly)) core::raiseError(core::errnum::FileNotFound);
        if (a.size() != b.size()) return false;
        return comparar(b, [&a](QIODevice &salida) {
            char bloque[kBloqueComparacion];
            qint64 quedan = a.size();
            while (quedan > 0) {
                const qint64 n = std::min(kBloqueComparacion, quedan);
                if (a.read(bloque, n) != n) core::raiseError(core::errnum::DeviceIoError);
                if (salida.write(bloque, n) != n) return false;
                quedan -= n;
            }
            return true;
        });
    });
}

bool booCompararConFichero(const std::function<bool(QIODevice &)> &escribir, const QString &p_strFichero) {
    return common::pasoConValor(QStringLiteral("Comparar Ficheros"), false, [&] {
        QFile fichero(p_strFichero);
        if (!fichero.open(QIODevice::ReadOnly)) core::raiseError(core::errnum::FileNotFound);
        return comparar(fichero, escribir);
    });
}

bool booCompararConFichero(const std::function<bool(QIODevice &)> &escribir, QFile &p_fichero) {
    return common::pasoConValor(QStringLiteral("Comparar Ficheros"), false, [&] {
        if (!p_fichero.isOpen() || !p_fichero.seek(0)) core::raiseError(core::errnum::DeviceIoError);
        return comparar(p_fichero, escribir);
    });
}

}  // namespace backup::KMG_FIC

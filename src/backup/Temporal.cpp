#include "backup/Temporal.h"

#include "backup/KMG_FIC.h"
#include "backup/clsFicTemporal.h"
#include "platform/Folders.h"

#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace backup {

Temporal::Temporal(const QString &carpeta) {
    if (carpeta.isEmpty()) {
        m_ruta = clsFicTemporal().strCrear();
        return;
    }
    m_ruta = platform::tempFileName(carpeta, QStringLiteral("QRT"));
    if (!m_ruta.isEmpty() && !QFile::setPermissions(m_ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        QFile::remove(m_ruta);
        m_ruta.clear();
    }
}

Temporal::~Temporal() {
    if (m_ruta.isEmpty()) return;
    KMG_FIC::booBorrarFichero(m_ruta);
    QFile::remove(m_ruta + QStringLiteral(".lck"));
}

bool hayFicherosDiario(const QString &ruta) {
    for (const char *sufijo : {"-journal", "-wal", "-shm"})
        if (QFileInfo::exists(ruta + QLatin1String(sufijo))) return true;
    return false;
}

bool esBaseDatos(const QString &ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
}

BloqueoDatos::Estado BloqueoDatos::tomar(const QString &ruta) {
    soltar();
    if (esBaseDatos(ruta)) {
        try {
            m_db = database::Database::Open(ruta, database::Database::OpenOptions{true, false, false});
        } catch (const core::VbError &e) {
            if (e.number() == database::engine_error::FileInUse) return Estado::EnUso;
            // A damaged database: its bytes are still kept or replaced, under the plain lock.
        }
    }
    if (!m_db && !m_lock.tryLock(ruta + QStringLiteral(".lck"), platform::FileLock::Mode::Exclusive)) return Estado::EnUso;
    if (hayFicherosDiario(ruta)) return Estado::FicherosDiario;
    return Estado::Tomado;
}

void BloqueoDatos::soltar() {
    if (m_db) {
        m_db->Close();
        m_db.reset();
    }
    m_lock.unlock();
}

bool copiarBloques(QFile &entrada, QFile &salida, qint64 tam) {
    constexpr qint64 kBloque = 64 * 1024;
    QByteArray bloque;
    while (tam > 0) {
        bloque = entrada.read(std::min(kBloque, tam));
        if (bloque.isEmpty()) return false;
        if (salida.write(bloque) != bloque.size()) return false;
        tam -= bloque.size();
    }
    return true;
}

bool sincronizar(QFile &fichero) { return fichero.flush() && ::fsync(fichero.handle()) == 0; }

}  // namespace backup

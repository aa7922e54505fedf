#pragma once
// A database that comes from outside (a database extracted from a backup):
// opened in the engine's untrusted mode (read-only, defensive, no trusted
// schema, cell size checks) and immutable (the copy is ours alone: a file
// that names a write-ahead journal leaves no journal files beside it), with
// a bound on the time any statement may run, so that no hostile view or
// damaged file hangs the program.

#include "database/Engine.h"

#include <QElapsedTimer>
#include <QString>
#include <memory>

namespace backup {

// Most rows any report reads from such a database.
constexpr int32_t kMaxFilasNoFiables = 200'000;

class BaseNoFiable {
public:
    // Raises the engine's error when the file cannot be opened. The bound
    // counts from the open and from every reiniciarLimite.
    BaseNoFiable(const QString &ruta, bool exclusiva, int limiteMs = 30'000);
    ~BaseNoFiable();
    BaseNoFiable(const BaseNoFiable &) = delete;
    BaseNoFiable &operator=(const BaseNoFiable &) = delete;

    database::DatabasePtr &db() { return m_db; }
    void reiniciarLimite() { m_reloj.restart(); }
    void Close();

private:
    static int progreso(void *self);

    database::DatabasePtr m_db;
    QElapsedTimer m_reloj;
    int m_limiteMs;
};

}  // namespace backup

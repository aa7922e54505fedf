/*
 * Puts a deadline on a database's statements: SQLite calls progreso every kPasos steps, and once
 * the clock has passed the limit its 1 interrupts whatever is running, until the clock is
 * restarted.
 */
#include "backup/BaseNoFiable.h"

#include <sqlite3.h>

namespace backup {

namespace {
// Virtual-machine steps between two looks at the clock.
constexpr int kPasos = 10'000;
}  // namespace

BaseNoFiable::BaseNoFiable(const QString &ruta, bool exclusiva, int limiteMs) : m_limiteMs(limiteMs) {
    m_db = database::Database::Open(ruta, database::Database::OpenOptions{exclusiva, true, true, true});
    m_reloj.start();
    sqlite3_progress_handler(m_db->handle(), kPasos, &BaseNoFiable::progreso, this);
}

BaseNoFiable::~BaseNoFiable() { Close(); }

void BaseNoFiable::Close() {
    if (!m_db) return;
    // Unhooked while the connection still lives, since the handler carries this object's address.
    if (m_db->handle()) sqlite3_progress_handler(m_db->handle(), 0, nullptr, nullptr);
    m_db->Close();
    m_db.reset();
}

int BaseNoFiable::progreso(void *self) {
    auto *base = static_cast<BaseNoFiable *>(self);
    return base->m_reloj.elapsed() > base->m_limiteMs ? 1 : 0;
}

}  // namespace backup

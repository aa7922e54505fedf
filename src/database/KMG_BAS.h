#pragma once
// General database helpers over an open engine database, shared by the
// database access, the error manager and the backup manager.

#include "core/Coleccion.h"
#include "database/Engine.h"

namespace database::KMG_BAS {

// Empties p_Col, then appends one row per record of p_strSQL, in the
// engine's order: a keyed collection holding each field's value as text,
// untrimmed (null as the empty text), under the field's name upper-cased and
// trimmed. Stops after p_lngMaximo rows when it is above 0. Every failure
// shows its description in a box titled "booBAS_CargarColeccion" and makes
// the result false: a statement that does not open leaves p_Col empty; a
// field that cannot be read or keyed (two names alike once upper-cased) is
// left out of its row and the reading goes on.
bool booBAS_CargarColeccion(DatabasePtr &p_Dtb, core::Coleccion &p_Col, const QString &p_strSQL, int32_t p_lngMaximo);

// Opens the file exclusively and read-only (as an untrusted file: it is
// meant for a database just extracted from outside) and tells whether it
// holds the table (kind 1) or the stored query (kind 2); any other kind is
// false. A failure to open shows its box titled "booComprobarBaseDatos".
bool booComprobarBaseDatos(const QString &p_strRuta, int32_t p_lngTipo, const QString &p_strNombre);

// True when the database has a table (not a stored query) of that name,
// letter case ignored; false when it has not or the look-up fails. No box.
bool booExisteTabla(DatabasePtr &p_Dtb, const QString &p_strNombre);
// The same among the stored queries.
bool booExisteConsulta(DatabasePtr &p_Dtb, const QString &p_strNombre);

}  // namespace database::KMG_BAS

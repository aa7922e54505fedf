#pragma once
// The leave rules of the person boxes shared by the declarant and the
// representative screens: the NIF padded to nine characters, the postal
// code, the street type, the province and the country checked against the
// global code lists. Each takes the box's text and gives the text to show.
// Then what the declarant screen asks of the databases: the keys of NIF
// requests, whether a NIF is stored, and the description of a request kind.

#include <QString>

#include <cstdint>

namespace corvane::F_DECLARANTE {

// A NIF not blank after trimming gets "0" in front until it is nine long.
QString strRellenarNif(const QString &p_strNif);
// Empty when its number is 0 (empty, "0000", not a number); four characters
// get a "0" in front; anything else stays as typed ("48A").
QString strCodigoPostal(const QString &p_strCodigo);
// The text, or empty when it is no code of the list "SIGLAS".
QString strSiglas(const QString &p_strTexto);
// The province completed from "PROVINCIAS" in the language ("VARNASCA" is
// read as "VARNESIA"), or empty when no province has that description;
// p_lngCodigo receives its code (0 when none).
QString strProvincia(const QString &p_strTexto, const QString &p_strIdioma, int32_t &p_lngCodigo);
// The same for a country of "PAISES".
QString strPais(const QString &p_strTexto, const QString &p_strIdioma, int32_t &p_lngCodigo);
// The code of the province whose description in the language is the text
// (no completion), 0 when it is none.
int32_t lngCodigoProvincia(const QString &p_strTexto, const QString &p_strIdioma);

// ---- NIF requests and the stored rows of a NIF ----------------------------------
// A declarant without a NIF is stored under the key of its NIF request:
// "SOLIC" followed by a counter of four digits.
QString strClaveSolicitud(int p_intContador);
// The first key, counter 1 to 9999, that no row of DECLARANTES of the
// working database holds (each key asked as a bound value); a key whose
// query fails is skipped. Empty when none is free.
QString strClaveSolicitudLibre();
// Whether the working database holds a declarant row or a person row of the
// NIF (bound as a value). Raise when the query cannot run.
bool booExisteDeclarante(const QString &p_strNif);
bool booExistePersona(const QString &p_strNif);
// The description of a NIF-request kind (entity type and subtype, "GU")
// from LISTA_SOLNIF of the reference database in the language; empty when
// the kind has no row. Raises when the query cannot run.
QString strDescripcionSolicitud(const QString &p_strTipo, const QString &p_strIdioma);

}  // namespace corvane::F_DECLARANTE

#pragma once
// The leave rules of the person boxes shared by the declarant and the
// representative screens: the NIF padded to nine characters, the postal
// code, the street type, the province and the country checked against the
// global code lists. Each takes the box's text and gives the text to show.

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

}  // namespace corvane::F_DECLARANTE

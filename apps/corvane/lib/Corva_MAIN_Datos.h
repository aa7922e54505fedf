#pragma once
// The shared procedures of the main module that the record classes and the
// data screens use for stored records and their messages: loading one
// object through one SQL-mapping connection, whether a person row is still
// used by another role, the NIF-request test, a message text and the first
// error of a validation run. Each traps its own run-time errors (a box
// titled as noted) and never throws.

#include "core/Coleccion.h"

#include <QString>
#include <memory>

namespace database {
class clsGestorConexSQL;
class clsInterfazAlmacDAO36;
}  // namespace database
namespace objects {
class clsgestorObjetos;
}
namespace messages {
class clsListaErrores;
}

namespace corvane::Corva_MAIN {

// Generates the connection's SELECT from the key values in the data set,
// runs it on p_BD (the working database when none) and copies the first row
// into the data set's object values. True only when a row was found and
// copied whole; a failure inside the copy is shown by its own box and
// answers false, so a half-filled object is never taken as found. Box
// "Recuperar datos conexion".
bool booRecuperarDatosConexion(const QString &p_strConexion, core::Coleccion &p_Datos,
                               database::clsGestorConexSQL &p_GestorConexSQL,
                               objects::clsgestorObjetos &p_GestorObjetos,
                               database::clsInterfazAlmacDAO36 *p_BD = nullptr);

// True when a row other than the caller's own still names the NIF: a row of
// any other role's table, or a second row in the caller's own table (the
// caller asks while its own row is still stored). Role letters: "D"
// declarant, "R" representative, "P" participant, "S" partner, "E"
// attribution entity, compared exactly; any other letter makes every table
// another role's. The NIF is bound as a parameter of each query. A query that
// fails counts as used (box "booPersonaUtilizada"), so a person still
// referred to is never deleted. The record classes ask inside their write
// transaction, so no workstation can add a role row before the DELETE.
bool booPersonaUtilizada(const QString &p_strLetra, const QString &p_strNif);

// True when the NIF is not blank and begins with "SOLIC" (the key of a NIF
// request). Box "Solicita Nif".
bool booSolicitaNif(const QString &p_strNif);

// The message of the group and number in the language ("E" Basque); empty
// after a failure (box "Obtener Mensaje").
QString strObtenerMensaje(const QString &p_strGrupo, int32_t p_lngNumero, const QString &p_strIdioma);

// What a summary says when a section must be completed first: message
// "PAN" 19 in the language, then the section's name (the message comes
// trimmed, so one blank goes between them).
QString strCompletarAntes(const QString &p_strApartado, const QString &p_strIdioma);

// Shows the first grave error of the list in a warning box with the title
// and hands its property name back; an empty list shows nothing of its own
// and leaves the property as it was. Box "Mostrar Error".
void MostrarError(const std::shared_ptr<messages::clsListaErrores> &p_Lista, const QString &p_strIdioma,
                  const QString &p_strTitulo, QString &p_strPropiedad);

}  // namespace corvane::Corva_MAIN

#pragma once
// Shared procedures of the main module for stored records: the person
// lookups of the five roles, the section progress of a form-036 declaration
// (which sections may be opened, which are saved) and the two caption texts
// of the data screens (the declarant header and the activity line). Each
// traps its own run-time errors (a box titled as noted) and never throws.
//
// The section progress is kept per declaration in DATOS_GRABADOS: the rows
// with an empty key are the catalogue (sections, names, ORDEN), a
// declaration's own rows carry its declarant's NIF and its name. It is read
// only through booDatosGrabados and written only through GrabarDatos.

#include "core/Coleccion.h"

#include <QString>

namespace corvane::Corva_MAIN {

// The person lookups: true when the working database knows the person of
// the NIF, whose data then fill the role's object in p_Datos. An empty
// p_Datos first receives a new object of the role at its defaults; the NIF
// is set as passed. A blank NIF answers false and touches nothing. Boxes
// titled with each procedure's name.
bool booRecuperarPersonaDeclarante(const QString &p_strNif, core::Coleccion &p_Datos);
bool booRecuperarPersonaRepresentante(const QString &p_strNif, core::Coleccion &p_Datos);
bool booRecuperarPersonaParticipe(const QString &p_strNif, core::Coleccion &p_Datos);
bool booRecuperarPersonaEntidad(const QString &p_strNif, core::Coleccion &p_Datos);
bool booRecuperarPersonaSocio(const QString &p_strNif, core::Coleccion &p_Datos);

// Whether section p_intSeccion of the declaration (declarant NIF, name) may
// be opened: every section ordered before it is saved (an unsaved income-tax
// section 2 blocks only section 3, and only with p_booSegundaSeccion). With
// p_booPropia the section itself must be saved too. When a section blocks,
// p_strDescripcion receives its name in the language. A section without a
// catalogue row counts as order 99; an unreadable table lets every section
// open. Box "Datos Grabados".
bool booDatosGrabados(int16_t p_intSeccion, const QString &p_strIdioma, QString &p_strDescripcion, bool p_booPropia,
                      bool p_booSegundaSeccion, const QString &p_strNif, const QString &p_strNombreDeclaracion);

// Marks section p_intSeccion of the declaration saved; a negative number
// sets every section of that declaration back to pending. A number without
// a catalogue row changes nothing. Box "GrabarDatos".
void GrabarDatos(int16_t p_intSeccion, const QString &p_strNif, const QString &p_strNombreDeclaracion);

// "NIF  name" of the declarant of the data set, or the name alone for a
// NIF request. Box "Obtener Cabecera".
QString strObtenerCabecera(const core::Coleccion &p_Datos);
// "code    description": the heading for a natural person, a community of
// goods or a civil society, otherwise the main activity. Box
// "Obtener Actividad".
QString strObtenerActividad(const core::Coleccion &p_Datos);

}  // namespace corvane::Corva_MAIN

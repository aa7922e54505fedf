#pragma once
// What every record class of the main program shares: typed reads and writes
// of properties through the object manager, the object values of a data
// set, the print record built from an object's file image, and the save or
// delete of its rows as one transaction after the debug window.
//
// These helpers raise run-time errors instead of trapping them: each member
// of a record class traps them itself and shows them in its own box.

#include "core/Coleccion.h"
#include "core/Currency.h"

#include <QString>
#include <functional>
#include <vector>

namespace corvane::RegistroComun {

// The council's name, the title of the record classes' own boxes.
inline const QString kTituloOrbeldia = QStringLiteral("Orbeldia");
// Messages of group "CLS" that every record class shows.
inline constexpr int32_t kMensajePersonaDuplicada = 8;     // a person row of that NIF already exists
inline constexpr int32_t kMensajeRegistroInexistente = 9;  // the row to update is gone

// ---- properties ---------------------------------------------------------------
QString strTexto(const QString &p_strObjeto, const QString &p_strPropiedad, const core::Coleccion &p_Valores);
core::Currency curImporte(const QString &p_strObjeto, const QString &p_strPropiedad, const core::Coleccion &p_Valores);
// Writes a text property; raises when the object manager refuses it.
void AsignarTexto(const QString &p_strObjeto, const QString &p_strPropiedad, const QString &p_strValor,
                  core::Coleccion &p_Valores);

// The object value held under the name in the data set (raises when missing).
core::ColeccionPtr objValor(const core::Coleccion &p_Datos, const QString &p_strObjeto);
// A new data set holding the object values under their names, in order.
core::ColeccionPtr colConjunto(std::initializer_list<std::pair<QString, core::ColeccionPtr>> p_Valores);
// Empties the object value and fills it with the object's defaults; false
// when the object manager refused.
bool booCrearVacio(const QString &p_strObjeto, core::Coleccion &p_Valores);

// ---- print records ------------------------------------------------------------
// Appends the record text unless it is empty (a format missing or of another
// length): then a box titled p_strTitulo, nothing appended, false.
bool booAnexarRegistro(const QString &p_strTipo, const QString &p_strRegistro, core::Coleccion &p_colRegistros,
                       const QString &p_strTitulo);
// The record of the type built from the object's file image (main
// counters), after p_Reescribir has changed the image's items; false with
// nothing appended when the image cannot be made or the record not built.
bool booRegistroDesdeImagen(const QString &p_strObjeto, const core::Coleccion &p_Valores, const QString &p_strTipo,
                            core::Coleccion &p_colRegistros, const QString &p_strTitulo,
                            const std::function<void(core::Coleccion &p_Imagen)> &p_Reescribir = {});
// The image key of a property: "K_" followed by its counter.
QString strClaveImagen(const QString &p_strObjeto, const QString &p_strPropiedad);

// ---- saves and deletes --------------------------------------------------------
enum class Operacion { Insertar, Actualizar, Borrar };

// One row written by a save or a delete: the statement that the mapping
// generates for it and how its failure is reported.
struct Paso {
    Paso(Operacion p_Operacion, const QString &p_strConexion) : operacion(p_Operacion), strConexion(p_strConexion) {}
    Operacion operacion;
    QString strConexion;
    bool booMensajeError = true;         // the database access's box on failure
    bool booMensajeSiDuplicado = false;  // that box for a duplicate key too
    int32_t lngMensajeDuplicado = 0;     // else the "CLS" message of a duplicate key, 0 none
    // Asked inside the transaction just before the statement; true leaves it out.
    std::function<bool()> booOmitir;
};

// Generates one statement per step, in order, from the data set (a failed
// generation marks the save failed and the later steps are still
// generated), checks that there is exactly one per step, shows the list in
// the debug window ("SQL", p_strMensaje), and when nothing failed runs them
// all as one transaction on the working database: all rows or none. A
// failure is told once: the database access's box, the step's duplicate-key
// message, or, for an UPDATE that finds no row, the missing-row message.
//
// p_Fallo, when given, receives where the run stopped; with p_booInformar
// false the caller tells the failure itself (InformarFallo), after a retry
// of its own.
struct Fallo {
    int intPaso = 0;            // 1-based step whose statement failed; 0: generation or none
    bool booSinFilas = false;   // an UPDATE that found no row
    bool booDuplicado = false;  // a duplicate key
};
bool booGrabar(const std::vector<Paso> &p_Pasos, core::Coleccion &p_Datos, const QString &p_strMensaje,
               const QString &p_strIdioma, Fallo *p_Fallo = nullptr, bool p_booInformar = true);
// The message of a failure that the database access has not shown.
void InformarFallo(const std::vector<Paso> &p_Pasos, const Fallo &p_Fallo, const QString &p_strIdioma);

}  // namespace corvane::RegistroComun

#pragma once
// The checks a document's data must pass before one of its screens is
// accepted or the document is printed. Each rule reads the document's object
// value through the run's object manager; when the data fail it appends one
// Validation error record to the error list, names the property to focus
// (p_strProp) and answers False.
//
// Validation error record: a keyed collection COD (32-bit message number),
// OBJ (object checked), CMP1 (property in error, or ""), CMP2 (always ""),
// TIP ("GRV" error, "AVI" warning; also the message group of COD).
//
// A mark (a contested act, a guarantee) is set when it holds "S" or "X",
// upper case exactly.

#include "core/Coleccion.h"

#include <QString>
#include <cstdint>

namespace documents {

class clsValidaciones {
public:
    bool booCamposObligatorios(const QString &p_strObjeto, QString &p_strProp, const QString &p_strForm,
                               core::Coleccion &p_colDatos, core::Coleccion &p_colErrores);
    bool booCampoObligatorio(const QString &p_strObjeto, const QString &p_strProp, core::Coleccion &p_colDatos,
                             core::Coleccion &p_colErrores);
    bool booNIF_Correcto(const QString &p_strObjeto, QString &p_strProp, core::Coleccion &p_colDatos,
                         core::Coleccion &p_colErrores, bool p_booContribuyente);
    bool booDatosBancarios_Correctos(const QString &p_strObjeto, QString &p_strProp, core::Coleccion &p_colDatos,
                                     core::Coleccion &p_colErrores);
    bool booAlegDocRellenas(const QString &p_strObjeto, QString &p_strProp, core::Coleccion &p_colDatos,
                            core::Coleccion &p_colErrores);
    bool booDatosRepresentanteCorrectos(const QString &p_strObjeto, QString &p_strProp, core::Coleccion &p_colDatos,
                                        core::Coleccion &p_colErrores);
    bool booActoRecurrido(QString &p_strProp, core::Coleccion &p_colDatos, core::Coleccion &p_colErrores);
    bool booGarantia(QString &p_strProp, core::Coleccion &p_colDatos, core::Coleccion &p_colErrores);

private:
    void AnadirError(int32_t p_lngCodigo, const QString &p_strObjeto, const QString &p_strTipo,
                     core::Coleccion &p_colErrores, const QString &p_strCampo1 = {}, const QString &p_strCampo2 = {});
    // True (after appending its record) when the representative's field is
    // empty by its data type.
    bool booCampoRepresentante(const QString &p_strProp, const QString &p_strObjeto, core::Coleccion &p_colDatos,
                               core::Coleccion &p_colErrores);
    bool booExisteDatoRepresentante(const QString &p_strObjeto, const QString &p_strPrefijo,
                                    core::Coleccion &p_colDatos);
};

}  // namespace documents

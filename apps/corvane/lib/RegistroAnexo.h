#pragma once
// The work of the record classes of a declaration's repeating annexes
// (partners, participants, attribution entities, activities abroad): the
// six members of the record-class contract, told once and given each
// class's names by its family description. A person annex saves and deletes
// the shared person row together with its relation row, in one transaction;
// an activity abroad is one row without a person.

#include "core/Coleccion.h"

#include <QString>

namespace messages { class clsListaErrores; }
namespace validation { class clsGestorValidar036; }

namespace corvane::RegistroAnexo {

struct Titulos {
    QString strNuevo, strBAS_MEM, strMEM_BAS, strEliminar, strValidar, strMEM_IMP;
};

struct Familia {
    QString strObjeto;             // "SOCIO"
    QString strClave;              // its key property, "NIF"
    QString strConexionPersona;    // the shared person row; empty for an activity
    QString strConexionRelacion;   // the annex row
    QString strLetra;              // role letter of the person-in-use test
    int32_t lngMensajeDuplicado;   // "CLS" message of an annex row already in the declaration
    QString strDepuracionGrabar;   // debug-window texts
    QString strDepuracionBorrar;
    bool (validation::clsGestorValidar036::*validador)(const core::Coleccion &, const core::Coleccion &,
                                                      messages::clsListaErrores &);
    QString strRegistro;           // print record type
    bool booCuota;                 // the share CUOTA_PAR prints as digits of its cents
    bool booPfcIrpf;               // an unanswered PFC_IRPF prints a blank
    Titulos titulos;
};

bool booNUEVO(const Familia &f, core::Coleccion &p_Datos);
// Loads the annex row of the key (trimmed, upper-cased) of the declaration
// into new values: the person row, then the relation row. A blank key is
// True at the defaults; a missing row is False, what was read staying.
bool booBAS_MEM(const Familia &f, const core::ColeccionPtr &p_Datos, const core::ColeccionPtr &p_Declaracion,
                const core::ColeccionPtr &p_Declarante, const QString &p_strClave);
// Person row (INSERT when p_booAltaPersona) then relation row (INSERT when
// p_booAlta), one transaction. A duplicate relation row shows the family's
// message, a duplicate person row "CLS" 8, any other failure the database
// access's box.
bool booMEM_BAS(const Familia &f, core::Coleccion &p_Datos, bool p_booAlta, bool p_booAltaPersona,
                const QString &p_strIdioma);
// Person row (unless another row still uses the NIF, decided inside the
// transaction) and relation row together; a row already gone is no error.
bool booELIMINAR(const Familia &f, const core::ColeccionPtr &p_Datos, const core::ColeccionPtr &p_Declaracion,
                 const core::ColeccionPtr &p_Declarante, const QString &p_strIdioma);
bool booValidar(const Familia &f, core::Coleccion &p_Datos, QString &p_strProp, const QString &p_strIdioma);
// Appends the print record; a negative share that the object refuses is
// refused with a box, and nothing is appended.
bool booMEM_IMP(const Familia &f, const core::Coleccion &p_Datos, core::Coleccion &p_colRegistros);

}  // namespace corvane::RegistroAnexo

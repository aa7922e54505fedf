#pragma once
// The work of the record classes of a declaration's repeating annexes
// (partners, participants, attribution entities, activities abroad): the
// six members of the record-class contract, told once and given each
// class's names by its family description. A person annex saves and deletes
// the shared person row together with its relation row, in one transaction;
// an activity abroad is one row without a person.

#include "core/Coleccion.h"

#include <QString>

namespace messages {
class clsListaErrores;
}
namespace validation {
class clsGestorValidar036;
}

namespace corvane::RegistroAnexo {

struct Titulos {
    QString strNuevo, strBAS_MEM, strMEM_BAS, strEliminar, strValidar, strMEM_IMP;
};

struct Familia {
    QString strObjeto;            // "SOCIO"
    QString strClave;             // its key property, "NIF"
    QString strConexionPersona;   // the shared person row; empty for an activity
    QString strConexionRelacion;  // the annex row
    QString strLetra;             // role letter of the person-in-use test
    int32_t lngMensajeDuplicado;  // "CLS" message of an annex row already in the declaration
    QString strDepuracionGrabar;  // debug-window texts
    QString strDepuracionBorrar;
    bool (validation::clsGestorValidar036::*validador)(const core::Coleccion &, const core::Coleccion &,
                                                       messages::clsListaErrores &);
    QString strRegistro;  // print record type
    bool booCuota;        // the share CUOTA_PAR prints as digits of its cents
    bool booPfcIrpf;      // an unanswered PFC_IRPF prints a blank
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

// A record class of one family: the members of the contract, each the
// family's work above. An activity abroad saves no person row, so only the
// person annexes have the save that takes the person flag.
class ClaseAnexo {
public:
    bool booNUEVO(core::Coleccion &p_Datos) const { return RegistroAnexo::booNUEVO(m_familia, p_Datos); }
    bool booBAS_MEM(const core::ColeccionPtr &p_Datos, const core::ColeccionPtr &p_Declaracion,
                    const core::ColeccionPtr &p_Declarante, const QString &p_strClave) const {
        return RegistroAnexo::booBAS_MEM(m_familia, p_Datos, p_Declaracion, p_Declarante, p_strClave);
    }
    bool booELIMINAR(const core::ColeccionPtr &p_Datos, const core::ColeccionPtr &p_Declaracion,
                     const core::ColeccionPtr &p_Declarante, const QString &p_strIdioma) const {
        return RegistroAnexo::booELIMINAR(m_familia, p_Datos, p_Declaracion, p_Declarante, p_strIdioma);
    }
    bool booValidar(core::Coleccion &p_Datos, QString &p_strProp, const QString &p_strIdioma,
                    const QString & /*p_strMensaje*/ = {}) const {
        return RegistroAnexo::booValidar(m_familia, p_Datos, p_strProp, p_strIdioma);
    }
    bool booMEM_IMP(const core::Coleccion &p_Datos, core::Coleccion &p_colRegistros) const {
        return RegistroAnexo::booMEM_IMP(m_familia, p_Datos, p_colRegistros);
    }

protected:
    explicit ClaseAnexo(const Familia &p_Familia) : m_familia(p_Familia) {}
    const Familia &m_familia;
};

class ClasePersonaAnexo : public ClaseAnexo {
public:
    bool booMEM_BAS(core::Coleccion &p_Datos, bool p_booAlta, bool p_booAltaPersona, const QString &p_strIdioma) const {
        return RegistroAnexo::booMEM_BAS(m_familia, p_Datos, p_booAlta, p_booAltaPersona, p_strIdioma);
    }

protected:
    using ClaseAnexo::ClaseAnexo;
};

}  // namespace corvane::RegistroAnexo

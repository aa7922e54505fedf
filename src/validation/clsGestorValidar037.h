#pragma once
// The validation manager of form 037, the simplified declaration edited on
// one screen. It shares the core of the form-036 manager (start-up, table
// selection, obligatory-field engine, code-list lookups, NIF test, epigraph
// store) and, unlike it, runs the incompatibility and obligatory-companion
// engines itself (booIncompatibilidades, booObligatorias) in its staged
// validation of the whole screen. Its box tests always read the object
// named by strOBJ_DECLARACION.

#include "validation/clsGestorValidarComun.h"

namespace validation {

class clsGestorValidar037 : public clsGestorValidarComun {
public:
    // Keeps the object manager and the two object names. True unless a
    // run-time error occurred.
    bool booInicializar(std::shared_ptr<objects::clsgestorObjetos> p_GesObj, const QString &p_strDecl,
                        const QString &p_strCab);

    // The declarant's object value itself: obligatory fields (1), residence
    // unanswered (6), NIF not valid (7) or not a natural person's (8).
    bool booValidarDeclarante(const core::Coleccion &p_colDatos, messages::clsListaErrores &p_objListaErrores);

    // Income-tax boxes of the declaration object (12; then 15 only while
    // nothing failed), with the income-modules flag of its epigraph.
    bool booSituacionIRPF(const core::Coleccion &p_colAct, messages::clsListaErrores &p_objListaErrores,
                          bool p_booModulos);
    // VAT boxes of the declaration object, with the epigraph's flags. Changes nothing.
    bool booSituacionIVA(const core::Coleccion &p_colAct, messages::clsListaErrores &p_objListaErrores,
                         bool p_booSimplif, bool p_booAgric, bool p_booComer);

    // The four regime flags of the declaration's epigraph "EPI_COD"; written
    // only when the epigraph is found.
    bool booDefinirTipo(const core::Coleccion &p_colDatos, bool &p_booSim, bool &p_booAgr, bool &p_booMod,
                        bool &p_booCom);

protected:
    QString strObjetoCasillas() const override { return strOBJ_DECLARACION; }
    bool booCasillaAfirmativa(const QString &casilla, const core::Coleccion &declaracion) const;
    bool booCasillaNegativa(const QString &casilla, const core::Coleccion &declaracion) const;

    // --- staged validation of the whole screen (Validacion037.cpp) ---
public:
    bool booValidarDeclaracion037(const core::Coleccion &p_colDatos, messages::clsListaErrores &p_objListaErrores);
};

}  // namespace validation

/*
 * Joins a typed day and month with the edition's year and splits a stored date again. Joining
 * checks nothing: day 5 without a month gives "5//2005". Splitting ignores the year.
 */
#include "corvane/lib/FechaCierre.h"

#include "core/Vb.h"
#include "corvane/lib/Corva_MAIN.h"
#include "general/clsValFecha.h"

namespace corvane::FechaCierre {

QString strComponer(const QString &p_strDia, const QString &p_strMes) {
    if (vb::Trim(p_strDia).isEmpty() && vb::Trim(p_strMes).isEmpty()) return {};
    return p_strDia + u'/' + p_strMes + u'/' + Corva_MAIN::kEjercicio;
}

bool booDescomponer(const QString &p_strFecha, QString &p_strDia, QString &p_strMes) {
    general::clsValFecha fecha;
    fecha.strValor(p_strFecha);
    if (!fecha.booVal_Correcto()) return false;
    p_strDia = fecha.strDia_dd();
    p_strMes = fecha.strMes_mm();
    return true;
}

}  // namespace corvane::FechaCierre

/*
 * Checks the form of an intra-community tax number against its country code. The code selects a
 * rule with the permitted lengths and whether only digits may appear, and one matching length is
 * enough. An unknown code fails, and no check digit is calculated.
 */
#include "general/ClsValNifIntra.h"

#include "core/Vb.h"
#include "general/clsValidacion.h"

#include <initializer_list>

namespace general {

namespace {

struct ReglaPais {
    const char16_t *codigos;  // two-letter codes separated by blanks
    std::initializer_list<int> longitudes;
    bool soloDigitos;
};

const ReglaPais kReglas[] = {
    {u"DK FI LU SI HU MT", {8}, true},
    {u"CZ", {8, 9, 10}, true},
    {u"IE", {8}, false},
    {u"AT CY", {9}, false},
    {u"DE BE EL PT EE", {9}, true},
    {u"SK", {9, 10}, true},
    {u"LT", {9, 12}, true},
    {u"PL", {10}, true},
    {u"FR", {11}, false},
    {u"IT LV", {11}, true},
    {u"NL", {12}, false},
    {u"SE", {12}, true},
    {u"GB", {5, 9, 12}, false},
};

const ReglaPais *reglaDe(const QString &codigo) {
    if (codigo.size() != 2) return nullptr;
    for (const ReglaPais &regla : kReglas)
        if (QString::fromUtf16(regla.codigos).split(u' ').contains(codigo, Qt::CaseSensitive)) return &regla;
    return nullptr;
}

bool ComprobarNumeroNif(const QString &numero, int longitud) {
    for (QChar c : numero)
        if (!isDigit(c)) return false;
    return numero.size() == longitud;
}

}  // namespace

bool ClsValNifIntra::booValidarNifIntracomunitario() const {
    // Outer blanks are removed first, as they would count towards the length.
    const QString numero = vb::Trim(m_strNifIntraComunitario);
    const ReglaPais *regla = reglaDe(vb::Trim(m_strCodPais));
    if (!regla) return false;
    for (int longitud : regla->longitudes) {
        // Without the digits rule just the length counts: for GB, 5, 9 or 12 characters of
        // whatever kind pass.
        const bool encaja = regla->soloDigitos ? ComprobarNumeroNif(numero, longitud) : numero.size() == longitud;
        if (encaja) return true;
    }
    return false;
}

}  // namespace general

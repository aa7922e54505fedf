// Classification of the declarant of a form-036 declaration: the kinds of
// holder, the holder type A/B/C, the tax domicile and the entities
// registered outside the territory. Every predicate only reads.
#include "validation/clsGestorValidar036.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "general/clsValNIF.h"
#include "validation/Ejecucion.h"

using core::Coleccion;
using core::ColeccionPtr;
using general::clsValNIF;

namespace validation {

namespace {

// One row of the decision table of the declarant-type predicates: with the
// NIF applied for, the declared kind ("SOL_NIF_TIPO", and "SOL_NIF_SUBTIPO"
// for a G entity) decides; otherwise the NIF validator, and "TIPO_G" for a
// G entity.
struct ReglaTipo {
    const char *titulo;
    // Searched as a set of single letters, so "ABN" accepts A, B or N.
    const char *tiposSolicitados;  // letters accepted in "SOL_NIF_TIPO"; "" never
    char subtipoG;                 // G entities: the subtype letter, else 0
    bool (*asignado)(const clsValNIF &);
};

// Rows must stay in the order of Regla, since booTipoDeclarante uses the enumerator as index:
// SocMercantil is 8 and picks the "AB" row. Rows may overlap, so the predicates are not exclusive:
// kind A satisfies both SocMercantil and Sociedad. The five G rows share one validator test and
// differ only by the subtype letter.
const ReglaTipo kReglas[] = {
    {"booDeclarantePF", "", 0, [](const clsValNIF &n) { return n.booPF(); }},
    {"booDeclaranteOrganismoAutonomo", "Q", 0, [](const clsValNIF &n) { return n.booPJOrganismoAutonomo(); }},
    {"booDeclaranteComBienes", "E", 0, [](const clsValNIF &n) { return n.booPJComunidadDeBienes(); }},
    {"booDeclaranteSocCivil", "G", 'C', [](const clsValNIF &n) { return n.booPJAsociacion(); }},
    {"booDeclaranteUTE", "G", 'U', [](const clsValNIF &n) { return n.booPJAsociacion(); }},
    {"booDeclaranteAsociacion", "G", 'A', [](const clsValNIF &n) { return n.booPJAsociacion(); }},
    {"booDeclaranteFundacion", "G", 'F', [](const clsValNIF &n) { return n.booPJAsociacion(); }},
    {"booDeclaranteOtrasAsociaciones", "G", 'O', [](const clsValNIF &n) { return n.booPJAsociacion(); }},
    {"booDeclaranteSocMercantil", "AB", 0,
     [](const clsValNIF &n) { return n.booPJSociedadAnonima() || n.booPJSociedadLimitada(); }},
    {"booDeclaranteSociedad", "ABN", 0,
     [](const clsValNIF &n) {
         return n.booPJSociedadAnonima() || n.booPJSociedadColectiva() || n.booPJSociedadComanditaria() ||
                n.booPJSociedadCooperativa() || n.booPJSociedadLimitada() || n.booPJEntidadNoResidente();
     }},
    {"booDeclaranteNoResidente", "N", 0, [](const clsValNIF &n) { return n.booPJEntidadNoResidente(); }},
    {"booDeclaranteSocCooperativa", "F", 0, [](const clsValNIF &n) { return n.booPJSociedadCooperativa(); }},
    {"booDeclaranteComPropietarios", "H", 0, [](const clsValNIF &n) { return n.booPJComunidadDePropietarios(); }},
};

enum Regla {
    PF,
    OrganismoAutonomo,
    ComBienes,
    SocCivil,
    UTE,
    Asociacion,
    Fundacion,
    OtrasAsociaciones,
    SocMercantil,
    Sociedad,
    NoResidente,
    SocCooperativa,
    ComPropietarios
};

}  // namespace

// The marker is the prefix "SOLIC" in capitals from the first character on. The text is not
// trimmed for this comparison, so a leading blank makes it an ordinary NIF that goes to the
// validator.
bool clsGestorValidar036::booSolicitaNif(const QString &nif) {
    return common::pasoConValor(QStringLiteral("Solicita Nif"), false,
                                [&] { return !vb::Trim(nif).isEmpty() && vb::Left(nif, 5) == QLatin1String("SOLIC"); });
}

bool clsGestorValidar036::booTipoDeclarante(const QString &titulo, const Coleccion &datos, int regla) {
    const ReglaTipo &r = kReglas[regla];
    // A value whose reading failed counts as empty text.
    auto leer = [&](const char *propiedad) {
        // Each read has its own guard, so one unreadable property becomes empty text and the rule
        // goes on, instead of the whole predicate falling back to false.
        return common::pasoConValor(titulo, QString(), [&] {
            ColeccionPtr declarante = objetoDe(datos, strOBJ_DECLARANTE);
            return texto(strOBJ_DECLARANTE, QString::fromLatin1(propiedad), *declarante);
        });
    };
    return common::pasoConValor(titulo, false, [&] {
        const QString nif = leer("NIF");
        if (booSolicitaNif(nif)) {
            const QString tipo = leer("SOL_NIF_TIPO");
            // The length test is needed because contains() finds an empty text in any string and
            // would also find "AB" inside "ABN". A single letter is not found in the empty list of
            // the PF row, so an applicant does not count as PF.
            if (tipo.size() != 1 || !QString::fromLatin1(r.tiposSolicitados).contains(tipo)) return false;
            return r.subtipoG == 0 || leer("SOL_NIF_SUBTIPO") == QChar::fromLatin1(r.subtipoG);
        }
        clsValNIF validador;
        validador.strValor(nif);
        // Testing the kind first means TIPO_G is read only for a NIF that booPJAsociacion accepts.
        if (!r.asignado(validador)) return false;
        return r.subtipoG == 0 || leer("TIPO_G") == QChar::fromLatin1(r.subtipoG);
    });
}

// Each use defines one predicate whose own name, turned into text, titles its failures; the
// enumerator converts to the row index.
#define CV_PREDICADO(nombre, regla)                                        \
    bool clsGestorValidar036::nombre(const Coleccion &p_Datos) {           \
        return booTipoDeclarante(QStringLiteral(#nombre), p_Datos, regla); \
    }
CV_PREDICADO(booDeclarantePF, PF)
CV_PREDICADO(booDeclaranteOrganismoAutonomo, OrganismoAutonomo)
CV_PREDICADO(booDeclaranteComBienes, ComBienes)
CV_PREDICADO(booDeclaranteSocCivil, SocCivil)
CV_PREDICADO(booDeclaranteUTE, UTE)
CV_PREDICADO(booDeclaranteAsociacion, Asociacion)
CV_PREDICADO(booDeclaranteFundacion, Fundacion)
CV_PREDICADO(booDeclaranteOtrasAsociaciones, OtrasAsociaciones)
CV_PREDICADO(booDeclaranteSocMercantil, SocMercantil)
CV_PREDICADO(booDeclaranteSociedad, Sociedad)
CV_PREDICADO(booDeclaranteNoResidente, NoResidente)
CV_PREDICADO(booDeclaranteSocCooperativa, SocCooperativa)
CV_PREDICADO(booDeclaranteComPropietarios, ComPropietarios)
#undef CV_PREDICADO

QString clsGestorValidar036::strTipoABC(const Coleccion &p_Declarante, const QString &p_strNif) {
    // p_Declarante is the declarant object itself, unlike the predicates above, which take the
    // whole data set.
    const QString titulo = QStringLiteral("strTipoABC");
    auto leer = [&](const char *propiedad) {
        return common::pasoConValor(
            titulo, QString(), [&] { return texto(strOBJ_DECLARANTE, QString::fromLatin1(propiedad), p_Declarante); });
    };
    return common::pasoConValor(titulo, {}, [&]() -> QString {
        const QString residente = leer("RES_ESP");
        // A NIF passed by the caller goes before the stored one; a blank one counts as not passed.
        const QString nif = vb::Trim(p_strNif).isEmpty() ? leer("NIF") : p_strNif;
        // Residence is tested first, so RES_ESP "N" gives C even when a NIF is applied for. The
        // applied-for test in turn precedes the validator, because that text is not a number to
        // classify.
        if (residente == QLatin1String("N")) return QStringLiteral("C");
        if (booSolicitaNif(nif)) return QStringLiteral("B");
        clsValNIF validador;
        validador.strValor(nif);
        if (validador.booPF()) return QStringLiteral("A");
        if (validador.booPJ()) return QStringLiteral("B");
        // No holder type: booValidarOtrosDatos turns this into error 7, while booExisteDatoCensal
        // lets it pass.
        return {};
    });
}

bool clsGestorValidar036::booDomFiscalVarnesia(const Coleccion &p_Datos) {
    return common::pasoConValor(QStringLiteral("booDomFiscalVarnesia"), false, [&] {
        // PRO is read straight from p_Datos, so callers must pass the declarant object. A failed
        // read answers false, that is, outside the territory.
        return booEsTerritorio(texto(strOBJ_DECLARANTE, QStringLiteral("PRO"), p_Datos));
    });
}

bool clsGestorValidar036::booSociedadFueraTKV(const Coleccion &p_Datos) {
    const QString titulo = QStringLiteral("Sociedad fuera del TKV");
    if (booDeclarantePF(p_Datos)) return false;
    QString nif;
    // If the read fails, nif stays empty, numero stays 0 and the answer is true.
    common::pasoConAviso(
        titulo, [&] { nif = texto(strOBJ_DECLARANTE, QStringLiteral("NIF"), *objetoDe(p_Datos, strOBJ_DECLARANTE)); });
    // The leading digits of the second and third characters: the province
    // code of an entity's number (48 and 95 are the territory's).
    int numero = 0;
    // Index 0, the letter, is skipped and the loop stops at the first non-digit: "A48..." gives 48
    // and false, "A01..." gives 1 and true, and "SOLIC" gives 0 and true.
    for (int i = 1; i <= 2 && i < nif.size() && nif.at(i) >= QLatin1Char('0') && nif.at(i) <= QLatin1Char('9'); ++i)
        numero = numero * 10 + nif.at(i).digitValue();
    return numero != 48 && numero != 95;
}

}  // namespace validation

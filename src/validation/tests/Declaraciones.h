#pragma once
// Whole declarations for the tests of the final check, the section rules and
// the form-037 validation: a natural person, a company, a joint ownership
// and a non-resident entity, each with every declarant and census field a
// valid declaration needs, a registration cause of the tax year and the
// general data answered; and the epigraph store of the reference database.

#include "database/clsInterfazAlmacDAO36.h"
#include "messages/clsGestorMensajes.h"
#include "validation/tests/Entorno.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace validation_test {

enum class Titular { PersonaFisica, Sociedad, ComunidadBienes, NoResidente };

inline const char *nombreTitular(Titular t) {
    switch (t) {
    case Titular::PersonaFisica: return "persona fisica";
    case Titular::Sociedad: return "sociedad";
    case Titular::ComunidadBienes: return "comunidad de bienes";
    case Titular::NoResidente: return "no residente";
    }
    return "";
}

using Valores = std::vector<std::pair<const char *, const char *>>;

inline void ponerTextos(Entorno &e, const core::ColeccionPtr &datos, const char *objeto, Valores valores) {
    for (const auto &[propiedad, valor] : valores)
        e.poner(datos, objeto, QString::fromLatin1(propiedad), QString::fromUtf8(valor));
}

inline QString texto(Entorno &e, const core::ColeccionPtr &datos, const char *objeto, const char *propiedad) {
    core::Variant v{QString()};
    e.def.objetos->RecuperarValor(objeto, propiedad, v, Entorno::de(datos, objeto));
    return v.toString();
}

// A form-036 data set of the holder, in the territory unless a non-resident:
// registration with effective start ("COM_INI_EFEC") on 01/03/2005,
// epigraph 165100, the three general-data boxes answered "N" and the
// annexes' marks empty. Every other box keeps its default.
inline core::ColeccionPtr declaracion036(Entorno &e, Titular t) {
    core::ColeccionPtr d = e.datos();
    ponerTextos(e, d, "DECLARACION",
                {{"NOMBRE_DECLARACION", "PRUEBA"},
                 {"MODELO", "036"},
                 {"COM_INI_EFEC", "S"},
                 {"INI_FECHA", "01/03/2005"},
                 {"GRAN_EMP", "N"},
                 {"NUEVA_EMP", "N"},
                 {"ADM_PUB", "N"},
                 {"MARCA_TKV", "S"},
                 {"FECHA_CIERRE", "31/12/2005"}});
    for (const char *anexo : {"ANEXO_1", "ANEXO_2", "ANEXO_3", "ANEXO_4", "ANEXO_5", "ANEXO_6"})
        e.poner(d, "DECLARACION", anexo, QString());
    e.poner(d, "DECLARACION", "EPI_COD", int32_t(165100));
    const Valores domicilio = {{"SIG", "CL"},       {"VIA", "MAYOR"}, {"NUM", "1"},         {"MUN", "ARRIETA"},
                               {"PRO", "VARNESIA"}, {"CPO", "48001"}, {"TEL", "944000000"}, {"RES_ESP", "S"}};
    ponerTextos(e, d, "DECLARANTE", domicilio);
    // The other census data repeat the declarant's address under the prefix.
    const auto otrosDatos = [&](const char *prefijo) {
        for (const char *p : {"SIG", "VIA", "NUM", "MUN", "PRO", "CPO", "TEL"})
            e.poner(d, "OTROSDATOS", QString::fromLatin1(prefijo) + p, texto(e, d, "DECLARANTE", p));
    };
    const auto representante = [&] {
        ponerTextos(e, d, "DECLARANTE", {{"REP_LEGAL", "S"}});
        ponerTextos(e, d, "REPRESENTANTE", {{"NIF", "87654321X"}, {"NOM", "PEREZ RUIZ ANA"}, {"TEL", "944111111"}});
    };
    switch (t) {
    case Titular::PersonaFisica:
        ponerTextos(e, d, "DECLARANTE", {{"NIF", "12345678Z"}, {"NOM", "GARCIA LOPEZ JUAN"}, {"REP_LEGAL", "N"}});
        otrosDatos("PFTE_");
        break;
    case Titular::Sociedad:
        ponerTextos(e, d, "DECLARANTE", {{"NIF", "A48000012"}, {"NOM", "CONSTRUCCIONES NORTE SA"}});
        representante();
        otrosDatos("PJTE_");
        ponerTextos(e, d, "OTROSDATOS", {{"PJTE_FJ", "SOCIEDAD ANONIMA"}});
        break;
    case Titular::ComunidadBienes:
        ponerTextos(e, d, "DECLARANTE", {{"NIF", "E48000038"}, {"NOM", "HERMANOS GARCIA CB"}, {"REP_LEGAL", "N"}});
        otrosDatos("PJTE_");
        ponerTextos(e, d, "OTROSDATOS", {{"PJTE_FJ", "COMUNIDAD DE BIENES"}});
        break;
    case Titular::NoResidente:
        ponerTextos(e, d, "DECLARANTE",
                    {{"NIF", "N0012345E"},
                     {"NOM", "NORDIC TRADING LIMITED"},
                     {"RES_ESP", "N"},
                     {"PRO", "MADRID"},
                     {"CPO", "28001"},
                     {"MUN", "MADRID"}});
        representante();
        ponerTextos(e, d, "DECLARACION", {{"MARCA_TKV", "N"}});
        ponerTextos(e, d, "OTROSDATOS",
                    {{"PJEX_DOMI", "HIGH STREET 1 LONDON"}, {"PJEX_PAIS", "REINO UNIDO"}, {"PJEX_FJ", "LIMITED"}});
        break;
    }
    return d;
}

// A form-037 declaration object value: epigraph 150100 (no special
// regime), ordinary income-tax and VAT regimes, every other VAT regime
// answered "N".
inline core::ColeccionPtr declaracion037(Entorno &e) {
    core::ColeccionPtr d = e.objeto("DECLARACION");
    for (const char *r : regimenesIva()) e.poner(*d, "DECLARACION", r, QStringLiteral("N"));
    for (const auto &[p, v] :
         Valores{{"NOMBRE_DECLARACION", "PRUEBA 037"}, {"MODELO", "037"}, {"IRPF_EDMS_OPC", "S"}, {"IVA_RG", "S"}})
        e.poner(*d, "DECLARACION", p, QString::fromLatin1(v));
    e.poner(*d, "DECLARACION", "EPI_COD", int32_t(150100));
    return d;
}

// Gives both managers the epigraph store made from the reference database.
inline void cargarEpigrafes(Entorno &e) {
    database::clsInterfazAlmacDAO36 bd;
    ASSERT_TRUE(bd.booConectar(rutaReferencia(), false, true));
    core::Coleccion filas;
    ASSERT_TRUE(bd.booRecuperarDatosSQL(
        "SELECT CODIGO, EPI_PAN, TXT_CAS, TXT_EUS, TXT_CAS_EXT, TXT_EUS_EXT, IVA_SIM, IVA_AGR, REN_MOD, "
        "IVA_COM_MIN, PROPIO, EXENTO_IVA FROM LISTA_EPIGRAFES ORDER BY CODIGO",
        filas));
    bd.CerrarBD();
    ASSERT_TRUE(e.v036.booAlmacenarEpigrafes(filas));
    ASSERT_TRUE(e.v037.booAlmacenarEpigrafes(filas));
}

// The message manager over the reference database.
inline std::unique_ptr<messages::clsGestorMensajes> gestorMensajes() {
    auto m = std::make_unique<messages::clsGestorMensajes>();
    EXPECT_TRUE(m->booInicializar(rutaReferencia(), "CON", "CLS").toBool());
    return m;
}

}  // namespace validation_test

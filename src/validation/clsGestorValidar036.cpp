// Core of the form-036 manager: start-up, box tests, section lists, the
// field and amount helpers of the validators, the country lookup and the
// epigraph operations.
#include "validation/clsGestorValidar036.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "general/clsValFecha.h"
#include "objects/NombresObjetos.h"
#include "validation/Ejecucion.h"
#include "validation/clsEpigrafes.h"

using core::Coleccion;
using core::ColeccionPtr;
using core::Currency;
using core::Variant;

namespace validation {

namespace {
// Appends the boxes in the order given. A box also named in conClave is added under its own name
// as key, which lets QuitarDeLista and AgregarALista find it by name; the others get an empty key.
void llenar(Coleccion &lista, std::initializer_list<const char *> casillas,
            std::initializer_list<const char *> conClave = {}) {
    for (const char *c : casillas) {
        const QString casilla = QString::fromLatin1(c);
        bool clave = false;
        for (const char *k : conClave) clave = clave || casilla == QLatin1String(k);
        lista.Add(casilla, clave ? casilla : QString());
    }
}
}  // namespace

// Fills the six section lists once per manager. booColeccionSinRellenar later asks the object
// manager for the type of each name, so every name here has to be a field of the declaration
// object.
clsGestorValidar036::clsGestorValidar036() {
    llenar(*colCamposIRPF, {"IRPF_EDMS_OPC", "IRPF_EDMS_REV", "IRPF_EDMS_EXC", "IRPF_EOBJ_OPC", "IRPF_EOBJ_REV",
                            "IRPF_EOBJ_EXC", "IRPF_RN_EDN", "IRPF_RN_EDS", "IRPF_RN_EOBJ", "IRPF_OBL_PF"});
    llenar(*colCamposIVA, {"IVA_RS_REN",        "IVA_RS_REV",       "IVA_RS_EXC",      "IVA_RSAGP_REN",
                           "IVA_RSAGP_REV",     "IVA_RSAGP_EXC",    "IVA_RMBG_OPC",    "IVA_RMBG_REN",
                           "IVA_RAV_OPC",       "IVA_RAV_REN",      "IVA_OBL_TKV",     "IVA_ALTA_REXP",
                           "IVA_BAJA_REXP",     "IVA_ALTA_RINTRA",  "IVA_BAJA_RINTRA", "IVA_OPC_PROR",
                           "IVA_PORC_PROV_DED", "IVA_FECHA_INI_ES", "IVA_RG",          "IVA_REQ",
                           "IVA_AGP",           "IVA_RS",           "IVA_INC_MBG",     "IVA_INC_AV",
                           "IVA_OP_ND"},
           {"IVA_ALTA_REXP", "IVA_BAJA_REXP", "IVA_ALTA_RINTRA", "IVA_BAJA_RINTRA"});
    llenar(*colCamposSociedades, {"SOC_ENT_EXN", "SOC_OBL_DEC", "SOC_PAG_FRAC"});
    llenar(*colCamposRetenciones, {"RIC_RTI_IC", "RIC_RACT", "RIC_CB_RE", "RIC_OR_RCM", "RIC_RAR", "RIC_ACCPAR"});
    llenar(*colCamposOtrosImpuestos, {"OI_ESP", "OI_VEN", "OI_PRIM", "OI_AE"});
    llenar(*colCamposNoResidentes, {"NR_RG", "NR_ACT1", "NR_ACT2", "NR_RGA", "NR_OBL", "NR_PF"});
}

bool clsGestorValidar036::booInicializar(std::shared_ptr<objects::clsgestorObjetos> p_GesObj, const QString &p_strDecl,
                                         const QString &p_strCab, const QString &p_strRepre) {
    return common::pasoConValor(QStringLiteral("Inicializar Gestor Validaciones"), false, [&] {
        // Runs first: if it throws, the representative's name keeps its earlier value and the step
        // answers the false given as fallback.
        Inicializar(std::move(p_GesObj), p_strDecl, p_strCab);
        strOBJ_REPRESENTANTE = p_strRepre;
        return true;
    });
}

// --- box tests ---

bool clsGestorValidar036::booCasillaAfirmativa(const QString &p_strCasilla, const Coleccion &p_colDatos,
                                               const QString &p_strObjeto) {
    return booMarca(p_strCasilla, p_colDatos, p_strObjeto, QStringLiteral("S"));
}

bool clsGestorValidar036::booCasillaNegativa(const QString &p_strCasilla, const Coleccion &p_colDatos,
                                             const QString &p_strObjeto) {
    return booMarca(p_strCasilla, p_colDatos, p_strObjeto, QStringLiteral("N"));
}

// Takes no object name: it uses strOBJ_DECLARACION, which booInicializar sets, whereas the two
// tests above default to objects::kDeclaracion.
bool clsGestorValidar036::booCasillaSinContestar(const QString &p_strCasilla, const Coleccion &p_colDatos) {
    return booMarca(p_strCasilla, p_colDatos, strOBJ_DECLARACION, QStringLiteral("_"));
}

bool clsGestorValidar036::booCampoVacio(const QString &p_strCampo, const Coleccion &p_colDatos,
                                        const QString &p_strObjeto) {
    try {
        // Trimmed first, so a field holding only spaces is empty.
        return vb::Trim(texto(p_strObjeto, p_strCampo, p_colDatos)).isEmpty();
    } catch (const std::exception &) {
        // A box the data set does not hold counts as filled, so no rule takes it for empty.
        return false;
    }
}

bool clsGestorValidar036::booCampoDeclaracionVacio(const QString &casilla, const Coleccion &declaracion) {
    return booCampoVacio(casilla, declaracion, strOBJ_DECLARACION);
}

bool clsGestorValidar036::booImporteCero(const QString &casilla, const Coleccion &declaracion) {
    try {
        const QString tipo = goGestorObjetos->strTipoDato(strOBJ_DECLARACION, casilla);
        if (tipo == QLatin1String("ENTERO")) return entero(strOBJ_DECLARACION, casilla, declaracion) == 0;
        return importe(strOBJ_DECLARACION, casilla, declaracion).isZero();
    } catch (const std::exception &) {
        // A box the data set does not hold, or that holds no amount, is not zero.
        return false;
    }
}

// --- dates, answers and amounts ---

bool clsGestorValidar036::booFechaEjercicioActual(const QString &p_strFecha, bool p_booPosterior) {
    try {
        general::clsValFecha fecha;
        fecha.strValor(p_strFecha);
        // A text that names no date (31 April, say) is of no year: screens
        // hand typed dates over as they stand.
        if (!fecha.booFmt_Correcto() || !fecha.booVal_Correcto()) return false;
        // The year is read only once both tests above have passed. With a tax year of 2010, a date
        // in 2011 passes only when p_booPosterior is true, and one in 2009 fails either way.
        const int ano = fecha.intAno();
        return p_booPosterior ? ano >= intEjercicio() : ano == intEjercicio();
    } catch (const std::exception &e) {
        // A date that could not be tested does not count as one of the tax year.
        detail::mostrarFallo(e, QStringLiteral("Fecha del ejercicio actual"));
        return false;
    }
}

// Takes the whole data set and writes N only over an unanswered mark; an S or N already given
// stays as it is.
void clsGestorValidar036::ContestarNo(const QString &casilla, Coleccion &datos) {
    common::pasoConAviso(QStringLiteral("Contestar NO"), [&] {
        ColeccionPtr declaracion = objetoDe(datos, strOBJ_DECLARACION);
        if (booCasillaSinContestar(casilla, *declaracion))
            asignar(strOBJ_DECLARACION, casilla, QStringLiteral("N"), *declaracion);
    });
}

// The values written here are the ones booColeccionSinRellenar takes for unanswered, so a cleared
// field tests as blank afterwards. Keep the type and tag cases of the two methods in step.
void clsGestorValidar036::VaciarCampo(const QString &casilla, Coleccion &datos) {
    common::pasoConAviso(QStringLiteral("Vaciar campo"), [&] {
        ColeccionPtr declaracion = objetoDe(datos, strOBJ_DECLARACION);
        const QString tipo = goGestorObjetos->strTipoDato(strOBJ_DECLARACION, casilla);
        Variant vacio;
        if (tipo == QLatin1String("TEXTO") || tipo == QLatin1String("FECHA") || tipo == QLatin1String("MARCA")) {
            const QString tag = goGestorObjetos->strTag(strOBJ_DECLARACION, casilla);
            // A yes/no box goes back to unanswered and a tick box to N, since blank text in either
            // would match none of the marks the box tests look for.
            vacio = tag == QStringLiteral("¿")  ? QStringLiteral("_")
                    : tag == QLatin1String("X") ? QStringLiteral("N")
                                                : QString();
        } else if (tipo == QLatin1String("PORCENTAJE") || tipo == QLatin1String("IMPORTE")) {
            vacio = Currency();
        } else if (tipo == QLatin1String("ENTERO")) {
            vacio = int32_t(0);
        } else {
            // A type outside the six named above leaves the field untouched: the return ends the
            // lambda before asignar is reached.
            return;
        }
        asignar(strOBJ_DECLARACION, casilla, vacio, *declaracion);
    });
}

bool clsGestorValidar036::booValidarImporte(const QString &base, const Coleccion &datos,
                                            messages::clsListaErrores &lista) {
    // The scaled integer counts ten-thousandths: 9,999,999,999,900 / 10,000 = 999,999,999.99.
    static const Currency limite = Currency::fromScaled(9'999'999'999'900LL);  // 999,999,999.99
    detail::Ejecucion run(lista, QStringLiteral("Validar Importe"));
    run.paso([&] {
        ColeccionPtr declaracion = objetoDe(datos, strOBJ_DECLARACION);
        for (const char *sufijo : {"_ACT", "_ANT"}) {
            const QString campo = base + QLatin1String(sufijo);
            // The limit itself is allowed: 999,999,999.99 passes and 1,000,000,000.00 gives error
            // 60.
            if (importe(strOBJ_DECLARACION, campo, *declaracion) > limite) {
                run.error(60, strOBJ_DECLARACION, campo);
                // Ends the step at the first amount over the limit, so _ANT is not read when _ACT
                // is too large and one call adds at most one error 60.
                return;
            }
        }
    });
    return run.booCorrecto();
}

// --- section lists ---

bool clsGestorValidar036::booColeccionSinRellenar(const Coleccion &lista, const Coleccion &declaracion,
                                                  bool &p_booFallo) {
    // Cleared before anything can fail, so that a flag left over from an earlier call is not taken
    // for a failure of this one.
    p_booFallo = false;
    try {
        for (const Variant &entrada : lista) {
            const QString casilla = entrada.toString();
            const QString tipo = goGestorObjetos->strTipoDato(strOBJ_DECLARACION, casilla);
            bool sinContestar;
            if (tipo == QLatin1String("MARCA") || tipo == QLatin1String("TEXTO") || tipo == QLatin1String("FECHA")) {
                const QString tag = goGestorObjetos->strTag(strOBJ_DECLARACION, casilla);
                // The tag decides what blank means: _ for a yes/no box, N for a tick box, and
                // nothing or only spaces for other text. A tick box holding N is therefore
                // unanswered here, while a yes/no box holding N counts as answered.
                if (tag == QStringLiteral("¿"))
                    sinContestar = booCasillaSinContestar(casilla, declaracion);
                else if (tag == QLatin1String("X"))
                    sinContestar = booCasillaNegativa(casilla, declaracion, objects::kDeclaracion);
                else
                    sinContestar = booCampoDeclaracionVacio(casilla, declaracion);
            } else if (tipo == QLatin1String("PORCENTAJE") || tipo == QLatin1String("IMPORTE") ||
                       tipo == QLatin1String("ENTERO")) {
                sinContestar = booImporteCero(casilla, declaracion);
            } else {
                // An unknown type counts as unanswered, so it cannot by itself make a section look
                // filled.
                sinContestar = true;
            }
            // One answered box settles the matter and the rest are not read; an empty list falls
            // through to true.
            if (!sinContestar) return false;
        }
        return true;
    } catch (const std::exception &e) {
        detail::mostrarFallo(e, QStringLiteral("Coleccion sin rellenar"));
        p_booFallo = true;
        return false;
    }
}

void clsGestorValidar036::QuitarDeLista(Coleccion &lista, const QString &casilla) {
    if (lista.Contains(casilla)) lista.Remove(casilla);
}

// Adds the box under its own name as key, so a second call adds no duplicate and QuitarDeLista can
// take it out again.
void clsGestorValidar036::AgregarALista(Coleccion &lista, const QString &casilla) {
    if (!lista.Contains(casilla)) lista.Add(casilla, casilla);
}

// Hands out the manager's own list through a shared pointer, not a copy, so what a caller changes
// in it shows in later calls. Test the result for null when the number may lie outside 1 to 6.
ColeccionPtr clsGestorValidar036::colSeccion(int16_t p_intSeccion) const {
    switch (p_intSeccion) {
    case 1: return colCamposIRPF;
    case 2: return colCamposIVA;
    case 3: return colCamposSociedades;
    case 4: return colCamposRetenciones;
    case 5: return colCamposOtrosImpuestos;
    case 6: return colCamposNoResidentes;
    default: return nullptr;
    }
}

// --- lookups ---

bool clsGestorValidar036::booValidarPais(const Coleccion &p_colPaises, const QString &p_strPais, bool &p_booCorrecta,
                                         const QString &p_strIdioma, int32_t &p_lngCod) {
    // Compares only as many characters as p_strPais has, and case counts: FRA fits a description
    // beginning FRANCIA, fra does not. An empty p_strPais fits whatever description is tested.
    return booBuscarDescripcion(p_colPaises, p_strIdioma, p_booCorrecta, p_lngCod,
                                [&](const QString &des) { return vb::Left(des, vb::Len(p_strPais)) == p_strPais; });
}

// --- epigraphs ---

bool clsGestorValidar036::booValidarEpigrafe(const QString &p_strCodigo) {
    QString descripcion;
    return booValidarEpigrafe(p_strCodigo, descripcion);
}

bool clsGestorValidar036::booValidarEpigrafe(const QString &p_strCodigo, QString &p_strDes) {
    return common::pasoConValor(QStringLiteral("booValidarEpigrafe"), false, [&] {
        // A blank code is looked up as number 0 instead of being handed to CLng; a text that CLng
        // rejects ends the step with the false fallback.
        const int32_t numero = vb::Trim(p_strCodigo).isEmpty() ? 0 : vb::CLng(Variant(p_strCodigo));
        clsEpigrafes lector;
        // The store must be set before the lookup, because a new reader holds an empty one of its
        // own. strIdioma stays at its default, which selects the Spanish description.
        lector.colEpigrafes(colTablas->Item(QStringLiteral("EPIGRAFES")).as<Coleccion>());
        // p_strDes is written only after a successful lookup, so on false it keeps the caller's
        // text.
        if (!lector.booPropiedadesEpigrafe(numero)) return false;
        p_strDes = lector.strDescripcion();
        return true;
    });
}

bool clsGestorValidar036::booDefinirTipo(const Coleccion &p_colDatos, bool &p_booSim, bool &p_booAgr, bool &p_booMod,
                                         bool &p_booCom, bool &p_booExenIva) {
    // Passing the address of the exemption flag asks for the fifth value as well as the four
    // regime flags.
    return booLeerTipoEpigrafe(p_colDatos, p_booSim, p_booAgr, p_booMod, p_booCom, &p_booExenIva);
}

}  // namespace validation

#include "validation/clsEpigrafes.h"

using core::Coleccion;
using core::ColeccionPtr;

namespace validation {

void clsEpigrafes::colEpigrafes(ColeccionPtr p_colEpigrafes) {
    m_colEpigrafes = p_colEpigrafes ? std::move(p_colEpigrafes) : Coleccion::create();
}

bool clsEpigrafes::booPropiedadesEpigrafe(int32_t p_lngEpi) {
    try {
        m_lngEpigrafe = p_lngEpi;
        const QString codigo = QString::number(p_lngEpi);
        m_lngSeccion = codigo.left(1).toInt();
        // Sections and records are found by their codes, so a gap in the
        // section numbers does not shift the lookup.
        const core::Variant *seccion = m_colEpigrafes->Find(QStringLiteral("SEC_") + codigo.left(1));
        if (!seccion || !seccion->as<Coleccion>()) return false;
        const core::Variant *lista = seccion->as<Coleccion>()->Find(QStringLiteral("LISTA"));
        if (!lista || !lista->as<Coleccion>()) return false;
        const core::Variant *item = lista->as<Coleccion>()->Find(codigo);
        if (!item || !item->as<Coleccion>()) return false;
        const Coleccion &registro = *item->as<Coleccion>();
        auto valor = [&](const char *clave) { return registro.Item(clave).toString(); };
        const QString epiPan = valor("NUM_PAN");
        const QString descripcion = valor(strIdioma == QLatin1String("E") ? "EDES_CORTA" : "CDES_CORTA");
        auto marca = [&](const char *clave) { return valor(clave) == QLatin1String("X"); };
        const bool sim = marca("IVA_SIM"), agr = marca("IVA_AGR"), mod = marca("REN_MOD"), com = marca("IVA_COM_MIN"),
                   exento = marca("EXENTO_IVA");
        m_strEpiPan = epiPan;
        m_strDescripcion = descripcion;
        m_booIvaSimplificado = sim;
        m_booIvaAgricultura = agr;
        m_booRentaModulos = mod;
        m_booIvaComercioMinorista = com;
        m_booExentoIva = exento;
        return true;
    } catch (const std::exception &) {
        // A heading whose record lacks a column (a damaged table) is not one of the table's headings.
        return false;
    }
}

}  // namespace validation

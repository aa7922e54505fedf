/*
 * Loads a declarant or its representative through the record classes, copies the values into a
 * plain Persona, and hands that to a document one named member at a time. perDeclarante also tells
 * whether there is a legal representative, so a caller can decide on calling perRepresentante and
 * a second AsignarDatosDA with p_booRepre set.
 */
#include "corvane/lib/DatosDocumento.h"

#include "core/Vb.h"
#include "corvane/lib/RegistroComun.h"
#include "corvane/lib/clsDeclarante.h"
#include "corvane/lib/clsRepresentante.h"
#include "objects/NombresObjetos.h"

namespace corvane::DatosDocumento {

using core::Coleccion;
using core::ColeccionPtr;

namespace {

// Works for both roles because their objects use the same property names; the door is held under
// MAN. Without p_booConEmail the e-mail stays empty.
Persona perLeida(const QString &p_strObjeto, const Coleccion &p_Valores, bool p_booConEmail) {
    const auto t = [&](const char *propiedad) {
        return RegistroComun::strTexto(p_strObjeto, QString::fromLatin1(propiedad), p_Valores);
    };
    Persona p;
    p.strNif = t("NIF");
    p.strNombre = t("NOM");
    p.strSigla = t("SIG");
    p.strVia = t("VIA");
    p.strNumero = t("NUM");
    p.strPiso = t("PISO");
    p.strMunicipio = t("MUN");
    p.strProvincia = t("PRO");
    p.strCodigoPostal = t("CPO");
    p.strTelefono = t("TEL");
    if (p_booConEmail) p.strEmail = t("MAIL");
    p.strEscalera = t("ESC");
    p.strPuerta = t("MAN");
    return p;
}

ColeccionPtr colDeclarante(const QString &p_strNif) {
    auto valores = Coleccion::create();
    clsDeclarante().booBAS_MEM(valores, p_strNif);
    return valores;
}

}  // namespace

Persona perDeclarante(const QString &p_strNif, bool &p_booRepresentante) {
    const ColeccionPtr valores = colDeclarante(p_strNif);
    Persona p = perLeida(objects::kDeclarante, *valores, true);
    // Replaces the NIF read from the object, so the document shows the one the caller asked for.
    p.strNif = p_strNif;
    p_booRepresentante =
        vb::UCase(vb::Trim(RegistroComun::strTexto(objects::kDeclarante, QStringLiteral("REP_LEGAL"), *valores))) ==
        u"S";
    return p;
}

Persona perRepresentante(const QString &p_strNif) {
    auto valores = Coleccion::create();
    // The representative is loaded from the declarant's values, so those are read first. p_strNif
    // is the declarant's; the NIF returned is the one in the representative object.
    clsRepresentante().booBAS_MEM(valores, colDeclarante(p_strNif));
    return perLeida(objects::kRepresentante, *valores, false);
}

QStringList strMiembros() {
    return {QStringLiteral("AsignarNIF"),       QStringLiteral("AsignarNombre"),    QStringLiteral("AsignarCPO"),
            QStringLiteral("AsignarDomicilio"), QStringLiteral("AsignarMunicipio"), QStringLiteral("AsignarNumero"),
            QStringLiteral("AsignarPiso"),      QStringLiteral("AsignarProvincia"), QStringLiteral("AsignarTelefono"),
            QStringLiteral("AsignarEmail"),     QStringLiteral("AsignarEscalera"),  QStringLiteral("AsignarPuerta")};
}

void AsignarDatosDA(DestinoDatosPersona &p_Documento, const Persona &p_Persona, bool p_booRepre) {
    // Paired with strMiembros by position: the twelve values and twelve names must keep the same
    // order and length, as the loop is bounded by the names. "CL" and "MAYOR" give "CL MAYOR"; an
    // empty street type gives "MAYOR" thanks to the trim. Empty values are assigned too.
    const QString valores[] = {p_Persona.strNif,          p_Persona.strNombre,
                               p_Persona.strCodigoPostal, vb::Trim(p_Persona.strSigla + u' ' + p_Persona.strVia),
                               p_Persona.strMunicipio,    p_Persona.strNumero,
                               p_Persona.strPiso,         p_Persona.strProvincia,
                               p_Persona.strTelefono,     p_Persona.strEmail,
                               p_Persona.strEscalera,     p_Persona.strPuerta};
    const QStringList miembros = strMiembros();
    for (int i = 0; i < miembros.size(); ++i) p_Documento.AsignarDato(miembros[i], valores[i], p_booRepre);
}

}  // namespace corvane::DatosDocumento

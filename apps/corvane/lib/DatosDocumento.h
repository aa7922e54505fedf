#pragma once
// The person data that the declarant list hands to an attached document
// (rectification letter, reply to a requirement, appeal): the declarant's,
// then its legal representative's.

#include "core/Coleccion.h"

#include <QString>
#include <QStringList>

namespace corvane::DatosDocumento {

// A document that takes person data by member name ("AsignarNIF" ...
// "AsignarEmail"), for the taxpayer or, with p_booRepre, the representative.
class DestinoDatosPersona {
public:
    virtual ~DestinoDatosPersona() = default;
    virtual void AsignarDato(const QString &p_strMiembro, const QString &p_strValor, bool p_booRepre) = 0;
};

struct Persona {
    QString strNif, strNombre, strSigla, strVia, strNumero, strPiso, strMunicipio, strProvincia, strCodigoPostal,
        strTelefono, strEmail, strEscalera, strPuerta;
};

// The declarant of the NIF as loaded by its record class (the NIF is the
// one given, as the list row names it); sets p_booRepresentante to its
// REP_LEGAL "S".
Persona perDeclarante(const QString &p_strNif, bool &p_booRepresentante);
// The legal representative of the declarant of the NIF; its e-mail is
// never handed on.
Persona perRepresentante(const QString &p_strNif);

// Sets the document's members in their fixed order: NIF, name, postcode,
// address (street type, a blank, street, trimmed), town, number, floor,
// province, telephone, e-mail, staircase, door.
void AsignarDatosDA(DestinoDatosPersona &p_Documento, const Persona &p_Persona, bool p_booRepre);

// The member names in the order AsignarDatosDA sets them.
QStringList strMiembros();

}  // namespace corvane::DatosDocumento

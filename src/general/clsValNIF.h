#pragma once
// Spanish tax identification numbers: a person's number (8 digits and a
// control letter, or a type letter, 7 digits and the letter) and an
// entity's number (a type letter, 7 digits and a control digit or letter).
// The caller assigns the value and reads the verdict, the holder type and
// the control characters; a bad value shows nothing, its structural fault
// is numbered in intError (1 to 5).

#include "general/clsValidacion.h"

#include <QString>

namespace general {

class clsValNIF {
public:
    enum Tipo : int { Cualquiera = 0, Persona = 1, Entidad = 2 };

    bool booPFNormal() const;
    bool booPFMenorDeEdad() const;
    bool booPFResidenteEnExtranjero() const;
    bool booPFExtranjeroConNie() const;
    bool booPFExtranjeroConNieNoResidente() const;
    bool booPFExtranjeroSinNie() const;
    bool booPFProvisionalQrt() const;
    bool booPJSociedadAnonima() const;
    bool booPJSociedadLimitada() const;
    bool booPJSociedadColectiva() const;
    bool booPJSociedadComanditaria() const;
    bool booPJComunidadDeBienes() const;
    bool booPJSociedadCooperativa() const;
    bool booPJAsociacion() const;
    bool booPJComunidadDePropietarios() const;
    bool booPJEntidadNoResidente() const;
    bool booPJCorporacionLocal() const;
    bool booPJOrganismoAutonomo() const;
    bool booPJOrganoDeLaAdministracion() const;
    bool booPJOrganismoEstatalLocal() const;
    bool booPJProvisionalQrt() const;

    bool booDesconocido() const { return m_booDesconocido; }
    // Any non-empty value is accepted while it is on; changing it analyses
    // the held value again.
    void booDesconocido(bool value);
    int16_t intError() const { return m_estado.intError(); }
    QString strValor() const { return m_estado.strValor(); }
    bool booVal_Correcto() const { return m_estado.booValor_Correcto(); }
    bool booAutoFormato() const { return m_booAutoFormato; }
    // Takes effect at the next assignment of a value.
    void booAutoFormato(bool value) { m_booAutoFormato = value; }
    bool booPJ() const { return m_estado.booFormato_Correcto() && m_booPJ; }
    QString strLetra_Control() const { return m_estado.booFormato_Correcto() ? m_strLetra_Control : QString(); }
    QString strDigito_Control() const { return m_estado.booFormato_Correcto() ? m_strDigito_Control : QString(); }
    bool booPF() const { return m_estado.booFormato_Correcto() && m_booPF; }

    // Person first, then entity.
    void strValor(const QString &value) { Asignar_Valor(value, Cualquiera); }
    // Person only.
    void strValorNIF(const QString &value) { Asignar_Valor(value, Persona); }
    // Entity only.
    void strValorCIF(const QString &value) { Asignar_Valor(value, Entidad); }

private:
    void Asignar_Valor(const QString &value, Tipo tipo);
    bool Analizar(Tipo tipo);
    bool AnalizarComoNif();
    bool AnalizarComoCif();
    bool Validar(Tipo tipo);
    bool esTipo(bool persona, QChar letra) const;
    // Runs one step; a run-time failure shows its box, leaves the error's
    // number in intError and counts as the step failing.
    template <class Step>
    bool paso(const char *titulo, Step &&step);

    clsValidacion m_estado;
    bool m_booAutoFormato = false;
    bool m_booDesconocido = false;
    bool m_booPJ = false;
    bool m_booPF = false;
    QString m_strLetra_Control;
    QString m_strDigito_Control;
    QString m_marcaTipo;  // 15 blanks with "X" at the type letter's place
};

}  // namespace general

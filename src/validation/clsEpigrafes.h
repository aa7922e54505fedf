#pragma once
// The epigraph reader: given an epigraph store (the item "EPIGRAFES" of a
// validation manager's colTablas) it looks an epigraph up by its number and
// loads its regime flags, its short description in the chosen language and
// its number as shown.
//
// Use: create it, set colEpigrafes, set strIdioma to "E" for Basque, call
// booPropiedadesEpigrafe and read the getters only when it answered true.

#include "core/Coleccion.h"

#include <QString>

namespace validation {

class clsEpigrafes {
public:
    // "E" Basque; anything else Spanish.
    QString strIdioma = QStringLiteral("C");

    // Finds the epigraph: the section "SEC_" + its first digit, then the
    // record under its decimal code. False, silently and with the values
    // left as they were, when either is missing.
    bool booPropiedadesEpigrafe(int32_t p_lngEpi);

    bool booIvaSimplificado() const { return m_booIvaSimplificado; }
    bool booIvaAgricultura() const { return m_booIvaAgricultura; }
    bool booRentaModulos() const { return m_booRentaModulos; }
    bool booIvaComercioMinorista() const { return m_booIvaComercioMinorista; }
    bool booExentoIva() const { return m_booExentoIva; }
    const QString &strDescripcion() const { return m_strDescripcion; }
    const QString &strEpiPan() const { return m_strEpiPan; }

    // The store to read, in place of the reader's own empty one.
    void colEpigrafes(core::ColeccionPtr p_colEpigrafes);

private:
    core::ColeccionPtr m_colEpigrafes = core::Coleccion::create();
    int32_t m_lngEpigrafe = 0;
    int32_t m_lngSeccion = 0;
    QString m_strEpiPan;
    QString m_strDescripcion;
    bool m_booIvaSimplificado = false;
    bool m_booIvaAgricultura = false;
    bool m_booRentaModulos = false;
    bool m_booIvaComercioMinorista = false;
    bool m_booExentoIva = false;
};

}  // namespace validation

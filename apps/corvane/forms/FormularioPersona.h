#pragma once
// The item screens of a person with a role in the declaration (a partner,
// an entity under the income-attribution regime, a participant): the NIF
// typed in a new item is looked up among the stored persons, whose name,
// address and telephone then fill the screen while the relation data typed
// so far stay; two flags tell the save whether the relation row (booAlta)
// and the person row (booAltaPersona) are new. Leaving a box applies its
// rule (NIF padded to nine, street type, province, postal code, country),
// then redraws the screen from a copy of itself when a box changed.

#include "corvane/forms/FormularioDatos.h"

#include <QStringList>

namespace corvane::forms {

struct DisenoPersona {
    QString strNif;              // key property, "NIF"
    QString strProvincia;        // province description, "PRO"
    QString strCodigoProvincia;  // its code, derived on every copy, "COD_PRO"
    QStringList relacion;        // relation data kept over a found person
    // The boxes with a leave rule (-1: the screen has none).
    int cajaNif, cajaSiglas, cajaProvincia, cajaPostal, cajaNacion;
    // Looks the stored person of a NIF up into a new item object of the set.
    bool (*recuperar)(const QString &p_strNif, core::Coleccion &p_Datos);
};

class FormularioPersona : public FormularioElemento {
    Q_OBJECT
public:
    FormularioPersona(const QString &p_strNombre, const QString &p_strObjeto, const DisenoPersona &p_Diseno,
                      QWidget *parent);

    bool booAltaPersona() const { return m_booAltaPersona; }
    bool booAltaElemento() const { return booAlta; }

protected:
    // A partner's person (the partner and the participant screens): its
    // design with the relation data it keeps and its lookup, and its boxes.
    static DisenoPersona DisenoSocio(const QStringList &p_Relacion,
                                     bool (*p_Recuperar)(const QString &p_strNif, core::Coleccion &p_Datos));
    static QList<CajaDiseno> CajasSocio();

    void AlCambiarTexto(int p_intIndice) override;
    void AlPerderFocoTexto(int p_intIndice) override;
    void AntesDeCopiar(core::Coleccion &p_Datos) override;
    // A NIF changed and not yet looked up (Accept reached without leaving
    // its box) is looked up first, so the flags match the NIF saved.
    bool booAntesDeAceptar() override;
    void cmdL_Click(int p_intIndice) override;

    // Pads the NIF and, when it changed since the last lookup, looks it up.
    void ReglaNif();
    void RecuperarDatosNoIdentificativos(core::Coleccion &p_Encontrados);

    const DisenoPersona m_diseno;
    bool m_booAltaPersona = false;
    bool m_booNIFModificado = false;
};

}  // namespace corvane::forms

#pragma once
// One record format: the ordered items (plain fields and repeating tables)
// that lay out one fixed-width record type. The items are kept in colCampos
// keyed by field or table name, in record order; positions are assigned
// once, by booAgregar_LngIni_Campos at the end of a load.
//
// Per-record operations: identification (booIdentificarRegistro), building
// (strConstruirRegistro), field extraction and assignment, unpacking into
// value collections, the record check. Editing and listings serve a
// record-format editor.

#include "files/ClsCampo.h"
#include "files/clsTabla.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace files {

class ClsFormato : public core::Objeto {
public:
    using Ptr = std::shared_ptr<ClsFormato>;

    // Blank-field insertions made on this format (editing only).
    int16_t intCamposVacios = 0;

    const QString &strNombre() const { return m_strNombre; }
    void setStrNombre(const QString &p_strNombre);  // stored trimmed, upper case
    // The items themselves, not a copy. Changes made through this reference
    // are seen by the next operation of the format that follows the call.
    core::Coleccion &colCampos() {
        invalidar();
        return *m_colCampos;
    }
    const core::Coleccion &colCampos() const { return *m_colCampos; }

    // ---- filling ----------------------------------------------------------

    // A field from definition values (keyed "CPO_CON".. when p_booConClave,
    // else by position), at the end or before the item p_strCampoPosterior.
    bool booAgregarCampo(const core::Coleccion &p_Datos, bool p_booConClave, const QString &p_strCampoPosterior = {});
    // Adds a named table at the end; true when it was added. A table with
    // an empty name is ignored.
    bool AgregarTabla(const clsTabla::Ptr &p_Tabla);
    // One row field to the named table; p_intRestantes receives how many it
    // still expects. True when the field was added.
    bool AgregarCampoTabla(const QString &p_strTabla, const core::Coleccion &p_Datos, int16_t &p_intRestantes);
    bool booAgregar_LngIni_Campos();

    // ---- questions ----------------------------------------------------------

    int32_t lnglongitud() const;
    bool booTieneTabla() const;
    int32_t lngLongitudCampo(const QString &p_strTabla, const QString &p_strCampo) const;
    int32_t lngContadorCampo(const QString &p_strCampo) const;
    int32_t lngNumFilasTabla(const QString &p_strTabla) const;

    // ---- per record -----------------------------------------------------------

    bool booIdentificarRegistro(const QString &p_strRegistro) const;
    // The record built from a value collection of kind "MAC", "COL", "VAC"
    // or "MAO". The empty text when a run-time error occurred or when a
    // value did not fit its field (its box has been shown).
    QString strConstruirRegistro(const core::Coleccion &p_Datos, const QString &p_strMa) const;
    QString strExtraerCampo(const QString &p_strRegistro, const QString &p_strCampo, const QString &p_strTabla,
                            int16_t p_intFila) const;
    bool BooAsignarValor(QString &p_strRegistro, const QString &p_strValor, const QString &p_strCampo,
                         const QString &p_strTabla, int16_t p_intFila) const;
    bool booCargar_Maestro(const QString &p_strRegistro, core::Coleccion &p_Maestro,
                           const QString &p_strTipoMaestro) const;
    bool booObtenerValorCampoTabla(const QString &p_strRegistro, core::Coleccion &p_Datos) const;
    bool booFTO_CamposValoresCOL(const QString &p_strRegistro, core::Coleccion &p_Datos) const;
    bool booVerificarRegistro(const QString &p_strRegistro, core::Coleccion &p_Errores,
                              clsInformeErrores *p_objInforme) const;
    // Has no effect.
    void EliminarErroresTipo(const QString &p_strRegistro, core::Coleccion &p_colModificaciones) const;

    // ---- the record format file ---------------------------------------------

    bool booFicheroFormato(const QString &p_strSeparador, core::Coleccion &p_Datos) const;

    // ---- editing --------------------------------------------------------------

    bool booExiste_Si_No_Tabla(core::Coleccion &p_Datos) const;
    bool booValidarCampo(const core::Coleccion &p_Datos, core::Coleccion &p_Errores, const QString &p_strCampo) const;
    bool booBorrarCampo(const QString &p_strNombre);
    void AgregarCampoVacio(const QString &p_strCampoPosterior);
    bool booModificarCampo(const QString &p_strCampo, const core::Coleccion &p_Datos);

    // ---- listings -------------------------------------------------------------

    void ObtenerResumen(core::Coleccion &p_Lista) const;
    bool booGridCampos(core::Coleccion &p_Lista) const;
    bool booLstbox_Maestro_For(core::Coleccion &p_Datos, core::Coleccion &p_colLst) const;
    void ObtenerInforme(core::Coleccion &p_Datos) const;
    void ObtenerDatosFormato(core::Coleccion &p_Datos) const;

private:
    // The items resolved to their classes once, for the per-record walks.
    struct Elemento {
        ElementoFormato *elemento = nullptr;  // null for an object of another kind
        ClsCampo *campo = nullptr;
        clsTabla *tabla = nullptr;
    };
    struct Resueltos {
        bool valido = false;
        std::vector<core::ObjetoPtr> vivos;  // keeps the resolved items alive
        std::vector<Elemento> elementos;
    };
    const Resueltos &resueltos() const;
    void invalidar() { m_resueltos.valido = false; }

    ClsCampo::Ptr booIdentificarCampo(const QString &p_strCampo, const QString &p_strTabla) const;
    clsTabla::Ptr tabla(const QString &p_strTabla) const;
    void CabeceraInforme(core::Coleccion &p_Datos) const;
    void PieInforme(core::Coleccion &p_Datos) const;

    QString m_strNombre;
    core::ColeccionPtr m_colCampos = core::Coleccion::create();
    mutable Resueltos m_resueltos;
};

}  // namespace files

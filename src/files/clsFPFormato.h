#pragma once
// One custom record format: a name, two descriptions and the ordered
// fields that lay out a fixed-width record, kept in section "FormatoNN" of a
// custom format definition file, followed by one section per field.

#include "core/Coleccion.h"
#include "files/clsFPCampo.h"

#include <QString>

namespace files {

class clsFPFormato : public core::Objeto {
public:
    using Ptr = std::shared_ptr<clsFPFormato>;

    clsFPFormato();

    QString strNombre;
    QString strDescripcionCAS;
    QString strDescripcionEUS;
    int32_t lngNumero = 0;
    // clsFPCampo objects in record order, keyed by field name.
    core::ColeccionPtr colCampos;

    // "Formato" and the number with at least two digits.
    QString strClaveFormatoINI() const;

    bool booGuardar(const QString &p_strFichero, int32_t p_lngNumero);
    bool booGuardarCampo(const QString &p_strFichero, const clsFPCampo::Ptr &p_objCampo);
    bool booCargar(const QString &p_strFichero, int32_t p_lngNumero);
    void ObtenerValores(const QString &p_strRegistro, core::Coleccion &p_colValores,
                        bool p_booRecuperarNoImportables = false, bool p_booRecuperarConNombre = false);
    bool booIdentificarRegistro(const QString &p_strRegistro);
    // Field numbers, record length and key-field index; run after the
    // fields change and before records are recognised or built.
    void GenerarDatosCalculados();
    bool booValidar(const core::Coleccion &p_colDatos, core::Coleccion &p_colErrores,
                    bool p_booValidarCamposNoImportables = false, bool p_booValidarCamposObligatorios = true);
    int32_t lnglongitud() const { return m_lngLongitud; }
    void ObtenerDatosFormato(core::Coleccion &p_colDatos);

    // The field of colCampos at a 1-based position or under a name; raises
    // when there is none.
    clsFPCampo::Ptr campo(const core::Variant &posicionOClave) const;

private:
    int32_t m_lngLongitud = 0;
    core::ColeccionPtr colCamposClave;
};

}  // namespace files

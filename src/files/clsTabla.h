#pragma once
// A repeating table inside a record format: a block of rows of identical
// layout. Every operation walks the rows from 1 to lngFilas and, in each
// row, the row fields in definition order, calling the field operation of
// the same purpose with the row number.

#include "files/ClsCampo.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace files {

class clsTabla : public ElementoFormato {
public:
    using Ptr = std::shared_ptr<clsTabla>;

    // Fields the table still expects while a record format file is loaded.
    int32_t intCamposEsperados = 0;

    QString strTipoObjeto() const override { return QStringLiteral("TABLA"); }
    const QString &strNombre() const { return m_strNombre; }
    void setStrNombre(const QString &p_strNombre);  // stored trimmed, upper case
    int32_t lngFilas() const { return m_lngFilas; }
    int32_t lngCampos() const { return m_colCampos->Count(); }
    int16_t intCampos() const { return static_cast<int16_t>(m_colCampos->Count()); }
    // The row fields, keyed by field name, in definition order.
    const core::Coleccion &colCampos() const { return *m_colCampos; }
    // The row field of that name; a run-time error when there is none.
    ClsCampo::Ptr Item(const QString &p_strCampo) const;

    // Sum of the real lengths of the row fields; times lngFilas (0 when it
    // does not fit a 32-bit number).
    int32_t lngLongitudFila() const;
    int32_t lngLongRealTabla() const;
    // Declared length of a row field; 0 after a box when there is none.
    int32_t lngLongitudCampo(const QString &p_strCampo) const;

    // Name, rows and expected fields from a TAB line split by position.
    void AsignarPropiedades(const core::Coleccion &p_Datos);
    // One more row field from a definition line; true when it was added
    // (the expected count is lowered in every case but a full table).
    bool AgregarCampo(const core::Coleccion &p_Datos, bool p_booPorClave);

    // Row-1 starts for the row fields from the running position, which then
    // points after the last row.
    bool booAgregar_LngIni_Campos(int32_t &p_lngInicial);

    bool booObtenerValorCampo(const QString &p_strRegistro, core::Coleccion &p_Datos) const;
    bool booFTO_CamposValoresCOL(const QString &p_strRegistro, core::Coleccion &p_Datos) const;
    bool booCargar_Maestro(const QString &p_strRegistro, core::Coleccion &p_Maestro, TipoMaestro p_tipo) const;
    bool booCargar_Maestro(const QString &p_strRegistro, core::Coleccion &p_Maestro,
                           const QString &p_strTipoMaestro) const;
    bool booLstbox_Maestro(core::Coleccion &p_Maestro, core::Coleccion &p_Lineas, QString &p_strUltimoObjeto) const;
    // The text of all rows for a record being built, from the item of the
    // values keyed by the table's name; p_booEncaja as in ClsCampo.
    QString strValorFichero(const core::Coleccion &p_Datos, const QString &p_strTipo,
                            bool *p_booEncaja = nullptr) const;
    // The field's text in each row, the last one kept.
    QString strExtraerCampo(const QString &p_strRegistro, const QString &p_strCampo) const;

    bool booVerificarRegistro(const QString &p_strRegistro, int32_t p_lngFila, core::Coleccion &p_Errores,
                              clsInformeErrores *p_objInforme) override;
    void ObtenerInforme(core::Coleccion &p_Datos, int16_t &p_intNumCampo) const;
    void ObtenerDatosTabla(core::Coleccion &p_Datos, int16_t &p_intNumCampo, const QString &p_strFormato) const;
    bool booFicheroFormato(const QString &p_strTipo, const QString &p_strSeparador, core::Coleccion &p_Datos) override;
    QString strLineaDefinicionTabla(const QString &p_strTipo, const QString &p_strSeparador) const;

private:
    template <class F>
    void forEachCampo(F &&f) const;

    QString m_strNombre;
    int32_t m_lngFilas = 0;
    core::ColeccionPtr m_colCampos = core::Coleccion::create();
};

}  // namespace files

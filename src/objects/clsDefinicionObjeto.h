#pragma once
// One object's definition: its rows of the object table, kept whole as the
// storage delivered them (22 texts by position), keyed by property name in
// definition order. Reached through clsgestorObjetos::Objetos; not made by
// callers. Each getter finds the property's row (letter case ignored) and
// reads its column; a missing property shows the getter's box and gives the
// getter's default.

#include "core/Coleccion.h"

namespace objects {

// 1-based positions of the object table's columns in every row.
namespace col {
enum : int {
    OBJETO = 1,
    ORDEN,
    CAMPO,
    DES_CAS,
    DES_EUS,
    TIPO,
    OBLIGATORIO,
    VAL_DEF,
    NUM,
    TAG,
    CONTADOR,
    PARTIDA,
    SUBPARTIDA,
    TIPO_DATO,
    DECIMALES,
    TIPO_EXT,
    LON_EXT,
    TIPO_SAL,
    LON_SAL,
    ADMITE_NEG,
    CONTADOR_ALTERNATIVO,
    MODALIDAD
};
}  // namespace col

class clsDefinicionObjeto : public core::Objeto {
public:
    using Ptr = std::shared_ptr<clsDefinicionObjeto>;

    QString strNombre;
    core::ColeccionPtr Propiedades = core::Coleccion::create();

    // Empties p_Objeto and fills it with every property at its typed default.
    bool booCrearObjeto(core::Coleccion &p_Objeto);
    // Adds a row under its CAMPO; a repeated CAMPO shows "Cargar Propiedad".
    bool booCargarPropiedad(const core::ColeccionPtr &p_Propiedad);

    int32_t lngNumero(const QString &p_strPropiedad) const;
    int32_t lngLongitudExterna(const QString &p_strPropiedad) const;
    int32_t lngLongitudSalida(const QString &p_strPropiedad) const;
    int32_t lngContador(const QString &p_strPropiedad) const;
    int32_t lngContadorAlternativo(const QString &p_strPropiedad) const;
    QString strTipoMemoria(const QString &p_strPropiedad) const;
    QString strTipoDato(const QString &p_strPropiedad) const;
    QString strTipoExterno(const QString &p_strPropiedad) const;
    QString strTipoSalida(const QString &p_strPropiedad) const;
    QString strModalidad(const QString &p_strPropiedad) const;
    QString strTag(const QString &p_strPropiedad) const;
    // CAMPO, trimmed and upper-cased, of the property at a 1-based position.
    QString strPropiedad(int16_t p_intNdx) const;
    bool booObligatorio(const QString &p_strPropiedad) const;
    bool booAdmiteNegativo(const QString &p_strPropiedad) const;
    // DES_EUS for language "E" (trimmed, any case), DES_CAS otherwise.
    QString strDescripcion(const QString &p_strPropiedad, const QString &p_strIdioma) const;
    core::Variant varValorDefecto(const QString &p_strPropiedad) const;
    // Refills p_Lista with the property names as stored, in definition order.
    void ObtenerListaPropiedades(core::Coleccion &p_Lista) const;
    int32_t lngPartida(const QString &p_strPropiedad) const;
    bool booSubPartida(const QString &p_strPropiedad) const;
    int16_t intDecimales(const QString &p_strPropiedad) const;

    // Images of an object value (see clsgestorObjetos).
    QString strValorPAN(const QString &p_strPropiedad, const core::Coleccion &p_Valores) const;
    QString strValorFIC(const QString &p_strPropiedad, const core::Coleccion &p_Valores) const;
    QString strValorTablaPartidas(const QString &p_strPropiedad, const core::Coleccion &p_Valores,
                                  const bool &p_booValorRenta) const;
    bool booObtenerMAC_IMP(const core::Coleccion &p_Valores, core::Coleccion &p_MAC_IMP,
                           bool p_booUtilizarContadorAlternativo) const;
    bool booObtenerMAC_FIC(const core::Coleccion &p_Valores, core::Coleccion &p_MAC_FIC,
                           bool p_booUtilizarContadorAlternativo) const;
    bool booObtenerTablaPartidas(const core::Coleccion &p_Valores, core::Coleccion &p_TablaPartidas,
                                 bool p_booTexto) const;

    int propertyCount() const { return Propiedades->Count(); }

private:
    enum class Render { PAN, FIC, TablaPartidas };
    const core::Coleccion &row(const QString &property) const;
    QString render(Render kind, const QString &property, const core::Coleccion &values, bool valorRenta) const;
    bool image(const core::Coleccion &values, core::Coleccion &out, bool alternative, Render kind) const;
};

}  // namespace objects

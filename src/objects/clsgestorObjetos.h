#pragma once
// The object manager: loads the object table (one row per property) once
// through a storage, then answers each property's metadata and makes,
// reads, writes, copies and renders object values.
//
// Object value: a core::Coleccion keyed by property name, one typed item per
// property ("STR" text, "LNG" 32-bit integer, "CUR" currency, "BOO"
// boolean). Data set: a core::Coleccion of object values keyed by object name.
//
// Every operation traps its own failures and shows them in an information
// box titled as its documentation in the system says; nothing is thrown.

#include "core/Coleccion.h"
#include "objects/InterfazAlmacenamiento.h"
#include "objects/clsDefinicionObjeto.h"

namespace objects {

class clsgestorObjetos {
public:
    clsgestorObjetos();

    // Read and replace.
    core::ColeccionPtr Objetos;        // clsDefinicionObjeto by object name
    core::ColeccionPtr Campos;         // the 22 column names, in order
    core::ColeccionPtr Campos_Origen;  // "OBJETOS"
    core::ColeccionPtr Campos_Orden;   // "OBJETO", "ORDEN"

    // --- values (typed object values) ---
    // Refills p_Lista with one {PROPIEDAD, DESCRIPCION, VALOR} per property.
    core::Variant ListaValores(const QString &p_strObjeto, const core::Coleccion &p_Valores, core::Coleccion &p_Lista,
                               const QString &p_strIdioma);
    // Both always return false: a refusal is shown in its box. The type of
    // p_valor must match the property's memory type exactly.
    bool RecuperarValor(const QString &p_strObjeto, const QString &p_strPropiedad, core::Variant &p_valor,
                        const core::Coleccion &p_Objeto);
    bool AsignarValor(const QString &p_strObjeto, const QString &p_strPropiedad, core::Variant &p_valor,
                      core::Coleccion &p_Objeto);
    // The write of AsignarValor, telling whether it took place.
    bool booAsignarValor(const QString &p_strObjeto, const QString &p_strPropiedad, const core::Variant &p_valor,
                         core::Coleccion &p_Objeto);
    bool booCrearObjeto(const QString &p_strObjeto, core::Coleccion &p_Objeto);
    bool booVacio(const QString &p_strObjeto, const QString &p_strPropiedad, const core::Coleccion &p_Objeto);
    bool booContador(const QString &p_strObjeto, const QString &p_strPropiedad, const core::Coleccion &p_Objeto,
                     QString &p_strKey);

    // --- metadata ---
    core::Variant varValorDefecto(const QString &p_strObjeto, const QString &p_strPropiedad);
    bool booErrorDatoObligatorio(const QString &p_strObjeto, const QString &p_strPropiedad,
                                 const core::Coleccion &p_Objeto);
    bool booAdmiteNegativo(const QString &p_strObjeto, const QString &p_strPropiedad);
    int32_t lngContadorAlternativo(const QString &p_strObjeto, const QString &p_strPropiedad);
    QString strTipoMemoria(const QString &p_strObjeto, const QString &p_strPropiedad);
    QString strTipoExterno(const QString &p_strObjeto, const QString &p_strPropiedad);
    QString strTipoSalida(const QString &p_strObjeto, const QString &p_strPropiedad);
    QString strModalidad(const QString &p_strObjeto, const QString &p_strPropiedad);
    QString strTag(const QString &p_strObjeto, const QString &p_strPropiedad);
    bool booSubPartida(const QString &p_strObjeto, const QString &p_strPropiedad);
    int32_t lngContador(const QString &p_strObjeto, const QString &p_strPropiedad);
    int32_t lngPartida(const QString &p_strObjeto, const QString &p_strPropiedad);
    int32_t intDecimales(const QString &p_strObjeto, const QString &p_strPropiedad);
    QString strTipoDato(const QString &p_strObjeto, const QString &p_strPropiedad);
    int32_t lngNumero(const QString &p_strObjeto, const QString &p_strPropiedad);
    int32_t lngLongitudExterna(const QString &p_strObjeto, const QString &p_strPropiedad);
    int32_t lngLongitudSalida(const QString &p_strObjeto, const QString &p_strPropiedad);
    QString strDescripcion(const QString &p_strObjeto, const QString &p_strPropiedad, const QString &p_strIdioma);

    int16_t VersionMajor() const;
    int16_t VersionMinor() const;
    int16_t VersionRevision() const;
    QString VersionPath() const;

    // Loads the whole object table through the storage; true on success.
    bool booCargarGestorObjetos(InterfazAlmacenamiento &p_InterfazAlmacenamiento);
    // A number no other load of any manager has had, so that whoever keeps
    // what it read of the definitions can tell they are not the same ones.
    uint64_t lngCarga() const { return m_lngCarga; }
    void ObtenerListaPropiedades(const QString &p_strObjeto, core::Coleccion &p_Lista);

    // Writes <p_strRuta>/QRT_<object>.TXT, one "name=value" line per property.
    void MostrarValoresObjeto(const QString &p_strRuta, const core::Coleccion &p_Valores, const QString &p_strObjeto);

    bool booObtenerObjetoyPropiedadPorPartida(int32_t p_lngPartida, QString &p_strObjeto, QString &p_strPropiedad);
    bool booExisteNumeroPartida(int32_t p_lngPartida);

    // Print image and file image ("K_" + counter -> text) and box table
    // ("K_" + box number -> {PARTIDA, VALOR}); they add to what the
    // collections hold.
    bool booObtenerMAC_IMP(const core::Coleccion &p_ValoresObjeto, const QString &p_strNombreObjeto,
                           core::Coleccion &p_MAC_IMP, bool p_booUtilizarContadorAlternativo = false);
    bool booObtenerMAC_FIC(const core::Coleccion &p_ValoresObjeto, const QString &p_strNombreObjeto,
                           core::Coleccion &p_MAC_FIC, const core::Variant &p_booUtilizarContadorAlternativo = false);
    bool booObtenerTablaPartidas(const core::Coleccion &p_ValoresObjeto, const QString &p_strNombreObjeto,
                                 core::Coleccion &p_TablaPartidas, bool p_booTexto = false);

    // Empties p_objDestino and fills it with the source's values (defaults
    // for what the source lacks).
    bool booCopiarObjeto(const QString &p_strObjeto, const core::Coleccion &p_ObjOrigen, core::Coleccion &p_objDestino);
    // Adds an independent copy of the source's object value to the
    // destination data set under the object name.
    bool booAgregarObjeto_Col(const QString &p_strObjeto, const core::Coleccion &p_colObjetosOrigen,
                              core::Coleccion &p_colObjetosDestino);

private:
    clsDefinicionObjeto::Ptr definicion(const QString &object) const;  // raises when absent
    bool CrearDefinicionObjeto(const QString &name);
    bool AgregarIndicePartida(int32_t box, const QString &object, const QString &property);
    // The read of RecuperarValor, telling whether it took place.
    bool leerValor(const QString &object, const QString &property, core::Variant &value, const core::Coleccion &values);

    core::ColeccionPtr m_opciones = core::Coleccion::create();  // query conditions: always none
    core::ColeccionPtr m_indicePartidas = core::Coleccion::create();
    uint64_t m_lngCarga = 0;
};

}  // namespace objects

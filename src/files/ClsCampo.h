#pragma once
// One field of a record format, or one field of the row of a repeating
// table. The definition side (properties from a line of the record format
// file, positions, the definition check, the field's own line of that file,
// viewer attributes), the value side (the text a value takes in a record,
// values taken from and put into value collections, extraction from and
// assignment into a record), the check of the field's text in a record and
// the listings of the field.
//
// Positions are 1-based character positions in the record. A field outside
// tables has one start; a table field stores its start in row 1 and the row
// length, and its start in row n is that start plus (n - 1) row lengths.
//
// Value collections (all core::Coleccion, keys without regard to case):
//   "MAC"  keyed "K_" + counter, value texts;
//   "MAO"  keyed by object name, each a collection keyed by property name;
//   "COL"  by position of the format's items;
//   a table row: keyed by field name.
//
// Value-text operations never fail towards their caller: they always give a
// text of lngLongRealCampo characters and show boxes for what went wrong.
// Those that format a value take an optional p_booEncaja flag, set to false
// when the value does not fit the field (the box is shown and the text then
// holds the fallback zeros), so that builders can refuse such a record
// instead of writing a zero in place of the value.

#include "files/ElementoFormato.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

namespace files {

class ClsCampo : public ElementoFormato {
public:
    using Ptr = std::shared_ptr<ClsCampo>;

    // The nine formatting kinds that the fourteen type codes map to.
    enum class Formateo { Txt, Num, NumSigno, Dec3Signo, Dec3, Cent, CentSigno, Cent3, Cent3Signo };

    ClsCampo() = default;

    // ---- definition ----------------------------------------------------

    // Reads the properties from a definition row: by the keys "CPO_CON" ..
    // "CPO_VIS" when p_booPorClave, else by position (columns 2 to 12 of a
    // line of the record format file).
    void AsignarPropiedades(const core::Coleccion &p_Datos, bool p_booPorClave);

    // Gives the field its start (p_lngInicial) and advances p_lngInicial by
    // the real length. In a table (p_booTrue) the row length must not be 0.
    bool booAgregar_LngIni_Campos(bool p_booTrue, int32_t &p_lngInicial, int32_t p_lngLongitudFila);
    // Start of the field in the row (the row is ignored outside tables);
    // 0 after a box for a table field asked for a row below 1.
    int32_t lngPosicionInicial(int32_t p_lngFila) const;
    // The first position after the field in the row.
    int32_t lngPosicionFinal(int32_t p_lngFila) const;

    // The fourteen type codes, in list order (p_Datos is emptied first).
    void ObtenerListaTipos(core::Coleccion &p_Datos) const;
    // Definition check of the values p_Datos (keyed "CPO_CON" ...); fills
    // p_Errores (emptied first) with {"CAMPO", "MENSAJE"} records.
    bool booValidarCampo(const core::Coleccion &p_Datos, core::Coleccion &p_Errores) const;

    QString strTipoObjeto() const override { return QStringLiteral("CAMPO"); }
    int32_t lngContador() const { return m_lngContador; }
    const QString &strNombreCampo() const { return m_strNombreCampo; }
    const QString &strTipoCampo() const { return m_strTipoCampo; }
    int16_t intLongCampo() const { return m_intLongCampo; }
    const QString &strCampoCiego() const { return m_strCampoCiego; }
    bool booDefineTipo() const { return m_booDefineTipo; }
    const QString &strCampoDescripcion() const { return m_strCampoDescripcion; }
    bool booObligatorio() const { return m_booObligatorio; }
    const QString &strObjeto() const { return m_strObjeto; }
    const QString &strPropiedad() const { return m_strPropiedad; }
    const QString &strTipoVisor() const { return m_strTipoVisor; }
    // Declared length plus the type's prefix and suffix.
    int32_t lngLongRealCampo() const { return m_lngLongReal; }
    bool booEnTabla() const { return m_booEnTabla; }
    int32_t lngLongitudFila() const { return m_lngLongitudFila; }

    // The field's line of the record format file, after the definition
    // check; false (and the box "Campo") when the check fails.
    bool booFicheroFormato(const QString &p_strTipo, const QString &p_strSeparador, core::Coleccion &p_Datos) override;

    // The comma-terminated viewer attributes, added keyed by themselves.
    void ObtenerAtributosTipoVisor(core::Coleccion &p_colAtributos) const;
    // False when the viewer attributes hold "FILLER", "OCULTO" or
    // "IMPORTACION_OCULTO".
    bool booImportable() const;
    static bool booTieneAtributo(const core::Coleccion &p_colAtributos, const QString &p_strAtributo);

    // ---- type codes and value formatting -------------------------------

    // Formatting kind of a type code ("FTO_TXT", "FTO_NUM", ...); a code
    // outside the list shows "Tipo de campo desconocido" and gives "FTO_TXT".
    QString strTipoFormateo() const;
    static QString strTipoFormateo(const QString &p_strTipoCampo);
    QString strPrefijoCampo() const { return m_strPrefijo; }
    QString strSufijoCampo() const { return m_strSufijo; }
    // The field text of a value: prefix + body of intLongCampo characters +
    // suffix. A value the type refuses shows the kind's box and gives the
    // fallback body; p_booEncaja then becomes false.
    QString strFormatearValorFichero(const QString &p_strValor, bool *p_booEncaja = nullptr) const;
    // The same field text appended to p_strDestino (record building).
    void anexarValorFichero(QString &p_strDestino, const QString &p_strValor, bool *p_booEncaja = nullptr) const;
    // The default value text: the blind value unless it is empty or
    // "FILLER", else the default of the kind ("0", "+0", "+0.000", "0.000"
    // or the empty text).
    QString strValorDefectoTipo() const;

    // Tests on number texts.
    static bool booEsNumerico(const QString &p_strTexto);   // digits only; empty passes
    static bool booSoloDigitos(const QString &p_strTexto);  // the same
    static bool booNumeroConSigno(const QString &p_strTexto);
    static bool booDecimalConSigno(const QString &p_strTexto, int16_t p_intDecimales);
    static bool booDecimalSinSigno(const QString &p_strTexto, int16_t p_intDecimales);
    static QString strQuitarCerosIzquierda(const QString &p_strTexto);
    static QString strQuitarCerosDerecha(const QString &p_strTexto);
    // Splits a number text at the separator; false at the first character
    // that does not belong to a number.
    static bool booDescomponerNumero(const QString &p_strValor, const QString &p_strSeparador, QString &p_strSigno,
                                     QString &p_strEntera, QString &p_strDecimal);

    // ---- values ---------------------------------------------------------

    QString strValorFichero_PorContador(const core::Coleccion &p_Datos, bool *p_booEncaja = nullptr) const;
    void anexarValorFichero_PorContador(QString &p_strDestino, const core::Coleccion &p_Datos,
                                        bool *p_booEncaja = nullptr) const;
    QString strValorFichero_PorObjetoyPropiedad(const core::Coleccion &p_Datos, bool *p_booEncaja = nullptr) const;
    QString strValorFichero_Col(const core::Coleccion &p_Datos, int32_t p_intPosicion,
                                bool *p_booEncaja = nullptr) const;
    QString strValorFichero_ValDefect(bool *p_booEncaja = nullptr) const;
    QString strValorFichero_PorNombre(const core::Coleccion &p_Fila, bool *p_booEncaja = nullptr) const;

    // The field's raw text in the record (prefix and suffix included, not
    // trimmed); shorter or empty where the record ends first.
    QString strExtraerValor(const QString &p_strRegistro, int32_t p_lngFila) const;
    // Whether the field's text in the record, trimmed and in capitals, is
    // its blind value trimmed and in capitals (how a record shows its type).
    bool booTieneValorCiego(const QString &p_strRegistro) const;
    // Puts the value, formatted for the file, at the field's place. A value
    // the type refuses leaves the record unchanged and gives false.
    bool BooAsignarValor(QString &p_strRegistro, const QString &p_strValor, int32_t p_lngFila) const;

    // Adds the raw text to a "MAO", "MAP" or "MAC" collection.
    bool booCargar_Maestro(const QString &p_strRegistro, int32_t p_lngFila, core::Coleccion &p_Maestro,
                           const QString &p_strTipoMaestro) const;
    bool booCargar_Maestro(const QString &p_strRegistro, int32_t p_lngFila, core::Coleccion &p_Maestro,
                           TipoMaestro p_tipo) const;
    // Appends the raw text to a positional collection. A mandatory field
    // without text shows its box, keeps its place with the empty text (so
    // later positions do not move) and gives false.
    bool booLlenarColeccion(const QString &p_strRegistro, int32_t p_lngFila, core::Coleccion &p_Datos) const;
    // Appends {"CAMPO": name (+ row), "VALOR": raw text}.
    bool booFTO_CamposValoresCOL(const QString &p_strRegistro, int32_t p_lngFila, core::Coleccion &p_Datos) const;
    // List box lines of a "MAO" collection; consumes the values it lists.
    bool booLstbox_Maestro(core::Coleccion &p_Maestro, core::Coleccion &p_Lineas, QString &p_strUltimoObjeto) const;

    // ---- record check ---------------------------------------------------

    bool booVerificarRegistro(const QString &p_strRegistro, int32_t p_lngFila, core::Coleccion &p_Errores,
                              clsInformeErrores *p_objInforme) override;

    // ---- listings -------------------------------------------------------

    void PropiedadesGrid(core::Coleccion &p_Lista) const;
    QString strResumenPropiedades() const;
    void ObtenerInforme(int32_t p_intFila, core::Coleccion &p_Datos, int16_t p_intNumCampo) const;
    void ObtenerDatosCampo(int16_t p_intNumCampo, int32_t p_lngFila, core::Coleccion &p_Datos) const;

private:
    struct TipoCampo;
    static const std::array<TipoCampo, 14> &tablaTipos();
    static const TipoCampo *buscarTipo(const QString &code);
    void actualizarTipo();
    // The field's text in the record, as strExtraerValor gives it, without a copy.
    QStringView vistaValor(const QString &p_strRegistro, int32_t p_lngFila) const;
    Formateo formateo() const;  // shows the unknown-type box
    static int32_t longitudDigitos(const QString &text);

    // The body formatters append the body, or their fallback zeros when they
    // refuse the value, to p_strCuerpo.
    bool strFormatearValorTexto(QStringView p_strValor, QString &p_strCuerpo) const;
    bool strFormatearValorNumerico(QStringView p_strValor, bool p_booSigno, QString &p_strCuerpo) const;
    bool strFormatearValorDecimal(QStringView p_strValor, int16_t p_intDecimales, QString &p_strCuerpo, bool p_booSigno,
                                  bool p_booImplicitos) const;
    bool booCumpleObligatorio(const QString &p_strValor) const;
    void mostrarObligatorio(const QString &title) const;
    void AgregarObjetoMaestro(core::Coleccion &p_Maestro) const;
    void ColPropiedades(core::Coleccion &p_Datos) const;
    QString strCadenaFormato(const QString &p_strTipo, const QString &p_strSeparador) const;
    QString strLineaInforme(int32_t p_intFila, int16_t p_intNumCampo) const;
    static void AgregarErrorCampo(const QString &p_strCampo, const QString &p_strMensaje, core::Coleccion &p_Errores);

    int32_t m_lngContador = 0;
    QString m_strNombreCampo;
    QString m_strTipoCampo = QStringLiteral(" ");
    int16_t m_intLongCampo = 0;
    QString m_strCampoCiego;
    bool m_booDefineTipo = false;
    QString m_strCampoDescripcion;
    bool m_booObligatorio = false;
    QString m_strObjeto;
    QString m_strPropiedad;
    QString m_strTipoVisor;

    int32_t m_lngInicial = 0;
    int32_t m_lngLongitudFila = 0;
    bool m_booEnTabla = false;

    // Derived from the type code, kept in step by actualizarTipo.
    const TipoCampo *m_tipo = nullptr;
    QString m_strPrefijo;
    QString m_strSufijo;
    int32_t m_lngLongReal = 0;
    QString m_strClaveMAC;  // "K_" + counter
    // Lookup keys already folded: the collection then folds them without a copy.
    QString m_strClaveMACPlegada;
    QString m_strNombrePlegado;
    QString m_strObjetoPlegado;
    QString m_strPropiedadPlegada;
    QString m_strDefecto;              // strValorDefectoTipo of a known type
    QString m_strCiegoIdentificacion;  // the blind value trimmed and in capitals
};

}  // namespace files

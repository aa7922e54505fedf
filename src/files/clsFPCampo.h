#pragma once
// One field of a custom record format: a named stretch of a fixed-width
// record whose layout lives in a custom format definition file (an INI
// file), in a section named after its format's section and its number
// ("Formato03_Campo07").

#include "core/Coleccion.h"

#include <QString>
#include <functional>

namespace files {

// What the custom-format classes share: reading and writing their INI
// keys, and trapping run-time errors the way every operation does.
namespace fp_detail {

// A value of at most 255 characters, surrounding blanks removed; the
// default (also trimmed) only when the key is absent.
QString leerINI(const QString &fichero, const QString &seccion, const QString &clave, const QString &defecto);
// A whole number read with leerINI; any other text raises a type mismatch.
int32_t leerEntero(const QString &fichero, const QString &seccion, const QString &clave, const QString &defecto);
// Writes one value; a write that fails (a file that cannot be written, a
// value with a line break) raises a run-time error, so a save never reports
// success for keys that did not reach the file.
void escribirINI(const QString &fichero, const QString &seccion, const QString &clave, const QString &valor);
// Fails (raises) when the file declares more items than it has sections:
// such a count cannot describe the file and would only make the load spin.
void comprobarCuenta(const QString &fichero, const QString &seccion, const QString &clave, int32_t cuenta);

// n in decimal with at least two digits ("07", "123").
QString dosCifras(int32_t n);
QString textoSN(bool valor);

}  // namespace fp_detail

class clsFPCampo : public core::Objeto {
public:
    using Ptr = std::shared_ptr<clsFPCampo>;

    QString strNombre;
    QString strDescripcionCAS;
    QString strDescripcionEUS = QStringLiteral("@");
    QString strTipo = QStringLiteral("TXT");
    int32_t lngPosicionInicial = 0;
    int32_t lnglongitud = 0;
    int32_t lngLongitudMaxima = -1;
    QString strValorDefecto;
    QString strTag;
    bool booImportable = false;
    bool booModificable = true;
    bool booObligatorio = false;
    bool booClave = false;
    int32_t lngContador = 0;
    int32_t lngNumero = 0;

    bool booGuardar(const QString &p_strFichero, const QString &p_strClaveFormato, int32_t p_lngNumero);
    bool booCargar(const QString &p_strFichero, const QString &p_strClaveFormatoINI, int32_t p_lngNumero);
    QString strExtraerValor(const QString &p_strRegistro);
    QString strValorClave(const QString &p_strValor);
    bool booValidar(const QString &p_strValor, bool &p_booErrorObligatorio, bool &p_booErrorTipo);
    QString strObtenerValorSalida(const core::Coleccion &p_colValores);
    void ObtenerDatosCampo(core::Coleccion &p_colValores);
    int32_t lngPosicionFinal() const;

    // The output value of strObtenerValorSalida without trapping: a value
    // that cannot be produced raises, so a record being built can fail.
    QString valorSalida(const core::Coleccion &valores);

private:
    static QString strClaveCampoINI(const QString &claveFormato, int32_t numero);
    bool booComprobarValorNumerico(const QString &texto, QString &digitos, bool &todoCeros);
    QString strBuscarValor(const core::Coleccion &valores) const;
};

}  // namespace files

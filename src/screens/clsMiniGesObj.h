#pragma once
// A small in-memory store of object definitions made at run time, and of
// the object values made from them, with typed access that checks the
// property exists and has the type asked for. Private to the screen
// library: the form control manager keeps its registrations in it.

#include "core/Coleccion.h"
#include "core/Currency.h"

#include <QString>

namespace screens {

class clsMiniGesObj {
public:
    clsMiniGesObj();

    // Object records keyed by object name (trimmed, upper case).
    core::ColeccionPtr colObjetos;

    bool booAgregarObjeto(const QString &p_strNombre, const QString &p_strDescripcion, const QString &p_strTabla);
    bool booAgregarPropiedad(const QString &p_strObjeto, const QString &p_strNombre, const QString &p_strDescripcion,
                             const QString &p_strTipo, bool p_booObligatorio, const QString &p_strValorDefecto,
                             QString &p_strCampoBD, QString &p_strSeparadorBD);

    static QString strTipoString() { return QStringLiteral("STR"); }
    static QString strTipoCurrency() { return QStringLiteral("CUR"); }
    static QString strTipoLong() { return QStringLiteral("LNG"); }
    static QString strTipoBoolean() { return QStringLiteral("BOO"); }
    // The text form of a boolean that a "BOO" default accepts.
    static QString strTextoBooleano(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

    bool booCrearObjeto(const QString &p_strObjeto, core::Coleccion &p_colValores);

    void setBooValor(core::Coleccion &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad, bool v);
    void setStrValor(core::Coleccion &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad,
                     const QString &v);
    void setCurValor(core::Coleccion &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad,
                     core::Currency v);
    void setLngValor(core::Coleccion &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad,
                     int32_t v);
    bool booValor(core::Coleccion &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad);
    QString strValor(core::Coleccion &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad);
    core::Currency curValor(core::Coleccion &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad);
    int32_t lngValor(core::Coleccion &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad);

    QString strObjetoTabla(const QString &p_strObjeto);
    core::ColeccionPtr colPropiedades(const QString &p_strObjeto);
    QString strPropiedadDescripcion(const QString &p_strObjeto, const QString &p_strPropiedad);
    QString strPropiedadDescripcion(const QString &p_strObjeto, int posicion);
    QString strPropiedadCampoBD(const QString &p_strObjeto, const QString &p_strPropiedad);
    QString strPropiedadSeparadorBD(const QString &p_strObjeto, const QString &p_strPropiedad);
    QString booPropiedadObligatorio(const QString &p_strObjeto, const QString &p_strPropiedad);
    QString strPropiedadTipo(const QString &p_strObjeto, const QString &p_strPropiedad);

private:
    bool booTipoCorrecto(const QString &objeto, const QString &propiedad, const QString &tipoEsperado);
    void asignar(core::Coleccion &valores, const QString &objeto, const QString &propiedad, const QString &tipo,
                 const core::Variant &valor, const QString &titulo);
    core::Variant leer(core::Coleccion &valores, const QString &objeto, const QString &propiedad, const QString &tipo,
                       const QString &titulo, bool &ok);
    QString campoPropiedad(const QString &objeto, const core::Variant &propiedad, const QString &campo,
                           const QString &titulo);
};

}  // namespace screens

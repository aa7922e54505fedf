#include "files/clsFPCampo.h"

#include "common/FailureBox.h"
#include "common/KMG_FINI.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "platform/IniFile.h"
#include "platform/MessageBoxes.h"

#include <QRegularExpression>
#include <limits>

namespace files {

using core::Coleccion;
namespace errnum = core::errnum;

namespace fp_detail {

QString leerINI(const QString &fichero, const QString &seccion, const QString &clave, const QString &defecto) {
    return common::KMG_FINI::strLeerINI(fichero, seccion, clave, defecto);
}

int32_t leerEntero(const QString &fichero, const QString &seccion, const QString &clave, const QString &defecto) {
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    const QString texto = leerINI(fichero, seccion, clave, defecto);
    bool ok = false;
    const qlonglong valor = whole.match(texto).hasMatch() ? texto.toLongLong(&ok) : 0;
    if (!ok || valor < std::numeric_limits<int32_t>::min() || valor > std::numeric_limits<int32_t>::max())
        core::raiseError(errnum::TypeMismatch,
                         QStringLiteral("El valor '%1' de la clave %2 de la sección %3 no es un número entero.")
                             .arg(texto, clave, seccion));
    return static_cast<int32_t>(valor);
}

void escribirINI(const QString &fichero, const QString &seccion, const QString &clave, const QString &valor) {
    if (!platform::writeIniString(fichero, seccion, clave, valor))
        core::raiseError(errnum::PathFileAccess,
                         QStringLiteral("No se pudo escribir la clave %1 de la sección %2 en el fichero '%3' "
                                        "(el fichero no admite escritura o el valor tiene saltos de línea).")
                             .arg(clave, seccion, fichero));
}

void comprobarCuenta(const QString &fichero, const QString &seccion, const QString &clave, int32_t cuenta) {
    if (cuenta <= 0) return;
    if (cuenta > platform::iniSectionNames(fichero).size())
        core::raiseError(errnum::InvalidCall,
                         QStringLiteral("La clave %1 de la sección %2 declara %3 elementos y el fichero '%4' no "
                                        "tiene tantas secciones.")
                             .arg(clave, seccion)
                             .arg(cuenta)
                             .arg(fichero));
}

QString dosCifras(int32_t n) {
    const QString digits = QString::number(qAbs(static_cast<qlonglong>(n))).rightJustified(2, u'0');
    return n < 0 ? u'-' + digits : digits;
}

QString textoSN(bool valor) { return valor ? QStringLiteral("S") : QStringLiteral("N"); }

}  // namespace fp_detail

using namespace fp_detail;
using common::pasoConAviso;

namespace {

bool leerSN(const QString &fichero, const QString &seccion, const QString &clave, const QString &defecto) {
    return leerINI(fichero, seccion, clave, defecto) == u"S";  // exact: a lower-case s is false
}

bool esTipo(const QString &tipo, const char *codigo) { return tipo == QLatin1String(codigo); }

}  // namespace

QString clsFPCampo::strClaveCampoINI(const QString &claveFormato, int32_t numero) {
    return claveFormato + QStringLiteral("_Campo") + dosCifras(numero);
}

bool clsFPCampo::booGuardar(const QString &p_strFichero, const QString &p_strClaveFormato, int32_t p_lngNumero) {
    // One step: the first key that does not reach the file ends the save,
    // as every later key would fail the same way.
    return pasoConAviso(QStringLiteral("Guardar campo de formato personalizado"), [&] {
        const QString seccion = strClaveCampoINI(p_strClaveFormato, p_lngNumero);
        const auto escribir = [&](const char *clave, const QString &valor) {
            escribirINI(p_strFichero, seccion, QString::fromLatin1(clave), valor);
        };
        escribir("NOMBRE", strNombre);
        escribir("OBLIGATORIO", textoSN(booObligatorio));
        escribir("CLAVE", textoSN(booClave));
        escribir("DES_CAS", strDescripcionCAS);
        escribir("DES_EUS", strDescripcionEUS);
        escribir("TIPO", strTipo);
        escribir("P_INICIAL", QString::number(lngPosicionInicial));
        escribir("LONGITUD", QString::number(lnglongitud));
        escribir("LMAX", QString::number(lngLongitudMaxima));
        escribir("VDEF", strValorDefecto);
        escribir("IMPORTABLE", textoSN(booImportable));
        escribir("MODIFICABLE", textoSN(booModificable));
        escribir("TAG", strTag);
        escribir("CONTADOR", QString::number(lngContador));
    });
}

bool clsFPCampo::booCargar(const QString &p_strFichero, const QString &p_strClaveFormatoINI, int32_t p_lngNumero) {
    const QString titulo = QStringLiteral("Cargar campo de formato personalizado");
    const QString seccion = strClaveCampoINI(p_strClaveFormatoINI, p_lngNumero);
    const auto texto = [&](const char *clave, const char *defecto) {
        return leerINI(p_strFichero, seccion, QString::fromLatin1(clave), QString::fromLatin1(defecto));
    };
    const auto entero = [&](const char *clave, const char *defecto) {
        return leerEntero(p_strFichero, seccion, QString::fromLatin1(clave), QString::fromLatin1(defecto));
    };
    const auto sn = [&](const char *clave, const char *defecto) {
        return leerSN(p_strFichero, seccion, QString::fromLatin1(clave), QString::fromLatin1(defecto));
    };

    // Each key is a step of its own: one that fails leaves its property as
    // it was and the others are still read.
    bool ok = true;
    ok &= pasoConAviso(titulo, [&] { strNombre = texto("NOMBRE", ""); });
    ok &= pasoConAviso(titulo, [&] { booObligatorio = sn("OBLIGATORIO", "N"); });
    ok &= pasoConAviso(titulo, [&] { booClave = sn("CLAVE", "N"); });
    ok &= pasoConAviso(titulo, [&] { strDescripcionCAS = texto("DES_CAS", ""); });
    ok &= pasoConAviso(titulo, [&] { strDescripcionEUS = texto("DES_EUS", "@"); });
    ok &= pasoConAviso(titulo, [&] { strTipo = texto("TIPO", "TXT"); });
    ok &= pasoConAviso(titulo, [&] { lngPosicionInicial = entero("P_INICIAL", "0"); });
    ok &= pasoConAviso(titulo, [&] { lnglongitud = entero("LONGITUD", "0"); });
    ok &= pasoConAviso(titulo, [&] { lngLongitudMaxima = entero("LMAX", "0"); });
    ok &= pasoConAviso(titulo, [&] { strValorDefecto = texto("VDEF", ""); });
    ok &= pasoConAviso(titulo, [&] { booImportable = sn("IMPORTABLE", "S"); });
    ok &= pasoConAviso(titulo, [&] { booModificable = sn("MODIFICABLE", "S"); });
    ok &= pasoConAviso(titulo, [&] { strTag = texto("TAG", ""); });
    ok &= pasoConAviso(titulo, [&] { lngContador = vb::CLng(vb::Val(texto("CONTADOR", ""))); });
    ok &= pasoConAviso(titulo, [&] { strValorDefecto = strValorClave(strValorDefecto); });
    return ok;
}

QString clsFPCampo::strExtraerValor(const QString &p_strRegistro) {
    QString valor;
    pasoConAviso(QStringLiteral("Extraer Valor del Campo '") + strNombre + QStringLiteral("'."), [&] {
        if (lnglongitud <= 0 || lngPosicionInicial <= 0 || vb::Len(p_strRegistro) < lngPosicionInicial) return;
        valor = vb::Mid(p_strRegistro, lngPosicionInicial, lnglongitud);
    });
    return valor;
}

QString clsFPCampo::strValorClave(const QString &p_strValor) {
    QString forma = p_strValor;
    pasoConAviso(QString(), [&] {
        if (esTipo(strTipo, "NUM"))
            forma = vb::doubleToString(vb::Val(p_strValor));
        else if (esTipo(strTipo, "TXT"))
            forma = vb::UCase(vb::Trim(p_strValor));
        else
            forma.clear();
    });
    return forma;
}

bool clsFPCampo::booComprobarValorNumerico(const QString &texto, QString &digitos, bool &todoCeros) {
    bool soloDigitos = false;
    pasoConAviso(QStringLiteral("Comprobar Valor Numérico del Campo '") + strNombre + QStringLiteral("'."), [&] {
        digitos.clear();
        todoCeros = true;
        for (const QChar c : texto) {
            if (c < u'0' || c > u'9') return;
            digitos += c;
            if (c != u'0') todoCeros = false;
        }
        soloDigitos = true;
    });
    return soloDigitos;
}

bool clsFPCampo::booValidar(const QString &p_strValor, bool &p_booErrorObligatorio, bool &p_booErrorTipo) {
    p_booErrorObligatorio = false;
    p_booErrorTipo = false;
    const QString titulo = QStringLiteral("Validar campo: '") + strNombre + QStringLiteral("'.");
    bool vacio = false;
    bool ok = true;
    if (esTipo(strTipo, "NUM")) {
        if (!pasoConAviso(titulo, [&] {
                QString digitos;
                bool todoCeros = true;
                if (!booComprobarValorNumerico(p_strValor, digitos, todoCeros)) p_booErrorTipo = true;
                vacio = todoCeros;
            })) {
            p_booErrorTipo = true;
            ok = false;
        }
    } else if (esTipo(strTipo, "TXT")) {
        vacio = p_strValor.isEmpty();  // blanks are a value
    }
    if (booObligatorio && vacio) p_booErrorObligatorio = true;
    return ok && !p_booErrorObligatorio && !p_booErrorTipo;
}

QString clsFPCampo::strBuscarValor(const Coleccion &valores) const {
    const core::Variant *valor = valores.Find(vb::UCase(vb::Trim(strNombre)));
    if (valor == nullptr) return {};
    try {
        return valor->toString();
    } catch (const core::VbError &) {
        // A value that is no text (an object) gives the empty text.
        return {};
    }
}

QString clsFPCampo::valorSalida(const Coleccion &valores) {
    QString valor = vb::Trim(strBuscarValor(valores));
    const bool numerico = esTipo(strTipo, "NUM");
    if (numerico) {
        QString digitos;
        bool todoCeros = true;
        if (!booComprobarValorNumerico(valor, digitos, todoCeros)) {
            platform::informationBox(QStringLiteral("Intenta asignar un valor no numérico '") + valor +
                                         QStringLiteral("' al campo '") + strNombre + QStringLiteral("'.\r\n") +
                                         QStringLiteral("El valor que será asignado será: '") + digitos +
                                         QStringLiteral("'"),
                                     QStringLiteral("Fichero con Formato Personalizado"));
            valor = digitos;
        }
    }
    const int sobra = vb::Len(valor) - lnglongitud;
    if (numerico) {
        if (sobra > 0) {
            // Cutting leading zeros keeps the number; cutting any other
            // digit would change it without a word, so that fails.
            const QString cortado = vb::Left(valor, sobra);
            if (cortado.count(u'0') != cortado.size())
                core::raiseError(errnum::Overflow,
                                 QStringLiteral("El valor '%1' no cabe en las %2 posiciones del campo '%3'.")
                                     .arg(valor)
                                     .arg(lnglongitud)
                                     .arg(strNombre));
            return vb::Right(valor, lnglongitud);
        }
        return sobra < 0 ? vb::String(-sobra, u'0') + valor : valor;
    }
    if (esTipo(strTipo, "TXT")) {
        if (sobra > 0) return vb::Left(valor, lnglongitud);
        return sobra < 0 ? valor + vb::Space(-sobra) : valor;
    }
    return valor;
}

QString clsFPCampo::strObtenerValorSalida(const Coleccion &p_colValores) {
    QString valor;
    pasoConAviso(QStringLiteral("Obtener Valor Salida"), [&] { valor = valorSalida(p_colValores); });
    return valor;
}

void clsFPCampo::ObtenerDatosCampo(Coleccion &p_colValores) {
    const QString titulo = QStringLiteral("Obtener Datos Campo");
    const auto agregar = [&](const std::function<core::Variant()> &valor) {
        pasoConAviso(titulo, [&] { p_colValores.Add(valor()); });
    };
    agregar([&] { return core::Variant(lngPosicionInicial); });
    agregar([&] { return core::Variant(lngPosicionFinal()); });
    agregar([&] { return core::Variant(lnglongitud); });
    agregar([&] { return core::Variant(strTipo); });
    agregar([&] { return core::Variant(strValorDefecto); });
    agregar([&] { return core::Variant(strNombre); });
    agregar([&] { return core::Variant(strDescripcionCAS); });
    agregar([&] { return core::Variant(booObligatorio); });
    agregar([&] { return core::Variant(booClave); });
    agregar([&] { return core::Variant(lnglongitud); });
    agregar([&] { return core::Variant(booImportable ? QString() : QStringLiteral("IMPORTACION_OCULTO")); });
}

int32_t clsFPCampo::lngPosicionFinal() const {
    const qint64 final = static_cast<qint64>(lngPosicionInicial) + lnglongitud - 1;
    if (final < std::numeric_limits<int32_t>::min() || final > std::numeric_limits<int32_t>::max()) return 0;
    return static_cast<int32_t>(final);
}

}  // namespace files

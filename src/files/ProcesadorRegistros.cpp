// File processor: building, identifying, unpacking and checking records.

#include "files/clsProcesadorFicheros.h"

#include "core/Vb.h"
#include "core/VbError.h"
#include "files/Failure.h"
#include "files/clsInformeErrores.h"
#include "platform/MessageBoxes.h"

namespace files {

using core::Coleccion;
using core::Currency;
using core::Variant;

namespace {

const QString kNoPertenece = QStringLiteral("El registro no pertenece a ninguno de los formatos posibles.");
const QString kExtraer = QStringLiteral("FTO_ExtraerCampo");

}  // namespace

ClsFormato::Ptr clsProcesadorFicheros::objFormato(const QString &p_strRegistro) const {
    for (const Variant &v : *m_colFormatos) {
        auto formato = v.as<ClsFormato>();
        if (formato && formato->booIdentificarRegistro(p_strRegistro)) return formato;
    }
    return {};
}

// ---- building -------------------------------------------------------------

QString clsProcesadorFicheros::construir(const QString &p_strTipo, const Coleccion *p_Datos, const QString &p_strKind,
                                         const QString &p_strTitulo) {
    const QString T = vb::UCase(vb::Trim(p_strTipo));
    return common::pasoConValor(p_strTitulo, {}, [&]() -> QString {
        if (p_Datos && p_Datos->isEmpty()) {
            platform::informationBox(
                QStringLiteral("Intenta generar un registro del tipo '") + T + QStringLiteral("' sin datos."),
                QStringLiteral("Generar Registro"));
            return {};
        }
        ClsFormato::Ptr formato;
        try {
            formato = formatoPorNombre(T);
        } catch (const std::exception &e) {
            detail::showFailure(e, p_strTitulo);
            platform::informationBox(QStringLiteral("No se encuentra el formato '") + T + QStringLiteral("'."),
                                     QStringLiteral("Generar registro"));
            return {};
        }
        const Coleccion vacia;
        const QString registro = formato->strConstruirRegistro(p_Datos ? *p_Datos : vacia, p_strKind);
        if (registro.size() != formato->lnglongitud()) return {};
        return registro;
    });
}

QString clsProcesadorFicheros::strGenerarRegistro(const QString &p_strRegistro, const Coleccion &p_Datos) {
    return strMAC_FTO(p_strRegistro, p_Datos);
}

QString clsProcesadorFicheros::strGenerarRegistroValDefecto(const QString &p_strTipo) {
    return strMAVAC_FTO(p_strTipo);
}

QString clsProcesadorFicheros::strMAVAC_FTO(const QString &p_strTipo) {
    return construir(p_strTipo, nullptr, QStringLiteral("VAC"), QStringLiteral("MAC_FTO"));
}

QString clsProcesadorFicheros::strMAO_FTO(const QString &p_strTipo, const Coleccion &p_Datos) {
    return construir(p_strTipo, &p_Datos, QStringLiteral("MAO"), QStringLiteral("MAC_FTO"));
}

QString clsProcesadorFicheros::strMAC_FTO(const QString &p_strTipo, const Coleccion &p_Datos) {
    return construir(p_strTipo, &p_Datos, QStringLiteral("MAC"), QStringLiteral("MAC_FTO"));
}

QString clsProcesadorFicheros::strCOL_FTO(const QString &p_strTipo, const Coleccion &p_Datos) {
    return construir(p_strTipo, &p_Datos, QStringLiteral("COL"), QStringLiteral("strCOL_FTO"));
}

// ---- unpacking --------------------------------------------------------------

bool clsProcesadorFicheros::desempaquetar(const QString &p_strRegistro, Coleccion &p_Datos, const QString &p_strKind,
                                          const QString &p_strTitulo, ClsFormato::Ptr formato) {
    return common::pasoConValor(p_strTitulo, false, [&] {
        p_Datos.Clear();
        if (!formato) formato = objFormato(p_strRegistro);
        if (!formato) return false;
        if (p_strKind == QStringLiteral("COL")) return formato->booObtenerValorCampoTabla(p_strRegistro, p_Datos);
        return formato->booCargar_Maestro(p_strRegistro, p_Datos, p_strKind);
    });
}

bool clsProcesadorFicheros::booDescomponerRegistroDatos(const QString &p_strRegistro, Coleccion &p_Datos) {
    return booFTO_COL(p_strRegistro, p_Datos);
}

bool clsProcesadorFicheros::booFTO_COL(const QString &p_strRegistro, Coleccion &p_Datos) {
    return desempaquetar(p_strRegistro, p_Datos, QStringLiteral("COL"), QStringLiteral("FTO_COL"), {});
}

bool clsProcesadorFicheros::booFTO_CamposValoresCOL(const QString &p_strRegistro, Coleccion &p_Datos,
                                                    const QString &p_strFormato) {
    return common::pasoConValor(QStringLiteral("FTO_Campos ValoresCOL"), false, [&] {
        const ClsFormato::Ptr formato =
            p_strFormato.isEmpty() ? objFormato(p_strRegistro) : formatoPorNombre(p_strFormato);
        if (!formato) return false;
        return formato->booFTO_CamposValoresCOL(p_strRegistro, p_Datos);
    });
}

bool clsProcesadorFicheros::booFTO_MAO(const QString &p_strRegistro, Coleccion &p_Datos, QString &p_strFormato) {
    p_strFormato.clear();
    return common::pasoConValor(QStringLiteral("FTO_MAO"), false, [&] {
        p_Datos.Clear();
        const ClsFormato::Ptr formato = objFormato(p_strRegistro);
        if (!formato) return false;
        const bool ok =
            desempaquetar(p_strRegistro, p_Datos, QStringLiteral("MAO"), QStringLiteral("FTO_MAO"), formato);
        p_strFormato = formato->strNombre();
        return ok;
    });
}

bool clsProcesadorFicheros::booFTO_MAC(const QString &p_strRegistro, Coleccion &p_Datos, QString &p_strFormato) {
    return common::pasoConValor(QStringLiteral("FTO_MAC"), false, [&] {
        p_Datos.Clear();
        const bool identificar = p_strFormato.isEmpty();
        const ClsFormato::Ptr formato = identificar ? objFormato(p_strRegistro) : formatoPorNombre(p_strFormato);
        if (!formato) return false;
        const bool ok =
            desempaquetar(p_strRegistro, p_Datos, QStringLiteral("MAC"), QStringLiteral("FTO_MAC"), formato);
        if (identificar) p_strFormato = formato->strNombre();
        return ok;
    });
}

bool clsProcesadorFicheros::booFTO_MAP(const QString &p_strRegistro, Coleccion &p_Datos) {
    return desempaquetar(p_strRegistro, p_Datos, QStringLiteral("MAP"), QStringLiteral("FTO_MAO"), {});
}

// ---- single fields --------------------------------------------------------

QString clsProcesadorFicheros::strFTO_ExtraerCampo(const QString &p_strRegistro, const QString &p_strNombre,
                                                   const QString &p_strTabla, int16_t p_intNumFila,
                                                   const QString &p_strFormato) {
    return common::pasoConValor(kExtraer, {}, [&]() -> QString {
        const ClsFormato::Ptr formato =
            p_strFormato.isEmpty() ? objFormato(p_strRegistro) : formatoPorNombre(p_strFormato);
        if (!formato) return {};
        return formato->strExtraerCampo(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila);
    });
}

bool clsProcesadorFicheros::booFTO_AsignarValor(QString &p_strRegistro, const QString &p_strValor,
                                                const QString &p_strNombreCampo, const QString &p_strTabla,
                                                int16_t p_intNumFila, const QString &p_strFormato) {
    return common::pasoConValor(QStringLiteral("FTO_AsignarValor"), false, [&] {
        const ClsFormato::Ptr formato =
            p_strFormato.isEmpty() ? objFormato(p_strRegistro) : formatoPorNombre(p_strFormato);
        if (!formato) return false;
        return formato->BooAsignarValor(p_strRegistro, p_strValor, p_strNombreCampo, p_strTabla, p_intNumFila);
    });
}

int32_t clsProcesadorFicheros::lngNumFilasTabla(const QString &p_strFormato, const QString &p_strTabla) {
    if (p_strFormato.isEmpty()) {
        platform::informationBox(QStringLiteral("Nombre de Formato vácio"), QStringLiteral("Número Filas Tabla"));
        return 0;
    }
    return common::pasoConValor(QStringLiteral("Número Filas Tabla "), 0, [&]() -> int32_t {
        return formatoPorNombre(p_strFormato)->lngNumFilasTabla(p_strTabla);
    });
}

QString clsProcesadorFicheros::extraerRecortado(const QString &p_strRegistro, const QString &p_strNombre,
                                                const QString &p_strTabla, int16_t p_intNumFila) {
    return vb::Trim(strFTO_ExtraerCampo(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila));
}

int32_t clsProcesadorFicheros::lngFTO_ExtraerCampo(const QString &p_strRegistro, const QString &p_strNombre,
                                                   const QString &p_strTabla, int16_t p_intNumFila) {
    return common::pasoConValor(kExtraer, 0, [&]() -> int32_t {
        QString texto = extraerRecortado(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila);
        if (texto.isEmpty()) texto = QStringLiteral("0");
        // A whole number: an optional sign and digits.
        const qsizetype start = (texto[0] == u'+' || texto[0] == u'-') ? 1 : 0;
        if (start == texto.size() || !ClsCampo::booSoloDigitos(texto.mid(start)))
            core::raiseError(core::errnum::TypeMismatch);
        bool ok = false;
        const qlonglong value = texto.toLongLong(&ok);
        if (!ok) core::raiseError(core::errnum::Overflow);
        return detail::checkedLong(value);
    });
}

bool clsProcesadorFicheros::booFTO_ExtraerCampo(const QString &p_strRegistro, const QString &p_strNombre,
                                                const QString &p_strTabla, int16_t p_intNumFila) {
    const QString texto = vb::UCase(extraerRecortado(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila));
    return texto == QStringLiteral("X") || texto == QStringLiteral("S");
}

Currency clsProcesadorFicheros::curFTO_ExtraerCampo(const QString &p_strRegistro, const QString &p_strNombre,
                                                    const QString &p_strTabla, int16_t p_intNumFila,
                                                    Currency p_booImporte) {
    return common::pasoConValor(kExtraer, {}, [&]() -> Currency {
        QString texto = extraerRecortado(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila);
        if (texto.isEmpty()) texto = QStringLiteral("0");
        Currency value;
        if (!Currency::tryParse(texto, &value)) core::raiseError(core::errnum::TypeMismatch);
        if (!p_booImporte.isZero() && !value.isZero()) value = value / 100;
        return value;
    });
}

Currency clsProcesadorFicheros::curFTO_ExtraerCampoDecimal(const QString &p_strRegistro, const QString &p_strNombre,
                                                           const QString &p_strTabla, int16_t p_intNumFila) {
    return common::pasoConValor(kExtraer, {}, [&]() -> Currency {
        QString texto = extraerRecortado(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila);
        if (texto.isEmpty()) texto = QStringLiteral("+0.000");
        // "." is the decimal mark, whatever number of decimals follows it.
        Currency value;
        if (!Currency::tryParse(texto, &value)) core::raiseError(core::errnum::TypeMismatch);
        return value;
    });
}

// ---- checks -----------------------------------------------------------------

bool clsProcesadorFicheros::booVerificarRegistro(const QString &p_strRegistro, Coleccion &p_Errores) {
    return booFTO_Validar(p_strRegistro, p_Errores);
}

bool clsProcesadorFicheros::booFTO_Validar(const QString &p_strRegistro, Coleccion &p_Errores) {
    QString formato;
    return booFTO_Validar_Extendida(p_strRegistro, p_Errores, formato);
}

bool clsProcesadorFicheros::booFTO_Validar_Extendida(const QString &p_strRegistro, Coleccion &p_Errores,
                                                     QString &p_strFormato) {
    p_strFormato.clear();
    return common::pasoConValor(QStringLiteral("FTO_Validar"), false, [&] {
        const ClsFormato::Ptr formato = objFormato(p_strRegistro);
        if (!formato) {
            p_Errores.Add(kNoPertenece);
            return false;
        }
        p_strFormato = formato->strNombre();
        return formato->booVerificarRegistro(p_strRegistro, p_Errores, nullptr);
    });
}

bool clsProcesadorFicheros::booVerificarRegistro_Extendida(const QString &p_strRegistro, Coleccion &p_Errores,
                                                           QString &p_strFormato) {
    if (p_strFormato.isEmpty()) return booFTO_Validar_Extendida(p_strRegistro, p_Errores, p_strFormato);
    const QString titulo = QStringLiteral("booVerificarRegistro_Extendida: '") + p_strFormato + QStringLiteral("'");
    return common::pasoConValor(titulo, false, [&] {
        return formatoPorNombre(p_strFormato)->booVerificarRegistro(p_strRegistro, p_Errores, nullptr);
    });
}

bool clsProcesadorFicheros::booFTO_VerificarRegistro(const QString &p_strRegistro, Coleccion &p_Errores,
                                                     QString p_strFormato) {
    bool ok = false;
    if (!common::pasoConAviso(QStringLiteral("FTO_VerificarRegistro"), [&] {
            ok = formatoPorNombre(p_strFormato)->booVerificarRegistro(p_strRegistro, p_Errores, nullptr);
        }))
        ok = false;
    if (!ok) {
        p_Errores.Add(kNoPertenece);
    }
    return ok;
}

QString clsProcesadorFicheros::strFormato(const QString &p_strReg) {
    return common::pasoConValor(QStringLiteral("objFormato"), {}, [&]() -> QString {
        const ClsFormato::Ptr formato = objFormato(p_strReg);
        return formato ? formato->strNombre() : QString();
    });
}

QString clsProcesadorFicheros::strCorregirErroresFormato(const QString &p_strRegistro, const QString &p_strFormato,
                                                         Coleccion &p_colModificaciones) {
    return common::pasoConValor(QStringLiteral("strCorregirErroresFormato"), {}, [&]() -> QString {
        const ClsFormato::Ptr formato = formatoPorNombre(p_strFormato);
        clsInformeErrores informe;
        informe.Inicializar(formato->strNombre(), p_strRegistro);
        Coleccion errores;
        formato->booVerificarRegistro(p_strRegistro, errores, &informe);
        if (informe.lngCorregidos() > 0) {
            informe.InformeModificaciones(p_colModificaciones);
            return informe.strRegistroCorregido();
        }
        return p_strRegistro;
    });
}

}  // namespace files

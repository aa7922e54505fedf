#include "clsValidaciones.h"

#include "FuncGenerales.h"

#include "common/Edicion.h"
#include "common/FailureBox.h"
#include "core/Variant.h"
#include "general/clsValNIF.h"
#include "objects/clsgestorObjetos.h"
#include "printing/ClsGestorErrores.h"
#include "printing/clsGestorMensajes.h"

namespace quensora {

using core::Coleccion;
using core::Variant;

namespace {

const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kDeclaracion = QStringLiteral("DECLARACION");

const Coleccion &objeto(const Coleccion &datos, const QString &nombre) {
    const auto valores = datos.Item(nombre).as<Coleccion>();
    if (!valores) throw core::VbError(424);
    return *valores;
}

}  // namespace

QString clsValidaciones::strTexto(const Coleccion &p_Declaracion, const QString &p_strObjeto,
                                  const QString &p_strPropiedad) {
    Variant v = QString();
    clsGestorObjetos->RecuperarValor(p_strObjeto, p_strPropiedad, v, objeto(p_Declaracion, p_strObjeto));
    return v.toString();
}

void clsValidaciones::Hallazgo(const QString &p_strCodigo, const QString &p_strDetalle, const QString &p_strReferencia,
                               Coleccion &p_Errores) {
    clsGestorErrores->booActualizarColeccionErrores(
        m_intNumero, p_strCodigo, QStringLiteral("GRV"),
        clsGestorMensajes->strMensaje(p_strCodigo, QStringLiteral("GRV"), strIdioma) + p_strDetalle, p_strReferencia,
        p_Errores);
}

bool clsValidaciones::booValidar(Coleccion &p_Declaracion, Coleccion &p_Errores) {
    try {
        if (!booValidarDeclarante(p_Declaracion, p_Errores)) return false;
        return booValidarDeclaracion(p_Declaracion, p_Errores);
    } catch (const std::exception &e) {
        common::showFailureBox(e, QStringLiteral("Validar"));
        return false;
    }
}

bool clsValidaciones::booValidarDeclarante(Coleccion &p_Declaracion, Coleccion &p_Errores) {
    try {
        const QString referencia = strTexto(p_Declaracion, kDeclaracion, QStringLiteral("REF_DECL"));
        if (!booValidarDatosObligatorios(objeto(p_Declaracion, kDeclarante), kDeclarante, referencia, p_Errores))
            return false;
        const bool nif = booValidarNIFDeclarante(p_Declaracion, p_Errores);
        const bool actividad = booValidarActividadPrincipal(p_Declaracion, p_Errores);
        return nif && actividad;
    } catch (const std::exception &e) {
        common::showFailureBox(e, QStringLiteral("Validar Declarante"));
        return false;
    }
}

bool clsValidaciones::booValidarDeclaracion(Coleccion &p_Declaracion, Coleccion &p_Errores) {
    try {
        const QString referencia = strTexto(p_Declaracion, kDeclaracion, QStringLiteral("REF_DECL"));
        const Coleccion &declaracion = objeto(p_Declaracion, kDeclaracion);
        if (!booValidarDatosObligatorios(declaracion, kDeclaracion, referencia, p_Errores)) return false;
        if (!booValidarCantidadesNoNegativas(declaracion, kDeclaracion, referencia, p_Errores)) return false;
        return booValidarEjercicio(p_Declaracion, p_Errores);
    } catch (const std::exception &e) {
        common::showFailureBox(e, QStringLiteral("Validar Declaración"));
        return false;
    }
}

bool clsValidaciones::booValidarDatosObligatorios(const Coleccion &p_Objeto, const QString &p_strObjeto,
                                                  const QString &p_strReferencia, Coleccion &p_Errores) {
    try {
        bool bien = true;
        Coleccion propiedades;
        clsGestorObjetos->ObtenerListaPropiedades(p_strObjeto, propiedades);
        for (const Variant &v : propiedades) {
            const QString propiedad = v.toString();
            if (!clsGestorObjetos->booErrorDatoObligatorio(p_strObjeto, propiedad, p_Objeto)) continue;
            Hallazgo(QStringLiteral("095"), clsGestorObjetos->strDescripcion(p_strObjeto, propiedad, strIdioma),
                     p_strReferencia, p_Errores);
            bien = false;
        }
        return bien;
    } catch (const std::exception &e) {
        common::showFailureBox(e, QStringLiteral("Validar Datos Obligatorios"));
        return false;
    }
}

bool clsValidaciones::booValidarCantidadesNoNegativas(const Coleccion &p_Objeto, const QString &p_strObjeto,
                                                      const QString &p_strReferencia, Coleccion &p_Errores) {
    try {
        bool bien = true;
        Coleccion propiedades;
        clsGestorObjetos->ObtenerListaPropiedades(p_strObjeto, propiedades);
        for (const Variant &v : propiedades) {
            const QString propiedad = v.toString();
            if (clsGestorObjetos->booAdmiteNegativo(p_strObjeto, propiedad)) continue;
            const QString tipo = clsGestorObjetos->strTipoMemoria(p_strObjeto, propiedad);
            bool negativo = false;
            if (tipo == QStringLiteral("CUR")) {
                Variant valor = core::Currency();
                clsGestorObjetos->RecuperarValor(p_strObjeto, propiedad, valor, p_Objeto);
                negativo = valor.toCurrency() < core::Currency();
            } else if (tipo == QStringLiteral("LNG")) {
                Variant valor = int32_t(0);
                clsGestorObjetos->RecuperarValor(p_strObjeto, propiedad, valor, p_Objeto);
                negativo = valor.toLong() < 0;
            }
            if (!negativo) continue;
            Hallazgo(QStringLiteral("136"), clsGestorObjetos->strDescripcion(p_strObjeto, propiedad, strIdioma),
                     p_strReferencia, p_Errores);
            bien = false;
        }
        return bien;
    } catch (const std::exception &e) {
        common::showFailureBox(e, QStringLiteral("Validar Cantidades No Negativas"));
        return false;
    }
}

bool clsValidaciones::booValidarEjercicio(Coleccion &p_Declaracion, Coleccion &p_Errores) {
    try {
        Variant ejercicio = int32_t(0);
        clsGestorObjetos->RecuperarValor(kDeclaracion, QStringLiteral("EJERCICIO"), ejercicio,
                                         objeto(p_Declaracion, kDeclaracion));
        if (ejercicio.toLong() == common::kEjercicioEdicion) return true;
        Hallazgo(QStringLiteral("004"), {}, strTexto(p_Declaracion, kDeclaracion, QStringLiteral("REF_DECL")),
                 p_Errores);
        return false;
    } catch (const std::exception &e) {
        common::showFailureBox(e, QStringLiteral("Validar Ejercicio"));
        return false;
    }
}

bool clsValidaciones::booValidarNIFDeclarante(Coleccion &p_Declaracion, Coleccion &p_Errores) {
    try {
        const QString modelo = strTexto(p_Declaracion, kDeclaracion, QStringLiteral("MODELO"));
        const QString referencia = strTexto(p_Declaracion, kDeclaracion, QStringLiteral("REF_DECL"));
        const QString nif = strTexto(p_Declaracion, kDeclarante, QStringLiteral("NIF"));
        if (nif.trimmed().isEmpty()) return true;
        general::clsValNIF validador;
        validador.strValor(nif);
        if (!validador.booVal_Correcto()) {
            Hallazgo(QStringLiteral("010"), nif, referencia, p_Errores);
            return false;
        }
        if (modelo == QStringLiteral("037") && !validador.booPF()) {
            Hallazgo(QStringLiteral("204"), nif, referencia, p_Errores);
            return false;
        }
        return true;
    } catch (const std::exception &e) {
        common::showFailureBox(e, QStringLiteral("Validar Declarante"));
        return false;
    }
}

bool clsValidaciones::booValidarActividadPrincipal(Coleccion &p_Declaracion, Coleccion &p_Errores) {
    try {
        const QString referencia = strTexto(p_Declaracion, kDeclaracion, QStringLiteral("REF_DECL"));
        const QString codigo = strTexto(p_Declaracion, kDeclaracion, QStringLiteral("EPI_PAN"));
        if (codigo.trimmed().isEmpty()) return true;
        QString digitos = codigo;
        if (!FuncGenerales::booEpigrafeNumerico(digitos)) {
            Hallazgo(QStringLiteral("028"), codigo, referencia, p_Errores);
            return false;
        }
        Variant nuevo = digitos;
        const auto declaracion = p_Declaracion.Item(kDeclaracion).as<Coleccion>();
        clsGestorObjetos->AsignarValor(kDeclaracion, QStringLiteral("EPI_PAN"), nuevo, *declaracion);
        const QChar primero = digitos.at(0);
        if (primero >= u'0' && primero <= u'4') return true;
        Hallazgo(QStringLiteral("132"), QString(primero), referencia, p_Errores);
        return false;
    } catch (const std::exception &e) {
        common::showFailureBox(e, QStringLiteral("Validar Actividad Principal"));
        return false;
    }
}

}  // namespace quensora

/*
 * Checks one declaration held in memory and adds what it finds to a collection of errors,
 * answering true only when nothing was found. The declarant's checks run first, and the
 * declaration's own follow only if they pass. Values are read through clsGestorObjetos and
 * findings go through Hallazgo. The checks run inside ejecutar, so a run-time failure also counts
 * as not valid. Checking does not only read: the EPI_PAN code is written back as
 * booEpigrafeNumerico leaves it.
 */
#include "clsValidaciones.h"

#include "FuncGenerales.h"

#include "common/Edicion.h"
#include "common/FailureBox.h"
#include "core/Variant.h"
#include "general/clsValNIF.h"
#include "objects/clsgestorObjetos.h"
#include "objects/NombresObjetos.h"
#include "printing/ClsGestorErrores.h"
#include "printing/clsGestorMensajes.h"

namespace quensora {

using core::Coleccion;
using core::Variant;

namespace {

using objects::kDeclaracion;
using objects::kDeclarante;

// Gives the named object inside the declaration by reference. The local pointer ends with the
// call, so the reference holds only while the declaration keeps that collection. An entry that is
// no collection raises error 424, which the enclosing ejecutar turns into false.
const Coleccion &objeto(const Coleccion &datos, const QString &nombre) {
    const auto valores = datos.Item(nombre).as<Coleccion>();
    if (!valores) throw core::VbError(424);
    return *valores;
}

// The procedures of the validation and the title of the box each shows
// when it meets a run-time failure.
enum class Procedimiento {
    Validar,
    ValidarDeclarante,
    ValidarDeclaracion,
    ValidarDatosObligatorios,
    ValidarCantidadesNoNegativas,
    ValidarEjercicio,
    ValidarNIFDeclarante,
    ValidarActividadPrincipal,
};
// Rows are looked up by procedure, so their order does not matter; a procedure without a row would
// show a box with an empty title. ValidarNIFDeclarante shares its title with ValidarDeclarante, so
// the box does not tell the two apart.
const std::pair<Procedimiento, const char *> kTitulos[] = {
    {Procedimiento::Validar, "Validar"},
    {Procedimiento::ValidarDeclarante, "Validar Declarante"},
    {Procedimiento::ValidarDeclaracion, "Validar Declaración"},
    {Procedimiento::ValidarDatosObligatorios, "Validar Datos Obligatorios"},
    {Procedimiento::ValidarCantidadesNoNegativas, "Validar Cantidades No Negativas"},
    {Procedimiento::ValidarEjercicio, "Validar Ejercicio"},
    {Procedimiento::ValidarNIFDeclarante, "Validar Declarante"},
    {Procedimiento::ValidarActividadPrincipal, "Validar Actividad Principal"},
};

// Runs a procedure's body. A run-time failure shows the procedure's box and
// the procedure answers False, so the declaration counts as not valid.
template <typename Cuerpo>
bool ejecutar(Procedimiento procedimiento, Cuerpo &&cuerpo) {
    QString titulo;
    for (const auto &[p, texto] : kTitulos)
        if (p == procedimiento) titulo = QString::fromUtf8(texto);
    return common::pasoConValor(titulo, false, std::forward<Cuerpo>(cuerpo));
}

}  // namespace

QString clsValidaciones::strTexto(const Coleccion &p_Declaracion, const QString &p_strObjeto,
                                  const QString &p_strPropiedad) {
    Variant v = QString();
    clsGestorObjetos->RecuperarValor(p_strObjeto, p_strPropiedad, v, objeto(p_Declaracion, p_strObjeto));
    return v.toString();
}

// Records a finding of grade GRV under the given reference. The text is the message for the code
// in the language of strIdioma, with the detail joined straight on.
void clsValidaciones::Hallazgo(const QString &p_strCodigo, const QString &p_strDetalle, const QString &p_strReferencia,
                               Coleccion &p_Errores) {
    clsGestorErrores->booActualizarColeccionErrores(
        m_intNumero, p_strCodigo, QStringLiteral("GRV"),
        clsGestorMensajes->strMensaje(p_strCodigo, QStringLiteral("GRV"), strIdioma) + p_strDetalle, p_strReferencia,
        p_Errores);
}

bool clsValidaciones::booValidar(Coleccion &p_Declaracion, Coleccion &p_Errores) {
    return ejecutar(Procedimiento::Validar, [&] {
        if (!booValidarDeclarante(p_Declaracion, p_Errores)) return false;
        return booValidarDeclaracion(p_Declaracion, p_Errores);
    });
}

// The required data come first and end the check if one is missing. The NIF and the activity are
// then both checked before either result is used, so a declaration wrong in both gets both errors
// in one pass.
bool clsValidaciones::booValidarDeclarante(Coleccion &p_Declaracion, Coleccion &p_Errores) {
    return ejecutar(Procedimiento::ValidarDeclarante, [&] {
        const QString referencia = strTexto(p_Declaracion, kDeclaracion, QStringLiteral("REF_DECL"));
        if (!booValidarDatosObligatorios(objeto(p_Declaracion, kDeclarante), kDeclarante, referencia, p_Errores))
            return false;
        const bool nif = booValidarNIFDeclarante(p_Declaracion, p_Errores);
        const bool actividad = booValidarActividadPrincipal(p_Declaracion, p_Errores);
        return nif && actividad;
    });
}

// Each check runs only if the one before it passed, so a missing required value is reported before
// negative amounts or the EJERCICIO are looked at.
bool clsValidaciones::booValidarDeclaracion(Coleccion &p_Declaracion, Coleccion &p_Errores) {
    return ejecutar(Procedimiento::ValidarDeclaracion, [&] {
        const QString referencia = strTexto(p_Declaracion, kDeclaracion, QStringLiteral("REF_DECL"));
        const Coleccion &declaracion = objeto(p_Declaracion, kDeclaracion);
        if (!booValidarDatosObligatorios(declaracion, kDeclaracion, referencia, p_Errores)) return false;
        if (!booValidarCantidadesNoNegativas(declaracion, kDeclaracion, referencia, p_Errores)) return false;
        return booValidarEjercicio(p_Declaracion, p_Errores);
    });
}

// Tries the test on each property of the object without stopping at a hit: three empty required
// properties give three errors, each with the property's description. True means no hit, which
// includes an object without properties.
bool clsValidaciones::booHallazgoPorPropiedad(const QString &p_strObjeto, const QString &p_strCodigo,
                                              const QString &p_strReferencia, Coleccion &p_Errores,
                                              const std::function<bool(const QString &)> &p_Hallado) {
    bool bien = true;
    Coleccion propiedades;
    clsGestorObjetos->ObtenerListaPropiedades(p_strObjeto, propiedades);
    for (const Variant &v : propiedades) {
        const QString propiedad = v.toString();
        if (!p_Hallado(propiedad)) continue;
        Hallazgo(p_strCodigo, clsGestorObjetos->strDescripcion(p_strObjeto, propiedad, strIdioma), p_strReferencia,
                 p_Errores);
        bien = false;
    }
    return bien;
}

bool clsValidaciones::booValidarDatosObligatorios(const Coleccion &p_Objeto, const QString &p_strObjeto,
                                                  const QString &p_strReferencia, Coleccion &p_Errores) {
    return ejecutar(Procedimiento::ValidarDatosObligatorios, [&] {
        const auto vacio = [&](const QString &propiedad) {
            return clsGestorObjetos->booErrorDatoObligatorio(p_strObjeto, propiedad, p_Objeto);
        };
        return booHallazgoPorPropiedad(p_strObjeto, QStringLiteral("095"), p_strReferencia, p_Errores, vacio);
    });
}

// Properties that admit negatives are passed over before their value is read. The others are
// compared according to their memory type, CUR as currency and LNG as a whole number, each
// starting from a zero of that type. Zero itself passes.
bool clsValidaciones::booValidarCantidadesNoNegativas(const Coleccion &p_Objeto, const QString &p_strObjeto,
                                                      const QString &p_strReferencia, Coleccion &p_Errores) {
    return ejecutar(Procedimiento::ValidarCantidadesNoNegativas, [&] {
        const auto negativo = [&](const QString &propiedad) {
            if (clsGestorObjetos->booAdmiteNegativo(p_strObjeto, propiedad)) return false;
            const QString tipo = clsGestorObjetos->strTipoMemoria(p_strObjeto, propiedad);
            if (tipo == QStringLiteral("CUR")) {
                Variant valor = core::Currency();
                clsGestorObjetos->RecuperarValor(p_strObjeto, propiedad, valor, p_Objeto);
                return valor.toCurrency() < core::Currency();
            }
            if (tipo == QStringLiteral("LNG")) {
                Variant valor = int32_t(0);
                clsGestorObjetos->RecuperarValor(p_strObjeto, propiedad, valor, p_Objeto);
                return valor.toLong() < 0;
            }
            return false;  // texts and Booleans are never negative
        };
        return booHallazgoPorPropiedad(p_strObjeto, QStringLiteral("136"), p_strReferencia, p_Errores, negativo);
    });
}

// Accepts one value only, kEjercicioEdicion; an earlier EJERCICIO and a later one both give 004.
bool clsValidaciones::booValidarEjercicio(Coleccion &p_Declaracion, Coleccion &p_Errores) {
    return ejecutar(Procedimiento::ValidarEjercicio, [&] {
        Variant ejercicio = int32_t(0);
        clsGestorObjetos->RecuperarValor(kDeclaracion, QStringLiteral("EJERCICIO"), ejercicio,
                                         objeto(p_Declaracion, kDeclaracion));
        if (ejercicio.toLong() == common::kEjercicioEdicion) return true;
        Hallazgo(QStringLiteral("004"), {}, strTexto(p_Declaracion, kDeclaracion, QStringLiteral("REF_DECL")),
                 p_Errores);
        return false;
    });
}

bool clsValidaciones::booValidarNIFDeclarante(Coleccion &p_Declaracion, Coleccion &p_Errores) {
    return ejecutar(Procedimiento::ValidarNIFDeclarante, [&] {
        const QString modelo = strTexto(p_Declaracion, kDeclaracion, QStringLiteral("MODELO"));
        const QString referencia = strTexto(p_Declaracion, kDeclaracion, QStringLiteral("REF_DECL"));
        const QString nif = strTexto(p_Declaracion, kDeclarante, QStringLiteral("NIF"));
        // An empty NIF is no finding here. Whether it may be empty is settled by the required-data
        // check, which booValidarDeclarante runs before this one.
        if (nif.trimmed().isEmpty()) return true;
        general::clsValNIF validador;
        // The validator keeps the NIF it is given, so this call has to come before the two
        // questions put to it.
        validador.strValor(nif);
        if (!validador.booVal_Correcto()) {
            Hallazgo(QStringLiteral("010"), nif, referencia, p_Errores);
            return false;
        }
        // Form 037 asks for more than a correct NIF: booPF must hold as well. On form 036 a
        // correct NIF is enough.
        if (modelo == QStringLiteral("037") && !validador.booPF()) {
            Hallazgo(QStringLiteral("204"), nif, referencia, p_Errores);
            return false;
        }
        return true;
    });
}

bool clsValidaciones::booValidarActividadPrincipal(Coleccion &p_Declaracion, Coleccion &p_Errores) {
    return ejecutar(Procedimiento::ValidarActividadPrincipal, [&] {
        const QString referencia = strTexto(p_Declaracion, kDeclaracion, QStringLiteral("REF_DECL"));
        const QString codigo = strTexto(p_Declaracion, kDeclaracion, QStringLiteral("EPI_PAN"));
        if (codigo.trimmed().isEmpty()) return true;
        QString digitos = codigo;
        // The call works on a copy because it may rewrite its argument, while codigo keeps the
        // text as it stood for the error.
        if (!FuncGenerales::booEpigrafeNumerico(digitos)) {
            Hallazgo(QStringLiteral("028"), codigo, referencia, p_Errores);
            return false;
        }
        Variant nuevo = digitos;
        const auto declaracion = p_Declaracion.Item(kDeclaracion).as<Coleccion>();
        // Stored before the first digit is tested, so the declaration holds the new form even when
        // 132 follows.
        clsGestorObjetos->AsignarValor(kDeclaracion, QStringLiteral("EPI_PAN"), nuevo, *declaracion);
        // The first digit decides: 4123 passes, while 8611 gives 132 with 8 as its detail.
        const QChar primero = digitos.at(0);
        if (primero >= u'0' && primero <= u'4') return true;
        Hallazgo(QStringLiteral("132"), QString(primero), referencia, p_Errores);
        return false;
    });
}

}  // namespace quensora

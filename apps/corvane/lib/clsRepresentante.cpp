/*
 * Loads, saves, deletes, checks and prints a declarant's legal representative. A data set joins
 * the representative's values with the declarant's, so one operation can work on the rows of both.
 * Saving and deleting build a list of steps, one per table row, and pass it to booGrabar. The
 * managers come from VarGlobal and must exist before loading or checking; an error inside a method
 * ends as false.
 */
#include "corvane/lib/clsRepresentante.h"

#include "common/FailureBox.h"
#include "corvane/lib/Corva_MAIN_Datos.h"
#include "corvane/lib/RegistroComun.h"
#include "corvane/lib/VarGlobal.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "objects/NombresObjetos.h"
#include "validation/clsGestorValidar036.h"

namespace corvane {

using core::Coleccion;
using core::ColeccionPtr;
using namespace RegistroComun;

namespace {
const QString &kObjeto = objects::kRepresentante;
using objects::kDeclarante;
const QString kPersona = QStringLiteral("DEC_DATOS_REPPER");
const QString kRelacion = QStringLiteral("DEC_DATOS_REPRESENTANTE");
const QString kFilaDeclarante = QStringLiteral("DEC_DATOS_DECLARANTE");
const QString kRepLegal = QStringLiteral("REP_LEGAL");
}  // namespace

bool clsRepresentante::booNUEVO(Coleccion &p_Datos) {
    return common::pasoConValor(QStringLiteral("NUEVO Representante"), false,
                                [&] { return booCrearVacio(kObjeto, p_Datos); });
}

bool clsRepresentante::booBAS_MEM(const ColeccionPtr &p_Datos, const ColeccionPtr &p_Declarante) {
    return common::pasoConValor(QStringLiteral("(Representante) BAS->MEM"), false, [&] {
        if (p_Datos->isEmpty() && !booNUEVO(*p_Datos)) return false;
        const ColeccionPtr datos = colConjunto({{kObjeto, p_Datos}, {kDeclarante, p_Declarante}});
        // Stops at the first row not found, and nothing takes back what was loaded before that: a
        // false result does not mean that p_Datos is unchanged.
        for (const QString &conexion : {kRelacion, kPersona})
            if (!Corva_MAIN::booRecuperarDatosConexion(conexion, *datos, *VarGlobal::objGestorConexSQL,
                                                       *VarGlobal::objGestorObjetos))
                return false;
        return true;
    });
}

bool clsRepresentante::booMEM_BAS(Coleccion &p_Datos, bool p_booAlta, bool p_booAltaPersona,
                                  const QString &p_strIdioma) {
    // Both live outside the step so that the restore below can reach them after an error;
    // declarante is still null if fetching it was what failed.
    ColeccionPtr declarante;
    QString anterior;
    const bool grabado = common::pasoConResultado(QStringLiteral("(Representante) MEM->BAS"), [&] {
        declarante = objValor(p_Datos, kDeclarante);
        anterior = strTexto(kDeclarante, kRepLegal, *declarante);
        // Set before the save, because the declarant row is written from these values.
        AsignarTexto(kDeclarante, kRepLegal, QStringLiteral("S"), *declarante);

        Paso fila{Operacion::Actualizar, kFilaDeclarante};
        fila.booMensajeSiDuplicado = true;
        // The two flags are independent. When a person already stored becomes the representative,
        // p_booAltaPersona is false and p_booAlta true: the person row is updated and the relation
        // row inserted.
        Paso persona{p_booAltaPersona ? Operacion::Insertar : Operacion::Actualizar, kPersona};
        persona.lngMensajeDuplicado = kMensajePersonaDuplicada;
        Paso relacion{p_booAlta ? Operacion::Insertar : Operacion::Actualizar, kRelacion};
        relacion.booMensajeSiDuplicado = true;
        return booGrabar({fila, persona, relacion}, p_Datos, QStringLiteral("SQL para grabar el Representante"),
                         p_strIdioma);
    });
    if (grabado) return true;
    // Nothing was written: the caller's declarant keeps what is stored.
    common::pasoConAviso(QStringLiteral("(Representante) MEM->BAS"), [&] {
        if (declarante) AsignarTexto(kDeclarante, kRepLegal, anterior, *declarante);
    });
    return false;
}

bool clsRepresentante::booELIMINAR(const ColeccionPtr &p_Datos, const ColeccionPtr &p_Declarante,
                                   const QString &p_strIdioma) {
    return common::pasoConValor(QStringLiteral("(Representante) ELIMINAR"), false, [&] {
        const ColeccionPtr datos = colConjunto({{kObjeto, p_Datos}, {kDeclarante, p_Declarante}});
        const QString nif = strTexto(kObjeto, QStringLiteral("NIF"), *p_Datos);
        Paso persona{Operacion::Borrar, kPersona};
        // Captures the NIF by value, so the test does not depend on this function's locals when it
        // is called. If it answers true the person row stays, while the relation and declarant
        // steps are still in the list.
        persona.booOmitir = [nif] { return Corva_MAIN::booPersonaUtilizada(QStringLiteral("R"), nif); };
        Paso relacion{Operacion::Borrar, kRelacion};
        relacion.booMensajeSiDuplicado = true;
        Paso fila{Operacion::Actualizar, kFilaDeclarante};
        fila.booMensajeSiDuplicado = true;
        return booGrabar({persona, relacion, fila}, *datos, QStringLiteral("SQL para borrar el Representante"),
                         p_strIdioma);
    });
}

bool clsRepresentante::booValidar(Coleccion &p_Datos, QString &p_strProp, const QString &p_strIdioma, const QString &) {
    return common::pasoConValor(QStringLiteral("(Representante) VALIDAR"), false, [&] {
        const auto lista = VarGlobal::objGestorErrores->objCrearListaErrores();
        // A fresh list per call, so findings of an earlier check cannot mix in. p_strProp is
        // handed on only after a failed check; a valid record leaves the caller's text in it.
        if (VarGlobal::objValidador036->booValidarRepresentante(*objValor(p_Datos, kObjeto), *lista)) return true;
        Corva_MAIN::MostrarError(lista, p_strIdioma, kTituloOrbeldia, p_strProp);
        return false;
    });
}

bool clsRepresentante::booMEM_IMP(const Coleccion &p_Datos, Coleccion &p_colRegistros) {
    const QString titulo = QStringLiteral("MEM -> IMP (Representante)");
    return common::pasoConValor(titulo, false, [&] {
        return booRegistroDesdeImagen(kObjeto, p_Datos, QStringLiteral("R11"), p_colRegistros, titulo);
    });
}

}  // namespace corvane

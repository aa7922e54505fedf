/*
 * Loads, saves, deletes, validates and turns into print records one declarant's other data,
 * keeping the declarant's mark in step with the stored row. Saving and deleting change the mark in
 * memory first, then run a list of steps covering both rows, and put the old mark back when the
 * result is False. Saving picks its row statement from the old mark and may switch it once through
 * grabarConReintento. The class has no fields: values arrive as parameters, and the connection,
 * object, error and validation managers are the shared ones in VarGlobal.
 */
#include "corvane/lib/clsOtrosDatos.h"

#include "common/FailureBox.h"
#include "corvane/lib/Corva_MAIN_Datos.h"
#include "corvane/lib/RegistroComun.h"
#include "corvane/lib/VarGlobal.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "objects/NombresObjetos.h"
#include "validation/clsGestorValidar036.h"

#include <vector>

namespace corvane {

using core::Coleccion;
using core::ColeccionPtr;
using namespace RegistroComun;

namespace {
const QString &kObjeto = objects::kOtrosDatos;
using objects::kDeclarante;
const QString kConexion = QStringLiteral("OTR_DAT_CEN");
const QString kFilaDeclarante = QStringLiteral("DEC_DATOS_DECLARANTE");
const QString kMarca = QStringLiteral("OTR_DAT");

// Runs the steps; when the row statement (the last step) failed only because
// the row is or is not there, runs them again with the other statement.
bool grabarConReintento(std::vector<Paso> &pasos, Coleccion &datos, const QString &mensaje, const QString &idioma) {
    Fallo fallo;
    if (booGrabar(pasos, datos, mensaje, idioma, &fallo, false)) return true;
    Paso &fila = pasos.back();
    // A missing row counts only against an UPDATE and a duplicate only against an INSERT, the two
    // refusals that the opposite statement can get past.
    const bool sinFila = fallo.booSinFilas && fila.operacion == Operacion::Actualizar;
    const bool yaEsta = fallo.booDuplicado && fila.operacion == Operacion::Insertar;
    // Steps count from 1, so with the two steps of booMEM_BAS only a failure at step 2 is tried
    // again; a declarant row missing at step 1 goes to InformarFallo.
    if (fallo.intPaso == static_cast<int>(pasos.size()) && (sinFila || yaEsta)) {
        fila.operacion = sinFila ? Operacion::Insertar : Operacion::Actualizar;
        // The whole list runs again, declarant row included, and its result is final: there is no
        // third attempt.
        return booGrabar(pasos, datos, mensaje, idioma);
    }
    InformarFallo(pasos, fallo, idioma);
    return false;
}
}  // namespace

bool clsOtrosDatos::booNUEVO(Coleccion &p_Datos) {
    return common::pasoConValor(QStringLiteral("NUEVO Otros datos"), false, [&] {
        booCrearVacio(kObjeto, p_Datos);
        return true;
    });
}

bool clsOtrosDatos::booBAS_MEM(const ColeccionPtr &p_Datos, const ColeccionPtr &p_Declarante) {
    return common::pasoConValor(QStringLiteral("(Otros datos) BAS->MEM"), false, [&] {
        if (p_Datos->isEmpty()) booNUEVO(*p_Datos);
        const ColeccionPtr datos = colConjunto({{kObjeto, p_Datos}, {kDeclarante, p_Declarante}});
        return Corva_MAIN::booRecuperarDatosConexion(kConexion, *datos, *VarGlobal::objGestorConexSQL,
                                                     *VarGlobal::objGestorObjetos);
    });
}

bool clsOtrosDatos::booMEM_BAS(Coleccion &p_Datos, const QString &p_strIdioma) {
    const QString titulo = QStringLiteral("(Otros datos) MEM->BAS");
    ColeccionPtr declarante;
    QString anterior;
    const bool grabado = common::pasoConResultado(titulo, [&] {
        declarante = objValor(p_Datos, kDeclarante);
        anterior = strTexto(kDeclarante, kMarca, *declarante);
        // Worked out from the old mark, before the next line overwrites it: "N" or an empty mark
        // gives an INSERT, "S" an UPDATE.
        const bool nuevo = anterior != QLatin1String("S");
        AsignarTexto(kDeclarante, kMarca, QStringLiteral("S"), *declarante);

        Paso fila{Operacion::Actualizar, kFilaDeclarante};
        fila.booMensajeSiDuplicado = true;
        Paso otros{nuevo ? Operacion::Insertar : Operacion::Actualizar, kConexion};
        // The other-data row must stay last, because grabarConReintento switches the statement of
        // pasos.back() only.
        std::vector<Paso> pasos{fila, otros};
        return grabarConReintento(pasos, p_Datos, QStringLiteral("SQL para grabar Otros datos"), p_strIdioma);
    });
    if (grabado) return true;
    // Nothing was written: the caller's declarant keeps the stored mark.
    common::pasoConAviso(titulo, [&] {
        // The pointer is still null when the step failed before objValor delivered the declarant;
        // no mark was changed then.
        if (declarante) AsignarTexto(kDeclarante, kMarca, anterior, *declarante);
    });
    return false;
}

bool clsOtrosDatos::booELIMINAR(const ColeccionPtr &p_Datos, const ColeccionPtr &p_Declarante,
                                const QString &p_strIdioma) {
    const QString titulo = QStringLiteral("(Otros datos) ELIMINAR");
    QString anterior;
    bool marcado = false;
    const bool borrado = common::pasoConResultado(titulo, [&] {
        const ColeccionPtr datos = colConjunto({{kObjeto, p_Datos}, {kDeclarante, p_Declarante}});
        anterior = strTexto(kDeclarante, kMarca, *p_Declarante);
        AsignarTexto(kDeclarante, kMarca, QStringLiteral("N"), *p_Declarante);
        // Set only after the mark has changed: if an earlier line throws, anterior may still be
        // empty and must not be written back.
        marcado = true;
        Paso otros{Operacion::Borrar, kConexion};
        Paso fila{Operacion::Actualizar, kFilaDeclarante};
        fila.booMensajeSiDuplicado = true;
        // Calls booGrabar directly, so a failed delete is not tried again with another statement.
        return booGrabar({otros, fila}, *datos, QStringLiteral("SQL para borrar Otros datos"), p_strIdioma);
    });
    if (borrado) return true;
    common::pasoConAviso(titulo, [&] {
        if (marcado) AsignarTexto(kDeclarante, kMarca, anterior, *p_Declarante);
    });
    return false;
}

// The unnamed last parameter is ignored. The validator fills a fresh list, which is shown only
// when it returns False.
bool clsOtrosDatos::booValidar(Coleccion &p_Datos, QString &p_strProp, const QString &p_strIdioma, const QString &) {
    return common::pasoConValor(QStringLiteral("(Otros datos) VALIDAR"), false, [&] {
        const auto lista = VarGlobal::objGestorErrores->objCrearListaErrores();
        if (VarGlobal::objValidador036->booValidarOtrosDatos(p_Datos, *lista)) return true;
        Corva_MAIN::MostrarError(lista, p_strIdioma, kTituloOrbeldia, p_strProp);
        return false;
    });
}

bool clsOtrosDatos::booMEM_IMP(const Coleccion &p_Datos, Coleccion &p_colRegistros, const QString &p_strTipoReg) {
    const QString titulo = QStringLiteral("MEM -> IMP (Otros datos)");
    return common::pasoConValor(
        titulo, false, [&] { return booRegistroDesdeImagen(kObjeto, p_Datos, p_strTipoReg, p_colRegistros, titulo); });
}

}  // namespace corvane

/*
 * Loads, saves, deletes and validates a declaration held in a keyed data set beside its declarant.
 * A load first settles which stored spelling of the name is meant, puts it in the declaration as
 * its key, and then reads the rows mapping by mapping. A save or a delete turns the same list of
 * mappings into steps for booGrabar, and a validation picks one validator by screen name. No state
 * is kept between calls: the data travels in the data set, and the managers in VarGlobal must
 * exist before a record is loaded, saved or checked.
 */
#include "corvane/lib/clsDeclaracion.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "corvane/lib/Corva_MAIN_Datos.h"
#include "corvane/lib/RegistroComun.h"
#include "corvane/lib/VarGlobal.h"
#include "database/Engine.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "objects/clsgestorObjetos.h"
#include "objects/NombresObjetos.h"
#include "validation/clsGestorValidar036.h"
#include "validation/clsGestorValidar037.h"

#include <functional>
#include <vector>

namespace corvane {

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;
using namespace RegistroComun;

namespace {
const QString &kObjeto = objects::kDeclaracion;
// The order matters twice: loads and saves follow it, and the delete takes its mappings from the
// front of the list, so a new entry among the first three changes what is deleted.
const QStringList kConexiones = {QStringLiteral("CABECERA"), QStringLiteral("DATOS_DEC"),
                                 QStringLiteral("DATOS_DEC_BIS"), QStringLiteral("OPER_INTRA"),
                                 QStringLiteral("CAMBIOS_DOM")};
// The delete names the first three; the database removes the others.
constexpr int kConexionesBorradas = 3;

// The name under which the declarant keeps the declaration that p_strNombre
// names, as it is written in the header table; the stored form when none is
// found (or the table cannot be read: the load then reports its failure).
QString strNombreAlmacenado(const ColeccionPtr &p_Declarante, const QString &p_strNombre) {
    const QString guardado = clsDeclaracion::strNombreGuardado(p_strNombre);
    QStringList almacenados;
    common::pasoSilencioso([&] {
        // Leaves only the lambda: without a declarant or an open database the list stays empty,
        // and the stored form of the name is used.
        if (!p_Declarante || !VarGlobal::objBDEscritura || !VarGlobal::objBDEscritura->Dtb()) return;
        const Variant nif(strTexto(objects::kDeclarante, QStringLiteral("NIF"), *p_Declarante));
        // Fetches every name of the declarant and leaves the choice to intNombreAlmacenado, since
        // SQL would not match "peña" with "PEÑA".
        database::Recordset filas = VarGlobal::objBDEscritura->Dtb()->OpenRecordset(
            QStringLiteral("SELECT [NOMBRE_DECLARACION] FROM [DECLARACIONES] WHERE [NIF] = ?"), {nif});
        for (; !filas.EOF_(); filas.MoveNext()) almacenados << filas.text(0);
    });
    const int i = clsDeclaracion::intNombreAlmacenado(almacenados, p_strNombre);
    // Gives back the row's own spelling, not the normalised one, because it becomes the key of the
    // reads: asked for "PEÑA 1" when only "Peña 1" is stored, it returns "Peña 1".
    return i < 0 ? guardado : almacenados[i];
}
}  // namespace

QString clsDeclaracion::strNombreGuardado(const QString &p_strNombre) { return vb::UCase(vb::Trim(p_strNombre)); }

// The passes run from strictest to loosest, so a loose match never hides an exact one. With "Peña
// 1" and "PEÑA 1" stored, "Peña 1" gives 0 by the exact pass, while "peña 1" fails that pass and
// gives 1 by its stored form. With "Peña 1" alone, "peña 1" is found only by the last loop, at 0.
int clsDeclaracion::intNombreAlmacenado(const QStringList &p_Almacenados, const QString &p_strNombre) {
    const QString escrito = vb::Trim(p_strNombre);
    const QString guardado = strNombreGuardado(p_strNombre);
    // A blank name matches nothing, not even a stored name that is blank itself.
    if (guardado.isEmpty()) return -1;
    for (const QString &exacto : {escrito, guardado})
        for (int i = 0; i < p_Almacenados.size(); ++i)
            if (vb::Trim(p_Almacenados[i]) == exacto) return i;
    for (int i = 0; i < p_Almacenados.size(); ++i)
        if (strNombreGuardado(p_Almacenados[i]) == guardado) return i;
    return -1;
}

bool clsDeclaracion::booNUEVA(Coleccion &p_Datos) {
    return common::pasoConValor(QStringLiteral("(Declaración) NUEVA"), false, [&] {
        // Filled on its own and added only once it has its defaults, so a failed creation leaves
        // the data set as it was.
        auto declaracion = Coleccion::create();
        if (!VarGlobal::objGestorObjetos->booCrearObjeto(kObjeto, *declaracion)) return false;
        p_Datos.Add(Variant(declaracion), kObjeto);
        return true;
    });
}

bool clsDeclaracion::booBAS_MEM(Coleccion &p_Datos, const ColeccionPtr &p_Declarante, const QString &p_strNombre) {
    return common::pasoConValor(QStringLiteral("(declaración) BAS->MEM"), false, [&] {
        booNUEVA(p_Datos);
        p_Datos.Add(Variant(p_Declarante), objects::kDeclarante);
        // A blank name ends here with the defaults and the declarant in place, and without a
        // query.
        if (strNombreGuardado(p_strNombre).isEmpty()) return true;
        const QString nombre = strNombreAlmacenado(p_Declarante, p_strNombre);
        // Must come before the loop: the reads are given only the mapping name and the data set,
        // so the key has to be in it already.
        AsignarTexto(kObjeto, QStringLiteral("NOMBRE_DECLARACION"), nombre, *objValor(p_Datos, kObjeto));
        // The first mapping that fails ends the load; the later ones are not read, and what was
        // already loaded is not taken out.
        for (const QString &conexion : kConexiones)
            if (!Corva_MAIN::booRecuperarDatosConexion(conexion, p_Datos, *VarGlobal::objGestorConexSQL,
                                                       *VarGlobal::objGestorObjetos))
                return false;
        return true;
    });
}

bool clsDeclaracion::booMEM_BAS(Coleccion &p_Datos, bool p_booAlta, const QString &p_strIdioma) {
    return common::pasoConValor(QStringLiteral("(declaración) MEM->BAS"), false, [&] {
        std::vector<Paso> pasos;
        // One flag decides the operation for all the mappings, so a save cannot insert some rows
        // and update others.
        for (const QString &conexion : kConexiones) {
            Paso paso{p_booAlta ? Operacion::Insertar : Operacion::Actualizar, conexion};
            paso.lngMensajeDuplicado = 2;
            pasos.push_back(paso);
        }
        return booGrabar(pasos, p_Datos, QStringLiteral("SQL para grabar la declaración"), p_strIdioma);
    });
}

bool clsDeclaracion::booELIMINAR(Coleccion &p_Datos, const QString &p_strIdioma) {
    return common::pasoConValor(QStringLiteral("(declaración) ELIMINAR"), false, [&] {
        std::vector<Paso> pasos;
        // Takes positions 0 to 2: CABECERA, DATOS_DEC and DATOS_DEC_BIS.
        for (int i = 0; i < kConexionesBorradas; ++i) pasos.push_back(Paso{Operacion::Borrar, kConexiones[i]});
        return booGrabar(pasos, p_Datos, QStringLiteral("SQL para borrar la declaración"), p_strIdioma);
    });
}

bool clsDeclaracion::booValidar(Coleccion &p_Datos, QString &p_strProp, const QString &p_strIdioma,
                                const QString &p_strForm, QString &p_strAux) {
    return common::pasoConValor(QStringLiteral("(Declaración) VALIDAR"), false, [&] {
        validation::clsGestorValidar036 &v036 = *VarGlobal::objValidador036;
        // A new list for each validation, so errors from an earlier screen cannot show up in this
        // one.
        const auto lista = VarGlobal::objGestorErrores->objCrearListaErrores();
        messages::clsListaErrores &errores = *lista;
        using Validador = std::function<bool()>;
        // Building the table runs no validator; only the entry of the matching screen is called.
        // The lambdas capture by reference, which holds because the table does not outlive this
        // call. p_strAux reaches the change of address validator alone.
        const std::vector<std::pair<QString, Validador>> tabla = {
            {QStringLiteral("F_CAUSA"),
             [&] { return v036.booValidarCausas(*objValor(p_Datos, kObjeto), p_Datos, errores, false); }},
            {QStringLiteral("F_ACTIVIDADES"), [&] { return v036.booValidarActividades(p_Datos, errores); }},
            {QStringLiteral("F_DAT_GEN"), [&] { return v036.booValidarDatosGenerales(p_Datos, errores, false); }},
            {QStringLiteral("F_IVA2"), [&] { return v036.booSituacionIVA(p_Datos, errores); }},
            {QStringLiteral("F_EXPORT"), [&] { return v036.booValidarExportador(p_Datos, errores); }},
            {QStringLiteral("F_CAMBIO_DOM"),
             [&] { return v036.booValidarCambioDomicilio(p_Datos, errores, p_strAux); }},
            {QStringLiteral("F_IRPF"), [&] { return v036.booSituacionIRPF(p_Datos, errores); }},
            {QStringLiteral("F_SOC"), [&] { return v036.booSituacionSociedades(p_Datos, errores); }},
            {QStringLiteral("F_IMP_NO_RES"), [&] { return v036.booValidarNoResidentes(p_Datos, errores); }},
            {QStringLiteral("F_DEC_037"),
             [&] {
                 return VarGlobal::objValidador037->booValidarDeclaracion037(*objValor(p_Datos, kObjeto), errores);
             }},
            {QStringLiteral("F_OP_INTR"), [&] { return v036.booValidarOpIntra(p_Datos, errores); }},
        };
        for (const auto &[pantalla, validar] : tabla) {
            // The comparison is case-sensitive: "f_causa" matches no entry and so counts as valid.
            if (pantalla != p_strForm) continue;
            if (validar()) return true;
            // The list is shown only after a failed validation, and p_strProp is passed along to
            // receive the property at fault.
            Corva_MAIN::MostrarError(lista, p_strIdioma, kTituloOrbeldia, p_strProp);
            return false;
        }
        return true;  // "F_IVA1", "F_RETEN", "F_OTR_IMP" and every other screen
    });
}

}  // namespace corvane

/*
 * Keeps a declarant as two rows, one for the person and one for the role, and loads, saves,
 * deletes, validates and prints them. The methods that reach the database wrap or receive the
 * values under their object name, then go through the two mappings, person first. Saves and
 * deletes are described as steps and handed together to booGrabar. Printing first works out the
 * entity type, stores it in the declarant and only then builds the record from it.
 */
#include "corvane/lib/clsDeclarante.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "corvane/lib/Corva_MAIN_Datos.h"
#include "corvane/lib/RegistroComun.h"
#include "corvane/lib/VarGlobal.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "objects/clsgestorObjetos.h"
#include "objects/NombresObjetos.h"
#include "validation/clsGestorValidar036.h"

namespace corvane {

using core::Coleccion;
using core::ColeccionPtr;
using namespace RegistroComun;

namespace {
const QString &kObjeto = objects::kDeclarante;
const QString kPersona = QStringLiteral("DEC_DATOS_PERSONA");
const QString kFilaDeclarante = QStringLiteral("DEC_DATOS_DECLARANTE");
}  // namespace

bool clsDeclarante::booNUEVO(Coleccion &p_Datos) {
    return common::pasoConValor(QStringLiteral("NUEVO Declarante"), false,
                                [&] { return booCrearVacio(kObjeto, p_Datos); });
}

bool clsDeclarante::booBAS_MEM(const ColeccionPtr &p_Datos, const QString &p_strNif) {
    return common::pasoConValor(QStringLiteral("(declarante) BAS->MEM"), false, [&] {
        // The key is normalised before use, so " 123z " is looked up as "123Z".
        const QString nif = vb::UCase(vb::Trim(p_strNif));
        // A null collection is refused before it is touched. The values are reset before the blank
        // check, so a blank NIF also clears whatever the caller had in them.
        if (!p_Datos || !booNUEVO(*p_Datos)) return false;
        // The mappings look for values under their object name, so the caller's collection is
        // wrapped in a data set; the rows read through it end up in the caller's values.
        const ColeccionPtr datos = colConjunto({{kObjeto, p_Datos}});
        if (nif.isEmpty()) return true;
        // The NIF has to be set before the reads, which find their rows by the key held in the
        // values.
        AsignarTexto(kObjeto, QStringLiteral("NIF"), nif, *p_Datos);
        // The person row comes first; when it is missing the declarant row is not tried.
        for (const QString &conexion : {kPersona, kFilaDeclarante})
            if (!Corva_MAIN::booRecuperarDatosConexion(conexion, *datos, *VarGlobal::objGestorConexSQL,
                                                       *VarGlobal::objGestorObjetos))
                return false;
        return true;
    });
}

bool clsDeclarante::booMEM_BAS(Coleccion &p_Datos, bool p_booAlta, bool p_booAltaPersona, const QString &p_strIdioma) {
    return common::pasoConValor(QStringLiteral("(Declarante) MEM->BAS"), false, [&] {
        // The two rows are decided separately: for a person already on file who becomes a
        // declarant, p_booAltaPersona is false and p_booAlta true, giving an UPDATE of the person
        // and an INSERT of the declarant.
        const auto alta = [](bool nuevo) { return nuevo ? Operacion::Insertar : Operacion::Actualizar; };
        Paso persona{alta(p_booAltaPersona), kPersona};
        persona.lngMensajeDuplicado = kMensajePersonaDuplicada;
        Paso declarante{alta(p_booAlta), kFilaDeclarante};
        declarante.lngMensajeDuplicado = 3;
        return booGrabar({persona, declarante}, p_Datos, QStringLiteral("SQL para grabar el Declarante"), p_strIdioma);
    });
}

bool clsDeclarante::booELIMINAR(const ColeccionPtr &p_Datos, const QString &p_strIdioma) {
    return common::pasoConValor(QStringLiteral("(Declarante) ELIMINAR"), false, [&] {
        // Dereferenced at once, so the caller must pass a collection. The text is copied here and
        // captured by value below, which lets the condition run later without the data set.
        const QString nif = strTexto(kObjeto, QStringLiteral("NIF"), *p_Datos);
        const ColeccionPtr datos = colConjunto({{kObjeto, p_Datos}});
        Paso persona{Operacion::Borrar, kPersona};
        // The person row is shared between roles, so its delete is skipped while the NIF is in use
        // elsewhere; the declarant step has no such condition.
        persona.booOmitir = [nif] { return Corva_MAIN::booPersonaUtilizada(QStringLiteral("D"), nif); };
        Paso declarante{Operacion::Borrar, kFilaDeclarante};
        declarante.booMensajeSiDuplicado = true;
        return booGrabar({persona, declarante}, *datos, QStringLiteral("SQL para borrar el Declarante"), p_strIdioma);
    });
}

// The last parameter is accepted but not used.
bool clsDeclarante::booValidar(Coleccion &p_Datos, QString &p_strProp, const QString &p_strIdioma, bool p_booValRepre,
                               bool p_booValOtros, const QString &) {
    return common::pasoConValor(QStringLiteral("(Declarante) VALIDAR"), false, [&] {
        const auto lista = VarGlobal::objGestorErrores->objCrearListaErrores();
        if (VarGlobal::objValidador036->booValidarDeclarante(p_Datos, *lista, p_booValRepre, p_booValOtros))
            return true;
        Corva_MAIN::MostrarError(lista, p_strIdioma, kTituloOrbeldia, p_strProp);
        return false;
    });
}

bool clsDeclarante::booMEM_IMP(Coleccion &p_Datos, Coleccion &p_colRegistros) {
    const QString titulo = QStringLiteral("MEM -> IMP (Declarante)");
    return common::pasoConValor(titulo, false, [&] {
        const ColeccionPtr declarante = objValor(p_Datos, kObjeto);
        const QString nif = strTexto(kObjeto, QStringLiteral("NIF"), *declarante);
        const bool solicitud = Corva_MAIN::booSolicitaNif(nif);

        validation::clsGestorValidar036 &validador = *VarGlobal::objValidador036;
        QString tipo;
        // The first match wins: a declarant that passes this test gets "C" and is not tested for
        // the other types.
        if (validador.booDeclaranteComBienes(p_Datos)) {
            tipo = QStringLiteral("C");
        } else if (validador.booDeclaranteSocCivil(p_Datos)) {
            tipo = QStringLiteral("S");
        } else {
            // Both questions are asked even when the first is answered yes; either one gives "O".
            const bool ute = validador.booDeclaranteUTE(p_Datos);
            const bool otras = validador.booDeclaranteOtrasAsociaciones(p_Datos);
            if (ute || otras) tipo = QStringLiteral("O");
        }
        // Written even when empty, so a type left from an earlier print does not survive. It must
        // come before the record is built, because the image is taken from these values.
        AsignarTexto(kObjeto, QStringLiteral("TIPO_ENTIDAD"), tipo, *declarante);

        return booRegistroDesdeImagen(kObjeto, *declarante, QStringLiteral("R05"), p_colRegistros, titulo,
                                      [&](Coleccion &imagen) {
                                          // Only the image is changed, so the record prints a
                                          // blank NIF while the declarant in memory keeps its own.
                                          if (!solicitud) return;
                                          const QString clave = strClaveImagen(kObjeto, QStringLiteral("NIF"));
                                          // The old value is removed first so that its key is free
                                          // for the empty one.
                                          imagen.Remove(clave);
                                          imagen.Add(QString(), clave);
                                      });
    });
}

}  // namespace corvane

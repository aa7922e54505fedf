/*
 * Carries out the new, load, save, delete, validate and print work of the repeating annexes, with
 * the names and switches taken from a Familia. An empty strConexionPersona leaves out the person
 * row and changes nothing else. Save and delete only list their steps in order and leave the
 * running to booGrabar, while load runs its connections itself. Each operation is wrapped in
 * pasoConValor, so a run-time failure comes back as false. Loading, validating and printing use
 * the managers in VarGlobal, which must exist by then.
 */
#include "corvane/lib/RegistroAnexo.h"

#include "common/FailureBox.h"
#include "common/KMG_FOR.h"
#include "core/Vb.h"
#include "corvane/lib/Corva_MAIN_Datos.h"
#include "corvane/lib/RegistroComun.h"
#include "corvane/lib/VarGlobal.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "objects/clsgestorObjetos.h"
#include "objects/NombresObjetos.h"
#include "platform/MessageBoxes.h"
#include "validation/clsGestorValidar036.h"

#include <vector>

namespace corvane::RegistroAnexo {

using core::Coleccion;
using core::ColeccionPtr;
using namespace RegistroComun;

namespace {
using objects::kDeclaracion;
using objects::kDeclarante;
const QString kCuota = QStringLiteral("CUOTA_PAR");
const QString kPfcIrpf = QStringLiteral("PFC_IRPF");

bool tienePersona(const Familia &f) { return !f.strConexionPersona.isEmpty(); }
}  // namespace

bool booNUEVO(const Familia &f, Coleccion &p_Datos) {
    return common::pasoConValor(f.titulos.strNuevo, false, [&] {
        booCrearVacio(f.strObjeto, p_Datos);
        return true;
    });
}

bool booBAS_MEM(const Familia &f, const ColeccionPtr &p_Datos, const ColeccionPtr &p_Declaracion,
                const ColeccionPtr &p_Declarante, const QString &p_strClave) {
    return common::pasoConValor(f.titulos.strBAS_MEM, false, [&] {
        // " ab1 " is looked up as "AB1". The reset that follows happens for a blank key too, so
        // what p_Datos held before is lost either way.
        const QString clave = vb::UCase(vb::Trim(p_strClave));
        booNUEVO(f, *p_Datos);
        // The connections get one set with the three objects under their names. p_Datos goes in by
        // pointer, so what they read lands in the caller's collection.
        const ColeccionPtr datos =
            colConjunto({{f.strObjeto, p_Datos}, {kDeclaracion, p_Declaracion}, {kDeclarante, p_Declarante}});
        if (clave.isEmpty()) return true;
        // The reset above emptied the key, and the connections are given the values only through
        // the set, so the key has to be written back before they run.
        AsignarTexto(f.strObjeto, f.strClave, clave, *p_Datos);
        QStringList conexiones;
        if (tienePersona(f)) conexiones << f.strConexionPersona;
        conexiones << f.strConexionRelacion;
        for (const QString &conexion : conexiones)
            if (!Corva_MAIN::booRecuperarDatosConexion(conexion, *datos, *VarGlobal::objGestorConexSQL,
                                                       *VarGlobal::objGestorObjetos))
                return false;
        return true;
    });
}

bool booMEM_BAS(const Familia &f, Coleccion &p_Datos, bool p_booAlta, bool p_booAltaPersona,
                const QString &p_strIdioma) {
    return common::pasoConValor(f.titulos.strMEM_BAS, false, [&] {
        // The two flags are independent: p_booAlta true with p_booAltaPersona false updates a
        // person already stored and inserts the relation row.
        const auto alta = [](bool nuevo) { return nuevo ? Operacion::Insertar : Operacion::Actualizar; };
        std::vector<Paso> pasos;
        if (tienePersona(f)) {
            Paso persona{alta(p_booAltaPersona), f.strConexionPersona};
            persona.lngMensajeDuplicado = kMensajePersonaDuplicada;
            pasos.push_back(persona);
        }
        Paso relacion{alta(p_booAlta), f.strConexionRelacion};
        relacion.lngMensajeDuplicado = f.lngMensajeDuplicado;
        pasos.push_back(relacion);
        return booGrabar(pasos, p_Datos, f.strDepuracionGrabar, p_strIdioma);
    });
}

bool booELIMINAR(const Familia &f, const ColeccionPtr &p_Datos, const ColeccionPtr &p_Declaracion,
                 const ColeccionPtr &p_Declarante, const QString &p_strIdioma) {
    return common::pasoConValor(f.titulos.strEliminar, false, [&] {
        const ColeccionPtr datos =
            colConjunto({{f.strObjeto, p_Datos}, {kDeclaracion, p_Declaracion}, {kDeclarante, p_Declarante}});
        std::vector<Paso> pasos;
        if (tienePersona(f)) {
            const QString nif = strTexto(f.strObjeto, f.strClave, *p_Datos);
            const QString letra = f.strLetra;
            Paso persona{Operacion::Borrar, f.strConexionPersona};
            // Captured by value, because nif ends with this block while booGrabar calls the test
            // later. When it returns true the person row stays and only the relation row is
            // deleted.
            persona.booOmitir = [letra, nif] { return Corva_MAIN::booPersonaUtilizada(letra, nif); };
            pasos.push_back(persona);
        }
        Paso relacion{Operacion::Borrar, f.strConexionRelacion};
        relacion.booMensajeSiDuplicado = true;
        pasos.push_back(relacion);
        return booGrabar(pasos, *datos, f.strDepuracionBorrar, p_strIdioma);
    });
}

bool booValidar(const Familia &f, Coleccion &p_Datos, QString &p_strProp, const QString &p_strIdioma) {
    return common::pasoConValor(f.titulos.strValidar, false, [&] {
        const auto lista = VarGlobal::objGestorErrores->objCrearListaErrores();
        // Here p_Datos is a set holding the declaration and the object by name, not the object's
        // own values as in booMEM_IMP. When the validation passes, p_strProp is left as it was.
        if ((VarGlobal::objValidador036.get()->*f.validador)(*objValor(p_Datos, kDeclaracion),
                                                             *objValor(p_Datos, f.strObjeto), *lista))
            return true;
        Corva_MAIN::MostrarError(lista, p_strIdioma, kTituloOrbeldia, p_strProp);
        return false;
    });
}

bool booMEM_IMP(const Familia &f, const Coleccion &p_Datos, Coleccion &p_colRegistros) {
    return common::pasoConValor(f.titulos.strMEM_IMP, false, [&] {
        objects::clsgestorObjetos &objetos = *VarGlobal::objGestorObjetos;
        core::Currency cuota;
        if (f.booCuota) {
            cuota = curImporte(f.strObjeto, kCuota, p_Datos);
            // The share prints as digits without a sign: a negative one would
            // reach the form as positive.
            if (cuota.isNegative() && !objetos.booAdmiteNegativo(f.strObjeto, kCuota)) {
                platform::informationBox(QStringLiteral("La cuota de participación no puede ser negativa."),
                                         f.titulos.strMEM_IMP);
                return false;
            }
        }
        // "_" stands for unanswered; " _ " qualifies too once trimmed, but an empty value does
        // not.
        const bool pfcSinContestar =
            f.booPfcIrpf && vb::Trim(strTexto(f.strObjeto, kPfcIrpf, p_Datos)) == QLatin1String("_");
        // The changes below go to the print image only; p_Datos is const and keeps its values.
        return booRegistroDesdeImagen(
            f.strObjeto, p_Datos, f.strRegistro, p_colRegistros, f.titulos.strMEM_IMP, [&](Coleccion &imagen) {
                const auto reemplazar = [&](const QString &propiedad, const QString &texto) {
                    const QString clave = strClaveImagen(f.strObjeto, propiedad);
                    // Add does not replace an item whose key is already present, so the old one
                    // has to be removed first.
                    imagen.Remove(clave);
                    imagen.Add(texto, clave);
                };
                if (f.booCuota) reemplazar(kCuota, common::KMG_FOR::strCurrencyVAL_FIC(cuota, QStringLiteral("E")));
                if (pfcSinContestar) reemplazar(kPfcIrpf, QStringLiteral(" "));
            });
    });
}

}  // namespace corvane::RegistroAnexo

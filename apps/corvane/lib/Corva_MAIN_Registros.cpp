/*
 * Fills a role's object from the stored person of a NIF, decides from the saved sections of a
 * declaration whether another may be opened, and builds two caption lines. The public functions
 * run their body inside common::pasoConValor or pasoConAviso, so an error raised there ends in a
 * box and a fallback: false, or the still empty text. They test the shared objects of VarGlobal
 * for null first, and the small helpers rely on that test. GrabarDatos writes the progress rows
 * that leerProgreso reads back for booDatosGrabados.
 */
#include "corvane/lib/Corva_MAIN_Registros.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "corvane/lib/Corva_MAIN_Datos.h"
#include "corvane/lib/VarGlobal.h"
#include "database/Engine.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "objects/clsgestorObjetos.h"
#include "objects/NombresObjetos.h"
#include "validation/clsGestorValidar036.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane::Corva_MAIN {

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;
namespace G = VarGlobal;

namespace {

// One person role: its object, the property holding the NIF and the SQL
// connection that maps the shared person row onto the object.
struct RolPersona {
    QString objeto;
    // ENT_NIF for the ENTIDAD role, NIF for the other four.
    const char *propiedadNif;
    const char *conexion;
    const char *titulo;
};

// Common body of the five lookups, which differ just in the RolPersona they pass. That argument is
// a temporary of the caller and lives until this call returns, so holding references to it here is
// enough.
bool booRecuperarPersona(const RolPersona &rol, const QString &p_strNif, Coleccion &p_Datos) {
    const QString &objeto = rol.objeto;
    return common::pasoConValor(QString::fromLatin1(rol.titulo), false, [&] {
        // Tested before the globals, so a blank NIF gives a quiet false, with no box, even while
        // they are unset.
        if (vb::Trim(p_strNif).isEmpty()) return false;
        if (!G::objGestorObjetos || !G::objGestorConexSQL) core::raiseError(core::errnum::ObjectNotSet);
        // A set that already holds something must contain the role's key, since the object is
        // fetched by that name below. The new object is added before the search, so it stays in
        // p_Datos when no person is found.
        if (p_Datos.Count() == 0) {
            auto nuevo = Coleccion::create();
            if (!G::objGestorObjetos->booCrearObjeto(objeto, *nuevo)) return false;
            p_Datos.Add(nuevo, objeto);
        }
        ColeccionPtr valores = p_Datos.Item(objeto).as<Coleccion>();
        if (!valores) core::raiseError(core::errnum::TypeMismatch);
        Variant nif(p_strNif);
        // The NIF must be in the object before the connection runs: the call below gets no NIF of
        // its own, just p_Datos.
        G::objGestorObjetos->AsignarValor(objeto, QString::fromLatin1(rol.propiedadNif), nif, *valores);
        return booRecuperarDatosConexion(QString::fromLatin1(rol.conexion), p_Datos, *G::objGestorConexSQL,
                                         *G::objGestorObjetos, nullptr);
    });
}

// The declaration key must name a declaration: the rows with an empty key
// are the section catalogue, never written or deleted here.
void comprobarClave(const QString &p_strNif, const QString &p_strNombreDeclaracion) {
    if (vb::Trim(p_strNif).isEmpty() || vb::Trim(p_strNombreDeclaracion).isEmpty())
        core::raiseError(core::errnum::InvalidCall, QStringLiteral("No se ha indicado la declaración."));
}

Variant parametro(const QString &nombre, const QString &valor) {
    auto p = Coleccion::create();
    p->Add(nombre, QStringLiteral("PARAMETRO"));
    p->Add(valor, QStringLiteral("VALOR"));
    return p;
}

// A number of the progress table; one beyond an int (a damaged or foreign
// file) is held at the nearer end, so that an order of 1e300 comes last.
int enteroAcotado(const QString &texto) {
    const double valor = vb::Val(texto);
    // NaN passes through std::clamp unchanged and has no int value, so it is turned into 0 first.
    if (std::isnan(valor)) return 0;
    // The clamp has to come before the cast, because converting a double outside the int range is
    // undefined in C++. Fractions are cut towards zero: 7.9 gives 7.
    return static_cast<int>(std::clamp(valor, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

// One section of a declaration's progress.
struct Seccion {
    int indice = 0;
    int orden = 0;
    QString nombreCas, nombreEus;
    bool grabada = false;
};

// Needs G::objBDEscritura set, which booDatosGrabados checks. A failed query gives an empty list,
// the same as a declaration without rows, and the caller then finds no unsaved section and lets
// the screen open.
QList<Seccion> leerProgreso(const QString &p_strNif, const QString &p_strNombreDeclaracion) {
    QList<Seccion> out;
    Coleccion parametros, filas;
    parametros.Add(parametro(QStringLiteral("NIF"), p_strNif));
    parametros.Add(parametro(QStringLiteral("NOMBRE_DECLARACION"), p_strNombreDeclaracion));
    if (!G::objBDEscritura->booObtenerDatosQuery(QStringLiteral("DATOS_GRABADOS_DECLARACION"), parametros, filas))
        return out;
    for (const Variant &v : filas) {
        const ColeccionPtr fila = v.as<Coleccion>();
        if (!fila) continue;
        Seccion s;
        s.indice = enteroAcotado(fila->Item("INDEX").toString());
        s.orden = enteroAcotado(fila->Item("ORDEN").toString());
        s.nombreCas = fila->Item("DES_CAS").toString();
        s.nombreEus = fila->Item("DES_EUS").toString();
        // Just "N", in either case and with blanks around it, means pending; an empty or different
        // text counts as saved.
        s.grabada = vb::UCase(vb::Trim(fila->Item("GRABADOS").toString())) != u"N";
        out.append(s);
    }
    return out;
}

// The value starts as an empty string, which is what comes back if RecuperarValor writes nothing.
// The caller must have checked G::objGestorObjetos.
QString textoDe(const QString &objeto, const QString &propiedad, const Coleccion &valores) {
    Variant v{QString()};
    G::objGestorObjetos->RecuperarValor(objeto, propiedad, v, valores);
    return v.toString();
}

}  // namespace

bool booRecuperarPersonaDeclarante(const QString &p_strNif, Coleccion &p_Datos) {
    return booRecuperarPersona({objects::kDeclarante, "NIF", "DEC_DATOS_PERSONA", "booRecuperarPersonaDeclarante"},
                               p_strNif, p_Datos);
}
bool booRecuperarPersonaRepresentante(const QString &p_strNif, Coleccion &p_Datos) {
    return booRecuperarPersona({objects::kRepresentante, "NIF", "DEC_DATOS_REPPER", "booRecuperarPersonaRepresentante"},
                               p_strNif, p_Datos);
}
bool booRecuperarPersonaParticipe(const QString &p_strNif, Coleccion &p_Datos) {
    return booRecuperarPersona({QStringLiteral("PARTICIPE"), "NIF", "DEC_DATOS_PARPER", "booRecuperarPersonaParticipe"},
                               p_strNif, p_Datos);
}
bool booRecuperarPersonaEntidad(const QString &p_strNif, Coleccion &p_Datos) {
    return booRecuperarPersona({QStringLiteral("ENTIDAD"), "ENT_NIF", "DEC_DATOS_ENTPER", "booRecuperarPersonaEntidad"},
                               p_strNif, p_Datos);
}
bool booRecuperarPersonaSocio(const QString &p_strNif, Coleccion &p_Datos) {
    return booRecuperarPersona({QStringLiteral("SOCIO"), "NIF", "DEC_DATOS_SOCPER", "booRecuperarPersonaSocio"},
                               p_strNif, p_Datos);
}

// Finds the first pending section by ORDEN and compares its position with the requested one.
// Example: section 1 has order 10 and is saved, section 3 has order 30 and is pending, section 5
// has order 50. Asking for 1 gives true, as 10 < 30; asking for 5 gives false with the name of
// section 3.
bool booDatosGrabados(int16_t p_intSeccion, const QString &p_strIdioma, QString &p_strDescripcion, bool p_booPropia,
                      bool p_booSegundaSeccion, const QString &p_strNif, const QString &p_strNombreDeclaracion) {
    return common::pasoConValor(QStringLiteral("Datos Grabados"), false, [&] {
        if (!G::objBDEscritura) core::raiseError(core::errnum::ObjectNotSet);
        const QList<Seccion> progreso = leerProgreso(p_strNif, p_strNombreDeclaracion);
        int ordenPedida = 99;
        // Points into progreso, which is const and outlives the loop, so the address stays valid.
        const Seccion *primera = nullptr;  // the first unsaved section by ORDEN
        for (const Seccion &s : progreso) {
            if (s.indice == p_intSeccion) ordenPedida = s.orden;
            // The strict comparison keeps the earlier row when two pending sections share an
            // ORDEN.
            if (!s.grabada && (!primera || s.orden < primera->orden)) primera = &s;
        }
        if (!primera) return true;
        const QString nombre = p_strIdioma == u"E" ? primera->nombreEus : primera->nombreCas;
        // The requested section is itself the first pending one, so nothing before it blocks.
        // p_strDescripcion stays untouched here even when the answer is false.
        if (primera->indice == p_intSeccion) return !p_booPropia;
        // An equal order under another index does not pass this test and goes on to the blocking
        // rules.
        if (ordenPedida < primera->orden) return true;
        if (primera->indice == 2) {
            if (p_intSeccion == 3 && p_booSegundaSeccion) {
                p_strDescripcion = nombre;
                return false;
            }
            return true;
        }
        p_strDescripcion = nombre;
        return false;
    });
}

// Zero is a section number like the positive ones; a negative number takes the DELETE branch.
void GrabarDatos(int16_t p_intSeccion, const QString &p_strNif, const QString &p_strNombreDeclaracion) {
    common::pasoConAviso(QStringLiteral("GrabarDatos"), [&] {
        if (!G::objBDEscritura) core::raiseError(core::errnum::ObjectNotSet);
        comprobarClave(p_strNif, p_strNombreDeclaracion);
        // Both texts go into the statement as SQL literals, so they are quoted here once for the
        // two branches.
        const QString nif = database::quoteText(p_strNif);
        const QString nombre = database::quoteText(p_strNombreDeclaracion);
        QString sql;
        if (p_intSeccion >= 0) {
            // The catalogue row copied under the declaration's key, saved.
            sql = QStringLiteral(
                      "INSERT OR REPLACE INTO [DATOS_GRABADOS] ([NIF], [NOMBRE_DECLARACION], [INDEX], "
                      "[DES_CAS], [DES_EUS], [ORDEN], [GRABADOS]) SELECT %1, %2, [INDEX], [DES_CAS], "
                      "[DES_EUS], [ORDEN], 'S' FROM [DATOS_GRABADOS] WHERE [NIF] = '' AND "
                      "[NOMBRE_DECLARACION] = '' AND [INDEX] = %3")
                      .arg(nif, nombre)
                      .arg(p_intSeccion);
        } else {
            // The declaration's own rows are removed rather than marked "N". The catalogue rows
            // stay, because the key was checked to be non-blank.
            sql = QStringLiteral("DELETE FROM [DATOS_GRABADOS] WHERE [NIF] = %1 AND [NOMBRE_DECLARACION] = %2")
                      .arg(nif, nombre);
        }
        G::objBDEscritura->booEjecutarSQL(sql, true, false);
    });
}

QString strObtenerCabecera(const Coleccion &p_Datos) {
    // Declared outside the lambda so that an error leaves it empty and the function still returns.
    QString cabecera;
    common::pasoConAviso(QStringLiteral("Obtener Cabecera"), [&] {
        if (!G::objGestorObjetos) core::raiseError(core::errnum::ObjectNotSet);
        const QString &objeto = objects::kDeclarante;
        const ColeccionPtr declarante = p_Datos.Item(objeto).as<Coleccion>();
        if (!declarante) core::raiseError(core::errnum::TypeMismatch);
        const QString nif = textoDe(objeto, QStringLiteral("NIF"), *declarante);
        const QString nombre = vb::Trim(textoDe(objeto, QStringLiteral("NOM"), *declarante));
        // Two blanks separate NIF and name. The name is trimmed, the NIF is shown as stored.
        cabecera = booSolicitaNif(nif) ? nombre : nif + QStringLiteral("  ") + nombre;
    });
    return cabecera;
}

// Picks one of two code and description pairs of the declaration, according to what the validator
// says of the declarant. The whole data set goes to the validator, while the texts come from the
// declaration object alone.
QString strObtenerActividad(const Coleccion &p_Datos) {
    QString linea;
    common::pasoConAviso(QStringLiteral("Obtener Actividad"), [&] {
        if (!G::objGestorObjetos || !G::objValidador036) core::raiseError(core::errnum::ObjectNotSet);
        const QString &objeto = objects::kDeclaracion;
        const ColeccionPtr declaracion = p_Datos.Item(objeto).as<Coleccion>();
        if (!declaracion) core::raiseError(core::errnum::TypeMismatch);
        const bool pf = G::objValidador036->booDeclarantePF(p_Datos);
        const bool comBienes = G::objValidador036->booDeclaranteComBienes(p_Datos);
        const bool socCivil = G::objValidador036->booDeclaranteSocCivil(p_Datos);
        QString codigo, descripcion;
        if (pf || comBienes || socCivil) {
            codigo = textoDe(objeto, QStringLiteral("EPI_PAN"), *declaracion);
            descripcion = textoDe(objeto, QStringLiteral("EPI_DES"), *declaracion);
        } else {
            // This code is read as a number, unlike EPI_PAN, so the variant starts as a 32-bit
            // zero; if nothing is written to it, the line begins with "0".
            Variant actividad(int32_t(0));
            G::objGestorObjetos->RecuperarValor(objeto, QStringLiteral("ACT_PPAL_COD"), actividad, *declaracion);
            codigo = QString::number(actividad.toLong());
            descripcion = textoDe(objeto, QStringLiteral("ACT_PPAL_DES"), *declaracion);
        }
        // Both parts are trimmed before joining, so the gap is four blanks whatever padding the
        // stored texts carry.
        linea = vb::Trim(codigo) + QStringLiteral("    ") + vb::Trim(descripcion);
    });
    return linea;
}

}  // namespace corvane::Corva_MAIN

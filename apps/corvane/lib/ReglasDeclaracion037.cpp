/*
 * Works out which boxes a "S" answer forces on or off, what a heading box should do when it is
 * left, and what description a heading has. PasoMarcas changes the declaration through the object
 * manager and returns the lists of boxes, leaving the widgets to its caller. DecidirEpigrafe
 * touches no data: when it sets booBuscar, its lngCodigo is a code fit for booLeerEpigrafe, which
 * reads the table of the 037 validator. The relation tables and the validator must be loaded
 * beforehand.
 */
#include "corvane/lib/ReglasDeclaracion037.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "corvane/lib/VarGlobal.h"
#include "objects/clsgestorObjetos.h"
#include "objects/NombresObjetos.h"
#include "validation/clsEpigrafes.h"
#include "validation/clsGestorValidar037.h"

#include <limits>

namespace corvane::F_DEC_037 {

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;
namespace G = VarGlobal;

namespace {

using objects::kDeclaracion;

// The names a relation-table item lists, in order.
QStringList nombres(const Variant &p_Item) {
    const ColeccionPtr lista = p_Item.as<Coleccion>();
    if (!lista) core::raiseError(core::errnum::TypeMismatch);
    QStringList out;
    for (const Variant &v : *lista) out << v.toString();
    return out;
}

// The list under p_strClave of a table; a missing table or entry shows its
// box and counts as empty.
QStringList lista(const ColeccionPtr &p_Tabla, const QString &p_strClave) {
    return common::pasoConValor(kTituloMarcas, {}, [&]() -> QStringList {
        if (!p_Tabla) core::raiseError(core::errnum::ObjectNotSet);
        return nombres(p_Tabla->Item(p_strClave));
    });
}

// A missing manager becomes a run-time error, which in PasoMarcas falls inside the step that
// surrounds each box.
objects::clsgestorObjetos &objetos() {
    if (!G::objGestorObjetos) core::raiseError(core::errnum::ObjectNotSet);
    return *G::objGestorObjetos;
}

}  // namespace

CasillasMarcas PasoMarcas(Coleccion &p_Declaracion, const ColeccionPtr &p_Incompatibles,
                          const ColeccionPtr &p_Obligatorias) {
    CasillasMarcas r;
    // Boxes already set to "S" in this pass, kept across all declared boxes so that a companion
    // asked for by two of them is written once.
    QStringList obligatorias;
    const QStringList declaradas = lista(p_Incompatibles, QStringLiteral("RELACION"));
    // Starts with every declared box and loses the excluded ones as they are found.
    r.habilitar = declaradas;
    for (const QString &casilla : declaradas) {
        common::pasoConAviso(kTituloMarcas, [&] {
            Variant valor{QString()};
            // The value is read when the box's turn comes, so table order matters: if A holds "S"
            // and excludes B further down, B already reads "N" here and its own rules are not
            // applied.
            objetos().RecuperarValor(kDeclaracion, casilla, valor, p_Declaracion);
            if (valor.toString() != u"S") return;  // on to the next box
            const QStringList excluidas = lista(p_Incompatibles, casilla);
            // The obligatory list is walked once per impossible box; only
            // the first walk can add anything, so it is read once.
            QStringList companeras;
            bool leidas = false;
            for (const QString &excluida : excluidas) {
                r.habilitar.removeAll(excluida);
                // Several boxes may exclude the same one; it is written and listed the first time
                // only.
                if (!r.deshabilitar.contains(excluida)) {
                    Variant no{QStringLiteral("N")};
                    objetos().AsignarValor(kDeclaracion, excluida, no, p_Declaracion);
                    r.deshabilitar << excluida;
                }
                // Sits inside the walk over the excluded boxes, so a box that excludes none sets
                // no companions and its entry in the obligatory table is not looked up.
                if (!leidas) {
                    companeras = lista(p_Obligatorias, casilla);
                    leidas = true;
                }
                for (const QString &companera : companeras) {
                    if (obligatorias.contains(companera)) continue;
                    obligatorias << companera;
                    Variant si{QStringLiteral("S")};
                    objetos().AsignarValor(kDeclaracion, companera, si, p_Declaracion);
                }
            }
        });
    }
    return r;
}

int32_t lngCodigoTecleado(const QString &p_strTexto) {
    const QString texto = vb::Trim(p_strTexto);
    if (texto.isEmpty()) return 0;
    // Turns away signs and separators before the conversion: "-5" and "165.940" both give 0.
    for (QChar c : texto)
        if (c < u'0' || c > u'9') return 0;
    bool ok = false;
    const qlonglong valor = texto.toLongLong(&ok);
    // The flag catches numbers too long for 64 bits, the comparison those too long for 32:
    // 2147483648 gives 0.
    if (!ok || valor > std::numeric_limits<int32_t>::max()) return 0;
    return static_cast<int32_t>(valor);
}

DecisionEpigrafe DecidirEpigrafe(const QString &p_strTecleado, const QString &p_strCodigoMostrado,
                                 int32_t p_lngCodigo) {
    DecisionEpigrafe d;
    const QString tecleado = vb::Trim(p_strTecleado);
    if (tecleado == u"000000") {
        if (p_lngCodigo == kEpigrafeOtrasActividades) {
            d.booDescripcionLibre = true;
            return d;
        }
        d.booBuscar = true;
        // The first digit tells the section: 419000 is looked up again, while 165940 becomes 0 and
        // so clears the heading.
        d.lngCodigo = QString::number(p_lngCodigo).startsWith(u'4') ? p_lngCodigo : 0;
        return d;
    }
    d.booBuscar = true;
    if (vb::Trim(p_strCodigoMostrado).size() == 7) {
        d.lngCodigo = p_lngCodigo;
        return d;
    }
    d.booTecleado = true;
    // A text such as "12a" gives 0, a code for which booLeerEpigrafe returns false with both texts
    // empty.
    d.lngCodigo = lngCodigoTecleado(tecleado);
    return d;
}

bool booLeerEpigrafe(int32_t p_lngCodigo, const QString &p_strIdioma, QString &p_strEpiPan, QString &p_strDescripcion) {
    // Cleared before anything can fail, so neither a false result nor an error leaves the texts of
    // an earlier heading behind.
    p_strEpiPan.clear();
    p_strDescripcion.clear();
    if (!G::objValidador037) core::raiseError(core::errnum::ObjectNotSet);
    validation::clsEpigrafes lector;
    lector.strIdioma = p_strIdioma;
    lector.colEpigrafes(G::objValidador037->colTablas->Item(QStringLiteral("EPIGRAFES")).as<Coleccion>());
    // Code 0 means no heading and is answered without asking the store.
    if (p_lngCodigo == 0 || !lector.booPropiedadesEpigrafe(p_lngCodigo)) return false;
    if (vb::Trim(lector.strDescripcion()).isEmpty()) return false;
    p_strEpiPan = lector.strEpiPan();
    p_strDescripcion = lector.strDescripcion();
    return true;
}

}  // namespace corvane::F_DEC_037

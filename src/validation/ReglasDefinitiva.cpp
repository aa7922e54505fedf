/*
 * Helps whole-declaration checks avoid failing silently: the caller counts the entries before its
 * run and hands that count back after a failure, and an entry is added only if the list has not
 * grown.
 */
#include "validation/ReglasDefinitiva.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "validation/Ejecucion.h"

namespace validation::detail {

int intEntradas(const messages::clsListaErrores &p_objLista) {
    return p_objLista.colErrores ? p_objLista.colErrores->Count() : 0;
}

void AsegurarEntrada(messages::clsListaErrores &p_objLista, int p_intAntes, const QString &p_strObjeto) {
    common::pasoConAviso(QStringLiteral("Agregar Error"), [&] {
        if (intEntradas(p_objLista) > p_intAntes) return;
        p_objLista.booAgregarError(kErrorValidacionIncompleta, p_strObjeto, 0, QStringLiteral("$GENERAL"));
    });
}

bool booEpigrafeSinSeccionRenta(int32_t p_lngEpigrafe) {
    // Works on the decimal text: 186123 gives 1861 and matches, while 186 is compared whole and
    // doesn't.
    const double prefijo = vb::Val(vb::Left(QString::number(p_lngEpigrafe), 4));
    return prefijo == 1860 || prefijo == 1861 || prefijo == 1862;
}

}  // namespace validation::detail

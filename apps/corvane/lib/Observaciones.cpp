/*
 * Counts the lines of an observations text and replaces its apostrophes, leaving the caller's
 * string unchanged.
 */
#include "corvane/lib/Observaciones.h"

namespace corvane::Observaciones {

int intLineas(const QString &p_strTexto) {
    int lineas = 0;
    qsizetype desde = 0;
    for (qsizetype salto = p_strTexto.indexOf(QChar(10)); salto >= 0; salto = p_strTexto.indexOf(QChar(10), desde)) {
        // 250 characters and a CR give 251 / 100 = 2, plus 1: 3 lines.
        lineas += static_cast<int>((salto - desde) / 100) + 1;
        desde = salto + 1;
    }
    return lineas + 1;
}

QString strSinApostrofes(const QString &p_strTexto) {
    QString texto = p_strTexto;
    texto.replace(QChar(39), QChar(34));
    return texto;
}

}  // namespace corvane::Observaciones

/*
 * Edits date and amount texts by position, with no state shared between calls.
 */
#include "objects/FuncConversionYColecciones.h"

#include "core/Vb.h"
#include "common/FailureBox.h"
#include "platform/MessageBoxes.h"

namespace objects::FuncConversionYColecciones {

QString strFechaFIC(const QString &strFecha) {
    const QString t = vb::Trim(strFecha);
    if (t.size() != 8) return {};
    // Moves the year to the front, then month and day: 01022024 becomes 20240201. The length is
    // the one thing tested, so letters are reordered just as digits are.
    return t.mid(4, 4) + t.mid(2, 2) + t.mid(0, 2);
}

QString strQuitarPuntoDecimal(const QString &strTexto) {
    return common::pasoConValor(QStringLiteral("strQuitarPuntoDecimal"), {}, [&]() -> QString {
        QString out = strTexto;
        const qsizetype point = out.indexOf(u'.');
        if (point >= 0) out.remove(point, 1);
        return out;
    });
}

}  // namespace objects::FuncConversionYColecciones

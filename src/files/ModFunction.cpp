/*
 * Fits texts and numbers into fixed-width columns and moves a one-character state on according to
 * the type of record read. The functions keep no state between calls; the caller holds the current
 * state and passes it in.
 */
#include "files/ModFunction.h"

#include "files/Failure.h"
#include "platform/MessageBoxes.h"

namespace files::ModFunction {

QString strAjustarTexto(int16_t p_intAncho, const QString &p_strTexto, bool p_booCortar) {
    try {
        // A negative width counts as 0.
        const qsizetype width = p_intAncho < 0 ? 0 : p_intAncho;
        if (p_strTexto.size() == width) return p_strTexto;
        // Without p_booCortar a longer text comes back whole, so the result can be wider than
        // asked.
        if (p_strTexto.size() > width) return p_booCortar ? p_strTexto.left(width) : p_strTexto;
        QString out;
        out.reserve(width);
        out.append(p_strTexto);
        out.append(QString(width - p_strTexto.size(), u' '));
        return out;
    } catch (const std::exception &e) {
        platform::showBox(detail::failureDescription(e));
        return {};
    }
}

QString strAjustarNumero(int32_t p_lngNumero, int p_intAncho) {
    // Zero is shown as blanks: in width 5, 0 gives five blanks and 42 gives three blanks and "42".
    const QString digits = p_lngNumero == 0 ? QString() : QString::number(p_lngNumero);
    const qsizetype width = p_intAncho < 0 ? 0 : p_intAncho;
    if (digits.size() > width) return digits.left(width);
    return QString(width - digits.size(), u' ') + digits;
}

bool booCambiarEstado(const QString &p_strTipoRegistro, QString &p_strEstado) {
    static const QString ini = QStringLiteral("INI");
    static const QString fir = QStringLiteral("FIR");
    try {
        if (p_strEstado == QStringLiteral(" ")) {
            if (p_strTipoRegistro != ini) return false;
            p_strEstado = QStringLiteral("I");
            return true;
        }
        if (p_strEstado == QStringLiteral("I")) {
            if (p_strTipoRegistro == ini || p_strTipoRegistro == fir) return false;
            p_strEstado = QStringLiteral("D");
            return true;
        }
        if (p_strEstado == QStringLiteral("D")) {
            if (p_strTipoRegistro == ini) {
                p_strEstado = QStringLiteral("I");
                return true;
            }
            if (p_strTipoRegistro == fir) {
                p_strEstado = QStringLiteral(" ");
                return true;
            }
            // "DEC" and every other type are refused after a declaration record.
            return false;
        }
        return false;
    } catch (const std::exception &e) {
        platform::showBox(detail::failureDescription(e));
        return false;
    }
}

}  // namespace files::ModFunction

/*
 * Filters the characters of a description and fits texts to a column width. Pasted text goes
 * through the same filter as typed keys, so both end up alike.
 */
#include "corvane/lib/TextoActividad.h"

namespace corvane::TextoActividad {

QChar chrTeclaAdmitida(QChar p_chrTecla) {
    const char16_t c = p_chrTecla.unicode();
    if (c == 8 || c == 9) return p_chrTecla;
    switch (c) {
    case u'<':
    case u'>':
    case u'[':
    case u']':
    case u'|':
    case u'\'':
    case u'"':
    case 10:
    case 13: return {};
    default: break;
    }
    if (c < 127) return p_chrTecla.toUpper();
    if (c == u'ñ' || c == u'Ñ') return QChar(u'Ñ');
    return {};
}

QString strTextoAdmitido(const QString &p_strTexto) {
    QString admitido;
    for (const QChar c : p_strTexto) {
        // Needed for the tab, which chrTeclaAdmitida lets through as a key.
        if (c.unicode() < 32) continue;
        const QChar a = chrTeclaAdmitida(c);
        if (!a.isNull()) admitido += a;
    }
    return admitido;
}

QString strAjustar(const QString &p_strTexto, int p_intAncho) {
    const QString texto = p_strTexto.trimmed();
    // With width 5, "  abcdefg" gives "abcde" and "ab" gives "ab" plus three blanks.
    if (texto.size() >= p_intAncho) return texto.left(p_intAncho);
    return texto.leftJustified(p_intAncho, u' ');
}

}  // namespace corvane::TextoActividad

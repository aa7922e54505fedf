/*
 * Cuts free text into printed lines and puts its line breaks into one form. A caller takes lines
 * by calling strSiguienteLinea repeatedly on the same rest, which shrinks with each cut.
 */
#include "documents/CorteTexto.h"

#include <algorithm>

namespace documents::CorteTexto {
namespace {

constexpr QChar kCR(13);
constexpr QChar kLF(10);

}  // namespace

bool booTieneSalto(const QString &p_strTexto) { return p_strTexto.contains(kCR) || p_strTexto.contains(kLF); }

// The order matters: pairs shrink to LF first, or the CR and LF of one break would become two.
// "a", CR LF, "b", CR, "c" ends with two CR LF breaks.
QString strSaltosCRLF(const QString &p_strTexto) {
    QString texto = p_strTexto;
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(kCR, kLF);
    texto.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return texto;
}

// An empty text counts as having no text.
bool booSinTexto(const QString &p_strTexto) {
    return std::all_of(p_strTexto.begin(), p_strTexto.end(), [](QChar c) { return c == u' ' || c == kCR || c == kLF; });
}

// The width must be at least 1: with 0 nothing is taken and the rest stays the same, so a caller's
// loop would not advance.
QString strSiguienteLinea(QString &p_strResto, qsizetype p_lngAncho) {
    const qsizetype fin = std::min(p_lngAncho, p_strResto.size());
    for (qsizetype i = 0; i < fin; ++i) {
        const QChar c = p_strResto[i];
        if (c != kCR && c != kLF) continue;
        // The look-ahead uses the whole rest, so a CR LF pair straddling the width is still
        // removed as one break.
        const qsizetype salto = (c == kCR && i + 1 < p_strResto.size() && p_strResto[i + 1] == kLF) ? 2 : 1;
        const QString linea = p_strResto.left(i);
        p_strResto = p_strResto.mid(i + salto);
        return linea;
    }
    const qsizetype blanco = p_strResto.left(p_lngAncho).lastIndexOf(u' ');
    // The blank stays at the end of the line: "uno dos tres" in 6 gives "uno " and leaves "dos
    // tres".
    const qsizetype corte = blanco >= 0 ? blanco + 1 : p_lngAncho;
    const QString linea = p_strResto.left(corte);
    p_strResto = p_strResto.mid(corte);
    return linea;
}

}  // namespace documents::CorteTexto

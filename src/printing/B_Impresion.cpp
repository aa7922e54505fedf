/*
 * Cuts or pads a text with blanks to an exact number of characters, so that printed columns line
 * up. strAlinear cleans the alignment code and passes the text to one of the other three
 * functions.
 */
#include "printing/B_Impresion.h"

#include "common/FailureBox.h"
#include "core/Vb.h"

namespace printing::B_Impresion {

QString strIzquierda(const QString &p_strTexto, int32_t p_lngLongitud) {
    // QString::left gives the whole text for a negative length, so lengths below 1 are turned away
    // first.
    if (p_lngLongitud <= 0) return {};
    if (p_strTexto.size() >= p_lngLongitud) return p_strTexto.left(p_lngLongitud);
    return p_strTexto + QString(p_lngLongitud - p_strTexto.size(), u' ');
}

QString strDerecha(const QString &p_strTexto, int32_t p_lngLongitud) {
    if (p_lngLongitud <= 0) return {};
    if (p_strTexto.size() >= p_lngLongitud) return p_strTexto.right(p_lngLongitud);
    return QString(p_lngLongitud - p_strTexto.size(), u' ') + p_strTexto;
}

QString strCentrar(const QString &p_strTexto, int32_t p_lngLongitud) {
    if (p_lngLongitud <= 0) return {};
    if (p_strTexto.size() >= p_lngLongitud) return p_strTexto.left(p_lngLongitud);
    const int libres = p_lngLongitud - static_cast<int>(p_strTexto.size());
    // "AB" in 5 places leaves 3 free: 1.5 rounds to 2 after and 1 before. In 7 places 5 are free:
    // 2.5 rounds to 2 after and 3 before.
    const int despues = static_cast<int>(vb::roundHalfEven(libres / 2.0));
    return QString(libres - despues, u' ') + p_strTexto + QString(despues, u' ');
}

QString strAlinear(const QString &p_strAlineacion, const QString &p_strTexto, int32_t p_lngLongitud) {
    return common::pasoConValor(QStringLiteral("Alinear"), {}, [&]() -> QString {
        const QString codigo = vb::UCase(vb::Trim(p_strAlineacion));
        if (codigo == QLatin1String("D")) return strDerecha(p_strTexto, p_lngLongitud);
        if (codigo == QLatin1String("C")) return strCentrar(p_strTexto, p_lngLongitud);
        if (codigo == QLatin1String("I")) return strIzquierda(p_strTexto, p_lngLongitud);
        return {};
    });
}

}  // namespace printing::B_Impresion

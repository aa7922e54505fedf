#include "screens/KMG_STR.h"

#include "core/Vb.h"
#include "core/VbError.h"
#include "platform/MessageBoxes.h"

namespace screens::KMG_STR {

QString strJustificar(const QString &texto, short tipo, short alineacion, int ancho) {
    QString text;
    QString front;
    QString back;
    try {
        text = vb::Trim(texto);
        const bool numeric = tipo == kTipoNumerico;
        if (numeric && !text.isEmpty() && (text.startsWith(u'+') || text.startsWith(u'-')))
            text = vb::Trim(text.mid(1));
        if (ancho < 0) core::raiseError(core::errnum::InvalidCall);
        if (text.size() > ancho) text = vb::Trim(numeric ? vb::Right(text, ancho) : vb::Left(text, ancho));
        const int missing = ancho - static_cast<int>(text.size());
        if (missing > 0) {
            const QChar fill = numeric ? u'0' : u' ';
            switch (alineacion) {
            case kDerecha: front = QString(missing, fill); break;
            case kIzquierda: back = QString(missing, fill); break;
            case kCentro:
                front = QString(missing / 2, fill);
                back = QString(missing - missing / 2, fill);
                break;
            default: break;
            }
        }
    } catch (const core::VbError &e) {
        platform::informationBox(e.description(),
                                 QStringLiteral("Funciones generales de cadenas de caracteres:strJustificar"));
    }
    return front + text + back;
}

}  // namespace screens::KMG_STR

#include "CajasLote.h"

#include <cstdio>

namespace quensora {

QString CajasLote::strDescripcion(const platform::MessageBoxRequest &request) {
    QString texto = request.text;
    texto.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
    return request.title + QStringLiteral(": ") + texto;
}

platform::Answer CajasLote::show(const platform::MessageBoxRequest &request) {
    const QString descripcion = strDescripcion(request);
    if (m_registrar) {
        // The item's own failure boxes must not come back here.
        Registrar registrar = std::move(m_registrar);
        registrar(descripcion);
        m_registrar = std::move(registrar);
    } else {
        std::fprintf(stderr, "%s\n", descripcion.toLocal8Bit().constData());
    }
    return platform::answerAt(request.buttons, request.defaultButton);
}

}  // namespace quensora

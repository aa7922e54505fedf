/*
 * Turns each line of the message file into a keyed collection and stores it in the table under its
 * code and type; strMensaje then asks that table. booCargarTabla must run first, and messages
 * stored before a line that stops the load stay in the table.
 */
#include "printing/clsGestorMensajes.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "files/TextFile.h"

namespace printing {

bool clsGestorMensajes::booCargarTabla() {
    const QString titulo = QStringLiteral("Cargar Tabla");
    return common::pasoConValor(titulo, false, [&] {
        for (const QString &linea : files::detail::readAnsiLines(m_strFicheroMensajes)) {
            const QStringList campos = linea.split(u'|');
            // A bar at the end of a line counts too: "A|I|Hola|Kaixo|" splits into five fields,
            // the last one empty, and ends the load.
            if (campos.size() > 4) return false;
            const bool agregado = common::pasoConResultado(titulo, [&] {
                // Fewer than four fields: the record cannot be built.
                if (campos.size() < 4) core::raiseError(core::errnum::SubscriptOutOfRange);
                const core::ColeccionPtr mensaje = core::Coleccion::create();
                mensaje->Add(campos[0], QStringLiteral("CODIGO"));
                mensaje->Add(campos[1], QStringLiteral("TIPO"));
                mensaje->Add(campos[2], QStringLiteral("DES_CAS"));
                mensaje->Add(campos[3], QStringLiteral("DES_EUS"));
                return m_tabla.booAgregarMensaje(campos[0], campos[1], mensaje);
            });
            if (!agregado) return false;
        }
        return true;
    });
}

QString clsGestorMensajes::strMensaje(const QString &p_strCodigo, const QString &p_strTipo,
                                      const QString &p_strIdioma) {
    return common::pasoConValor(QStringLiteral("Obtener Mensaje"), {}, [&] {
        // " e " gives "E"; an empty language or "EUS" gives "C".
        const QString idioma =
            vb::UCase(vb::Trim(p_strIdioma)) == QStringLiteral("E") ? QStringLiteral("E") : QStringLiteral("C");
        return vb::Trim(m_tabla.strMensaje(vb::UCase(vb::Trim(p_strCodigo)), vb::UCase(vb::Trim(p_strTipo)), idioma));
    });
}

}  // namespace printing

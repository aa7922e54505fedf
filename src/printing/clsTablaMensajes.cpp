/*
 * Keeps the messages as records under a key made from code and type, and answers the text of one
 * language. Adding and looking up build the key in the same helper, so a message is found whatever
 * the case or outer blanks of what the caller passes. Both run inside a common wrapper that is
 * given the step's name.
 */
#include "printing/clsTablaMensajes.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "platform/MessageBoxes.h"

namespace printing {

void clsTablaMensajes::Inicializar() { m_colMensajes->Clear(); }

QString clsTablaMensajes::strClaveMensaje(const QString &p_strCodigo, const QString &p_strTipo) {
    // " 050 " with "e" gives "K_050_E".
    return QStringLiteral("K_") + vb::UCase(vb::Trim(p_strCodigo)) + QStringLiteral("_") +
           vb::UCase(vb::Trim(p_strTipo));
}

bool clsTablaMensajes::booAgregarMensaje(const QString &p_strCodigo, const QString &p_strTipo,
                                         const core::ColeccionPtr &p_Mensaje) {
    return common::pasoConAviso(QStringLiteral("Agregar Mensaje"),
                                [&] { m_colMensajes->Add(p_Mensaje, strClaveMensaje(p_strCodigo, p_strTipo)); });
}

QString clsTablaMensajes::strMensaje(const QString &p_strCodigo, const QString &p_strTipo, const QString &p_strIdioma) {
    return common::pasoConValor(QStringLiteral("Obtener Mensaje"), {}, [&]() -> QString {
        const core::Variant *encontrado = m_colMensajes->Find(strClaveMensaje(p_strCodigo, p_strTipo));
        // A missing message is an expected case: the null result is tested here, before the record
        // is dereferenced below.
        if (!encontrado) {
            platform::showBox(QStringLiteral("No se encuentra el mensaje Tipo: '") + p_strTipo +
                                  QStringLiteral("', Código: '") + p_strCodigo + QStringLiteral("'"),
                              QStringLiteral("Mensaje"), platform::Icon::Warning);
            return {};
        }
        const core::Coleccion &mensaje = *encontrado->as<core::Coleccion>();
        // The language is compared as it stands: "c" answers an empty text.
        if (p_strIdioma == QStringLiteral("C")) return mensaje.Item(QStringLiteral("DES_CAS")).toString();
        if (p_strIdioma == QStringLiteral("E")) return mensaje.Item(QStringLiteral("DES_EUS")).toString();
        return {};
    });
}

}  // namespace printing

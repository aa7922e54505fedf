/*
 * Answers the object manager's request for rows from a text file: the number of fields asked for
 * picks the file, and each line is split and appended to x_colValores.
 */
#include "printing/clsInterfazAlmac.h"

#include "common/FailureBox.h"
#include "files/TextFile.h"
#include "printing/FuncModuloImpresion.h"

#include <algorithm>

namespace printing {

bool clsInterfazAlmac::booRecuperarDatos(core::Coleccion &p_colCamposRecuperar, core::Coleccion &, core::Coleccion &,
                                         core::Coleccion &, core::Coleccion &x_colValores) {
    return common::pasoConValor(QStringLiteral("Recuperar Datos"), false, [&] {
        const int campos = p_colCamposRecuperar.Count();
        // No field names: no file is chosen, and opening an unnamed file fails.
        const QString fichero = campos == 1 ? m_strFicheroObjetos : campos > 1 ? m_strFicheroPropiedades : QString();
        // Limited before the cast, as a count of 40000 would turn negative in 16 bits.
        const int16_t minimo = static_cast<int16_t>(std::min(campos, int(INT16_MAX)));
        for (const QString &linea : files::detail::readAnsiLines(fichero)) {
            const core::ColeccionPtr fila = core::Coleccion::create();
            const bool partida = FuncModuloImpresion::booDescomponerLinea(linea, *fila, QStringLiteral("|"), minimo);
            // The row is added before the split is judged, so a failing line leaves its own row
            // and the earlier ones behind.
            x_colValores.Add(fila);
            if (!partida) return false;
        }
        return true;
    });
}

}  // namespace printing

/*
 * Gathers the failed checks of one record and keeps a corrected copy beside the original.
 * Inicializar has to come first for each record; AgregarNota then adds one note per failed check
 * and, where it can, writes the field's default text into the copy, so that each mend builds on
 * the ones before. The count and the list of modifications are read from the notes afterwards.
 */
#include "files/clsInformeErrores.h"

#include "core/Vb.h"
#include "files/ClsCampo.h"
#include "files/Failure.h"

namespace files {

using core::Coleccion;

// The first argument is not used. The notes go into a new collection, so a reference taken from
// colNotas() earlier has to be fetched again.
void clsInformeErrores::Inicializar(const QString &, const QString &p_strRegistro) {
    m_strRegistro = p_strRegistro;
    m_strRegistroCorregido = p_strRegistro;
    m_colNotas = Coleccion::create();
}

void clsInformeErrores::AgregarNota(const ClsCampo &p_Campo, int32_t p_lngFila, const QString &p_strValor,
                                    int32_t p_lngError, const QString &p_strDesCas, const QString &p_strDesEus) {
    const QString title = QStringLiteral("Agregar Nota");
    auto nota = std::make_shared<clsInformeNota>();
    nota->strCampo = p_Campo.strNombreCampo();
    nota->strDescripcionCampo = p_Campo.strCampoDescripcion();
    nota->lngContador = p_Campo.lngContador();
    nota->lngFila = p_lngFila;
    nota->strValor = p_strValor;
    nota->lngError = p_lngError;
    nota->strDesCas = vb::Trim(p_strDesCas);
    nota->strDesEus = vb::Trim(p_strDesEus);
    if (p_lngError != 1) {
        common::pasoConAviso(title, [&] {
            bool encaja = true;
            const QString V = p_Campo.strValorFichero_ValDefect(&encaja);
            const int32_t inicio = p_Campo.lngPosicionInicial(p_lngFila);
            const int32_t final = p_Campo.lngPosicionFinal(p_lngFila);
            // A default that does not fit its own field mends nothing.
            if (encaja && inicio >= 1) {
                // A record that ends before the field is filled with blanks up
                // to it, so that the field is mended at its own place.
                const QString r = m_strRegistroCorregido.size() < inicio - 1
                                      ? m_strRegistroCorregido.leftJustified(inicio - 1, u' ')
                                      : m_strRegistroCorregido;
                // inicio is 1-based and final is the position just after the field. With inicio 5,
                // final 8 and "000", the record "ABCD12XEFG" becomes "ABCD000EFG".
                QString corregido = r.left(inicio - 1) + V;
                if (final - 1 < r.size()) corregido += r.mid(final - 1);
                m_strRegistroCorregido = corregido;
                nota->strValorCorregido = V;
                // Set last, so an error on the way leaves the note unmended.
                nota->booCorregido = true;
            }
        });
    }
    // A step of its own, so the note is kept even when the mending failed.
    common::pasoConAviso(title, [&] { m_colNotas->Add(nota); });
}

int32_t clsInformeErrores::lngCorregidos() const {
    int32_t count = 0;
    for (const core::Variant &v : *m_colNotas)
        if (const auto nota = v.as<clsInformeNota>(); nota && nota->booCorregido) ++count;
    return count;
}

// Adds to what the collection already holds; it is not cleared.
void clsInformeErrores::InformeModificaciones(Coleccion &p_colModificaciones) const {
    try {
        for (const core::Variant &v : *m_colNotas) {
            const auto nota = v.as<clsInformeNota>();
            if (!nota || !nota->booCorregido || nota->lngContador == 0) continue;
            auto aviso = Coleccion::create();
            aviso->Add(
                QStringLiteral("Contenido no numérico, se asume '") + nota->strValorCorregido + QStringLiteral("'."),
                QStringLiteral("ERROR_DESCRIPCION"));
            aviso->Add(nota->strDescripcionCampo, QStringLiteral("CAMPO_DESCRIPCION"));
            aviso->Add(nota->strValor, QStringLiteral("CAMPO_VALOR"));
            p_colModificaciones.Add(aviso);
        }
    } catch (const std::exception &) {
        // Gives what it has.
    }
}

}  // namespace files

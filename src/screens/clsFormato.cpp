/*
 * Fills a screen format from one row of named columns. The generic kind is read first and decides
 * which other columns are read; settings that the kind does not use keep the value they had. Every
 * read runs as its own step, so a failing column leaves its field unchanged and makes the result
 * false without stopping the later reads.
 */
#include "screens/clsFormato.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "platform/MessageBoxes.h"
#include "conversions/FuncConversionYColecciones.h"

namespace screens {

using common::pasoConAviso;

namespace conv = conversions::FuncConversionYColecciones;

// Trims and upper-cases the mark first, so " s " counts as set and a blank one as not set. Text
// other than S, X or N goes through the Variant conversion to a truth value.
bool clsFormato::booValorMarca(const QString &marca) {
    const QString m = vb::UCase(vb::Trim(marca));
    if (m == u"S" || m == u"X") return true;
    if (m == u"N" || m.isEmpty()) return false;
    try {
        return core::Variant(m).toBool();
    } catch (const core::VbError &) {
        // A mark that names no truth value (a type mismatch) is not set.
        return false;
    }
}

bool clsFormato::booCargar(core::Coleccion &p_Valores) {
    bool ok = true;
    // Each read is one step: a missing column shows its box and the next
    // step still runs.
    auto paso = [&](auto &&step) { ok = pasoConAviso(QStringLiteral("Cargar"), step) && ok; };
    auto texto = [&](const char *column) { return p_Valores.Item(column).toString(); };
    auto marca = [&](const char *column) { return booValorMarca(texto(column)); };
    auto numero = [&](const char *column) { return conv::lngBAS_MEM_Long(texto(column), 20); };

    paso([&] { strFormato = vb::UCase(vb::Trim(texto("FORMATO"))); });
    paso([&] { strFormatoGenerico = vb::UCase(vb::Trim(texto("FORMATO_GENERICO"))); });
    // A reference, not a copy: if the read above fails, the branches work on the kind the object
    // already held.
    const QString &kind = strFormatoGenerico;
    if (kind == u"FECHA") {
        lngLongitud = 10;
    } else if (kind == u"HORA") {
        lngLongitud = 8;
    } else if (kind == u"IMPORTE") {
        paso([&] { booSeparadoresMiles = marca("SEPARADORES_MILES"); });
        paso([&] { booSigno = marca("SIGNO"); });
        paso([&] { booPuntoComa = marca("PUNTO_COMA"); });
        paso([&] {
            lngLongitud = numero("LONGITUD");
            // Default and read share one step, so a failed read skips the default too. Only
            // exactly 0 becomes 21; a negative length passes through here and ends as 0 at the
            // bottom.
            if (lngLongitud == 0) lngLongitud = 21;
        });
        lngDecimales = 2;
        paso([&] { booMostrarCero = marca("MOSTRAR_CERO"); });
    } else if (kind == u"NUMERO") {
        paso([&] { booSigno = marca("SIGNO"); });
        paso([&] { booSeparadoresMiles = marca("SEPARADORES_MILES"); });
        paso([&] { lngLongitud = numero("LONGITUD"); });
        paso([&] { booPuntoComa = marca("PUNTO_COMA"); });
        paso([&] { booMostrarCero = marca("MOSTRAR_CERO"); });
        paso([&] { lngDecimales = numero("DECIMALES"); });
    } else if (kind == u"CODIGO") {
        paso([&] { booCerosDER = marca("CEROS_DERECHA"); });
        paso([&] { booCerosIZQ = marca("CEROS_IZQUIERDA"); });
        paso([&] { lngLongitud = numero("LONGITUD"); });
        paso([&] { booMostrarCero = marca("MOSTRAR_CERO"); });
        paso([&] { lngDecimales = numero("DECIMALES"); });
    } else if (kind == u"TEXTO") {
        paso([&] { booMayusculas = marca("MAYUSCULAS"); });
        lngLongitud = 0;
        paso([&] { booCualquierCaracter = marca("CUALQUIER_CARACTER"); });
        if (!booCualquierCaracter) {
            paso([&] { booAlfabeticos = marca("ALFABETICOS"); });
            paso([&] { booDigitos = marca("DIGITOS"); });
            paso([&] { booEspacios = marca("ESPACIOS"); });
            paso([&] { strOtrosCaracteres = vb::Trim(texto("OTROS_CARACTERES")); });
        } else {
            // With any character allowed, these columns are read only to detect a contradiction,
            // and their fields are not assigned. The box is a notice and does not change the
            // result. The tests stop at the first one that is set, so the columns after it are not
            // read.
            paso([&] {
                if (marca("ALFABETICOS") || marca("DIGITOS") || marca("ESPACIOS") ||
                    !vb::Trim(texto("OTROS_CARACTERES")).isEmpty())
                    platform::informationBox(
                        QStringLiteral("Error al cargar el formato de pantalla '") + strFormato + u'\'' +
                            QStringLiteral("\r\n") + QStringLiteral("En un campo del tipo '") + strFormatoGenerico +
                            QStringLiteral("' si ha marcado la opción 'Cualquier Caracter', no puede utilizar "
                                           "ninguna de las siguientes opciones: 'Alfabetico', 'Digitos', "
                                           "'Espacios', 'Otros Caracteres'."),
                        QStringLiteral("Cargar Formato"));
            });
        }
        // Kept untrimmed, unlike OTROS_CARACTERES, so leading and trailing spaces in the column
        // stay part of the value.
        paso([&] { strProhibidos = texto("PROHIBIDOS"); });
    } else {
        platform::informationBox(QStringLiteral("Formato Genérico desconocido: '") + strFormatoGenerico + u'\'',
                                 QStringLiteral("Cargar Formatos"));
    }
    // Runs after every branch, so no kind leaves a negative length: -5 becomes 0.
    if (lngLongitud < 0) lngLongitud = 0;
    return ok;
}

}  // namespace screens

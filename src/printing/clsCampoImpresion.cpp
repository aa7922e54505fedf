/*
 * Prints one field of a page. The text comes from the data by counter, from the annex values or
 * from a made-up test datum, and ends in ImprimirEnPosicion, which sets the font, corrects the
 * height and draws. Position, length, alignment and type are the object's own state, filled by
 * AsignarPropiedades from a layout line and partly overwritten by ImprimirAnexo. The font comes
 * from the processor through Pagina, so both links must be set before printing.
 */
#include "printing/clsCampoImpresion.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "platform/MessageBoxes.h"
#include "printing/B_Impresion.h"
#include "printing/ClsProcesadorImpresion.h"
#include "printing/clsPagina.h"
#include "device/Printer.h"

namespace printing {

using common::pasoSilencioso;

namespace {

// The lines of a listing sheet are this far apart.
constexpr int32_t kAlturaFila = 200;

// The bottom of a printed line lies this far below the field's position,
// whatever the height of the font.
constexpr double kBaseLinea = 161;
constexpr int32_t kMargenSuperior = 10;

QString contador(const std::exception &e, int32_t lngContador) {
    return common::failureDescription(e) + QStringLiteral(" Contador '") + QString::number(lngContador) +
           QStringLiteral("'");
}

}  // namespace

void clsCampoImpresion::ImprimirCampoPrueba() {
    pasoSilencioso([&] { ImprimirEnCampo(StrDatoPrueba()); });
}

// Looks up "K_" plus the counter, so counter 7 reads K_7. A missing value shows a box and gives an
// empty text, which ImprimirEnPosicion then leaves unprinted.
QString clsCampoImpresion::strValor(const core::Coleccion &p_Datos) {
    QString valor;
    try {
        valor = p_Datos.Item(QStringLiteral("K_") + QString::number(lngContador)).toString();
    } catch (const std::exception &e) {
        platform::informationBox(contador(e, lngContador), QStringLiteral("Valor Campo"));
        return {};
    }
    // A picture's value is what drawPicture is given to find the picture, so it must not be
    // aligned to the field's length.
    if (strTipo == QLatin1String("BMP")) return valor;
    if (strAlineacion == QLatin1String("D")) return B_Impresion::strDerecha(valor, lngLongitud);
    if (strAlineacion == QLatin1String("C")) return B_Impresion::strCentrar(valor, lngLongitud);
    if (strAlineacion == QLatin1String("I")) return B_Impresion::strIzquierda(valor, lngLongitud);
    return valor;
}

// Overwrites the field's own position, alignment and length, so a field used here keeps the annex
// values afterwards. Each value is read in a step of its own: one that cannot be read leaves what
// the field held, and the rest still apply.
void clsCampoImpresion::ImprimirAnexo(const core::Coleccion &p_Datos) {
    const QString titulo = QStringLiteral("Imprimir Anexo");
    QString texto;
    auto leer = [&](auto &&paso) { common::pasoConAviso(titulo, paso); };
    leer([&] { lngPx = p_Datos.Item("K_PX").toLong(); });
    leer([&] { lngPy = p_Datos.Item("K_PY").toLong(); });
    leer([&] { strAlineacion = p_Datos.Item("K_ALIN").toString(); });
    leer([&] { texto = p_Datos.Item("K_VALOR").toString(); });
    leer([&] { lngLongitud = p_Datos.Item("K_LON").toLong(); });
    leer([&] { ImprimirEnCampo(B_Impresion::strAlinear(strAlineacion, texto, lngLongitud)); });
}

void clsCampoImpresion::ImprimirCampo(const core::Coleccion &p_Datos) {
    try {
        ImprimirEnCampo(strValor(p_Datos));
    } catch (const std::exception &e) {
        platform::informationBox(contador(e, lngContador), QStringLiteral("Imprimir Campo"));
    }
}

void clsCampoImpresion::ImprimirCampoListado(const core::Coleccion &p_Datos, int32_t p_lngFila) {
    try {
        ImprimirEnFila(strValor(p_Datos), p_lngFila);
    } catch (const std::exception &e) {
        platform::informationBox(contador(e, lngContador), QStringLiteral("Imprimir Campo"));
    }
}

QString clsCampoImpresion::StrDatoPrueba() {
    return common::pasoConValor(QStringLiteral("Valor Prueba"), {}, [&]() -> QString {
        const QString s = QString::number(lngContador);
        if (lngLongitud <= 0) return {};
        // Counter 12 gives "12" at length 2, "12XXX" at length 5 and "X" at length 1, where cut
        // digits would show a wrong counter.
        if (s.size() == lngLongitud) return s;
        if (s.size() > lngLongitud) return QString(lngLongitud, u'X');
        return s + QString(lngLongitud - s.size(), u'X');
    });
}

void clsCampoImpresion::AsignarPropiedades(const core::Coleccion &p_Datos) {
    const QString titulo = QStringLiteral("Asignar Propiedades");
    // One step a column: a value that cannot be converted leaves its member as it was, and the
    // later columns are still read.
    auto paso = [&](auto &&leer) { common::pasoConAviso(titulo, leer); };
    auto texto = [&](int columna) { return vb::UCase(vb::Trim(p_Datos.Item(columna).toString())); };
    auto numero = [&](int columna) { return core::Variant(p_Datos.Item(columna).toString()).toLong(); };
    paso([&] { strPagina = texto(2); });
    paso([&] { lngPx = numero(4); });
    paso([&] { lngPy = numero(3); });
    paso([&] { lngLongitud = numero(14); });
    paso([&] { strAlineacion = texto(10); });
    paso([&] { strObjeto = texto(12); });
    paso([&] { strPropiedad = texto(13); });
    paso([&] { strTag = texto(7); });
    paso([&] { lngContador = numero(6); });
    // Read without texto, which would put it in upper case.
    paso([&] { strDescripcion = vb::Trim(p_Datos.Item(15).toString()); });
    paso([&] { booVital = texto(11) == QLatin1String("S"); });
    paso([&] { booTabla = texto(16) == QLatin1String("S"); });
    // Set beforehand, so that an unreadable column or an unknown type letter leaves a text field.
    strTipo = QStringLiteral("TXT");
    paso([&] {
        const QString tipo = texto(9);
        if (tipo == QLatin1String("T"))
            strTipo = QStringLiteral("TXT");
        else if (tipo == QLatin1String("N"))
            strTipo = QStringLiteral("NUM");
        else if (tipo == QLatin1String("I"))
            strTipo = QStringLiteral("IMP");
        else if (tipo == QLatin1String("B"))
            strTipo = QStringLiteral("BMP");
        else
            platform::showBox(QStringLiteral("El fichero tiene un campo de tipo no tratable '") +
                                  p_Datos.Item(9).toString() + QStringLiteral("'"),
                              {}, platform::Icon::None, platform::Buttons::OK);
    });
}

QString clsCampoImpresion::strPropiedadesGrid() const {
    const QChar tab(u'\t');
    return strDescripcion + tab + QString::number(lngPx) + tab + QString::number(lngPy) + tab +
           QString::number(lngContador) + tab + (booVital ? QStringLiteral("S") : QStringLiteral("N"));
}

void clsCampoImpresion::ImprimirEnPosicion(const QString &p_strTexto, double p_dblX, double p_dblY) {
    // Blank text ends here, before the printer is touched, also for a picture field with no value.
    if (vb::Trim(p_strTexto).isEmpty()) return;
    device::Printer *impresora = nullptr;
    pasoSilencioso([&] { impresora = &device::currentPrinter(); });
    if (!impresora) return;
    QString tipoLetra;
    double tamano = 0;
    pasoSilencioso([&] {
        if (!Pagina || !Pagina->Procesador) core::raiseError(core::errnum::ObjectNotSet);
        tipoLetra = Pagina->Procesador->strTipoLetra();
        tamano = Pagina->Procesador->dblTamañoLetra();
    });
    pasoSilencioso([&] {
        impresora->setFontTransparent(true);
        impresora->setBold(false);
        impresora->setBackgroundTransparent(true);
    });
    pasoSilencioso([&] {
        impresora->setFontSize(tamano);
        impresora->setFontName(tipoLetra);
    });
    // The face is compared by its beginning, in any case: "Courier New" is accepted when COURIER
    // was asked for, while "Courier" is not when COURIER NEW was, and COURIER is then set by name.
    pasoSilencioso([&] {
        // A printer without the face asked for takes another one: the
        // fields keep to a fixed-pitch face.
        if (!vb::UCase(vb::Trim(impresora->fontName())).startsWith(vb::UCase(vb::Trim(tipoLetra)))) {
            impresora->setFontSize(tamano);
            impresora->setFontName(QStringLiteral("COURIER"));
        }
    });
    double correccion = 0;
    // Must follow the font settings, as it measures the font in use. Heights of 180 and 120 give
    // corrections of -19 and 41; either way the line's bottom comes to 171 below p_dblY: 10 - 19 +
    // 180 and 10 + 41 + 120.
    pasoSilencioso([&] { correccion = vb::roundHalfEven(kBaseLinea - impresora->textHeight(QStringLiteral("["))); });
    const double y = p_dblY + kMargenSuperior + correccion;
    pasoSilencioso([&] { impresora->setPosition(p_dblX, y); });
    pasoSilencioso([&] {
        if (strTipo == QLatin1String("BMP"))
            impresora->drawPicture(vb::Trim(p_strTexto), p_dblX, y);
        else
            impresora->printText(p_strTexto);
    });
}

void clsCampoImpresion::ImprimirEnCampo(const QString &p_strTexto) { ImprimirEnPosicion(p_strTexto, lngPx, lngPy); }

void clsCampoImpresion::ImprimirEnFila(const QString &p_strTexto, int32_t p_lngFila) {
    // Row 1 prints at lngPy itself, row 3 at lngPy + 400. The sum is done in double, where a large
    // row number cannot overflow as it could in 32 bits.
    ImprimirEnPosicion(p_strTexto, lngPx, lngPy + (double(p_lngFila) - 1) * kAlturaFila);
}

}  // namespace printing

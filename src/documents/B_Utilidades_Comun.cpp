/*
 * Turns report values and texts into the fixed-width pieces a printed line is made of. A value
 * goes through strFormatearValor, which picks a format by type code and yields blank for values
 * not to be shown; strJustificar then cuts or pads the result to its column's width. AnadirColumna
 * builds the keyed record that carries a column's width, type and alignments between those steps.
 * The formatting helpers keep no state, so their order matters only to the caller building the
 * line.
 */
#include "documents/B_Utilidades_Comun.h"

#include "common/FailureBox.h"
#include "common/FuncConversionYColecciones.h"
#include "core/Vb.h"
#include "platform/MessageBoxes.h"

#include <cmath>

namespace documents::B_Utilidades_Comun {

using core::Variant;

QString strJustificar(const QString &p_strTexto, int16_t p_intAncho, int32_t p_Alin) {
    QString text = p_strTexto;
    common::pasoConAviso(QStringLiteral("Imprimir Informe: strJustificar"), [&] {
        // A negative width counts as 0, which leaves an empty text.
        const int width = std::max<int>(p_intAncho, 0);
        text = vb::RTrim(text);
        // The cut can end in a blank, and trimming it makes the text short again, so the fill
        // below must come after. "ABC DEF" in 4 is cut to "ABC ", trimmed to "ABC" and then filled
        // back to 4.
        if (text.size() > width) text = vb::Trim(vb::Left(text, width));
        if (text.size() < width) {
            // An odd fill puts the extra blank on the right when centring: 5 splits into 2 and 3.
            const int fill = width - static_cast<int>(text.size());
            if (p_Alin == kDerecha)
                text = vb::Space(fill) + text;
            else if (p_Alin == kIzquierda)
                text += vb::Space(fill);
            else if (p_Alin == kCentro)
                text = vb::Space(fill / 2) + text + vb::Space(fill - fill / 2);
        }
    });
    return text;
}

namespace {

// A text is read by its leading number, so the date "05/03/2024" counts as 5 and passes the
// greater-than-zero test for dates. A type not listed here counts as 0 and so prints blank as a
// date or number.
double numberOf(const Variant &value) {
    if (value.isNumber() || value.type() == core::VarType::Boolean) return value.toDouble();
    if (value.type() == core::VarType::Date) return value.toDouble();
    if (value.isString()) return vb::Val(*value.stringPtr());
    return 0;
}

// Fixed decimals, a half going away from zero, in the screens' Spanish form.
QString spanishNumber(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    // The digits are taken without sign and cut by position: 1234.5 with 2 decimals gives
    // "1234.50", split into "1234" and "50", then "1.234,50".
    QString plain = QString::number(std::fabs(rounded), 'f', decimals);
    QString whole = plain, fraction;
    if (decimals > 0) {
        whole = plain.left(plain.size() - decimals - 1);
        fraction = plain.right(decimals);
    }
    QString text = common::FuncConversionYColecciones::strPonerSeparadoresMiles(whole);
    if (decimals > 0) text += u',' + fraction;
    // The sign follows the rounded value, so -0.004 with 2 decimals prints "0,00" without a minus.
    if (rounded < 0) text.prepend(u'-');
    return text;
}

QString dateText(const Variant &value) {
    QDate date;
    if (value.type() == core::VarType::Date) {
        date = value.toDate().date();
    } else if (value.isString()) {
        const QString text = vb::Trim(*value.stringPtr());
        // The first format that gives a valid date wins; a text that fits none is printed as it
        // stands, trimmed.
        for (const char *format : {"dd/MM/yyyy", "d/M/yyyy", "dd-MM-yyyy", "yyyy-MM-dd", "yyyyMMdd"}) {
            date = QDate::fromString(text, QLatin1String(format));
            if (date.isValid()) break;
        }
        if (!date.isValid()) return text;
    } else {
        // A serial day number, counted as dates are from 30/12/1899.
        date = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(value.toDouble())));
    }
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

QString strFormatearValor(int32_t p_Tipo, const Variant &p_Valor) {
    try {
        switch (p_Tipo) {
        case kFecha: return numberOf(p_Valor) > 0 ? dateText(p_Valor) : QString();
        case kEntero: {
            // Rounding comes before the test, so 0.5 becomes 0 and prints blank, while 1.5 prints
            // "2".
            const double whole = vb::roundHalfEven(numberOf(p_Valor));
            return whole > 0 ? spanishNumber(whole, 0) : QString();
        }
        case kImporte: {
            const double amount = numberOf(p_Valor);
            return amount != 0 ? spanishNumber(amount, 2) : QString();
        }
        case kUnDecimal:
        case kTresDecimales:
        case kCuatroDecimales:
        case kCincoDecimales: {
            // Codes 36 to 38 map in sequence to 3 to 5 decimals, so these constants must stay
            // consecutive: 38 - 36 + 3 is 5.
            const int decimals = p_Tipo == kUnDecimal ? 1 : p_Tipo - kTresDecimales + 3;
            const double value = numberOf(p_Valor);
            return value > 0 ? spanishNumber(value, decimals) : QString();
        }
        default: return p_Valor.isEmpty() || p_Valor.isNull() ? QString() : p_Valor.toString();
        }
    } catch (const std::exception &) {
        // A value that is no number of its type shows as the empty text.
        return {};
    }
}

void AnadirColumna(core::Coleccion &p_colColumnas, const QString &p_strTitulo, int16_t p_intAncho, int32_t p_Alin,
                   int32_t p_Tipo, int32_t p_Alin_Tit, bool p_booTotal) {
    try {
        auto column = core::Coleccion::create();
        column->Add(p_strTitulo, QStringLiteral("TITULO"));
        column->Add(Variant::integer(p_intAncho), QStringLiteral("ANCHO"));
        column->Add(p_Alin, QStringLiteral("ALIN"));
        column->Add(p_Tipo, QStringLiteral("TIPO"));
        column->Add(p_Alin_Tit == 0 ? p_Alin : p_Alin_Tit, QStringLiteral("ALINTIT"));
        column->Add(p_booTotal, QStringLiteral("TOTCOL"));
        column->Add(core::Currency(), QStringLiteral("TOT"));
        // The column joins the list only once complete, so a failure above leaves the list as it
        // was.
        p_colColumnas.Add(column);
    } catch (const std::exception &e) {
        platform::showBox(common::failureDescription(e), platform::applicationTitle(), platform::Icon::None,
                          platform::Buttons::OK);
    }
}

}  // namespace documents::B_Utilidades_Comun

#include "database/FuncConversionYColecciones.h"

#include "common/FuncConversionYColecciones.h"
#include "core/Vb.h"
#include "common/FailureBox.h"
#include "core/VbError.h"
#include "platform/MessageBoxes.h"
#include "conversions/FuncConversionYColecciones.h"

namespace database::FuncConversionYColecciones {

namespace common_conv = common::FuncConversionYColecciones;
namespace screen_conv = conversions::FuncConversionYColecciones;

QString strMEM_BAS(const Variant &varValor, int32_t lngLongitud) {
    QString text;
    common::pasoConAviso(QStringLiteral("MEM->BAS"), [&] {
        switch (varValor.type()) {
        case core::VarType::Long: text = strLNG_PAN_Long(varValor.toLong(), lngLongitud, false, false, false); break;
        case core::VarType::Currency:
            text = common_conv::strMEM_BAS_Currency(varValor.toCurrency(), lngLongitud);
            break;
        case core::VarType::String: text = strMEM_PAN_String(*varValor.stringPtr(), lngLongitud, QString()); break;
        case core::VarType::Boolean: text = screen_conv::strMEM_PAN_Boolean(varValor.toBool()); break;
        default:
            platform::informationBox(
                QStringLiteral("Variable de tipo no tratable '") + QString::number(varValor.varType()) + u'\'',
                QString());
            break;
        }
    });
    return vb::Trim(text);
}

QString strFechaBAS(const QString &strFecha) {
    const QString d = screen_conv::strNormalizarFecha(strFecha);
    if (d.isEmpty()) return {};
    return d.mid(6, 4) + u'-' + d.mid(3, 2) + u'-' + d.mid(0, 2);
}

bool booBAS_MEM_Boolean(const QString &strTexto) {
    return common::pasoConValor(QStringLiteral("(boolean) BAS -> MEM"), false, [&] {
        return vb::UCase(vb::Trim(screen_conv::strBAS_MEM_String(strTexto, 0, QStringLiteral("TXT")))) ==
               QLatin1String("S");
    });
}

Currency curBAS_MEM_Currency(const QString &strTexto, int32_t lngDecimales, bool *ok) {
    Currency amount;
    try {
        QString text = vb::UCase(vb::Trim(strTexto));
        if (text.isEmpty()) return amount;
        const QString mark = common_conv::strSeparadorDecimal();
        if (mark != QLatin1String(".")) {
            const qsizetype point = text.lastIndexOf(u'.');
            if (point >= 0) text.replace(point, 1, mark);
        }
        QString sign, integer, decimals;
        common_conv::SepararNumeroEnPartes(text, mark, sign, integer, decimals, 4);
        amount = common_conv::curRedondear(curFormarCurrency(sign, integer, decimals, ok), lngDecimales, ok);
    } catch (const std::exception &e) {
        common::showFailureBox(e, QStringLiteral("(currency) BAS -> MEM"));
        if (ok) *ok = false;
    }
    return amount;
}

QString strMEM_PAN_String(const QString &strTexto, int32_t lngLongitud, const QString &strTipo) {
    QString result;
    common::pasoConAviso(QStringLiteral("MEM->PAN (string)"), [&] {
        result = vb::Trim(strTexto);
        if (lngLongitud > 0) {
            const QString kind = vb::UCase(vb::Trim(strTipo));
            if (kind == QLatin1String("FECHA"))
                result = screen_conv::strNormalizarFecha(strTexto);
            else if (kind == QLatin1String("HORA"))
                result = screen_conv::strNormalizarHora(strTexto);
            else if (result.size() > lngLongitud)
                result = vb::Trim(vb::Left(result, lngLongitud));
        }
    });
    return result;
}

QString strLNG_PAN_Long(int32_t lngValor, int32_t lngLongitud, bool booMostrarCero, bool booMiles, bool booCodigo) {
    QString result;
    common::pasoConAviso(QStringLiteral("LNG->PAN (long)"), [&] {
        const int32_t length = lngLongitud < 0 ? 0 : lngLongitud;
        if (lngValor == 0 && !booMostrarCero) return;
        result = QString::number(lngValor);
        if (booCodigo && length > 0) {
            const QString digits = QString::number(qAbs(int64_t(lngValor)));
            result = digits.size() > length ? digits.left(length) : digits.rightJustified(length, u'0');
        }
        if (booMiles) result = common_conv::strPonerSeparadoresMiles(result);
    });
    return result;
}

Currency curFormarCurrency(const QString &strSigno, const QString &strEntera, const QString &strDecimal, bool *ok) {
    QString integer = vb::Trim(strEntera);
    Currency probe;
    const bool onlyDigits =
        !integer.isEmpty() && std::all_of(integer.begin(), integer.end(), [](QChar c) { return c.isDigit(); });
    if (onlyDigits && !Currency::tryParse(integer, &probe)) {
        // Beyond the currency range: a failure of this procedure, not the
        // shared module's "too large" notice; the integer part counts as 0.
        common::showFailureBox(core::VbError(core::errnum::Overflow), QStringLiteral("Formar Currency"));
        if (ok) *ok = false;
        integer.clear();
    }
    return common_conv::curFormarCurrency(strSigno, integer, strDecimal, ok);
}

}  // namespace database::FuncConversionYColecciones

#include "documents/KMG_FOR.h"

#include "common/FailureBox.h"
#include "core/Vb.h"

namespace documents::KMG_FOR {
namespace {

QString boxTitle(const char *procedure) {
    return QStringLiteral("Funciones generales de conversión de formatos") + QLatin1String(procedure);
}

// Raises the run-time error of the conversion (overflow beyond 32 bits).
int32_t wholeNumber(const QString &text) {
    const QString trimmed = vb::Trim(text);
    if (trimmed.isEmpty() || !vb::IsNumeric(core::Variant(trimmed))) return 0;
    return vb::CLng(core::Variant(trimmed));
}

}  // namespace

int32_t lngBAS_VAL(const QString &p_strValor) {
    return common::pasoConValor(boxTitle(":lngBAS_VAL"), 0, [&]() -> int32_t { return wholeNumber(p_strValor); });
}

double lngPAN_VAL(const QString &p_strValor) {
    return common::pasoConValor(boxTitle(":lngPAN_VAL"), 0, [&]() -> double { return wholeNumber(p_strValor); });
}

QString strLongVAL_PAN(int32_t p_lngValor) { return p_lngValor == 0 ? QString() : QString::number(p_lngValor); }

QString strLongBAS_PAN(const QString &p_strValor) {
    return common::pasoConValor(boxTitle(":strLongBAS_PAN"), {},
                                [&]() -> QString { return strLongVAL_PAN(wholeNumber(p_strValor)); });
}

}  // namespace documents::KMG_FOR

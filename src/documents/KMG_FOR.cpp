#include "documents/KMG_FOR.h"

#include "common/FailureBox.h"
#include "core/Vb.h"

namespace documents::KMG_FOR {
namespace {

void showFailure(const std::exception &e, const char *procedure) {
    common::showFailureBox(e, QStringLiteral("Funciones generales de conversión de formatos") + QLatin1String(procedure));
}

// Raises the run-time error of the conversion (overflow beyond 32 bits).
int32_t wholeNumber(const QString &text) {
    const QString trimmed = vb::Trim(text);
    if (trimmed.isEmpty() || !vb::IsNumeric(core::Variant(trimmed))) return 0;
    return vb::CLng(core::Variant(trimmed));
}

}  // namespace

int32_t lngBAS_VAL(const QString &p_strValor) {
    try {
        return wholeNumber(p_strValor);
    } catch (const std::exception &e) {
        showFailure(e, ":lngBAS_VAL");
    }
    return 0;
}

double lngPAN_VAL(const QString &p_strValor) {
    try {
        return wholeNumber(p_strValor);
    } catch (const std::exception &e) {
        showFailure(e, ":lngPAN_VAL");
    }
    return 0;
}

QString strLongVAL_PAN(int32_t p_lngValor) {
    return p_lngValor == 0 ? QString() : QString::number(p_lngValor);
}

QString strLongBAS_PAN(const QString &p_strValor) {
    try {
        return strLongVAL_PAN(wholeNumber(p_strValor));
    } catch (const std::exception &e) {
        showFailure(e, ":strLongBAS_PAN");
    }
    return {};
}

}  // namespace documents::KMG_FOR

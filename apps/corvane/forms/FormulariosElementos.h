#pragma once
// Registers the item screens of the annex lists with the opener: F_SOCIO,
// F_ATR_REN, F_PARTICIPE and F_ACT_ECON.

namespace corvane::forms {

void RegistrarFormulariosElementos();

}  // namespace corvane::forms

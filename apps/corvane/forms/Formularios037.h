#pragma once

namespace corvane::forms {

// Registers the form-037 screens with the opener: "F_DEC_037" (the data
// screen) and "F_RES_037" (the summary).
void RegistrarFormularios037();

}  // namespace corvane::forms

#pragma once
// Registers the screens of the declarant's other census data and of the
// declaration's general data, non-resident taxes and observations, and the
// entity-kind dialog of a tax-number request, with the opener by name.

namespace corvane::forms {

void RegistrarFormulariosCensales();

}  // namespace corvane::forms

#pragma once
// Registers the section pages of a form-036 declaration with the opener of
// forms by name.

namespace corvane::forms {

void RegistrarFormulariosSeccion();

}  // namespace corvane::forms

#pragma once
// Registers the declarant and declaration lists and the activity heading
// chooser with the opener of forms by name.

namespace corvane::forms {
void RegistrarFormulariosListas();
}

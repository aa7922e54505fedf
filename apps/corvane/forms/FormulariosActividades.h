#pragma once
// Registers the new-declaration dialog, the activities screen with its
// main-activity chooser, and the annex lists of partners, participants and
// activities outside the territory with the opener of forms by name.

namespace corvane::forms {
void RegistrarFormulariosActividades();
}

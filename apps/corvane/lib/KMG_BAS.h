#pragma once
// Database questions of the main program put to the user.

namespace corvane::KMG_BAS {

// Whether to look for the previous edition's database by hand, when it was
// not found through the register of installed programs: a Yes/No question
// titled "Orbeldia"; true for Yes.
bool booPreguntarRecuperarAnterior();

}  // namespace corvane::KMG_BAS

#pragma once
// The main program's screens draw with the shared drawings.

#include "screens/Dibujos.h"

namespace corvane::forms {

using screens::pixEscudo;
using screens::pixImpresora;
using screens::pixInternet;

}  // namespace corvane::forms

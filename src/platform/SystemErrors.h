#pragma once
// The system's errors as the user is told them, in Spanish or Basque: our
// own words for the common ones, the number of any other (the C library's
// text is English).

#include <QString>

namespace platform {

// Basque for the language "E", Spanish otherwise.
QString systemErrorText(int error, const QString &language);

}  // namespace platform

#pragma once
// The failure box of a procedure that traps its own run-time errors: the
// error's description in an information box with the procedure's title.

#include <QString>
#include <exception>

namespace common {

// The description a caught error shows: a run-time error's own text, the
// out-of-memory text for an allocation failure, else the exception's text.
QString failureDescription(const std::exception &error);

// Shows the information box with that description and the title.
void showFailureBox(const std::exception &error, const QString &title);

}  // namespace common

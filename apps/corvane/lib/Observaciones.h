#pragma once
// The observations of a form-036 declaration: at most 35 lines, a line
// ended by a line break counting once more for every full 100 characters
// it holds (its carriage return included), and no apostrophes, which are
// stored as double quotes.

#include <QString>

namespace corvane::Observaciones {

inline constexpr int kLineasMaximas = 35;

// The lines of a text whose breaks are CR LF: for every line feed, the
// characters before it since the last one (its CR included) divided by
// 100, plus 1; then 1 for the text after the last line feed, whatever its
// length. "" counts 1; 99 characters, CR LF and nothing more count 2.
int intLineas(const QString &p_strTexto);
// Every apostrophe replaced by a double quote.
QString strSinApostrofes(const QString &p_strTexto);

}  // namespace corvane::Observaciones

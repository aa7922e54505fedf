#pragma once
// The closing date of a company's financial year, typed as a day and a
// month and completed with the edition's tax year.

#include <QString>

namespace corvane::FechaCierre {

// "day/month/year" with the texts as typed (5 and 3 give "5/3/2005"), or
// empty when both are blank. The year is the edition's, never the clock's.
QString strComponer(const QString &p_strDia, const QString &p_strMes);
// The two-digit day and month of a stored date read day first ("05", "03"),
// or false with both untouched when the text is no valid date.
bool booDescomponer(const QString &p_strFecha, QString &p_strDia, QString &p_strMes);

}  // namespace corvane::FechaCierre

#pragma once
// How the library cuts a free text into printed lines of a width: at the
// first line break among the next `ancho` characters (CR LF, a lone CR or a
// lone LF, each one break that takes nothing else with it), else after the
// last blank among them, else hard at the width.

#include <QString>

namespace documents::CorteTexto {

// True when the text holds a line break.
bool booTieneSalto(const QString &p_strTexto);
// Every line break, CR LF, a lone CR or a lone LF, as CR LF.
QString strSaltosCRLF(const QString &p_strTexto);
// True when the text holds nothing but blanks and line breaks.
bool booSinTexto(const QString &p_strTexto);
// Takes the next line off the front of the rest.
QString strSiguienteLinea(QString &p_strResto, qsizetype p_lngAncho);

}  // namespace documents::CorteTexto

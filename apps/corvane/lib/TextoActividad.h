#pragma once
// The free description of an activity typed beside the activity heading
// chooser: which keys the box takes and how the chooser's list lines are
// laid out in fixed-width columns.

#include <QChar>
#include <QString>

namespace corvane::TextoActividad {

// The character a typed key becomes in the description box, or a null
// QChar when the key is dropped: Backspace and Tab pass; the characters
// that would break a filing file or a statement ("<", ">", "[", "]", "|",
// the apostrophe, the double quote, line feed and carriage return) are
// dropped; other keys below 127 pass, letters in upper case; keys from 127
// on are dropped except "ñ" and "Ñ", which give "Ñ".
QChar chrTeclaAdmitida(QChar p_chrTecla);
// A text pasted or dropped into the box as the keys would have left it:
// each character through chrTeclaAdmitida, control characters dropped.
QString strTextoAdmitido(const QString &p_strTexto);

// The text trimmed, then padded with blanks to the width, or cut to it.
QString strAjustar(const QString &p_strTexto, int p_intAncho);

}  // namespace corvane::TextoActividad

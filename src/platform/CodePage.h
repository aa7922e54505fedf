#pragma once
// The one-byte code pages of the system's files: "ANSI" is Windows-1252,
// "OEM" is 850. Every text file the programs read or write goes through here.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

QString fromAnsi(QByteArrayView bytes);
QByteArray toAnsi(const QString &text);  // characters outside the page become "?"
QString fromOem(QByteArrayView bytes);
QByteArray toOem(const QString &text);

// The OemToChar / CharToOem conversions on text held in memory: the text's
// ANSI bytes read as OEM, and the reverse.
QString oemToChar(const QString &text);
QString charToOem(const QString &text);

// True when every character of the text has a byte in Windows-1252.
bool fitsAnsi(const QString &text);

}  // namespace platform

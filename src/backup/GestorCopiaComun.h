#pragma once
// What the backup and the restore of the backup manager share: the title of
// their boxes, the query a working database must hold, the engine's file
// header, and the system's errors and the engine's full check as the user is
// told them.

#include <QByteArray>
#include <QString>

struct sqlite3;

namespace backup::comun {

extern const QString kQRT;
extern const QString kDeclarantes;
extern const QByteArray kCabeceraBase;

bool discoLleno(int error);
// An error of the system in the user's language: our own words for the
// common ones, the number of any other (the C library's text is English).
QString motivoSistema(int error, const QString &idioma);
// errno, or EIO where a failing call left none.
int errorOEio();
// The engine's full check of a database file (every page, every index
// against its table), opened read-only: empty when the file is sound, else
// what the engine found first.
QString faltaDeIntegridad(sqlite3 *db);
QString faltaDeIntegridad(const QString &ruta);

}  // namespace backup::comun

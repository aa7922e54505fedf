#pragma once
// What the working-database template defines that a restored database must
// not go beyond: its triggers, read from the template's own SQL built into
// the library.

#include <QList>
#include <QPair>
#include <QString>

namespace backup {

// Name and SQL text of every trigger of the template.
const QList<QPair<QString, QString>> &disparadoresPlantilla();

}  // namespace backup

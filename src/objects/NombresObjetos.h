#pragma once
// The names of a declaration's objects: the keys of its set of collections
// and the object names of the definitions (OBJETOS.tsv).

#include <QString>

namespace objects {

inline const QString kDeclarante = QStringLiteral("DECLARANTE");
inline const QString kDeclaracion = QStringLiteral("DECLARACION");
inline const QString kRepresentante = QStringLiteral("REPRESENTANTE");
inline const QString kOtrosDatos = QStringLiteral("OTROSDATOS");

}  // namespace objects

#pragma once
// The main program's collection functions: the text splitter, the key test,
// and the compiler of the relation-table files of "_TAB".
//
// A relation-table file (Windows-1252, lines ended by CR LF or LF) holds a
// variables section (MODELO, TITULO, DESCRIPCION, CARGA NORMAL|SIMETRICA,
// PARTIDAS n, then LISTA a,b,c, which ends the section) and table rows
// BOX|N|NAME1|...|NAMEn. Lines are trimmed and upper-cased; empty lines and
// lines beginning with ";" are skipped. The compiled table holds "RELACION",
// the declared names in order, and one collection per declared name of the
// names related to it, each kept under itself as key. A symmetric file also
// relates every related name back to its box.
//
// A failed check is a warning box titled "Compilación" that quotes the file
// and the line; a run-time failure (the file cannot be read, a number beyond
// 16 bits, a name related twice) an information box titled "Carga Tabla
// Relaciones". Either stops the reading after that line.

#include "core/Coleccion.h"

#include <QChar>
#include <QString>

namespace corvane::FuncConversionYColecciones {

// Splits the text at the separator into trimmed parts appended in order.
// NUL, tab, LF, CR and ESC count as blanks. Empty parts are kept only with
// p_booConservarVacios and never when keyed; keyed parts are stored under
// themselves. False when a part could not be added (its key was present).
bool booDescomponerCadena(const QString &p_strCadena, core::Coleccion &p_colResultado, QChar p_chrSeparador,
                          bool p_booConservarVacios, bool p_booConClave);
// Appends one trimmed part (see above); a repeated key shows the box
// "Agregar Parte" and adds nothing.
bool booAgregarParte(const QString &p_strParte, bool p_booConservarVacios, bool p_booConClave,
                     core::Coleccion &p_colResultado);
// The collection holds an item under the key (case ignored); an absent
// collection counts as holding it. The collection is not changed.
bool booExisteClave(const core::Coleccion *p_col, const QString &p_strClave);
inline bool booExisteClave(const core::ColeccionPtr &p_col, const QString &p_strClave) {
    return booExisteClave(p_col.get(), p_strClave);
}

// Empties the table and compiles the file into it; false at the first
// failed check or run-time failure (the table then holds what was built).
bool booCargarTablaRelaciones(const QString &p_strFichero, core::Coleccion &p_colTabla);
// Compiles the file into a new table and adds it to p_colTablas under the
// key; nothing is added when the file fails.
bool booAgregarTablaRelaciones(const QString &p_strFichero, const QString &p_strClave, core::Coleccion &p_colTablas);

// The item of a compiled table that lists the declared names.
inline const QString kClaveRelacion = QStringLiteral("RELACION");

}  // namespace corvane::FuncConversionYColecciones

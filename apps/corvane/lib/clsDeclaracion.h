#pragma once
// The record class of a declaration of form 036 or 037 (object
// "DECLARACION", identified by its declarant's NIF and NOMBRE_DECLARACION),
// following the record-class contract of clsDeclarante. Its rows are read
// and written through five mappings, in this order: CABECERA, DATOS_DEC,
// DATOS_DEC_BIS, OPER_INTRA, CAMBIOS_DOM. Its data sets hold the declarant
// under "DECLARANTE" beside the declaration under "DECLARACION".

#include "core/Coleccion.h"

#include <QString>
#include <QStringList>

namespace corvane {

class clsDeclaracion {
public:
    // The form in which a declaration's name is stored, listed and looked
    // up: trimmed, with every letter that has case in upper case (ñ → Ñ,
    // á → Á, ü → Ü), whatever the keyboard sent. Two names with the same
    // form are one name.
    static QString strNombreGuardado(const QString &p_strNombre);
    // Which of a declarant's stored names (as they are written) p_strNombre
    // names, as a position in p_Almacenados: the one written so, else the
    // one written in its stored form, else the first of the same stored form
    // (a name an earlier version stored in another case); -1 when none. The
    // database's own comparison folds the case of ASCII letters only, so it
    // cannot tell this.
    static int intNombreAlmacenado(const QStringList &p_Almacenados, const QString &p_strNombre);

    // Adds a new declaration at its defaults to the data set, which is not
    // emptied: a data set that already holds one keeps it (False).
    bool booNUEVA(core::Coleccion &p_Datos);
    // Loads the declaration of the declarant by name (its stored form, or
    // the stored name intNombreAlmacenado finds for it) into the empty data
    // set, which receives the caller's declarant too. True when all five
    // rows were found, or for a blank name.
    bool booBAS_MEM(core::Coleccion &p_Datos, const core::ColeccionPtr &p_Declarante, const QString &p_strNombre);
    // Saves the five rows, all INSERTs when p_booAlta, else all UPDATEs; a
    // duplicate shows "CLS" 2.
    bool booMEM_BAS(core::Coleccion &p_Datos, bool p_booAlta, const QString &p_strIdioma);
    // Deletes the header, main and further data; the database removes the
    // declaration's annex rows, partners, participants, entities,
    // activities abroad and progress with the header.
    bool booELIMINAR(core::Coleccion &p_Datos, const QString &p_strIdioma);
    // Validates what the screen named p_strForm edits (exact names); a name
    // without a validator is valid.
    bool booValidar(core::Coleccion &p_Datos, QString &p_strProp, const QString &p_strIdioma, const QString &p_strForm,
                    QString &p_strAux);
    // Appends the print records of the type asked for to p_colRegistros:
    // "PARTIDAS" (the box values), "R18" (the member states of the
    // intra-community annex), "R19" (the observation lines), or any other
    // type built from the declaration's file image. p_Datos is the
    // declaration's object value. On failure nothing is appended.
    bool booMEM_IMP(const core::Coleccion &p_Datos, core::Coleccion &p_colRegistros, const QString &p_strTipoReg);
};

}  // namespace corvane

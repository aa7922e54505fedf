/*
 * Supplies object definitions to tests in two ways. For the database way, a list of property rows
 * becomes a script that creates and fills OBJETOS, and a fixture writes it to a file and opens
 * that file through the database access. For the other way, prepared row sets are handed out in
 * call order with no database involved, and a small helper builds one such row from texts. The
 * script depends on its cells following the column order of the table it creates.
 */
#pragma once
// Object-table fixtures: OBJETOS rows written as SQL text, loaded into an
// object manager through a real database access.

#include "database/clsInterfazAlmacDAO36.h"
#include "database/tests/Fixture.h"
#include "objects/clsgestorObjetos.h"

#include <vector>

namespace database_test {

// One property row of OBJETOS; unset cells take these defaults.
struct Prop {
    QString objeto;
    // Rows that leave this unset share order 1; the table has no key, so the insert accepts them.
    int orden = 1;
    QString campo;
    QString tipo = "STR";
    QString valDef = "";
    // The numeric cells from here on are texts so that a test can also store an empty or
    // non-numeric value. SQLite's INTEGER affinity turns '0' into the number 0 but keeps '' as an
    // empty text, as for the default partida.
    QString num = "0";
    QString contador = "0";
    QString partida = "";
    QString tipoDato = "TEXTO";
    QString decimales = "";
    QString contadorAlternativo = "0";
    QString obligatorio = "N";
    QString desCas = "";
    QString desEus = "";
    QString subpartida = "";
    QString admiteNeg = "N";
};

inline QString sqlText(const QString &s) { return database::quoteText(s); }

inline QString objetosScript(const std::vector<Prop> &props) {
    QString script =
        "CREATE TABLE OBJETOS (OBJETO TEXT COLLATE NOCASE, ORDEN INTEGER, CAMPO TEXT COLLATE NOCASE, "
        "DES_CAS TEXT COLLATE NOCASE, DES_EUS TEXT COLLATE NOCASE, TIPO TEXT COLLATE NOCASE, "
        "OBLIGATORIO TEXT COLLATE NOCASE, VAL_DEF TEXT COLLATE NOCASE, NUM INTEGER, TAG TEXT COLLATE NOCASE, "
        "CONTADOR INTEGER, PARTIDA INTEGER, SUBPARTIDA TEXT COLLATE NOCASE, TIPO_DATO TEXT COLLATE NOCASE, "
        "DECIMALES INTEGER, TIPO_EXT TEXT COLLATE NOCASE, LON_EXT INTEGER, TIPO_SAL TEXT COLLATE NOCASE, "
        "LON_SAL INTEGER, ADMITE_NEG TEXT COLLATE NOCASE, CONTADOR_ALTERNATIVO INTEGER, "
        "MODALIDAD TEXT COLLATE NOCASE);\n";
    for (const Prop &p : props) {
        // The INSERT names no columns, so these 22 cells must stay in the order of the 22 columns
        // above. Columns without a Prop member (TAG, TIPO_EXT, LON_EXT, TIPO_SAL, LON_SAL,
        // MODALIDAD) get a fixed '' or 0.
        const QStringList cells = {sqlText(p.objeto),
                                   QString::number(p.orden),
                                   sqlText(p.campo),
                                   sqlText(p.desCas),
                                   sqlText(p.desEus),
                                   sqlText(p.tipo),
                                   sqlText(p.obligatorio),
                                   sqlText(p.valDef),
                                   sqlText(p.num),
                                   "''",
                                   sqlText(p.contador),
                                   sqlText(p.partida),
                                   sqlText(p.subpartida),
                                   sqlText(p.tipoDato),
                                   sqlText(p.decimales),
                                   "''",
                                   "0",
                                   "''",
                                   "0",
                                   sqlText(p.admiteNeg),
                                   sqlText(p.contadorAlternativo),
                                   "''"};
        script += "INSERT INTO OBJETOS VALUES (" + cells.join(", ") + ");\n";
    }
    return script;
}

// A reference database holding the object table (and any further SQL),
// connected read-only.
class ReferenceFixture {
public:
    explicit ReferenceFixture(const std::vector<Prop> &props, const QString &moreSql = {}) {
        // The further SQL runs after the object table is filled, so it can add other tables or
        // change OBJETOS itself.
        file = folder.create("CorvaR05.MDB", objetosScript(props) + moreSql);
        access.booConectar(file, false, true);
    }
    // Declared before access, so it is destroyed after it: the connection object goes first, then
    // the folder its file came from.
    FixtureFolder folder;
    QString file;
    database::clsInterfazAlmacDAO36 access;
};

}  // namespace database_test

namespace database_test {

// A storage that answers each call with the next prepared row set, as the
// print module's own storage does from its text files; rows may be anything.
class ScriptedStorage : public objects::InterfazAlmacenamiento {
public:
    explicit ScriptedStorage(std::vector<std::vector<core::Variant>> answers) : m_answers(std::move(answers)) {}
    // The four request collections are ignored; only the number of earlier calls decides the
    // answer. With two prepared sets, calls one and two return true and the third returns false.
    bool booRecuperarDatos(core::Coleccion &, core::Coleccion &, core::Coleccion &, core::Coleccion &,
                           core::Coleccion &p_Datos) override {
        // Cleared before the check, so a call past the last answer leaves no rows of the previous
        // one. A prepared set without rows still counts as an answer and returns true.
        p_Datos.Clear();
        if (m_next >= m_answers.size()) return false;
        for (const core::Variant &row : m_answers[m_next++]) p_Datos.Add(row);
        return true;
    }

private:
    std::vector<std::vector<core::Variant>> m_answers;
    size_t m_next = 0;
};

// A row of texts.
inline core::Variant rowOf(const QStringList &cells) {
    auto row = core::Coleccion::create();
    for (const QString &cell : cells) row->Add(cell);
    return core::Variant(row);
}

}  // namespace database_test

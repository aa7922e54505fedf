#pragma once
// Fixture screen tables: the three tables of the reference database that
// the screen manager reads, in a SQLite file made from SQL text in a
// temporary folder, and a manager loaded from them.

#include "database/clsInterfazAlmacDAO36.h"
#include "database/tests/Fixture.h"
#include "objects/clsgestorObjetos.h"
#include "screens/clsGestorPantallas.h"

#include <QString>
#include <QStringList>
#include <ostream>

namespace screens_test {

inline const char *kScreenTablesSchema =
    "CREATE TABLE INTERFACES_PAN_FORMATOS (FORMATO TEXT COLLATE NOCASE, FORMATO_GENERICO TEXT COLLATE NOCASE,"
    " SEPARADORES_MILES TEXT, SIGNO TEXT, LONGITUD TEXT, DECIMALES TEXT, CEROS_IZQUIERDA TEXT, CEROS_DERECHA TEXT,"
    " MAYUSCULAS TEXT, MOSTRAR_CERO TEXT, PUNTO_COMA TEXT, CUALQUIER_CARACTER TEXT, ALFABETICOS TEXT, DIGITOS TEXT,"
    " ESPACIOS TEXT, OTROS_CARACTERES TEXT, PROHIBIDOS TEXT);"
    "CREATE TABLE INTERFACES_PAN (PANTALLA TEXT COLLATE NOCASE, OBJETO TEXT COLLATE NOCASE,"
    " PROPIEDAD TEXT COLLATE NOCASE, CONTROL TEXT COLLATE NOCASE, INDICE INTEGER, TIPOCONTROL TEXT COLLATE NOCASE,"
    " FORMATO TEXT COLLATE NOCASE, ALINEACION TEXT COLLATE NOCASE);"
    "CREATE TABLE DEFINICIONES_PAN (PANTALLA TEXT COLLATE NOCASE, CONTROL TEXT COLLATE NOCASE, INDICE INTEGER,"
    " DES_CAS TEXT COLLATE NOCASE, DES_EUS TEXT COLLATE NOCASE, TIPOCONTROL TEXT COLLATE NOCASE);"
    "CREATE TABLE OBJETOS (OBJETO TEXT COLLATE NOCASE, ORDEN INTEGER, CAMPO TEXT COLLATE NOCASE, DES_CAS TEXT,"
    " DES_EUS TEXT, TIPO TEXT, OBLIGATORIO TEXT, VAL_DEF TEXT, NUM TEXT, TAG TEXT, CONTADOR TEXT, PARTIDA TEXT,"
    " SUBPARTIDA TEXT, TIPO_DATO TEXT, DECIMALES TEXT, TIPO_EXT TEXT, LON_EXT TEXT, TIPO_SAL TEXT, LON_SAL TEXT,"
    " ADMITE_NEG TEXT, CONTADOR_ALTERNATIVO TEXT, MODALIDAD TEXT);";

// One property of the object table: memory type, length and decimals; the
// descriptions are the property name with " es" (unless given) and " eu"
// behind.
inline QString objectRow(const QString &object, int order, const QString &property, const QString &memoryType,
                         int length, int decimals = 0, const QString &description = {}) {
    const QString cas = description.isEmpty() ? property + QStringLiteral(" es") : description;
    return QStringLiteral(
               "INSERT INTO OBJETOS VALUES ('%1', %2, '%3', '%7', '%3 eu', '%4', 'N', '', '%5', '', '0',"
               " '', '', '', '%6', '', '0', '', '0', 'S', '0', '');")
        .arg(object)
        .arg(order)
        .arg(property, memoryType)
        .arg(length)
        .arg(decimals)
        .arg(cas);
}

// A format row with the columns a test cares about; the rest empty.
inline QString formatRow(const QString &name, const QString &kind, const QString &thousands = {},
                         const QString &sign = {}, const QString &length = {}, const QString &decimals = {},
                         const QString &zerosLeft = {}, const QString &showZero = {}, const QString &pointComma = {}) {
    auto q = [](const QString &t) { return u'\'' + QString(t).replace(u'\'', QStringLiteral("''")) + u'\''; };
    return QStringLiteral(
               "INSERT INTO INTERFACES_PAN_FORMATOS VALUES (%1, %2, %3, %4, %5, %6, %7, '', '', %8, %9,"
               " 'S', '', '', '', '', '');")
        .arg(q(name), q(kind), q(thousands), q(sign), q(length), q(decimals), q(zerosLeft), q(showZero), q(pointComma));
}

// A database with the schema and the rows, and a manager loaded from it.
class LoadedScreens {
public:
    explicit LoadedScreens(const QString &rows) {
        const QString file =
            m_folder.create(QStringLiteral("CorvaR05.MDB"), QString::fromLatin1(kScreenTablesSchema) + rows);
        m_access.booConectar(file, false, true);
        m_loaded = m_manager.booCargarGestorPantallas(m_access);
        m_objectsLoaded = m_objetos.booCargarGestorObjetos(m_access);
    }
    bool objectsLoaded() const { return m_objectsLoaded; }
    objects::clsgestorObjetos &objetos() { return m_objetos; }
    bool loaded() const { return m_loaded; }
    screens::clsGestorPantallas &manager() { return m_manager; }
    database::clsInterfazAlmacDAO36 &access() { return m_access; }

private:
    database_test::FixtureFolder m_folder;
    database::clsInterfazAlmacDAO36 m_access;
    screens::clsGestorPantallas m_manager;
    objects::clsgestorObjetos m_objetos;
    bool m_loaded = false;
    bool m_objectsLoaded = false;
};

}  // namespace screens_test

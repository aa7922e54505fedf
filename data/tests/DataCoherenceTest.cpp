// Coherence of the installed databases, checked on the built files with plain
// SQLite: the rules the loaders rely on, stated once over the whole content.

#include "StagedDatabases.h"

#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>
#include <iostream>
#include <map>

using data_test::Db;
using data_test::Row;

namespace {

std::string join(const Row &r) { return r.join(u'|').toStdString(); }

// Every row of the query is a violation; the test prints them.
void expectNone(const Db &db, const QString &sql, const char *what) {
    const auto bad = db.rows(sql);
    QStringList shown;
    for (const Row &r : bad) shown << r.join(u'|');
    EXPECT_TRUE(bad.isEmpty()) << what << ":\n  " << shown.join(QStringLiteral("\n  ")).toStdString();
}

class Reference : public ::testing::Test {
protected:
    Db ref{data_test::referencePath()};
};

// ---- object table ----

TEST_F(Reference, ObjectTableHoldsEveryObjectOfTheDataSetsAndLists) {
    for (const char *name :
         {"DECLARANTE", "DECLARACION", "REPRESENTANTE", "OTROSDATOS", "SOCIO", "PARTICIPE", "ENTIDAD", "ACTIVIDAD",
          "LST01_ITEM", "LST02_ITEM", "LST05_ITEM", "LST06_ITEM", "LST07_ITEM", "LST08_ITEM"}) {
        EXPECT_NE(ref.value(QStringLiteral("SELECT COUNT(*) FROM OBJETOS WHERE OBJETO = '%1'").arg(name)), "0") << name;
        EXPECT_EQ(ref.value(QStringLiteral("SELECT COUNT(*) FROM MAESTRO_OBJETOS WHERE OBJETO = '%1'").arg(name)), "1")
            << name;
    }
    expectNone(ref, "SELECT DISTINCT OBJETO FROM OBJETOS WHERE OBJETO NOT IN (SELECT OBJETO FROM MAESTRO_OBJETOS)",
               "objects without an entry of the error manager's object table");
}

TEST_F(Reference, ObjectTableCellsReadAsTheObjectManagerReadsThem) {
    // Whole-number columns must hold whole numbers (an empty cell is a
    // conversion failure with a box); PARTIDA and DECIMALES may be empty.
    for (const char *column : {"NUM", "LON_EXT", "LON_SAL", "CONTADOR", "CONTADOR_ALTERNATIVO", "ORDEN"})
        expectNone(ref,
                   QStringLiteral("SELECT OBJETO, CAMPO, %1 FROM OBJETOS WHERE typeof(%1) <> 'integer'").arg(column),
                   column);
    expectNone(ref,
               "SELECT OBJETO, CAMPO, TIPO_DATO FROM OBJETOS WHERE TIPO_DATO NOT IN ('IMPORTE', 'ENTERO', "
               "'ENTERO_EDIT', 'REAL', 'PORCENTAJE', 'FECHA', 'TEXTO', 'EPIGRAFE', 'MARCA', 'LOGICO', 'CODIGO')",
               "unknown data types");
    expectNone(ref,
               "SELECT OBJETO, CAMPO FROM OBJETOS WHERE CAMPO <> UPPER(TRIM(CAMPO)) OR OBJETO <> UPPER(TRIM(OBJETO))",
               "names not stored trimmed and in upper case");
    // Data types agree with memory types.
    expectNone(ref,
               "SELECT OBJETO, CAMPO, TIPO, TIPO_DATO FROM OBJETOS WHERE "
               "(TIPO = 'STR' AND TIPO_DATO NOT IN ('TEXTO', 'FECHA', 'MARCA', 'EPIGRAFE')) OR "
               "(TIPO = 'LNG' AND TIPO_DATO NOT IN ('ENTERO', 'CODIGO', 'ENTERO_EDIT')) OR "
               "(TIPO = 'CUR' AND TIPO_DATO NOT IN ('IMPORTE', 'PORCENTAJE', 'REAL', 'ENTERO_EDIT'))",
               "data type against memory type");
    // Defaults read back as their memory type: marks "_" or "N", numbers as numbers.
    expectNone(ref,
               "SELECT OBJETO, CAMPO, VAL_DEF FROM OBJETOS WHERE TIPO IN ('LNG', 'CUR') AND "
               "VAL_DEF NOT GLOB '[0-9]*'",
               "numeric defaults");
    expectNone(ref,
               "SELECT OBJETO, CAMPO, VAL_DEF FROM OBJETOS WHERE TIPO_DATO = 'MARCA' AND VAL_DEF NOT IN ('_', 'N')",
               "mark defaults");
    // An amount's length is its number of decimals in the SQL mapping.
    expectNone(ref, "SELECT OBJETO, CAMPO, NUM, DECIMALES FROM OBJETOS WHERE TIPO = 'CUR' AND NUM <> DECIMALES",
               "amount length against decimals");
}

TEST_F(Reference, MarksAreYesNoOrTickBoxesAsThePagesShowThem) {
    // The tag decides how a mark is emptied, judged unanswered and printed:
    // "¿" for a yes/no control ("S", "N", "_"), "X" for a check box ("S", "N").
    expectNone(ref,
               "SELECT OBJETO, CAMPO, TAG, VAL_DEF FROM OBJETOS WHERE TIPO_DATO = 'MARCA' AND NOT "
               "((TAG = '¿' AND VAL_DEF = '_') OR (TAG = 'X' AND VAL_DEF = 'N'))",
               "marks whose default is not the empty state of their tag");
    struct Mark {
        const char *object;
        const char *property;
        const char *tag;
    };
    const Mark marks[] = {
        // yes/no controls of the income-tax, company-tax, VAT, partner and non-resident pages
        {"DECLARACION", "IRPF_RN_EDN", "¿"},
        {"DECLARACION", "IRPF_RN_EDS", "¿"},
        {"DECLARACION", "IRPF_RN_EOBJ", "¿"},
        {"DECLARACION", "IRPF_OBL_PF", "¿"},
        {"DECLARACION", "RN_EDN", "¿"},
        {"DECLARACION", "RN_EDS", "¿"},
        {"DECLARACION", "RN_EOSIM", "¿"},
        {"DECLARACION", "PF_MIEMBRO", "¿"},
        {"DECLARACION", "SOC_REG_ESP", "¿"},
        {"DECLARACION", "SOC_REG_CONS", "¿"},
        {"DECLARACION", "SOC_ENT_EXN", "¿"},
        {"DECLARACION", "NR_RGA", "¿"},
        {"DECLARACION", "NR_OBL", "¿"},
        {"DECLARACION", "NR_PF", "¿"},
        {"DECLARACION", "IVA_ALTA_RINTRA", "¿"},
        {"DECLARACION", "IVA_ALTA_REXP", "¿"},
        {"DECLARACION", "E_BIENES_LIM", "¿"},
        {"DECLARACION", "G_PAIS_01", "¿"},
        {"PARTICIPE", "EJER_EFEC", "¿"},
        {"PARTICIPE", "PFC_IRPF", "¿"},
        // the VAT regimes: every one must be answered, so an unanswered one is caught
        {"DECLARACION", "IVA_RG", "¿"},
        {"DECLARACION", "IVA_REQ", "¿"},
        {"DECLARACION", "IVA_AGP", "¿"},
        {"DECLARACION", "IVA_RS", "¿"},
        {"DECLARACION", "IVA_INC_MBG", "¿"},
        {"DECLARACION", "IVA_INC_AV", "¿"},
        {"DECLARACION", "IVA_OP_ND", "¿"},
        // check boxes: the causes, the estimation options, the exemption kinds, the destination marks
        {"DECLARACION", "SOL_ALT_CEN", "X"},
        {"DECLARACION", "PER_SOC", "X"},
        {"DECLARACION", "COM_INI_EFEC", "X"},
        {"DECLARACION", "MOD_OTR_DAT", "X"},
        {"DECLARACION", "CESE", "X"},
        {"DECLARACION", "IRPF_EDMS_OPC", "X"},
        {"DECLARACION", "IRPF_EOBJ_EXC", "X"},
        {"DECLARACION", "IVA_RS_REN", "X"},
        {"DECLARACION", "SOC_EX_TOT", "X"},
        {"DECLARACION", "SOC_EX_PAR2", "X"},
        {"DECLARACION", "E_BIENES_DES", "X"},
        {"DECLARACION", "BIE_IM_ESP_REV", "X"},
        {"PARTICIPE", "EDS_OPC", "X"},
        // the kinds of permanent establishment of a non-resident
        {"DECLARACION", "NR_RG", "X"},
        {"DECLARACION", "NR_ACT1", "X"},
        {"DECLARACION", "NR_ACT2", "X"},
    };
    for (const Mark &m : marks)
        EXPECT_EQ(ref.value(QStringLiteral("SELECT TAG FROM OBJETOS WHERE OBJETO = '%1' AND CAMPO = '%2' AND "
                                           "TIPO = 'STR' AND TIPO_DATO = 'MARCA'")
                                .arg(m.object, m.property)),
                  QString::fromUtf8(m.tag))
            << m.object << "." << m.property;
    // The annex marks are set to "X" or to the empty text, and printed as set.
    EXPECT_EQ(ref.value("SELECT COUNT(*) FROM OBJETOS WHERE OBJETO = 'DECLARACION' AND CAMPO GLOB 'ANEXO_[1-6]' AND "
                        "TIPO = 'STR' AND TIPO_DATO = 'TEXTO' AND TRIM(TAG) = '' AND VAL_DEF = ''"),
              "6");
}

TEST_F(Reference, TheChangeOfAddressFindsEveryAddressPartItCopies) {
    // The change-of-address page copies the registered office from the other
    // census data under the holder type's prefix, or the tax address from the
    // declarant, into the declaration's new-address boxes.
    for (const char *part : {"SIG", "VIA", "NUM", "ESC", "PISO", "MAN", "TEL", "MUN", "CPO", "PRO"}) {
        QStringList wanted;
        for (const char *prefix : {"PFTE", "PJTE", "PJEX"})
            wanted << QStringLiteral("OTROSDATOS.%1_%2").arg(prefix, part);
        wanted << QStringLiteral("DECLARANTE.%1").arg(part) << QStringLiteral("DECLARACION.DN_%1_1").arg(part)
               << QStringLiteral("DECLARACION.DN_%1_2").arg(part);
        for (const QString &w : wanted) {
            const QStringList p = w.split(u'.');
            EXPECT_EQ(
                ref.value(
                    QStringLiteral("SELECT TIPO FROM OBJETOS WHERE OBJETO = '%1' AND CAMPO = '%2'").arg(p[0], p[1])),
                "STR")
                << w.toStdString();
        }
    }
}

TEST_F(Reference, BoxNumbersAreUniqueAndTheSectorBoxesAreWhereTheVatPageLooks) {
    expectNone(ref,
               "SELECT PARTIDA, GROUP_CONCAT(OBJETO || '.' || CAMPO) FROM OBJETOS WHERE CAST(PARTIDA AS INTEGER) <> 0 "
               "GROUP BY PARTIDA HAVING COUNT(*) > 1",
               "box numbers carried twice");
    // Boxes 61 to 69 are the sector activity codes (text), 70 to 72 their pro-rata marks.
    const auto sectors = ref.rows(
        "SELECT PARTIDA, OBJETO, TIPO_DATO FROM OBJETOS WHERE PARTIDA BETWEEN 61 AND 72 "
        "ORDER BY PARTIDA");
    ASSERT_EQ(sectors.size(), 12);
    for (const Row &r : sectors) {
        EXPECT_EQ(r[1], "DECLARACION") << join(r);
        EXPECT_EQ(r[2], r[0].toInt() < 70 ? "TEXTO" : "MARCA") << join(r);
    }
    // The cause rules find the cause boxes by number: 7 to 30 are the causes
    // (check boxes of the declaration), 18 to 29 those needing a modification date.
    EXPECT_EQ(ref.value("SELECT COUNT(*) FROM OBJETOS WHERE PARTIDA BETWEEN 7 AND 30 AND OBJETO = 'DECLARACION' AND "
                        "TIPO_DATO = 'MARCA' AND TAG = 'X'"),
              "24");
    EXPECT_EQ(
        ref.value("SELECT GROUP_CONCAT(CAMPO) FROM (SELECT CAMPO FROM OBJETOS WHERE PARTIDA IN (7, 17, 18, 29, 30) "
                  "ORDER BY PARTIDA)"),
        "SOL_ALT_CEN,SOL_NIF_EXTR,SOL_NIF_RS,MOD_OTR_DAT,CESE");
    // 10001 to 10024 are the member states' limit answers (yes/no); the print
    // image finds their destination and revocation marks by name.
    for (int n = 1; n <= 24; ++n) {
        const QString state = QStringLiteral("G_PAIS_%1").arg(n, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(
            ref.value(QStringLiteral("SELECT OBJETO || '.' || CAMPO || '.' || TAG FROM OBJETOS WHERE PARTIDA = %1")
                          .arg(10000 + n)),
            QStringLiteral("DECLARACION.%1.¿").arg(state));
        EXPECT_EQ(ref.value(QStringLiteral("SELECT COUNT(*) FROM OBJETOS WHERE OBJETO = 'DECLARACION' AND CAMPO IN "
                                           "('%1_DES', '%1_REV') AND TAG = 'X'")
                                .arg(state)),
                  "2")
            << state.toStdString();
    }
    // The list items are not printed: no box, no counter.
    expectNone(ref,
               "SELECT OBJETO, CAMPO FROM OBJETOS WHERE OBJETO LIKE 'LST%' AND "
               "(CAST(PARTIDA AS INTEGER) <> 0 OR CONTADOR <> 0)",
               "list items with boxes or counters");
}

TEST_F(Reference, CountersAreUniqueAcrossTheObjectsOfOnePrintImage) {
    // The print image of a declaration joins several objects, so no counter repeats anywhere.
    expectNone(ref,
               "SELECT CONTADOR, GROUP_CONCAT(OBJETO || '.' || CAMPO) FROM OBJETOS WHERE CONTADOR <> 0 "
               "GROUP BY CONTADOR HAVING COUNT(*) > 1",
               "counters used twice");
    expectNone(ref, "SELECT OBJETO, CAMPO FROM OBJETOS WHERE OBJETO NOT LIKE 'LST%' AND CONTADOR = 0",
               "printed objects' properties without a counter");
    // The VAT-sector record of the barcode reads the declaration's counters 943 and 944.
    EXPECT_EQ(ref.value("SELECT GROUP_CONCAT(CAMPO) FROM (SELECT CAMPO FROM OBJETOS WHERE OBJETO = 'DECLARACION' AND "
                        "CONTADOR IN (943, 944) ORDER BY CONTADOR)"),
              "IVA_OPC_PROR,IVA_SI_PROR");
}

// ---- SQL mappings ----

TEST_F(Reference, EveryConnectionNamedByTheProgramIsMapped) {
    for (const char *name : {"DEC_DATOS_PERSONA",
                             "DEC_DATOS_DECLARANTE",
                             "DEC_DATOS_REPPER",
                             "DEC_DATOS_REPRESENTANTE",
                             "DEC_DATOS_SOCPER",
                             "DEC_DATOS_SOCIO",
                             "DEC_DATOS_PARPER",
                             "DEC_DATOS_PARTICIPE",
                             "DEC_DATOS_ENTPER",
                             "DEC_DATOS_ENT",
                             "DEC_DATOS_ACT",
                             "OTR_DAT_CEN",
                             "CABECERA",
                             "DATOS_DEC",
                             "DATOS_DEC_BIS",
                             "OPER_INTRA",
                             "CAMBIOS_DOM",
                             "LISTA_DECLARANTES",
                             "LISTA_DECLARACIONES",
                             "LISTA_SOCIOS",
                             "LISTA_PARTICIPES",
                             "LISTA_ACTIVIDADES",
                             "LISTA_ENTIDADES"})
        EXPECT_NE(ref.value(QStringLiteral("SELECT COUNT(*) FROM INTERFACES_BAS WHERE CONEXION = '%1'").arg(name)), "0")
            << name;
}

TEST_F(Reference, ConnectionsBindDefinedPropertiesWithFittingTypes) {
    expectNone(ref,
               "SELECT I.CONEXION, I.OBJETO, I.PROPIEDAD FROM INTERFACES_BAS I LEFT JOIN OBJETOS O "
               "ON O.OBJETO = I.OBJETO AND O.CAMPO = I.PROPIEDAD WHERE O.CAMPO IS NULL",
               "bound properties the object table does not define");
    expectNone(ref,
               "SELECT I.CONEXION, I.CAMPO, I.TIPO_BAS, O.TIPO, O.TIPO_DATO FROM INTERFACES_BAS I JOIN OBJETOS O "
               "ON O.OBJETO = I.OBJETO AND O.CAMPO = I.PROPIEDAD WHERE "
               "(I.TIPO_BAS = 'NUM') <> (O.TIPO IN ('LNG', 'CUR')) OR (I.TIPO_BAS = 'FEC') <> (O.TIPO_DATO = 'FECHA')",
               "database types against memory types");
    // Every stored record is reachable by its key and can be updated: each
    // table of a record connection has key fields and other fields.
    expectNone(ref,
               "SELECT CONEXION, TABLA, SUM(CLAVE = 'S'), SUM(CLAVE = 'N') FROM INTERFACES_BAS "
               "WHERE CONEXION NOT LIKE 'LISTA_%' GROUP BY CONEXION, TABLA "
               "HAVING SUM(CLAVE = 'S') = 0 OR SUM(CLAVE = 'N') = 0",
               "record tables without key or without other fields");
    // List connections have one table; their item's first property is the row key.
    expectNone(ref,
               "SELECT CONEXION FROM INTERFACES_BAS WHERE CONEXION LIKE 'LISTA_%' GROUP BY CONEXION "
               "HAVING COUNT(DISTINCT TABLA) <> 1",
               "list connections of several tables");
    // A key that the data set gives is written by one property only.
    expectNone(ref,
               "SELECT CONEXION, TABLA, OBJETO, PROPIEDAD FROM INTERFACES_BAS GROUP BY CONEXION, TABLA, OBJETO, "
               "PROPIEDAD HAVING COUNT(*) > 1",
               "a property bound twice in one table");
}

TEST_F(Reference, EveryScreenBindingOfAStoredObjectHasItsMapping) {
    // A stored object is one a record connection writes; a property of it
    // that a screen binds but no mapping names is asked and never saved.
    expectNone(ref,
               "SELECT P.PANTALLA, P.CONTROL || '_' || P.INDICE, P.OBJETO || '.' || P.PROPIEDAD FROM INTERFACES_PAN P "
               "WHERE P.OBJETO IN (SELECT OBJETO FROM INTERFACES_BAS WHERE CONEXION NOT LIKE 'LISTA_%') AND NOT EXISTS "
               "(SELECT 1 FROM INTERFACES_BAS B WHERE B.OBJETO = P.OBJETO AND B.PROPIEDAD = P.PROPIEDAD AND "
               "B.CONEXION NOT LIKE 'LISTA_%')",
               "screen bindings of stored objects without a row in INTERFACES_BAS (screen|control|property)");
}

TEST_F(Reference, ListRowsCarryTheirKeyWhereTheListWindowsLookForIt) {
    // The grid controller writes a row into its item in field order (the
    // field names sorted), each write moving the property to the end, and
    // finds the row again by position.
    struct Item {
        const char *connection;
        int position;
        const char *key;
    };
    const Item items[] = {
        {"LISTA_DECLARANTES", 1, "NIF"},      {"LISTA_DECLARACIONES", 5, "NOMBRE_DECLARACION"},
        {"LISTA_SOCIOS", 1, "NIF"},           {"LISTA_PARTICIPES", 1, "NIF"},
        {"LISTA_ACTIVIDADES", 4, "EPIGRAFE"}, {"LISTA_ENTIDADES", 4, "NIF"},
    };
    for (const Item &i : items) {
        const auto fields = ref.rows(QStringLiteral("SELECT PROPIEDAD FROM INTERFACES_BAS WHERE CONEXION = '%1' "
                                                    "ORDER BY CAMPO")
                                         .arg(i.connection));
        ASSERT_GE(fields.size(), i.position) << i.connection;
        EXPECT_EQ(fields[i.position - 1].first(), i.key) << i.connection;
        // Every property of the item is bound, so the whole item is in field order.
        EXPECT_EQ(ref.value(QStringLiteral("SELECT COUNT(*) FROM OBJETOS O JOIN (SELECT DISTINCT OBJETO FROM "
                                           "INTERFACES_BAS WHERE CONEXION = '%1') I ON I.OBJETO = O.OBJETO")
                                .arg(i.connection)),
                  QString::number(fields.size()))
            << i.connection;
    }
    for (const char *item : {"LST05_ITEM", "LST06_ITEM", "LST07_ITEM", "LST08_ITEM"})
        for (const char *condition : {"NIF_DEC", "NOMBRE_DEC"})
            EXPECT_EQ(ref.value(QStringLiteral("SELECT COUNT(*) FROM OBJETOS WHERE OBJETO = '%1' AND CAMPO = '%2'")
                                    .arg(item, condition)),
                      "1")
                << item << " " << condition;
    EXPECT_EQ(ref.value("SELECT COUNT(*) FROM OBJETOS WHERE OBJETO = 'LST02_ITEM' AND CAMPO = 'NIF'"), "1");
}

// ---- code lists ----

// The code after booAgregarLista's normalising: upper-cased and trimmed, and
// for a numeric list the number its leading part denotes.
QString normalisedCode(const QString &code, bool numeric) {
    const QString c = code.trimmed().toUpper();
    if (!numeric) return c;
    const auto m = QRegularExpression(QStringLiteral("^\\s*-?\\d+(\\.\\d+)?")).match(c);
    return m.hasMatch() ? QString::number(m.captured(0).trimmed().toDouble(), 'g', 15) : QStringLiteral("0");
}

TEST_F(Reference, CodeListsHaveUniqueCodesAndBothLanguages) {
    struct List {
        const char *table;
        const char *code;
        bool numeric;
        const char *cas;
        const char *eus;
        int atLeast;
    };
    const List lists[] = {
        {"LISTA_SIGLAS", "CODIGO", false, "TXT_CAS", "TXT_EUS", 20},
        {"LISTA_PROVINCIAS", "CODIGO", true, "TXT_CAS", "TXT_EUS", 52},
        {"LISTA_MESES", "CODIGO", false, "TXT_CAS", "TXT_EUS", 12},
        {"LISTA_PAISES", "CODIGO", true, "TXT_CAS", "TXT_EUS", 50},
        {"EPIGRAFES", "CODIGO", true, "TXT_CAS", "TXT_EUS", 40},
        {"LISTA_SOLNIF", "TIPO", false, "DESCAS", "DESEUS", 12},
        {"LISTA_ERRORES", "CODIGO", false, "TXT_CAS", "TXT_EUS", 0},
    };
    for (const List &l : lists) {
        const auto rows = ref.rows(QStringLiteral("SELECT %1, %2, %3 FROM %4").arg(l.code, l.cas, l.eus, l.table));
        EXPECT_GE(rows.size(), l.atLeast) << l.table;
        QSet<QString> seen;
        for (const Row &r : rows) {
            const QString code = normalisedCode(r[0], l.numeric);
            EXPECT_FALSE(seen.contains(code)) << l.table << " repeats " << code.toStdString();
            seen.insert(code);
            EXPECT_FALSE(r[1].trimmed().isEmpty() || r[2].trimmed().isEmpty()) << l.table << " " << join(r);
        }
    }
}

TEST_F(Reference, ProvincesAndMonthsAreTheRealOnes) {
    EXPECT_EQ(ref.value("SELECT COUNT(*) FROM LISTA_PROVINCIAS"), "52");
    EXPECT_EQ(ref.value("SELECT TXT_CAS FROM LISTA_PROVINCIAS WHERE CODIGO = '28'"), "MADRID");
    EXPECT_EQ(ref.value("SELECT COUNT(*) FROM LISTA_PROVINCIAS WHERE TXT_CAS = 'VARNESIA' AND TXT_EUS = 'VARNESIA'"),
              "1");
    EXPECT_EQ(ref.value("SELECT TXT_CAS || '/' || TXT_EUS FROM LISTA_MESES WHERE CODIGO = '12'"), "DICIEMBRE/ABENDUA");
    EXPECT_EQ(ref.value("SELECT TXT_CAS FROM LISTA_PAISES WHERE CODIGO = '724'"), "ESPAÑA");
    EXPECT_EQ(ref.value("SELECT TXT_CAS FROM LISTA_SIGLAS WHERE CODIGO = 'CL'"), "CALLE");
}

// The country list is ISO 3166-1 as it stood in the form's year: the codes of
// 2005, territories included, and none of those created later.
TEST_F(Reference, CountriesAreEveryIsoCodeOfTheFormsYear) {
    EXPECT_EQ(ref.value("SELECT COUNT(*) FROM LISTA_PAISES"), "240");
    EXPECT_EQ(ref.value("SELECT COUNT(*) FROM LISTA_PAISES WHERE CODIGO NOT GLOB '[0-9][0-9][0-9]'"), "0");
    const std::pair<const char *, const char *> territories[] = {
        {"275", "PALESTINA"},           {"234", "ISLAS FEROE"},
        {"312", "GUADALUPE"},           {"316", "GUAM"},
        {"474", "MARTINICA"},           {"533", "ARUBA"},
        {"540", "NUEVA CALEDONIA"},     {"530", "ANTILLAS NEERLANDESAS"},
        {"891", "SERBIA Y MONTENEGRO"}, {"248", "ISLAS ÅLAND"},
    };
    for (const auto &[code, name] : territories)
        EXPECT_EQ(ref.value(QStringLiteral("SELECT TXT_CAS FROM LISTA_PAISES WHERE CODIGO = '%1'").arg(code)),
                  QString::fromUtf8(name))
            << code;
    // Guernsey, Jersey, Man, Serbia, Montenegro (2006), Saint Barthélemy, Saint
    // Martin (2007), Curaçao, Sint Maarten, Bonaire (2010), South Sudan (2011).
    EXPECT_EQ(ref.value("SELECT COUNT(*) FROM LISTA_PAISES WHERE CODIGO IN "
                        "('831','832','833','688','499','652','663','531','534','535','728')"),
              "0");
}

// ---- activity headings ----

TEST_F(Reference, EpigraphSectionsAreNumberedWithoutGapsAndOpenBeforeTheirHeadings) {
    const auto rows = ref.rows("SELECT CODIGO, EPI_PAN FROM LISTA_EPIGRAFES ORDER BY CODIGO");
    ASSERT_FALSE(rows.isEmpty());
    int section = 0;
    QStringList lastSection;
    for (const Row &r : rows) {
        const QString code = r[0];
        ASSERT_EQ(code.size(), 6) << code.toStdString();
        ASSERT_NE(code[0], u'0') << "a leading zero is never found by number";
        const int digit = code.left(1).toInt();
        if (code.endsWith(QLatin1String("00000"))) {
            EXPECT_EQ(digit, section + 1) << "sections numbered 1, 2, 3 ... without gaps";
            section = digit;
            lastSection.clear();
        } else {
            EXPECT_EQ(digit, section) << code.toStdString() << " is filed under the section opened last";
            lastSection << code;
        }
    }
    EXPECT_EQ(section, 4);
    // In the fourth section the second-to-last heading is other activities.
    ASSERT_GE(lastSection.size(), 2);
    EXPECT_EQ(lastSection[lastSection.size() - 2], "490000");
}

TEST_F(Reference, EveryHeadingPrintsACodeThePrintModuleAccepts) {
    // A heading's printed code is EPI_PAN, or its CODIGO when EPI_PAN is empty.
    // The print module keeps its digits and wants five or more, the first one
    // the section (0 to 4); the printed box holds eight characters.
    const auto rows = ref.rows("SELECT CODIGO, EPI_PAN FROM LISTA_EPIGRAFES WHERE CODIGO % 100000 <> 0");
    ASSERT_FALSE(rows.isEmpty());
    for (const Row &r : rows) {
        const QString printed = r[1].isEmpty() ? r[0] : r[1];
        QString digits;
        for (QChar c : printed)
            if (c.isDigit()) digits += c;
        EXPECT_GE(digits.size(), 5) << r[0].toStdString() << " prints " << printed.toStdString();
        EXPECT_TRUE(!digits.isEmpty() && digits[0] >= u'0' && digits[0] <= u'4') << r[0].toStdString();
        EXPECT_EQ(digits.left(1), r[0].left(1)) << r[0].toStdString() << ": the printed section is the heading's";
        EXPECT_LE(printed.size(), 8) << r[0].toStdString();
    }
}

TEST_F(Reference, EpigraphsNamedByTheValidationsCarryTheirRegimeFlags) {
    struct Heading {
        const char *code;
        const char *pan;
        int sim, agr, mod, com, exento;
    };
    const Heading headings[] = {
        {"101100", "", 1, 1, 0, 0, 0},                                 // livestock: simplified and agriculture regimes
        {"101200", "", 1, 1, 0, 0, 0}, {"201100", "", 0, 0, 0, 0, 0},  // professionals: general regime only
        {"165940", "", 0, 0, 1, 1, 0},  // retail of books: modules and retail-trade regime
        {"186110", "", 0, 0, 0, 0, 1},  // renting dwellings: exempt
    };
    for (const Heading &h : headings) {
        const auto r = ref.rows(QStringLiteral("SELECT EPI_PAN, IVA_SIM, IVA_AGR, REN_MOD, IVA_COM_MIN, EXENTO_IVA "
                                               "FROM LISTA_EPIGRAFES WHERE CODIGO = %1")
                                    .arg(h.code));
        ASSERT_EQ(r.size(), 1) << h.code;
        EXPECT_EQ(r[0], (Row{h.pan, QString::number(h.sim), QString::number(h.agr), QString::number(h.mod),
                             QString::number(h.com), QString::number(h.exento)}))
            << h.code;
    }
    // Every heading of the official tariff has its short and long texts in both languages.
    expectNone(ref,
               "SELECT CODIGO FROM LISTA_EPIGRAFES WHERE TRIM(TXT_CAS) = '' OR TRIM(TXT_EUS) = '' OR "
               "TRIM(TXT_CAS_EXT) = '' OR TRIM(TXT_EUS_EXT) = '' OR LENGTH(TXT_CAS) > 40 OR LENGTH(TXT_EUS) > 40",
               "headings with missing or over-long texts");
}

TEST_F(Reference, HeadingCodesHaveTheTypeTheirReadersDeclare) {
    // The declaration's heading is read as a 32-bit integer; an activity's
    // and an entity's heading codes, the list row key that reselects an
    // activity and every printed code ("165940", "000000") are read as text.
    struct Code {
        const char *object, *property, *type;
    };
    const Code codes[] = {
        {"DECLARACION", "EPI_COD", "LNG"},      {"DECLARACION", "EPI_PAN", "STR"},
        {"DECLARACION", "ACT_PPAL_PAN", "STR"}, {"ACTIVIDAD", "AE_EPI", "STR"},
        {"ACTIVIDAD", "AE_EPI_PAN", "STR"},     {"ENTIDAD", "ENT_EPIGRAFE", "STR"},
        {"LST07_ITEM", "EPIGRAFE", "STR"},      {"LST07_ITEM", "EPIGRAFE_PAN", "STR"},
    };
    for (const Code &c : codes)
        EXPECT_EQ(ref.value(QStringLiteral("SELECT TIPO FROM OBJETOS WHERE OBJETO = '%1' AND CAMPO = '%2'")
                                .arg(c.object, c.property)),
                  c.type)
            << c.object << "." << c.property;
}

// ---- the activity tariff ----

// A tariff code is the section digit, the three group digits (division,
// agrupación, group), the heading digit and the sub-heading digit; a level's
// code is its own digits followed by zeros. Where two levels would share a
// code the more specific one holds it: groups 130, 330 and 420 over
// agrupaciones 13, 33 and 42, agrupación 50 over division 5 (150000) and
// heading 506.0 over group 506 (150600); division 0 of sections 1 and 2 has
// no row, its code is the section's. Section 4 holds headings of our own,
// outside the tariff.
enum class Nivel { Seccion, Division, Agrupacion, Grupo, Epigrafe, Subepigrafe, Propio };
constexpr int kNiveles = 7;
const char *const kNombresNivel[kNiveles] = {"section",  "divisions",    "agrupaciones", "groups",
                                             "headings", "sub-headings", "own headings"};

Nivel nivel(const QString &c) {
    if (c.mid(1) == u"00000") return Nivel::Seccion;
    if (c[0] == u'4') return Nivel::Propio;
    if (c[5] != u'0') return Nivel::Subepigrafe;
    if (c[4] != u'0' || c == u"150600") return Nivel::Epigrafe;
    static const QSet<QString> gruposSobreAgrupacion = {"113000", "133000", "142000"};
    if (c[3] != u'0' || gruposSobreAgrupacion.contains(c)) return Nivel::Grupo;
    if (c[2] != u'0' || c == u"150000") return Nivel::Agrupacion;
    return Nivel::Division;
}

// The code of the level a row hangs from; empty when it hangs from its
// section (division 0 has no row of its own, section 3 has no divisions).
// A level whose code the row itself holds is passed over: 506.0 hangs from
// agrupación 50, and agrupación 50 from section 1.
QString padre(const QString &c, Nivel n) {
    QString p;
    switch (n) {
    case Nivel::Subepigrafe: p = c.left(5) + u'0'; break;
    case Nivel::Epigrafe: p = c.left(4) + QStringLiteral("00"); break;
    case Nivel::Grupo: p = c.left(3) + QStringLiteral("000"); break;
    case Nivel::Agrupacion: p = c[1] == u'0' ? QString() : c.left(2) + QStringLiteral("0000"); break;
    default: return {};
    }
    return p == c ? padre(c, static_cast<Nivel>(static_cast<int>(n) - 1)) : p;
}

// The published tariff of sections 1 to 3 (the build's source of the rows),
// read on its own: each row's code, and which row holds a code two levels
// would share.
struct FilaPublicada {
    QString seccion, tipo, codigo, titulo, clave;
    Nivel nivel = Nivel::Seccion;
};
struct TarifaPublicada {
    QList<FilaPublicada> filas;
    QMap<QString, FilaPublicada> titulares;  // code -> the row holding it
};

const TarifaPublicada &tarifaPublicada() {
    static const TarifaPublicada t = [] {
        TarifaPublicada r;
        QFile f(QStringLiteral(CV_TARIFA_PUBLICADA));
        if (!f.open(QIODevice::ReadOnly)) return r;
        const QStringList lineas = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        const QHash<QString, Nivel> niveles = {{"division", Nivel::Division},
                                               {"agrupacion", Nivel::Agrupacion},
                                               {"grupo", Nivel::Grupo},
                                               {"epigrafe", Nivel::Epigrafe}};
        for (const QString &linea : lineas.mid(1)) {
            const QStringList c = linea.split(u'\t');
            if (c.size() != 4) continue;
            FilaPublicada p{c[0], c[1], c[2], c[3].trimmed(), {}, niveles.value(c[1], Nivel::Seccion)};
            p.clave = (p.seccion + QString(p.codigo).remove(u'.')).leftJustified(6, u'0');
            r.filas << p;
            if (p.clave.mid(1) == u"00000") continue;  // division 0: the section's row
            auto it = r.titulares.find(p.clave);
            if (it == r.titulares.end())
                r.titulares.insert(p.clave, p);
            else if (p.nivel > it->nivel)
                *it = p;
        }
        return r;
    }();
    return t;
}

// The codes and code prefixes that the program's rules and screens name, as
// found in their sources, each with a word of the title it must carry for
// the rule to mean what it says. A prefix names the level its digits spell
// (1861 is group 861, 16155 heading 615.5): that row must be there.
struct CodigoNombrado {
    const char *codigo, *titulo, *donde;
};
const CodigoNombrado kCodigosNombrados[] = {
    {"442000", "personas físicas", "Aplicabilidad036.cpp: no income-tax section for a person without activity"},
    {"1860", "alquiler de bienes inmuebles", "ReglasDefinitiva.cpp, F_CAUSA.cpp: letting, no income-tax section"},
    {"1861", "alquiler de bienes inmuebles", "ReglasDefinitiva.cpp, F_CAUSA.cpp"},
    {"1862", "alquiler de bienes inmuebles", "ReglasDefinitiva.cpp, F_CAUSA.cpp"},
    {"1656", "bienes usados", "clsReglasHabilitacion.cpp: the VAT regime of used goods and works of art"},
    {"16155", "obras de arte", "clsReglasHabilitacion.cpp: the VAT regime of used goods and works of art"},
    {"16156", "galerías de arte", "clsReglasHabilitacion.cpp: the VAT regime of used goods and works of art"},
    {"16591", "antigüedades", "clsReglasHabilitacion.cpp: the VAT regime of used goods and works of art"},
    {"1755", "agencias de viajes", "clsReglasHabilitacion.cpp: the VAT regime of travel agencies"},
    {"490000", "otras actividades", "DialogoEpigrafes.h, F_DEC_037.h: the heading with a typed description"},
};

TEST_F(Reference, EveryCodeTheRulesAndScreensNameIsATariffRowWithItsOwnTitle) {
    for (const CodigoNombrado &n : kCodigosNombrados) {
        const QString codigo = QString::fromLatin1(n.codigo).leftJustified(6, u'0');
        const auto r = ref.rows(QStringLiteral("SELECT TXT_CAS, TXT_EUS, TXT_CAS_EXT, TXT_EUS_EXT FROM LISTA_EPIGRAFES "
                                               "WHERE CODIGO = %1")
                                    .arg(codigo));
        if (r.size() != 1) {
            ADD_FAILURE() << n.codigo << " (" << n.donde << ") has no row " << codigo.toStdString();
            continue;
        }
        EXPECT_TRUE(r[0][2].contains(QString::fromUtf8(n.titulo), Qt::CaseInsensitive))
            << n.codigo << " (" << n.donde << ") is " << r[0][2].toStdString();
        for (const QString &t : r[0]) EXPECT_FALSE(t.trimmed().isEmpty()) << codigo.toStdString();
    }
}

TEST_F(Reference, TheActivityTariffIsWellFormedLevelByLevel) {
    const auto rows = ref.rows("SELECT CODIGO, typeof(CODIGO) FROM LISTA_EPIGRAFES ORDER BY CODIGO");
    QSet<QString> codigos;
    for (const Row &r : rows) codigos.insert(r[0]);
    EXPECT_EQ(codigos.size(), rows.size()) << "codes are unique";
    std::map<int, std::array<int, kNiveles>> cuenta;
    QStringList divisiones;
    for (const Row &r : rows) {
        const QString &c = r[0];
        EXPECT_EQ(r[1], "integer") << c.toStdString();
        ASSERT_TRUE(QRegularExpression(QStringLiteral("^[1-4]\\d{5}$")).match(c).hasMatch()) << c.toStdString();
        const Nivel n = nivel(c);
        ++cuenta[c.left(1).toInt()][static_cast<int>(n)];
        if (n == Nivel::Division) {
            EXPECT_NE(c[0], u'3') << c.toStdString() << ": section 3 is not divided into divisions";
            divisiones << c;
        }
        const QString p = padre(c, n);
        EXPECT_TRUE(p.isEmpty() || codigos.contains(p))
            << c.toStdString() << " hangs from " << p.toStdString() << ", which the tariff does not hold";
    }
    // Every division the table holds has its groups.
    for (const QString &d : divisiones) {
        const bool conGrupos = std::any_of(codigos.begin(), codigos.end(), [&](const QString &c) {
            return c.startsWith(d.left(2)) && nivel(c) == Nivel::Grupo;
        });
        EXPECT_TRUE(conGrupos) << "division " << d.toStdString() << " has no groups";
    }
    // The counts, for the data README: the published list less the codes two
    // levels share, level by level, and our own section 4.
    std::map<int, std::array<int, kNiveles>> publicadas;
    for (const FilaPublicada &p : tarifaPublicada().titulares)
        ++publicadas[p.seccion.toInt()][static_cast<int>(p.nivel)];
    publicadas[4][static_cast<int>(Nivel::Propio)] = 6;
    ASSERT_EQ(publicadas.size(), 4u) << "the published list " << CV_TARIFA_PUBLICADA << " was not read";
    for (const auto &[seccion, porNivel] : cuenta) {
        QStringList partes;
        int total = 0;
        for (int i = 1; i < kNiveles; ++i) {
            total += porNivel[i];
            if (porNivel[i])
                partes << QStringLiteral("%1 %2").arg(porNivel[i]).arg(QString::fromLatin1(kNombresNivel[i]));
            EXPECT_EQ(porNivel[i], publicadas[seccion][i]) << "section " << seccion << " " << kNombresNivel[i];
        }
        const QString linea =
            QStringLiteral("%1 rows below its header: %2").arg(total).arg(partes.join(QStringLiteral(", ")));
        RecordProperty("section_" + std::to_string(seccion), linea.toStdString());
        std::cout << "[  tariff  ] section " << seccion << ": " << linea.toStdString() << "\n";
    }
    EXPECT_EQ(cuenta.size(), 4u);
}

// Every row of the published tariff is a row of ours with its published
// title, whole; a code two levels share is held by the more specific one.
TEST_F(Reference, EveryPublishedRowIsATariffRowWithItsPublishedTitle) {
    const TarifaPublicada &t = tarifaPublicada();
    ASSERT_EQ(t.filas.size(), 1431) << CV_TARIFA_PUBLICADA;
    QHash<QString, QString> titulos;
    for (const Row &r : ref.rows("SELECT CODIGO, TXT_CAS_EXT FROM LISTA_EPIGRAFES")) titulos.insert(r[0], r[1]);
    for (const FilaPublicada &p : t.filas) {
        const QString quien = QStringLiteral("%1 %2 %3").arg(p.seccion, p.tipo, p.codigo);
        ASSERT_TRUE(titulos.contains(p.clave)) << quien.toStdString() << " has no row " << p.clave.toStdString();
        if (p.clave.mid(1) == u"00000") continue;  // division 0: the section's own row
        const FilaPublicada &titular = t.titulares[p.clave];
        if (titular.tipo != p.tipo) {
            std::cout << "[  tariff  ] " << p.clave.toStdString() << " is held by " << titular.tipo.toStdString() << " "
                      << titular.codigo.toStdString() << ", not by " << quien.toStdString() << "\n";
            continue;
        }
        EXPECT_EQ(titulos[p.clave], p.titulo) << quien.toStdString();
    }
}

// No code outside the published list but the section rows and our section 4.
TEST_F(Reference, NoTariffCodeIsOutsideThePublishedListButOurOwn) {
    const TarifaPublicada &t = tarifaPublicada();
    ASSERT_FALSE(t.titulares.isEmpty()) << CV_TARIFA_PUBLICADA;
    for (const Row &r : ref.rows("SELECT CODIGO FROM LISTA_EPIGRAFES WHERE CODIGO < 400000 AND CODIGO % 100000 <> 0"))
        EXPECT_TRUE(t.titulares.contains(r[0])) << r[0].toStdString() << " is not in the published tariff";
}

// The lengths of the fields that store or print a heading's short title: the
// object table's, the print layouts' and the barcode record formats'.
struct LongitudCampo {
    QString donde;
    int longitud;
};
QList<LongitudCampo> longitudesDeLaDescripcion(const Db &ref) {
    QList<LongitudCampo> out;
    for (const Row &r : ref.rows("SELECT OBJETO || '.' || CAMPO, LON_EXT, LON_SAL FROM OBJETOS WHERE "
                                 "(OBJETO = 'DECLARACION' AND CAMPO IN ('EPI_DES', 'ACT_PPAL_DES')) OR "
                                 "(OBJETO IN ('ACTIVIDAD', 'LST07_ITEM') AND CAMPO = 'AE_DES')"))
        out << LongitudCampo{QStringLiteral("OBJETOS ") + r[0], qMin(r[1].toInt(), r[2].toInt())};
    const QStringList propiedades = {QStringLiteral("EPI_DES"), QStringLiteral("ACT_PPAL_DES"),
                                     QStringLiteral("AE_DES")};
    for (const char *fichero : {"DEF_IMP.TXT", "F_PDF.TXT", "F_ENT.TXT"}) {
        QFile f(data_test::stagedFile("MODIMP/_PRN/") + QString::fromLatin1(fichero));
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "no staged " << fichero;
            continue;
        }
        for (const QByteArray &linea : f.readAll().split('\n')) {
            const QString l = QString::fromLatin1(linea).trimmed();
            if (l.startsWith(QLatin1String("C@"))) {  // a printed field: ...@object@property@length@...
                const QStringList c = l.split(u'@');
                if (c.size() > 13 && propiedades.contains(c[12]))
                    out << LongitudCampo{QStringLiteral("%1 page %2 %3").arg(fichero, c[1], c[12]), c[13].toInt()};
            } else if (l.contains(u'|')) {  // a record field: record | counter | name | type | length | ...
                const QStringList c = l.split(u'|');
                if (c.size() > 4 && propiedades.contains(c[2].trimmed()))
                    out << LongitudCampo{QStringLiteral("%1 %2 %3").arg(fichero, c[0].trimmed(), c[2].trimmed()),
                                         c[4].trimmed().toInt()};
            }
        }
    }
    return out;
}

// A short title is a whole phrase: it does not stop on a joining word, a
// comma or a hyphen, its brackets are closed, and it is not its long title
// cut at the last word that fits the field (a bracketed qualifier may go).
QString faltaDeFrase(const QString &corto, const QString &largo, int limite) {
    static const QSet<QString> enlaces = {"Y",   "E",   "O",   "U",   "NI",  "DE",  "DEL",  "LA",   "LAS", "EL",
                                          "LOS", "A",   "AL",  "EN",  "CON", "SIN", "POR",  "PARA", "SU",  "SUS",
                                          "UN",  "UNA", "QUE", "ETA", "EDO", "ALA", "ZEIN", "BESTE"};
    if (QRegularExpression(QStringLiteral("[,;:/\\-(]$")).match(corto).hasMatch())
        return QStringLiteral("ends on a sign");
    if (enlaces.contains(corto.section(u' ', -1))) return QStringLiteral("ends on a joining word");
    if (corto.count(u'(') != corto.count(u')')) return QStringLiteral("leaves a bracket open");
    const QString l = largo.toUpper();
    if (l.startsWith(corto + u' ')) {
        const QString siguiente = l.mid(corto.size() + 1).section(u' ', 0, 0);
        if (!siguiente.startsWith(u'(') && corto.size() + 1 + siguiente.size() > limite)
            return QStringLiteral("is its long title cut where the field ends");
    }
    return {};
}

TEST_F(Reference, EveryTariffRowHasBothLanguagesInTheLengthsTheyAreShownIn) {
    // The short title is what a declaration stores and prints: it fits the
    // shortest of the fields that hold it, in characters the printed files
    // can carry (Windows-1252), as a whole phrase. The long one is the
    // published title whole (the choosers show what their line cannot hold
    // in a tooltip). Basque titles are translated, never copied.
    const QList<LongitudCampo> campos = longitudesDeLaDescripcion(ref);
    ASSERT_GE(campos.size(), 4 + 3);
    int limite = 1000;
    QStringList fuentes;
    for (const LongitudCampo &c : campos) {
        EXPECT_GT(c.longitud, 0) << c.donde.toStdString();
        limite = qMin(limite, c.longitud);
        fuentes << QStringLiteral("%1 %2").arg(c.donde).arg(c.longitud);
    }
    std::cout << "[  tariff  ] short titles fit " << limite
              << " characters: " << fuentes.join(QStringLiteral("; ")).toStdString() << "\n";
    for (const char *columna : {"TXT_CAS", "TXT_EUS", "TXT_CAS_EXT", "TXT_EUS_EXT"})
        expectNone(ref,
                   QStringLiteral("SELECT CODIGO, %1 FROM LISTA_EPIGRAFES WHERE TRIM(%1) = '' OR %1 <> TRIM(%1) OR "
                                  "%1 LIKE '%  %'")
                       .arg(QString::fromLatin1(columna)),
                   columna);
    for (const Row &r : ref.rows("SELECT CODIGO, TXT_CAS, TXT_CAS_EXT, TXT_EUS, TXT_EUS_EXT FROM LISTA_EPIGRAFES")) {
        for (int i : {1, 3}) {
            const QString &corto = r[i];
            EXPECT_LE(corto.size(), limite) << r[0].toStdString() << " " << corto.toStdString();
            EXPECT_TRUE(platform::fitsAnsi(corto)) << r[0].toStdString() << " " << corto.toStdString();
            EXPECT_EQ(corto, corto.toUpper()) << r[0].toStdString();
            const QString falta = faltaDeFrase(corto, r[i + 1], limite);
            EXPECT_TRUE(falta.isEmpty()) << r[0].toStdString() << " \"" << corto.toStdString() << "\" "
                                         << falta.toStdString() << " (\"" << r[i + 1].toStdString() << "\")";
        }
    }
    expectNone(ref, "SELECT CODIGO, TXT_CAS_EXT FROM LISTA_EPIGRAFES WHERE TXT_CAS_EXT = TXT_EUS_EXT COLLATE NOCASE",
               "Basque titles that are the Spanish ones");
}

TEST_F(Reference, TariffRegimeMarksAreWhatTheValidationsAssume) {
    for (const char *marca : {"IVA_SIM", "IVA_AGR", "REN_MOD", "IVA_COM_MIN", "PROPIO", "EXENTO_IVA"})
        expectNone(ref,
                   QStringLiteral("SELECT CODIGO, %1 FROM LISTA_EPIGRAFES WHERE typeof(%1) <> 'integer' OR "
                                  "%1 NOT IN (0, 1)")
                       .arg(QString::fromLatin1(marca)),
                   marca);
    expectNone(ref, "SELECT CODIGO FROM LISTA_EPIGRAFES WHERE PROPIO <> (CODIGO >= 400000)",
               "own headings outside section 4, or tariff headings in it");
    // The simplified and agriculture VAT regimes, the retail-trade regime and
    // income tax by modules are for business activities: the enabling rules
    // offer them by these marks.
    expectNone(ref,
               "SELECT CODIGO FROM LISTA_EPIGRAFES WHERE CODIGO >= 200000 AND "
               "IVA_SIM + IVA_AGR + REN_MOD + IVA_COM_MIN > 0",
               "professional, artistic or own headings in a business regime");
    expectNone(ref, "SELECT CODIGO FROM LISTA_EPIGRAFES WHERE IVA_AGR = 1 AND CODIGO NOT BETWEEN 100001 AND 109999",
               "the agriculture regime outside livestock farming (division 0)");
    expectNone(ref, "SELECT CODIGO FROM LISTA_EPIGRAFES WHERE IVA_COM_MIN = 1 AND CODIGO NOT BETWEEN 160000 AND 169999",
               "the retail-trade regime outside trade (division 6)");
    expectNone(ref, "SELECT CODIGO FROM LISTA_EPIGRAFES WHERE EXENTO_IVA = 1 AND IVA_SIM + IVA_AGR + IVA_COM_MIN > 0",
               "exempt activities in a VAT regime");
    // A division or agrupación row carries a mark only when every row under it does.
    const char *const marcas[] = {"IVA_SIM", "IVA_AGR", "REN_MOD", "IVA_COM_MIN", "EXENTO_IVA"};
    const auto rows = ref.rows(
        "SELECT CODIGO, IVA_SIM, IVA_AGR, REN_MOD, IVA_COM_MIN, EXENTO_IVA FROM LISTA_EPIGRAFES "
        "WHERE CODIGO < 400000 AND CODIGO % 100000 <> 0 ORDER BY CODIGO");
    for (const Row &alto : rows) {
        const Nivel n = nivel(alto[0]);
        if (n != Nivel::Division && n != Nivel::Agrupacion) continue;
        const QString prefijo = alto[0].left(n == Nivel::Division ? 2 : 3);
        for (int i = 1; i < alto.size(); ++i) {
            if (alto[i] != u"1") continue;
            const auto sin = std::find_if(rows.begin(), rows.end(),
                                          [&](const Row &r) { return r[0].startsWith(prefijo) && r[i] != u"1"; });
            EXPECT_TRUE(sin == rows.end()) << alto[0].toStdString() << " carries " << marcas[i - 1] << ", which "
                                           << (sin == rows.end() ? "" : sin->at(0).toStdString()) << " has not";
        }
    }
}

// ---- messages ----

// The message codes the main program asks for, as its sources spell them:
// a group and a number or a named constant, given to strMensaje or
// strObtenerMensaje, or to a function or lambda that passes its own number
// parameter on to them. A code computed at run time is not seen here.
struct CodigosMensaje {
    QSet<QString> codigos;  // "GROUP NUMBER"
    QStringList llamadas;   // call sites read, for the failure message
};

CodigosMensaje codigosDeMensajes() {
    static const QRegularExpression kLlamada(
        QStringLiteral("\\b(?:strMensaje|strObtenerMensaje)\\(QStringLiteral\\(\"([A-Z]+)\"\\),\\s*(\\w+)"));
    static const QRegularExpression kConstante(QStringLiteral("\\b(k\\w+)\\s*=\\s*(\\d+)\\s*;"));
    QHash<QString, QString> textos;  // file -> content
    QHash<QString, QString> constantes;
    for (const char *carpeta : {"apps/corvane/lib", "apps/corvane/forms"}) {
        QDirIterator it(QStringLiteral(CV_DATA_SOURCE_DIR "/../") + QString::fromLatin1(carpeta),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QString texto = QString::fromUtf8(f.readAll());
            textos.insert(it.fileName(), texto);
            for (auto m = kConstante.globalMatch(texto); m.hasNext();) {
                const auto c = m.next();
                constantes.insert(c.captured(1), c.captured(2));
            }
        }
    }
    const auto numero = [&](const QString &argumento) {
        bool esNumero = false;
        argumento.toInt(&esNumero);
        return esNumero ? argumento : constantes.value(argumento);
    };
    CodigosMensaje r;
    for (auto t = textos.constBegin(); t != textos.constEnd(); ++t) {
        for (auto m = kLlamada.globalMatch(*t); m.hasNext();) {
            const auto llamada = m.next();
            const QString grupo = llamada.captured(1), argumento = llamada.captured(2);
            r.llamadas << QStringLiteral("%1: %2 %3").arg(t.key(), grupo, argumento);
            if (const QString n = numero(argumento); !n.isEmpty()) {
                r.codigos.insert(grupo + u' ' + n);
                continue;
            }
            // A parameter: the nearest function or lambda above that takes
            // it, and the numbers its callers give in that place.
            const QString antes = t->left(llamada.capturedStart());
            const QRegularExpression firma(
                QStringLiteral("\\b(\\w+)\\s*(?:=\\s*\\[&\\]\\s*)?\\(([^()]*\\bint(?:32_t)?\\s+%1\\b)")
                    .arg(QRegularExpression::escape(argumento)));
            QRegularExpressionMatch ultima;
            for (auto f = firma.globalMatch(antes); f.hasNext();) ultima = f.next();
            if (!ultima.hasMatch()) continue;  // a local variable: computed
            const QString funcion = ultima.captured(1);
            const int posicion = ultima.captured(2).count(u',');
            const QRegularExpression usos(QStringLiteral("\\b%1\\(([^()]*)").arg(funcion));
            // A lambda is called in its own file only; a function anywhere.
            const bool lambda = ultima.captured(0).contains(u'[');
            for (const QString &texto : lambda ? QStringList{*t} : textos.values()) {
                for (auto u = usos.globalMatch(texto); u.hasNext();) {
                    const QStringList argumentos = u.next().captured(1).split(u',');
                    if (argumentos.size() > posicion)
                        if (const QString n = numero(argumentos[posicion].trimmed()); !n.isEmpty())
                            r.codigos.insert(grupo + u' ' + n);
                }
            }
        }
    }
    return r;
}

TEST_F(Reference, MessagesTheProgramShowsAreThereInBothLanguages) {
    EXPECT_NE(ref.value("SELECT COUNT(*) FROM MENSAJES WHERE OBJETO = 'CON'"), "0") << "the global and local group";
    const CodigosMensaje usados = codigosDeMensajes();
    ASSERT_GT(usados.codigos.size(), 40) << "the sources were not read:\n  " << usados.llamadas.join(u'\n');
    // Codes the program passes on through a field or an enumeration (the
    // record classes' CLS messages, the print hand-off's IMP ones), which
    // the scan does not follow; an entry goes once the scan sees it.
    const QStringList calculados = {"CLS 2",  "CLS 3",  "CLS 4", "CLS 5", "CLS 6",  "CLS 7", "CLS 8",
                                    "PAN 13", "PAN 14", "IMP 1", "IMP 2", "IMP 3",  "IMP 4", "IMP 5",
                                    "IMP 6",  "IMP 7",  "IMP 8", "IMP 9", "IMP 10", "IMP 11"};
    for (const QString &m : calculados) EXPECT_FALSE(usados.codigos.contains(m)) << m << " is found by the scan now";
    QSet<QString> todos = usados.codigos;
    for (const QString &m : calculados) todos.insert(m);
    for (const QString &m : todos) {
        const QStringList p = m.split(u' ');
        EXPECT_EQ(ref.value(QStringLiteral("SELECT COUNT(*) FROM MENSAJES WHERE OBJETO = '%1' AND CODIGO = %2 AND "
                                           "TRIM(TXT_CAS) <> '' AND TRIM(TXT_EUS) <> ''")
                                .arg(p[0], p[1])),
                  "1")
            << "message " << m << ", which the main program shows, has no row with both texts in "
            << "data/referencia/MENSAJES.*.tsv";
    }
}

// The backup manager's windows and boxes ask for their texts by code, as a
// literal "M_..." of its sources.
TEST_F(Reference, EveryTextTheBackupManagerShowsIsThereInBothLanguages) {
    static const QRegularExpression kCodigo(QStringLiteral("\"(M_[A-Z0-9_]+)\""));
    QSet<QString> codigos;
    QDirIterator it(QStringLiteral(CV_DATA_SOURCE_DIR "/../src/backup"),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly)) continue;
        for (auto m = kCodigo.globalMatch(QString::fromUtf8(f.readAll())); m.hasNext();)
            codigos.insert(m.next().captured(1));
    }
    ASSERT_GT(codigos.size(), 20) << "the sources of src/backup were not read";
    for (const QString &codigo : codigos) {
        const bool enAmbosIdiomas =
            ref.value(QStringLiteral("SELECT COUNT(*) FROM COPIASEGURIDAD_MENSAJES WHERE CODIGO = "
                                     "'%1' AND TRIM(DES_CAS) <> '' AND TRIM(DES_EUS) <> ''")
                          .arg(codigo)) == u"1";
        EXPECT_TRUE(enAmbosIdiomas) << "text " << codigo.toStdString()
                                    << ", which the backup manager shows, has no row with both texts in "
                                    << "data/referencia/COPIASEGURIDAD_MENSAJES.tsv";
    }
}

// ---- error definitions ----

// The loader accepts a type in any case and with blanks, but the error list
// tells grave errors and warnings by the stored text itself: a grave error
// stored as " grave " would never stop a declaration.
TEST_F(Reference, ErrorTypesAreStoredExactlyAsTheErrorListComparesThem) {
    expectNone(ref,
               "SELECT CODIGO, TIPO FROM LISTA_ERRORES WHERE TIPO COLLATE BINARY NOT IN ('GRAVE', 'AVISO', 'MENSAJE')",
               "error types not stored in upper case without blanks");
}

// ---- the working template and the network-control database ----

class Working : public ::testing::Test {
protected:
    Db ref{data_test::referencePath()};
    Db work{data_test::workingTemplatePath()};
};

TEST_F(Working, EveryMappedTableAndFieldExists) {
    for (const Row &r : ref.rows("SELECT DISTINCT TABLA, CAMPO, CONEXION FROM INTERFACES_BAS")) {
        const QStringList columns = work.columns(r[0]);
        ASSERT_FALSE(columns.isEmpty()) << "no table or view " << r[0].toStdString() << " for " << r[2].toStdString();
        EXPECT_TRUE(columns.contains(r[1], Qt::CaseInsensitive))
            << "no column " << r[0].toStdString() << "." << r[1].toStdString() << " in the working template for "
            << r[2].toStdString() << " (data/trabajo/*.sql)";
    }
}

TEST_F(Working, MappedColumnsStoreTheTypeTheMappingWrites) {
    // A text bound to a number column would be stored as a number and lose
    // what makes it text; the lists read the views over these columns.
    const QHash<QString, QString> declared = {{"TXT", "TEXT"}, {"FEC", "DATE"}, {"NUM", "NUMERIC"}};
    for (const Row &r :
         ref.rows("SELECT DISTINCT TABLA, CAMPO, TIPO_BAS FROM INTERFACES_BAS WHERE CONEXION NOT LIKE 'LISTA_%'")) {
        const QString type = work.value(
            QStringLiteral("SELECT UPPER(type) FROM pragma_table_info('%1') WHERE name = '%2'").arg(r[0], r[1]));
        if (r[2] == "NUM")
            EXPECT_TRUE(type == "NUMERIC" || type == "INTEGER") << join(r) << " is " << type.toStdString();
        else
            EXPECT_EQ(type, declared.value(r[2])) << join(r);
    }
}

TEST_F(Working, ColumnsThatTheProgramNamesItselfExist) {
    // The print hand-off lists a declaration's annex rows, and the person
    // lookups search the role tables, by these columns.
    struct Columns {
        const char *table;
        QStringList columns;
    };
    const Columns named[] = {
        {"SOCIOS", {"NIF", "NOMBRE_DEC", "NIF_DEC"}},
        {"PARTICIPES", {"NIF", "NOMBRE_DEC", "NIF_DEC"}},
        {"AE_FUERA_TKV", {"EPIGRAFE", "DEC_NOMBRE", "DEC_NIF"}},
        {"ENT_REG_AT_REN", {"ENT_NIF", "DEC_NOMBRE", "DEC_NIF"}},
        {"DECLARANTES", {"NIF"}},
        {"REPRESENTANTES", {"NIF"}},
        {"PERSONAS", {"NIF", "NOM"}},
    };
    for (const Columns &c : named) {
        const QStringList have = work.columns(c.table);
        for (const QString &column : c.columns)
            EXPECT_TRUE(have.contains(column)) << c.table << "." << column.toStdString();
    }
}

TEST_F(Working, KeysOfTheMappedTablesAreTheMappingKeys) {
    // The statements find a record by its key fields; the table's primary key
    // is the same set, so a second record under one key is a duplicate.
    for (const Row &t : ref.rows("SELECT DISTINCT TABLA FROM INTERFACES_BAS WHERE CONEXION NOT LIKE 'LISTA_%'")) {
        QStringList pk;
        for (const Row &c :
             work.rows(QStringLiteral("SELECT name FROM pragma_table_info('%1') WHERE pk > 0 ORDER BY pk").arg(t[0])))
            pk << c[0];
        for (const Row &k :
             ref.rows(QStringLiteral("SELECT CONEXION, GROUP_CONCAT(CAMPO) FROM (SELECT * FROM INTERFACES_BAS "
                                     "WHERE TABLA = '%1' AND CLAVE = 'S' ORDER BY CAMPO) GROUP BY CONEXION")
                          .arg(t[0]))) {
            QStringList keys = k[1].split(u',');
            QStringList sortedPk = pk;
            keys.sort();
            sortedPk.sort();
            EXPECT_EQ(keys, sortedPk) << k[0].toStdString() << " on " << t[0].toStdString();
        }
    }
}

TEST(Databases, TextColumnsCompareWithoutCase) {
    for (const QString &path :
         {data_test::referencePath(), data_test::workingTemplatePath(), data_test::networkControlPath()}) {
        Db db(path);
        for (const Row &t :
             db.rows("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite%'")) {
            for (const QString &c : db.columns(t[0])) {
                const char *type = nullptr;
                const char *collation = nullptr;
                ASSERT_EQ(
                    sqlite3_table_column_metadata(db.handle(), nullptr, t[0].toUtf8().constData(),
                                                  c.toUtf8().constData(), &type, &collation, nullptr, nullptr, nullptr),
                    SQLITE_OK);
                if (QString::fromUtf8(type).compare(QLatin1String("TEXT"), Qt::CaseInsensitive) == 0) {
                    EXPECT_STREQ(collation, "NOCASE") << t[0].toStdString() << "." << c.toStdString();
                }
            }
        }
    }
}

TEST_F(Working, StoredQueriesAndProgressCatalogueAreInstalled) {
    for (const char *view : {"RESUMEN_DECLARANTES", "RESUMEN_PRESENTADOR"})
        EXPECT_EQ(
            work.value(
                QStringLiteral("SELECT COUNT(*) FROM sqlite_schema WHERE type = 'view' AND name = '%1'").arg(view)),
            "1")
            << view;
    EXPECT_EQ(work.value("SELECT GROUP_CONCAT([INDEX]) FROM (SELECT [INDEX] FROM DATOS_GRABADOS WHERE NIF = '' AND "
                         "NOMBRE_DECLARACION = '' AND GRABADOS = 'N' ORDER BY ORDEN)"),
              "0,1,13,2");
    EXPECT_EQ(work.value("SELECT COUNT(*) FROM CV_QUERYDEFS WHERE NAME = 'DATOS_GRABADOS_DECLARACION'"), "1");
}

TEST_F(Working, TheBackupReportHasAColumnForEveryFieldOfItsDeclarantQuery) {
    // The report shows the query's fields by position under its column definitions.
    QStringList columns;
    for (const Row &r : ref.rows("SELECT CAMPO FROM COPIASEGURIDAD_CAMPOS ORDER BY ORDEN")) columns << r.first();
    EXPECT_EQ(columns, work.columns("RESUMEN_DECLARANTES"));
    for (const char *code : {"M_CAPTION", "M_COPIA_SEGURIDAD", "M_FECHA", "M_DATOS_INTERNOS", "M_DATOS_PRESENTADOR",
                             "M_RESUMEN", "M_NUM", "M_ACEPTAR", "M_CANCELAR"})
        EXPECT_EQ(ref.value(QStringLiteral("SELECT COUNT(*) FROM COPIASEGURIDAD_MENSAJES WHERE CODIGO = '%1' AND "
                                           "TRIM(DES_CAS) <> '' AND TRIM(DES_EUS) <> ''")
                                .arg(code)),
                  "1")
            << code;
}

TEST(Databases, AreSingleFilesInDeleteJournalMode) {
    for (const QString &path :
         {data_test::referencePath(), data_test::workingTemplatePath(), data_test::networkControlPath()}) {
        Db db(path);
        EXPECT_EQ(db.value("PRAGMA journal_mode"), "delete") << path.toStdString();
        EXPECT_EQ(db.value("PRAGMA integrity_check"), "ok") << path.toStdString();
    }
}

TEST(WorkingCopy, ARepeatedDeclarationNameOfOneDeclarantIsADuplicateKey) {
    data_test::WorkingCopy copy;
    Db db(copy.path(), false);
    EXPECT_EQ(
        db.execute("INSERT INTO DECLARACIONES (NIF, NOMBRE_DECLARACION, MODELO) VALUES ('11111111H', 'ALTA', '036')"),
        SQLITE_DONE);
    // Text keys compare without case, as the names are typed.
    EXPECT_EQ(
        db.execute("INSERT INTO DECLARACIONES (NIF, NOMBRE_DECLARACION, MODELO) VALUES ('11111111H', 'alta', '037')"),
        SQLITE_CONSTRAINT_PRIMARYKEY);
    EXPECT_EQ(
        db.execute("INSERT INTO DECLARACIONES (NIF, NOMBRE_DECLARACION, MODELO) VALUES ('22222222J', 'ALTA', '036')"),
        SQLITE_DONE);
}

TEST(WorkingCopy, DeletingADeclarationTakesItsIntraCommunityChangeOfAddressAndProgressRows) {
    data_test::WorkingCopy copy;
    Db db(copy.path(), false);
    for (const char *sql :
         {"INSERT INTO DECLARACIONES (NIF, NOMBRE_DECLARACION, MODELO) VALUES ('11111111H', 'ALTA', '036')",
          "INSERT INTO DECLARACIONES (NIF, NOMBRE_DECLARACION, MODELO) VALUES ('11111111H', 'OTRA', '036')",
          "INSERT INTO OPERACIONES_INTRA (NIF, NOMBRE_DECLARACION) VALUES ('11111111H', 'ALTA')",
          "INSERT INTO OPERACIONES_INTRA (NIF, NOMBRE_DECLARACION) VALUES ('11111111H', 'OTRA')",
          "INSERT INTO CAMBIOS_DOMICILIO (NIF, NOMBRE_DECLARACION) VALUES ('11111111H', 'ALTA')",
          "INSERT INTO DATOS_GRABADOS (NIF, NOMBRE_DECLARACION, [INDEX], ORDEN, GRABADOS) VALUES ('11111111H', 'ALTA', "
          "0, 0, 'S')",
          "DELETE FROM DECLARACIONES WHERE NIF = '11111111H' AND NOMBRE_DECLARACION = 'ALTA'"})
        ASSERT_EQ(db.execute(sql), SQLITE_DONE) << sql;
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM OPERACIONES_INTRA"), "1");
    EXPECT_EQ(db.value("SELECT NOMBRE_DECLARACION FROM OPERACIONES_INTRA"), "OTRA");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM CAMBIOS_DOMICILIO"), "0");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM DATOS_GRABADOS WHERE NIF <> ''"), "0");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM DATOS_GRABADOS WHERE NIF = ''"), "4") << "the catalogue stays";
}

TEST(NetworkControl, ALockIsUniqueOnObjectAndValue) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TvokRED.MDB"));
    ASSERT_TRUE(QFile::copy(data_test::networkControlPath(), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    Db db(path, false);
    EXPECT_EQ(db.columns("BLOQUEOS"), (QStringList{"OBJETO", "VALOR", "USUARIO"}));
    EXPECT_EQ(db.execute("INSERT INTO BLOQUEOS VALUES ('DECLARANTE', '11111111H', 'PUESTO1')"), SQLITE_DONE);
    EXPECT_EQ(db.execute("INSERT INTO BLOQUEOS VALUES ('declarante', '11111111H', 'PUESTO2')"),
              SQLITE_CONSTRAINT_UNIQUE);
    EXPECT_EQ(db.execute("INSERT INTO BLOQUEOS VALUES ('DECLARANTE', '22222222J', 'PUESTO2')"), SQLITE_DONE);
}

}  // namespace

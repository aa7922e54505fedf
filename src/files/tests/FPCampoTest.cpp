/*
 * Checks a single field of a custom record format: how a value is fitted to its width, cut out of
 * a record, normalised for comparison, validated, listed as a row and kept in an ini section. The
 * first tests build fields in memory and run tables of cases over them, while the ini tests share
 * a fixture with a temporary folder. Messages are captured by a ScopedRecordingBoxes object, which
 * must exist before the call that shows a box. The comparison form links the two halves, since
 * loading applies it to the default value.
 */
#include "files/clsFPCampo.h"

#include "platform/IniFile.h"
#include "files/tests/FPTestSupport.h"
#include "testing/RecordingMessageBoxes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using core::Coleccion;
using files::clsFPCampo;
using testing_support::ScopedRecordingBoxes;

using fp_test::keyedTexts;
using fp_test::texts;
using fp_test::writeBytes;

namespace {

// Positions count from 1. Members not set here keep their constructor defaults, so a field is
// optional unless the test says otherwise. The name matters for output, where the value is looked
// up by it.
clsFPCampo field(const QString &type, int32_t start, int32_t length, const QString &name = QStringLiteral("IMPORTE")) {
    clsFPCampo c;
    c.strNombre = name;
    c.strTipo = type;
    c.lngPosicionInicial = start;
    c.lnglongitud = length;
    return c;
}

// Google Test creates a new fixture object for each test, so the folder and the recorded boxes are
// not shared, and the folder is removed when the object goes.
class FPCampoIni : public ::testing::Test {
protected:
    QString ini() const { return dir.filePath(QStringLiteral("formatos.ini")); }
    // The fallback text tells a key that is missing from one that is present with an empty value.
    QString key(const QString &section, const char *k) const {
        return platform::readIniString(ini(), section, QString::fromLatin1(k), QStringLiteral("<absent>"));
    }
    QTemporaryDir dir;
    ScopedRecordingBoxes boxes;
};

}  // namespace

TEST(FPCampo, NewFieldDefaults) {
    clsFPCampo c;
    EXPECT_EQ(c.strDescripcionEUS, "@");
    EXPECT_EQ(c.strTipo, "TXT");
    EXPECT_EQ(c.lngLongitudMaxima, -1);
    EXPECT_FALSE(c.booImportable);
    EXPECT_TRUE(c.booModificable);
    EXPECT_FALSE(c.booObligatorio);
    EXPECT_FALSE(c.booClave);
    // The end is start + length - 1, so a field with both at zero ends at -1.
    EXPECT_EQ(c.lngPosicionFinal(), -1);
}

// The value is found by field name and trimmed. For NUM the leading digits are kept, their leading
// zeros dropped and the rest filled with zeros on the left: "12A4" gives 12 and then 000012, with
// a box. A minus sign is no digit, so "-5" leaves nothing and gives 000000. TXT is cut or filled
// with blanks on the right. A missing value gives the filler without a box.
TEST(FPCampo, OutputValueIsFittedToTheFieldLength) {
    struct Case {
        const char *type;
        int32_t length;
        const char *value;  // nullptr: no item under the field's name
        QString output;
        QString boxText;  // empty: no box
    } cases[] = {
        {"NUM", 6, "12A4", "000012",
         "Intenta asignar un valor no numérico '12A4' al campo 'IMPORTE'.\r\nEl valor que será asignado será: '12'"},
        {"NUM", 6, "-5", "000000",
         "Intenta asignar un valor no numérico '-5' al campo 'IMPORTE'.\r\nEl valor que será asignado será: ''"},
        {"NUM", 6, nullptr, "000000", ""},
        {"NUM", 4, " 0001234 ", "1234", ""},  // only leading zeros are cut
        {"NUM", 4, "1234", "1234", ""},
        {"TXT", 4, "ABCDEFG", "ABCD", ""},
        {"TXT", 5, "  ab ", "ab   ", ""},
        {"TXT", 3, nullptr, "   ", ""},
        {"DEC", 2, "12.50", "12.50", ""},  // other types are left as they are
    };
    for (const Case &c : cases) {
        // One recorder per case, so that the counts below do not add up over the table.
        ScopedRecordingBoxes boxes;
        clsFPCampo f = field(QString::fromLatin1(c.type), 1, c.length);
        Coleccion values;
        // The key is in small letters while the field is named IMPORTE, which shows that the
        // lookup ignores case. The second item must not be picked up when the first is absent.
        if (c.value) values.Add(QString::fromUtf8(c.value), QStringLiteral("importe"));
        values.Add(QStringLiteral("otro"), QStringLiteral("OTRO"));
        EXPECT_EQ(f.strObtenerValorSalida(values), c.output) << c.type << " " << (c.value ? c.value : "-");
        if (c.boxText.isEmpty()) {
            EXPECT_EQ(boxes->count(), 0) << (c.value ? c.value : "-");
        } else {
            ASSERT_EQ(boxes->count(), 1);
            EXPECT_EQ(boxes->last().title, "Fichero con Formato Personalizado");
            EXPECT_EQ(boxes->last().text, c.boxText);
        }
    }
}

// A number is not shortened, since that would change its amount: seven digits in a field of four
// give an empty text and one box. Callers can tell this from success because a fitted NUM value is
// filled up to the field length.
TEST(FPCampo, NumberTooLongForItsFieldIsReportedNotCut) {
    ScopedRecordingBoxes boxes;
    clsFPCampo f = field(QStringLiteral("NUM"), 1, 4);
    Coleccion values;
    values.Add(QStringLiteral("1234567"), QStringLiteral("IMPORTE"));
    EXPECT_EQ(f.strObtenerValorSalida(values), QString());
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Obtener Valor Salida");
    EXPECT_TRUE(boxes->last().text.contains(QStringLiteral("'1234567'")));
}

// A record that ends inside the field gives what there is: start 10 in twelve characters gives
// JKL, and in nine characters nothing. Start 0 or length 0 gives an empty text. Blanks are kept
// even for NUM, as positions 2 to 4 of " 0 12" show.
TEST(FPCampo, ExtractionTakesTheFieldsCharacters) {
    struct Case {
        int32_t start, length;
        const char *record;
        const char *value;
    } cases[] = {
        {10, 5, "ABCDEFGHIJKL", "JKL"}, {10, 5, "ABCDEFGHI", ""},   {10, 5, "ABCDEFGHIJ", "J"},
        {0, 5, "ABCDEFGHIJKL", ""},     {3, 0, "ABCDEFGHIJKL", ""}, {2, 3, " 0 12", "0 1"},
    };
    for (const Case &c : cases) {
        clsFPCampo f = field(QStringLiteral("NUM"), c.start, c.length);
        EXPECT_EQ(f.strExtraerValor(QString::fromLatin1(c.record)), QString::fromLatin1(c.value))
            << c.start << "," << c.length << " " << c.record;
    }
}

// The form in which two values count as equal. NUM is reduced to its leading digits without zeros
// in front, with empty becoming 0; TXT is trimmed and put in capitals. Other types give an empty
// text, so their values cannot be told apart this way.
TEST(FPCampo, ComparisonForm) {
    struct Case {
        const char *type;
        const char *value;
        const char *form;
    } cases[] = {
        {"NUM", "000120", "120"}, {"NUM", "", "0"}, {"NUM", "12AB", "12"}, {"NUM", "  7", "7"},
        {"TXT", " r01  ", "R01"}, {"TXT", "", ""},  {"DEC", "12.50", ""},
    };
    for (const Case &c : cases) {
        clsFPCampo f = field(QString::fromLatin1(c.type), 1, 5);
        EXPECT_EQ(f.strValorClave(QString::fromLatin1(c.value)), QString::fromLatin1(c.form)) << c.type << c.value;
    }
}

// A value is valid when neither flag is set. For NUM a zero counts as empty, so "000" fails a
// mandatory field, and "00X" sets both flags. TXT is not trimmed first, so three blanks satisfy a
// mandatory field. Other types are not checked, not even for being empty.
TEST(FPCampo, CheckSetsMandatoryAndTypeFlags) {
    struct Case {
        const char *type;
        bool mandatory;
        const char *value;
        bool valid, mandatoryError, typeError;
    } cases[] = {
        {"NUM", true, "000", false, true, false}, {"NUM", true, "", false, true, false},
        {"NUM", true, "00X", false, true, true},  {"NUM", false, "12A4", false, false, true},
        {"NUM", false, "0", true, false, false},  {"NUM", true, "10", true, false, false},
        {"TXT", true, "   ", true, false, false}, {"TXT", true, "", false, true, false},
        {"TXT", false, "", true, false, false},   {"DEC", true, "", true, false, false},
    };
    for (const Case &c : cases) {
        clsFPCampo f = field(QString::fromLatin1(c.type), 1, 5);
        f.booObligatorio = c.mandatory;
        // Both flags start as the opposite of what is expected, so the test fails if booValidar
        // leaves either one unwritten.
        bool mandatoryError = !c.mandatoryError, typeError = !c.typeError;
        EXPECT_EQ(f.booValidar(QString::fromLatin1(c.value), mandatoryError, typeError), c.valid)
            << c.type << " '" << c.value << "'";
        EXPECT_EQ(mandatoryError, c.mandatoryError) << c.type << " '" << c.value << "'";
        EXPECT_EQ(typeError, c.typeError) << c.type << " '" << c.value << "'";
    }
}

TEST(FPCampo, RowOfElevenItems) {
    clsFPCampo f = field(QStringLiteral("NUM"), 4, 3);
    f.strValorDefecto = QStringLiteral("0");
    f.strDescripcionCAS = QStringLiteral("Importe");
    f.booObligatorio = true;
    Coleccion row;
    // The field appends its eleven items, so an item already in the row stays first and the
    // field's data starts at 2.
    row.Add(QStringLiteral("antes"));
    f.ObtenerDatosCampo(row);
    ASSERT_EQ(row.Count(), 12);
    EXPECT_EQ(row.Item(2), core::Variant(4));
    // The end position is calculated: 4 + 3 - 1 = 6.
    EXPECT_EQ(row.Item(3), core::Variant(6));
    EXPECT_EQ(row.Item(4), core::Variant(3));
    EXPECT_EQ(row.Item(5).toString(), "NUM");
    EXPECT_EQ(row.Item(7).toString(), "IMPORTE");
    EXPECT_EQ(row.Item(9), core::Variant(true));
    EXPECT_EQ(row.Item(10), core::Variant(false));
    EXPECT_EQ(row.Item(11), core::Variant(3));
    // The last item is a marker for fields that are not importable; it is empty once booImportable
    // is set.
    EXPECT_EQ(row.Item(12).toString(), "IMPORTACION_OCULTO");
    f.booImportable = true;
    Coleccion importable;
    f.ObtenerDatosCampo(importable);
    EXPECT_EQ(importable.Item(11).toString(), QString());
}

TEST_F(FPCampoIni, NewFieldSavesEveryKeyInOrder) {
    clsFPCampo f;
    ASSERT_TRUE(f.booGuardar(ini(), QStringLiteral("Formato03"), 7));
    // The section name joins the format's section and the field number, written with at least two
    // digits: 7 gives 07, while 123 is written whole.
    const QString section = QStringLiteral("Formato03_Campo07");
    EXPECT_EQ(platform::iniSectionNames(ini()), QStringList{section});
    EXPECT_EQ(platform::iniKeys(ini(), section),
              QStringList({"NOMBRE", "OBLIGATORIO", "CLAVE", "DES_CAS", "DES_EUS", "TIPO", "P_INICIAL", "LONGITUD",
                           "LMAX", "VDEF", "IMPORTABLE", "MODIFICABLE", "TAG", "CONTADOR"}));
    EXPECT_EQ(key(section, "LMAX"), "-1");
    EXPECT_EQ(key(section, "IMPORTABLE"), "N");
    EXPECT_EQ(key(section, "MODIFICABLE"), "S");
    EXPECT_EQ(key(section, "P_INICIAL"), "0");
    EXPECT_EQ(key(section, "DES_EUS"), "@");
    EXPECT_EQ(key(section, "CONTADOR"), "0");
    // The number passed to booGuardar only names the section; the field's own lngNumero is not
    // changed by it.
    EXPECT_EQ(f.lngNumero, 0);

    ASSERT_TRUE(f.booGuardar(ini(), QStringLiteral("Formato03"), 123));
    EXPECT_TRUE(platform::iniSectionNames(ini()).contains(QStringLiteral("Formato03_Campo123")));
}

// The default is saved as given, and loading passes it through the comparison form for the field's
// type, so saving and loading may change it: "007" comes back as 7, and a type other than TXT or
// NUM loses it. The cases write to the same section, so the empty default must also replace the
// 007 saved before it.
TEST_F(FPCampoIni, DefaultValueComesBackInComparisonForm) {
    struct Case {
        const char *type;
        const char *saved;
        const char *loaded;
    } cases[] = {{"TXT", "abc ", "ABC"}, {"NUM", "007", "7"}, {"NUM", "", "0"}, {"OTRO", "x", ""}};
    for (const Case &c : cases) {
        clsFPCampo f = field(QString::fromLatin1(c.type), 2, 3);
        f.strValorDefecto = QString::fromLatin1(c.saved);
        ASSERT_TRUE(f.booGuardar(ini(), QStringLiteral("Formato01"), 1));
        clsFPCampo loaded;
        ASSERT_TRUE(loaded.booCargar(ini(), QStringLiteral("Formato01"), 1));
        EXPECT_EQ(loaded.strValorDefecto, QString::fromLatin1(c.loaded)) << c.type << c.saved;
        EXPECT_EQ(loaded.lngPosicionInicial, 2);
        EXPECT_EQ(loaded.lnglongitud, 3);
        EXPECT_EQ(loaded.strTipo, QString::fromLatin1(c.type));
    }
}

TEST_F(FPCampoIni, LoadingReadsEachKeyWithItsDefault) {
    // Written as raw bytes because the cases need empty, malformed and missing keys, which a save
    // would not produce.
    writeBytes(ini(),
               "[Formato01_Campo01]\r\nNOMBRE= Nif \r\nOBLIGATORIO=s\r\nCLAVE=S\r\nIMPORTABLE=\r\nCONTADOR= 2.5x\r\n"
               "[Formato01_Campo02]\r\nP_INICIAL=\r\nLONGITUD=12\r\nLMAX=abc\r\nCONTADOR=3.5\r\nNOMBRE=B\r\n"
               "[Formato01_Campo03]\r\n");
    clsFPCampo first;
    first.lngNumero = 9;
    ASSERT_TRUE(first.booCargar(ini(), QStringLiteral("Formato01"), 1));
    EXPECT_EQ(first.strNombre, "Nif");
    EXPECT_FALSE(first.booObligatorio);  // the comparison with "S" is exact
    EXPECT_TRUE(first.booClave);
    EXPECT_FALSE(first.booImportable);  // present but empty
    EXPECT_TRUE(first.booModificable);  // absent
    EXPECT_EQ(first.lngContador, 2);    // halves to even
    // LMAX is missing here and loads as 0, although a newly built field has -1.
    EXPECT_EQ(first.lngLongitudMaxima, 0);
    EXPECT_EQ(first.strDescripcionEUS, "@");
    EXPECT_EQ(first.lngNumero, 9);  // not read from the file

    // Hides the fixture's recorder, so the count covers only the second field.
    ScopedRecordingBoxes boxes;
    clsFPCampo second;
    // An empty or non-numeric number is reported and its member left alone, but reading goes on
    // with the remaining keys. The result is False even though the field is partly filled.
    EXPECT_FALSE(second.booCargar(ini(), QStringLiteral("Formato01"), 2));
    EXPECT_EQ(boxes->count(), 2);  // P_INICIAL and LMAX
    EXPECT_EQ(boxes->last().title, "Cargar campo de formato personalizado");
    EXPECT_EQ(second.lngPosicionInicial, 0);
    EXPECT_EQ(second.lngLongitudMaxima, -1);  // left as it was
    EXPECT_EQ(second.lnglongitud, 12);        // the other keys are still read
    EXPECT_EQ(second.lngContador, 4);
    EXPECT_EQ(second.strNombre, "B");

    clsFPCampo empty;
    // A section with a header and no keys is enough for a load to succeed; the members then take
    // the defaults for missing keys.
    ASSERT_TRUE(empty.booCargar(ini(), QStringLiteral("Formato01"), 3));
    EXPECT_TRUE(empty.booImportable);
    EXPECT_EQ(empty.lngLongitudMaxima, 0);
    EXPECT_EQ(empty.strTipo, "TXT");
    EXPECT_EQ(empty.lngContador, 0);
}

TEST_F(FPCampoIni, AFailedWriteFailsTheSave) {
    clsFPCampo f;
    f.strNombre = QStringLiteral("A");
    // The folder does not exist and is not created. One box is shown for the whole save, not one
    // for each of the fourteen keys.
    EXPECT_FALSE(f.booGuardar(dir.filePath(QStringLiteral("no-existe/formatos.ini")), QStringLiteral("Formato01"), 1));
    EXPECT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Guardar campo de formato personalizado");

    boxes->clear();
    f.strDescripcionCAS = QStringLiteral("dos\r\nCLAVE=S");
    // A line break inside a value would start a new line in the ini file, here a second CLAVE, so
    // the write is refused. Keys are written one by one in order: CLAVE comes before DES_CAS and
    // stays in the file as N, so a failed save can leave a partial section.
    EXPECT_FALSE(f.booGuardar(ini(), QStringLiteral("Formato01"), 1));
    EXPECT_EQ(boxes->count(), 1);
    EXPECT_EQ(key(QStringLiteral("Formato01_Campo01"), "DES_CAS"), "<absent>");
    EXPECT_EQ(key(QStringLiteral("Formato01_Campo01"), "CLAVE"), "N");
}

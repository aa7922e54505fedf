/*
 * Checks custom record formats end to end: the computed length and numbering, recognition by key
 * fields, unpacking into a keyed collection, validation, listing, and storage in an INI file.
 * Formats are built in memory from compact rows, and the computing step must follow the adding of
 * the fields, because recognition depends on it. Failures are observed twice, through the returned
 * value or collection and through the message boxes a recorder captures. The INI cases share a
 * fixture with its own temporary directory, so nothing written by one can be read by another.
 */
#include "files/clsFPFormato.h"

#include "platform/IniFile.h"
#include "files/tests/FPTestSupport.h"
#include "testing/RecordingMessageBoxes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using core::Coleccion;
using core::Variant;
using files::clsFPCampo;
using files::clsFPFormato;
using testing_support::ScopedRecordingBoxes;

using fp_test::keyedTexts;
using fp_test::texts;
using fp_test::writeBytes;

namespace {

// The member order is the order of values in the braces used below, so inserting a member in the
// middle would silently shift rows. The defaults describe a plain field: no key, no default value,
// counter 0, importable and optional.
struct FieldSpec {
    const char *name;
    const char *type;
    int32_t start, length;
    bool key = false;
    const char *defaultValue = "";
    int32_t counter = 0;
    bool importable = true;
    bool mandatory = false;
};

clsFPCampo::Ptr makeField(const FieldSpec &s) {
    auto c = std::make_shared<clsFPCampo>();
    c->strNombre = QString::fromLatin1(s.name);
    c->strTipo = QString::fromLatin1(s.type);
    c->lngPosicionInicial = s.start;
    c->lnglongitud = s.length;
    c->booClave = s.key;
    c->strValorDefecto = QString::fromLatin1(s.defaultValue);
    c->lngContador = s.counter;
    c->booImportable = s.importable;
    c->booObligatorio = s.mandatory;
    return c;
}

// Adds the fields in the order of the list, each keyed by its name, which is what lets campo()
// find them by name or by position. Passing compute as false leaves out GenerarDatosCalculados,
// giving a format that holds its key fields but recognises nothing yet.
clsFPFormato::Ptr makeFormat(const QString &name, std::initializer_list<FieldSpec> fields, bool compute = true) {
    auto f = std::make_shared<clsFPFormato>();
    f->strNombre = name;
    for (const FieldSpec &s : fields) f->colCampos->Add(makeField(s), QString::fromLatin1(s.name));
    if (compute) f->GenerarDatosCalculados();
    return f;
}

}  // namespace

TEST(FPFormato, RecordLengthIsTheLargestLastPosition) {
    // A last position is start + length - 1: X ends at 3 and Y at 10 + 5 - 1 = 14. The next line
    // swaps the fields to show that the maximum counts, not the end of the last field added.
    EXPECT_EQ(makeFormat("A", {{"X", "TXT", 1, 3}, {"Y", "TXT", 10, 5}})->lnglongitud(), 14);
    EXPECT_EQ(makeFormat("B", {{"Y", "TXT", 10, 5}, {"X", "TXT", 1, 3}})->lnglongitud(), 14);
    // Y covers 2 to 9 and X only 3 to 4, so the field that starts later does not decide the
    // length.
    EXPECT_EQ(makeFormat("C", {{"Y", "TXT", 2, 8}, {"X", "TXT", 3, 2}})->lnglongitud(), 9);  // overlaps allowed
    EXPECT_EQ(clsFPFormato().lnglongitud(), 0);
    auto f = makeFormat("D", {{"Y", "TXT", 10, 5}, {"X", "TXT", 1, 3}});
    // Numbers follow the order of adding, not the start: Y begins at 10 but was added first, so it
    // is 1.
    EXPECT_EQ(f->campo(1)->lngNumero, 1);
    EXPECT_EQ(f->campo(2)->lngNumero, 2);
}

TEST(FPFormato, SectionNameHasAtLeastTwoDigits) {
    clsFPFormato f;
    // Two digits are a minimum width, not a fixed one: 3 is padded to 03 while 123 keeps its three
    // digits.
    for (auto [n, name] : {std::pair{3, "Formato03"}, {10, "Formato10"}, {123, "Formato123"}, {0, "Formato00"}}) {
        f.lngNumero = n;
        EXPECT_EQ(f.strClaveFormatoINI(), QString::fromLatin1(name));
    }
}

TEST(FPFormato, RecognisesRecordsByTheComparisonFormOfItsKeyFields) {
    // Text keys match without regard to case, so default r01 accepts R01. Numeric keys match by
    // value: 005 and 5xx both count as 5, while 050 does not. With several key fields all must
    // match, which is why AC fails against A and B.
    struct Case {
        clsFPFormato::Ptr format;
        const char *record;
        bool recognised;
    } cases[] = {
        {makeFormat("T", {{"TIPO", "TXT", 1, 5, true, "r01"}}), "R01  resto", true},
        {makeFormat("T", {{"TIPO", "TXT", 1, 5, true, "r01"}}), "R02  resto", false},
        {makeFormat("N", {{"TIPO", "NUM", 1, 3, true, "5"}}), "005", true},
        {makeFormat("N", {{"TIPO", "NUM", 1, 3, true, "5"}}), "5xx", true},
        {makeFormat("N", {{"TIPO", "NUM", 1, 3, true, "5"}}), "050", false},
        {makeFormat("S", {{"TIPO", "NUM", 20, 3, true, "0"}}), "corto", true},  // too short: empty, form 0
        {makeFormat("S", {{"TIPO", "NUM", 20, 3, true, ""}}), "corto", true},
        {makeFormat("S", {{"TIPO", "NUM", 20, 3, true, "1"}}), "corto", false},
        {makeFormat("K", {{"A", "TXT", 1, 1, true, "A"}, {"B", "TXT", 2, 1, true, "B"}}), "AB", true},
        {makeFormat("K", {{"A", "TXT", 1, 1, true, "A"}, {"B", "TXT", 2, 1, true, "B"}}), "AC", false},
        {makeFormat("Z", {{"A", "TXT", 1, 3}}), "", false},                            // no key fields
        {makeFormat("H", {{"TIPO", "TXT", 1, 3, true, "R01"}}, false), "R01", false},  // not computed
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.format->booIdentificarRegistro(QString::fromLatin1(c.record)), c.recognised)
            << c.format->strNombre.toStdString() << " " << c.record;
}

TEST(FPFormato, UnpackingByCounterByNameAndImportability) {
    // The fields lie end to end: TIPO 1-3, NIF 4-12, IMPORTE 13-17 and OCULTO 18-19. NIF has
    // counter 0 and OCULTO is the one that is not importable, so each switch changes a different
    // part of the result.
    auto f = makeFormat("R", {{"TIPO", "TXT", 1, 3, true, "R01", 1},
                              {"NIF", "TXT", 4, 9, false, "", 0},
                              {"IMPORTE", "NUM", 13, 5, false, "", 7},
                              {"OCULTO", "TXT", 18, 2, false, "", 8, false}});
    // Nineteen characters; the blank after R01 belongs to NIF, which is why the value by name
    // starts with a space. Values are not trimmed.
    const QString record = QStringLiteral("R01 1234567800120XY");
    // By counter the keys are K_ plus the counter, and a field with counter 0 is left out. By name
    // that field appears too. A field that is not importable keeps its key but gives an empty text
    // unless notImportable is set.
    struct Case {
        bool notImportable, byName;
        QStringList expected;
    } cases[] = {
        {false, false, {"K_1=R01", "K_7=00120", "K_8="}},
        {true, false, {"K_1=R01", "K_7=00120", "K_8=XY"}},
        {false, true, {"TIPO=R01", "NIF= 12345678", "IMPORTE=00120", "OCULTO="}},
    };
    for (const Case &c : cases) {
        Coleccion values;
        // No expected list contains this entry, so unpacking has to empty the collection before
        // filling it.
        values.Add(QStringLiteral("earlier"), QStringLiteral("K_99"));
        f->ObtenerValores(record, values, c.notImportable, c.byName);
        EXPECT_EQ(keyedTexts(values), c.expected);
    }
}

TEST(FPFormato, UnpackingSkipsALaterFieldWithARepeatedCounter) {
    ScopedRecordingBoxes boxes;
    // A and B both lead to key K_3. The first one keeps it, B is dropped with a box, and the loop
    // goes on to C instead of stopping.
    auto f = makeFormat(
        "R", {{"A", "TXT", 1, 1, false, "", 3}, {"B", "TXT", 2, 1, false, "", 3}, {"C", "TXT", 3, 1, false, "", 4}});
    Coleccion values;
    f->ObtenerValores(QStringLiteral("abc"), values);
    EXPECT_EQ(keyedTexts(values), QStringList({"K_3=a", "K_4=c"}));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Obtener Valores");
}

TEST(FPFormato, CheckAppendsTextsInFieldOrder) {
    // OCULTO is both mandatory and not importable, so it can only produce a text when the check is
    // asked to include such fields.
    auto f = makeFormat("R", {{"CANTIDAD", "NUM", 1, 4, false, "", 0, true, true},
                              {"CODIGO", "NUM", 5, 3},
                              {"OCULTO", "NUM", 8, 2, false, "", 0, false, true},
                              {"NOMBRE", "TXT", 10, 4, false, "", 0, true, true}});
    Coleccion data;
    // A mandatory numeric field made up of zeros counts as empty, so this value yields the
    // missing-data text.
    data.Add(QStringLiteral("0000"), QStringLiteral("CANTIDAD"));
    data.Add(QStringLiteral("1A"), QStringLiteral("CODIGO"));
    data.Add(QString(), QStringLiteral("OCULTO"));
    // Blanks are enough for a mandatory text field: neither of the two checks on this data reports
    // NOMBRE.
    data.Add(QStringLiteral("  "), QStringLiteral("NOMBRE"));

    Coleccion errors;
    EXPECT_FALSE(f->booValidar(data, errors));
    EXPECT_EQ(texts(errors), QStringList({"Campo obligatorio vacío: 'CANTIDAD'.",
                                          "El campo 'CODIGO' es númerico, pero tiene contenido alfanumérico: '1A'."}));

    // The third argument brings in the fields that are not importable. OCULTO then adds its text
    // after those of CANTIDAD and CODIGO, in third place as in the format.
    Coleccion withHidden;
    EXPECT_FALSE(f->booValidar(data, withHidden, true));
    EXPECT_EQ(withHidden.Count(), 3);
    EXPECT_EQ(withHidden.Item(3).toString(), "Campo obligatorio vacío: 'OCULTO'.");

    // With the fourth argument false the result still fails, but no text is added for the empty
    // mandatory field. A caller must therefore not take an empty error list as success.
    Coleccion noMandatory;
    Coleccion onlyMandatoryFails;
    onlyMandatoryFails.Add(QStringLiteral("0"), QStringLiteral("CANTIDAD"));
    onlyMandatoryFails.Add(QStringLiteral("1"), QStringLiteral("CODIGO"));
    onlyMandatoryFails.Add(QStringLiteral("x"), QStringLiteral("NOMBRE"));
    EXPECT_FALSE(f->booValidar(onlyMandatoryFails, noMandatory, false, false));
    EXPECT_EQ(noMandatory.Count(), 0);
}

TEST(FPFormato, CheckOfAFieldMissingFromTheDataFails) {
    ScopedRecordingBoxes boxes;
    auto f = makeFormat("R", {{"A", "TXT", 1, 1}, {"B", "NUM", 2, 1}});
    // B has no entry at all, which differs from an empty one: the check fails through a box titled
    // with the format name, and the error list stays empty.
    Coleccion data;
    data.Add(QStringLiteral("x"), QStringLiteral("A"));
    Coleccion errors;
    EXPECT_FALSE(f->booValidar(data, errors));
    EXPECT_EQ(errors.Count(), 0);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Validar Registro Tipo 'R'.");
}

TEST(FPFormato, ListingGivesARowPerField) {
    auto f = makeFormat("R", {{"A", "TXT", 1, 2}, {"B", "NUM", 3, 4}});
    Coleccion rows;
    // The listing appends to what the collection holds, unlike unpacking, so the row of the second
    // field is item 3.
    rows.Add(QStringLiteral("earlier"));
    f->ObtenerDatosFormato(rows);
    ASSERT_EQ(rows.Count(), 3);
    // Each row is itself a collection of 13 columns. Here the second and third match field number
    // 2 and start position 3.
    auto second = rows.Item(3).as<Coleccion>();
    ASSERT_TRUE(second);
    ASSERT_EQ(second->Count(), 13);
    EXPECT_EQ(second->Item(1).toString(), "R");
    EXPECT_EQ(second->Item(2), Variant(2));
    EXPECT_EQ(second->Item(3), Variant(3));
    EXPECT_EQ(second->Item(8).toString(), "B");
}

// A new directory and box recorder are made for each case. The recorder lives as long as the
// fixture object, so boxes from setup steps inside a case are counted too.
class FPFormatoIni : public ::testing::Test {
protected:
    QString ini() const { return dir.filePath(QStringLiteral("formatos.ini")); }
    QTemporaryDir dir;
    ScopedRecordingBoxes boxes;
};

TEST_F(FPFormatoIni, SaveAndLoadKeepTheFields) {
    auto f = makeFormat("R01", {{"TIPO", "TXT", 1, 3, true, "r01", 1}, {"IMPORTE", "NUM", 4, 6, false, "", 2}});
    f->strDescripcionCAS = QStringLiteral("Registro uno");
    // The number passed in is stored in the format and names the sections: one for the format and
    // one per field, all starting with Formato02.
    ASSERT_TRUE(f->booGuardar(ini(), 2));
    EXPECT_EQ(f->lngNumero, 2);
    EXPECT_EQ(platform::iniSectionNames(ini()), QStringList({"Formato02", "Formato02_Campo01", "Formato02_Campo02"}));
    EXPECT_EQ(platform::iniKeys(ini(), "Formato02"), QStringList({"NOMBRE", "DES_CAS", "DES_EUS", "NUM_CAMPOS"}));

    clsFPFormato loaded;
    // Loading also computes the derived data, since no such call is made here: the length is 4 + 6
    // - 1 = 9 and the key field already recognises a record. The lookup by importe shows that
    // field names are found regardless of case.
    ASSERT_TRUE(loaded.booCargar(ini(), 2));
    EXPECT_EQ(loaded.strNombre, "R01");
    EXPECT_EQ(loaded.strDescripcionCAS, "Registro uno");
    EXPECT_EQ(loaded.colCampos->Count(), 2);
    EXPECT_EQ(loaded.lnglongitud(), 9);
    EXPECT_EQ(loaded.campo(QStringLiteral("importe"))->lngNumero, 2);
    EXPECT_TRUE(loaded.booIdentificarRegistro(QStringLiteral("R01000100")));
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(FPFormatoIni, LoadingLeavesOutFieldsThatFail) {
    // A missing field count means no fields and is a success, but a count that is not a number
    // fails. A bad field fails the load while the good ones before and after it are kept. X and x
    // collide because keys ignore case. A huge count must end in failure without filling the
    // collection.
    struct Case {
        QByteArray text;
        bool loads;
        QStringList fields;
    } cases[] = {
        {"[Formato01]\r\nNOMBRE=A\r\n", true, {}},  // no NUM_CAMPOS: no fields
        {"[Formato01]\r\nNUM_CAMPOS=dos\r\n[Formato01_Campo01]\r\nNOMBRE=X\r\n", false, {}},
        {"[Formato01]\r\nNUM_CAMPOS=3\r\n[Formato01_Campo01]\r\nNOMBRE=X\r\n[Formato01_Campo02]\r\nNOMBRE=Y\r\n"
         "P_INICIAL=uno\r\n[Formato01_Campo03]\r\nNOMBRE=Z\r\n",
         false,
         {"X", "Z"}},  // a field that fails to load
        {"[Formato01]\r\nNUM_CAMPOS=2\r\n[Formato01_Campo01]\r\nNOMBRE=X\r\n[Formato01_Campo02]\r\nNOMBRE=x\r\n",
         false,
         {"X"}},                                                  // a repeated name
        {"[Formato01]\r\nNUM_CAMPOS=2000000000\r\n", false, {}},  // more fields than sections
    };
    for (const Case &c : cases) {
        writeBytes(ini(), c.text);
        clsFPFormato f;
        // Loading replaces the fields held before, even when it fails: VIEJO appears in none of
        // the expected lists.
        f.colCampos->Add(makeField({"VIEJO", "TXT", 1, 1}), QStringLiteral("VIEJO"));
        EXPECT_EQ(f.booCargar(ini(), 1), c.loads) << c.text.toStdString();
        QStringList names;
        for (const Variant &v : *f.colCampos) names << v.as<clsFPCampo>()->strNombre;
        EXPECT_EQ(names, c.fields) << c.text.toStdString();
    }
}

TEST_F(FPFormatoIni, SavingFewerFieldsLeavesTheOldSections) {
    auto five = makeFormat(
        "R", {{"A", "TXT", 1, 1}, {"B", "TXT", 2, 1}, {"C", "TXT", 3, 1}, {"D", "TXT", 4, 1}, {"E", "TXT", 5, 1}});
    ASSERT_TRUE(five->booGuardar(ini(), 1));
    // Saving rewrites the sections it needs and removes none. NUM_CAMPOS drops to 3, and that
    // count tells which field sections are current.
    auto three = makeFormat("R", {{"A", "TXT", 1, 1}, {"B", "TXT", 2, 1}, {"C", "TXT", 3, 1}});
    ASSERT_TRUE(three->booGuardar(ini(), 1));
    EXPECT_EQ(platform::readIniString(ini(), "Formato01", "NUM_CAMPOS", {}), "3");
    EXPECT_EQ(platform::readIniString(ini(), "Formato01_Campo04", "NOMBRE", {}), "D");
    EXPECT_EQ(platform::readIniString(ini(), "Formato01_Campo05", "NOMBRE", {}), "E");
}

TEST_F(FPFormatoIni, SavingOneFieldUsesItsOwnNumber) {
    auto f = makeFormat("R", {{"A", "TXT", 1, 1}, {"B", "TXT", 2, 1}});
    f->lngNumero = 4;
    // This field is never added to the format. Its section comes from the format number and the
    // field's own number, 4 and 6, so belonging to the collection is not required.
    auto stranger = makeField({"FUERA", "NUM", 9, 2});
    stranger->lngNumero = 6;
    ASSERT_TRUE(f->booGuardarCampo(ini(), f->campo(2)));
    ASSERT_TRUE(f->booGuardarCampo(ini(), stranger));
    EXPECT_EQ(platform::iniSectionNames(ini()), QStringList({"Formato04_Campo02", "Formato04_Campo06"}));
}

TEST_F(FPFormatoIni, AFailedWriteFailsTheSaveWithOneBox) {
    auto f = makeFormat("R", {{"A", "TXT", 1, 1}, {"B", "TXT", 2, 1}});
    // The directory falta does not exist, so the file cannot be created. The whole save shows one
    // box, not one per section.
    EXPECT_FALSE(f->booGuardar(dir.filePath(QStringLiteral("falta/formatos.ini")), 1));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Guardar Formato Personalizado");
    boxes->clear();
    EXPECT_FALSE(f->booGuardarCampo(dir.filePath(QStringLiteral("falta/formatos.ini")), f->campo(1)));
    EXPECT_EQ(boxes->count(), 1);
}

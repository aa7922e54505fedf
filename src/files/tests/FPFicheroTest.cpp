/*
 * Checks a whole set of custom record formats: loading it from an ini file, recognising and
 * unpacking records, building them again, and saving the set or a single field. Most tests start
 * from one loaded file with two formats, while a few assemble formats in memory. Unpacking returns
 * values keyed either by field name or by field counter, and building looks them up by name. The
 * path remembered by a successful load decides where later field saves and replacements are
 * written. Unpacking reports through a collection of texts, the other failures through recorded
 * message boxes.
 */
#include "files/clsFPFichero.h"

#include "platform/IniFile.h"
#include "files/tests/FPTestSupport.h"
#include "testing/RecordingMessageBoxes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using core::Coleccion;
using core::Variant;
using files::clsFPCampo;
using files::clsFPFichero;
using files::clsFPFormato;
using testing_support::ScopedRecordingBoxes;

using fp_test::keyedTexts;
using fp_test::texts;
using fp_test::writeBytes;

namespace {

// Gives the names in collection order, which is also the order in which formats are tried for
// recognition. It reads the name stored in each format, not the key.
QStringList formatNames(const clsFPFichero &file) {
    QStringList out;
    for (const Variant &v : *file.colFormatos) out << v.as<clsFPFormato>()->strNombre;
    return out;
}

// Two record formats, told apart by their first three characters:
//   R01: TIPO 1-3 (key "R01", counter 1), NIF 4-12 (counter 2, mandatory),
//        IMPORTE 13-18 NUM (counter 3), RESERVA 19-20 (not importable)
//   R02: TIPO 1-3 (key "R02", counter 1), TEXTO 4-8
const QByteArray kTwoFormats =
    "[General]\r\nDES_CAS=Formatos de prueba\r\nDES_EUS=Proba\r\nNUM_FORMATOS=2\r\n"
    "[Formato01]\r\nNOMBRE=R01\r\nNUM_CAMPOS=4\r\n"
    "[Formato01_Campo01]\r\nNOMBRE=TIPO\r\nCLAVE=S\r\nP_INICIAL=1\r\nLONGITUD=3\r\nVDEF=r01\r\nCONTADOR=1\r\n"
    "[Formato01_Campo02]\r\nNOMBRE=NIF\r\nOBLIGATORIO=S\r\nP_INICIAL=4\r\nLONGITUD=9\r\nCONTADOR=2\r\n"
    "[Formato01_Campo03]\r\nNOMBRE=IMPORTE\r\nTIPO=NUM\r\nP_INICIAL=13\r\nLONGITUD=6\r\nCONTADOR=3\r\n"
    "[Formato01_Campo04]\r\nNOMBRE=RESERVA\r\nP_INICIAL=19\r\nLONGITUD=2\r\nIMPORTABLE=N\r\n"
    "[Formato02]\r\nNOMBRE=R02\r\nNUM_CAMPOS=2\r\n"
    "[Formato02_Campo01]\r\nNOMBRE=TIPO\r\nCLAVE=S\r\nP_INICIAL=1\r\nLONGITUD=3\r\nVDEF=R02\r\nCONTADOR=1\r\n"
    "[Formato02_Campo02]\r\nNOMBRE=TEXTO\r\nP_INICIAL=4\r\nLONGITUD=5\r\n";

class FPFichero : public ::testing::Test {
protected:
    QString ini(const char *name = "formatos.ini") const { return dir.filePath(QString::fromLatin1(name)); }
    // A failed ASSERT here returns only from this helper, so the calling test would go on with a
    // file that is not loaded.
    void loadTwoFormats() {
        writeBytes(ini(), kTwoFormats);
        ASSERT_TRUE(file.booCargar(ini()));
    }
    QTemporaryDir dir;
    ScopedRecordingBoxes boxes;
    clsFPFichero file;
};

}  // namespace

TEST_F(FPFichero, LoadsGeneralFormatsAndFields) {
    loadTwoFormats();
    EXPECT_EQ(file.strDescripcionCAS, "Formatos de prueba");
    EXPECT_EQ(file.strDescripcionEUS, "Proba");
    EXPECT_EQ(file.strFichero(), ini());
    EXPECT_EQ(formatNames(file), QStringList({"R01", "R02"}));
    // Keys are found without regard to case.
    auto r01 = file.colFormatos->Item(QStringLiteral("r01")).as<clsFPFormato>();
    // The length of a format is the end of its furthest field: RESERVA starts at 19 and takes 2,
    // so 19 + 2 - 1 = 20.
    EXPECT_EQ(r01->lnglongitud(), 20);
    EXPECT_EQ(r01->lngNumero, 1);
    EXPECT_EQ(boxes->count(), 0);
}

// A missing, empty or non-numeric count fails, while 0 is a valid empty file. The count of 999999
// leaves no formats, not even the one described. Of two names differing only in case the first
// stays. A format with a bad field count is left out, but the next one is still read.
TEST_F(FPFichero, LoadFailures) {
    struct Case {
        QByteArray text;
        bool loads;
        QStringList formats;
    } cases[] = {
        {"[General]\r\nDES_CAS=x\r\n", false, {}},
        {"[General]\r\nNUM_FORMATOS=\r\n", false, {}},
        {"[General]\r\nNUM_FORMATOS=dos\r\n", false, {}},
        {"[General]\r\nNUM_FORMATOS=0\r\n", true, {}},
        {"[General]\r\nNUM_FORMATOS=999999\r\n[Formato01]\r\nNOMBRE=A\r\n", false, {}},
        {"[General]\r\nNUM_FORMATOS=2\r\n[Formato01]\r\nNOMBRE=A\r\n[Formato02]\r\nNOMBRE=a\r\n", false, {"A"}},
        {"[General]\r\nNUM_FORMATOS=2\r\n[Formato01]\r\nNOMBRE=A\r\nNUM_CAMPOS=x\r\n[Formato02]\r\nNOMBRE=B\r\n",
         false,
         {"B"}},
    };
    for (const Case &c : cases) {
        clsFPFichero f;
        // An old entry is put in first to show that loading empties the list even when it then
        // fails.
        f.colFormatos->Add(std::make_shared<clsFPFormato>(), QStringLiteral("VIEJO"));
        writeBytes(ini(), c.text);
        EXPECT_EQ(f.booCargar(ini()), c.loads) << c.text.toStdString();
        EXPECT_EQ(formatNames(f), c.formats) << c.text.toStdString();
        // The path is set only by a load that succeeds as a whole.
        EXPECT_EQ(f.strFichero(), c.loads ? ini() : QString()) << c.text.toStdString();
    }
    clsFPFichero missing;
    EXPECT_FALSE(missing.booCargar(ini("no-existe.ini")));
}

// The path and the list behave differently on failure: the path still names the first file, while
// the formats are already those read from the second up to the duplicate.
TEST_F(FPFichero, AFailedLoadKeepsTheFileLoadedBefore) {
    loadTwoFormats();
    writeBytes(ini("doble.ini"),
               "[General]\r\nNUM_FORMATOS=2\r\n[Formato01]\r\nNOMBRE=A\r\n[Formato02]\r\nNOMBRE=A\r\n");
    EXPECT_FALSE(file.booCargar(ini("doble.ini")));
    EXPECT_EQ(file.strFichero(), ini());
    EXPECT_EQ(formatNames(file), QStringList{"A"});
}

// With an empty name, the key field of each format is compared with its default, ignoring case, so
// r02 is taken as R02 while its value keeps the small letters. With a name given the key is not
// looked at: a record starting with R02 is unpacked as R01, and IMPORTE, which starts at 13, is
// empty for eight characters. By counter, fields without one are left out; by name, RESERVA
// appears but stays empty because it is not importable.
TEST_F(FPFichero, UnpackingRecognisesTheFormat) {
    loadTwoFormats();
    struct Case {
        const char *record;
        const char *format;  // given; empty to recognise
        bool byCounter;
        bool ok;
        const char *formatAfter;
        QStringList values;
    } cases[] = {
        {"R01 12345678000120XY", "", false, true, "R01", {"TIPO=R01", "NIF= 12345678", "IMPORTE=000120", "RESERVA="}},
        {"r02abcde", "", true, true, "R02", {"K_1=r02"}},
        {"R02abcde", "R01", true, true, "R01", {"K_1=R02", "K_2=abcde", "K_3="}},  // named: no recognition
        {"X99", "", false, false, "", {"antes="}},
    };
    for (const Case &c : cases) {
        Coleccion values;
        // Shows when the collection is emptied: the item is gone after a successful call but
        // remains when no format recognises the record.
        values.Add(QStringLiteral(""), QStringLiteral("antes"));
        Coleccion errors;
        // The name goes in and comes out: empty asks for recognition, and the recognised format is
        // written back.
        QString format = QString::fromLatin1(c.format);
        const QString record = QString::fromLatin1(c.record);
        const bool ok = c.byCounter ? file.booFTO_MAC(record, values, format, false, false, &errors)
                                    : file.booRecuperarValoresRegistro(record, values, format, false, false, &errors);
        EXPECT_EQ(ok, c.ok) << c.record;
        EXPECT_EQ(format, QString::fromLatin1(c.formatAfter)) << c.record;
        EXPECT_EQ(keyedTexts(values), c.values) << c.record;
        EXPECT_EQ(texts(errors),
                  c.ok ? QStringList() : QStringList{"El registro no pertenece a ninguno de los formatos posibles"});
    }
    EXPECT_EQ(boxes->count(), 0);
}

// Both keys have the same comparison form, A, so either format would match. The formats are tried
// in file order and the search stops at the first.
TEST_F(FPFichero, TheFirstFormatThatRecognisesWins) {
    writeBytes(ini(),
               "[General]\r\nNUM_FORMATOS=2\r\n"
               "[Formato01]\r\nNOMBRE=PRIMERO\r\nNUM_CAMPOS=1\r\n"
               "[Formato01_Campo01]\r\nNOMBRE=T\r\nCLAVE=S\r\nP_INICIAL=1\r\nLONGITUD=1\r\nVDEF=A\r\n"
               "[Formato02]\r\nNOMBRE=SEGUNDO\r\nNUM_CAMPOS=1\r\n"
               "[Formato02_Campo01]\r\nNOMBRE=T\r\nCLAVE=S\r\nP_INICIAL=1\r\nLONGITUD=1\r\nVDEF=a\r\n");
    ASSERT_TRUE(file.booCargar(ini()));
    Coleccion values;
    QString format;
    ASSERT_TRUE(file.booRecuperarValoresRegistro(QStringLiteral("A"), values, format, false));
    EXPECT_EQ(format, "PRIMERO");
}

TEST_F(FPFichero, UnpackingWithTheCheckReportsThroughTheTexts) {
    loadTwoFormats();
    Coleccion values;
    Coleccion errors;
    QString format;
    // A record cut after its type leaves the mandatory NIF empty.
    EXPECT_FALSE(file.booFTO_MAC(QStringLiteral("R01"), values, format, true, false, &errors));
    EXPECT_EQ(texts(errors), QStringList{"Campo obligatorio vacío: 'NIF'."});
    // A letter in IMPORTE; RESERVA, not importable, is not checked.
    errors.Clear();
    // The name has to be emptied before each call, or a name left in it would be used instead of
    // recognising the new record.
    format.clear();
    EXPECT_FALSE(file.booFTO_MAC(QStringLiteral("R01A1234567800012XZZ"), values, format, true, false, &errors));
    EXPECT_EQ(texts(errors),
              QStringList{"El campo 'IMPORTE' es númerico, pero tiene contenido alfanumérico: '00012X'."});
    // The values are handed over even though the check failed, including the faulty one.
    EXPECT_EQ(keyedTexts(values), QStringList({"K_1=R01", "K_2=A12345678", "K_3=00012X"}));
    format.clear();
    // The record ends at position 18, before RESERVA, and is still valid since that field is not
    // checked. The collection of errors can be omitted.
    EXPECT_TRUE(file.booFTO_MAC(QStringLiteral("R01A12345678000001"), values, format, true));
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(FPFichero, BuildingARecordFromValuesByName) {
    loadTwoFormats();
    QString format = QStringLiteral("R01");
    Coleccion byName;
    const QString record = QStringLiteral("R01  A234567   120ZZ");
    ASSERT_TRUE(file.booRecuperarValoresRegistro(record, byName, format, false));
    // Values are trimmed and aligned: TXT to the left, NUM with zeros; the
    // field that is not importable comes back blank.
    EXPECT_EQ(file.strGenerarRegistro(QStringLiteral("  R01 "), byName), QStringLiteral("R01A234567  000120  "));

    Coleccion mac;
    format = QStringLiteral("R01");
    ASSERT_TRUE(file.booFTO_MAC(record, mac, format, false));
    // Values unpacked by counter have keys such as K_1, which match no field name. Each field is
    // therefore treated as missing: twelve blanks for TIPO and NIF, zeros for IMPORTE and two
    // blanks. The key field's default is not filled in.
    EXPECT_EQ(file.strGenerarRegistro(QStringLiteral("R01"), mac), QStringLiteral("            000000  "));
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(FPFichero, BuildingFailsForUnknownFormatsAndValuesThatDoNotFit) {
    loadTwoFormats();
    Coleccion values;
    EXPECT_EQ(file.strGenerarRegistro(QStringLiteral("R09"), values), QString());
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Generar Registro");

    boxes->clear();
    // Seven digits for a field of six. One value that does not fit makes the whole record empty
    // instead of giving a partial one, and the box names the field.
    values.Add(QStringLiteral("1234567"), QStringLiteral("IMPORTE"));
    EXPECT_EQ(file.strGenerarRegistro(QStringLiteral("R01"), values), QString());
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_TRUE(boxes->last().text.contains(QStringLiteral("IMPORTE")));

    boxes->clear();
    auto r02 = file.colFormatos->Item(QStringLiteral("R02")).as<clsFPFormato>();
    // Changes the loaded format itself, as the collection holds shared pointers. Positions count
    // from 1, so a field at 0 has no place in the record and the building fails.
    r02->colCampos->Item(2).as<clsFPCampo>()->lngPosicionInicial = 0;
    EXPECT_EQ(file.strGenerarRegistro(QStringLiteral("R02"), Coleccion()), QString());
    EXPECT_EQ(boxes->count(), 1);
}

// Field A fills positions 1 to 4 and B then writes 3 to 4, so "aaaa" and "bb" give "aabb". The
// order of the fields in the collection therefore decides the result where they overlap.
TEST_F(FPFichero, LaterFieldsOverwriteEarlierOnesAndTheRecordNeverGrows) {
    auto f = std::make_shared<clsFPFormato>();
    f->strNombre = QStringLiteral("S");
    for (auto [name, start, length] : {std::tuple{"A", 1, 4}, {"B", 3, 2}}) {
        auto c = std::make_shared<clsFPCampo>();
        c->strNombre = QString::fromLatin1(name);
        c->lngPosicionInicial = start;
        c->lnglongitud = length;
        f->colCampos->Add(c, c->strNombre);
    }
    file.colFormatos->Add(f, f->strNombre);
    // A format assembled by hand has not gone through booCargar, so the calculated data is
    // produced here before a record is built.
    file.GenerarDatosCalculados();
    Coleccion values;
    values.Add(QStringLiteral("aaaa"), QStringLiteral("A"));
    values.Add(QStringLiteral("bb"), QStringLiteral("B"));
    EXPECT_EQ(file.strGenerarRegistro(QStringLiteral("S"), values), QStringLiteral("aabb"));
}

TEST_F(FPFichero, SaveWritesSectionsInOrderAndReadsBack) {
    loadTwoFormats();
    const QString copy = ini("copia.ini");
    ASSERT_TRUE(file.booGuardar(copy));
    // Each format section is followed by its own fields before the next format begins.
    EXPECT_EQ(platform::iniSectionNames(copy),
              QStringList({"General", "Formato01", "Formato01_Campo01", "Formato01_Campo02", "Formato01_Campo03",
                           "Formato01_Campo04", "Formato02", "Formato02_Campo01", "Formato02_Campo02"}));
    // Saving a copy does not change which file counts as loaded.
    EXPECT_EQ(file.strFichero(), ini());
    clsFPFichero again;
    ASSERT_TRUE(again.booCargar(copy));
    Coleccion a, b;
    QString fa, fb;
    // The copy is compared by what it does: both objects must recognise and unpack the same record
    // alike.
    const QString record = QStringLiteral("R01 12345678000120XY");
    ASSERT_TRUE(file.booRecuperarValoresRegistro(record, a, fa, true, true));
    ASSERT_TRUE(again.booRecuperarValoresRegistro(record, b, fb, true, true));
    EXPECT_EQ(keyedTexts(a), keyedTexts(b));
    EXPECT_EQ(fa, fb);
}

TEST_F(FPFichero, FieldSavesGoToTheLoadedFile) {
    loadTwoFormats();
    // Saving elsewhere first shows that a later field save goes to the file that was loaded and
    // not to the one last written.
    ASSERT_TRUE(file.booGuardar(ini("otro.ini")));
    auto nif = file.colFormatos->Item(QStringLiteral("R01")).as<clsFPFormato>()->campo(QStringLiteral("NIF"));
    // The change is made on the shared field in memory and reaches the disk only through
    // booGuardarCampo. NIF is the second field of the first format, hence the section read below.
    nif->strDescripcionCAS = QStringLiteral("Número de identificación");
    ASSERT_TRUE(file.booGuardarCampo(QStringLiteral("R01"), QStringLiteral("NIF")));
    EXPECT_EQ(platform::readIniString(ini(), "Formato01_Campo02", "DES_CAS", {}), "Número de identificación");
    EXPECT_EQ(platform::readIniString(ini("otro.ini"), "Formato01_Campo02", "DES_CAS", {}), "");
}

TEST_F(FPFichero, FieldSaveAndReplacementWithoutALoadedFile) {
    auto f = std::make_shared<clsFPFormato>();
    f->strNombre = QStringLiteral("R");
    auto old = std::make_shared<clsFPCampo>();
    old->strNombre = QStringLiteral("A");
    f->colCampos->Add(old, QStringLiteral("A"));
    auto other = std::make_shared<clsFPCampo>();
    other->strNombre = QStringLiteral("B");
    f->colCampos->Add(other, QStringLiteral("B"));
    file.colFormatos->Add(f, QStringLiteral("R"));

    // Without a successful load there is no path to write to, so the save is refused with a box.
    EXPECT_FALSE(file.booGuardarCampo(QStringLiteral("R"), QStringLiteral("A")));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, "No se puede guardar un campo sin haber cargado antes el fichero.");
    EXPECT_EQ(boxes->last().title, "Guadar Campo: 'A' del Formato 'R'.");

    auto replacement = std::make_shared<clsFPCampo>();
    replacement->strNombre = QStringLiteral("a");
    replacement->lngPosicionInicial = 5;
    replacement->lnglongitud = 2;
    // The field to replace is found by the name inside the new one, ignoring case. Without a
    // loaded file the replacement is made in memory only and still succeeds.
    EXPECT_TRUE(file.booModificarCampo(QStringLiteral("r"), replacement));
    EXPECT_EQ(f->colCampos->Item(1).as<clsFPCampo>(), replacement);
    // The new field takes the old place and the old key, so the key stays A although the field is
    // now named a.
    EXPECT_EQ(f->colCampos->KeyAt(1), "A");
    EXPECT_EQ(f->colCampos->Item(2).as<clsFPCampo>(), other);
    // The length follows the replacement: the new field ends at 5 + 2 - 1 = 6.
    EXPECT_EQ(f->lnglongitud(), 6);
}

// With a file loaded, the same call also writes the field, so LONGITUD goes from 5 to 7 on disk
// without a separate save.
TEST_F(FPFichero, ReplacementWritesToTheLoadedFile) {
    loadTwoFormats();
    auto texto = std::make_shared<clsFPCampo>();
    texto->strNombre = QStringLiteral("TEXTO");
    texto->lngPosicionInicial = 4;
    texto->lnglongitud = 7;
    ASSERT_TRUE(file.booModificarCampo(QStringLiteral("R02"), texto));
    EXPECT_EQ(platform::readIniString(ini(), "Formato02_Campo02", "LONGITUD", {}), "7");
}

// Each failure gives two boxes: the first is titled with the operation, and the second says
// whether the format or the field was not found. The format is looked up first.
TEST_F(FPFichero, ReplacementOfAMissingFormatOrField) {
    loadTwoFormats();
    auto c = std::make_shared<clsFPCampo>();
    c->strNombre = QStringLiteral("NADA");
    EXPECT_FALSE(file.booModificarCampo(QStringLiteral("R09"), c));
    ASSERT_EQ(boxes->count(), 2);
    EXPECT_EQ(boxes->boxes()[0].title, "Modificar Campo");
    EXPECT_EQ(boxes->boxes()[1].text, "No se pudo hallar el formato 'R09'.");
    EXPECT_EQ(boxes->boxes()[1].title, QString());

    boxes->clear();
    EXPECT_FALSE(file.booModificarCampo(QStringLiteral("R02"), c));
    ASSERT_EQ(boxes->count(), 2);
    EXPECT_EQ(boxes->boxes()[1].text, "No se pudo encontrar el campo 'NADA' del formato 'R02'.");
}

TEST_F(FPFichero, AFailedWriteFailsTheSaveWithOneBox) {
    loadTwoFormats();
    // The folder is missing and is not created. The failure gives a single box for the whole save,
    // although the file would have nine sections.
    EXPECT_FALSE(file.booGuardar(dir.filePath(QStringLiteral("falta/copia.ini"))));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Guardar Formato");
}

TEST_F(FPFichero, ListingAFormat) {
    loadTwoFormats();
    Coleccion rows;
    file.ObtenerDatosFormato(QStringLiteral("R02"), rows);
    // One row per field of the format.
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows.Item(2).as<Coleccion>()->Item(8).toString(), "TEXTO");
    // An unknown format is reported and leaves the rows of the earlier call in the collection, so
    // the count alone does not show the failure.
    file.ObtenerDatosFormato(QStringLiteral("R09"), rows);
    EXPECT_EQ(rows.Count(), 2);
    EXPECT_EQ(boxes->last().title, "Obtener datos Formato");
}

/*
 * Checks how record formats read from a delimited definition text become custom formats in a file
 * object. The fixture writes the text, loads it into the processor and clears the boxes; each case
 * then imports either everything or a list of names and positions. The processor is the source,
 * while the imported formats collect in the file object, where their order later decides the
 * section numbers on saving. Problems with single entries show up as boxes, so the cases compare
 * those along with the resulting formats.
 */
#include "files/clsFPFichero.h"

#include "files/clsProcesadorFicheros.h"
#include "files/tests/FPTestSupport.h"
#include "platform/IniFile.h"
#include "testing/RecordingMessageBoxes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using core::Coleccion;
using core::Variant;
using files::clsFPCampo;
using files::clsFPFichero;
using files::clsFPFormato;
using files::clsProcesadorFicheros;
using fp_test::writeBytes;
using testing_support::ScopedRecordingBoxes;

namespace {

// Record formats A, B and C, and T with a table.
const QByteArray kRecordFormats =
    "A|-|TIPO|TXT|3|r0a|S|Tipo de registro|S|||\r\n"
    "A|1|NIF|TXT|9||N|Identificador|S|DECLARANTE|NIF|\r\n"
    "A|2|IMPORTE|CENT|8||N|Importe||DECLARACION|IMPORTE|\r\n"
    "A|3|SOCIOS|NE+|4||N|Socios||DECLARACION|SOCIOS|\r\n"
    "A|4|RESERVA|TXT|2||N|Reserva||||FILLER,\r\n"
    "B|-|TIPO|TXT|3|R0B|S|Tipo||||\r\n"
    "B|5|CUOTA|DEC3|8||N|Cuota||||\r\n"
    "C|-|TIPO|NUM|2|7|S|Tipo||||\r\n"
    "T|-|TIPO|TXT|3|R0T|S|Tipo||||\r\n"
    "T|TAB|FILAS|2|1\r\n"
    "T|6|VALOR|NUM|3||N|Valor||||\r\n";

// Gives the names in collection order, which the cases rely on to check the order of import.
QStringList formatNames(const clsFPFichero &file) {
    QStringList out;
    for (const Variant &v : *file.colFormatos) out << v.as<clsFPFormato>()->strNombre;
    return out;
}

// The recorder is declared before the processor and the file, so it is destroyed after them and
// also catches boxes from their destruction.
class FPImport : public ::testing::Test {
protected:
    void SetUp() override {
        writeBytes(dir.filePath(QStringLiteral("formatos.txt")), kRecordFormats);
        ASSERT_TRUE(processor.booFormatos_Cargar(dir.filePath(QStringLiteral("formatos.txt"))));
        ASSERT_EQ(processor.colFormatos().Count(), 4);
        // Boxes shown while loading the definitions are dropped here, so the cases count only
        // those of the import.
        boxes->clear();
    }
    clsFPFormato::Ptr format(const char *name) const {
        return file.colFormatos->Item(QString::fromLatin1(name)).as<clsFPFormato>();
    }
    QTemporaryDir dir;
    ScopedRecordingBoxes boxes;
    clsProcesadorFicheros processor;
    clsFPFichero file;
};

}  // namespace

TEST_F(FPImport, AllFormatsComeInFromTheLastAndTablesAreLeftOut) {
    // Without a list the formats are taken from last to first. T is skipped with a box, yet the
    // result stays true: leaving out a table is not a failure, nor is falling back to text for a
    // type that does not convert.
    EXPECT_TRUE(file.booImportarFormato(processor));
    EXPECT_EQ(formatNames(file), QStringList({"C", "B", "A"}));
    QStringList texts;
    for (const auto &b : boxes->boxes()) texts << b.text;
    EXPECT_EQ(texts,
              QStringList({"No se puede importar el formato 'T' ya que contiene tablas.",
                           "Campo de tipo no convertible 'DEC3' , se asume TEXTO.\r\n Formato: B\r\n Campo: CUOTA",
                           "Campo de tipo no convertible 'NE+' , se asume TEXTO.\r\n Formato: A\r\n Campo: SOCIOS"}));
    EXPECT_EQ(boxes->boxes()[0].title, QString());

    const QString saved = dir.filePath(QStringLiteral("personal.ini"));
    ASSERT_TRUE(file.booGuardar(saved));
    // Section numbers follow the order in the collection, so C, imported first, becomes Formato01.
    EXPECT_EQ(platform::readIniString(saved, "Formato01", "NOMBRE", {}), "C");
    EXPECT_EQ(platform::readIniString(saved, "Formato02", "NOMBRE", {}), "B");
    EXPECT_EQ(platform::readIniString(saved, "Formato03", "NOMBRE", {}), "A");
}

TEST_F(FPImport, FieldsAreMappedFromTheRecordFormat) {
    Coleccion list;
    // The lower-case name still finds A, and the imported format takes its name from the source,
    // not from the list.
    list.Add(QStringLiteral("a"));
    ASSERT_TRUE(file.booImportarFormato(processor, &list));
    auto a = format("A");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->lngNumero, 0);
    EXPECT_EQ(a->strDescripcionCAS, QString());
    ASSERT_EQ(a->colCampos->Count(), 5);

    // Start positions are running sums of the real lengths: 1, then 4, 13, 21 and 29. SOCIOS is
    // declared with 4 but takes 8, which moves RESERVA to 29 and the record end to 29 + 2 - 1 =
    // 30. A dash as counter becomes 0, the blind value r0a is stored in upper case, and FILLER
    // makes RESERVA not importable.
    struct Expected {
        const char *name;
        const char *type;
        int32_t start, length, counter;
        bool key, modifiable, mandatory, importable;
        const char *defaultValue;
    } expected[] = {
        {"TIPO", "TXT", 1, 3, 0, true, false, true, true, "R0A"},
        {"NIF", "TXT", 4, 9, 1, false, true, true, true, ""},
        {"IMPORTE", "NUM", 13, 8, 2, false, true, false, true, ""},
        {"SOCIOS", "TXT", 21, 8, 3, false, true, false, true, ""},  // NE+: prefix and suffix included
        {"RESERVA", "TXT", 29, 2, 4, false, true, false, false, ""},
    };
    for (int i = 0; i < 5; ++i) {
        const Expected &e = expected[i];
        const auto c = a->campo(i + 1);
        EXPECT_EQ(c->strNombre, e.name);
        EXPECT_EQ(c->strTipo, e.type) << e.name;
        EXPECT_EQ(c->lngPosicionInicial, e.start) << e.name;
        EXPECT_EQ(c->lnglongitud, e.length) << e.name;
        EXPECT_EQ(c->lngContador, e.counter) << e.name;
        EXPECT_EQ(c->booClave, e.key) << e.name;
        EXPECT_EQ(c->booModificable, e.modifiable) << e.name;
        EXPECT_EQ(c->booObligatorio, e.mandatory) << e.name;
        EXPECT_EQ(c->booImportable, e.importable) << e.name;
        EXPECT_EQ(c->strValorDefecto, e.defaultValue) << e.name;
        EXPECT_EQ(c->strDescripcionEUS, "@");
        EXPECT_EQ(c->lngLongitudMaxima, -1);
        EXPECT_EQ(c->lngNumero, i + 1);
    }
    EXPECT_EQ(a->campo(2)->strDescripcionCAS, "Identificador");
    EXPECT_EQ(a->lnglongitud(), 30);
    // NE+ does not convert: a box; CENT imports as NUM without one.
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_TRUE(boxes->last().text.startsWith(QStringLiteral("Campo de tipo no convertible 'NE+'")));

    // The imported format recognises the records of its record type.
    Coleccion values;
    // The record has only 20 of the 30 positions, enough for the key and for IMPORTE at 13 to 20,
    // which has counter 2 and so arrives as K_2.
    QString name;
    EXPECT_TRUE(file.booFTO_MAC(QStringLiteral("R0A12345678Z00000120"), values, name, false));
    EXPECT_EQ(name, "A");
    EXPECT_EQ(values.Item(QStringLiteral("K_2")).toString(), "00000120");
}

TEST_F(FPImport, ListedFormatsByNameOrPositionAreAddedAfterThoseHeld) {
    auto held = std::make_shared<clsFPFormato>();
    held->strNombre = QStringLiteral("PROPIO");
    file.colFormatos->Add(held, held->strNombre);
    Coleccion list;
    list.Add(QStringLiteral("C"));
    // A number is a position in the processor's list, counted from 1, so 2 means B. Names and
    // positions can be mixed, and the result follows the order of the list.
    list.Add(2);
    ASSERT_TRUE(file.booImportarFormato(processor, &list));
    EXPECT_EQ(formatNames(file), QStringList({"PROPIO", "C", "B"}));
    EXPECT_EQ(held->lngNumero, 0);  // not renumbered
}

TEST_F(FPImport, NamesHeldAlreadyAndEntriesThatNameNothingFail) {
    Coleccion first;
    first.Add(QStringLiteral("B"));
    ASSERT_TRUE(file.booImportarFormato(processor, &first));
    boxes->clear();

    // Three entries fail for different reasons: B is held already, NO_EXISTE is unknown, and 9 is
    // beyond the four formats loaded. C comes last to show that the import goes on after a
    // failure, although the overall result is false.
    Coleccion list;
    list.Add(QStringLiteral("B"));
    list.Add(QStringLiteral("NO_EXISTE"));
    list.Add(9);
    list.Add(QStringLiteral("C"));
    EXPECT_FALSE(file.booImportarFormato(processor, &list));
    EXPECT_EQ(formatNames(file), QStringList({"B", "C"}));
    // Counts by title, so that boxes about other matters would not enter the total.
    int importBoxes = 0;
    for (const auto &b : boxes->boxes()) importBoxes += b.title == QStringLiteral("Importar Formato");
    EXPECT_EQ(importBoxes, 3);
}

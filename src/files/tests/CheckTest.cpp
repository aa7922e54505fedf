// Field checks of a record, the record checks of the processor and the
// correction report.

#include "FilesTestSupport.h"
#include "files/clsInformeErrores.h"
#include "testing/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

using core::Coleccion;
using files::clsInformeErrores;
using files::clsInformeNota;
using files::clsProcesadorFicheros;
using files_test::campo;

namespace {

// Compared as a whole text: booFTO_Validar gives it alone for a record no format takes, while
// booFTO_VerificarRegistro adds it after the field errors.
const QString kNoPertenece = QStringLiteral("El registro no pertenece a ninguno de los formatos posibles.");
// A record that passes its own format. '*@+00007#' fills columns 45 to 53 (3 + 9 + 20 + 12
// characters come before it), which is why the errors of NUMERO end in 45. Column 4 is a digit,
// and the check against FIR below relies on that.
const QString kR01 = QStringLiteral("R0112345678ZRazón               -00000001256*@+00007#X");

QStringList lista(const Coleccion &c) {
    QStringList out;
    for (const core::Variant &v : c) out << v.toString();
    return out;
}

}  // namespace

// Runs one field, placed at column 3, over short records and compares the exact error texts in
// order. DEC3+- of length 9 takes a sign, four digits, a point and three decimals. The length of
// NE+ counts digits alone: with 3, the field fills seven characters, as in '*@+001#'. Four blanks
// satisfy a mandatory TXT; a record that ends before the field does not.
TEST(FieldCheck, TextsOfEveryTest) {
    struct Case {
        const char *tipo;
        int longitud;
        bool obligatorio;
        const char *registro;  // the field starts at 3
        QStringList textos;
    } cases[] = {
        {"NUM", 3, false, "xx012", {}},
        {"NUM", 3, false, "xx0 2", {"Contenido Alfanumerico en un Campo numérico CAMPO 3"}},
        {"NUM", 3, false, "xx+12", {"Contenido Alfanumerico en un Campo numérico CAMPO 3"}},
        {"NUM+-", 3, false, "xx-12", {}},
        {"NUM+-", 3, false, "xx123", {"Contenido Erroneo en un Campo numérico con signoCAMPO 3"}},
        {"DEC3+-", 9, false, "xx+0012.500", {}},
        {"DEC3+-", 9, false, "xx0012.500+", {"Contenido Erroneo en un Campo numérico con 3 decimalesCAMPO 3"}},
        {"DEC3+-", 9, false, "xx+0012,500", {"Contenido Erroneo en un Campo numérico con 3 decimalesCAMPO 3"}},
        {"DEC3", 8, false, "xx0012.50x", {"Contenido Erroneo en un Campo numérico con 3 decimalesCAMPO 3"}},
        {"CENT", 4, false, "xxabcd", {}},
        {"TXT", 4, true, "xx    ", {}},
        {"TXT", 4, true, "xx", {"El campo CAMPOes obligatorio. No tiene valor."}},
        {"NE+", 3, false, "xx*@1001#", {"El prefijo de campo no es correcto CAMPO 3"}},
        {"NE+", 3, false, "xx*@+001", {"El sufijo de campo no es correcto CAMPO 3"}},
        {"NE+-",
         3,
         true,
         "xx",
         {"El campo CAMPOes obligatorio. No tiene valor.", "El prefijo de campo no es correcto CAMPO 3",
          "El sufijo de campo no es correcto CAMPO 3", "Contenido Erroneo en un Campo numérico con signoCAMPO 3"}},
    };
    testing_support::ScopedRecordingBoxes boxes;
    for (const Case &k : cases) {
        const auto c = campo(QString::fromUtf8(k.tipo), k.longitud, {}, k.obligatorio, QStringLiteral("CAMPO"), 3);
        Coleccion errores;
        // The check appends to the list it is given. This earlier entry must stay in front, so the
        // comparison below starts from the second item.
        errores.Add(QStringLiteral("anterior"));
        const bool ok = c->booVerificarRegistro(QString::fromUtf8(k.registro), 0, errores, nullptr);
        EXPECT_EQ(lista(errores).mid(1), k.textos) << k.tipo << " " << k.registro;
        EXPECT_EQ(ok, k.textos.isEmpty()) << k.tipo << " " << k.registro;
    }
    EXPECT_EQ(boxes->count(), 0);
}

// The record '*@1x2' breaks a NE+ field of 3 digits in three ways: a digit stands where the sign
// belongs, the closing '#' is absent, and 'x2' is no number. Each gives its own note in the
// report.
TEST(FieldCheck, NotesOfTheCorrectionReport) {
    testing_support::ScopedRecordingBoxes boxes;
    const auto c = campo(QStringLiteral("NE+"), 3, {}, true, QStringLiteral("CAMPO"), 1);
    clsInformeErrores informe;
    informe.Inicializar(QStringLiteral("F"), QStringLiteral("*@1x2"));
    Coleccion errores;
    EXPECT_FALSE(c->booVerificarRegistro(QStringLiteral("*@1x2"), 0, errores, &informe));
    ASSERT_EQ(informe.colNotas().Count(), 3);
    const auto primera = informe.colNotas().Item(1).as<clsInformeNota>();
    EXPECT_EQ(primera->lngError, 3);
    // The prefix takes three characters, sign included, so '*@1' is cut off and 'x2' remains.
    EXPECT_EQ(primera->strValor, "x2") << "notes of content carry the text after the prefix";
    EXPECT_EQ(primera->strDesEus, "@");
    EXPECT_EQ(informe.colNotas().Item(3).as<clsInformeNota>()->strDesCas, "Contenido incorrecto en campo numérico");
    EXPECT_EQ(informe.lngCorregidos(), 3);
    // The three notes mend the same field, and the result grows from five characters to the full
    // seven: prefix, three zeros and suffix.
    EXPECT_EQ(informe.strRegistroCorregido(), "*@+000#");
}

TEST(RecordCheck, ProcessorChecks) {
    testing_support::ScopedRecordingBoxes boxes;
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(files_test::fixturePath()));
    Coleccion errores;
    EXPECT_TRUE(p.booVerificarRegistro(kR01, errores));
    EXPECT_TRUE(errores.isEmpty());

    // A record without a known format gives an error text in the list and no message box. Boxes
    // appear further down, where the caller names a format that is not loaded.
    EXPECT_FALSE(p.booFTO_Validar(QStringLiteral("XYZ"), errores));
    EXPECT_EQ(lista(errores), QStringList{kNoPertenece});
    EXPECT_EQ(boxes->count(), 0);

    // Same length as the original, so the following columns do not move and NUMERO alone fails.
    const QString malo = QString(kR01).replace("*@+00007#", "*@+0000x#");
    errores.Clear();
    // Here the name is output: whatever it held is replaced by the format found for the record. In
    // booVerificarRegistro_Extendida below it is input and decides which format is applied.
    QString formato = QStringLiteral("ignored");
    EXPECT_FALSE(p.booFTO_Validar_Extendida(malo, errores, formato));
    EXPECT_EQ(formato, "R01");
    EXPECT_EQ(lista(errores), QStringList{"Contenido Alfanumerico en un Campo numérico NUMERO 45"});

    errores.Clear();
    EXPECT_FALSE(p.booFTO_VerificarRegistro(malo, errores, QStringLiteral("R01")));
    EXPECT_EQ(lista(errores), (QStringList{"Contenido Alfanumerico en un Campo numérico NUMERO 45", kNoPertenece}));

    errores.Clear();
    // FIR expects the signed number TOTAL at column 4, where this R01 record has the digit 1,
    // hence the sign error.
    formato = QStringLiteral("FIR");
    EXPECT_FALSE(p.booVerificarRegistro_Extendida(kR01, errores, formato)) << "the named format is used";
    EXPECT_EQ(lista(errores), QStringList{"Contenido Erroneo en un Campo numérico con signoTOTAL 4"});

    errores.Clear();
    formato = QStringLiteral("NADA");
    EXPECT_FALSE(p.booVerificarRegistro_Extendida(kR01, errores, formato));
    EXPECT_EQ(boxes->last().title, "booVerificarRegistro_Extendida: 'NADA'");
    // The list is not cleared between the two calls with the unknown format, and it ends with a
    // single text.
    EXPECT_FALSE(p.booFTO_VerificarRegistro(kR01, errores, QStringLiteral("NADA")));
    EXPECT_EQ(boxes->last().title, "FTO_VerificarRegistro");
    EXPECT_EQ(lista(errores), QStringList{kNoPertenece});
}

TEST(RecordCheck, CorrectionRun) {
    testing_support::ScopedRecordingBoxes boxes;
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(files_test::fixturePath()));
    Coleccion mods;
    mods.Add(QStringLiteral("previo"));
    // A record without errors comes back unchanged, and the entry already in the list stays.
    EXPECT_EQ(p.strCorregirErroresFormato(kR01, QStringLiteral("R01"), mods), kR01);
    EXPECT_EQ(mods.Count(), 1) << "nothing to correct leaves the list untouched";

    // Row 3 of the table holds a wrong amount, and ORDEN letters.
    const QString r02 = QStringLiteral("R02001xA1       0001.500B2       0002.000C3       00x3.000FF");
    // The format name is given in lower case and still finds R02. The corrections are appended
    // after 'previo', in record order: ORDEN first, then the amount of row 3.
    const QString corregido = p.strCorregirErroresFormato(r02, QStringLiteral("r02"), mods);
    // A wrong value is replaced as a whole by the zero of its type, not repaired digit by digit:
    // '001x' becomes '0000' and '00x3.000' becomes '0000.000', not '0003.000'.
    EXPECT_EQ(corregido, QStringLiteral("R020000A1       0001.500B2       0002.000C3       0000.000FF"));
    ASSERT_EQ(mods.Count(), 3);
    const auto aviso = mods.Item(2).as<Coleccion>();
    EXPECT_EQ(aviso->Item(QStringLiteral("ERROR_DESCRIPCION")).toString(), "Contenido no numérico, se asume '0000'.");
    EXPECT_EQ(aviso->Item(QStringLiteral("CAMPO_DESCRIPCION")).toString(), "Orden");
    EXPECT_EQ(aviso->Item(QStringLiteral("CAMPO_VALOR")).toString(), "001x");
    EXPECT_EQ(mods.Item(3).as<Coleccion>()->Item(QStringLiteral("CAMPO_VALOR")).toString(), "00x3.000");

    // A missing mandatory value is noted, never mended; a field beyond the
    // record's end is mended at its own place, once.
    mods.Clear();
    // The record is padded with blanks up to the field: 3 characters plus 41 blanks reach column
    // 44, and NUMERO starts at 45.
    EXPECT_EQ(p.strCorregirErroresFormato(QStringLiteral("R01"), QStringLiteral("R01"), mods),
              QStringLiteral("R01") + QString(41, u' ') + "*@+00000#");
    EXPECT_EQ(mods.Count(), 2) << "prefix and suffix of NUMERO";
    EXPECT_EQ(boxes->count(), 0);
    // An unknown format gives an empty text, not the record unchanged, so a caller must not take
    // the result as the corrected record without looking.
    EXPECT_EQ(p.strCorregirErroresFormato(kR01, QStringLiteral("NADA"), mods), QString());
    EXPECT_EQ(boxes->last().title, "strCorregirErroresFormato");
}

TEST(CorrectionReport, FieldWithoutCounterCountsButGivesNoWarning) {
    testing_support::ScopedRecordingBoxes boxes;
    auto c = std::make_shared<files::ClsCampo>();
    // The definition line is filled up with empty items to 14 before it is assigned, leaving the
    // remaining properties of the field blank.
    auto linea = files_test::coleccion({"F", "-", "SIN", "NUM", "2"});
    while (linea->Count() < 14) linea->Add(QString());
    c->AsignarPropiedades(*linea, false);
    // Column 2 with length 2 covers 'xy' in 'AxyB'. The start must be set before the note is
    // added, since the correction is written at that place and leaves 'A' and 'B' alone.
    int32_t inicio = 2;
    c->booAgregar_LngIni_Campos(false, inicio, 0);
    clsInformeErrores informe;
    informe.Inicializar(QStringLiteral("F"), QStringLiteral("AxyB"));
    informe.AgregarNota(*c, 0, QStringLiteral("xy"), 2, QStringLiteral(" Contenido "), QStringLiteral("@"));
    EXPECT_EQ(informe.lngCorregidos(), 1);
    EXPECT_EQ(informe.strRegistroCorregido(), "A00B");
    // The description is stored without its surrounding blanks.
    EXPECT_EQ(informe.colNotas().Item(1).as<clsInformeNota>()->strDesCas, "Contenido");
    Coleccion mods;
    informe.InformeModificaciones(mods);
    // The note counts as a correction and changes the record, yet the list of modifications gets
    // nothing for this field.
    EXPECT_TRUE(mods.isEmpty());
    EXPECT_EQ(boxes->count(), 0);
}

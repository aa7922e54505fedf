// The message table: loading the message file, its keys, lookups by
// language and the not-found warning.

#include "printing/clsGestorMensajes.h"
#include "printing/tests/ServiciosTestSupport.h"

#include <gtest/gtest.h>

using printing::clsGestorMensajes;
using servicios_test::escribir;
using testing_support::ScopedRecordingBoxes;

namespace {

// Fixture that gives each test an empty table and a directory for its message file.
struct Mensajes : ::testing::Test {
    QTemporaryDir dir;
    clsGestorMensajes gestor;
    // The file name must be set before booCargarTabla reads it. The answer is that of the load, so
    // tests can check both success and failure.
    bool cargar(const QString &texto) {
        gestor.strFicheroMensajes(escribir(dir, QStringLiteral("MENSAJES.TXT"), texto));
        return gestor.booCargarTabla();
    }
};

// Codes and types are matched trimmed and without regard to case, both in the file and in the
// question. In the language, E in either case, with or without blanks, picks the fourth column. C,
// an empty text and the unknown X all give the third.
TEST_F(Mensajes, LookupByCodeTypeAndLanguage) {
    ASSERT_TRUE(
        cargar(QStringLiteral("050|GRV| Error de formato |Formatu-errorea\r\n"
                              "050|MEN|Aviso|Oharra\r\n"
                              " 50 | grv |Otro código|Beste kodea\r\n")));
    ScopedRecordingBoxes cajas;
    struct Caso {
        const char *codigo, *tipo, *idioma, *texto;
    } casos[] = {
        {"050", "GRV", "C", "Error de formato"},  // answered trimmed
        {" 050 ", "grv", "", "Error de formato"}, {"050", "GRV", "e", "Formatu-errorea"},
        {"050", "GRV", "X", "Error de formato"},  {"050", "MEN", " E ", "Oharra"},
        {"50", "GRV", "C", "Otro código"},  // 050 and 50 are different codes
    };
    for (const Caso &c : casos)
        EXPECT_EQ(
            gestor.strMensaje(QString::fromUtf8(c.codigo), QString::fromUtf8(c.tipo), QString::fromUtf8(c.idioma)),
            QString::fromUtf8(c.texto))
            << c.codigo << c.tipo << c.idioma;
    EXPECT_EQ(cajas->count(), 0);
}

// The question is put with blanks and in lower case, but the warning shows the key as it was
// searched, with 'MEN' in capitals and '229' trimmed.
TEST_F(Mensajes, AMissingMessageWarnsOnceAndAnswersEmpty) {
    ASSERT_TRUE(cargar(QString()));  // an empty file is an empty table
    ScopedRecordingBoxes cajas;
    EXPECT_EQ(gestor.strMensaje(QStringLiteral(" 229 "), QStringLiteral("men"), QStringLiteral("C")), QString());
    ASSERT_EQ(cajas->count(), 1);
    EXPECT_EQ(cajas->last().text, QStringLiteral("No se encuentra el mensaje Tipo: 'MEN', Código: '229'"));
    EXPECT_EQ(cajas->last().title, QStringLiteral("Mensaje"));
    EXPECT_EQ(cajas->last().icon, platform::Icon::Warning);
}

// Lines before the wrong one stay in the table and those after it are not read. Five fields stop
// the load without a box, while three fields or a blank line, even at the end, show one. "001|men"
// repeats the key of "001|MEN", but "001|GRV" is a new key.
TEST_F(Mensajes, LoadStopsAtTheFirstWrongLine) {
    struct Caso {
        QString texto;
        QString caja;  // empty: none
        int cargados;
    } casos[] = {
        {QStringLiteral("001|MEN|a|b\r\n002|MEN|a|b|c\r\n003|MEN|a|b\r\n"), QString(), 1},
        {QStringLiteral("001|MEN|a|b\r\n002|MEN|a\r\n"), QStringLiteral("Cargar Tabla"), 1},
        {QStringLiteral("001|MEN|a|b\r\n\r\n003|MEN|a|b\r\n"), QStringLiteral("Cargar Tabla"), 1},
        {QStringLiteral("001|MEN|a|b\r\n\r\n"), QStringLiteral("Cargar Tabla"), 1},
        {QStringLiteral("001|MEN|a|b\r\n001|men|c|d\r\n"), QStringLiteral("Agregar Mensaje"), 1},
        {QStringLiteral("001|MEN|a|b\r\n001|GRV|c|d\r\n"), QString(), 2},
    };
    for (const Caso &c : casos) {
        // A fresh manager for each case, as lines left from the case before would clash with
        // 001|MEN.
        clsGestorMensajes nuevo;
        nuevo.strFicheroMensajes(escribir(dir, QStringLiteral("m.txt"), c.texto));
        ScopedRecordingBoxes cajas;
        // The one case that loads two lines is also the one whose load succeeds, so the count
        // stands for the expected answer.
        EXPECT_EQ(nuevo.booCargarTabla(), c.cargados == 2) << c.texto.toStdString();
        EXPECT_EQ(nuevo.tabla().Count(), c.cargados) << c.texto.toStdString();
        EXPECT_EQ(servicios_test::titulos(*cajas), c.caja.isEmpty() ? QStringList() : QStringList{c.caja})
            << c.texto.toStdString();
    }
}

TEST_F(Mensajes, AMissingFileOrASecondLoadFails) {
    ScopedRecordingBoxes cajas;
    gestor.strFicheroMensajes(dir.filePath(QStringLiteral("no-esta.txt")));
    EXPECT_FALSE(gestor.booCargarTabla());
    EXPECT_EQ(servicios_test::titulos(*cajas), QStringList{QStringLiteral("Cargar Tabla")});
    // Cleared so that the last check sees the boxes of the second load alone.
    cajas->clear();
    ASSERT_TRUE(cargar(QStringLiteral("001|MEN|a|b\r\n")));
    // Reading the same file again meets 001|MEN, which is already in the table, and fails as a
    // duplicate.
    EXPECT_FALSE(gestor.booCargarTabla());  // the table only grows
    EXPECT_EQ(servicios_test::titulos(*cajas), QStringList{QStringLiteral("Agregar Mensaje")});
}

}  // namespace

// The definition-file storage: which file a request reads, how its lines
// become rows, and its failures.

#include "printing/clsInterfazAlmac.h"
#include "printing/tests/ServiciosTestSupport.h"

#include <gtest/gtest.h>

using printing::clsInterfazAlmac;
using servicios_test::escribir;
using servicios_test::textos;
using testing_support::ScopedRecordingBoxes;

namespace {

// Adds the names C1 to Cn and returns the same collection, so the call can be an argument itself.
// With n = 0 nothing is added, which makes the request without fields.
core::Coleccion &campos(core::Coleccion &c, int n) {
    for (int i = 1; i <= n; ++i) c.Add(QStringLiteral("C%1").arg(i));
    return c;
}

struct Almacen : ::testing::Test {
    QTemporaryDir dir;
    clsInterfazAlmac almacen;
    core::Coleccion tablas, opciones, orden, filas;

    void SetUp() override {
        // The text ends in two line ends, so it holds three lines, the last one empty.
        almacen.strFicheroObjetos(
            escribir(dir, QStringLiteral("OBJ_OBJ.TXT"), QStringLiteral("OTROS\r\nINTERNET|x\r\n\r\n")));
        // 20, 22 and 23 items.
        QString veinte = QStringLiteral("OTROS|1|A");
        // Three items stand already, so running from 4 to 20 adds 17 and makes 20.
        for (int i = 4; i <= 20; ++i) veinte += QStringLiteral("|v");
        almacen.strFicheroPropiedades(escribir(dir, QStringLiteral("OBJ_PRO.TXT"),
                                               veinte + QStringLiteral("\r\n") + veinte + QStringLiteral("|21|22\r\n") +
                                                   veinte + QStringLiteral("|21|22|23\r\n")));
    }
    // Asks with n field names and empty tables, options and order. Rows land in the fixture's
    // filas, which is not emptied between calls.
    bool pedir(int n) {
        core::Coleccion nombres;
        return almacen.booRecuperarDatos(campos(nombres, n), tablas, opciones, orden, filas);
    }
};

TEST_F(Almacen, OneFieldReadsTheObjectFileBlankLastLineIncluded) {
    ScopedRecordingBoxes cajas;
    ASSERT_TRUE(pedir(1));
    EXPECT_EQ(textos(filas), QStringLiteral("[OTROS]|[INTERNET|x]|[]"));
    // The blank line gives a row with one empty item, not a row without items.
    EXPECT_EQ(filas.Item(3).as<core::Coleccion>()->Count(), 1);
    EXPECT_EQ(cajas->count(), 0);
}

TEST_F(Almacen, ManyFieldsReadThePropertyFilePaddedToTheirCount) {
    ASSERT_TRUE(pedir(22));
    ASSERT_EQ(filas.Count(), 3);
    // The row of 20 items is padded to 22, and the one of 23 keeps its extra item.
    const int cuentas[] = {22, 22, 23};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(filas.Item(i + 1).as<core::Coleccion>()->Count(), cuentas[i]);
    EXPECT_EQ(filas.Item(1).as<core::Coleccion>()->Item(21).toString(), QString());
    EXPECT_EQ(filas.Item(2).as<core::Coleccion>()->Item(22).toString(), QStringLiteral("22"));
}

TEST_F(Almacen, RowsGoAfterWhatTheCollectionHolds) {
    filas.Add(QStringLiteral("uno"));
    filas.Add(QStringLiteral("dos"));
    ASSERT_TRUE(pedir(1));
    EXPECT_EQ(filas.Count(), 5);
    EXPECT_EQ(filas.Item(2).toString(), QStringLiteral("dos"));
}

TEST_F(Almacen, NoFieldsOrNoFileFail) {
    // With 0 the files are in place and only the field count is wrong; with 1 the count is good
    // and the file is missing.
    for (int n : {0, 1}) {
        if (n == 1) almacen.strFicheroObjetos(dir.filePath(QStringLiteral("no-esta.txt")));
        ScopedRecordingBoxes cajas;
        EXPECT_FALSE(pedir(n));
        EXPECT_EQ(servicios_test::titulos(*cajas), QStringList{QStringLiteral("Recuperar Datos")});
    }
    EXPECT_EQ(filas.Count(), 0);
}

TEST_F(Almacen, ALineThatCannotBeSplitIsKeptAndEndsTheRead) {
    almacen.strFicheroObjetos(escribir(dir, QStringLiteral("largo.txt"),
                                       QStringLiteral("A\r\n") + QString(40000, u'x') + QStringLiteral("\r\nB\r\n")));
    ScopedRecordingBoxes cajas;
    EXPECT_FALSE(pedir(1));
    // The two rows are A and the line that failed; B is not reached.
    EXPECT_EQ(filas.Count(), 2);
    EXPECT_EQ(cajas->count(), 1);
}

}  // namespace

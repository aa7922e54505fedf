/*
 * Checks how listing text is fitted to a width and how it is sent to the printer. The first test
 * runs a table of inputs through a string function. The other two install a recording printer for
 * their scope, print through ImprimirCadena and read back lines, face and fonts tried. The
 * recorder keeps its state between calls, so the order of prints and resets matters.
 */
#include "screens/KMG_IMP.h"
#include "screens/KMG_STR.h"
#include "device/tests/RecordingLinePrinter.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace screens;

TEST(KMG_STR, strJustificar) {
    // Numeric text is filled with zeros and loses its minus sign. When cut, right-aligned numeric
    // text keeps its end ("123456" at 3 gives "456"), but right-aligned plain text keeps its
    // start. Centring "AB" in 5 leaves three blanks, one before and two after. The alignment 99
    // trims without filling.
    struct Case {
        const char *text;
        short kind;
        short alignment;
        int width;
        const char *expected;
    } cases[] = {
        {"7", KMG_STR::kTipoTexto, KMG_STR::kDerecha, 4, "   7"},
        {"-12", KMG_STR::kTipoNumerico, KMG_STR::kDerecha, 5, "00012"},
        {"ABCDEF", KMG_STR::kTipoTexto, KMG_STR::kIzquierda, 3, "ABC"},
        {"123456", KMG_STR::kTipoNumerico, KMG_STR::kDerecha, 3, "456"},
        {"AB", KMG_STR::kTipoTexto, KMG_STR::kCentro, 5, " AB  "},
        {"AB", KMG_STR::kTipoTexto, KMG_STR::kCentro, 6, "  AB  "},
        {"ABC", KMG_STR::kTipoTexto, KMG_STR::kDerecha, 0, ""},
        {"12", KMG_STR::kTipoNumerico, KMG_STR::kIzquierda, 4, "1200"},
        {"AB  CD", KMG_STR::kTipoTexto, KMG_STR::kIzquierda, 4, "AB  "},  // cut, trimmed, filled again
        {"  x  ", KMG_STR::kTipoTexto, 99, 5, "x"},
        {"", KMG_STR::kTipoNumerico, KMG_STR::kDerecha, 3, "000"},
        {"10000", KMG_STR::kTipoTexto, KMG_STR::kDerecha, 4, "1000"},  // a listing's row number 10000
    };
    for (const auto &c : cases)
        EXPECT_EQ(KMG_STR::strJustificar(QString::fromLatin1(c.text), c.kind, c.alignment, c.width),
                  QString::fromLatin1(c.expected))
            << c.text << " " << c.width;
}

TEST(KMG_IMP, PrintsInCourierNewOrFallsBackToCourier) {
    device_test::ScopedRecordingLinePrinter printer;
    int size = 7;
    KMG_IMP::ImprimirCadena(true, QStringLiteral("uno"), size);
    // A null text still prints an empty line, and false must undo the bold set by the previous
    // call.
    KMG_IMP::ImprimirCadena(false, {}, size);
    EXPECT_EQ(printer->lines(), (QStringList{"uno", ""}));
    EXPECT_EQ(printer->face, "Courier new");
    EXPECT_FALSE(printer->currentBold);

    printer->acceptsOnly = QStringLiteral("Courier");
    // Start from another face and an empty list, so both checks below can only reflect the next
    // call.
    printer->face = QStringLiteral("Arial");
    printer->fontsTried.clear();
    KMG_IMP::ImprimirCadena(true, QStringLiteral("dos"), size);
    EXPECT_EQ(printer->fontsTried, (QStringList{"Courier new", "Courier"}));
    EXPECT_EQ(printer->face, "Courier");
    EXPECT_TRUE(printer->currentBold);
}

TEST(KMG_IMP, AStepThePrinterRefusesIsSkipped) {
    device_test::ScopedRecordingLinePrinter printer;
    int size = 7;
    printer->refusesBackground = true;
    KMG_IMP::ImprimirCadena(false, QStringLiteral("fondo"), size);
    EXPECT_EQ(printer->face, "Courier new") << "the font check after the refused step still runs";
    printer->refusesFonts = true;
    printer->fontsTried.clear();
    KMG_IMP::ImprimirCadena(false, QStringLiteral("fuente"), size);
    EXPECT_EQ(printer->lines(), (QStringList{"fondo", "fuente"}));
}

// Alignment with blanks inside a length.
#include "printing/B_Impresion.h"

#include <gtest/gtest.h>

using namespace printing::B_Impresion;

TEST(B_Impresion, AlignsInsideTheLength) {
    const struct {
        const char *codigo;
        QString texto;
        int longitud;
        QString esperado;
    } casos[] = {
        {"D", "12345", 9, "    12345"},
        {"I", "12345", 9, "12345    "},
        {"C", "12345", 9, "  12345  "},
        {"C", "123456", 9, " 123456  "},
        {"C", "12345678", 9, " 12345678"},  // one free place: before
        {"C", "123456", 9, " 123456  "},    // three: one before, two after
        {"C", "1234", 9, "   1234  "},      // five: three before, two after
        {"C", "12", 9, "   12    "},        // seven: three before, four after
        {"D", "ABCDEFGHIJ", 4, "GHIJ"},
        {"I", "ABCDEFGHIJ", 4, "ABCD"},
        {"C", "ABCDEFGHIJ", 4, "ABCD"},
        {" d ", "7", 3, "  7"},  // the code trimmed, any case
        {"D", "7", 0, ""},
        {"C", "7", -2, ""},
        {"X", "7", 3, ""},
        {"", "7", 3, ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(strAlinear(c.codigo, c.texto, c.longitud), c.esperado)
            << c.codigo << " '" << c.texto.toStdString() << "' " << c.longitud;
}

TEST(B_Impresion, EachAlignmentOnItsOwn) {
    EXPECT_EQ(strDerecha("ab", 4), "  ab");
    EXPECT_EQ(strIzquierda("ab", 4), "ab  ");
    EXPECT_EQ(strCentrar("ab", 4), " ab ");
    EXPECT_EQ(strCentrar("", 0), "");
    EXPECT_EQ(strDerecha("abc", 3), "abc");
}

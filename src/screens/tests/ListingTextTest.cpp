#include "screens/KMG_IMP.h"
#include "screens/KMG_STR.h"
#include "device/LinePrinter.h"

#include "core/VbError.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace screens;

TEST(KMG_STR, strJustificar) {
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

namespace {

class FakePrinter : public device::LinePrinter {
public:
    QString acceptsOnly;  // the only face this printer takes
    QString font;
    double size = 0;
    bool bold = false;
    QStringList lines;
    QStringList fontsTried;
    bool refusesFonts = false, refusesBackground = false;
    void setOrientation(int) override {}
    void setFont(const QString &n, double p, bool b) override {
        fontsTried << n;
        if (refusesFonts) throw core::VbError(438);
        if (acceptsOnly.isEmpty() || n == acceptsOnly) font = n;
        size = p;
        bold = b;
    }
    QString fontName() const override { return font; }
    void setTransparent(bool) override {
        if (refusesBackground) throw core::VbError(438);
    }
    void printLine(const QString &t) override { lines << t; }
    void setDocumentName(const QString &) override {}
    void endDocument() override {}
};

}  // namespace

TEST(KMG_IMP, PrintsInCourierNewOrFallsBackToCourier) {
    auto printer = std::make_shared<FakePrinter>();
    device::setCurrentLinePrinter(printer);
    int size = 7;
    KMG_IMP::ImprimirCadena(true, QStringLiteral("uno"), size);
    KMG_IMP::ImprimirCadena(false, {}, size);
    EXPECT_EQ(printer->lines, (QStringList{"uno", ""}));
    EXPECT_EQ(printer->font, "Courier new");
    EXPECT_FALSE(printer->bold);

    printer->acceptsOnly = QStringLiteral("Courier");
    printer->font = QStringLiteral("Arial");
    printer->fontsTried.clear();
    KMG_IMP::ImprimirCadena(true, QStringLiteral("dos"), size);
    EXPECT_EQ(printer->fontsTried, (QStringList{"Courier new", "Courier"}));
    EXPECT_EQ(printer->font, "Courier");
    EXPECT_TRUE(printer->bold);
    device::setCurrentLinePrinter(nullptr);
}

TEST(KMG_IMP, AStepThePrinterRefusesIsSkipped) {
    auto printer = std::make_shared<FakePrinter>();
    device::setCurrentLinePrinter(printer);
    int size = 7;
    printer->refusesBackground = true;
    KMG_IMP::ImprimirCadena(false, QStringLiteral("fondo"), size);
    EXPECT_EQ(printer->font, "Courier new") << "the font check after the refused step still runs";
    printer->refusesFonts = true;
    printer->fontsTried.clear();
    KMG_IMP::ImprimirCadena(false, QStringLiteral("fuente"), size);
    EXPECT_EQ(printer->lines, (QStringList{"fondo", "fuente"}));
    device::setCurrentLinePrinter(nullptr);
}

/*
 * Passes line-by-line printing on to the current printer of the printing layer. The adapter holds
 * no state and asks for currentPrinter() on each call, so a printer selected between two lines
 * receives the second one.
 */
#include "device/LinePrinter.h"

#include "device/Printer.h"

namespace device {

LinePrinter::~LinePrinter() = default;

namespace {

class LayerLinePrinter : public LinePrinter {
public:
    void setOrientation(int orientation) override { printer().setOrientation(orientation == 2 ? 2 : 1); }
    void setFont(const QString &name, double points, bool bold) override {
        Printer &p = printer();
        // A size of zero or less becomes 7 points here; passed on as it is, deviceFont would make
        // it 1 point.
        p.setFontSize(points > 0 ? points : 7);
        p.setFontName(name);
        p.setBold(bold);
    }
    QString fontName() const override { return printer().fontName(); }
    void setTransparent(bool transparent) override {
        printer().setFontTransparent(transparent);
        printer().setBackgroundTransparent(transparent);
    }
    void printLine(const QString &text) override { printer().printLine(text); }
    void setDocumentName(const QString &name) override {
        if (!printer().documentOpen()) printer().setDocumentName(name);
    }
    void endDocument() override { printer().endDocument(); }

private:
    static Printer &printer() { return currentPrinter(); }
};

std::shared_ptr<LinePrinter> &installed() {
    static std::shared_ptr<LinePrinter> printer;
    return printer;
}

}  // namespace

LinePrinter &currentLinePrinter() {
    // Made on first use and again after a null line printer was set.
    if (!installed()) installed() = std::make_shared<LayerLinePrinter>();
    return *installed();
}

void setCurrentLinePrinter(std::shared_ptr<LinePrinter> printer) { installed() = std::move(printer); }

}  // namespace device

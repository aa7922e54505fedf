#pragma once
// The current printer as the listings use it (the screen manager's grids
// and the file processor's record listings): one line of text at a time at
// the current position, in a font chosen by name, size and weight. The
// programs print on the current printer of the printing layer
// (currentPrinter); tests may install a line printer of their own.

#include <QString>
#include <memory>

namespace device {

class LinePrinter {
public:
    virtual ~LinePrinter();
    // 1 portrait, 2 landscape.
    virtual void setOrientation(int orientation) = 0;
    // The font the printer took: a printer without the face keeps another.
    virtual void setFont(const QString &name, double points, bool bold) = 0;
    virtual QString fontName() const = 0;
    virtual void setTransparent(bool transparent) = 0;
    // Prints at the current position and moves to the next line; a full
    // sheet goes on at the top of the next one.
    virtual void printLine(const QString &text) = 0;
    // Names the document unless it has started already.
    virtual void setDocumentName(const QString &name) = 0;
    virtual void endDocument() = 0;
};

LinePrinter &currentLinePrinter();
// nullptr restores the one over the printing layer's current printer.
void setCurrentLinePrinter(std::shared_ptr<LinePrinter> printer);

}  // namespace device

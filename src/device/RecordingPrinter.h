#pragma once
// A printer for tests: records every drawing, page break and document end
// in order, positions and sizes in twips, with the font each text took.
// It can be told to refuse its documents, as a device in error does.

#include "device/Printer.h"

#include <QList>

namespace device {

class RecordingPrinter : public Printer {
public:
    struct Operation {
        enum Kind { Text, Picture, PageBreak, End };
        Kind kind = Text;
        double x = 0;
        double y = 0;
        QString text;        // Text: the text; Picture: nothing
        QString fontName;    // Text: the family the printer reported
        QString fontFamily;  // Text: the face it printed in
        double fontSize = 0;
        bool bold = false;
        double width = 0;  // Picture: its size on paper
        double height = 0;
        PictureMode mode = PictureMode::Plain;
        bool drawing = false;  // Picture: a drawing, drawn as vectors
        QString documentName;  // End: the name of the document ended
        QString begunAs;       // End: the name it took when it began, which names a PDF file
    };

    explicit RecordingPrinter(const QString &deviceName = QStringLiteral("RECORDING"));
    ~RecordingPrinter() override;

    QList<Operation> operations;
    bool refuseDocuments = false;

    QList<Operation> texts() const;
    QList<Operation> pictures() const;
    // Documents ended that printed something, and the pages of each.
    int documents() const;
    QList<int> pagesPerDocument() const;
    void clear() { operations.clear(); }

protected:
    bool beginDocument(PrintFailure &failure) override;
    void startPage() override;
    bool finishDocument(PrintFailure &failure) override;
    void paintText(double x, double y, const QString &text, const QFont &font) override;
    void paintImage(double x, double y, double width, double height, const QImage &image, PictureMode mode) override;
    void paintDrawing(double x, double y, double width, double height, const Picture &drawing,
                      PictureMode mode) override;

private:
    QString m_begunAs;
};

// A set of recording printers standing in for the machine's printers while
// it lives: the names given are installed (none at all when empty), the
// first is the default.
class ScopedRecordingPrinters {
public:
    explicit ScopedRecordingPrinters(QStringList names = {QStringLiteral("RECORDING")});
    ~ScopedRecordingPrinters();
    // The printer of that name, made when first opened.
    RecordingPrinter *printer(const QString &name) const;
    RecordingPrinter *current() const;
    QStringList opened() const;

private:
    struct System;
    std::shared_ptr<System> m_system;
};

}  // namespace device

#pragma once
// Test double of the listings' line printer: records each document's lines
// with the font each was printed in, and what the printer was told. It can
// be made to take one face only, or to refuse fonts or the transparent
// background as a printer in error does. The tests of every library that
// prints listings use it (it lives with the interface, below them all).

#include "core/VbError.h"
#include "device/LinePrinter.h"

#include <QList>
#include <QStringList>
#include <memory>

namespace device_test {

class RecordingLinePrinter : public device::LinePrinter {
public:
    struct Document {
        QStringList lines;
        QStringList fonts;  // each line's face and size, "Courier New 8"
        QList<bool> bold;   // whether each line was bold
        bool ended = false;
    };

    // How it behaves.
    QString acceptsOnly;             // the only face it takes; empty: any
    bool refusesFonts = false;       // setFont fails (VB error 438)
    bool refusesBackground = false;  // setTransparent fails (VB error 438)

    // What it was told; a line after an ended document starts a new one.
    QList<Document> documents;
    QStringList fontsTried;  // every face asked for, in order
    QString face;            // the face it holds now, as fontName() gives it
    double points = 0;       // the size last asked for
    bool currentBold = false;
    int orientation = 0;   // the last one asked for
    QString documentName;  // the last name given

    void setOrientation(int o) override { orientation = o; }
    void setFont(const QString &name, double size, bool bold) override {
        fontsTried << name;
        if (refusesFonts) throw core::VbError(438);
        if (acceptsOnly.isEmpty() || name == acceptsOnly) face = name;
        points = size;
        currentBold = bold;
    }
    QString fontName() const override { return face; }
    void setTransparent(bool) override {
        if (refusesBackground) throw core::VbError(438);
    }
    void printLine(const QString &text) override {
        Document &d = open();
        d.lines << text;
        d.fonts << face + QStringLiteral(" ") + QString::number(points);
        d.bold << currentBold;
    }
    void setDocumentName(const QString &name) override { documentName = name; }
    void endDocument() override { open().ended = true; }

    // Every line printed, in every document, in order, and whether each was bold.
    QStringList lines() const {
        QStringList all;
        for (const Document &d : documents) all << d.lines;
        return all;
    }
    QList<bool> bold() const {
        QList<bool> all;
        for (const Document &d : documents) all << d.bold;
        return all;
    }
    int endedDocuments() const {
        int n = 0;
        for (const Document &d : documents) n += d.ended ? 1 : 0;
        return n;
    }

private:
    Document &open() {
        if (documents.isEmpty() || documents.back().ended) documents.append(Document());
        return documents.back();
    }
};

// Installs a fresh recorder for the life of the guard; the printing layer's
// line printer is back afterwards.
class ScopedRecordingLinePrinter {
public:
    ScopedRecordingLinePrinter() : m_printer(std::make_shared<RecordingLinePrinter>()) {
        device::setCurrentLinePrinter(m_printer);
    }
    ~ScopedRecordingLinePrinter() { device::setCurrentLinePrinter(nullptr); }
    ScopedRecordingLinePrinter(const ScopedRecordingLinePrinter &) = delete;
    ScopedRecordingLinePrinter &operator=(const ScopedRecordingLinePrinter &) = delete;
    RecordingLinePrinter *operator->() const { return m_printer.get(); }
    RecordingLinePrinter &operator*() const { return *m_printer; }

private:
    std::shared_ptr<RecordingLinePrinter> m_printer;
};

}  // namespace device_test

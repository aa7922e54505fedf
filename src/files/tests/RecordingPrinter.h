/*
 * Printed lines collect in the last open document, each paired with the font set at that moment.
 * Printing opens a new document when there is none or the last one has ended. The guard makes the
 * recorder the current printer and gives access to what it recorded.
 */
#pragma once
// Test double of the printer: records each document's lines with the font
// they were printed in. Installed for the life of the guard.

#include "device/LinePrinter.h"

#include <QStringList>
#include <memory>

namespace files_test {

class RecordingPrinter : public device::LinePrinter {
public:
    struct Document {
        // Parallel to fonts: entry n of both belongs to the same printed line.
        QStringList lines;
        QStringList fonts;
        bool ended = false;
    };
    void setOrientation(int) override {}
    void setFont(const QString &family, double points, bool) override {
        m_font = family + QStringLiteral(" ") + QString::number(points);
        m_fontName = family;
    }
    QString fontName() const override { return m_fontName; }
    void setTransparent(bool) override {}
    void setDocumentName(const QString &) override {}
    void printLine(const QString &line) override {
        if (documents.isEmpty() || documents.back().ended) documents.append(Document());
        documents.back().lines << line;
        documents.back().fonts << m_font;
    }
    void endDocument() override {
        // Ending with nothing open still records a document, one without lines.
        if (documents.isEmpty() || documents.back().ended) documents.append(Document());
        documents.back().ended = true;
    }
    QList<Document> documents;

private:
    QString m_font;
    QString m_fontName;
};

class ScopedRecordingPrinter {
public:
    ScopedRecordingPrinter() : m_printer(std::make_shared<RecordingPrinter>()) {
        device::setCurrentLinePrinter(m_printer);
    }
    // Sets no printer rather than the previous one, so guards must not be nested.
    ~ScopedRecordingPrinter() { device::setCurrentLinePrinter(nullptr); }
    RecordingPrinter *operator->() { return m_printer.get(); }

private:
    std::shared_ptr<RecordingPrinter> m_printer;
};

}  // namespace files_test

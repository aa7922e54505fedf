#pragma once
// Test double of the printer: records each document's lines with the font
// they were printed in. Installed for the life of the guard.

#include "files/Printer.h"

#include <QStringList>
#include <memory>

namespace files_test {

class RecordingPrinter : public files::Printer {
public:
    struct Document {
        QStringList lines;
        QStringList fonts;
        bool ended = false;
    };
    void setFont(const QString &family, int pointSize) override {
        m_font = family + QStringLiteral(" ") + QString::number(pointSize);
    }
    void printLine(const QString &line) override {
        if (documents.isEmpty() || documents.back().ended) documents.append(Document());
        documents.back().lines << line;
        documents.back().fonts << m_font;
    }
    void endDocument() override {
        if (documents.isEmpty() || documents.back().ended) documents.append(Document());
        documents.back().ended = true;
    }
    QList<Document> documents;

private:
    QString m_font;
};

class ScopedRecordingPrinter {
public:
    ScopedRecordingPrinter() : m_printer(std::make_shared<RecordingPrinter>()) { files::setCurrentPrinter(m_printer); }
    ~ScopedRecordingPrinter() { files::setCurrentPrinter(nullptr); }
    RecordingPrinter *operator->() { return m_printer.get(); }

private:
    std::shared_ptr<RecordingPrinter> m_printer;
};

}  // namespace files_test

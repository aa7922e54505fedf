/*
 * Records what a program prints as a list of operations instead of drawing it, and supplies a
 * printer system that hands out such printers. Operations keep the order of the calls, with page
 * breaks and document ends among them, and the queries derive texts, pictures and page counts by
 * walking that list. While a ScopedRecordingPrinters lives, its system takes the place of the
 * machine's printers for the whole process.
 */
#include "device/RecordingPrinter.h"

#include <QFontInfo>
#include <map>

namespace device {

RecordingPrinter::RecordingPrinter(const QString &deviceName) : Printer(deviceName) {}

RecordingPrinter::~RecordingPrinter() { endDocument(); }

bool RecordingPrinter::beginDocument(PrintFailure &failure) {
    if (refuseDocuments) {
        failure = {PrintFailure::Cause::Refused, deviceName(), 0};
        return false;
    }
    // Kept apart because the name can change while the document is open; the End operation carries
    // both names.
    m_begunAs = documentName();
    return true;
}

void RecordingPrinter::startPage() {
    Operation op;
    op.kind = Operation::PageBreak;
    operations.append(op);
}

bool RecordingPrinter::finishDocument(PrintFailure &) {
    Operation op;
    op.kind = Operation::End;
    op.documentName = documentName();
    op.begunAs = m_begunAs;
    operations.append(op);
    return true;
}

void RecordingPrinter::paintText(double x, double y, const QString &text, const QFont &font) {
    Operation op;
    op.kind = Operation::Text;
    op.x = x;
    op.y = y;
    op.text = text;
    // fontName() is the family the printer reports, while QFontInfo below gives the one Qt
    // resolves for the font passed in.
    op.fontName = fontName();
    op.fontFamily = QFontInfo(font).family();
    op.fontSize = fontSize();
    op.bold = bold();
    operations.append(op);
}

void RecordingPrinter::paintImage(double x, double y, double width, double height, const QImage &, PictureMode mode) {
    Operation op;
    op.kind = Operation::Picture;
    op.x = x;
    op.y = y;
    op.width = width;
    op.height = height;
    op.mode = mode;
    operations.append(op);
}

void RecordingPrinter::paintDrawing(double x, double y, double width, double height, const Picture &,
                                    PictureMode mode) {
    paintImage(x, y, width, height, QImage(), mode);
    // Relies on paintImage having just appended exactly one operation.
    operations.back().drawing = true;
}

QList<RecordingPrinter::Operation> RecordingPrinter::texts() const {
    QList<Operation> out;
    for (const Operation &op : operations)
        if (op.kind == Operation::Text) out.append(op);
    return out;
}

QList<RecordingPrinter::Operation> RecordingPrinter::pictures() const {
    QList<Operation> out;
    for (const Operation &op : operations)
        if (op.kind == Operation::Picture) out.append(op);
    return out;
}

// Text, PageBreak, Text, End, Text, End gives {2, 1}. A document without its End yet is left out.
QList<int> RecordingPrinter::pagesPerDocument() const {
    QList<int> out;
    // A document's first page records no PageBreak, so counting starts at one.
    int pages = 1;
    for (const Operation &op : operations) {
        if (op.kind == Operation::PageBreak) ++pages;
        if (op.kind == Operation::End) {
            out.append(pages);
            pages = 1;
        }
    }
    return out;
}

int RecordingPrinter::documents() const { return static_cast<int>(pagesPerDocument().size()); }

// ---- the stand-in printers of a test ---------------------------------------------

struct ScopedRecordingPrinters::System : PrinterSystem {
    QStringList names;
    std::map<QString, std::shared_ptr<RecordingPrinter>> printers;
    QStringList opened;

    QStringList printerNames() const override { return names; }
    QString defaultPrinterName() const override { return names.isEmpty() ? QString() : names.front(); }
    std::shared_ptr<Printer> open(const QString &deviceName) override {
        opened << deviceName;
        auto &p = printers[deviceName];
        // One printer per name, so its recorded operations survive when the program switches away
        // and opens it again.
        if (!p) p = std::make_shared<RecordingPrinter>(deviceName);
        return p;
    }
};

ScopedRecordingPrinters::ScopedRecordingPrinters(QStringList names) : m_system(std::make_shared<System>()) {
    m_system->names = std::move(names);
    setPrinterSystem(m_system);
}

// Goes back to the machine's printers, not to a printer system set before this one.
ScopedRecordingPrinters::~ScopedRecordingPrinters() { setPrinterSystem(nullptr); }

RecordingPrinter *ScopedRecordingPrinters::printer(const QString &name) const {
    auto it = m_system->printers.find(name);
    if (it == m_system->printers.end()) {
        m_system->open(name);
        // Asking for a printer here may create it, but that must not show in opened(), which lists
        // the opens made through the printer system.
        m_system->opened.removeLast();
        it = m_system->printers.find(name);
    }
    return it->second.get();
}

RecordingPrinter *ScopedRecordingPrinters::current() const {
    // Null when the current printer is of another kind, such as one put in by setCurrentPrinter.
    return dynamic_cast<RecordingPrinter *>(&currentPrinter());
}

QStringList ScopedRecordingPrinters::opened() const { return m_system->opened; }

}  // namespace device

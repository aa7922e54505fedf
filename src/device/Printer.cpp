/*
 * Keeps the position, font and page state of a print in twips, and leaves beginning, painting and
 * finishing the document to the device's own steps. What is drawn passes through preparePage,
 * which opens the document or carries out a waiting page break just before the first mark that
 * needs it; endDocument closes the document and records how it went. The last part holds the
 * process-wide printer system, current printer and PDF folder. The first two are created when
 * first asked for.
 */
#include "device/Printer.h"

#include "platform/Folders.h"
#include "platform/SystemErrors.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPrinterInfo>

namespace device {

namespace {

// A4, less a quarter of an inch on every side.
constexpr double kA4Width = 11906;
constexpr double kA4Height = 16838;
constexpr double kMargin = 360;

// Faces the layouts name and the metric-compatible faces that stand in for
// them here.
QString standIn(const QString &name) {
    const QString up = name.trimmed().toUpper();
    if (up == QLatin1String("COURIER") || up == QLatin1String("COURIER NEW")) return QStringLiteral("Liberation Mono");
    if (up == QLatin1String("ARIAL")) return QStringLiteral("Liberation Sans");
    if (up == QLatin1String("TIMES NEW ROMAN")) return QStringLiteral("Liberation Serif");
    return {};
}

// Asking the font database costs a fontconfig lookup: answers are kept.
bool hasFamily(const QString &family) {
    // Negative answers are kept too, so a face installed while the program runs is not noticed.
    static QHash<QString, bool> known;
    const auto it = known.constFind(family);
    if (it != known.constEnd()) return *it;
    const bool has = QFontDatabase::hasFamily(family);
    known.insert(family, has);
    return has;
}

}  // namespace

QString PrintFailure::text(const QString &language) const {
    // "E", in either case and with blanks around it, chooses Basque; another value, an empty one
    // included, gives Spanish.
    const bool eus = language.trimmed().toUpper() == u"E";
    QString what;
    switch (cause) {
    case Cause::None: return {};
    case Cause::Refused:
        what = eus ? QStringLiteral("'%1' inprimagailuak ez du agiria onartzen")
                   : QStringLiteral("La impresora '%1' no acepta el documento");
        break;
    case Cause::NotPrinted:
        what = eus ? QStringLiteral("'%1' inprimagailuak ezin izan du agiria inprimatu")
                   : QStringLiteral("La impresora '%1' no ha podido imprimir el documento");
        break;
    case Cause::FolderNotMade:
        what = eus ? QStringLiteral("Ezin da '%1' karpeta sortu") : QStringLiteral("No se puede crear la carpeta '%1'");
        break;
    case Cause::FileNotMade:
        what = eus ? QStringLiteral("Ezin da PDF fitxategia sortu '%1' karpetan")
                   : QStringLiteral("No se puede crear el fichero PDF en '%1'");
        break;
    case Cause::FileNotWritten:
        what = eus ? QStringLiteral("Ezin izan da '%1' fitxategia idatzi")
                   : QStringLiteral("No se ha podido escribir el fichero '%1'");
        break;
    }
    // The subject is a printer, a folder or a file, depending on the cause. A system error other
    // than 0 adds its own text after a colon, before the final full stop.
    what = what.arg(subject);
    if (systemError) what += QStringLiteral(": ") + platform::systemErrorText(systemError, language);
    return what + u'.';
}

QString failedPrintText(const PrintFailure &failure, const QString &language) {
    return (language.trimmed().toUpper() == u"E" ? QStringLiteral("Ezin izan da agiria inprimatu: ")
                                                 : QStringLiteral("No se ha podido imprimir el documento: ")) +
           failure.text(language);
}

namespace {

bool isCourier(const QString &name) {
    const QString up = name.trimmed().toUpper();
    return up == QLatin1String("COURIER") || up == QLatin1String("COURIER NEW");
}

// A device's failure as it is told: one that said nothing is told as the
// cause its step stands for, naming the printer.
PrintFailure told(PrintFailure failure, PrintFailure::Cause byDefault, const QString &deviceName) {
    if (failure.cause == PrintFailure::Cause::None) failure.cause = byDefault;
    if (failure.subject.isEmpty()) failure.subject = deviceName;
    return failure;
}

}  // namespace

Printer::Printer(QString deviceName) : m_deviceName(std::move(deviceName)) { rebuildFont(); }

Printer::~Printer() = default;

void Printer::setOrientation(int code) {
    // Other codes leave the orientation as it was.
    if (code == 1 || code == 2) m_orientation = code;
}

void Printer::setFontSize(double points) {
    if (points == m_fontSize) return;
    m_fontSize = points;
    rebuildFont();
}

void Printer::setFontName(const QString &name) {
    if (name.trimmed() == m_fontName) return;
    m_fontName = name.trimmed();
    rebuildFont();
}

void Printer::setBold(bool bold) {
    if (bold == m_bold) return;
    m_bold = bold;
    rebuildFont();
}

QFont Printer::deviceFont(const QString &name, double points, bool bold) {
    QFont font;
    const QString alias = standIn(name);
    if (!alias.isEmpty() && hasFamily(alias)) {
        font = QFont(alias);
    } else if (isCourier(name)) {
        // No stand-in installed: the system's fixed-pitch face keeps the
        // columns made with blanks in line.
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    } else {
        font = QFont(name.trimmed());
    }
    if (isCourier(name)) {
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
    }
    font.setPointSizeF(points > 0 ? points : 1);
    font.setBold(bold);
    // With kerning, a text split over two printText calls would lose the adjustment at the split
    // and end elsewhere than the same text printed whole.
    font.setKerning(false);
    // Hinting would make the metrics depend on the device's resolution.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The name taken and the line height both depend on m_font, so they are dropped whenever it
// changes. An empty name and a height of -1 mean "not worked out yet"; fontName and textHeight
// fill them in when asked.
void Printer::rebuildFont() {
    m_font = deviceFont(m_fontName, m_fontSize, m_bold);
    m_fontTaken.clear();
    m_lineHeight = -1;
}

QString Printer::fontName() const {
    if (m_fontTaken.isEmpty()) {
        const QString alias = standIn(m_fontName);
        if ((!alias.isEmpty() && hasFamily(alias)) || isCourier(m_fontName))
            m_fontTaken = m_fontName;
        else
            m_fontTaken = QFontInfo(m_font).family();
    }
    return m_fontTaken;
}

// Texts are measured on a one-pixel image of 1440 dpi, where one unit is one twip, so line breaks
// and widths do not depend on the resolution of the printer. 1440 / 0.0254 rounds to 56693 dots
// per metre, which reads back as 1440 dpi and makes twipsPerMetricUnit 1.
QPaintDevice *Printer::metricsDevice() const {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dpm = qRound(1440 / 0.0254);
        image.setDotsPerMeterX(dpm);
        image.setDotsPerMeterY(dpm);
        return image;
    }();
    return &device;
}

double Printer::twipsPerMetricUnit() const { return 1440.0 / metricsDevice()->logicalDpiY(); }

double Printer::textHeight(const QString &) const {
    // The height comes from the font alone, whatever the text, so one measurement serves until the
    // font changes.
    if (m_lineHeight < 0) m_lineHeight = QFontMetricsF(m_font, metricsDevice()).height() * twipsPerMetricUnit();
    return m_lineHeight;
}

double Printer::textWidth(const QString &text) const {
    return QFontMetricsF(m_font, metricsDevice()).horizontalAdvance(text) * twipsPerMetricUnit();
}

void Printer::setPosition(double x, double y) {
    m_x = x;
    m_y = y;
}

// Has to run before each mark is painted; false means the device refused the document and nothing
// may be painted. A refused document still counts as open, so the device is not asked again for
// each text and endDocument can report the reason.
bool Printer::preparePage() {
    if (!m_documentOpen) {
        m_documentOpen = true;
        // A break asked for earlier has no meaning for a document that is just starting.
        m_pageBreakPending = false;
        m_documentFailure = {};
        m_deviceRefused = !beginDocument(m_documentFailure);
        if (m_deviceRefused) m_documentFailure = told(m_documentFailure, PrintFailure::Cause::Refused, m_deviceName);
    } else if (m_pageBreakPending) {
        m_pageBreakPending = false;
        if (!m_deviceRefused) startPage();
    }
    // Set for a refused document as well, so that newPage follows the same course whether or not
    // anything is painted.
    m_pageDrawn = true;
    return !m_deviceRefused;
}

void Printer::printText(const QString &text) {
    if (text.isEmpty()) return;
    if (preparePage()) paintText(m_x, m_y, text, m_font);
    // The position advances even when the device refused, so the caller's layout runs on
    // unchanged. An empty text returned above without opening a document.
    m_x += textWidth(text);
}

void Printer::printLine(const QString &text) {
    const double height = textHeight(text);
    // With a page height of 16118 and lines of 240, a line at 15840 ends at 16080 and fits; the
    // next would end at 16320 and goes to the top of a new page. The test for m_y > 0 lets a line
    // taller than the page print at the top instead of asking for another page first.
    if (m_y > 0 && m_y + height > pageHeight()) {
        newPage();
    }
    // An empty line moves down without opening a document or marking the page as drawn.
    if (!text.isEmpty() && preparePage()) paintText(m_x, m_y, text, m_font);
    m_x = 0;
    m_y += height;
}

// False means that the picture could not be loaded. True does not promise that it was painted,
// since the device may have refused the document.
bool Printer::drawPicture(const QString &path, double x, double y, PictureMode mode) {
    const Picture picture = loadPicture(path);
    if (picture.isNull()) return false;
    drawPicture(picture, x, y, mode);
    return true;
}

void Printer::drawPicture(const Picture &picture, double x, double y, PictureMode mode) {
    if (picture.isNull()) return;
    if (!picture.isDrawing()) return drawImage(picture.image(), x, y, mode);
    const QSizeF size = picture.sizeTwips();
    if (preparePage()) paintDrawing(x, y, size.width(), size.height(), picture, mode);
}

void Printer::paintDrawing(double x, double y, double width, double height, const Picture &drawing, PictureMode mode) {
    // The pixels are kept with the picture and shared by its copies, so a drawing repeated on many
    // sheets is rendered once while the resolution stays the same.
    paintImage(x, y, width, height, drawing.toImage(kDrawingFallbackDpi), mode);
}

void Printer::drawImage(const QImage &image, double x, double y, PictureMode mode) {
    if (image.isNull()) return;
    const QSizeF size = pictureSizeTwips(image);
    if (preparePage()) paintImage(x, y, size.width(), size.height(), image, mode);
}

// Only notes the break; preparePage starts the page when something is drawn on it. Drawing,
// calling this twice and drawing again therefore gives two sheets, and a call just before
// endDocument adds no blank one.
void Printer::newPage() {
    if (m_documentOpen && m_pageDrawn) {
        m_pageBreakPending = true;
        m_pageDrawn = false;
    }
    m_x = 0;
    m_y = 0;
}

void Printer::endDocument() {
    // Ending without an open document counts as success and clears the failure of an earlier
    // print.
    if (!m_documentOpen) {
        m_lastFailure = {};
        return;
    }
    PrintFailure failure;
    // A refused document is not finished on the device; the reason kept since preparePage is
    // reported instead.
    if (m_deviceRefused)
        m_lastFailure = m_documentFailure;
    else if (finishDocument(failure))
        m_lastFailure = {};
    else
        m_lastFailure = told(failure, PrintFailure::Cause::NotPrinted, m_deviceName);
    // The page state and position start over after a failure too, so the next mark opens a new
    // document. Font and orientation carry over.
    m_documentOpen = false;
    m_deviceRefused = false;
    m_pageDrawn = false;
    m_pageBreakPending = false;
    m_x = 0;
    m_y = 0;
}

// Portrait gives 11906 - 720 = 11186 twips, landscape 16838 - 720 = 16118; the height takes the
// other value.
double Printer::printableWidth() const { return (m_orientation == 2 ? kA4Height : kA4Width) - 2 * kMargin; }
double Printer::printableHeight() const { return (m_orientation == 2 ? kA4Width : kA4Height) - 2 * kMargin; }
double Printer::pageWidth() const { return printableWidth(); }
double Printer::pageHeight() const { return printableHeight(); }

// ---- the printers of the process ------------------------------------------------

PrinterSystem::~PrinterSystem() = default;

namespace {

class SystemPrinters : public PrinterSystem {
public:
    QStringList printerNames() const override {
        QStringList names = QPrinterInfo::availablePrinterNames();
        // The PDF printer is added unless the system lists one of that name, compared without case
        // so that it does not appear twice.
        if (!names.contains(kPdfPrinterName, Qt::CaseInsensitive)) names << kPdfPrinterName;
        return names;
    }
    QString defaultPrinterName() const override {
        const QString name = QPrinterInfo::defaultPrinterName();
        // Without a system default the PDF printer is used, so currentPrinter has a name to open.
        return name.isEmpty() ? kPdfPrinterName : name;
    }
    std::shared_ptr<Printer> open(const QString &deviceName) override { return createQtPrinter(deviceName); }
};

struct State {
    std::shared_ptr<PrinterSystem> system;
    std::shared_ptr<Printer> current;
    QString pdfFolder;
};

State &state() {
    static State s;
    return s;
}

}  // namespace

std::shared_ptr<PrinterSystem> systemPrinters() { return std::make_shared<SystemPrinters>(); }

PrinterSystem &printerSystem() {
    State &s = state();
    if (!s.system) s.system = systemPrinters();
    return *s.system;
}

void setPrinterSystem(std::shared_ptr<PrinterSystem> system) {
    State &s = state();
    // The current printer came from the old system, so it is dropped and the next currentPrinter()
    // opens the default of the new one. A null system brings systemPrinters() back on next use.
    s.current.reset();
    s.system = std::move(system);
}

QStringList installedPrinters() { return printerSystem().printerNames(); }

// The reference holds while this printer stays current: selecting or setting another, or changing
// the system, may destroy the object.
Printer &currentPrinter() {
    State &s = state();
    if (!s.current) {
        PrinterSystem &system = printerSystem();
        s.current = system.open(system.defaultPrinterName());
    }
    return *s.current;
}

// The name must match a listed one exactly, case included; otherwise the current printer is left
// alone. Selecting the printer already in use keeps the object, with its font, position and open
// document.
bool selectPrinter(const QString &deviceName) {
    PrinterSystem &system = printerSystem();
    if (!system.printerNames().contains(deviceName)) return false;
    State &s = state();
    if (!s.current || s.current->deviceName() != deviceName) s.current = system.open(deviceName);
    return true;
}

// A null printer makes the next currentPrinter() open the default one.
void setCurrentPrinter(std::shared_ptr<Printer> printer) { state().current = std::move(printer); }

QString pdfFolder() {
    const QString &folder = state().pdfFolder;
    // An empty folder setting stands for the platform's own PDF folder.
    return folder.isEmpty() ? platform::pdfFolder() : folder;
}

void setPdfFolder(const QString &folder) { state().pdfFolder = folder; }

}  // namespace device

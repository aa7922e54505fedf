#pragma once
// The printing layer of every program: the printer as the print processor,
// the listings and the message viewer use it. Positions and sizes are twips
// (1440 to the inch) from the top-left corner of the printable area.
//
// A document starts with its first drawing and ends with endDocument. A
// physical page starts at its first drawing too: newPage on a page where
// nothing was drawn does nothing, so the empty page after the last newPage
// of a document never comes out, nor does a blank sheet in between.
//
// Implementations: a QPrinter on a print queue or, for the built-in printer
// "PDF", a PDF file (QtPrinter.cpp); a raster printer with one image per
// page; a recording printer for tests. The current printer is one for the
// whole process.

#include "device/Pictures.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

class QPaintDevice;
class QSvgRenderer;

namespace device {

// The device name of the built-in printer that writes PDF files.
inline const QString kPdfPrinterName = QStringLiteral("PDF");

// Why a document could not be produced.
struct PrintFailure {
    enum class Cause {
        None,
        Refused,         // the print queue did not take the document
        NotPrinted,      // the print queue took it and could not print it
        FolderNotMade,   // the folder of the PDF printer's files
        FileNotMade,     // the PDF file in that folder
        FileNotWritten,  // the PDF file's bytes, or its name
    };
    Cause cause = Cause::None;
    QString subject;      // the printer's name, the folder or the file
    int systemError = 0;  // errno of the call that failed; 0 when the system gave none
    // Told in the user's language: Basque for "E", Spanish otherwise.
    QString text(const QString &language) const;
};

// "No se ha podido imprimir el documento: " and the failure's text, in the
// user's language.
QString failedPrintText(const PrintFailure &failure, const QString &language);

enum class PictureMode {
    Plain,  // drawn over the page
    And,    // combined with the page by a bitwise AND: white leaves it, dark darkens it
};

class Printer {
public:
    explicit Printer(QString deviceName);
    virtual ~Printer();
    Printer(const Printer &) = delete;
    Printer &operator=(const Printer &) = delete;

    const QString &deviceName() const { return m_deviceName; }

    // 1 portrait, 2 landscape; any other code leaves it. Applies to the
    // next document.
    void setOrientation(int code);
    int orientation() const { return m_orientation; }

    void setFontSize(double points);
    double fontSize() const { return m_fontSize; }
    void setFontName(const QString &name);
    // The family the device took: the name asked for when the device has
    // that face (or, for "Courier" and "Courier New", the fixed-pitch face
    // that stands in for them), else the family it chose instead.
    QString fontName() const;
    void setBold(bool bold);
    bool bold() const { return m_bold; }
    // Text drawn without painting its background, and the background mode
    // of the device context.
    void setFontTransparent(bool transparent) { m_fontTransparent = transparent; }
    bool fontTransparent() const { return m_fontTransparent; }
    void setBackgroundTransparent(bool transparent) { m_backgroundTransparent = transparent; }
    bool backgroundTransparent() const { return m_backgroundTransparent; }

    // Height and width of a text in the current font.
    double textHeight(const QString &text) const;
    double textWidth(const QString &text) const;

    void setPosition(double x, double y);
    double currentX() const { return m_x; }
    double currentY() const { return m_y; }
    // Prints the text with its top at the current position, which then
    // moves right past it.
    void printText(const QString &text);
    // Prints the text at the current position and moves to the start of the
    // next line; a line that would leave the page goes to the top of the
    // next one.
    void printLine(const QString &text);

    // Reads the picture (loadPicture: a drawing stands for a bitmap of its
    // name) and draws it in its own size with its top-left corner at
    // (x, y). False, drawing nothing, when the file cannot be read as a
    // picture.
    bool drawPicture(const QString &path, double x, double y, PictureMode mode = PictureMode::Plain);
    // The same for a picture already read.
    void drawPicture(const Picture &picture, double x, double y, PictureMode mode = PictureMode::Plain);
    void drawImage(const QImage &image, double x, double y, PictureMode mode = PictureMode::Plain);

    void newPage();
    void endDocument();
    bool documentOpen() const { return m_documentOpen; }

    // The print job's name; applies when the next document starts.
    void setDocumentName(const QString &name) { m_documentName = name; }
    const QString &documentName() const { return m_documentName; }

    // Whether the last document ended could not be produced (the device
    // refused it, the file could not be written), and why. A document in
    // which nothing was drawn sends nothing and does not fail.
    bool lastDocumentFailed() const { return m_lastFailure.cause != PrintFailure::Cause::None; }
    const PrintFailure &lastFailure() const { return m_lastFailure; }
    QString lastError(const QString &language = {}) const { return m_lastFailure.text(language); }
    // The file the last document went to, for printers that write one.
    const QString &lastOutputFile() const { return m_lastOutputFile; }

    // The printable area.
    double pageWidth() const;
    double pageHeight() const;

    // The font the device prints in for a name and size (see fontName).
    static QFont deviceFont(const QString &name, double points, bool bold);

protected:
    // The device's part. beginDocument runs at the first drawing of a
    // document (false, with a reason, when the device refuses it);
    // startPage before the first drawing of every later page.
    virtual bool beginDocument(PrintFailure &failure) = 0;
    virtual void startPage() = 0;
    // False, with a reason, when the document could not be produced.
    virtual bool finishDocument(PrintFailure &failure) = 0;
    virtual void paintText(double x, double y, const QString &text, const QFont &font) = 0;
    virtual void paintImage(double x, double y, double width, double height, const QImage &image, PictureMode mode) = 0;
    // A drawing in the rectangle; by default its pixels at
    // kDrawingFallbackDpi through paintImage.
    virtual void paintDrawing(double x, double y, double width, double height, const Picture &drawing,
                              PictureMode mode);
    static constexpr int kDrawingFallbackDpi = 150;
    // The device whose resolution font metrics are taken at; by default a
    // 1440-dpi image, so one unit is one twip.
    virtual QPaintDevice *metricsDevice() const;
    // Printable size in twips, for the orientation.
    virtual double printableWidth() const;
    virtual double printableHeight() const;
    void setLastOutputFile(const QString &path) { m_lastOutputFile = path; }
    const QFont &currentFont() const { return m_font; }

private:
    bool preparePage();
    void rebuildFont();
    double twipsPerMetricUnit() const;

    QString m_deviceName;
    int m_orientation = 1;
    double m_fontSize = 8;
    QString m_fontName = QStringLiteral("Courier New");
    bool m_bold = false;
    bool m_fontTransparent = true;
    bool m_backgroundTransparent = true;
    QFont m_font;
    mutable QString m_fontTaken;       // fontName(), once asked
    mutable double m_lineHeight = -1;  // textHeight(), once asked
    double m_x = 0;
    double m_y = 0;
    QString m_documentName;
    bool m_documentOpen = false;
    bool m_deviceRefused = false;
    bool m_pageDrawn = false;
    bool m_pageBreakPending = false;
    PrintFailure m_lastFailure;
    PrintFailure m_documentFailure;  // the device's refusal of the open document
    QString m_lastOutputFile;
};

// The printers of this machine and the current one.
class PrinterSystem {
public:
    virtual ~PrinterSystem();
    // Device names in the system's order, the built-in "PDF" always among them.
    virtual QStringList printerNames() const = 0;
    // The system's default printer; "PDF" when there is no print queue.
    virtual QString defaultPrinterName() const = 0;
    virtual std::shared_ptr<Printer> open(const QString &deviceName) = 0;
};

// The print queues of the system (QPrinterInfo) and the built-in "PDF".
std::shared_ptr<PrinterSystem> systemPrinters();

PrinterSystem &printerSystem();
// nullptr restores the system's printers; the current printer is dropped.
void setPrinterSystem(std::shared_ptr<PrinterSystem> system);

QStringList installedPrinters();
// The current printer of the process: at first the default printer.
Printer &currentPrinter();
// Makes the installed printer of that device name (exact) the current one;
// the current printer stays when it already is that one. False when no
// installed printer has the name.
bool selectPrinter(const QString &deviceName);
// Puts a printer in as the current one (nullptr: back to the default).
void setCurrentPrinter(std::shared_ptr<Printer> printer);

// The folder where the printer "PDF" writes its files: by default
// platform::pdfFolder(); created owner-only when first used.
QString pdfFolder();
void setPdfFolder(const QString &folder);  // empty: the default

// A QPrinter on the print queue of that name, or for "PDF" a PDF file in
// pdfFolder() named from the document name and the time, owner-only. The
// file is written as "<name>.pdf.part" and takes its name only once the
// document is finished, so a failed or killed print leaves no file under
// a PDF's name.
// While it is written, the part file is held (a shared lock); the next PDF
// print removes every part file of this user in pdfFolder() that nobody
// holds (a killed print's), whatever its age.
std::shared_ptr<Printer> createQtPrinter(const QString &deviceName);

// Removes the part files of killed prints from pdfFolder(): this user's
// "*.pdf.part" that no process holds. Gives how many went.
int removeAbandonedPdfParts();

}  // namespace device

#include "device/Printer.h"

#include "platform/CopyWithoutReplacing.h"
#include "platform/FileLock.h"
#include "platform/TempFile.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgRenderer>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace device {

namespace {

constexpr double kMarginInches = 0.25;

// A file name made of the document name: letters, digits, blanks, "-" and
// "_" only, so no name can leave the folder.
QString fileStem(const QString &documentName) {
    QString stem;
    for (const QChar c : documentName.trimmed())
        stem += (c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_') ? c : QChar(u'_');
    stem = stem.trimmed().left(80);
    return stem.isEmpty() ? QStringLiteral("Documento") : stem;
}

// Creates the folder with those rights, and each folder above it that is
// missing as the umask has it; errno of the mkdir that failed, 0 when it is
// there.
int makeFolder(const QString &folder, mode_t rights = 0777) {
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (QFileInfo(path).isDir()) return 0;
    const QString parent = QFileInfo(path).path();
    if (parent != path)
        if (const int error = makeFolder(parent)) return error;
    if (::mkdir(QFile::encodeName(path).constData(), rights) == 0) return 0;
    if (errno != EEXIST) return errno;
    return QFileInfo(path).isDir() ? 0 : ENOTDIR;  // made meanwhile, or a file in the way
}

const QString kPartSuffix = QStringLiteral(".part");
constexpr int kMaxNumbered = 1000;

// "<folder>/<stem>_<time>[-n].pdf" for n from 1.
QString numberedPdfName(const QString &base, int n) {
    return base + (n > 1 ? QStringLiteral("-%1").arg(n) : QString()) + QStringLiteral(".pdf");
}

// A new, empty, owner-only ".pdf.part" file for the document, whose PDF
// name is free, held by `held` from the moment it has its name so that no
// other print takes it for a killed one's; empty text on failure.
QString createPdfPart(const QString &documentName, platform::FileLock &held, PrintFailure &failure) {
    const QString folder = pdfFolder();
    if (const int error = makeFolder(folder, S_IRWXU)) {
        failure = {PrintFailure::Cause::FolderNotMade, folder, error};
        return {};
    }
    const QString base = folder + u'/' + fileStem(documentName) + u'_' +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    int error = EEXIST;
    for (int n = 1; n < kMaxNumbered && error == EEXIST; ++n) {
        const QString pdf = numberedPdfName(base, n);
        if (QFileInfo::exists(pdf)) continue;
        const QString part = pdf + kPartSuffix;
        if (held.createLocked(part, platform::FileLock::Mode::Shared)) return part;
        error = held.failure() == platform::FileLock::Failure::CannotOpen ? held.openError() : 0;
    }
    failure = {PrintFailure::Cause::FileNotMade, folder, error};
    return {};
}

// Gives the finished part file its PDF name, never over an existing file:
// a name taken meanwhile gives the next free number. Empty text on failure,
// with errno of the rename that failed.
QString publishPdf(const QString &part, int &error) {
    const QString wanted = part.chopped(kPartSuffix.size());
    const QString base = wanted.chopped(4);
    for (int n = 1; n < kMaxNumbered; ++n) {
        const QString pdf = numberedPdfName(base, n);
        if (platform::renameWithoutReplacing(part, pdf)) return pdf;
        if (errno != EEXIST) break;
    }
    error = errno;
    return {};
}

}  // namespace

int removeAbandonedPdfParts() {
    const QDir folder(pdfFolder());
    int removed = 0;
    for (const QFileInfo &part :
         folder.entryInfoList({QStringLiteral("*.pdf") + kPartSuffix}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (part.isSymLink() || part.ownerId() != ::getuid()) continue;
        // A print that is writing it holds it; nobody holds a killed one's.
        platform::FileLock unheld;
        if (!unheld.tryLock(part.absoluteFilePath(), platform::FileLock::Mode::Exclusive, false) ||
            !unheld.holdsFileAtPath())
            continue;
        if (QFile::remove(part.absoluteFilePath())) ++removed;
    }
    return removed;
}

namespace {

// A device without raster operations (a PDF file) cannot AND a picture
// with the page. Black laid over it with the darkness of each pixel as its
// opacity multiplies the page by the picture's grey: white leaves the page,
// dark darkens it, exactly so for grey pictures such as the watermark.
QImage darkening(const QImage &image) {
    QImage out(image.size(), QImage::Format_ARGB32);
    out.setDotsPerMeterX(image.dotsPerMeterX());
    out.setDotsPerMeterY(image.dotsPerMeterY());
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < source.width(); ++x) line[x] = qRgba(0, 0, 0, 255 - qGray(in[x]));
    }
    return out;
}

// A 1-bit picture whose colour 0 is black and colour 1 white, the form in
// which the PDF writer keeps it as a 1-bit mask (any other gets colours
// and lossy compression).
QImage blackOnWhite(const QImage &image) {
    QImage mono = image.format() == QImage::Format_Mono ? image : image.convertToFormat(QImage::Format_Mono);
    const QList<QRgb> table = mono.colorTable();
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    if (table.size() == 2 && (table[0] | 0xff000000) == black && (table[1] | 0xff000000) == white) return mono;
    if (table.size() == 2 && qGray(table[0]) > qGray(table[1])) mono.invertPixels();
    mono.setColorTable({black | 0xff000000, white | 0xff000000});
    return mono;
}

// The page of a PDF file: A4 with a quarter inch of margin on every side.
QPageLayout pdfPageLayout(QPageLayout::Orientation orientation) {
    return QPageLayout(QPageSize(QPageSize::A4), orientation,
                       QMarginsF(kMarginInches, kMarginInches, kMarginInches, kMarginInches), QPageLayout::Inch);
}

constexpr int kPdfResolution = 1200;

class QtPrinter : public Printer {
public:
    explicit QtPrinter(const QString &deviceName) : Printer(deviceName) {
        if (deviceName == kPdfPrinterName) {
            newPdfWriter();
        } else {
            m_queue = std::make_unique<QPrinter>(QPrinter::HighResolution);
            m_queue->setOutputFormat(QPrinter::NativeFormat);
            m_queue->setPrinterName(deviceName);
            m_queue->setFullPage(false);
        }
    }
    ~QtPrinter() override { endDocument(); }

protected:
    bool beginDocument(PrintFailure &failure) override {
        const auto orientation = this->orientation() == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
        QPagedPaintDevice *device = nullptr;
        m_file.clear();
        if (m_queue) {
            m_queue->setPageOrientation(orientation);
            m_queue->setDocName(documentName());
            device = m_queue.get();
        } else {
            // What a killed print left goes first.
            removeAbandonedPdfParts();
            m_file = createPdfPart(documentName(), m_partLock, failure);
            if (m_file.isEmpty()) return false;
            // The document is made in memory and its bytes written through
            // the part file's own descriptor: a failed write then says why.
            newPdfWriter();
            m_pdf->setPageLayout(pdfPageLayout(orientation));
            m_pdf->setTitle(documentName());
            device = m_pdf.get();
        }
        if (!m_painter.begin(device)) {
            failure = m_queue ? PrintFailure{PrintFailure::Cause::Refused, deviceName(), 0}
                              : PrintFailure{PrintFailure::Cause::FileNotWritten, pdfName(), 0};
            dropPart();
            return false;
        }
        // Pictures are kept as they are: a scanner reads what was drawn.
        m_painter.setRenderHint(QPainter::LosslessImageRendering);
        m_scale = (m_queue ? m_queue->resolution() : kPdfResolution) / 1440.0;
        const QPaintEngine *engine = m_painter.paintEngine();
        // The PDF engine claims raster operations but writes none.
        m_andMode = engine && engine->type() == QPaintEngine::Raster ? AndMode::RasterOp : AndMode::Alpha;
        return true;
    }

    void startPage() override {
        if (m_queue)
            m_queue->newPage();
        else
            m_pdf->newPage();
    }

    bool finishDocument(PrintFailure &failure) override {
        const bool ended = m_painter.end();
        if (m_queue) {
            if (ended && m_queue->printerState() != QPrinter::Error) return true;
            failure = {PrintFailure::Cause::NotPrinted, deviceName(), 0};
            return false;
        }
        const QByteArray bytes = ended ? m_pdfBytes.data() : QByteArray();
        // A writer that stopped on the way leaves the document without its
        // end-of-file mark; the system then said nothing of why.
        bool written = bytes.trimmed().endsWith("%%EOF");
        int error = 0;
        if (written) {
            error = platform::writeAll(m_partLock.descriptor(), bytes);
            if (!error && ::fsync(m_partLock.descriptor()) != 0) error = errno;
            written = !error;
        }
        newPdfWriter();  // the document's bytes go
        const QString pdf = written ? publishPdf(m_file, error) : QString();
        if (pdf.isEmpty()) {
            failure = {PrintFailure::Cause::FileNotWritten, pdfName(), error};
            dropPart();
            return false;
        }
        m_partLock.unlock();
        setLastOutputFile(pdf);
        return true;
    }

    void paintText(double x, double y, const QString &text, const QFont &font) override {
        m_painter.setFont(font);
        m_painter.setPen(Qt::black);
        m_painter.setBackgroundMode(fontTransparent() ? Qt::TransparentMode : Qt::OpaqueMode);
        m_painter.setBackground(Qt::white);
        const QFontMetricsF metrics(font, metricsDevice());
        m_painter.drawText(QPointF(x * m_scale, y * m_scale + metrics.ascent()), text);
    }

    void paintImage(double x, double y, double width, double height, const QImage &image, PictureMode mode) override {
        QRectF target(x * m_scale, y * m_scale, width * m_scale, height * m_scale);
        if (image.depth() == 1 && mode == PictureMode::Plain) {
            // A 1-bit picture (a barcode) goes as it is, each of its pixels
            // on a whole number of device dots.
            const auto dots = [](double extent, int pixels) {
                return std::max(1.0, std::round(extent / pixels)) * pixels;
            };
            target.setSize(QSizeF(dots(target.width(), image.width()), dots(target.height(), image.height())));
            m_painter.setPen(Qt::black);
            m_painter.drawImage(target, blackOnWhite(image));
            return;
        }
        if (mode == PictureMode::And && m_andMode == AndMode::RasterOp) {
            m_painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            m_painter.drawImage(target, image);
            m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        } else if (mode == PictureMode::And) {
            // The watermark is drawn four times a sheet: the PDF keeps one.
            if (image.cacheKey() != m_darkenedKey) {
                m_darkened = darkening(image);
                m_darkenedKey = image.cacheKey();
            }
            m_painter.drawImage(target, m_darkened);
        } else {
            m_painter.drawImage(target, image);
        }
    }

    void paintDrawing(double x, double y, double width, double height, const Picture &drawing,
                      PictureMode mode) override {
        if (mode == PictureMode::And) return Printer::paintDrawing(x, y, width, height, drawing, mode);
        drawing.paintAsText(m_painter, QRectF(x * m_scale, y * m_scale, width * m_scale, height * m_scale));
    }

    QPaintDevice *metricsDevice() const override {
        return m_queue ? static_cast<QPaintDevice *>(m_queue.get()) : m_pdf.get();
    }

    double printableWidth() const override { return paintRect().width(); }
    double printableHeight() const override { return paintRect().height(); }

private:
    enum class AndMode { RasterOp, Alpha };

    QRectF paintRect() const {
        const auto orientation = this->orientation() == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
        QPageLayout layout = m_queue ? m_queue->pageLayout() : pdfPageLayout(orientation);
        layout.setOrientation(orientation);
        const QRectF inches = layout.paintRect(QPageLayout::Inch);
        return {0, 0, inches.width() * 1440, inches.height() * 1440};
    }

    // A fresh writer over an empty buffer: a PDF writer makes one document.
    void newPdfWriter() {
        m_pdf.reset();
        m_pdfBytes.close();
        m_pdfBytes.setData(QByteArray());
        m_pdfBytes.open(QIODevice::WriteOnly);
        m_pdf = std::make_unique<QPdfWriter>(&m_pdfBytes);
        m_pdf->setResolution(kPdfResolution);
        m_pdf->setPageLayout(pdfPageLayout(QPageLayout::Portrait));
    }

    QString pdfName() const { return m_file.chopped(kPartSuffix.size()); }

    // The part file of a document that failed goes, and its hold with it.
    void dropPart() {
        if (m_file.isEmpty()) return;
        if (m_partLock.holdsFileAtPath()) QFile::remove(m_file);
        m_partLock.unlock();
    }

    std::unique_ptr<QPrinter> m_queue;  // a print queue's printer; none for "PDF"
    QBuffer m_pdfBytes;
    std::unique_ptr<QPdfWriter> m_pdf;
    QPainter m_painter;
    QString m_file;
    platform::FileLock m_partLock;  // held on the part file while it is written
    double m_scale = 1;
    AndMode m_andMode = AndMode::Alpha;
    qint64 m_darkenedKey = 0;
    QImage m_darkened;
};

}  // namespace

std::shared_ptr<Printer> createQtPrinter(const QString &deviceName) { return std::make_shared<QtPrinter>(deviceName); }

}  // namespace device

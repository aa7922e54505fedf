#include "device/Printer.h"

#include "platform/CopyWithoutReplacing.h"
#include "platform/FileLock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPainter>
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

// Creates the folder owner-only when it is missing.
bool makeOwnerFolder(const QString &folder, QString &error) {
    if (QFileInfo(folder).isDir()) return true;
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("No se puede crear la carpeta '%1'.").arg(folder);
        return false;
    }
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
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
QString createPdfPart(const QString &documentName, platform::FileLock &held, QString &error) {
    const QString folder = pdfFolder();
    if (!makeOwnerFolder(folder, error)) return {};
    const QString base = folder + u'/' + fileStem(documentName) + u'_' +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 1; n < kMaxNumbered; ++n) {
        const QString pdf = numberedPdfName(base, n);
        if (QFileInfo::exists(pdf)) continue;
        const QString part = pdf + kPartSuffix;
        if (held.createLocked(part, platform::FileLock::Mode::Shared)) return part;
        if (held.failure() != platform::FileLock::Failure::CannotOpen || held.openError() != EEXIST) break;
    }
    error = QStringLiteral("No se puede crear el fichero PDF en '%1'.").arg(folder);
    return {};
}

// Whether the file ends as a whole PDF does: a write that failed on the
// way (a full disk) leaves it without its end-of-file mark.
bool pdfComplete(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0) return false;
    file.seek(std::max<qint64>(0, file.size() - 64));
    return file.readAll().trimmed().endsWith("%%EOF");
}

// Gives the finished part file its PDF name, never over an existing file:
// a name taken meanwhile gives the next free number. Empty text on failure.
QString publishPdf(const QString &part) {
    const QString wanted = part.chopped(kPartSuffix.size());
    const QString base = wanted.chopped(4);
    for (int n = 1; n < kMaxNumbered; ++n) {
        const QString pdf = numberedPdfName(base, n);
        if (platform::renameWithoutReplacing(part, pdf)) return pdf;
        if (errno != EEXIST) break;
    }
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

class QtPrinter : public Printer {
public:
    explicit QtPrinter(const QString &deviceName) : Printer(deviceName), m_printer(QPrinter::HighResolution) {
        if (deviceName == kPdfPrinterName) {
            m_printer.setOutputFormat(QPrinter::PdfFormat);
            m_printer.setPageSize(QPageSize(QPageSize::A4));
            m_printer.setPageMargins(QMarginsF(kMarginInches, kMarginInches, kMarginInches, kMarginInches),
                                     QPageLayout::Inch);
        } else {
            m_printer.setOutputFormat(QPrinter::NativeFormat);
            m_printer.setPrinterName(deviceName);
        }
        m_printer.setFullPage(false);
    }
    ~QtPrinter() override { endDocument(); }

protected:
    bool beginDocument(QString &error) override {
        m_printer.setPageOrientation(orientation() == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
        m_printer.setDocName(documentName());
        m_file.clear();
        if (m_printer.outputFormat() == QPrinter::PdfFormat) {
            // What a killed print left goes first.
            removeAbandonedPdfParts();
            m_file = createPdfPart(documentName(), m_partLock, error);
            if (m_file.isEmpty()) return false;
            m_printer.setOutputFileName(m_file);
        }
        if (!m_painter.begin(&m_printer)) {
            error = m_file.isEmpty() ? QStringLiteral("La impresora '%1' no acepta el documento.").arg(deviceName())
                                     : QStringLiteral("No se puede escribir el fichero '%1'.").arg(m_file);
            if (!m_file.isEmpty()) QFile::remove(m_file);
            m_partLock.unlock();
            return false;
        }
        // Pictures are kept as they are: a scanner reads what was drawn.
        m_painter.setRenderHint(QPainter::LosslessImageRendering);
        m_scale = m_printer.resolution() / 1440.0;
        const QPaintEngine *engine = m_painter.paintEngine();
        // The PDF engine claims raster operations but writes none.
        m_andMode = engine && engine->type() == QPaintEngine::Raster ? AndMode::RasterOp : AndMode::Alpha;
        return true;
    }

    void startPage() override { m_printer.newPage(); }

    bool finishDocument(QString &error) override {
        const bool ended = m_painter.end();
        if (!ended || m_printer.printerState() == QPrinter::Error) {
            error = QStringLiteral("La impresora '%1' no ha podido imprimir el documento.").arg(deviceName());
            if (!m_file.isEmpty()) QFile::remove(m_file);
            m_partLock.unlock();
            return false;
        }
        if (!m_file.isEmpty()) {
            const QString pdf = pdfComplete(m_file) ? publishPdf(m_file) : QString();
            m_partLock.unlock();
            if (pdf.isEmpty()) {
                error =
                    QStringLiteral("No se ha podido escribir el fichero '%1'.").arg(m_file.chopped(kPartSuffix.size()));
                QFile::remove(m_file);
                return false;
            }
            setLastOutputFile(pdf);
        }
        return true;
    }

    void paintText(double x, double y, const QString &text, const QFont &font) override {
        m_painter.setFont(font);
        m_painter.setPen(Qt::black);
        m_painter.setBackgroundMode(fontTransparent() ? Qt::TransparentMode : Qt::OpaqueMode);
        m_painter.setBackground(Qt::white);
        const QFontMetricsF metrics(font, &m_printer);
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

    QPaintDevice *metricsDevice() const override { return const_cast<QPrinter *>(&m_printer); }

    double printableWidth() const override { return paintRect().width(); }
    double printableHeight() const override { return paintRect().height(); }

private:
    enum class AndMode { RasterOp, Alpha };

    QRectF paintRect() const {
        QPageLayout layout = m_printer.pageLayout();
        layout.setOrientation(orientation() == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
        const QRectF inches = layout.paintRect(QPageLayout::Inch);
        return {0, 0, inches.width() * 1440, inches.height() * 1440};
    }

    QPrinter m_printer;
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

/*
 * Paints documents into in-memory images, one per page, scaling twips to pixels by the printer's
 * resolution. Starting a document or a later page appends a white image, and each paint call draws
 * on the last image in the list, so a page must have been started before anything is painted.
 * Finished documents are only counted; their pages stay in the list.
 */
#include "device/RasterPrinter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QSvgRenderer>

namespace device {

namespace {
// Qt images hold their resolution per metre: 96 dpi gives 96 / 0.0254 = 3779.5, rounded to 3780.
int dotsPerMetre(int dpi) { return qRound(dpi / 0.0254); }
}  // namespace

RasterPrinter::RasterPrinter(int dpi, const QString &deviceName)
    : Printer(deviceName), m_dpi(dpi), m_metrics(1, 1, QImage::Format_RGB32) {
    m_metrics.setDotsPerMeterX(dotsPerMetre(dpi));
    m_metrics.setDotsPerMeterY(dotsPerMetre(dpi));
}

// Ended here because finishDocument no longer reaches this class once the base destructor runs.
RasterPrinter::~RasterPrinter() { endDocument(); }

bool RasterPrinter::beginDocument(PrintFailure &) {
    // The base class calls startPage only for later pages, so the first one is made here.
    startPage();
    return true;
}

void RasterPrinter::startPage() {
    QImage page(qRound(pageWidth() * m_dpi / 1440), qRound(pageHeight() * m_dpi / 1440), QImage::Format_RGB32);
    page.setDotsPerMeterX(dotsPerMetre(m_dpi));
    page.setDotsPerMeterY(dotsPerMetre(m_dpi));
    page.fill(Qt::white);
    m_pages.append(page);
}

bool RasterPrinter::finishDocument(PrintFailure &) {
    ++m_documents;
    return true;
}

QPointF RasterPrinter::toPixels(double x, double y) const { return {x * m_dpi / 1440, y * m_dpi / 1440}; }

void RasterPrinter::paintText(double x, double y, const QString &text, const QFont &font) {
    QPainter painter(&m_pages.back());
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.setBackgroundMode(fontTransparent() ? Qt::TransparentMode : Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    const QFontMetricsF metrics(font, &m_pages.back());
    // drawText places the baseline, while y is the top of the text, so the ascent is added.
    painter.drawText(toPixels(x, y) + QPointF(0, metrics.ascent()), text);
}

void RasterPrinter::paintImage(double x, double y, double width, double height, const QImage &image, PictureMode mode) {
    QPainter painter(&m_pages.back());
    if (mode == PictureMode::And) painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    const QPointF origin = toPixels(x, y);
    const QSizeF size(width * m_dpi / 1440, height * m_dpi / 1440);
    // A picture at the page's own resolution is copied pixel for pixel.
    if (qRound(size.width()) == source.width() && qRound(size.height()) == source.height())
        painter.drawImage(QPoint(qRound(origin.x()), qRound(origin.y())), source);
    else
        painter.drawImage(QRectF(origin, size), source);
}

void RasterPrinter::paintDrawing(double x, double y, double width, double height, const Picture &drawing,
                                 PictureMode mode) {
    // Made into pixels first, so that the drawing meets the page in a single AND.
    if (mode == PictureMode::And) {
        return paintImage(x, y, width, height, drawing.toImage(m_dpi), mode);
    }
    QPainter painter(&m_pages.back());
    painter.setRenderHint(QPainter::Antialiasing);
    drawing.drawing()->render(&painter, QRectF(toPixels(x, y), QSizeF(width * m_dpi / 1440, height * m_dpi / 1440)));
}

QPaintDevice *RasterPrinter::metricsDevice() const { return const_cast<QImage *>(&m_metrics); }

}  // namespace device

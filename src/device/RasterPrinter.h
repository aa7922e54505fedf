#pragma once
// A printer that paints every page into an image at a resolution, for
// exact checks of what a page carries: the AND of a picture with the page
// is the bitwise AND of their colours.

#include "device/Printer.h"

#include <QList>

namespace device {

class RasterPrinter : public Printer {
public:
    explicit RasterPrinter(int dpi = 96, const QString &deviceName = QStringLiteral("RASTER"));
    ~RasterPrinter() override;

    int dpi() const { return m_dpi; }
    // The pages painted since the printer was made, every document's in turn.
    const QList<QImage> &pages() const { return m_pages; }
    int documentsEnded() const { return m_documents; }

protected:
    bool beginDocument(PrintFailure &failure) override;
    void startPage() override;
    bool finishDocument(PrintFailure &failure) override;
    void paintText(double x, double y, const QString &text, const QFont &font) override;
    void paintImage(double x, double y, double width, double height, const QImage &image, PictureMode mode) override;
    void paintDrawing(double x, double y, double width, double height, const Picture &drawing,
                      PictureMode mode) override;
    QPaintDevice *metricsDevice() const override;

private:
    QPointF toPixels(double x, double y) const;

    int m_dpi;
    QImage m_metrics;
    QList<QImage> m_pages;
    int m_documents = 0;
};

}  // namespace device

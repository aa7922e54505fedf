// The baseline of the print-module process benchmark: a small program that
// draws the same vector pages (our SVG drawings, their texts as text, as
// the printing layer splits them: Qt SVG alone would write every glyph as
// an outline, ten times the time and size) and the same barcode bitmap into
// PDF files with QPdfWriter.
//   cv_bench_pdf_base <barcode.bmp> <x> <y> <out.pdf> <page>... [-- <out.pdf> <page>...]
// A page is the path of a drawing; "+" before it draws the barcode on that
// page too, its top-left corner at (x, y) twips.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>

#include "device/Pictures.h"

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 5) return 2;
    const QString barcode = args[0];
    const double x = args[1].toDouble(), y = args[2].toDouble();
    QList<QStringList> documents{{}};
    for (const QString &a : args.mid(3)) {
        if (a == QLatin1String("--"))
            documents.append(QStringList());
        else
            documents.back() << a;
    }
    for (const QStringList &document : documents) {
        if (document.size() < 2) return 2;
        QPdfWriter writer(document[0]);
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
        QPainter painter(&writer);
        const double scale = writer.resolution() / 1440.0;
        for (int i = 1; i < document.size(); ++i) {
            if (i > 1) writer.newPage();
            QString page = document[i];
            const bool withBarcode = page.startsWith(u'+');
            if (withBarcode) page.remove(0, 1);
            const device::Picture drawing = device::loadPicture(page);
            const QSizeF size = drawing.sizeTwips();
            drawing.paintAsText(painter, QRectF(0, 0, size.width() * scale, size.height() * scale));
            if (withBarcode) {
                const QImage image(barcode);
                const double dots = writer.resolution() / (image.dotsPerMeterX() * 0.0254);
                painter.drawImage(QRectF(x * scale, y * scale, image.width() * dots, image.height() * dots), image);
            }
        }
        if (!painter.end()) return 1;
    }
    return 0;
}

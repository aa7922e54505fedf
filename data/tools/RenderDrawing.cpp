// Renders one of our SVG drawings of a printed form into the bitmap that a
// page layout names:
//   RenderDrawing <drawing.svg> <picture.bmp> <dots per inch>
// The drawing's viewBox is in twips (1440 to the inch); the bitmap carries
// the resolution it was rendered at, from which the printing layer takes
// its size on paper.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: RenderDrawing <drawing.svg> <picture.bmp> <dpi>\n");
        return 2;
    }
    QSvgRenderer drawing(QString::fromLocal8Bit(argv[1]));
    const int dpi = QByteArray(argv[3]).toInt();
    const QRectF box = drawing.viewBoxF();
    if (!drawing.isValid() || dpi <= 0 || box.isEmpty()) {
        std::fprintf(stderr, "RenderDrawing: cannot render %s\n", argv[1]);
        return 1;
    }
    QImage picture(qRound(box.width() * dpi / 1440), qRound(box.height() * dpi / 1440), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        drawing.render(&painter);
    }
    const int dotsPerMetre = qRound(dpi / 0.0254);
    picture.setDotsPerMeterX(dotsPerMetre);
    picture.setDotsPerMeterY(dotsPerMetre);
    if (!picture.save(QString::fromLocal8Bit(argv[2]), "BMP")) {
        std::fprintf(stderr, "RenderDrawing: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

#pragma once
// Pictures read for printing: backgrounds, the draft watermark, picture
// fields. A picture is a bitmap or one of our drawings (SVG), which the
// printers draw as vectors.
//
// The drawing that stands for a picture file: a layout names its pictures
// as the bitmaps they once were ("3601.BMP"); when the same folder holds a
// drawing of the same name ("3601.svg"), the drawing is printed and the
// bitmap, if any, is not read. A drawing's viewBox is in twips (1440 to the
// inch), which gives its size on paper.
//
// A bitmap is read with a limit on what its decoding may allocate, so a
// huge or damaged picture cannot exhaust memory; its size on paper comes
// from its own resolution, never from the screen's.

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>

class QPainter;
class QSvgRenderer;

namespace device {

// The most a decoded picture may take.
constexpr qint64 kMaxPictureBytes = qint64(128) * 1024 * 1024;

// A text of a drawing, in the drawing's own units (its viewBox).
struct DrawingText {
    QPointF baseline;  // where the text's baseline starts, ends or centres
    QString text;
    QString family;
    double size = 16;
    bool bold = false;
    QColor colour = Qt::black;
    Qt::Alignment anchor = Qt::AlignLeft;  // AlignLeft, AlignHCenter, AlignRight
};

class Picture {
public:
    Picture() = default;
    explicit Picture(QImage image);
    Picture(std::shared_ptr<QSvgRenderer> drawing, QSizeF sizeTwips);
    Picture(std::shared_ptr<QSvgRenderer> drawing, std::shared_ptr<QSvgRenderer> shapes, QList<DrawingText> texts,
            QSizeF sizeTwips);

    bool isNull() const { return m_image.isNull() && !m_drawing; }
    bool isDrawing() const { return m_drawing != nullptr; }
    // The bitmap; null for a drawing.
    const QImage &image() const { return m_image; }
    QSvgRenderer *drawing() const { return m_drawing.get(); }
    // The drawing split for devices that keep text as text (a PDF): its
    // shapes without the plain texts, and those texts. A PDF writer would
    // keep a drawing's texts as outlines, many times larger.
    QSvgRenderer *shapes() const { return m_shapes ? m_shapes.get() : m_drawing.get(); }
    const QList<DrawingText> &texts() const { return m_texts; }
    QRectF viewBox() const;
    // Paints the drawing into the rectangle, its texts as text.
    void paintAsText(QPainter &painter, const QRectF &target) const;
    // Its size on paper in twips.
    QSizeF sizeTwips() const { return m_size; }
    // The picture as pixels at that resolution, white where a drawing
    // leaves the paper; a bitmap as it is.
    QImage toImage(int dpi) const;

private:
    struct Raster {
        int dpi = 0;
        QImage image;
    };
    QImage m_image;
    std::shared_ptr<QSvgRenderer> m_drawing;
    std::shared_ptr<QSvgRenderer> m_shapes;
    QList<DrawingText> m_texts;
    // The drawing's pixels, made once for the copies of the picture (a
    // device that stores pictures by their identity keeps one).
    std::shared_ptr<Raster> m_raster;
    QSizeF m_size;
};

// The file the picture of that path is read from: the drawing beside it
// (same folder and name, ".svg") when there is one, else the path itself.
QString pictureSource(const QString &path);

// The picture of the path (see pictureSource), or a null picture with the
// reason in error.
Picture loadPicture(const QString &path, QString *error = nullptr);

// A bitmap file with its resolution (96 dpi when the file gives none), or a
// null image with the reason in error. Drawings are not read here.
QImage readPicture(const QString &path, QString *error = nullptr);

// The picture's size on paper in twips.
QSizeF pictureSizeTwips(const QImage &image);

// Pictures may be kept by path, file size and modification time, so that a
// picture drawn on every sheet is read once while the file stays the same
// (a changed or removed file is read again, or fails). A print run starts
// with clearPictureCache, so every run reads its pictures from their files.
void setPictureCacheEnabled(bool enabled);
bool pictureCacheEnabled();
void clearPictureCache();

}  // namespace device

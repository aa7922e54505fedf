/*
 * Turns a picture path into a Picture that printers can draw as vectors, as shapes plus real text,
 * or as pixels. A load first chooses the file to read, then goes through one process-wide cache to
 * the decoder for bitmaps or for SVG drawings. A drawing keeps its whole renderer and, when its
 * texts can be split off, a second one without them: paintAsText uses the split form and toImage
 * the whole one. Failures come back as null pictures, with the reason in the optional error
 * string.
 */
#include "device/Pictures.h"

#include <QDateTime>
#include <QFile>
#include <QFontMetricsF>
#include <QXmlStreamReader>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <list>

namespace device {

namespace {

constexpr double kDefaultDpi = 96;
constexpr double kMetresPerInch = 0.0254;
constexpr double kTwipsPerInch = 1440;
// The most a drawing file may hold: ours take a few tens of kilobytes.
constexpr qint64 kMaxDrawingBytes = qint64(16) * 1024 * 1024;

struct CachedPicture {
    QString path;
    qint64 size = 0;
    QDateTime modified;
    Picture picture;
};

struct PictureCache {
    bool enabled = true;
    std::list<CachedPicture> entries;  // most recent first
    // A form's sheets, the watermark and a few picture fields.
    static constexpr size_t kEntries = 16;
};

PictureCache &cache() {
    static PictureCache c;
    return c;
}

bool isDrawingFile(const QString &path) { return path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive); }

// The allocation limit is given in megabytes, 134217728 / 1048576 = 128, and is a static setting
// of QImageReader, so it holds for later image reads in the process too.
QImage decodeBitmap(const QString &path, QString *error) {
    auto fail = [&](const QString &why) {
        if (error) *error = why;
        return QImage();
    };
    QImageReader reader(path);
    // Orientation marks in the file are ignored, so the image keeps the stored width and height
    // that reader.size() reports below.
    reader.setAutoTransform(false);
    // The reader refuses by itself what would pass the limit, before it
    // allocates; the header check below gives the reason first.
    QImageReader::setAllocationLimit(static_cast<int>(kMaxPictureBytes / (1024 * 1024)));
    if (!reader.canRead()) return fail(QStringLiteral("No se puede leer la imagen '%1'.").arg(path));
    const QSize size = reader.size();
    // Counted at four bytes a pixel: 6000 x 5000 needs 120,000,000 bytes and passes, 6000 x 6000
    // needs 144,000,000 and is refused. The qint64 comes first so that the product cannot overflow
    // an int. A format that gives no size before decoding skips this test and depends on the
    // reader's limit.
    if (size.isValid() && qint64(size.width()) * size.height() * 4 > kMaxPictureBytes)
        return fail(QStringLiteral("La imagen '%1' es demasiado grande.").arg(path));
    QImage image = reader.read();
    if (image.isNull())
        return fail(QStringLiteral("No se puede leer la imagen '%1': %2").arg(path, reader.errorString()));
    // One missing axis replaces both, so they stay in proportion. 96 / 0.0254 = 3779.5, stored as
    // 3780.
    if (image.dotsPerMeterX() <= 0 || image.dotsPerMeterY() <= 0) {
        const int dpm = qRound(kDefaultDpi / kMetresPerInch);
        image.setDotsPerMeterX(dpm);
        image.setDotsPerMeterY(dpm);
    }
    return image;
}

// The text attributes a group hands down to its texts.
struct TextStyle {
    QString family = QStringLiteral("sans-serif");
    double size = 16;
    bool bold = false;
    QString fill = QStringLiteral("black");
    QString anchor = QStringLiteral("start");
    // Set by a transform or style attribute on the text or an element around it, and not cleared
    // further down. Such a text stays among the shapes, since its place or look is not given by
    // the plain attributes alone.
    bool transformed = false;
};

// Overwrites just the attributes that are present; the others keep the value inherited from the
// enclosing element. A size with a unit, such as "16px", converts to 0, which makes splitTexts
// leave that text in the shapes.
void takeStyle(const QXmlStreamAttributes &a, TextStyle &style) {
    if (a.hasAttribute(QLatin1String("font-family"))) style.family = a.value(QLatin1String("font-family")).toString();
    if (a.hasAttribute(QLatin1String("font-size"))) style.size = a.value(QLatin1String("font-size")).toDouble();
    if (a.hasAttribute(QLatin1String("font-weight"))) style.bold = a.value(QLatin1String("font-weight")) == u"bold";
    if (a.hasAttribute(QLatin1String("fill"))) style.fill = a.value(QLatin1String("fill")).toString();
    if (a.hasAttribute(QLatin1String("text-anchor"))) style.anchor = a.value(QLatin1String("text-anchor")).toString();
    if (a.hasAttribute(QLatin1String("transform")) || a.hasAttribute(QLatin1String("style"))) style.transformed = true;
}

// The plain texts of the drawing (no transform or style on the way, no
// inner elements) and the drawing without them. False when the drawing
// cannot be read so.
bool splitTexts(const QString &source, QString &shapes, QList<DrawingText> &texts) {
    QXmlStreamReader xml(source);
    // One entry for each open element, above a base entry with the defaults. A child starts from a
    // copy of the last entry, which is how attributes of a group reach its texts.
    QList<TextStyle> styles{TextStyle()};
    QList<std::pair<qint64, qint64>> cuts;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            TextStyle style = styles.back();
            takeStyle(xml.attributes(), style);
            // A text element is not pushed: readElementText consumes its end tag, so the branch
            // for end elements would have no chance to pop it.
            if (xml.name() != u"text") {
                styles.append(style);
            } else {
                const QXmlStreamAttributes a = xml.attributes();
                const QString content = xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
                if (xml.hasError()) return false;
                const bool plain = !style.transformed && !a.hasAttribute(QLatin1String("dx")) &&
                                   !a.hasAttribute(QLatin1String("dy")) &&
                                   !a.value(QLatin1String("x")).contains(u' ') &&
                                   !a.value(QLatin1String("y")).contains(u' ');
                const QColor colour(style.fill);
                // The reader may have read a character past a token: the
                // element starts at its own "<text".
                const qint64 end = xml.characterOffset();
                const qint64 start = source.lastIndexOf(QLatin1String("<text"), end - 1);
                // A text is cut out when it can be redrawn from these few attributes. Otherwise
                // nothing is cut and the shapes renderer draws it. A fill such as "none" or a
                // gradient reference is no valid QColor and falls in that second group.
                if (plain && colour.isValid() && style.size > 0 && start >= 0 &&
                    !source.mid(start, end - start).contains(QLatin1String("<tspan"))) {
                    DrawingText t;
                    t.baseline =
                        QPointF(a.value(QLatin1String("x")).toDouble(), a.value(QLatin1String("y")).toDouble());
                    t.text = content;
                    t.family = style.family;
                    t.size = style.size;
                    t.bold = style.bold;
                    t.colour = colour;
                    t.anchor = style.anchor == u"middle" ? Qt::AlignHCenter
                               : style.anchor == u"end"  ? Qt::AlignRight
                                                         : Qt::AlignLeft;
                    // An element holding only blanks is cut as well but gives no DrawingText, as
                    // there is nothing to draw.
                    if (!t.text.isEmpty()) texts.append(t);
                    cuts.append({start, end});
                }
            }
        } else if (xml.isEndElement()) {
            // The base entry stays, so styles.back() has an entry to read at the next start
            // element.
            if (styles.size() > 1) styles.removeLast();
        }
    }
    // By now texts may hold some entries; on false the caller ignores them and keeps the whole
    // drawing.
    if (xml.hasError()) return false;
    shapes.clear();
    qint64 from = 0;
    // The cuts are in document order, so one pass copies what lies between them. With <svg><text
    // x="1">A</text></svg>, the cut {5, 25} leaves <svg></svg>.
    for (const auto &[start, end] : cuts) {
        shapes += QStringView(source).mid(from, start - from);
        from = end;
    }
    shapes += QStringView(source).mid(from);
    return true;
}

// The size on paper is the viewBox read as twips: 1440 by 720 prints one inch wide and half an
// inch high. An empty viewBox is refused, because paintAsText divides by its width and height.
Picture decodeDrawing(const QString &path, qint64 bytes, QString *error) {
    auto fail = [&](const QString &why) {
        if (error) *error = why;
        return Picture();
    };
    // Checked before readAll, so that an oversized file is not loaded into memory.
    if (bytes > kMaxDrawingBytes) return fail(QStringLiteral("El dibujo '%1' es demasiado grande.").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return fail(QStringLiteral("No se puede leer el dibujo '%1'.").arg(path));
    const QByteArray content = file.readAll();
    auto drawing = std::make_shared<QSvgRenderer>(content);
    const QSizeF size = drawing->viewBoxF().size();
    if (!drawing->isValid() || size.isEmpty())
        return fail(QStringLiteral("No se puede leer el dibujo '%1'.").arg(path));
    QString shapes;
    QList<DrawingText> texts;
    // Splitting is an extra. If it fails, finds no texts, or leaves shapes the renderer rejects,
    // the picture is still returned with its texts inside the whole drawing.
    if (!splitTexts(QString::fromUtf8(content), shapes, texts) || texts.isEmpty())
        return Picture(std::move(drawing), size);
    auto shapesRenderer = std::make_shared<QSvgRenderer>(shapes.toUtf8());
    if (!shapesRenderer->isValid()) return Picture(std::move(drawing), size);
    return Picture(std::move(drawing), std::move(shapesRenderer), std::move(texts), size);
}

Picture decode(const QString &path, qint64 bytes, QString *error) {
    if (isDrawingFile(path)) return decodeDrawing(path, bytes, error);
    return Picture(decodeBitmap(path, error));
}

// The picture of an existing file, from the cache when it is enabled.
Picture cachedPicture(const QFileInfo &info, QString *error) {
    const QString path = info.filePath();
    PictureCache &c = cache();
    if (!c.enabled) return decode(path, info.size(), error);
    // The absolute path is the key, so a relative and an absolute spelling of one file share an
    // entry; messages keep the path as it was given.
    const QString key = info.absoluteFilePath();
    const qint64 size = info.size();
    const QDateTime modified = info.lastModified();
    for (auto it = c.entries.begin(); it != c.entries.end(); ++it)
        if (it->path == key) {
            // A hit moves its entry to the front without copying it. An entry whose size or time
            // differs is erased, and the loop is left at once because the iterator is no longer
            // valid.
            if (it->size == size && it->modified == modified) {
                c.entries.splice(c.entries.begin(), c.entries, it);
                return c.entries.front().picture;
            }
            c.entries.erase(it);
            break;
        }
    Picture picture = decode(path, size, error);
    // Failures are not kept, so the next request tries the file again and fills in error again.
    if (picture.isNull()) return picture;
    c.entries.push_front({key, size, modified, picture});
    // The seventeenth entry pushes out the one unused for longest.
    if (c.entries.size() > PictureCache::kEntries) c.entries.pop_back();
    return picture;
}

QString missing(const QString &path) { return QStringLiteral("No se encuentra el fichero '%1'.").arg(path); }

}  // namespace

// m_size is computed from m_image, not from the moved-from parameter. This depends on m_image
// being declared before m_size in the class.
Picture::Picture(QImage image) : m_image(std::move(image)), m_size(pictureSizeTwips(m_image)) {}

// A picture with a drawing needs its Raster from the start: toImage uses it without a test for
// null. Copies share it through the pointer.
Picture::Picture(std::shared_ptr<QSvgRenderer> drawing, QSizeF sizeTwips)
    : m_drawing(std::move(drawing)), m_raster(std::make_shared<Raster>()), m_size(sizeTwips) {}

Picture::Picture(std::shared_ptr<QSvgRenderer> drawing, std::shared_ptr<QSvgRenderer> shapes, QList<DrawingText> texts,
                 QSizeF sizeTwips)
    : m_drawing(std::move(drawing)),
      m_shapes(std::move(shapes)),
      m_texts(std::move(texts)),
      m_raster(std::make_shared<Raster>()),
      m_size(sizeTwips) {}

QRectF Picture::viewBox() const { return m_drawing ? m_drawing->viewBoxF() : QRectF(); }

// Draws the shapes first and the texts over them, scaled from the viewBox to the target. The
// target is taken to be in the device's pixels, since the font size is worked out from the
// device's resolution.
void Picture::paintAsText(QPainter &painter, const QRectF &target) const {
    if (!m_drawing) return;
    shapes()->render(&painter, target);
    if (m_texts.isEmpty()) return;
    const QRectF box = viewBox();
    const double sx = target.width() / box.width(), sy = target.height() / box.height();
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : 72;
    painter.save();
    for (const DrawingText &t : m_texts) {
        QFont font(t.family);
        // Drawing units become pixels through sy, then points. A viewBox 1440 high drawn 600
        // pixels high at 600 dpi turns size 240 into 100 pixels, which is 12 points.
        font.setPointSizeF(t.size * sy * 72 / dpi);
        font.setBold(t.bold);
        font.setHintingPreference(QFont::PreferNoHinting);
        painter.setFont(font);
        painter.setPen(t.colour);
        double x = target.x() + (t.baseline.x() - box.x()) * sx;
        // drawText starts at the left end, so the other anchors move x back: a text 80 wide
        // anchored at 500 starts at 460 when centred and at 420 when it ends there. The width is
        // measured on the painter's own device to match what is drawn.
        if (t.anchor != Qt::AlignLeft) {
            const double width = QFontMetricsF(font, painter.device()).horizontalAdvance(t.text);
            x -= t.anchor == Qt::AlignRight ? width : width / 2;
        }
        painter.drawText(QPointF(x, target.y() + (t.baseline.y() - box.y()) * sy), t.text);
    }
    painter.restore();
}

// Keeps one raster, for the last resolution asked for; another dpi replaces it for the copies too.
// The dpi must be positive, as 0 matches the initial empty Raster and returns a null image.
QImage Picture::toImage(int dpi) const {
    if (!m_drawing) return m_image;
    if (m_raster->dpi == dpi) return m_raster->image;
    // A width of 11906 twips at 300 dpi gives 2480 pixels. At least one pixel is kept in each
    // direction, so a tiny drawing still makes a valid image.
    QImage image(qMax(1, qRound(m_size.width() * dpi / kTwipsPerInch)),
                 qMax(1, qRound(m_size.height() * dpi / kTwipsPerInch)), QImage::Format_RGB32);
    const int dpm = qRound(dpi / kMetresPerInch);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    m_drawing->render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
    // Painting ends before the image is copied into the raster, so that both can share the same
    // pixels.
    painter.end();
    *m_raster = {dpi, image};
    return image;
}

QString pictureSource(const QString &path) {
    if (path.isEmpty() || isDrawingFile(path)) return path;
    const QFileInfo info(path);
    // Only the last suffix is replaced: "a.b.bmp" looks for "a.b.svg". Both spellings are tried
    // for file systems that tell case apart.
    const QString stem = info.path() + u'/' + info.completeBaseName();
    for (const QString &ext : {QStringLiteral(".svg"), QStringLiteral(".SVG")})
        if (QFileInfo(stem + ext).isFile()) return stem + ext;
    return path;
}

// The message for a missing file names the path the caller asked for. If a drawing is found but
// cannot be decoded, its error is returned and the bitmap is not tried instead.
Picture loadPicture(const QString &path, QString *error) {
    const QFileInfo info(pictureSource(path));
    if (path.isEmpty() || !info.isFile()) {
        if (error) *error = missing(path);
        return {};
    }
    return cachedPicture(info, error);
}

// Does not look for a drawing beside the file, so it reads the bitmap itself even where
// loadPicture would choose the drawing. Both use the same cache.
QImage readPicture(const QString &path, QString *error) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || isDrawingFile(path)) {
        if (error) *error = missing(path);
        return {};
    }
    return cachedPicture(info, error).image();
}

QSizeF pictureSizeTwips(const QImage &image) {
    if (image.isNull()) return {};
    // Files keep their resolution in dots per metre: 96 dpi is 3780, which
    // is read back as the whole number it was.
    const double dpiX = qRound(image.dotsPerMeterX() * kMetresPerInch);
    const double dpiY = qRound(image.dotsPerMeterY() * kMetresPerInch);
    // At 96 dpi, 960 pixels give 960 * 1440 / 96 = 14400 twips, ten inches; the unrounded 96.012
    // would give about 14398. An axis without resolution counts as 96 dpi.
    return {image.width() * kTwipsPerInch / (dpiX > 0 ? dpiX : kDefaultDpi),
            image.height() * kTwipsPerInch / (dpiY > 0 ? dpiY : kDefaultDpi)};
}

void setPictureCacheEnabled(bool enabled) {
    cache().enabled = enabled;
    // Switching off also empties the cache, so switching it on again starts afresh. Pictures
    // already handed out are copies and stay valid.
    if (!enabled) cache().entries.clear();
}

bool pictureCacheEnabled() { return cache().enabled; }

void clearPictureCache() { cache().entries.clear(); }

}  // namespace device

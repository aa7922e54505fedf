/*
 * Paints small pictures at run time instead of loading image files. dibujo prepares a transparent
 * square and an antialiased painter, then hands both the painter and the side to the drawing
 * function of each picture. Shape coordinates are fractions of that side, so a picture keeps its
 * proportions at any size. As with any QPixmap, the application object must exist first.
 */
#include "screens/Dibujos.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace screens {

namespace {

QPixmap dibujo(int p_intLado, const std::function<void(QPainter &p, qreal l)> &p_Dibujar) {
    QPixmap pix(p_intLado, p_intLado);
    // A new pixmap holds undefined pixels, so it is cleared before painting.
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p_Dibujar(p, p_intLado);
    return pix;
}

}  // namespace

QPixmap pixEscudo(int p_intLado) {
    return dibujo(p_intLado, [](QPainter &p, qreal l) {
        QPainterPath escudo;
        escudo.moveTo(l * 0.1, l * 0.08);
        escudo.lineTo(l * 0.9, l * 0.08);
        escudo.lineTo(l * 0.9, l * 0.5);
        // Two mirrored curves meet at the bottom tip, at half the width.
        escudo.quadTo(l * 0.9, l * 0.85, l * 0.5, l * 0.95);
        escudo.quadTo(l * 0.1, l * 0.85, l * 0.1, l * 0.5);
        escudo.closeSubpath();
        p.fillPath(escudo, QColor(160, 20, 30));
        // The cross thickens with the side: 4 pixels at 48.
        p.setPen(QPen(QColor(230, 190, 60), l / 12));
        p.drawLine(QPointF(l * 0.5, l * 0.2), QPointF(l * 0.5, l * 0.8));
        p.drawLine(QPointF(l * 0.25, l * 0.45), QPointF(l * 0.75, l * 0.45));
    });
}

// Painting order matters: the body covers the foot of the upper sheet, and the printed sheet then
// covers part of the body.
QPixmap pixImpresora(int p_intLado) {
    return dibujo(p_intLado, [](QPainter &p, qreal l) {
        p.setPen(QPen(QColor(40, 40, 40), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(l * 0.28, l * 0.08, l * 0.44, l * 0.34));  // the sheet
        p.setBrush(QColor(120, 120, 130));
        p.drawRoundedRect(QRectF(l * 0.08, l * 0.38, l * 0.84, l * 0.34), 3, 3);  // the body
        p.setBrush(Qt::white);
        p.drawRect(QRectF(l * 0.28, l * 0.62, l * 0.44, l * 0.3));  // the printed sheet
    });
}

QPixmap pixInternet(int p_intLado) {
    return dibujo(p_intLado, [](QPainter &p, qreal l) {
        const QRectF globo(l * 0.1, l * 0.1, l * 0.8, l * 0.8);
        p.setPen(QPen(QColor(20, 70, 140), 1.5));
        p.setBrush(QColor(190, 220, 250));
        p.drawEllipse(globo);
        // The meridian and the two axes are outlines only.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(l * 0.32, l * 0.1, l * 0.36, l * 0.8));
        p.drawLine(QPointF(l * 0.1, l * 0.5), QPointF(l * 0.9, l * 0.5));
        p.drawLine(QPointF(l * 0.5, l * 0.1), QPointF(l * 0.5, l * 0.9));
    });
}

}  // namespace screens

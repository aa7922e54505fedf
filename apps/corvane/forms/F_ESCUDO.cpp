#include "corvane/forms/F_ESCUDO.h"
#include "screens/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace corvane::forms {

using screens::px;
using screens::twips;

namespace {
// Twips of the layout to pixels (15 twips a pixel).

QLabel *etiqueta(QWidget *padre, const QString &nombre, const QRect &r, bool titulo) {
    auto *l = new QLabel(padre);
    l->setObjectName(nombre);
    l->setGeometry(r);
    l->setWordWrap(true);
    l->setAttribute(Qt::WA_TranslucentBackground);
    if (titulo) {
        l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    } else {
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    return l;
}
}  // namespace

QPixmap F_ESCUDO::pixDibujo(const QSize &p_tamano) {
    QPixmap pix(p_tamano);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = p_tamano.width(), h = p_tamano.height();
    QLinearGradient cielo(0, 0, 0, h);
    cielo.setColorAt(0, QColor(70, 120, 180));
    cielo.setColorAt(1, QColor(200, 220, 235));
    p.fillRect(pix.rect(), cielo);
    // Rolling green hills.
    QPainterPath colinas;
    colinas.moveTo(0, h * 0.55);
    colinas.cubicTo(w * 0.25, h * 0.45, w * 0.45, h * 0.62, w * 0.7, h * 0.5);
    colinas.cubicTo(w * 0.85, h * 0.44, w * 0.95, h * 0.5, w, h * 0.48);
    colinas.lineTo(w, h);
    colinas.lineTo(0, h);
    colinas.closeSubpath();
    p.fillPath(colinas, QColor(60, 130, 70));
    // Two sheets of a census form, one over the other.
    const auto hoja = [&](qreal x, qreal y, const QString &modelo) {
        const QRectF r(x, y, w * 0.16, h * 0.3);
        p.setPen(QPen(QColor(40, 40, 40), 1.5));
        p.setBrush(Qt::white);
        p.drawRect(r);
        p.setPen(QPen(QColor(150, 150, 150), 1));
        for (int i = 1; i <= 6; ++i)
            p.drawLine(QPointF(r.left() + 8, r.top() + 14 + i * r.height() / 9),
                       QPointF(r.right() - 8, r.top() + 14 + i * r.height() / 9));
        QFont f = p.font();
        f.setBold(true);
        f.setPointSizeF(h / 30);
        p.setFont(f);
        p.setPen(QColor(20, 60, 120));
        p.drawText(QRectF(r.left(), r.top() + 2, r.width(), 18), Qt::AlignCenter, modelo);
    };
    hoja(w * 0.36, h * 0.12, QStringLiteral("036"));
    hoja(w * 0.46, h * 0.17, QStringLiteral("037"));
    return pix;
}

F_ESCUDO::F_ESCUDO(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("F_ESCUDO"));
    setFixedSize(px(9090), px(6135));
    setStyleSheet(QStringLiteral("QDialog { background: rgb(212, 208, 200); }"));
    auto *dibujo = new QLabel(this);
    dibujo->setObjectName(QStringLiteral("imgEscudo"));
    dibujo->setGeometry(rect());
    dibujo->setPixmap(pixDibujo(size()));
    for (const QRect &r : {twips(60, 3930, 4515, 1485), twips(4590, 3930, 4425, 1485)}) {
        auto *panel = new QFrame(this);
        panel->setGeometry(r);
        panel->setAutoFillBackground(true);
        panel->setStyleSheet(QStringLiteral("background: rgb(212, 208, 200);"));
    }
    etiqueta(this, QStringLiteral("lblTitulo_0"), twips(60, 3630, 4515, 285), true);
    etiqueta(this, QStringLiteral("lblTitulo_1"), twips(4620, 3630, 4395, 285), true);
    etiqueta(this, QStringLiteral("lblMsg_0"), twips(120, 3960, 4395, 720), false);
    etiqueta(this, QStringLiteral("lblMsg_1"), twips(120, 4680, 4395, 720), false);
    etiqueta(this, QStringLiteral("lblMsg_2"), twips(4650, 3960, 4305, 720), false);
    etiqueta(this, QStringLiteral("lblMsg_3"), twips(4650, 4680, 4305, 720), false);
    auto *cmd = new QPushButton(QStringLiteral("Onartu/Aceptar"), this);
    cmd->setObjectName(QStringLiteral("cmd"));
    cmd->setGeometry(twips(3570, 5535, 2055, 495));
    cmd->setDefault(true);
    connect(cmd, &QPushButton::clicked, this, &QDialog::accept);
}

void F_ESCUDO::showEvent(QShowEvent *event) {
    const std::pair<const char *, const QString *> textos[] = {
        {"lblTitulo_0", &strTituloEus}, {"lblMsg_0", &strMsgEus1}, {"lblMsg_1", &strMsgEus2},
        {"lblTitulo_1", &strTituloCas}, {"lblMsg_2", &strMsgCas1}, {"lblMsg_3", &strMsgCas2}};
    for (const auto &[nombre, texto] : textos)
        if (auto *l = findChild<QLabel *>(QString::fromLatin1(nombre))) l->setText(*texto);
    QDialog::showEvent(event);
}

}  // namespace corvane::forms

#include "screens/F_INICIO.h"
#include "screens/Twips.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPalette>
#include <QScreen>

namespace screens {

F_INICIO::F_INICIO(QWidget *parent)
    // Not kept on top: the boxes and dialogs of the start-up (the previous
    // year's question, a failure) must come up over it.
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("F_INICIO"));
    setFixedSize(px(4395), px(4905));
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("fraFondo"));
    frame->setGeometry(twips(60, 150, 4245, 4740));
    frame->setFrameShape(QFrame::Box);
    // Stands in for the background picture: a soft gradient over the frame.
    // Painted from the palette: a style sheet would put the window under the
    // style-sheet style, which costs the start-up more than the window itself
    // at every repaint of its message.
    QLinearGradient degradado(0, 0, 0, 1);
    degradado.setCoordinateMode(QGradient::ObjectBoundingMode);
    degradado.setColorAt(0, QColor(0xf4, 0xf6, 0xfa));
    degradado.setColorAt(1, QColor(0xc9, 0xd3, 0xe3));
    QPalette fondo = frame->palette();
    fondo.setBrush(QPalette::Window, QBrush(degradado));
    frame->setPalette(fondo);
    frame->setAutoFillBackground(true);

    m_titulo = new QLabel(this);
    m_titulo->setObjectName(QStringLiteral("lblTitulo"));
    m_titulo->setGeometry(twips(90, 180, 4155, 555));
    m_titulo->setAlignment(Qt::AlignCenter);
    m_titulo->setFont(QFont(QStringLiteral("MS Sans Serif"), 18));

    m_aplicacion = new QLabel(this);
    m_aplicacion->setObjectName(QStringLiteral("lblAplicacion"));
    m_aplicacion->setGeometry(twips(150, 1260, 4035, 2535));
    m_aplicacion->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_aplicacion->setWordWrap(true);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(14.25);
    m_aplicacion->setFont(arial);

    m_mensaje = new QLabel(this);
    m_mensaje->setObjectName(QStringLiteral("lblMensaje"));
    // Inside the frame, above its bottom line.
    m_mensaje->setGeometry(twips(120, 4590, 4125, 195));
    m_mensaje->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    for (QLabel *label : {m_titulo, m_aplicacion, m_mensaje}) label->setAttribute(Qt::WA_TranslucentBackground);
}

void F_INICIO::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (m_mostrada) return;
    m_mostrada = true;
    if (QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    m_titulo->setText(strCaption);
    m_aplicacion->setText(strAplicacion + QStringLiteral("\r\n") + strEjercicio);
    setStrMensaje(QStringLiteral("Iniciando Aplicación"));
}

void F_INICIO::setStrMensaje(const QString &texto) {
    m_mensaje->setText(texto + QStringLiteral(" ..."));
    QApplication::processEvents();
}

void F_INICIO::Descargar() { close(); }

}  // namespace screens

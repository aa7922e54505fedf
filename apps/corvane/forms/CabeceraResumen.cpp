#include "corvane/forms/CabeceraResumen.h"

#include "screens/Twips.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace corvane::forms {

using screens::px;
using screens::twips;

namespace {

// A box the summary opens (print options, filing file, the filing-service
// question, a section page) is centred over the summary, where its title
// bar would hide the declarant's line: it opens below that line, or above
// it when there is no room below.
class CabeceraVisible : public QObject {
public:
    CabeceraVisible(QWidget *p_Form, QLabel *p_Cabecera) : QObject(p_Form), m_form(p_Form), m_cabecera(p_Cabecera) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *p_Objeto, QEvent *p_Evento) override {
        if (p_Evento->type() == QEvent::Show && p_Objeto->isWidgetType()) Apartar(static_cast<QWidget *>(p_Objeto));
        return false;
    }

private:
    void Apartar(QWidget *p_Ventana) const {
        // The header goes before this object when the form is destroyed.
        if (!m_cabecera || !p_Ventana->isWindow() || p_Ventana->windowType() != Qt::Dialog ||
            p_Ventana == m_form->window() || m_cabecera->visibleRegion().isEmpty())
            return;
        const QRect linea(m_cabecera->mapToGlobal(QPoint(0, 0)), m_cabecera->size());
        const QScreen *pantalla = m_form->screen();
        const QRect libre = pantalla ? pantalla->availableGeometry() : QRect();
        // The window manager's title bar is not known before the box is
        // mapped: room is kept for one.
        constexpr int kTitulo = 30, kHueco = 4;
        QRect ventana = p_Ventana->frameGeometry();
        QRect cubierta = ventana;
        // A dialog not yet placed centres itself over its opener's window
        // only after this event, its title bar still to come above it: the
        // line is judged where the box is going to stand, and a box moved
        // off the line keeps that column.
        if (!p_Ventana->testAttribute(Qt::WA_Moved))
            if (const QWidget *padre = p_Ventana->parentWidget()) {
                ventana.moveCenter(padre->window()->geometry().center());
                if (!libre.isNull()) {
                    ventana.moveLeft(
                        std::max(libre.left(), std::min(ventana.left(), libre.right() + 1 - ventana.width())));
                    ventana.moveTop(
                        std::max(libre.top(), std::min(ventana.top(), libre.bottom() + 1 - ventana.height())));
                }
                cubierta = ventana.adjusted(0, -kTitulo, 0, 0);
            }
        if (!cubierta.intersects(linea)) return;
        // Until the box is mapped its frame is not known and a move places
        // the inside of the box: its title bar then comes above that.
        const int titulo = p_Ventana->frameGeometry() == p_Ventana->geometry() ? kTitulo : 0;
        const int debajo = linea.bottom() + 1 + kHueco;
        const int encima = linea.top() - kHueco - kTitulo - ventana.height();
        if (libre.isNull() || debajo + kTitulo + ventana.height() <= libre.bottom())
            p_Ventana->move(ventana.x(), debajo + titulo);
        else if (encima >= libre.top())
            p_Ventana->move(ventana.x(), encima + titulo);
    }

    QWidget *m_form;
    QPointer<QLabel> m_cabecera;
};

}  // namespace

CabeceraResumen CrearCabeceraResumen(QWidget *p_Form, int p_intAlto, int p_intAltoMarco, int p_intArriba,
                                     int p_intAltoCabecera) {
    CabeceraResumen c;
    p_Form->setWindowTitle(QStringLiteral("Resumen"));
    p_Form->resize(px(10425), px(p_intAlto));
    c.menu = new QMenu(QString(), p_Form);
    c.menu->setObjectName(QStringLiteral("Mnu"));

    c.marco = new QFrame(p_Form);
    c.marco->setObjectName(QStringLiteral("Marco_0"));
    c.marco->setFrameShape(QFrame::Box);
    c.marco->setGeometry(twips(60, 60, 10305, p_intAltoMarco));

    c.escudo = new QLabel(c.marco);
    c.escudo->setObjectName(QStringLiteral("imgEscudo"));
    c.escudo->setGeometry(twips(90, p_intArriba, 315, 315));

    c.titulo = new QLabel(QStringLiteral("Resumen  de la declaración"), c.marco);
    c.titulo->setObjectName(QStringLiteral("lblTitulo_0"));
    c.titulo->setGeometry(twips(450, p_intArriba, 9720, 315));
    c.titulo->setStyleSheet(QStringLiteral("background: #000080; color: white; font-size: 12pt;"));

    const int arribaCabecera = p_intArriba + 420;
    c.cabecera = new QLabel(QStringLiteral("NIF DECLARANTE - NOMBRE DEL DECLARANTE"), c.marco);
    c.cabecera->setObjectName(QStringLiteral("lblDat_0"));
    c.cabecera->setGeometry(twips(120, arribaCabecera, 9645, p_intAltoCabecera));
    c.cabecera->setAlignment(Qt::AlignCenter);
    c.cabecera->setFrameShape(QFrame::Box);
    c.negrita = c.cabecera->font();
    c.negrita.setBold(true);
    c.cabecera->setFont(c.negrita);

    c.declarante = new QPushButton(QStringLiteral("..."), c.marco);
    c.declarante->setObjectName(QStringLiteral("cmdDeclarante_0"));
    c.declarante->setGeometry(twips(9870, arribaCabecera, 315, 285));
    new CabeceraVisible(p_Form, c.cabecera);
    return c;
}

void CentrarMarcoResumen(QWidget *p_Form, QFrame *p_Marco, int p_intAlto) {
    p_Marco->move(std::max(0, (p_Form->width() - p_Marco->width()) / 2),
                  std::max(0, (p_Form->height() - p_Marco->height()) / 2 - p_intAlto));
}

}  // namespace corvane::forms

#pragma once
// Measures a shown window as a user reads it: every visible label, check
// box, option button, push button, frame title and tab against the room its
// widget gives it, by the widget's own font metrics and style; every visible
// control inside its window (and inside the frames that hold it, off their
// title and line); no two controls that hold text on top of each other.
// Each fault is one line naming the widget and its text.

#include "corvane/forms/Formularios.h"
#include "screens/ctlTextBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextDocument>
#include <QtMath>

namespace corvane_forms_test {

// The program's look for the life of the object, then the one before.
class AspectoPrograma {
public:
    AspectoPrograma()
        : m_letra(QApplication::font()), m_estilo(QApplication::style()->name()), m_paleta(QApplication::palette()) {
        corvane::forms::AplicarAspectoPrograma();
    }
    ~AspectoPrograma() {
        QApplication::setStyle(m_estilo);
        QApplication::setFont(m_letra);
        QApplication::setPalette(m_paleta);
    }

private:
    QFont m_letra;
    QString m_estilo;
    QPalette m_paleta;
};

namespace medida {

inline QString nombre(const QWidget *w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

inline QString textoDe(const QWidget *w) {
    if (auto *l = qobject_cast<const QLabel *>(w)) return l->text();
    if (auto *b = qobject_cast<const QAbstractButton *>(w)) return b->text();
    if (auto *g = qobject_cast<const QGroupBox *>(w)) return g->title();
    if (auto *e = qobject_cast<const QLineEdit *>(w)) return e->text();
    if (auto *c = qobject_cast<const QComboBox *>(w)) return c->currentText();
    return {};
}

inline QString describir(const QWidget *w) {
    return nombre(w) + QStringLiteral(" \"") + textoDe(w).replace(u'\n', u' ') + u'"';
}

// The widgets that lay out their own inner parts: measured as one control.
inline bool booCompuesto(const QWidget *w) {
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
           qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const screens::ctlTextBox *>(w) ||
           qobject_cast<const QTabBar *>(w);
}

// What the user reads or fills in.
inline bool booControl(const QWidget *w) {
    return qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractButton *>(w) ||
           qobject_cast<const QGroupBox *>(w) || booCompuesto(w) || qobject_cast<const QLineEdit *>(w);
}

inline void recoger(QWidget *padre, QList<QWidget *> &out) {
    for (QObject *o : padre->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow() || !w->isVisible()) continue;
        if (booControl(w)) out << w;
        if (!booCompuesto(w)) recoger(w, out);
    }
}

inline QString falta(QSize necesita, QRect dentro) {
    if (necesita.width() <= dentro.width() && necesita.height() <= dentro.height()) return {};
    return QStringLiteral("needs %1x%2, has %3x%4")
        .arg(necesita.width())
        .arg(necesita.height())
        .arg(dentro.width())
        .arg(dentro.height());
}

// The room a label's text lacks (empty when it fits); where it draws the
// text, for the overlap check.
inline QString faltaEtiqueta(const QLabel *l, QRect &dibujo) {
    const QString texto = l->text();
    const int margen = l->margin();
    QRect dentro = l->contentsRect().adjusted(margen, margen, -margen, -margen);
    if (l->indent() > 0) {
        if (l->alignment() & Qt::AlignLeft) dentro.setLeft(dentro.left() + l->indent());
        if (l->alignment() & Qt::AlignRight) dentro.setRight(dentro.right() - l->indent());
    }
    QSize necesita;
    if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(texto))) {
        QTextDocument doc;
        doc.setDefaultFont(l->font());
        doc.setDocumentMargin(0);
        doc.setHtml(texto);
        if (l->wordWrap()) doc.setTextWidth(dentro.width());
        necesita = QSize(qCeil(doc.idealWidth()), qCeil(doc.size().height()));
    } else {
        const int banderas = (int(l->alignment()) & ~Qt::AlignVertical_Mask) | (l->wordWrap() ? Qt::TextWordWrap : 0) |
                             (l->buddy() ? Qt::TextShowMnemonic : 0);
        necesita = l->fontMetrics()
                       .boundingRect(QRect(dentro.topLeft(), QSize(dentro.width(), 100000)), banderas, texto)
                       .size();
    }
    dibujo = QStyle::alignedRect(l->layoutDirection(), l->alignment(), necesita.boundedTo(dentro.size()), dentro);
    return falta(necesita, dentro);
}

inline QString faltaBoton(const QAbstractButton *b) {
    if (b->text().isEmpty()) return {};
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    QSize necesita = b->fontMetrics().size(Qt::TextShowMnemonic, b->text());
    QStyle::SubElement zona = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox *>(b))
        zona = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(b))
        zona = QStyle::SE_RadioButtonContents;
    else if (!qobject_cast<const QPushButton *>(b))
        return {};
    const QRect dentro = b->style()->subElementRect(zona, &opt, b);
    if (zona == QStyle::SE_PushButtonContents && !b->icon().isNull()) necesita.rwidth() += b->iconSize().width() + 4;
    return falta(necesita, dentro);
}

inline QString faltaMarco(const QGroupBox *g, QRect &titulo) {
    if (g->title().isEmpty()) return {};
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (g->isFlat()) opt.features |= QStyleOptionFrame::Flat;
    titulo = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    if (g->rect().contains(titulo)) return {};
    return QStringLiteral("its title needs %1 px from %2, the frame is %3 wide")
        .arg(titulo.width())
        .arg(titulo.left())
        .arg(g->width());
}

// The widest item of a combo box against the field that shows it. An
// editable box shows its own text, not the chosen item: its items are read
// in its open list, measured as the list really opens.
inline QString faltaLista(QComboBox *c) {
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    opt.frame = c->hasFrame();
    QRect campo = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    if (c->isEditable() && c->count() > 0 && c->isVisible()) {
        c->showPopup();
        campo.setWidth(c->view()->viewport()->width());
        c->hidePopup();
    }
    int ancho = 0, cual = -1;
    for (int i = 0; i < c->count(); ++i) {
        int a = c->fontMetrics().horizontalAdvance(c->itemText(i));
        if (!c->itemIcon(i).isNull()) a += c->iconSize().width() + 4;
        if (a > ancho) ancho = a, cual = i;
    }
    // The field keeps a margin of its own on either side of the text.
    const int margen = c->isEditable() ? 4 : 2;
    if (cual < 0 || ancho + margen <= campo.width()) return {};
    return QStringLiteral("item \"%1\" is cut: needs %2 px, the field has %3")
        .arg(c->itemText(cual))
        .arg(ancho + margen)
        .arg(campo.width());
}

// A value shown in a box the user cannot edit (a path, a name): whole.
inline QString faltaValor(const QLineEdit *e) {
    if ((!e->isReadOnly() && e->isEnabled()) || e->text().isEmpty()) return {};
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    const QRect dentro = e->style()
                             ->subElementRect(QStyle::SE_LineEditContents, &opt, e)
                             .marginsRemoved(e->textMargins())
                             .adjusted(2, 0, -2, 0);  // the box's own margin around its text
    const int necesita = e->fontMetrics().horizontalAdvance(e->text());
    if (necesita <= dentro.width()) return {};
    return QStringLiteral("its value is cut: needs %1 px, has %2").arg(necesita).arg(dentro.width());
}

// The room a window manager's title bar takes besides the title: the
// program's icon, minimise, maximise and close, and their margins (openbox's
// default theme, which draws all three on every titled window).
constexpr int kReservaBarraTitulo = 116;

// The font of the window manager's titles (openbox's default: sans 8 bold,
// here on a screen of 100 dpi or a little more: 12 px).
inline QFont LetraTitulo() {
    QFont f(QStringLiteral("Sans Serif"));
    f.setPixelSize(12);
    f.setBold(true);
    return f;
}

// A window's title against its title bar (a frameless window has none).
inline QString faltaTitulo(const QWidget &ventana) {
    if (!ventana.isWindow() || ventana.windowTitle().trimmed().isEmpty()) return {};
    if (ventana.windowFlags() & Qt::FramelessWindowHint) return {};
    const QString titulo = ventana.windowTitle().trimmed();
    const int necesita = QFontMetrics(LetraTitulo()).horizontalAdvance(titulo) + kReservaBarraTitulo;
    if (necesita <= ventana.width()) return {};
    return QStringLiteral("the title \"%1\" is cut: its title bar needs %2 px, the window is %3 wide")
        .arg(titulo)
        .arg(necesita)
        .arg(ventana.width());
}

// The contrast of two colours, 1 to 21 (WCAG 2's relative luminance).
inline double contraste(const QColor &a, const QColor &b) {
    const auto luz = [](const QColor &c) {
        const auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : qPow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
    };
    const double la = luz(a), lb = luz(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// A disabled control whose text is hard to read on its ground (below
// 4.5:1): the fault, else empty.
inline QString faltaContraste(const QWidget *w) {
    if (w->isEnabled()) return {};
    const QWidget *caja = w;
    if (auto *t = qobject_cast<const screens::ctlTextBox *>(w))
        if (auto *e = t->findChild<QLineEdit *>()) caja = e;
    QPalette::ColorRole texto = QPalette::WindowText, fondo = QPalette::Window;
    if (qobject_cast<const QLineEdit *>(caja) ||
        (qobject_cast<const QComboBox *>(caja) && static_cast<const QComboBox *>(caja)->isEditable()))
        texto = QPalette::Text, fondo = QPalette::Base;
    else if (qobject_cast<const QComboBox *>(caja) || qobject_cast<const QPushButton *>(caja))
        texto = QPalette::ButtonText, fondo = QPalette::Button;
    else if (!qobject_cast<const QLabel *>(caja) && !qobject_cast<const QAbstractButton *>(caja))
        return {};
    const QPalette &p = caja->palette();
    const double c = contraste(p.color(QPalette::Disabled, texto), p.color(QPalette::Disabled, fondo));
    if (c >= 4.5) return {};
    return QStringLiteral("is disabled and hard to read: its text %1 on %2 has a contrast of %3:1")
        .arg(p.color(QPalette::Disabled, texto).name(), p.color(QPalette::Disabled, fondo).name())
        .arg(c, 0, 'f', 1);
}

}  // namespace medida

// The faults of the shown window, one line each.
inline QStringList MedirVentana(QWidget &ventana) {
    using namespace medida;
    QStringList fallos;
    if (const QString t = faltaTitulo(ventana); !t.isEmpty()) fallos << t;
    QList<QWidget *> controles;
    recoger(&ventana, controles);
    struct Texto {
        QWidget *w;
        QRect r;  // in the window
    };
    QList<Texto> textos;
    for (QWidget *w : controles) {
        QString f;
        QRect dibujo = w->rect();
        bool conTexto = true;
        if (auto *l = qobject_cast<QLabel *>(w)) {
            if (!l->text().isEmpty())
                f = faltaEtiqueta(l, dibujo);
            else
                conTexto = l->frameShape() != QFrame::NoFrame;
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            f = faltaBoton(b);
            conTexto = !b->text().isEmpty() || !b->icon().isNull();
        } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
            f = faltaMarco(g, dibujo);
            conTexto = !g->title().isEmpty();
        } else if (auto *t = qobject_cast<QTabBar *>(w)) {
            const int holgura = t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t);
            for (int i = 0; i < t->count(); ++i) {
                const QRect r = t->tabRect(i);
                const QString e =
                    falta(t->fontMetrics().size(Qt::TextShowMnemonic, t->tabText(i)) + QSize(holgura, 0), r);
                if (!e.isEmpty() || !t->rect().contains(r))
                    fallos << QStringLiteral("tab %1 \"%2\" is cut: %3").arg(nombre(t), t->tabText(i), e);
            }
            conTexto = false;
        }
        if (!f.isEmpty()) fallos << QStringLiteral("%1 is cut: %2").arg(describir(w), f);
        if (const QString c = faltaContraste(w); !c.isEmpty()) fallos << describir(w) + u' ' + c;
        if (auto *c = qobject_cast<QComboBox *>(w)) {
            if (const QString e = faltaLista(c); !e.isEmpty()) fallos << nombre(c) + u' ' + e;
        } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
            if (const QString f2 = faltaValor(e); !f2.isEmpty()) fallos << describir(e) + u' ' + f2;
        }

        // Inside every widget that holds it, up to the window; inside its
        // frame, off the frame's title and line.
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
            const QRect enPadre(w->mapTo(p, QPoint(0, 0)), w->size());
            const bool marco = qobject_cast<QGroupBox *>(p) && p == w->parentWidget();
            const QRect espacio = marco ? p->contentsRect() : p->rect();
            if (!espacio.contains(enPadre)) {
                fallos << QStringLiteral("%1 lies partly outside %2%3 (%4,%5 %6x%7 in %8x%9)")
                              .arg(describir(w), p == &ventana ? QStringLiteral("its window") : describir(p),
                                   marco ? QStringLiteral(" or on its frame") : QString())
                              .arg(enPadre.x())
                              .arg(enPadre.y())
                              .arg(enPadre.width())
                              .arg(enPadre.height())
                              .arg(p->width())
                              .arg(p->height());
                break;
            }
            if (p == &ventana) break;
        }
        if (conTexto) textos << Texto{w, QRect(w->mapTo(&ventana, dibujo.topLeft()), dibujo.size())};
    }
    // A text on the line of a drawn box it is not inside (a box drawn
    // behind its neighbours, as a splash's or a note's).
    QList<QFrame *> cajas;
    for (QFrame *f : ventana.findChildren<QFrame *>())
        if (f->isVisible() && !qobject_cast<QLabel *>(f) && !qobject_cast<QAbstractScrollArea *>(f) &&
            (f->frameShape() == QFrame::Box || f->frameShape() == QFrame::Panel ||
             f->frameShape() == QFrame::StyledPanel))
            cajas << f;
    for (QFrame *f : cajas) {
        const QRect fuera(f->mapTo(&ventana, QPoint(0, 0)), f->size());
        const QRect dentro(f->mapTo(&ventana, f->contentsRect().topLeft()), f->contentsRect().size());
        for (const Texto &t : textos)
            if (!f->isAncestorOf(t.w) && !t.w->isAncestorOf(f) && fuera.intersects(t.r) && !dentro.contains(t.r))
                fallos << QStringLiteral("%1 sits on the line of the box %2").arg(describir(t.w), nombre(f));
    }
    // Two texts on top of each other (a frame only by its title).
    for (int i = 0; i < textos.size(); ++i)
        for (int j = i + 1; j < textos.size(); ++j) {
            const Texto &a = textos[i], &b = textos[j];
            const bool marcoA = qobject_cast<QGroupBox *>(a.w), marcoB = qobject_cast<QGroupBox *>(b.w);
            if ((!marcoA && a.w->isAncestorOf(b.w)) || (!marcoB && b.w->isAncestorOf(a.w))) continue;
            if (a.r.intersects(b.r)) fallos << QStringLiteral("%1 and %2 overlap").arg(describir(a.w), describir(b.w));
        }
    return fallos;
}

}  // namespace corvane_forms_test

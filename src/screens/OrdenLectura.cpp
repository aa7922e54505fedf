#include "screens/OrdenLectura.h"

#include <QLayout>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace screens {

namespace {

// A control, or a frame of controls, in the reading order of its window.
struct Bloque {
    QWidget *control;
    QRect lugar;                 // in the window's coordinates
    std::vector<Bloque> dentro;  // a frame's blocks; empty for a control
};

bool tomaTab(const QWidget *w) { return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus; }

// Two blocks stand on one line when they share more than half the height of
// the lower of the two: a label-high box beside a taller frame is on the
// frame's line, a box under it is not.
bool mismaLinea(const QRect &a, const QRect &b) {
    const int solape = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
    return 2 * solape > std::min(a.height(), b.height());
}

void ordenarPorLectura(std::vector<Bloque> &bloques) {
    const auto arribaPrimero = [](const Bloque &a, const Bloque &b) {
        return a.lugar.top() != b.lugar.top() ? a.lugar.top() < b.lugar.top() : a.lugar.left() < b.lugar.left();
    };
    const auto izquierdaPrimero = [](const Bloque &a, const Bloque &b) {
        return a.lugar.left() != b.lugar.left() ? a.lugar.left() < b.lugar.left() : a.lugar.top() < b.lugar.top();
    };
    std::stable_sort(bloques.begin(), bloques.end(), arribaPrimero);
    // Each line starts at its highest block; along it, left to right.
    for (auto linea = bloques.begin(); linea != bloques.end();) {
        auto fin = std::next(linea);
        while (fin != bloques.end() && mismaLinea(linea->lugar, fin->lugar)) ++fin;
        std::stable_sort(linea, fin, izquierdaPrimero);
        linea = fin;
    }
}

std::vector<Bloque> bloquesDe(QWidget *p_Contenedor, QWidget *p_Ventana) {
    std::vector<Bloque> bloques;
    for (QObject *hijo : p_Contenedor->children()) {
        auto *w = qobject_cast<QWidget *>(hijo);
        if (!w || w->isWindow()) continue;
        Bloque b{w, QRect(w->mapTo(p_Ventana, QPoint(0, 0)), w->size()), {}};
        // A control that hands its focus to a control inside it (a text box
        // of the screen manager) is read as a frame: the inner control is
        // the one that takes the focus, and the one put in the order.
        const bool porDentro = w->focusProxy() && w->isAncestorOf(w->focusProxy());
        if (!tomaTab(w) || porDentro) {
            b.dentro = bloquesDe(w, p_Ventana);
            if (b.dentro.empty()) continue;  // nothing in it takes the focus
        }
        bloques.push_back(std::move(b));
    }
    ordenarPorLectura(bloques);
    return bloques;
}

void enOrden(const std::vector<Bloque> &bloques, std::vector<QWidget *> &controles) {
    for (const Bloque &b : bloques) {
        if (b.dentro.empty())
            controles.push_back(b.control);
        else
            enOrden(b.dentro, controles);
    }
}

// Lays out every layout of the form now, parents first, so that the
// geometry read is the one the user will see.
void asentar(QWidget *p_Form) {
    if (QLayout *l = p_Form->layout()) l->activate();
    for (QWidget *w : p_Form->findChildren<QWidget *>())
        if (QLayout *l = w->layout(); l && !w->isWindow()) l->activate();
}

}  // namespace

void OrdenDeLectura(QWidget *p_Form) {
    if (!p_Form) return;
    asentar(p_Form);
    std::vector<QWidget *> controles;
    enOrden(bloquesDe(p_Form, p_Form), controles);
    for (size_t i = 1; i < controles.size(); ++i) QWidget::setTabOrder(controles[i - 1], controles[i]);
}

}  // namespace screens

/*
 * Gives dialogs a first look at the keys pressed in their controls. The event filter and the
 * dialog's own key handler both lead to the virtual teclaPrevia, where a derived form adds its
 * rules and answers true to stop the key.
 */
#include "documents/DialogoBiblioteca.h"

#include "common/B_Utilidades_Comun.h"

#include <QKeyEvent>
#include <QPushButton>

namespace documents {

DialogoBiblioteca::DialogoBiblioteca(QWidget *parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

// Only controls that exist at this moment are covered, nested ones included; one created later
// needs its own filter.
void DialogoBiblioteca::activarVistaPreviaTeclas() {
    for (QWidget *w : findChildren<QWidget *>()) w->installEventFilter(this);
}

bool DialogoBiblioteca::eventFilter(QObject *watched, QEvent *event) {
    // The dialog's own keys are left to keyPressEvent, which makes the same teclaPrevia call.
    if (event->type() == QEvent::KeyPress && watched != this)
        return teclaPrevia(watched, static_cast<QKeyEvent *>(event));
    return QDialog::eventFilter(watched, event);
}

bool DialogoBiblioteca::teclaPrevia(QObject *, QKeyEvent *event) {
    if (booIntroComoTab && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        int16_t code = 13;
        common::B_Utilidades_Comun::EnviarTecla_Tab(code);
        // Taking the event keeps Enter from also reaching the control.
        return true;
    }
    return false;
}

void DialogoBiblioteca::keyPressEvent(QKeyEvent *event) {
    if (teclaPrevia(this, event)) return;
    // Without a cancel button, Escape closes nothing; Enter without a
    // default button presses nothing.
    if (event->key() == Qt::Key_Escape && !booEscapeCancela) return;
    QDialog::keyPressEvent(event);
}

}  // namespace documents

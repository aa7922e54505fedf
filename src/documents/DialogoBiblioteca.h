#pragma once
// The frame of the library's dialogs: sizes and places in twips, the form
// seeing every key before its controls (Enter moves on as Tab does), and
// whether Escape cancels.

#include "screens/Twips.h"

#include <QDialog>

class QKeyEvent;

namespace documents {

using screens::px;
using screens::situar;

class DialogoBiblioteca : public QDialog {
    Q_OBJECT
public:
    explicit DialogoBiblioteca(QWidget *parent = nullptr);

protected:
    // Lets the form see the keys of every control below it (call once the
    // controls exist): Enter becomes a move to the next control.
    void activarVistaPreviaTeclas();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // A key of a control, seen first by the form; true when it is taken.
    virtual bool teclaPrevia(QObject *control, QKeyEvent *event);

    bool booEscapeCancela = false;
    bool booIntroComoTab = true;
};

}  // namespace documents

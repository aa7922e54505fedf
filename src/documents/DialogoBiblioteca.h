#pragma once
// The frame of the library's dialogs: sizes and places in twips, the form
// seeing every key before its controls (Enter moves on as Tab does), and
// whether Escape cancels.

#include <QDialog>

class QKeyEvent;

namespace documents {

// Twips at 15 to the pixel.
constexpr int pixeles(int twips) { return twips / 15; }

class DialogoBiblioteca : public QDialog {
    Q_OBJECT
public:
    explicit DialogoBiblioteca(QWidget *parent = nullptr);

    // Places a control at left, top, width and height given in twips.
    static void situar(QWidget *control, int left, int top, int width, int height);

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

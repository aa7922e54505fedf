#pragma once
// The message boxes of the programs: modal QMessageBox dialogs.

#include "platform/MessageBoxes.h"

class QWidget;

namespace platform {

class QtMessageBoxes : public MessageBoxes {
public:
    Answer show(const MessageBoxRequest &request) override;
};

// The language of the buttons' captions: "E" Basque, anything else Spanish.
// The main program sets it from the user's language.
void setBoxButtonsLanguage(const QString &language);
QString boxButtonCaption(Answer answer);
// That language, "E" or "C", for texts told in the same boxes.
QString boxesLanguage();

// The width a window manager's title bar needs to show the title whole: the
// text in the usual title face (sans 8 pt bold, at up to about 110 dpi) and room for the window's
// icon, its minimise, maximise and close buttons and their margins.
int titleBarWidth(const QString &title);
// Widens the window to titleBarWidth() of its title where it is narrower. A
// window laid out by a layout gets it as its minimum width; in any other the
// controls move right by half the growth, so that they stay centred.
void makeRoomForTitle(QWidget &window);

}  // namespace platform

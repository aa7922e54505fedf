#pragma once
// The message boxes of the programs: modal QMessageBox dialogs.

#include "platform/MessageBoxes.h"

namespace platform {

class QtMessageBoxes : public MessageBoxes {
public:
    Answer show(const MessageBoxRequest &request) override;
};

// The language of the buttons' captions: "E" Basque, anything else Spanish.
// The main program sets it from the user's language.
void setBoxButtonsLanguage(const QString &language);
QString boxButtonCaption(Answer answer);

}  // namespace platform

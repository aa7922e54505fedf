#pragma once
// The message boxes of the programs: modal QMessageBox dialogs.

#include "platform/MessageBoxes.h"

namespace platform {

class QtMessageBoxes : public MessageBoxes {
public:
    Answer show(const MessageBoxRequest &request) override;
};

}  // namespace platform

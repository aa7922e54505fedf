#pragma once
// Shared by the fuzz targets: boxes are answered at once and never shown.

#include "platform/MessageBoxes.h"

#include <memory>

namespace fuzz_support {

class SilentBoxes : public platform::MessageBoxes {
public:
    platform::Answer show(const platform::MessageBoxRequest &r) override {
        return platform::answerAt(r.buttons, r.defaultButton);
    }
};

// Installs the silent boxes once; returns true so it can seed a static.
inline bool silenceMessageBoxes() {
    platform::setMessageBoxes(std::make_shared<SilentBoxes>());
    return true;
}

}  // namespace fuzz_support

#pragma once
// The two ways a procedure of the screen manager runs one step of its work:
// a failure shows its box and the next step is taken, or a failure is
// passed over in silence (what a control lacks, a printer that refuses).

#include "common/FailureBox.h"

#include <QString>
#include <exception>

namespace screens {

// True when the step ran without a run-time failure.
template <class F>
bool pasoConAviso(const QString &title, F &&step) {
    try {
        step();
        return true;
    } catch (const std::exception &e) {
        common::showFailureBox(e, title);
        return false;
    }
}

template <class F>
void pasoSilencioso(F &&step) {
    try {
        step();
    } catch (...) {
    }
}

}  // namespace screens

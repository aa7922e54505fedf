#pragma once
// The application's pointer for as long as the object lives: the hourglass
// while a long task runs, or the arrow while a box or dialog waits above
// such a task. It restores only what it set: nothing without a graphical
// application (a program or test without a screen), and its own entry of
// Qt's override stack once, at its end or at an earlier restore(), so
// that an exception passing through leaves no pointer behind and a
// caller's own pointer stays. Objects nest: the innermost ends first.

#include <Qt>

namespace platform {

class OverrideCursor {
public:
    explicit OverrideCursor(Qt::CursorShape shape = Qt::WaitCursor);
    ~OverrideCursor() { restore(); }
    OverrideCursor(const OverrideCursor &) = delete;
    OverrideCursor &operator=(const OverrideCursor &) = delete;

    // Ends the pointer before the object goes.
    void restore();
    bool isSet() const { return m_set; }

private:
    bool m_set = false;
};

}  // namespace platform

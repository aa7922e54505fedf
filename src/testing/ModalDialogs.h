#pragma once
// Driving the modal windows a test opens, as a user would answer them: a
// step runs on the next modal window of the kind asked, from inside that
// window's own event loop, and a dialog the step leaves open is cancelled
// (so a failed step fails the test instead of leaving it waiting). The
// named controls of a window are found with child().

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <type_traits>

namespace testing_support {

// What the test keeps of a watch for a modal window.
class ModalWatch {
public:
    ModalWatch() = default;
    ModalWatch(std::shared_ptr<bool> shown, QTimer *timer) : m_shown(std::move(shown)), m_timer(timer) {}
    // Whether the step has run.
    bool shown() const { return m_shown && *m_shown; }
    // Stops looking: a window that comes later is left alone.
    void stop();

private:
    std::shared_ptr<bool> m_shown;
    QPointer<QTimer> m_timer;
};

// Runs the step once, on the first window that `matches` and is the active
// modal widget, shown, and (a dialog) running its own event loop deeper than
// the caller's: a dialog closed before its loop starts would wait forever.
// A dialog the step leaves open is rejected, or ended with done() when its
// reject() keeps it open. Looked for as soon as the event loop runs, then
// every 10 ms, until found, stopped, `owner` goes (when given) or the test
// ends (testing/TestScope.h).
ModalWatch watchModal(std::function<bool(QWidget *)> matches, std::function<void(QWidget &)> step,
                      QObject *owner = nullptr);

// The next modal window of type T.
template <class T>
ModalWatch onNextModal(std::function<void(T &)> step) {
    return watchModal([](QWidget *w) { return qobject_cast<T *>(w) != nullptr; },
                      [step = std::move(step)](QWidget &w) { step(*qobject_cast<T *>(&w)); });
}

// This window, once it is the modal one; the watch ends with the window.
template <class T>
ModalWatch onModal(T *window, std::function<void(std::type_identity_t<T> &)> step) {
    QWidget *target = window;
    return watchModal([target](QWidget *w) { return w == target; },
                      [window, step = std::move(step)](QWidget &) { step(*window); }, window);
}

// The control of the window by its object name; a missing one fails the test.
template <class T>
T *child(QWidget *window, const QString &name) {
    T *c = window->findChild<T *>(name);
    EXPECT_TRUE(c) << name.toStdString();
    return c;
}

}  // namespace testing_support

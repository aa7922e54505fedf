/*
 * Polls for the active modal window with a timer owned by the test scope, and hands the first
 * fitting one to the test's step. The lambda and the returned ModalWatch share the shown flag, so
 * a test can still ask for it once the timer is gone. The watch has to be set before the dialog is
 * opened, because exec() returns only when the dialog closes.
 */
#include "testing/ModalDialogs.h"

#include "testing/TestScope.h"

#include <QApplication>
#include <QDialog>
#include <QThread>

namespace testing_support {

void ModalWatch::stop() {
    if (m_timer) m_timer->deleteLater();
    m_timer = nullptr;
}

ModalWatch watchModal(std::function<bool(QWidget *)> matches, std::function<void(QWidget &)> step, QObject *owner) {
    auto shown = std::make_shared<bool>(false);
    auto *timer = new QTimer(testScope());
    if (owner) QObject::connect(owner, &QObject::destroyed, timer, [timer] { delete timer; });
    // With no event loop running this is 0, so a dialog is taken from level 1 on.
    const int callerLevel = QThread::currentThread()->loopLevel();
    QObject::connect(timer, &QTimer::timeout, timer,
                     [timer, shown, callerLevel, matches = std::move(matches), step = std::move(step)] {
                         QPointer<QWidget> window = QApplication::activeModalWidget();
                         auto *dialog = qobject_cast<QDialog *>(window);
                         if (!window || !window->isVisible() || !matches(window) ||
                             (dialog && QThread::currentThread()->loopLevel() <= callerLevel)) {
                             timer->setInterval(10);
                             return;
                         }
                         // Stopped before the step, which may run a nested event loop where
                         // another timeout would start the step again.
                         timer->stop();
                         timer->deleteLater();
                         *shown = true;
                         step(*window);
                         // Cancelled as Escape would; a dialog that refuses (no way out but
                         // its own buttons) is closed all the same.
                         if (dialog && window && window->isVisible()) dialog->reject();
                         if (dialog && window && window->isVisible()) dialog->done(QDialog::Rejected);
                     });
    timer->start(0);
    return ModalWatch(shown, timer);
}

}  // namespace testing_support

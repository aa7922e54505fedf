#include "testing/TestScope.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>

namespace testing_support {

namespace {
QPointer<QObject> &scope() {
    static QPointer<QObject> s;
    return s;
}
}  // namespace

QObject *testScope() {
    if (!scope()) scope() = new QObject;
    return scope();
}

void endTestScope() { delete scope().data(); }

void endTest() {
    endTestScope();
    // Windows closed with Qt::WA_DeleteOnClose, and anything else given to
    // deleteLater, go now rather than in the middle of the next test.
    if (QCoreApplication::instance()) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace testing_support

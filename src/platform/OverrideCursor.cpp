#include "platform/OverrideCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {

OverrideCursor::OverrideCursor(Qt::CursorShape shape) {
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) return;
    QGuiApplication::setOverrideCursor(QCursor(shape));
    m_set = true;
}

void OverrideCursor::restore() {
    if (!m_set) return;
    m_set = false;
    // The application may have gone first (a cursor of a static's).
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) QGuiApplication::restoreOverrideCursor();
}

}  // namespace platform

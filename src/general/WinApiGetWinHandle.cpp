#include "general/WinApiGetWinHandle.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <exception>

namespace general::WinApiGetWinHandle {

int32_t lngGetWinHandle(int32_t p_hInstanceShell) {
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) return 0;
    if (p_hInstanceShell <= 0 || p_hInstanceShell != QCoreApplication::applicationPid()) return 0;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        // Only windows that exist on the screen system have a handle;
        // asking others for one would create them.
        if (!window->handle() || window->parent()) continue;
        const auto id = static_cast<int32_t>(window->winId());
        if (id != 0) return id;
    }
    return 0;
}

}  // namespace general::WinApiGetWinHandle

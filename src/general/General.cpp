/*
 * Forwards the window lookup out of line, so General.h needs no WinApiGetWinHandle.h.
 */
#include "general/General.h"

#include "general/WinApiGetWinHandle.h"

namespace general {

int32_t General::lngGetWinHandle(int32_t p_hInstanceShell) {
    return WinApiGetWinHandle::lngGetWinHandle(p_hInstanceShell);
}

}  // namespace general

#pragma once
// The top-level window of a process, found by the process id. Qt sees only
// the windows of this program, so only this program's own id can be found;
// any other id gives 0.

#include <cstdint>

namespace general::WinApiGetWinHandle {

// The handle of the first top-level window of the process, 0 when none.
int32_t lngGetWinHandle(int32_t p_hInstanceShell);

}  // namespace general::WinApiGetWinHandle

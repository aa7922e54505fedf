// A second process for the platform tests.
//   try  <path> shared|exclusive  exits 0 when the lock could be taken, 1 when not
//   hold <path> shared|exclusive  takes the lock, writes "locked" (or "busy" and
//                                 exits 1), then holds it until its input ends
#include "platform/FileLock.h"

#include <cstdio>
#include <cstring>

int main(int argc, char **argv) {
    if (argc != 4) return 2;
    const bool hold = std::strcmp(argv[1], "hold") == 0;
    const auto mode =
        std::strcmp(argv[3], "shared") == 0 ? platform::FileLock::Mode::Shared : platform::FileLock::Mode::Exclusive;
    platform::FileLock lock;
    const bool locked = lock.tryLock(QString::fromLocal8Bit(argv[2]), mode);
    if (!hold) return locked ? 0 : 1;
    std::puts(locked ? "locked" : "busy");
    std::fflush(stdout);
    if (!locked) return 1;
    while (std::getchar() != EOF) {}
    return 0;
}

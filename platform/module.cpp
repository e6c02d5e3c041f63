// The program's file path and the system's millisecond clock.
#include "platform/module.h"

#include <climits>
#include <cstring>
#include <ctime>

#include <unistd.h>

// Copies the target of the /proc/self/exe link into the caller's buffer, and reads the monotonic
// clock as whole milliseconds.
int GetModuleFileName(HINSTANCE instance, char* buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return 0;
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    // readlink cuts silently and adds no terminator, so a result that fills the buffer may be
    // incomplete and counts as failure.
    if (length <= 0 || length == static_cast<ssize_t>(sizeof path)) {
        buffer[0] = '\0';
        return 0;
    }
    // A 20-byte path with size 8 copies 7 characters and the terminator.
    const int count = static_cast<int>(length < size ? length : size - 1);
    std::memcpy(buffer, path, static_cast<std::size_t>(count));
    buffer[count] = '\0';
    return count;
}

DWORD GetTickCount()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const unsigned long long ms = static_cast<unsigned long long>(now.tv_sec) * 1000 +
                                  static_cast<unsigned long long>(now.tv_nsec) / 1000000;
    return static_cast<DWORD>(ms);
}

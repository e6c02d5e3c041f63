// Byte-stream files behind small integer handles: the transfers loop until every byte is moved
// or a real error stops them, so a short transfer always means failure or the end of the file.
#include <cerrno>
#include <unordered_set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos_paths.h"
#include "platform/kernel.h"
#include "platform/kernel_faults.h"
#include "platform/kernel_files.h"

namespace {

std::unordered_set<int>& OpenDescriptors()
{
    static std::unordered_set<int> descriptors;
    return descriptors;
}

// Only regular files are byte streams here. A FIFO would block the open (and the program) until
// a writer comes, a device could stream without end: both are refused before they are opened,
// and the open itself does not wait, in case one took the name's place meanwhile.
HFILE OpenHost(const char* path, int flags, mode_t permissions)
{
    const std::string host = HostPathFromDos(path);
    struct stat info {};
    if (host.empty() || (stat(host.c_str(), &info) == 0 && !S_ISREG(info.st_mode)))
        return HFILE_ERROR;
    int descriptor;
    do {
        descriptor = open(host.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, permissions);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0)
        return HFILE_ERROR;
    const int status = fcntl(descriptor, F_GETFL);
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || status < 0 ||
        fcntl(descriptor, F_SETFL, status & ~O_NONBLOCK) != 0) {
        close(descriptor);
        return HFILE_ERROR;
    }
    return kernel_files::Adopt(descriptor);
}

// The number of bytes a faulty transfer lets through.
UINT Allowed(kernel_faults::Transfer fault, UINT count)
{
    return fault == kernel_faults::Transfer::Short ? count / 2 : 0;
}

// Repeats a read or write until every byte is moved, the end is met or a real error stops it.
template <typename Byte, typename Move>
UINT MoveAll(Byte* bytes, UINT count, Move move)
{
    UINT done = 0;
    while (done < count) {
        const ssize_t moved = move(bytes + done, count - done);
        if (moved < 0 && errno == EINTR)
            continue;
        if (moved <= 0)
            break;
        done += static_cast<UINT>(moved);
    }
    return done;
}

}  // namespace

HFILE kernel_files::Adopt(int descriptor)
{
    OpenDescriptors().insert(descriptor);
    return descriptor;
}

int kernel_files::Descriptor(HFILE file)
{
    return OpenDescriptors().count(file) != 0 ? file : -1;
}

bool kernel_files::Close(HFILE file)
{
    if (OpenDescriptors().erase(file) == 0)
        return false;
    // Linux releases the descriptor even when close reports an error, so it is never retried.
    const bool closed = close(file) == 0;
    const bool faulted = kernel_faults::armed && kernel_faults::state.close.Trips();
    return closed && !faulted;
}

HFILE _lcreat(const char* path, int attributes)
{
    const mode_t permissions = (attributes & ATTRIBUTE_READONLY) != 0 ? 0444 : 0666;
    return OpenHost(path, O_RDWR | O_CREAT | O_TRUNC, permissions);
}

HFILE _lopen(const char* path, int mode)
{
    constexpr int kAccess[] = {O_RDONLY, O_WRONLY, O_RDWR};
    const int access = mode & 0x3;   // the sharing bits above have no host meaning
    if (access > OF_READWRITE)
        return HFILE_ERROR;
    return OpenHost(path, kAccess[access], 0);
}

// Answers the bytes transferred; an error gives what was read before it (0 at once), never
// the 16-bit error value, which a caller could mistake for a full transfer.
UINT _lread(HFILE file, void* buffer, UINT count)
{
    const int descriptor = kernel_files::Descriptor(file);
    if (descriptor < 0 || buffer == nullptr)
        return 0;
    const auto fault = kernel_faults::NextRead();
    if (fault != kernel_faults::Transfer::Normal)
        count = Allowed(fault, count);
    return MoveAll(static_cast<char*>(buffer), count,
                   [descriptor](char* at, UINT left) { return read(descriptor, at, left); });
}

// A count of 0 writes nothing (it does not cut the file at the current position).
UINT _lwrite(HFILE file, const void* buffer, UINT count)
{
    const int descriptor = kernel_files::Descriptor(file);
    if (descriptor < 0 || buffer == nullptr || count == 0)
        return 0;
    const auto fault = kernel_faults::NextWrite();
    if (fault == kernel_faults::Transfer::NoSpace) {
        errno = ENOSPC;
        return 0;
    }
    if (fault != kernel_faults::Transfer::Normal)
        count = Allowed(fault, count);
    return MoveAll(static_cast<const char*>(buffer), count,
                   [descriptor](const char* at, UINT left) { return write(descriptor, at, left); });
}

HFILE _lclose(HFILE file)
{
    if (kernel_files::AbandonIfReplacement(file))
        return HFILE_ERROR;   // a replacement is only kept by CommitFileReplacement
    return kernel_files::Close(file) ? 0 : HFILE_ERROR;
}

LONG _llseek(HFILE file, LONG offset, int origin)
{
    constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    const int descriptor = kernel_files::Descriptor(file);
    if (descriptor < 0 || origin < 0 || origin > 2)
        return HFILE_ERROR;
    const off_t position = lseek(descriptor, offset, kWhence[origin]);
    if (position < 0 || position > 0x7FFFFFFF)
        return HFILE_ERROR;
    return static_cast<LONG>(position);
}

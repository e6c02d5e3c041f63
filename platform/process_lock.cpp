// Lock files with the process id, held through an advisory lock on the open file.
#include "platform/process_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

// Uses flock on a file of its own for the three operations, so the descriptor HoldProcessLock
// returns must stay open until ReleaseProcessLock gets it back with the same path. The id is
// written only once the lock is won, so a refused caller leaves the holder's id in place.
int HoldProcessLock(const char* hostPath)
{
    const int fd = open(hostPath, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return -1;
    }
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) != 0 ||
        write(fd, pid.data(), pid.size()) != static_cast<ssize_t>(pid.size())) {
        close(fd);
        return -1;
    }
    return fd;
}

void ReleaseProcessLock(int lock, const char* hostPath)
{
    if (lock < 0)
        return;
    // The name goes while the lock is still held; after a close, another process could lock the
    // file and then lose it to this unlink.
    unlink(hostPath);
    close(lock);
}

bool ProcessLockIsHeld(const char* hostPath)
{
    const int fd = open(hostPath, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    // flock locks belong to one opening of the file, so this new descriptor collides even with a
    // lock this process holds. Other flock errors count as not held.
    const bool held = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return held;
}

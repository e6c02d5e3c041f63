// Safe replacement of a file through a temporary file in the target's folder and a rename.
#include "platform/file_replace.h"

#include <cerrno>
#include <climits>
#include <random>
#include <string>
#include <unordered_map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos_paths.h"
#include "platform/kernel_files.h"

namespace {

struct Replacement {
    std::string temporary;
    std::string target;
};

std::unordered_map<HFILE, Replacement>& Pending()
{
    static std::unordered_map<HFILE, Replacement> pending;
    return pending;
}

std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows symbolic links (a dangling one too) to the file that is really written.
std::string LinkTarget(std::string path)
{
    constexpr int kMaxLinks = 40;   // as the kernel allows
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        char buffer[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), buffer, sizeof buffer);
        if (length < 0 || length == static_cast<ssize_t>(sizeof buffer))
            return path;
        std::string next(buffer, static_cast<std::size_t>(length));
        path = next.front() == '/' ? next : FolderOf(path) + "/" + next;
    }
    return path;
}

int CreateTemporary(const std::string& target, std::string& name)
{
    // The name is cut so that the temporary one stays within the file system's name limit.
    constexpr std::size_t kMaxBase = 200;
    const auto slash = target.rfind('/');
    const std::string base = target.substr(slash == std::string::npos ? 0 : slash + 1, kMaxBase);
    std::random_device seed;
    std::mt19937 random(seed());
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        name = FolderOf(target) + "/." + base + ".new-" + std::to_string(random() % 1000000000u);
        int descriptor;
        do {
            descriptor = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        } while (descriptor < 0 && errno == EINTR);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

// Makes the rename durable. The new contents are already synced and in place, so a folder that
// cannot be synced (some file systems refuse) does not undo the replacement.
void SyncFolder(const std::string& folder)
{
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    fsync(descriptor);
    close(descriptor);
}

}  // namespace

HFILE BeginFileReplacement(const char* path)
{
    const std::string host = HostPathFromDos(path);
    if (host.empty())
        return HFILE_ERROR;
    const std::string target = LinkTarget(host);
    struct stat old {};
    const bool exists = stat(target.c_str(), &old) == 0;
    // Only a file that could be overwritten in place may be replaced (never a read-only one).
    if (exists && (!S_ISREG(old.st_mode) || access(target.c_str(), W_OK) != 0))
        return HFILE_ERROR;
    std::string temporary;
    const int descriptor = CreateTemporary(target, temporary);
    if (descriptor < 0)
        return HFILE_ERROR;
    if (exists && fchmod(descriptor, old.st_mode & 07777) != 0) {
        close(descriptor);
        unlink(temporary.c_str());
        return HFILE_ERROR;
    }
    const HFILE file = kernel_files::Adopt(descriptor);
    Pending()[file] = Replacement{temporary, target};
    return file;
}

BOOL CommitFileReplacement(HFILE file)
{
    const auto found = Pending().find(file);
    if (found == Pending().end())
        return FALSE;
    const Replacement replacement = found->second;
    Pending().erase(found);
    const int descriptor = kernel_files::Descriptor(file);
    const bool synced = descriptor >= 0 && fsync(descriptor) == 0;
    const bool closed = kernel_files::Close(file);
    if (!synced || !closed || rename(replacement.temporary.c_str(), replacement.target.c_str()) != 0) {
        unlink(replacement.temporary.c_str());
        return FALSE;
    }
    SyncFolder(FolderOf(replacement.target));
    return TRUE;
}

void AbandonFileReplacement(HFILE file)
{
    kernel_files::AbandonIfReplacement(file);
}

bool kernel_files::AbandonIfReplacement(HFILE file)
{
    const auto found = Pending().find(file);
    if (found == Pending().end())
        return false;
    const std::string temporary = found->second.temporary;
    Pending().erase(found);
    kernel_files::Close(file);
    unlink(temporary.c_str());
    return true;
}

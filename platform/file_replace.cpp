// Safe replacement of a file through a temporary file in the target's folder and a rename.
#include "platform/file_replace.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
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

// Temporary files are named ".NAME.new-PID" after the target and the process that writes them.
std::string TemporaryPrefix(const std::string& target)
{
    // The name is cut so that the temporary one stays within the file system's name limit.
    constexpr std::size_t kMaxBase = 200;
    const auto slash = target.rfind('/');
    return "." + target.substr(slash == std::string::npos ? 0 : slash + 1, kMaxBase) + ".new-";
}

// The process id a temporary name ends in, or 0 when it ends in anything else.
pid_t WriterOf(std::string_view suffix)
{
    constexpr std::size_t kMaxDigits = 10;
    if (suffix.empty() || suffix.size() > kMaxDigits || suffix.front() == '0' ||
        !std::all_of(suffix.begin(), suffix.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    const long long id = std::stoll(std::string(suffix));
    return id <= std::numeric_limits<pid_t>::max() ? static_cast<pid_t>(id) : 0;
}

// Removes the temporary files that saves of this target left when their process was killed.
// A process that still runs (or runs under another user, which kill reports as EPERM) keeps its
// file. Process ids are this machine's: a writer elsewhere on a shared folder is not seen.
void RemoveLeftovers(const std::string& folder, const std::string& prefix)
{
    DIR* directory = opendir(folder.c_str());
    if (directory == nullptr)
        return;
    while (const dirent* entry = readdir(directory)) {
        const std::string_view name(entry->d_name);
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const pid_t writer = WriterOf(name.substr(prefix.size()));
        struct stat info {};
        if (writer == 0 || writer == getpid() || kill(writer, 0) == 0 || errno != ESRCH ||
            fstatat(dirfd(directory), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
            continue;
        unlinkat(dirfd(directory), entry->d_name, 0);
    }
    closedir(directory);
}

bool IsPendingTemporary(const std::string& name)
{
    return std::any_of(Pending().begin(), Pending().end(),
                       [&name](const auto& entry) { return entry.second.temporary == name; });
}

int CreateTemporary(const std::string& target, std::string& name)
{
    const std::string folder = FolderOf(target);
    const std::string prefix = TemporaryPrefix(target);
    RemoveLeftovers(folder, prefix);
    name = folder + "/" + prefix + std::to_string(getpid());
    for (bool retried = false;; retried = true) {
        int descriptor;
        do {
            descriptor = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        } while (descriptor < 0 && errno == EINTR);
        if (descriptor >= 0 || errno != EEXIST || retried)
            return descriptor;
        // A file of this name that no replacement of ours holds was left by an earlier process
        // that had our id: it no longer runs. One of ours still pending refuses a second one.
        if (IsPendingTemporary(name) || unlink(name.c_str()) != 0)
            return -1;
    }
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
    // Only a missing name may be created: a loop of links (or a chain longer than the kernel
    // follows) and a path that cannot be searched are unusable targets, not missing ones.
    if (!exists && errno != ENOENT)
        return HFILE_ERROR;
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

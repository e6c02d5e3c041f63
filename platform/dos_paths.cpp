// Translation of DOS-style paths to host paths, with case-insensitive lookup of what exists.
#include "platform/dos_paths.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/kernel_faults.h"
#include "platform/path_encoding.h"

namespace {

// Turns DOS-style paths into host paths and back, and answers for the Windows folders and disk
// space. A path is first given a starting folder and a floor, both taken from the drive folders
// and the current directory, and then walked one component at a time against the real directory
// entries. Drive folders come from the environment on each call, so the only state kept here is
// the table of default folders, which has to be filled before the lookups that rely on it. Folder
// comparisons expect folders without a trailing slash, which is why configured values are trimmed
// first.
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

char FoldCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// An unset variable and one set to nothing both come back empty, so callers fall through to their
// next choice in either case.
std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string WithoutTrailingSlashes(std::string path)
{
    // The size test keeps the root itself: "/" stays "/", while "/maps//" becomes "/maps".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// HOME wins over the password database, and "/" is the last resort, so the result is never empty.
std::string HomeDirectory()
{
    std::string home = Environment("HOME");
    if (home.empty())
        if (const passwd* entry = getpwuid(getuid()))
            home = entry->pw_dir;
    return home.empty() ? std::string("/") : WithoutTrailingSlashes(home);
}

std::string CurrentDirectory()
{
    std::vector<char> buffer(256);
    // getcwd reports ERANGE when the buffer is too short, so it doubles from 256 until the path
    // fits. Any other error, such as a current directory that was removed, gives "/".
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return "/";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

}  // namespace

namespace {

// The index is upper - 'A', so the caller must pass 'A' to 'Z'; both callers fold and check the
// letter first.
std::string& DefaultDriveFolder(char upper)
{
    static std::string defaults[26];
    return defaults[upper - 'A'];
}

}  // namespace

void SetDefaultDriveFolder(char letter, const std::string& hostFolder)
{
    const char upper = FoldCase(letter);
    if (upper >= 'A' && upper <= 'Z')
        DefaultDriveFolder(upper) = hostFolder;
}

// The order is the environment variable, then the default set by the program, then the home folder
// for C alone. C therefore always has a folder, while other drives may give an empty string.
std::string DriveFolder(char letter)
{
    const char upper = FoldCase(letter);
    if (upper < 'A' || upper > 'Z')
        return {};
    const std::string variable = std::string("QMAP_DRIVE_") + upper;
    std::string root = Environment(variable.c_str());
    if (root.empty())
        root = DefaultDriveFolder(upper);
    if (root.empty() && upper == 'C')
        root = HomeDirectory();
    return root.empty() ? root : WithoutTrailingSlashes(root);
}

namespace {

bool IsInside(const std::string& path, const std::string& folder)
{
    // The root needs its own case because the general test looks for a slash just after the
    // folder's name. The path must not be empty here.
    if (folder == "/")
        return path.front() == '/';
    // The character after the prefix must be a slash or the end, so "/home/anna" is not taken to
    // be inside "/home/ann".
    return path.compare(0, folder.size(), folder) == 0 &&
           (path.size() == folder.size() || path[folder.size()] == '/');
}

// The longest matching folder wins, and on equal folders the earlier letter does. C is also the
// answer when nothing matches, so callers that need real containment must test IsInside
// themselves.
char DriveOf(const std::string& cwd)
{
    char best = 'C';
    std::size_t bestLength = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string root = DriveFolder(letter);
        if (!root.empty() && root.size() > bestLength && IsInside(cwd, root)) {
            best = letter;
            bestLength = root.size();
        }
    }
    return best;
}

std::string Join(const std::string& folder, std::string_view name)
{
    return folder == "/" ? "/" + std::string(name) : folder + "/" + std::string(name);
}

bool Exists(const std::string& path)
{
    // lstat does not follow links, so a dangling link still counts as an existing name.
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

// The entry of `folder` that matches `name` ignoring case; the first in byte order when several do.
std::string MatchIgnoringCase(const std::string& folder, std::string_view name)
{
    std::string found;
    DIR* directory = opendir(folder.c_str());
    if (directory == nullptr)
        return found;
    while (const dirent* entry = readdir(directory)) {
        const std::string_view candidate(entry->d_name);
        // readdir gives no fixed order, so keeping the smallest name makes the answer repeatable:
        // "MAP" is preferred to "Map".
        if (SameDosName(candidate, name) && (found.empty() || candidate < found))
            found = candidate;
    }
    closedir(directory);
    return found;
}

}  // namespace

char CurrentDriveLetter() { return DriveOf(CurrentDirectory()); }

std::string CurrentHostDirectory() { return CurrentDirectory(); }

std::string DosPathFromHost(const std::string& hostPath)
{
    if (hostPath.empty() || hostPath.front() != '/')
        return hostPath;
    const char drive = DriveOf(hostPath);
    const std::string root = DriveFolder(drive);
    // DriveOf may have answered C only as its fallback, so containment is checked again before a
    // drive letter is put on the path.
    if (root.empty() || !IsInside(hostPath, root))
        return hostPath;
    std::string dos = std::string(1, drive) + ":\\";
    // Copying starts after the slash that follows the folder. With A: on "/mnt/a", "/mnt/a/SUB" is
    // copied from index 7 and gives "A:\SUB"; for the root folder it starts at 1.
    for (std::size_t at = root == "/" ? 1 : root.size() + 1; at < hostPath.size(); ++at)
        dos += hostPath[at] == '/' ? '\\' : hostPath[at];
    return dos;
}

bool SameDosName(std::string_view a, std::string_view b)
{
    const auto same = [](char x, char y) { return FoldCase(x) == FoldCase(y); };
    // The sizes are compared first because std::equal reads as many characters from b as a holds.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), same);
}

std::string HostPathFromDos(const char* path)
{
    if (path == nullptr || *path == '\0')
        return {};
    std::string_view rest(path);
    // Such a path skips the walk below, so its "..", repeated slashes and letter case stay as
    // given.
    if (rest.front() == '/' && rest.find('\\') == std::string_view::npos)
        return HostBytesOfProgramPath(rest);

    const std::string cwd = CurrentDirectory();
    std::string current;
    std::string floor = "/";   // ".." stops here
    if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
        floor = DriveFolder(rest[0]);
        if (floor.empty())
            return {};
        rest.remove_prefix(2);
        const bool rooted = !rest.empty() && IsSeparator(rest.front());
        // "D:NAME" without a separator starts in the current directory if that lies on D,
        // otherwise at the root of D; no separate current directory is kept for each drive.
        current = rooted || !IsInside(cwd, floor) ? floor : cwd;
    } else if (rest.front() == '/') {
        current = "/";
    } else if (rest.front() == '\\') {
        if (rest.size() >= 2 && IsSeparator(rest[1]))
            return {};   // network paths name no host folder
        floor = DriveFolder(DriveOf(cwd));
        current = floor;
    } else {
        current = cwd;
        // Inside a drive's folder, ".." climbs no higher than that drive's root.
        if (const std::string root = DriveFolder(DriveOf(cwd)); !root.empty() && IsInside(cwd, root))
            floor = root;
    }

    bool missing = false;   // below a missing component nothing exists to match
    while (!rest.empty()) {
        const auto end = std::find_if(rest.begin(), rest.end(), IsSeparator);
        const std::string_view name(rest.data(), static_cast<std::size_t>(end - rest.begin()));
        rest.remove_prefix(name.size() + (end != rest.end() ? 1 : 0));
        if (name.empty() || name == ".")
            continue;
        if (name == "..") {
            // At the floor ".." does nothing. With C: on "/home/ann", "C:\DOCS\..\..\X" goes to
            // "/home/ann/DOCS", back to "/home/ann", stays there, and ends as "/home/ann/X".
            if (current.size() > floor.size() && IsInside(current, floor)) {
                const auto slash = current.rfind('/');
                current.erase(slash == 0 ? 1 : slash);
            }
            continue;
        }
        const std::string hostName = HostBytesOfProgramPath(name);
        std::string next = Join(current, hostName);
        // The exact spelling is tried first, so the folder is scanned only when that fails. A name
        // without a match keeps the caller's spelling, which is how a new file gets its name.
        if (!missing && !Exists(next)) {
            const std::string match = MatchIgnoringCase(current, hostName);
            if (match.empty())
                missing = true;
            else
                next = Join(current, match);
        }
        current = std::move(next);
    }
    return current;
}

std::string ProgramPathForHostPath(const char* hostPath)
{
    if (hostPath == nullptr || *hostPath == '\0')
        return {};
    const std::string absolute = hostPath[0] == '/' ? std::string(hostPath) : Join(CurrentDirectory(), hostPath);
    return ProgramPathFromHost(absolute);
}

// Results of mkdir are ignored because parents usually exist already; the closing stat alone
// decides, and it also rejects a plain file of that name.
bool CreateFolders(const std::string& hostPath)
{
    for (std::size_t slash = hostPath.find('/', 1); slash != std::string::npos;
         slash = hostPath.find('/', slash + 1))
        mkdir(hostPath.substr(0, slash).c_str(), 0777);
    mkdir(hostPath.c_str(), 0777);
    struct stat info {};
    return stat(hostPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

namespace {

UINT CopyDirectory(const std::string& path, char* buffer, UINT size)
{
    // A 20-character path needs a size of 21. A smaller size leaves the buffer untouched and
    // returns 21, while success returns 20, so a result not below the size means failure.
    if (path.size() + 1 > size)
        return static_cast<UINT>(std::min<std::size_t>(path.size() + 1, 0xFFFF));
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return static_cast<UINT>(path.size());
}

}  // namespace

namespace {

std::string UserFolder(const char* variable, const char* underHome)
{
    const std::string folder = Environment(variable);
    // A relative value is ignored as if the variable were unset, so the result does not depend on
    // the current directory.
    return folder.empty() || folder.front() != '/' ? HomeDirectory() + underHome
                                                   : WithoutTrailingSlashes(folder);
}

}  // namespace

std::string UserConfigFolder() { return UserFolder("XDG_CONFIG_HOME", "/.config"); }

std::string UserDataFolder() { return UserFolder("XDG_DATA_HOME", "/.local/share"); }

std::string UserStateFolder() { return UserFolder("XDG_STATE_HOME", "/.local/state"); }

std::string WindowsDirectoryPath()
{
    std::string folder = Environment("QMAP_WINDOWS_DIR");
    if (folder.empty())
        folder = UserConfigFolder() + "/quillmap/windows";
    return WithoutTrailingSlashes(folder);
}

std::string SystemDirectoryPath()
{
    std::string folder = Environment("QMAP_SYSTEM_DIR");
    return folder.empty() ? WindowsDirectoryPath() + "/system" : WithoutTrailingSlashes(folder);
}

UINT GetWindowsDirectory(char* buffer, UINT size)
{
    const std::string folder = WindowsDirectoryPath();
    CreateFolders(folder);
    return CopyDirectory(folder, buffer, size);
}

UINT GetSystemDirectory(char* buffer, UINT size)
{
    const std::string folder = SystemDirectoryPath();
    CreateFolders(folder);
    return CopyDirectory(folder, buffer, size);
}

BOOL GetDiskFreeSpace(const char* path, DWORD* sectorsPerCluster, DWORD* bytesPerSector,
                      DWORD* freeClusters, DWORD* totalClusters)
{
    std::string folder = HostPathFromDos(path);
    if (folder.empty())
        return FALSE;
    struct statvfs disk {};
    // Each ENOENT drops the last component and tries again, so a path still to be created is
    // measured on its nearest existing parent. Other errors end the search.
    while (statvfs(folder.c_str(), &disk) != 0) {
        const auto slash = folder.rfind('/');
        if (errno != ENOENT || slash == std::string::npos || folder == "/")
            return FALSE;
        folder.erase(slash == 0 ? 1 : slash);   // the nearest folder that exists
    }
    constexpr DWORD kSector = 512;
    constexpr unsigned long long kMaxReported = 0x7FFFFFFF;
    // At least one sector is reported, which also keeps the division by the cluster size below
    // from dividing by zero.
    const DWORD sectors = static_cast<DWORD>(std::max<unsigned long>(disk.f_frsize / kSector, 1));
    const unsigned long long cluster = static_cast<unsigned long long>(sectors) * kSector;
    const auto clusters = [&](unsigned long long count) {
        // With 4096-byte blocks a cluster is 8 sectors and the cap is 524287 clusters, or
        // 2147479552 bytes.
        return static_cast<DWORD>(std::min(count, kMaxReported / cluster));
    };
    if (sectorsPerCluster != nullptr)
        *sectorsPerCluster = sectors;
    if (bytesPerSector != nullptr)
        *bytesPerSector = kSector;
    unsigned long long freeBlocks = disk.f_bavail;
    // An armed fault state replaces only the free count; the total still comes from the real disk.
    if (kernel_faults::armed && kernel_faults::state.freeDiskBytes >= 0)
        freeBlocks = static_cast<unsigned long long>(kernel_faults::state.freeDiskBytes) / cluster;
    if (freeClusters != nullptr)
        *freeClusters = clusters(freeBlocks);
    if (totalClusters != nullptr)
        *totalClusters = clusters(disk.f_blocks);
    return TRUE;
}

// Checks that keep a script's names inside the folders the installation writes into.
#include "setup/safe_paths.h"

#include <algorithm>

#include <sys/stat.h>

#include "platform/kernel.h"

namespace {

// Decides whether a name or path from a script may be written to. IsContainedName judges the text
// alone, while IsSafeTarget also asks the file system about links, and IsInInstallFolders applies
// it to each permitted root until one accepts.
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

bool HasControlCharacters(std::string_view text)
{
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

bool IsContainedName(std::string_view name)
{
    if (name.empty() || HasControlCharacters(name) || IsSeparator(name.front()) ||
        name.find(':') != std::string_view::npos)
        return false;
    while (!name.empty()) {
        // Empty parts pass, and only a whole part counts: a\..\b is refused, a..b is not.
        const auto end = std::find_if(name.begin(), name.end(), IsSeparator);
        const std::string_view part(name.data(), static_cast<std::size_t>(end - name.begin()));
        if (part == "..")
            return false;
        name.remove_prefix(part.size() + (end != name.end() ? 1 : 0));
    }
    return true;
}

bool IsSafeTarget(const std::string& root, const std::string& target)
{
    if (root.empty() || target.size() <= root.size() + 1)
        return false;
    // The slash after the root matters: /data/x does not lie below /d.
    const bool below = root == "/" ? target.front() == '/'
                                   : target.compare(0, root.size(), root) == 0 && target[root.size()] == '/';
    if (!below)
        return false;
    // For root /d and target /d/a/b this tests /d/a, then the whole path; a prefix that lstat
    // cannot find passes, so files still to be created are accepted.
    for (std::size_t slash = target.find('/', root.size() + 1);; slash = target.find('/', slash + 1)) {
        const std::string prefix = target.substr(0, slash);
        struct stat info {};
        if (lstat(prefix.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

bool IsInInstallFolders(const std::string& path, const std::string& destDir)
{
    const std::string target = HostPathFromDos(path.c_str());
    for (const std::string& root : {HostPathFromDos(destDir.c_str()), WindowsDirectoryPath(),
                                    SystemDirectoryPath()})
        if (IsSafeTarget(root, target))
            return true;
    return false;
}

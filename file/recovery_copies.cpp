// Writing, finding and removing recovery copies in the state folder.
#include "file/recovery_copies.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <sys/stat.h>

#include "file/drawing_file.h"
#include "file/file_commands.h"
#include "platform/dos_paths.h"
#include "platform/file_replace.h"
#include "platform/kernel.h"
#include "platform/process_lock.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kCopyExtension = ".QM1";
constexpr const char* kNameExtension = ".name";
constexpr const char* kLockPrefix = "qmap.";
constexpr const char* kLockExtension = ".lock";
constexpr std::size_t kStemLength = 40;

// The drawing's file name without folder and extension, in characters safe in any file name.
std::string StemOf(const char* drawingName)
{
    // Accepts both kinds of slash and a drive colon: "C:\MAPS\SITE.A.QMP" becomes "SITE.A", then
    // "SITE_A". Different drawings can share a stem, so the full name is kept in the name file
    // beside the copy.
    std::string name = drawingName;
    const std::size_t slash = name.find_last_of("/\\:");
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    // A dot in first place is not taken as the start of an extension, or the name would become
    // empty.
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    std::string stem;
    for (char c : name) {
        if (stem.size() == kStemLength)
            break;
        // isalnum is undefined for a negative char, so bytes above 0x7F are made unsigned first.
        const auto u = static_cast<unsigned char>(c);
        stem += std::isalnum(u) || c == '-' || c == '_' ? c : '_';
    }
    // Nothing is left when the name is empty or ends in a separator.
    return stem.empty() ? std::string(kUntitledName) : stem;
}

// Builds the form that `OwnerOf` takes apart: stem SITE and process 412 give SITE.412.QM1. Both
// must change together.
std::string CopyPathFor(const std::string& folder, long pid, const std::string& stem)
{
    return folder + "/" + stem + "." + std::to_string(pid) + kCopyExtension;
}

std::string NamePathOf(const std::string& copyPath)
{
    return copyPath.substr(0, copyPath.size() - std::char_traits<char>::length(kCopyExtension)) +
           kNameExtension;
}

// STEM.PID.QM1: the process id, or 0 for any other name.
long OwnerOf(const std::string& fileName)
{
    const std::string extension = kCopyExtension;
    // The length is tested first because the unsigned subtraction would wrap for a shorter name.
    if (fileName.size() <= extension.size() ||
        fileName.compare(fileName.size() - extension.size(), extension.size(), extension) != 0)
        return 0;
    const std::string base = fileName.substr(0, fileName.size() - extension.size());
    const std::size_t dot = base.rfind('.');
    // The difference counts the dot and the digits, so more than 11 means over ten digits. In
    // SITE.412 it is 8 - 4 = 4. The stem and the number must both be non-empty.
    if (dot == std::string::npos || dot == 0 || dot + 1 == base.size() || base.size() - dot > 11)
        return 0;
    long pid = 0;
    for (std::size_t i = dot + 1; i < base.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(base[i])))
            return 0;
        pid = pid * 10 + (base[i] - '0');
    }
    return pid;
}

bool WriteWhole(const std::string& path, const std::string& text)
{
    const HFILE file = BeginFileReplacement(path.c_str());
    if (file == HFILE_ERROR)
        return false;
    // Once a replacement has begun, each way out ends it by either abandoning or committing it.
    if (_lwrite(file, text.data(), static_cast<UINT>(text.size())) != text.size()) {
        AbandonFileReplacement(file);
        return false;
    }
    return CommitFileReplacement(file) != FALSE;
}

// The name file's first line when it looks like a drawing's name; else "UNTITLED".
std::string ReadDrawingName(const std::string& namePath)
{
    // A file that cannot be opened yields no bytes, hence no newline, and the name falls back to
    // the untitled one. So does a first line that does not end within `kDrawingPathSize` bytes.
    std::ifstream in(namePath, std::ios::binary);
    std::string name(kDrawingPathSize, '\0');
    in.read(name.data(), static_cast<std::streamsize>(name.size()));
    name.resize(static_cast<std::size_t>(in.gcount()));
    const std::size_t end = name.find('\n');
    if (end == std::string::npos)
        return kUntitledName;
    name.resize(end);
    const bool printable = std::none_of(name.begin(), name.end(), [](char c) {
        // Compared as unsigned, so that accented characters above 0x7F do not count as control
        // characters.
        return static_cast<unsigned char>(c) < 0x20;
    });
    return printable && !name.empty() ? name : std::string(kUntitledName);
}

// The list is complete before a caller removes anything, so no folder is changed while it is being
// walked. A folder that cannot be opened gives an empty list. `pid` must not be 0, because
// `OwnerOf` gives 0 for every name that is not a copy's.
std::vector<fs::path> CopiesOf(const std::string& folder, long pid)
{
    std::vector<fs::path> copies;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (OwnerOf(entry.path().filename().string()) == pid)
            copies.push_back(entry.path());
    return copies;
}

void RemoveCopy(const std::string& copyPath)
{
    std::error_code error;
    fs::remove(copyPath, error);   // the drawing first: a name alone is never offered
    fs::remove(NamePathOf(copyPath), error);
}

}  // namespace

std::string RecoveryFolder()
{
    return UserStateFolder() + "/quillmap/recovery";
}

// One lock file per process, such as qmap.412.lock; `RemoveOrphanedLocks` reads the number back
// from this form.
std::string RecoveryLockPath(const std::string& folder, long pid)
{
    return folder + "/" + kLockPrefix + std::to_string(pid) + kLockExtension;
}

// Keeps a process to one copy: those under another stem, left from a drawing it had open before,
// are removed first. Returns 1 when the copy was written, else 0.
int WriteRecoveryCopy(const std::string& folder, long pid, const char* drawingName,
                      FigureTable& table)
{
    if (!CreateFolders(folder))
        return 0;
    const std::string copyPath = CopyPathFor(folder, pid, StemOf(drawingName));
    for (const fs::path& other : CopiesOf(folder, pid))
        if (other.string() != copyPath)
            RemoveCopy(other.string());
    // A missing name file reads as the untitled name, so an untitled drawing needs none. The name
    // is written before the drawing, so that stopping in between leaves a name without a copy, not
    // a copy under a wrong name.
    if (ReadDrawingName(NamePathOf(copyPath)) != drawingName) {
        // The drawing of another name goes before its name changes.
        std::error_code error;
        fs::remove(copyPath, error);
        if (!WriteWhole(NamePathOf(copyPath), std::string(drawingName) + "\n"))
            return 0;
    }
    return WriteTableFile(copyPath.c_str(), table) ? 1 : 0;
}

void RemoveRecoveryCopies(const std::string& folder, long pid)
{
    for (const fs::path& copy : CopiesOf(folder, pid))
        RemoveCopy(copy.string());
}

// Lists the copies whose process no longer holds its lock, oldest first.
std::vector<RecoveryCopy> OrphanedRecoveryCopies(const std::string& folder)
{
    std::vector<RecoveryCopy> copies;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const long owner = OwnerOf(entry.path().filename().string());
        // Foreign files and folders drop out before a lock is looked at; a copy whose owner still
        // holds its lock belongs to a running program and is left alone.
        if (owner == 0 || !entry.is_regular_file(error) ||
            ProcessLockIsHeld(RecoveryLockPath(folder, owner).c_str()))
            continue;
        RecoveryCopy copy;
        copy.copyPath = entry.path().string();
        copy.namePath = NamePathOf(copy.copyPath);
        copy.drawingName = ReadDrawingName(copy.namePath);
        copy.owner = owner;
        struct stat status {};
        if (stat(copy.copyPath.c_str(), &status) == 0)
            copy.writtenAt = status.st_mtime;
        copies.push_back(copy);
    }
    std::sort(copies.begin(), copies.end(), [](const RecoveryCopy& a, const RecoveryCopy& b) {
        return a.writtenAt < b.writtenAt;
    });
    return copies;
}

bool AdoptRecoveryCopy(const RecoveryCopy& copy, const std::string& folder, long pid)
{
    // This holds the whole file name. The search for the dot starts just before the four
    // characters of the extension, so it finds the one ahead of the process id: in SITE.412.QM1 it
    // starts at index 7, finds index 4 and leaves SITE. For process 977 the copy becomes
    // SITE.977.QM1.
    const std::string stem = fs::path(copy.copyPath).filename().string();
    const std::string ours =
        CopyPathFor(folder, pid, stem.substr(0, stem.rfind('.', stem.size() - 5)));
    std::error_code error;
    // An untitled drawing's copy may have no name file: its name is UNTITLED.
    if (fs::exists(copy.namePath, error)) {
        // The name moves first: if that fails, both files are still in place under the old owner
        // and can be offered again.
        fs::rename(copy.namePath, NamePathOf(ours), error);
        if (error)
            return false;
    }
    fs::rename(copy.copyPath, ours, error);
    return !error;
}

void DeleteRecoveryCopy(const RecoveryCopy& copy) { RemoveCopy(copy.copyPath); }

// A lock file goes only when no process holds it and its process has no copies left in the folder.
void RemoveOrphanedLocks(const std::string& folder)
{
    std::error_code error;
    std::vector<fs::path> stale;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kLockPrefix, 0) != 0 || !name.ends_with(kLockExtension))
            continue;
        // In "qmap.lock" the prefix and the extension share the dot; the length then wraps, the
        // rest of the name, "lock", is taken, and the digit test below turns it away.
        const std::string digits = name.substr(std::char_traits<char>::length(kLockPrefix),
                                               name.size() - std::char_traits<char>::length(kLockPrefix) -
                                                   std::char_traits<char>::length(kLockExtension));
        // stol throws on text without a number, so only one to ten digits reach it, the same limit
        // as in `OwnerOf`.
        if (digits.empty() || digits.size() > 10 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            continue;
        if (!ProcessLockIsHeld(entry.path().c_str()) && CopiesOf(folder, std::stol(digits)).empty())
            stale.push_back(entry.path());
    }
    // Removed after the walk, since whether a folder iterator notices changes made meanwhile is
    // unspecified.
    for (const fs::path& path : stale)
        fs::remove(path, error);
}

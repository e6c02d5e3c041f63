// Folder and file-time operations of the DOS run-time over the host's.
#include "platform/dos_files.h"

#include <cerrno>
#include <ctime>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos_paths.h"
#include "platform/kernel_files.h"

namespace {

// Carries DOS run-time file calls over to POSIX ones. Calls that take a path translate it to a
// host path first, count an empty translation as failure, and answer 0 or -1. The file-time and
// mode calls work on the host descriptor behind an HFILE and return 0 or an errno value instead.
constexpr int kFailed = -1;
constexpr unsigned kDosEpochYear = 1980;

int Answer(int hostResult) { return hostResult == 0 ? 0 : kFailed; }

}  // namespace

int _chdir(const char* path)
{
    const std::string host = HostPathFromDos(path);
    return host.empty() ? kFailed : Answer(chdir(host.c_str()));
}

// Drives count from 1, so 3 gives 'A' + 3 - 1 = 'C'.
int _chdrive(int drive)
{
    if (drive < 1 || drive > 26)
        return kFailed;
    const char letter = static_cast<char>('A' + drive - 1);
    if (DriveFolder(letter).empty())
        return kFailed;
    // Returning here keeps the current folder; the chdir below would move to the one DriveFolder
    // gives.
    if (CurrentDriveLetter() == letter)
        return 0;
    return Answer(chdir(DriveFolder(letter).c_str()));
}

int _getdrive() { return CurrentDriveLetter() - 'A' + 1; }

char* _getcwd(char* buffer, int size)
{
    const std::string dos = DosPathFromHost(CurrentHostDirectory());
    // The extra one is for the terminator: a path of 6 characters needs a size of 7. A buffer too
    // small is left untouched.
    if (buffer == nullptr || size <= 0 || dos.size() + 1 > static_cast<std::size_t>(size))
        return nullptr;
    // std::string::copy writes no terminator, so it is added by hand.
    dos.copy(buffer, dos.size());
    buffer[dos.size()] = '\0';
    return buffer;
}

int _mkdir(const char* path)
{
    const std::string host = HostPathFromDos(path);
    return host.empty() ? kFailed : Answer(mkdir(host.c_str(), 0777));
}

int _unlink(const char* path)
{
    const std::string host = HostPathFromDos(path);
    return host.empty() ? kFailed : Answer(unlink(host.c_str()));
}

int _access(const char* path, int mode)
{
    const std::string host = HostPathFromDos(path);
    // Bit 2 asks for writing and bit 4 for reading, so 6 needs both; with neither set, only
    // existence is tested.
    const int wanted = ((mode & 2) != 0 ? W_OK : 0) | ((mode & 4) != 0 ? R_OK : 0);
    return host.empty() ? kFailed : Answer(access(host.c_str(), wanted == 0 ? F_OK : wanted));
}

// The date packs years since 1980, month and day: 15 March 1995 is 15 << 9 | 3 << 5 | 15 = 7791.
// The time packs hours, minutes and half seconds, so 13:45:31 is stored as 28079 and reads back as
// 13:45:30. Both outputs stay unwritten on error.
unsigned _dos_getftime(HFILE file, unsigned* date, unsigned* time)
{
    const int descriptor = kernel_files::Descriptor(file);
    struct stat info {};
    if (descriptor < 0 || date == nullptr || time == nullptr)
        return EBADF;
    if (fstat(descriptor, &info) != 0)
        return static_cast<unsigned>(errno);
    std::tm local {};
    localtime_r(&info.st_mtime, &local);
    // An earlier year would make the unsigned year offset wrap, so such times become midnight on 1
    // January 1980.
    if (local.tm_year + 1900 < static_cast<int>(kDosEpochYear)) {   // DOS dates start in 1980
        local = std::tm{};
        local.tm_year = static_cast<int>(kDosEpochYear) - 1900;
        local.tm_mday = 1;
    }
    *date = static_cast<unsigned>((local.tm_year + 1900 - kDosEpochYear) << 9 | (local.tm_mon + 1) << 5 |
                                  local.tm_mday);
    *time = static_cast<unsigned>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
    return 0;
}

unsigned _dos_setftime(HFILE file, unsigned date, unsigned time)
{
    const int descriptor = kernel_files::Descriptor(file);
    if (descriptor < 0)
        return EBADF;
    const unsigned month = (date >> 5) & 0xF;
    // Month and day count from 1, so a zeroed date is refused.
    if (month < 1 || month > 12 || (date & 0x1F) == 0)
        return EINVAL;
    std::tm local {};
    local.tm_year = static_cast<int>((date >> 9) + kDosEpochYear) - 1900;
    local.tm_mon = static_cast<int>(month) - 1;
    local.tm_mday = static_cast<int>(date & 0x1F);
    local.tm_hour = static_cast<int>(time >> 11);
    local.tm_min = static_cast<int>((time >> 5) & 0x3F);
    local.tm_sec = static_cast<int>((time & 0x1F) * 2);
    // A negative value lets mktime work out whether summer time applied on that date.
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    if (when == static_cast<std::time_t>(-1))
        return EINVAL;
    // UTIME_OMIT leaves the access time as it was; only the modification time is set.
    const timespec times[2] = {{0, UTIME_OMIT}, {when, 0}};
    return futimens(descriptor, times) == 0 ? 0 : static_cast<unsigned>(errno);
}

unsigned CopyFileMode(HFILE source, HFILE target)
{
    const int from = kernel_files::Descriptor(source), to = kernel_files::Descriptor(target);
    struct stat info {};
    if (from < 0 || to < 0)
        return EBADF;
    // The mask drops the file-type bits of st_mode and keeps the permission, set-id and sticky
    // bits.
    if (fstat(from, &info) != 0 || fchmod(to, info.st_mode & 07777) != 0)
        return static_cast<unsigned>(errno);
    return 0;
}

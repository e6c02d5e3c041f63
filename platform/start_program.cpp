// WinExec on the host: look the program up, then start it detached, with no shell in between.
#include "platform/start_program.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/dos_paths.h"
#include "platform/module.h"
#include "platform/program_manager.h"

namespace {

// Turns a command line into a running, detached process. WinExec splits the line into words, hands
// PROGMAN to the built-in Program Manager, and otherwise has FindProgram resolve the first word to
// a host file for Spawn to run. Spawn forks twice and learns through a pipe whether the exec
// worked. The results follow WinExec's convention, where a value above 31 means success.
constexpr UINT kStarted = 33;
constexpr UINT kNoResources = 0;
constexpr UINT kNotFound = 2;
constexpr UINT kNotAProgram = 11;

// Splits at runs of blanks and tabs only; quotes have no meaning and stay part of a word. The
// words are copies, so they do not depend on the command line's buffer.
std::vector<std::string> Words(std::string_view line)
{
    std::vector<std::string> words;
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && blank(line[at]))
            ++at;
        const std::size_t start = at;
        while (at < line.size() && !blank(line[at]))
            ++at;
        if (at > start)
            words.emplace_back(line.substr(start, at - start));
    }
    return words;
}

// The name as given, and without a DOS program extension.
std::vector<std::string> NameForms(const std::string& name)
{
    // The name as given comes first, so a file that really carries the extension wins: "EDIT.EXE"
    // gives "EDIT.EXE", then "EDIT".
    std::vector<std::string> forms{name};
    constexpr std::array<std::string_view, 3> kExtensions{".EXE", ".COM", ".BAT"};
    for (std::string_view extension : kExtensions) {
        // The name must be longer than the extension, so ".EXE" alone never becomes an empty name.
        if (name.size() > extension.size() &&
            SameDosName(std::string_view(name).substr(name.size() - extension.size()), extension))
            forms.push_back(name.substr(0, name.size() - extension.size()));
    }
    return forms;
}

std::vector<std::string> SearchFolders()
{
    // The order of this list is the order of preference, as FindProgram stops at the first
    // runnable match.
    std::vector<std::string> folders{".", WindowsDirectoryPath(), SystemDirectoryPath()};
    char self[4096];
    if (GetModuleFileName(nullptr, self, sizeof self) > 0) {
        std::string folder(self);
        folder.erase(folder.rfind('/') + 1);
        folders.push_back(folder);
    }
    const char* path = std::getenv("PATH");
    std::string_view rest = path != nullptr ? path : "";
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        // Empty entries are dropped, because FindProgram takes an empty folder to mean the name
        // just as typed.
        if (!folder.empty())
            folders.emplace_back(folder);
        rest.remove_prefix(colon == std::string_view::npos ? rest.size() : colon + 1);
    }
    return folders;
}

// The host program for the command's first word; `status` says why there is none.
std::string FindProgram(const std::string& name, UINT& status)
{
    const bool hasFolder = name.find_first_of("\\/:") != std::string::npos;
    // A name with a folder is tried only where it points; the single empty entry makes the loop
    // below run once without a prefix.
    const std::vector<std::string> folders = hasFolder ? std::vector<std::string>{""} : SearchFolders();
    status = kNotFound;
    for (const std::string& folder : folders) {
        for (const std::string& form : NameForms(name)) {
            const std::string candidate = folder.empty() ? form : folder + "\\" + form;
            const std::string host = HostPathFromDos(candidate.c_str());
            struct stat info {};
            if (host.empty() || stat(host.c_str(), &info) != 0)
                continue;
            if (S_ISREG(info.st_mode) && access(host.c_str(), X_OK) == 0)
                return host;
            // Something of that name exists but cannot be run, a directory for instance. The
            // search goes on, and a later match still wins; if none comes, this answer outlives
            // the plain "not found".
            status = kNotAProgram;
        }
    }
    return {};
}

// Starts the program in a grandchild, so nobody has to wait for it; an exec failure comes back
// through a pipe that a successful exec closes.
UINT Spawn(const std::string& program, const std::vector<std::string>& words, int show)
{
    // The pointers borrow the strings of `words`, which must stay unchanged until the exec. The
    // first argument is the name as typed, not the path found.
    std::vector<char*> argv;
    for (const std::string& word : words)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    // The show state travels in the environment; a program of this platform starts with it.
    const std::string showSetting = std::string(kShowVariable) + "=" + std::to_string(show);
    std::vector<char*> environment;
    // An inherited show setting is left out so that only the new one is passed on. The test for
    // '=' spares variables whose longer names merely begin the same way.
    for (char** each = environ; *each != nullptr; ++each)
        if (std::strncmp(*each, kShowVariable, std::strlen(kShowVariable)) != 0 ||
            (*each)[std::strlen(kShowVariable)] != '=')
            environment.push_back(*each);
    environment.push_back(const_cast<char*>(showSetting.c_str()));
    environment.push_back(nullptr);
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return kNoResources;
    const pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return kNoResources;
    }
    if (child == 0) {
        const pid_t grandchild = fork();
        // Takes both the grandchild (0) and a failed second fork (-1); only the former tries the
        // exec.
        if (grandchild <= 0) {
            // The exec's failure, or the fork's: either way nothing was started.
            if (grandchild == 0)
                execve(program.c_str(), argv.data(), environment.data());
            // Saved at once, before another call can change errno.
            const int failure = errno;
            [[maybe_unused]] const ssize_t reported = write(report[1], &failure, sizeof failure);
            // Unlike exit, this runs none of the exit handlers and flushes none of the buffers
            // copied from the parent.
            _exit(127);
        }
        _exit(0);
    }
    // The parent's own write end has to go before the read below, which would otherwise wait for
    // ever for the end of the pipe.
    close(report[1]);
    // The child exits right after its fork, so this wait is short and leaves no zombie.
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR)
        continue;
    int failure = 0;
    ssize_t got;
    do {
        got = read(report[0], &failure, sizeof failure);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    // End of file without data means the exec closed the last write end, so the program runs.
    if (got <= 0)
        return kStarted;
    if (failure == EAGAIN || failure == ENOMEM)
        return kNoResources;
    // The file was there a moment ago, so ENOENT means that it has gone since or that a script's
    // interpreter is missing.
    return failure == ENOENT ? kNotFound : kNotAProgram;
}

}  // namespace

UINT WinExec(const char* commandLine, int show)
{
    if (commandLine == nullptr)
        return kNotFound;
    const std::vector<std::string> words = Words(commandLine);
    if (words.empty())
        return kNotFound;
    // Program Manager is the system's own task, started inside the session.
    for (const std::string& form : NameForms(words.front()))
        if (SameDosName(form, "PROGMAN"))
            return StartProgramManager() ? kStarted : kNoResources;
    UINT status = kNotFound;
    const std::string program = FindProgram(words.front(), status);
    // An empty path means failure, and `status` then holds FindProgram's reason.
    return program.empty() ? status : Spawn(program, words, show);
}

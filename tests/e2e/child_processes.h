// Processes of a test of its own: programs started with their environment, waited for, and a
// virtual X screen nobody else uses.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

pid_t Spawn(const std::vector<std::string>& command, const std::map<std::string, std::string>& environment);

// The exit status of the child, -1 if it did not exit by itself.
int Wait(pid_t child);

// Waits until the file exists, doing `meanwhile` between looks; false when the limit passed.
bool WaitFor(const std::filesystem::path& file, std::chrono::seconds limit,
             const std::function<void()>& meanwhile);

// An Xvfb screen on a display number nobody holds; `display` is empty if it did not start.
struct VirtualScreen {
    explicit VirtualScreen(const char* size);
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    std::string display;
    pid_t server = -1;
};

// Whether this machine has the program (on the PATH).
bool HasProgram(const char* name);

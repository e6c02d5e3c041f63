// Processes of a test of its own: programs started with their environment, waited for, and a
// virtual X screen nobody else uses.
#include "child_processes.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Starts programs by fork and exec, and waits for them by pid or by polling for a file they
// create. The virtual screen builds on both: its constructor spawns Xvfb and polls for the socket,
// its destructor ends and reaps the server. A child stays a zombie until Wait is called on its
// pid.
pid_t Spawn(const std::vector<std::string>& command, const std::map<std::string, std::string>& environment)
{
    const pid_t child = fork();
    if (child != 0)
        return child;
    // Set in the child's copy of the environment, so the test's own variables stay as they are and
    // the rest is inherited.
    for (const auto& [name, value] : environment)
        setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> arguments;
    for (const std::string& word : command)
        arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);
    execvp(arguments[0], arguments.data());
    // Reached only when execvp fails; _exit keeps the child from running the test's exit handlers
    // and flushing its copied buffers.
    _exit(127);
}

int Wait(pid_t child)
{
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool WaitFor(const fs::path& file, std::chrono::seconds limit, const std::function<void()>& meanwhile)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!fs::exists(file)) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        meanwhile();
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

VirtualScreen::VirtualScreen(const char* size)
{
    // Starts between 200 and 499 by pid, so that parallel runs seldom meet: pid 1234 gives 234.
    int number = 200 + getpid() % 300;
    while (fs::exists("/tmp/.X" + std::to_string(number) + "-lock"))
        ++number;
    server = Spawn({"Xvfb", ":" + std::to_string(number), "-screen", "0", size, "-nolisten", "tcp"}, {});
    // Ready once its socket is there.
    if (WaitFor("/tmp/.X11-unix/X" + std::to_string(number), 30s, [] {}))
        display = ":" + std::to_string(number);
}

VirtualScreen::~VirtualScreen()
{
    if (server > 0) {
        kill(server, SIGTERM);
        Wait(server);
    }
}

bool HasProgram(const char* name)
{
    return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

// The program entry: QApplication, the command line from the arguments, the entry routine.
#include "platform/program.h"

#include <string>

#include <QApplication>

#include "platform/window.h"

struct InstanceObject {
    int unused = 0;
};

HINSTANCE ProgramInstance()
{
    static InstanceObject instance;
    return &instance;
}

int RunProgram(int argc, char** argv, WinMainRoutine winMain)
{
    QApplication application(argc, argv);
    // The program ends when its message loop sees WM_QUIT, not when Qt's last window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    return winMain ? winMain(ProgramInstance(), nullptr, commandLine.c_str(), SW_SHOWNORMAL) : 0;
}

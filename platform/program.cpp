// The program entry: QApplication, the command line from the arguments, the entry routine.
#include "platform/program.h"

#include <cstdlib>
#include <string>

#include <QApplication>
#include <QDir>
#include <QFile>

#include <unistd.h>

#include "platform/start_program.h"
#include "platform/window.h"

struct InstanceObject {
    int unused = 0;
};

HINSTANCE ProgramInstance()
{
    static InstanceObject instance;
    return &instance;
}

int RunHeadlessProgram(int argc, char** argv, WinMainRoutine winMain)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QDir::tempPath() + "/qmap-runtime-" + QString::number(getuid());
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    }
    return RunProgram(argc, argv, winMain);
}

int RunProgram(int argc, char** argv, WinMainRoutine winMain)
{
    QApplication application(argc, argv);
    // The program ends when its message loop sees WM_QUIT, not when Qt's last window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    // Arguments that hold blanks or quotes are quoted, as Windows command lines quote them,
    // so that a path with blanks stays one argument.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            commandLine += ' ';
        const std::string argument = argv[i];
        if (argument.find_first_of(" \t\"") == std::string::npos && !argument.empty()) {
            commandLine += argument;
            continue;
        }
        commandLine += '"';
        for (char c : argument) {
            if (c == '"')
                commandLine += '\\';
            commandLine += c;
        }
        commandLine += '"';
    }
    // The show state that the starting program asked for (WinExec), for this program only.
    int show = SW_SHOWNORMAL;
    if (const char* asked = std::getenv(kShowVariable)) {
        const int value = std::atoi(asked);
        if (value >= SW_HIDE && value <= SW_RESTORE)
            show = value;
        unsetenv(kShowVariable);
    }
    return winMain ? winMain(ProgramInstance(), nullptr, commandLine.c_str(), show) : 0;
}

// Help family: the help window that shows a program's help file.
#include "platform/help.h"

#include <QFile>
#include <QPointer>
#include <QTextBrowser>

#include <string>

#include "platform/dialog.h"
#include "platform/dos_paths.h"
#include "platform/help_window.h"
#include "platform/window.h"

namespace {

// Shows an HTML help file in one text browser window that later requests reuse. WinHelp reads the
// whole file before it touches the window, so a file that cannot be read leaves an open help
// window as it was. The window is deleted after it closes, and this guarded pointer is then null,
// which makes the next request build a new one.
QPointer<QTextBrowser> helpWindow;

// The caption of the owner's program: its title up to " - " ("Quillmap - UNTITLED").
std::string ProgramCaption(HWND owner)
{
    char title[256] = {};
    if (owner != nullptr)
        GetWindowText(owner, title, sizeof title);
    std::string caption = title;
    if (const auto dash = caption.find(" - "); dash != std::string::npos)
        caption.resize(dash);
    // Falls back to a fixed word when there is no owner, when its title is empty, or when the
    // title begins with the separator and nothing is left before it.
    return caption.empty() ? "Help" : caption;
}

BOOL ReportUnreadable(HWND owner, const char* helpFile)
{
    const std::string text = std::string("Cannot open help file ") + (helpFile ? helpFile : "");
    MessageBox(owner, text.c_str(), ProgramCaption(owner).c_str(), MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

}  // namespace

QTextBrowser* OpenHelpWindow() { return helpWindow.data(); }

BOOL WinHelp(HWND owner, const char* helpFile, UINT command, DWORD data)
{
    if (command == HELP_QUIT) {
        if (helpWindow)
            helpWindow->close();
        return TRUE;
    }
    if (command != HELP_INDEX && command != HELP_CONTEXT)
        return FALSE;
    // A null name becomes an empty path, which is refused below with the same message box as a
    // file that does not open.
    const std::string hostPath = helpFile != nullptr ? HostPathFromDos(helpFile) : std::string();
    QFile file(QString::fromStdString(hostPath));
    if (hostPath.empty() || !file.open(QIODevice::ReadOnly))
        return ReportUnreadable(owner, helpFile);
    const QByteArray contents = file.readAll();
    if (!helpWindow) {
        helpWindow = new QTextBrowser();
        helpWindow->setAttribute(Qt::WA_DeleteOnClose);
        helpWindow->setOpenExternalLinks(false);
        helpWindow->resize(640, 480);
    }
    helpWindow->setWindowTitle(QString::fromStdString(ProgramCaption(owner) + " Help"));
    helpWindow->setHtml(QString::fromUtf8(contents));
    helpWindow->moveCursor(QTextCursor::Start);
    helpWindow->show();
    helpWindow->raise();
    return TRUE;
}

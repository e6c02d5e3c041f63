// Console message boxes: standard error instead of a window.
#include "platform/message_box_console.h"

#include <cstdio>
#include <string>

#include "platform/dialog.h"
#include "platform/path_encoding.h"

namespace {

bool console = false;

struct RefusingAnswer {
    UINT buttons;
    int answer;
};

constexpr RefusingAnswer kRefusingAnswers[] = {
    {MB_OK,               IDOK},
    {MB_OKCANCEL,         IDCANCEL},
    {MB_ABORTRETRYIGNORE, IDABORT},
    {MB_YESNOCANCEL,      IDCANCEL},
    {MB_YESNO,            IDNO},
    {MB_RETRYCANCEL,      IDCANCEL},
};

}  // namespace

void SetMessageBoxConsole(BOOL on) { console = on != FALSE; }

BOOL MessageBoxConsole() { return console ? TRUE : FALSE; }

int ConsoleMessageBox(const char* text, const char* caption, UINT type)
{
    // The console is the host's: Latin-1 letters go out as UTF-8, paths as the names they stand for.
    const std::string shownCaption = HostBytesOfProgramPath(caption ? caption : "Error");
    const std::string shownText = HostBytesOfProgramPath(text ? text : "");
    std::fprintf(stderr, "%s: %s\n", shownCaption.c_str(), shownText.c_str());
    std::fflush(stderr);
    for (const RefusingAnswer& row : kRefusingAnswers)
        if (row.buttons == (type & MB_TYPEMASK))
            return row.answer;
    return 0;
}

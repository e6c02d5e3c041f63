// Test harness, help family: what the help window shows.
#include "platform/testing_help.h"

#include <QTextBrowser>

#include "platform/help_window.h"

bool HelpWindowShown()
{
    const QTextBrowser* window = OpenHelpWindow();
    return window != nullptr && window->isVisible();
}

std::string HelpWindowText()
{
    const QTextBrowser* window = OpenHelpWindow();
    return window != nullptr ? window->toPlainText().toStdString() : std::string();
}

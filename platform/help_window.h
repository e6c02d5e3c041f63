// Inside the platform layer: the one help window, for WinHelp and the test harness.
#pragma once

class QTextBrowser;

// Null while no help window is open.
QTextBrowser* OpenHelpWindow();

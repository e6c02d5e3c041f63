// Test windows that record the messages they receive, for message-sequence checks.
#pragma once

#include <string>
#include <vector>

#include "platform/program.h"
#include "platform/window.h"

struct Received {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;

    bool operator==(const Received&) const = default;
};

// The messages that the recording class saw, in order (WM_PAINT validates, as DefWindowProc does).
std::vector<Received>& ReceivedMessages();

// The recorded messages of one kind.
std::vector<Received> ReceivedOf(UINT message);

// Registers the class "Recorder" (CS_OWNDC, no menu) once, and makes a top-level window of it.
HWND CreateRecorder(const char* caption = "Recorder", DWORD style = WS_OVERLAPPEDWINDOW);
inline constexpr const char* kRecorderClass = "Recorder";

// A visible child window of the recording class.
HWND CreateRecorderChild(HWND parent, int controlId, int width, int height);

// Shows the window, lets every message that showing causes pass, and forgets them.
void ShowAndSettle(HWND window);

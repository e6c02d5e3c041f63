// The File menu's printing commands: Print/Plot, Print Setup and Print Preview.
#pragma once

#include "platform/types.h"

inline constexpr const char* kPrintFailedText = "Could not print/plot drawing";

LRESULT PrintPlotCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT PrintSetupCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT PrintPreviewCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);

// Helpers of the screen tests: a window of a CS_OWNDC class to draw in, and the Arial font.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi.h"
#include "platform/program.h"
#include "platform/window.h"

inline HWND CreateDrawingWindow(int width, int height)
{
    static const WORD atom = [] {
        WNDCLASS c;
        c.style = CS_OWNDC;
        c.lpfnWndProc = DefWindowProc;
        c.hInstance = ProgramInstance();
        c.lpszClassName = "RenderSurface";
        return RegisterClass(&c);
    }();
    EXPECT_NE(atom, 0);
    HWND window = CreateWindow("RenderSurface", "Drawing", WS_OVERLAPPEDWINDOW, 0, 0, width,
                               height, nullptr, nullptr, ProgramInstance());
    EXPECT_NE(window, nullptr);
    return window;
}

inline LOGFONT Arial()
{
    LOGFONT font;
    font.lfWeight = FW_NORMAL;
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strcpy(font.lfFaceName, "Arial");
    return font;
}

// Rows of (number, handler) searched from the first row: the frame's message and command tables.
#pragma once

#include <span>

#include "platform/types.h"

using FrameHandler = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct DispatchRow {
    UINT number;
    FrameHandler handler;
};

// The handler of the first row with this number, or null.
constexpr FrameHandler FindHandler(std::span<const DispatchRow> table, UINT number)
{
    for (const DispatchRow& row : table)
        if (row.number == number)
            return row.handler;
    return nullptr;
}

std::span<const DispatchRow> MessageTable();
std::span<const DispatchRow> CommandTable();

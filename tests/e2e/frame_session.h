// A whole-program session on the real frame: started as the program starts, driven through the
// message loop's own path (accelerators included), answered by the scripted user, with pointer
// input, typed points, the elements of the drawing and the pixels of its bands.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testing.h"
#include "platform/types.h"

class Element;

class FrameSession : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Takes and handles queued messages as the program's loop does, then lets every window
    // repaint.
    void Pump();
    void Choose(WORD command);
    void PressKey(WORD virtualKey, unsigned modifiers = NoKeys);
    // Sets the client area to this size (through the window manager's resize).
    void ResizeClient(int width, int height);
    // The menu item's state after the menu was prepared for opening.
    UINT MenuState(WORD command);

    void MoveTo(POINT client);
    void Click(POINT client);
    void RightClick();   // opens the running command's coordinate entry

    // Expects the coordinate box, types the point and confirms it.
    void ExpectTypedPoint(const char* x, const char* y);

    // The elements of "MAIN", in drawing order.
    std::vector<Element*> MainElements() const;
    // A client point in drawing units, through the window's own mapping.
    double DrawingX(POINT client) const;
    double DrawingY(POINT client) const;

    // The pixels of kBandArea, rows top to bottom, and how many differ from an earlier copy.
    std::vector<COLORREF> Pixels() const;
    int ChangedPixels(const std::vector<COLORREF>& earlier) const;

    // Screen position of a client point.
    POINT OnScreen(POINT client) const;
    POINT PointerOnScreen() const;

    // A fresh folder of this test's own (removed at the end).
    std::string TempPath(const std::string& name) const;

    HWND window_ = nullptr;
    std::string tempDir_;
    ScriptedUser user_;
};

// Points well inside the drawing area (left of the status pane, above the prompt pane).
inline constexpr POINT kP1{100, 100};
inline constexpr POINT kP2{220, 160};
inline constexpr POINT kP3{300, 90};
// Contains every band between the points above.
inline constexpr RECT kBandArea{0, 0, 420, 300};

// The save question's box.
void ExpectSaveQuestion(ScriptedUser& user, int answer);
// The message box of a refused element.
void ExpectWarning(ScriptedUser& user, const char* text);

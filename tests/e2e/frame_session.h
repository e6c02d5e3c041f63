// A whole-program session on the real frame: started as the program starts, driven through the
// message loop's own path (accelerators included), answered by the scripted user.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "platform/testing.h"
#include "platform/types.h"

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

    // A fresh folder of this test's own (removed at the end).
    std::string TempPath(const std::string& name) const;

    HWND window_ = nullptr;
    std::string tempDir_;
    ScriptedUser user_;
};

// The save question's box.
void ExpectSaveQuestion(ScriptedUser& user, int answer);

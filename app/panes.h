// The two panes of the frame together: creation, layout and the look they share.
#pragma once

#include "platform/types.h"

struct AreaSize {
    int width = 0;
    int height = 0;
};

// Creates the status pane, then the prompt pane.
void CreatePanes(HWND frame, HINSTANCE instance);

// Places both panes in a client area of width × height; answers the drawing area left over.
AreaSize LayoutPanes(int width, int height);

// What a pane draws with: its device context with the fixed system font selected, and that
// font's character height and widest character.
class PaneCanvas {
public:
    explicit PaneCanvas(HWND pane);
    ~PaneCanvas();
    PaneCanvas(const PaneCanvas&) = delete;
    PaneCanvas& operator=(const PaneCanvas&) = delete;

    HDC dc() const { return dc_; }
    int charHeight() const { return charHeight_; }
    int charWidth() const { return charWidth_; }

    // Cyan over the whole pane, bordered by the black pen.
    void Fill(int width, int height);
    // Black text on a transparent background (labels, prompts) ...
    void Label(int x, int y, const char* text);
    // ... or on the context's white, so a new value covers the old one.
    void Value(int x, int y, const char* text);

private:
    HWND pane_;
    HDC dc_;
    HGDIOBJ oldFont_ = nullptr;
    int charHeight_ = 0;
    int charWidth_ = 0;
};

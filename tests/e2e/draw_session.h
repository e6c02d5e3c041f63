// The whole-program session of the point-entry and drawing-command tests: the frame's session
// with pointer input, typed points, the elements of the drawing and the pixels of its bands.
#pragma once

#include <vector>

#include "frame_session.h"

class Element;

class DrawSession : public FrameSession {
protected:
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
};

// Points well inside the drawing area (left of the status pane, above the prompt pane).
inline constexpr POINT kP1{100, 100};
inline constexpr POINT kP2{220, 160};
inline constexpr POINT kP3{300, 90};
// Contains every band between the points above.
inline constexpr RECT kBandArea{0, 0, 420, 300};

// The message box of a refused element.
void ExpectWarning(ScriptedUser& user, const char* text);

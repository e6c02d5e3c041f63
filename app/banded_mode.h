// The event routing shared by the modes that pick their points one at a time and show a band
// once the last point is under way (Arc, Circle). Each mode supplies its own steps.
#pragma once

#include "app/picked_point.h"
#include "platform/types.h"

struct BandedSteps {
    void (*forgetBand)();                          // the repaint removed the band
    void (*cancel)(HWND window);                   // erase the band if shown, reset
    void (*moveBand)(HWND window, LPARAM packedPoint);
    bool (*waitsForBand)();                        // a click now is ignored
    void (*take)(HWND window, const PickedPoint& point);   // a clicked or typed point
};

// Answers the mode's result: 0 when the interaction ended (UM_CANCEL, End in the coordinate
// box, which also clear the prompt), else 1.
LRESULT RouteBandedEvent(const BandedSteps& steps, HWND window, UINT event, LPARAM packedPoint);

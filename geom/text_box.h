// The box of a measured text placed at its anchor, and whether it meets a window. Measuring
// needs a device with the text's font (render/); placing and testing are plain geometry, so a
// measurement can be kept and placed again.
#pragma once

#include "geom/world_point.h"

// A text's extent and font metrics in logical units, as the device measured them.
struct TextMeasure {
    double width = 0.0;
    double height = 0.0;
    double ascent = 0.0;
    double descent = 0.0;
    bool turns = false;      // a TrueType font: the box turns with the text
    bool atAnchor = false;   // a vector font: the box is the anchor itself
};

// The corners top-left, top-right, bottom-right, bottom-left in drawing units of the text at
// (x, y), aligned by the justification flags and turned by angle (radians) when it turns.
void PlaceTextBox(const TextMeasure& measure, double x, double y, double angle, int justification,
                  WorldPoint corners[4]);

// Whether the box meets the window: a corner inside, an edge crossing, or the window wholly
// inside the box. back turns the box to the axes about its top-left corner (the opposite of the
// text's direction for a font that turns, else 0).
bool TextBoxMeetsWindow(const WorldPoint box[4], double back, const WorldPoint& corner1,
                        const WorldPoint& corner2);

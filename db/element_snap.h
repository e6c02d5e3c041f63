// Element snap: pulling a picked point onto the nearest snap point of an element of "MAIN".
#pragma once

#include <cstdint>

class FigureTable;

// Looks for a snap point of the kind snapMode names (end, centre or point) near (x, y) in
// drawing units and moves (x, y) onto it. Answers 1 when one was found, else 0 with (x, y)
// unchanged. Shows the hourglass while it searches.
int SnapToElement(FigureTable& table, std::int16_t snapMode, double& x, double& y);

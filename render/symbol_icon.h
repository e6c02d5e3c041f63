// The picture of a symbol for its library dialog: the symbol's drawing fitted into a square.
#pragma once

#include <string>
#include <vector>

class FigureTable;

// Draws "MAIN" of the table into side x side pixels, fitted with a pixel to spare on each side,
// and answers the rows, top first: '#' where something was drawn, ' ' elsewhere. The view, the
// drawing area and the drawing extents of the program are as they were afterwards.
std::vector<std::string> DrawSymbolIcon(FigureTable& table, int side);

// The hook through which the database draws one element in the main window.
#pragma once

#include "db/draw_mode.h"

class Element;
class FigureTable;

// The renderer installs its on-screen drawing here; until then nothing is drawn.
using ScreenDrawer = void (*)(FigureTable& table, Element& element, DrawMode mode);
void SetScreenDrawer(ScreenDrawer drawer);

// Draws one element in the main window through the installed drawer.
void ShowElementOnScreen(FigureTable& table, Element& element, DrawMode mode);

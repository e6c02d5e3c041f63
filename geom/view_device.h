// Fitting the view to a device's drawing area: square logical units on glass or paper.
#pragma once

#include "platform/types.h"

// Sets the device's mapping, the area size (width and height in device pixels) and refits
// the view window to it. Called on every resize of the drawing area and for a printed page.
void ResizeView(HDC device, int width, int height);

// Drawing on the main window and on other devices: repainting the whole drawing, the
// selection, one element drawn or erased.
#pragma once

#include "db/draw_mode.h"
#include "platform/types.h"

class Element;
class FigureTable;

// The frame calls this once, after the main window exists: DrawElementOnScreen then draws in
// that window, and the database's element additions and edits reach the screen through it.
void InstallScreenRenderer(HWND mainWindow);

// Repaints the whole drawing area: validates the window, paints its client area white and
// draws "MAIN" over it. Every element drawn widens the drawing extents.
void PaintDrawing(HWND window, FigureTable& table);

// Paints the area of a window or memory device between the corners (logical units) white and
// draws "MAIN" over it: on all cores through a display list, or one call after the other (the
// reference that gives the same pixels).
enum class PaintWay { OnAllCores, OneByOne };
void PaintMainOnDevice(HDC device, FigureTable& table, const POINT corners[2], PaintWay way);

// Draws "SELECT"; its elements are selected, so they show in the selection colour.
void DrawSelection(HWND window, FigureTable& table);

// Erasing leaves gaps across the elements that crossed what was erased until the next drawing on
// the main window, or this, closes them; the frame calls it after every message.
void FinishScreenDrawing(FigureTable& table);

// Draws or erases one element in the main window (nothing before InstallScreenRenderer).
void DrawElementOnScreen(FigureTable& table, Element& element, DrawMode mode);

// The main window the renderer draws in, or null before there is one.
HWND ScreenWindow();

// The device on which texts are measured for the window test: the main window's, or a memory
// device of the screen's kind while there is no main window (qmap-tool, tests).
class ScreenMeasuringDevice {
public:
    ScreenMeasuringDevice();
    ~ScreenMeasuringDevice();
    ScreenMeasuringDevice(const ScreenMeasuringDevice&) = delete;
    ScreenMeasuringDevice& operator=(const ScreenMeasuringDevice&) = delete;
    HDC Get() const { return device_; }

private:
    HWND window_;
    HDC device_;
};

// Draws a figure on any device (a printer page, a memory or file device) as the current device.
void DrawFigureOnDevice(HDC device, FigureTable& table, const char* figureName, DrawMode mode);

// Widens the drawing extents exactly as DrawFigureOnDevice would, without painting: only the
// texts are measured on the device, with their fonts selected.
void MeasureFigureOnDevice(HDC device, FigureTable& table, const char* figureName);

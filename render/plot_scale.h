// The plot scale: drawing units per inch of plotted paper, one setting for the whole program.
// Drawing files carry it; the renderer turns text heights (inches) into drawing units with it.
#pragma once

constexpr double kInitialPlotScale = 1.0;

double PlotScale();
void SetPlotScale(double drawingUnitsPerInch);

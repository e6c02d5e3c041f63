// The plot scale dialog, for printing and for the Options menu's Plot Scale command.
#pragma once

#include "platform/types.h"

inline constexpr const char* kPlotScaleDialogName = "PlotScale";

enum class PlotScaleMode { Setting = 0, Print = 1 };

// Answers for PlotScaleDialog.
inline constexpr int kPlotScaleInvalid = 0;
inline constexpr int kPlotScaleAccepted = 1;
inline constexpr int kPlotScaleCancelled = 2;
inline constexpr int kPlotScaleFit = 102;

// Shows the scale per inch (per centimetre where WIN.INI [intl] iMeasure is "0"). Answers
// kPlotScaleAccepted with `scale` set to the value entered, kPlotScaleFit when "Fit plot to
// page" was ticked (print mode only), kPlotScaleCancelled, or kPlotScaleInvalid for a value that
// is not a number above 0; `scale` changes only in the first case.
int PlotScaleDialog(HWND owner, PlotScaleMode mode, double& scale);

BOOL SCALEDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Options > Plot Scale: the dialog in setting mode on the program's plot scale.
LRESULT PlotScaleCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);

// The plot scale: drawing units per inch of plotted paper.
#include "render/plot_scale.h"

namespace {

double plotScale = kInitialPlotScale;

} // namespace

double PlotScale()
{
    return plotScale;
}

void SetPlotScale(double drawingUnitsPerInch)
{
    plotScale = drawingUnitsPerInch;
}

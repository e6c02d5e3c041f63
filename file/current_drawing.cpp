// The one open drawing's database: the FigureTable on the general heap, replaced by New and Open.
#include "file/current_drawing.h"

#include <memory>

#include "db/figure_table.h"

namespace {

std::unique_ptr<FigureTable> drawing;

}  // namespace

FigureTable* CurrentDrawing() { return drawing.get(); }

FigureTable& ReplaceDrawing()
{
    drawing.reset();
    drawing = std::make_unique<FigureTable>();
    return *drawing;
}

void DiscardDrawing() { drawing.reset(); }

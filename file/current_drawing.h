// The one open drawing's database: the FigureTable on the general heap, replaced by New and Open.
#pragma once

class FigureTable;

// The drawing's table, or null before start-up and after closing.
FigureTable* CurrentDrawing();

// Frees the table (if any) and makes a new empty one; answers it.
FigureTable& ReplaceDrawing();
// Frees the table; CurrentDrawing() is null afterwards.
void DiscardDrawing();

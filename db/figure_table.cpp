// Figures and record tables of the figure table, found by name.
#include "db/figure_table.h"

// Figures and record tables sit in two separate chains, each with its own current entry. Adding an
// entry makes it current, and selecting moves the current entry only when the name is found, so a
// failed selection keeps the old one. Adding or deleting a figure also notifies the element index.
int FigureTable::AddFigure(const char* name, double x, double y)
{
    index_.NoteFiguresChanged();
    return figures_.AppendAsCurrent(new Figure(name, x, y));
}

int FigureTable::SelectFigure(const char* name)
{
    Figure* figure = figures_.Find(name);
    if (!figure)
        return 0;
    figures_.current = figure;
    return 1;
}

int FigureTable::HasFigure(const char* name) const
{
    return figures_.Find(name) ? 1 : 0;
}

void FigureTable::DeleteCurrentFigure()
{
    if (!figures_.current)
        return;
    // Unlinking does not free the figure, whose memory belongs to the arena. Afterwards no figure
    // is current until one is added or selected.
    figures_.Unlink(figures_.current);
    figures_.current = nullptr;
    index_.NoteFiguresChanged();
}

void FigureTable::RenameCurrentFigure(const char* name)
{
    if (figures_.current)
        figures_.Rename(figures_.current, name);
}

Figure* FigureTable::FigureOrSelection(const char* name) const
{
    // The selection's name is tested before the chain is searched, so it gives null while nothing
    // is selected, even if a listed figure bears that name.
    return SameFigureName(kSelectionFigure, name) ? selection_ : figures_.Find(name);
}

int FigureTable::GetFigureOrigin(const char* name, WorldPoint& origin) const
{
    // Only the chain is searched here, whereas SetFigureOrigin also reaches the selection.
    const Figure* figure = figures_.Find(name);
    if (!figure)
        return 0;
    origin = figure->origin;
    return 1;
}

int FigureTable::SetFigureOrigin(const char* name, const WorldPoint& origin)
{
    Figure* figure = FigureOrSelection(name);
    if (!figure)
        return 0;
    figure->origin = origin;
    return 1;
}

void FigureTable::GetViewWindow(double& left, double& bottom, double& right, double& top) const
{
    left = viewWindow_[0];
    bottom = viewWindow_[1];
    right = viewWindow_[2];
    top = viewWindow_[3];
}

void FigureTable::SetViewWindow(double left, double bottom, double right, double top)
{
    viewWindow_[0] = left;
    viewWindow_[1] = bottom;
    viewWindow_[2] = right;
    viewWindow_[3] = top;
}

int FigureTable::AddTable(const char* name)
{
    return tables_.AppendAsCurrent(new RecordTable(name));
}

int FigureTable::SelectTable(const char* name)
{
    RecordTable* table = tables_.Find(name);
    if (!table)
        return 0;
    tables_.current = table;
    return 1;
}

int FigureTable::DeleteTable(const char* name)
{
    RecordTable* table = tables_.Find(name);
    if (!table)
        return 0;
    tables_.Unlink(table);
    // The first table becomes current whichever one was deleted: with A, B and C listed and C
    // current, deleting B makes A current.
    tables_.current = tables_.first;
    return 1;
}

int FigureTable::RenameTable(const char* name, const char* newName)
{
    RecordTable* table = tables_.Find(name);
    if (!table)
        return 0;
    return tables_.Rename(table, newName);
}

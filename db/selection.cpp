// The selection "SELECT" and the element search that serves both window selection and element
// snap, recursively through inserts.
#include <algorithm>

#include "db/element.h"
#include "db/figure_table.h"
#include "db/screen_drawer.h"
#include "geom/placement.h"

namespace {

Element* AsElement(StoredRecord* record)
{
    return static_cast<Element*>(record);
}

} // namespace

int FigureTable::SelectByWindow(WorldPoint corner1, WorldPoint corner2)
{
    snapSearch = 0;
    return SearchFigure(corner1, corner2, kMainFigure, Placement{});
}

void FigureTable::ClearSelection(DrawMode mode)
{
    if (!selection_)
        return;
    for (ListNode* node = selection_->elements.FirstNode(); node; node = node->next) {
        Element& element = *AsElement(node->record);
        element.ClearSelected();
        ShowElementOnScreen(*this, element, mode);
    }
    selection_->elements.Drop();
    selection_ = nullptr;
}

int FigureTable::SearchFigure(WorldPoint& corner1, WorldPoint& corner2, const char* name,
                              const Placement& placement)
{
    const bool isMain = searchDepth_ == 0 && SameFigureName(kMainFigure, name);
    Figure* saved = figures_.current;
    if (isMain && !snapSearch) {
        ClearSelection(DrawMode::Normal);
        selection_ = new Figure(kSelectionFigure, 0, 0);
        if (!selection_)
            return 0;
    } else if (isMain) {
        snap.point = WorldPoint((corner1.GetX() + corner2.GetX()) / 2.0,
                                (corner1.GetY() + corner2.GetY()) / 2.0);
        snap.found = 0;
    }
    Figure* figure = figures_.Find(name);
    // A figure already being searched further up (inserts that form a cycle) holds nothing
    // that its first search does not find; deeper nesting than drawing allows is not searched.
    bool searchable = figure != nullptr && searchDepth_ < kDrawNestingLimit;
    for (int level = 0; searchable && level < searchDepth_; ++level)
        searchable = searchPath_[level] != figure;
    int found = 0;
    if (searchable) {
        figures_.current = figure;
        searchPath_[searchDepth_++] = figure;
        found = SearchElements(*figure, corner1, corner2, isMain, placement);
        --searchDepth_;
        figures_.current = saved;
    }
    if (isMain && !snapSearch && (!selection_ || !selection_->elements.FirstNode())) {
        ClearSelection(DrawMode::Normal);
        return 0;
    }
    return found;
}

int FigureTable::SearchElements(Figure& figure, WorldPoint& corner1, WorldPoint& corner2,
                                bool isMain, const Placement& placement)
{
    if (isMain && searchMethod == SearchMethod::Indexed) {
        // The index gives every element that can be in the window, in list order; the others
        // would answer 0 to InWindow.
        const Box window{std::min(corner1.GetX(), corner2.GetX()),
                         std::min(corner1.GetY(), corner2.GetY()),
                         std::max(corner1.GetX(), corner2.GetX()),
                         std::max(corner1.GetY(), corner2.GetY())};
        const auto purpose = snapSearch ? ElementIndex::Purpose::Snap : ElementIndex::Purpose::Select;
        const std::vector<Element*>& candidates = index_.Candidates(*this, window, purpose);
        const std::vector<std::uint32_t>& positions = index_.CandidatePositions();
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            // A selection tests texts with their kept measurement, as InWindow would measure.
            if (!snapSearch && index_.IsText(positions[i])) {
                if (index_.TextInWindow(*this, positions[i], corner1, corner2))
                    SelectElement(*candidates[i]);
            } else if (SearchElement(*candidates[i], corner1, corner2, isMain, placement)) {
                return 1;
            }
        }
    } else {
        // A walk by nodes, not by the list's cursor: an insert may search this same figure
        // again further down, and each level keeps its own place.
        for (ListNode* node = figure.elements.FirstNode(); node; node = node->next)
            if (SearchElement(*AsElement(node->record), corner1, corner2, isMain, placement))
                return 1;
    }
    return isMain && !snapSearch ? 1 : 0;
}

int FigureTable::SearchElement(Element& element, WorldPoint& corner1, WorldPoint& corner2,
                               bool isMain, const Placement& placement)
{
    if (!element.InWindow(*this, corner1, corner2, placement))
        return 0;
    if (snapSearch) {
        if (!snap.found) {
            double x = snap.point.GetX();
            double y = snap.point.GetY();
            snap.found = static_cast<std::int16_t>(element.SnapPoint(snap.mode, x, y, placement));
            snap.point = WorldPoint(x, y);
        }
        if (!snap.found)
            return 0;
        corner1 = snap.point;
        return 1;
    }
    if (!isMain)
        return 1;
    SelectElement(element);
    return 0;
}

void FigureTable::SelectElement(Element& element)
{
    if (selection_->elements.Append(&element))
        element.SetSelected();
}

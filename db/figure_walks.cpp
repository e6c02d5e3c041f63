// Walks over figures: drawing, the clipboard size, collecting the figures an insert tree reaches.
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "db/element.h"
#include "db/figure_table.h"
#include "db/insert_element.h"
#include "db/message_owner.h"
#include "geom/placement.h"
#include "platform/dialog.h"

namespace {

constexpr const char kInsufficientMemory[] = "Insufficient memory";
constexpr const char kNestedTooDeep[] = "Cannot nest figures more than 10 levels deep";
constexpr const char kCheckFailed[] = "Error in checking inserted figure";
constexpr const char kTooManyPlacements[] =
    "The drawing places too many elements to draw in full.\nIt is drawn in part and saved unchanged.";

// Status values of CollectFigureNames.
constexpr int kStatusNoMemory = -2;
constexpr int kStatusSelfInsert = -1;

Element* AsElement(StoredRecord* record)
{
    return static_cast<Element*>(record);
}

// Said once for a drawing, before anything of it is drawn (a repaint while the box shows draws
// within the budget): a drawing read back after saving, or painted again, places as many as
// before and is not reported again; one that places another count is.
void ReportPlacementsBeyondBudget(double placements)
{
    static double reported = -1.0;
    if (placements <= static_cast<double>(FigureTable::kInsertPlacementBudget) ||
        placements == reported)
        return;
    reported = placements;
    ShowProgramMessage(kTooManyPlacements, MB_ICONEXCLAMATION | MB_OK);
}

}

// How many elements drawing `root` places through inserts, counted per figure (each figure's
// elements once, times the placements of that figure): a pass over the figures, not over the
// placements. Nesting deeper than drawing goes and inserts that lead back round count nothing,
// as drawing does not follow them; so with no figure but `root`, nothing is placed.
double FigureTable::InsertPlacements(const Figure& root) const
{
    if (figures_.first == &root && figures_.last == &root)
        return 0.0;
    std::unordered_map<const Figure*, double> placed;   // the elements a figure's draw places
    std::vector<const Figure*> path;
    double rootElements = 0.0;
    auto count = [&](auto& self, const Figure& figure) -> double {
        if (const auto known = placed.find(&figure); known != placed.end())
            return known->second;
        if (path.size() >= static_cast<std::size_t>(kDrawNestingLimit) ||
            std::find(path.begin(), path.end(), &figure) != path.end())
            return 0.0;
        path.push_back(&figure);
        double own = 0.0;
        double total = 0.0;
        for (ListNode* node = figure.elements.FirstNode(); node; node = node->next) {
            own += 1.0;
            if (node->record->TypeCode() != TypeCode::kInsert)
                continue;
            char name[InsertElement::kNameLength + 1];
            static_cast<InsertElement*>(node->record)->GetFigureName(name);
            if (const Figure* inserted = figures_.Find(name))
                total += self(self, *inserted);
        }
        path.pop_back();
        total += own;
        if (&figure == &root)
            rootElements = own;
        placed.emplace(&figure, total);
        return total;
    };
    return count(count, root) - rootElements;
}

void FigureTable::DrawFigure(const char* name, const Placement& placement, DrawMode mode)
{
    Figure* figure = FigureOrSelection(name);
    if (!figure || drawDepth_ >= kDrawNestingLimit)
        return;
    // Inserts that lead back to a figure being drawn form a cycle: going round it again would
    // only repeat what is being drawn, and with two such inserts the repeats double each time.
    for (int level = 0; level < drawDepth_; ++level)
        if (drawPath_[level] == figure)
            return;
    if (drawDepth_ == 0) {
        if (figure == figures_.Find(kMainFigure))
            ReportPlacementsBeyondBudget(InsertPlacements(*figure));
        insertPlacementsLeft_ = kInsertPlacementBudget;
    }
    // Restored however the walk ends, an exception from the device included.
    struct Level {
        FigureTable& table;
        Figure* current;
        ~Level()
        {
            --table.drawDepth_;
            table.figures_.current = current;
        }
    } level{*this, figures_.current};
    drawPath_[drawDepth_++] = figure;
    const bool throughInsert = drawDepth_ > 1;
    // A walk by nodes, not by the list's cursor: an insert may draw this same figure again
    // further down, and each level must keep its own place.
    for (ListNode* node = figure->elements.FirstNode(); node; node = node->next) {
        if (throughInsert) {
            if (insertPlacementsLeft_ == 0)
                break;
            --insertPlacementsLeft_;
        }
        AsElement(node->record)->Draw(*this, placement, mode);
    }
}

void FigureTable::DrawMainElements(const std::vector<Element*>& elements, DrawMode mode)
{
    Figure* main = FindFigure(kMainFigure);
    if (!main || drawDepth_ != 0)
        return;
    // Only inserts place elements of other figures: with no other figure, or without an insert
    // among these, no count.
    const auto isInsert = [](const Element* e) { return e->TypeCode() == TypeCode::kInsert; };
    if (figures_.first != figures_.last && std::any_of(elements.begin(), elements.end(), isInsert))
        ReportPlacementsBeyondBudget(InsertPlacements(*main));
    insertPlacementsLeft_ = kInsertPlacementBudget;
    Figure* saved = figures_.current;
    drawPath_[drawDepth_++] = main;
    for (Element* element : elements)
        element->Draw(*this, Placement{}, mode);
    --drawDepth_;
    figures_.current = saved;
}

DWORD FigureTable::ClipboardSize(const char* name) const
{
    const Figure* figure = FigureOrSelection(name);
    if (!figure)
        return 0;
    DWORD size = kClipboardFigureHeader;
    for (ListNode* node = figure->elements.FirstNode(); node; node = node->next)
        size += AsElement(node->record)->BufferSize();
    return size;
}

int FigureTable::CollectFigureNames(const char* root, int depthLimit, FigureNameList& list,
                                    int& status)
{
    status = 0;
    if (!list.Append(root)) {
        status = kStatusNoMemory;
        return 0;
    }
    return VisitFigureNames(root, root, depthLimit, list, status);
}

int FigureTable::VisitFigureNames(const char* name, const char* root, int depthLimit,
                                  FigureNameList& list, int& status)
{
    Figure* figure = FigureOrSelection(name);
    if (!figure)
        return 0;
    Figure* saved = figures_.current;
    if (figure != selection_)
        figures_.current = figure;
    int result = 1;
    // Every figure is visited once (names already listed are skipped), so the walk ends even
    // when inserts form a cycle that does not pass through the root.
    for (ListNode* node = figure->elements.FirstNode(); node && result; node = node->next) {
        if (node->record->TypeCode() != TypeCode::kInsert)
            continue;
        char inserted[InsertElement::kNameLength + 1];
        static_cast<InsertElement*>(node->record)->GetFigureName(inserted);
        if (SameFigureName(inserted, root)) {
            status = kStatusSelfInsert;
            result = 0;
        } else if (list.Contains(inserted)) {
            continue;
        } else if (!list.Append(inserted)) {
            status = kStatusNoMemory;
            result = 0;
        } else if (++status > depthLimit ||
                   !VisitFigureNames(inserted, root, depthLimit, list, status)) {
            result = 0;
        } else {
            --status;
        }
    }
    figures_.current = saved;
    return result;
}

int FigureTable::CheckNesting(const char* name)
{
    FigureNameList list;
    int status = 0;
    int result = CollectFigureNames(name, kNestingLimit, list, status);
    FreeFigureNames(list);
    if (result)
        return 1;
    if (status == kStatusSelfInsert)
        return 0;
    const char* message = status == kStatusNoMemory         ? kInsufficientMemory
                          : status == kNestingLimit + 1 ? kNestedTooDeep
                                                        : kCheckFailed;
    ShowProgramMessage(message, MB_ICONEXCLAMATION | MB_OK);
    return 0;
}

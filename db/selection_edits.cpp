// Edits of the selection, each one undoable step: delete, rotate, scale, property changes, and
// the walk that lists the members.
#include "db/change_ids.h"
#include "db/change_recording.h"
#include "db/element.h"
#include "db/figure_table.h"
#include "db/message_owner.h"
#include "db/screen_drawer.h"
#include "geom/plane_geometry.h"
#include "platform/dialog.h"

namespace {

// Applies one edit to every member of the selection and gathers the change records in one edit
// group. An edit opens the group, walks the members through ForEachSelected and then calls
// PopIfEmpty. Deleting also ends the selection, while the other edits keep it. ListSelection uses
// the same walk without a group.
constexpr const char kNothingSelected[] = "No drawing elements are selected";
constexpr const char kNoEditGroup[] = "Could not allocate edit group";

} // namespace

// A visit that answers false ends the walk. The edits answer true throughout, so a member that
// cannot be changed does not hold back the rest.
template <typename Visit>
void FigureTable::ForEachSelected(Visit visit)
{
    if (!selection_)
        return;
    for (ListNode* node = selection_->elements.FirstNode(); node; node = node->next)
        if (!visit(*static_cast<Element*>(node->record)))
            return;
}

// Runs after the walk, when it is known whether any member recorded a change; an empty group would
// be an undo step without effect.
void FigureTable::PopIfEmpty()
{
    if (editGroups_.current && !editGroups_.current->elements.FirstNode())
        PopEditGroup();
}

void FigureTable::DeleteSelection()
{
    if (!selection_)
        return;
    PushEditGroup();
    ForEachSelected([&](Element& element) {
        // Cleared before Flags() is read, so the flags handed on for undo do not mark the element
        // as selected.
        element.ClearSelected();
        // Without a record (no memory) the element stays.
        if (RecordFlags(*this, element, element.Flags()))
            element.SetErased();
        return true;
    });
    PopIfEmpty();
    // Comes last because it empties the list that the walk above needs.
    ClearSelection(DrawMode::Erase);
}

template <typename Transform>
void FigureTable::TransformSelection(Transform transform)
{
    if (!selection_)
        return;
    PushEditGroup();
    ForEachSelected([&](Element& element) {
        // Must precede the transform: afterwards the element no longer knows the position it has
        // to be erased from.
        ShowElementOnScreen(*this, element, DrawMode::Erase);
        transform(element);
        ShowElementOnScreen(*this, element, DrawMode::Normal);
        return true;
    });
    PopIfEmpty();
}

void FigureTable::RotateSelection(double cx, double cy, double degrees)
{
    const double angle = DegreesToRadians(degrees);
    TransformSelection([&](Element& element) { element.Rotate(*this, cx, cy, angle); });
}

void FigureTable::ScaleSelection(double cx, double cy, double factor)
{
    // Scale takes the offset from 1: factor 2 is passed as 1.0, factor 0.5 as -0.5.
    TransformSelection([&](Element& element) { element.Scale(*this, cx, cy, factor - 1.0); });
}

template <typename Setter>
void FigureTable::ChangeSelection(Setter setter)
{
    if (!selection_) {
        ShowProgramMessage(kNothingSelected, MB_ICONEXCLAMATION | MB_OK);
        return;
    }
    PushEditGroup();
    // Checked before any setter runs, so without a group no member changes.
    if (!editGroups_.current) {
        ShowProgramMessage(kNoEditGroup, MB_ICONEXCLAMATION | MB_OK);
        return;
    }
    ForEachSelected([&](Element& element) {
        setter(element);
        return true;
    });
    PopIfEmpty();
}

void FigureTable::ChangeSelectionColor(int changeId, COLORREF color)
{
    ChangeSelection([&](Element& element) {
        // kTextFont covers several text properties, told apart by value type: the color here, the
        // font number in ChangeSelectionCode, the height in ChangeSelectionReal. An id that
        // matches no branch changes nothing.
        if (changeId == ChangeId::kLineColor)
            element.SetLineColor(*this, color);
        else if (changeId == ChangeId::kTextFont)
            element.SetTextColor(*this, color);
        else if (changeId == ChangeId::kPointColor)
            element.SetPointColor(*this, color);
    });
}

void FigureTable::ChangeSelectionCode(int changeId, std::int16_t value)
{
    ChangeSelection([&](Element& element) {
        if (changeId == ChangeId::kLineType)
            element.SetLineType(*this, value);
        else if (changeId == ChangeId::kTextFont)
            element.SetTextFont(*this, value);
        else if (changeId == ChangeId::kPointType)
            element.SetPointType(*this, value);
    });
}

void FigureTable::ChangeSelectionReal(int changeId, double value)
{
    ChangeSelection([&](Element& element) {
        if (changeId == ChangeId::kLineWidth)
            element.SetLineWidth(*this, value);
        else if (changeId == ChangeId::kTextFont)
            element.SetTextHeight(*this, value);
        else if (changeId == ChangeId::kPointSize)
            element.SetPointSize(*this, value);
    });
}

void FigureTable::ChangeSelectionTextAngle(double radians)
{
    ChangeSelection([&](Element& element) { element.SetTextAngle(*this, radians); });
}

void FigureTable::ChangeSelectionTextOrientation(double radians)
{
    ChangeSelection([&](Element& element) { element.SetTextOrientation(*this, radians); });
}

void FigureTable::ChangeSelectionJustification(std::int16_t flags)
{
    ChangeSelection([&](Element& element) { element.SetTextJustification(*this, flags); });
}

int FigureTable::ListSelection()
{
    // Stays 1 without a selection; otherwise it ends as the last visited member's answer.
    int listed = 1;
    ForEachSelected([&](Element& element) {
        listed = element.List();
        return listed != 0;
    });
    return listed;
}

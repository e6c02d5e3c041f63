// The stack of edit groups: recording a creation and undoing the newest group.
#include <algorithm>

#include "db/change_record.h"
#include "db/change_recording.h"
#include "db/element.h"
#include "db/figure_table.h"
#include "db/screen_drawer.h"

int FigureTable::PushEditGroup()
{
    ++editSteps_;
    return editGroups_.AppendAsCurrent(new EditGroup(kEditGroupName));
}

int FigureTable::PopEditGroup()
{
    EditGroup* group = editGroups_.last;
    if (!group)
        return 0;
    editGroups_.Unlink(group);
    editGroups_.current = editGroups_.last;
    return 1;
}

void FigureTable::RecordCreation(Element& element)
{
    PushEditGroup();
    RecordCreationInCurrentGroup(element);
}

void FigureTable::RecordCreationInCurrentGroup(Element& element)
{
    if (!editGroups_.current)
        return;   // no group at all: the creation cannot be undone
    // Undoing the creation restores these flags, which erase the element.
    element.SetErased();
    const BYTE erasedFlags = element.Flags();
    element.ClearErased();
    RecordFlags(*this, element, erasedFlags);
}

namespace {

// Applies one change to each element in turn, as Undo has always drawn it: an element is
// erased before its first change of a run, and drawn again once the run of its changes ends.
template <typename Apply>
void ApplyChanges(FigureTable& table, std::size_t count, Apply apply)
{
    Element* previous = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        Element* element = apply(i, [&](Element& changing) {
            if (&changing != previous)
                ShowElementOnScreen(table, changing, DrawMode::Erase);
        });
        table.NoteElementChanged(*element);
        if (previous && previous != element)
            ShowElementOnScreen(table, *previous, DrawMode::Normal);
        previous = element;
    }
    if (previous)
        ShowElementOnScreen(table, *previous, DrawMode::Normal);
}

} // namespace

int FigureTable::UndoLastGroup()
{
    EditGroup* group = editGroups_.current;
    if (!group)
        return 0;
    RedoStep step;
    for (ListNode* node = group->elements.FirstNode(); node; node = node->next)
        step.records.push_back(static_cast<ChangeRecord*>(node->record));
    ApplyChanges(*this, step.records.size(), [&](std::size_t i, auto eraseBefore) {
        ChangeRecord& change = *step.records[i];
        Element& element = *change.element;
        eraseBefore(element);
        step.replaced.push_back({&element, change.TypeCode(), element.FieldValue(change.TypeCode())});
        element.Undo(change);
        return &element;
    });
    PopEditGroup();
    ++editSteps_;
    redo_.push_back(std::move(step));
    return 1;
}

int FigureTable::RedoLastGroup()
{
    if (redo_.empty())
        return 0;
    RedoStep& step = redo_.back();
    // The group goes back on the stack first: without room for it nothing is redone.
    if (!editGroups_.AppendAsCurrent(new EditGroup(kEditGroupName)))
        return 0;
    for (ChangeRecord* change : step.records) {
        if (!editGroups_.current->elements.Append(change)) {
            PopEditGroup();
            return 0;
        }
    }
    // Flag changes (creations, deletions) would leave selected elements out of step with the
    // selection.
    const bool flags = std::any_of(step.replaced.begin(), step.replaced.end(),
                                   [](const UndoneField& f) { return f.kind == ChangeKind::kFlags; });
    if (flags && HasSelection())
        ClearSelection(DrawMode::Normal);
    // Undo applied the records in order; the values go back in the reverse order, so that a
    // field changed twice in one group ends as it was before the Undo.
    const std::size_t count = step.replaced.size();
    ApplyChanges(*this, count, [&](std::size_t i, auto eraseBefore) {
        const UndoneField& field = step.replaced[count - 1 - i];
        eraseBefore(*field.element);
        ChangeRecord change(field.kind, field.element);
        change.before = field.value;
        field.element->Undo(change);
        return field.element;
    });
    redo_.pop_back();
    ++editSteps_;
    return 1;
}

// The stack of edit groups: recording a creation and undoing the newest group.
#include "db/change_record.h"
#include "db/change_recording.h"
#include "db/element.h"
#include "db/figure_table.h"
#include "db/screen_drawer.h"

int FigureTable::PushEditGroup()
{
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

int FigureTable::UndoLastGroup()
{
    EditGroup* group = editGroups_.current;
    if (!group)
        return 0;
    Element* previous = nullptr;
    for (ListNode* node = group->elements.FirstNode(); node; node = node->next) {
        auto* change = static_cast<ChangeRecord*>(node->record);
        Element* element = change->element;
        if (element != previous)
            ShowElementOnScreen(*this, *element, DrawMode::Erase);
        element->Undo(*change);
        NoteElementChanged(*element);
        if (previous && previous != element)
            ShowElementOnScreen(*this, *previous, DrawMode::Normal);
        previous = element;
    }
    if (previous)
        ShowElementOnScreen(*this, *previous, DrawMode::Normal);
    PopEditGroup();
    return 1;
}

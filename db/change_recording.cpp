// Remembering a field's old value in the current edit group.
#include "db/change_recording.h"

#include "db/change_record.h"
#include "db/figure_table.h"

namespace {

// Puts a field's old value at the end of the current edit group as a change record. The four
// functions differ only in the cell setter they pass as the fill, which has to match the tag read
// back when that kind is undone.
template <typename Fill>
int Record(FigureTable& table, Element& element, std::int16_t kind, Fill fill)
{
    // A new change makes what was undone before it unreachable.
    table.ClearRedo();
    EditGroup* group = table.CurrentEditGroup();
    // The redo steps are already gone here, even though nothing gets recorded.
    if (!group)
        return 1;
    auto* change = new ChangeRecord(kind, &element);
    if (!change)
        return 0;
    fill(change->before);
    return group->elements.Append(change);
}

} // namespace

int RecordDouble(FigureTable& table, Element& element, std::int16_t kind, double before)
{
    return Record(table, element, kind, [&](ValueCell& cell) { cell.SetDouble(before); });
}

int RecordShort(FigureTable& table, Element& element, std::int16_t kind, std::int16_t before)
{
    return Record(table, element, kind, [&](ValueCell& cell) { cell.SetShort(before); });
}

int RecordLong(FigureTable& table, Element& element, std::int16_t kind, COLORREF before)
{
    return Record(table, element, kind,
                  [&](ValueCell& cell) { cell.SetLong(static_cast<std::int32_t>(before)); });
}

int RecordFlags(FigureTable& table, Element& element, BYTE before)
{
    // Flags of 0x80 may turn negative as a char; the cast to BYTE in Element::UndoCommon gives
    // 0x80 back.
    return Record(table, element, ChangeKind::kFlags,
                  [&](ValueCell& cell) { cell.SetChar(static_cast<char>(before)); });
}

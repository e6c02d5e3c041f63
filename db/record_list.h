// A list of stored records in arena nodes, appended at the end, walked with its own cursor.
#pragma once

#include <cstdint>

#include "db/arena_allocated.h"
#include "db/link_at_end.h"

class StoredRecord;

struct ListNode : ArenaAllocated {
    ListNode* previous = nullptr;
    StoredRecord* record = nullptr;
    ListNode* next = nullptr;
};

class RecordList {
public:
    // 1, or 0 when no node can be had (the list is unchanged). Inline: a drawing read from a
    // file comes through here element by element.
    int Append(StoredRecord* record)
    {
        auto* node = new ListNode;
        if (!node)
            return 0;
        node->record = record;
        LinkAtEnd(first_, last_, node);
        return 1;
    }
    // The list's one iteration: First sets the cursor to the first node, Next moves it on.
    StoredRecord* First();
    StoredRecord* Next();
    std::uint32_t Count() const;
    // Forgets every node; their memory goes with the arena.
    void Drop();

    // First node, for walks that must not disturb the cursor (a walk that may meet the same
    // list again further down, as drawing does through inserts).
    ListNode* FirstNode() const { return first_; }

private:
    ListNode* last_ = nullptr;
    ListNode* cursor_ = nullptr;
    ListNode* first_ = nullptr;
};

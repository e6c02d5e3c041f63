// Walking record lists.
#include "db/record_list.h"

// Walks a list through its single stored cursor; Count uses its own node pointer and leaves that
// cursor alone.
StoredRecord* RecordList::First()
{
    cursor_ = first_;
    return cursor_ ? cursor_->record : nullptr;
}

StoredRecord* RecordList::Next()
{
    // Past the end the cursor stays null until First is called.
    if (cursor_)
        cursor_ = cursor_->next;
    return cursor_ ? cursor_->record : nullptr;
}

std::uint32_t RecordList::Count() const
{
    std::uint32_t count = 0;
    for (ListNode* node = first_; node; node = node->next)
        ++count;
    return count;
}

void RecordList::Drop()
{
    last_ = cursor_ = first_ = nullptr;
}

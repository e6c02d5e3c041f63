// Appending to and walking record lists.
#include "db/record_list.h"

#include "db/link_at_end.h"

int RecordList::Append(StoredRecord* record)
{
    auto* node = new ListNode;
    if (!node)
        return 0;
    node->record = record;
    LinkAtEnd(first_, last_, node);
    return 1;
}

StoredRecord* RecordList::First()
{
    cursor_ = first_;
    return cursor_ ? cursor_->record : nullptr;
}

StoredRecord* RecordList::Next()
{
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

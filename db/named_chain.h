// A doubly linked chain of named figures or tables: last, current and first, in creation order.
#pragma once

#include "db/figure.h"
#include "db/link_at_end.h"
#include "db/name_index.h"

template <typename Item>
struct NamedChain {
    Item* last = nullptr;
    Item* current = nullptr;
    Item* first = nullptr;

    // Appends item and makes it current; 0 when there is no item (the arena gave none) or no
    // room to index it.
    int AppendAsCurrent(Item* item)
    {
        if (!item || !index_.Add(item))
            return 0;
        LinkAtEnd(first, last, item);
        current = item;
        return 1;
    }

    void Unlink(Item* item)
    {
        index_.Remove(item);
        if (item->previous)
            item->previous->next = item->next;
        else
            first = item->next;
        if (item->next)
            item->next->previous = item->previous;
        else
            last = item->previous;
        item->previous = item->next = nullptr;
        item->elements.Drop();
    }

    // 0 when there is no room to index the new name; the item then keeps its old one.
    int Rename(Item* item, const char* name) { return index_.Rename(item, name, first) ? 1 : 0; }

    // First item of that name, or null.
    Item* Find(const char* name) const { return index_.Find(name); }

private:
    NameIndex<Item> index_;
};

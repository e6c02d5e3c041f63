// A doubly linked chain of named figures or tables: last, current and first, in creation order.
#pragma once

#include "db/figure.h"
#include "db/link_at_end.h"

template <typename Item>
struct NamedChain {
    Item* last = nullptr;
    Item* current = nullptr;
    Item* first = nullptr;

    // Appends item and makes it current; 0 when there is no item (the arena gave none).
    int AppendAsCurrent(Item* item)
    {
        if (!item)
            return 0;
        LinkAtEnd(first, last, item);
        current = item;
        return 1;
    }

    void Unlink(Item* item)
    {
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

    void Rename(Item* item, const char* name) { CopyFigureName(item->name, name); }

    // First item of that name, or null.
    Item* Find(const char* name) const
    {
        for (Item* item = first; item; item = item->next)
            if (SameFigureName(item->name, name))
                return item;
        return nullptr;
    }
};

// Finding figures and tables by name without walking their chain: the first item of each name.
#pragma once

#include <cstdint>
#include <cstring>
#include <new>
#include <unordered_map>

#include "db/figure.h"

// A name of up to 8 characters (as SameFigureName compares it) packed into one number.
inline std::uint64_t FigureNameKey(const char* name)
{
    std::uint64_t key = 0;
    if (name)
        std::memcpy(&key, name, strnlen(name, kFigureNameLength));
    return key;
}

struct FigureNameHash {
    std::size_t operator()(std::uint64_t key) const
    {
        // Names differ in few bytes; a multiplication spreads them over the whole word.
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 17);
    }
};

// Which item of a chain answers to each name: the first of that name in chain order. The chain
// tells the index every item it links, unlinks or renames.
template <typename Item>
class NameIndex {
public:
    // False when memory runs out (the index is then unchanged).
    bool Add(Item* item)
    {
        try {
            Entry& entry = entries_[FigureNameKey(item->name)];
            if (entry.count++ == 0)
                entry.first = item;
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }

    // Before the item leaves the chain (its successors are still linked).
    void Remove(Item* item)
    {
        const auto found = entries_.find(FigureNameKey(item->name));
        if (found == entries_.end())
            return;
        Entry& entry = found->second;
        if (--entry.count == 0) {
            entries_.erase(found);
            return;
        }
        if (entry.first == item)
            entry.first = NextOfName(item->next, item->name);
    }

    Item* Find(const char* name) const
    {
        const auto found = entries_.find(FigureNameKey(name));
        return found == entries_.end() ? nullptr : found->second.first;
    }

    // Gives the item a new name, where `first` starts its chain: the first of that name may now
    // be another. False when memory runs out; the item then keeps its name.
    bool Rename(Item* item, const char* name, Item* first)
    {
        const std::uint64_t key = FigureNameKey(name);
        if (key == FigureNameKey(item->name)) {
            CopyFigureName(item->name, name);
            return true;
        }
        try {
            entries_.try_emplace(key);   // the only step that may need memory, taken first
        } catch (const std::bad_alloc&) {
            return false;
        }
        Remove(item);
        CopyFigureName(item->name, name);
        Entry& entry = entries_[key];
        ++entry.count;
        entry.first = NextOfName(first, item->name);
        return true;
    }

private:
    struct Entry {
        Item* first = nullptr;
        std::uint32_t count = 0;
    };

    static Item* NextOfName(Item* from, const char* name)
    {
        for (Item* item = from; item; item = item->next)
            if (SameFigureName(item->name, name))
                return item;
        return nullptr;
    }

    std::unordered_map<std::uint64_t, Entry, FigureNameHash> entries_;
};

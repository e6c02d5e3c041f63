// Inside the platform layer: 16-bit numbers for live objects of one kind, so that a handle can
// travel in a message word and a stale or foreign handle is recognised without touching it.
#pragma once

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/types.h"

template <typename Object>
class HandleTable {
public:
    // The object's new number (never 0); 0 when all 65,535 numbers are in use.
    WORD Add(Object* object)
    {
        if (byNumber_.size() >= 0xFFFF)
            return 0;
        do
            next_ = static_cast<WORD>(next_ + 1);
        while (next_ == 0 || byNumber_.count(next_));
        byNumber_.emplace(next_, object);
        live_.insert(object);
        return next_;
    }

    void Remove(WORD number, Object* object)
    {
        byNumber_.erase(number);
        live_.erase(object);
    }

    bool Contains(const Object* object) const
    {
        return object && live_.count(const_cast<Object*>(object)) != 0;
    }

    // Some live object that `pick` accepts, or null.
    template <typename Pick>
    Object* FindIf(Pick pick) const
    {
        for (const auto& [number, object] : byNumber_)
            if (pick(*object))
                return object;
        return nullptr;
    }

    // Every live object, by ascending number.
    std::vector<Object*> All() const
    {
        std::vector<std::pair<WORD, Object*>> numbered(byNumber_.begin(), byNumber_.end());
        std::sort(numbered.begin(), numbered.end());
        std::vector<Object*> objects;
        for (const auto& entry : numbered)
            objects.push_back(entry.second);
        return objects;
    }

    Object* Find(WORD number) const
    {
        const auto found = byNumber_.find(number);
        return found == byNumber_.end() ? nullptr : found->second;
    }

private:
    std::unordered_map<WORD, Object*> byNumber_;
    std::unordered_set<Object*> live_;
    WORD next_ = 0;
};

// Inside the window family: the cursors and icons loaded so far, one object per resource name,
// each with a handle number, as loading a resource twice gives the same handle.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/handle_table.h"
#include "platform/resource_names.h"

template <typename Object>
class LoadedResources {
public:
    // System resources (null instance) and the program's have separate names.
    static std::string Key(const void* instance, const char* name)
    {
        return (instance ? "" : "*") + CaseFoldedName(name);
    }

    Object* Find(const std::string& key) const
    {
        const auto found = loaded_.find(key);
        return found == loaded_.end() ? nullptr : found->second.get();
    }

    Object* Keep(const std::string& key, std::unique_ptr<Object> object)
    {
        object->number = handles_.Add(object.get());
        if (object->number == 0)
            return nullptr;
        Object* kept = object.get();
        loaded_.emplace(key, std::move(object));
        return kept;
    }

    const HandleTable<Object>& Handles() const { return handles_; }

private:
    HandleTable<Object> handles_;
    std::unordered_map<std::string, std::unique_ptr<Object>> loaded_;
};

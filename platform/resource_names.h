// Inside the window family: program resources registered under case-insensitive names.
#pragma once

#include <string>
#include <unordered_map>

// Names compare without regard to case, as resource and class names do.
inline std::string CaseFoldedName(const char* name)
{
    std::string key(name ? name : "");
    for (char& c : key)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return key;
}

template <typename Resource>
class ResourceRegistry {
public:
    bool Add(const char* name, const Resource& resource)
    {
        if (!name || !*name)
            return false;
        return byName_.emplace(CaseFoldedName(name), resource).second;
    }

    const Resource* Find(const char* name) const
    {
        if (!name)
            return nullptr;
        const auto found = byName_.find(CaseFoldedName(name));
        return found == byName_.end() ? nullptr : &found->second;
    }

private:
    std::unordered_map<std::string, Resource> byName_;
};

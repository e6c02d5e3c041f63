// Global atoms: one table of reference-counted names for the whole session.
#include "platform/atoms.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

#include "platform/resource_names.h"

namespace {

// Keeps two maps in step: number to name and use count, and case-folded name to number. Adding a
// known name raises its count and returns the same number; a new name takes a free number from
// 0xC000 up. Deleting lowers the count and removes both entries when it reaches zero. Finding an
// atom or reading its name leaves the count alone.
constexpr ATOM kFirstAtom = 0xC000;
constexpr std::size_t kLongestName = 255;

struct Atom {
    std::string name;
    unsigned uses = 0;
};

struct AtomTable {
    std::unordered_map<ATOM, Atom> byNumber;
    std::unordered_map<std::string, ATOM> byName;   // case-folded
    ATOM next = kFirstAtom;
};

AtomTable& Table()
{
    static AtomTable table;
    return table;
}

}  // namespace

ATOM GlobalAddAtom(const char* name)
{
    if (name == nullptr || *name == '\0' || std::strlen(name) > kLongestName)
        return 0;
    AtomTable& table = Table();
    const std::string key = CaseFoldedName(name);
    if (const auto found = table.byName.find(key); found != table.byName.end()) {
        ++table.byNumber[found->second].uses;
        return found->second;
    }
    // There are 0x10000 - 0xC000 = 16384 numbers. Refusing a full table here also guarantees that
    // the search below finds a free number and ends.
    if (table.byNumber.size() >= 0x10000u - kFirstAtom)
        return 0;
    // The search wraps from 0xFFFF to 0xC000. It starts at the number given last, so that one is
    // reused at once if it has been freed.
    while (table.byNumber.count(table.next))
        table.next = table.next == 0xFFFF ? kFirstAtom : static_cast<ATOM>(table.next + 1);
    const ATOM atom = table.next;
    // The spelling of the first addition is kept; adding the name later in other letter case does
    // not change what GlobalGetAtomName returns.
    table.byNumber[atom] = Atom{name, 1};
    table.byName[key] = atom;
    return atom;
}

ATOM GlobalDeleteAtom(ATOM atom)
{
    AtomTable& table = Table();
    const auto found = table.byNumber.find(atom);
    if (found == table.byNumber.end())
        return atom;
    if (--found->second.uses == 0) {
        // The name entry goes first, since its key is worked out from the string that the second
        // erase destroys.
        table.byName.erase(CaseFoldedName(found->second.name.c_str()));
        table.byNumber.erase(found);
    }
    return 0;
}

ATOM GlobalFindAtom(const char* name)
{
    if (name == nullptr)
        return 0;
    const auto found = Table().byName.find(CaseFoldedName(name));
    return found == Table().byName.end() ? 0 : found->second;
}

UINT GlobalGetAtomName(ATOM atom, char* buffer, int size)
{
    const auto found = Table().byNumber.find(atom);
    if (found == Table().byNumber.end() || buffer == nullptr || size <= 0)
        return 0;
    // One byte is kept for the terminator: a 5-character name in a buffer of 4 is cut to 3
    // characters, and 3 is returned.
    const std::size_t count = std::min(found->second.name.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, found->second.name.data(), count);
    buffer[count] = '\0';
    return static_cast<UINT>(count);
}

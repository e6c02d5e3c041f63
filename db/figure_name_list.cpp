// Building and releasing the name lists of figure walks.
#include "db/figure_name_list.h"

#include <new>

#include "db/figure.h"
#include "db/link_at_end.h"

// Append makes every allocation before it links the node, so a failure returns 0 with the list as
// it was. The set holds a key for each node, which lets Contains answer without walking the chain.
int FigureNameList::Append(const char* figureName)
{
    auto* copy = new (std::nothrow) char[kFigureNameLength + 1];
    if (!copy)
        return 0;
    auto* node = new (std::nothrow) FigureNameNode;
    if (!node) {
        delete[] copy;
        return 0;
    }
    try {
        // A repeated name leaves the set unchanged but would still get a second node, so callers
        // ask Contains first.
        names.insert(FigureNameKey(figureName));
    } catch (const std::bad_alloc&) {
        delete node;
        delete[] copy;
        return 0;
    }
    CopyFigureName(copy, figureName);
    node->name.SetPointer(copy);
    LinkAtEnd(first, last, node);
    return 1;
}

bool FigureNameList::Contains(const char* figureName) const
{
    return names.count(FigureNameKey(figureName)) != 0;
}

void FreeFigureNames(FigureNameList& list)
{
    FigureNameNode* node = list.first;
    while (node) {
        // The link is read before the node that holds it is deleted.
        FigureNameNode* next = node->next;
        delete[] static_cast<char*>(node->name.GetPointer());
        delete node;
        node = next;
    }
    list.first = list.last = nullptr;
    list.names.clear();
}

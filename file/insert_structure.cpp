// Cycle and depth check over the insert graph, iterative so that no file can exhaust the stack.
#include "file/insert_structure.h"

#include <algorithm>
#include <new>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "db/figure_table.h"
#include "db/insert_element.h"
#include "db/record_list.h"

namespace {

std::string_view NameOf(const char* name)
{
    return std::string_view(name, strnlen(name, kFigureNameLength));
}

struct InsertGraph {
    std::vector<Figure*> figures;
    std::vector<std::size_t> firstEdge;   // per figure, into targets; one more at the end
    std::vector<int> targets;             // figure indices
    std::vector<std::string_view> missing;
};

void BuildGraph(FigureTable& table, InsertGraph& graph)
{
    std::unordered_map<std::string_view, int> index;
    std::unordered_set<std::string_view> missing;
    for (Figure* figure = table.FirstFigure(); figure; figure = figure->next) {
        index.emplace(NameOf(figure->name), static_cast<int>(graph.figures.size()));   // first wins
        graph.figures.push_back(figure);
    }
    for (Figure* figure : graph.figures) {
        graph.firstEdge.push_back(graph.targets.size());
        for (ListNode* node = figure->elements.FirstNode(); node; node = node->next) {
            if (!node->record || node->record->TypeCode() != TypeCode::kInsert)
                continue;
            const auto* insert = static_cast<const InsertElement*>(node->record);
            const auto found = index.find(NameOf(insert->figureName));
            if (found != index.end())
                graph.targets.push_back(found->second);
            else if (missing.insert(NameOf(insert->figureName)).second)
                graph.missing.push_back(NameOf(insert->figureName));
        }
    }
    graph.firstEdge.push_back(graph.targets.size());
}

InsertStructure Walk(const InsertGraph& graph, int depthLimit)
{
    enum : char { kNew, kOnPath, kDone };
    const std::size_t count = graph.figures.size();
    std::vector<char> state(count, kNew);
    std::vector<int> height(count, 0);   // deepest chain of inserts below the figure
    std::vector<std::pair<int, std::size_t>> path;   // figure and its next edge
    for (std::size_t root = 0; root < count; ++root) {
        if (state[root] != kNew)
            continue;
        path.emplace_back(static_cast<int>(root), graph.firstEdge[root]);
        state[root] = kOnPath;
        while (!path.empty()) {
            auto& [figure, edge] = path.back();
            if (edge < graph.firstEdge[figure + 1]) {
                const int target = graph.targets[edge++];
                if (state[target] == kOnPath)
                    return InsertStructure::Cyclic;
                if (state[target] == kNew) {
                    state[target] = kOnPath;
                    path.emplace_back(target, graph.firstEdge[target]);
                } else {
                    height[figure] = std::max(height[figure], height[target] + 1);
                }
                continue;
            }
            state[figure] = kDone;
            if (height[figure] > depthLimit)
                return InsertStructure::TooDeep;
            const int done = figure;
            path.pop_back();
            if (!path.empty())
                height[path.back().first] = std::max(height[path.back().first], height[done] + 1);
        }
    }
    return InsertStructure::Sound;
}

}  // namespace

InsertStructure CheckInsertStructure(FigureTable& table, int depthLimit, MissingFigures missing)
{
    try {
        InsertGraph graph;
        BuildGraph(table, graph);
        const InsertStructure result = Walk(graph, depthLimit);
        if (result != InsertStructure::Sound || missing == MissingFigures::Leave)
            return result;
        // A missing figure draws nothing; an empty one in its place keeps the drawing whole
        // for the walks that insist on every name (saving, the nesting check).
        for (std::string_view name : graph.missing) {
            char copy[kFigureNameLength + 1] = {};
            name.copy(copy, kFigureNameLength);
            if (!table.AddFigure(copy, 0, 0))
                return InsertStructure::NoMemory;
        }
        return InsertStructure::Sound;
    } catch (const std::bad_alloc&) {
        return InsertStructure::NoMemory;
    }
}

#include "engine/anim/animator_graph.h"

namespace sk {
namespace {

// Graphs hold a handful of names: a scan beats a map and keeps the graph plain data.
template <class T>
int IndexOfName(const std::vector<T>& items, std::string_view name) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

int AnimatorGraph::FindParameter(std::string_view name) const {
    return IndexOfName(parameters, name);
}

int AnimatorGraph::FindState(std::string_view name) const {
    return IndexOfName(states, name);
}

}  // namespace sk

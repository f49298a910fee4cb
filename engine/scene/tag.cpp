/*
 * Interns tag names in a list that only grows, so a tag's id is its position there and stays valid
 * for the run.
 */
#include "engine/scene/tag.h"

#include <cassert>
#include <string>
#include <vector>

namespace sk {
namespace {
std::vector<std::string>& names() {
    static std::vector<std::string> n{"Untagged"};
    return n;
}
}  // namespace

TagId Tags::Find(std::string_view name) {
    const auto& n = names();
    for (size_t i = 0; i < n.size(); ++i) {
        if (n[i] == name) {
            return static_cast<TagId>(i);
        }
    }
    return kNone;
}

TagId Tags::Id(std::string_view name) {
    // An empty name means untagged and adds no entry.
    if (name.empty()) {
        return 0;
    }
    if (TagId id = Find(name); id != kNone) {
        return id;
    }
    auto& n = names();
    // Ids stop at 65534, because 65535 is kNone and would read as not found.
    assert(n.size() < kNone && "too many tags");
    n.emplace_back(name);
    return static_cast<TagId>(n.size() - 1);
}

std::string_view Tags::Name(TagId id) {
    const auto& n = names();
    return id < n.size() ? std::string_view(n[id]) : std::string_view();
}

}  // namespace sk

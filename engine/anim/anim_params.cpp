#include "engine/anim/anim_params.h"

#include <cassert>
#include <string>
#include <vector>

namespace sk {
namespace {

// Indexed by ParamId. Games use a few dozen names, read by set-up lookups only: a scan is enough.
std::vector<std::string>& names() {
    static std::vector<std::string> n;
    return n;
}

}  // namespace

std::optional<ParamId> AnimParams::Find(std::string_view name) {
    const auto& n = names();
    for (size_t i = 0; i < n.size(); ++i) {
        if (n[i] == name) {
            return static_cast<ParamId>(i);
        }
    }
    return std::nullopt;
}

ParamId AnimParams::Id(std::string_view name) {
    if (std::optional<ParamId> id = Find(name)) {
        return *id;
    }
    auto& n = names();
    assert(n.size() < UINT16_MAX && "too many animation parameter names");
    n.emplace_back(name);
    return static_cast<ParamId>(n.size() - 1);
}

std::string_view AnimParams::Name(ParamId id) {
    const auto& n = names();
    const size_t i = static_cast<size_t>(id);
    return i < n.size() ? std::string_view(n[i]) : std::string_view();
}

}  // namespace sk

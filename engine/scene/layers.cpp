#include "engine/scene/layers.h"

#include <array>
#include <cassert>

namespace sk {
namespace {
std::array<std::string, Layers::kCount>& names() {
    static std::array<std::string, Layers::kCount> n = {"Default"};
    return n;
}
}  // namespace

void Layers::SetName(int layer, std::string name) {
    assert(layer >= 0 && layer < kCount);
    names()[static_cast<size_t>(layer)] = std::move(name);
}

int Layers::NameToLayer(std::string_view name) {
    const auto& n = names();
    for (int i = 0; i < kCount; ++i) {
        if (!n[static_cast<size_t>(i)].empty() && n[static_cast<size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    return layer >= 0 && layer < kCount ? std::string_view(names()[static_cast<size_t>(layer)])
                                        : std::string_view();
}

void Layers::Reset() {
    names().fill({});
    names()[0] = "Default";
}

}  // namespace sk

/*
 * Keeps two process-wide tables, the layer names and each layer's mask of layers it meets, both
 * built on first use. SetMeet and Reset raise a count whenever they write the masks.
 */
#include "engine/scene/layers.h"

#include <array>
#include <cassert>

namespace sk {
namespace {
std::array<std::string, Layers::kCount>& names() {
    static std::array<std::string, Layers::kCount> n = {"Default"};
    return n;
}

std::array<LayerMask, Layers::kCount> EveryLayerMeetsEvery() {
    std::array<LayerMask, Layers::kCount> m;
    m.fill(LayerMask::All());
    return m;
}

std::array<LayerMask, Layers::kCount>& meets() {
    static std::array<LayerMask, Layers::kCount> m = EveryLayerMeetsEvery();
    return m;
}

// Reset raises this too rather than zeroing it, so an old count can't match newer masks.
uint64_t meetChanges = 0;

void SetBit(LayerMask& mask, int layer, bool on) {
    mask.bits = on ? mask.bits | LayerMask::Of(layer).bits : mask.bits & ~LayerMask::Of(layer).bits;
}
}  // namespace

void Layers::SetName(int layer, std::string name) {
    assert(layer >= 0 && layer < kCount);
    names()[static_cast<size_t>(layer)] = std::move(name);
}

int Layers::NameToLayer(std::string_view name) {
    const auto& n = names();
    for (int i = 0; i < kCount; ++i) {
        // Unnamed layers hold empty strings; without this test an empty name would find the first.
        if (!n[static_cast<size_t>(i)].empty() && n[static_cast<size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

// The view points into the table, so it lasts only until the name is next set.
std::string_view Layers::LayerToName(int layer) {
    return layer >= 0 && layer < kCount ? std::string_view(names()[static_cast<size_t>(layer)])
                                        : std::string_view();
}

void Layers::SetMeet(int a, int b, bool meet) {
    assert(a >= 0 && a < kCount && b >= 0 && b < kCount);
    // Both rows change, keeping the table symmetric: SetMeet(2, 5, false) clears bit 5 of row 2
    // and bit 2 of row 5.
    SetBit(meets()[static_cast<size_t>(a)], b, meet);
    SetBit(meets()[static_cast<size_t>(b)], a, meet);
    ++meetChanges;
}

uint64_t Layers::meetChangeCount() {
    return meetChanges;
}

LayerMask Layers::MeetMask(int layer) {
    assert(layer >= 0 && layer < kCount);
    return meets()[static_cast<size_t>(layer)];
}

void Layers::Reset() {
    names().fill({});
    names()[0] = "Default";
    meets() = EveryLayerMeetsEvery();
    ++meetChanges;
}

}  // namespace sk

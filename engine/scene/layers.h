// Layers: 32 of them, named by the build's content. A mask is a set of layers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sk {

struct LayerMask {
    uint32_t bits = 0;

    static constexpr LayerMask All() { return {0xffffffffu}; }
    static constexpr LayerMask Of(int layer) { return {1u << layer}; }
    constexpr bool Contains(int layer) const { return (bits >> layer) & 1u; }
    friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return {a.bits | b.bits}; }
    friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

class Layers {
  public:
    static constexpr int kCount = 32;
    // Names a layer; an empty name frees it.
    static void SetName(int layer, std::string name);
    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    static std::string_view LayerToName(int layer);
    static void Reset();  // back to the built-in "Default" layer 0 only
};

}  // namespace sk

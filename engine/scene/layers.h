// Layers: 32 of them, named by the build's content. A mask is a set of layers.
//
// The build's content also says which layers meet: physics never pairs a trigger with a
// collider, nor stops a mover at a solid one, on a layer its own does not meet. Queries ignore
// it (they take their own mask). Meeting goes both ways; every layer meets every layer (its own
// included) until told otherwise.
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

    static void SetMeet(int a, int b, bool meet);  // both ways
    static bool Meet(int a, int b) { return MeetMask(a).Contains(b); }
    // The layers `layer` meets.
    static LayerMask MeetMask(int layer);
    // Counts every change of which layers meet.
    static uint64_t meetChangeCount();

    // Back to the built-in "Default" layer 0 only, every layer meeting every layer.
    static void Reset();
};

}  // namespace sk

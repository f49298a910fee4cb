/*
 * Turns the collision rules into one mask per layer. The table starts with each layer meeting all
 * layers, and rules only ever take bits away, so the order of the rules does not matter. A rule
 * with an error is reported and clears nothing, while the other rules are still applied.
 */
#include "engine/content/internal/layer_collisions.h"

#include <algorithm>

namespace sk {
namespace {

int LayerOf(const Json& name, const std::array<std::string, Layers::kCount>& names) {
    // An unnamed layer has an empty string in `names`, so an empty name is refused before the
    // search; otherwise it would match the first unnamed layer.
    if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
        return -1;
    }
    const auto it = std::find(names.begin(), names.end(), name.get_ref<const std::string&>());
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// JSON pointer spelling of an object key: '~' and '/' are escaped.
std::string Escaped(const std::string& key) {
    std::string out;
    for (char c : key) {
        out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    }
    return out;
}

}  // namespace

LayerMeets ReadLayerCollisions(const Json& rules,
                               const std::array<std::string, Layers::kCount>& names,
                               const std::string& file, ContentErrors& errors) {
    LayerMeets meets;
    meets.fill(LayerMask::All());
    auto error = [&](std::string pointer, std::string message) {
        errors.push_back({file, std::move(pointer), std::move(message)});
    };
    if (!rules.is_object()) {
        error("/layerCollisions",
              "expected {\"Bullet\": [\"Player\", ...], ...}, got " + Got(rules));
        return meets;
    }
    for (const auto& [key, list] : rules.items()) {
        const std::string at = "/layerCollisions/" + Escaped(key);
        const int layer = LayerOf(Json(key), names);
        if (layer < 0) {
            error(at, "no layer is named " + Json(key).dump());
            continue;
        }
        if (!list.is_array()) {
            error(at,
                  "expected a list of the layers " + Json(key).dump() + " meets, got " + Got(list));
            continue;
        }
        LayerMask met;
        // One bad entry drops the whole rule, because clearing bits from a partial list would cut
        // off the very layer whose name was not recognised. The loop still runs to the end so that
        // each bad entry is reported under its own index.
        bool good = true;
        for (size_t i = 0; i < list.size(); ++i) {
            const int other = LayerOf(list[i], names);
            if (other >= 0) {
                met = met | LayerMask::Of(other);
            } else {
                good = false;
                error(at + "/" + std::to_string(i),
                      list[i].is_string() ? "no layer is named " + list[i].dump()
                                          : "expected a layer name, got " + Got(list[i]));
            }
        }
        if (!good) {
            continue;
        }
        // Both directions are cleared to keep the table symmetric. If layer 1 lists only layer 2,
        // then other = 0 clears bit 0 in meets[1] and bit 1 in meets[0], and other = 1 clears the
        // layer's meeting with itself. An empty list leaves the layer meeting nothing.
        for (int other = 0; other < Layers::kCount; ++other) {
            if (!met.Contains(other)) {
                meets[static_cast<size_t>(layer)].bits &= ~LayerMask::Of(other).bits;
                meets[static_cast<size_t>(other)].bits &= ~LayerMask::Of(layer).bits;
            }
        }
    }
    return meets;
}

}  // namespace sk

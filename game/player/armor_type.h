// Which set of models an armour piece adds to its wearer.
#pragma once

#include <cstdint>

#include "engine/content/field_type.h"

namespace skirmish {

enum class ArmorType : int32_t {
    body_down = 0,  // belt and shoes
    body_up = 1,    // helmet and upper-body armour
};

inline void Describe(sk::EnumSchema<ArmorType>& s) {
    s.Value("body_down", ArmorType::body_down);
    s.Value("body_up", ArmorType::body_up);
}

}  // namespace skirmish

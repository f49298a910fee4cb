// Tags are interned once: objects store an id and per-frame code compares ids.
#pragma once

#include <cstdint>
#include <string_view>

namespace sk {

using TagId = uint16_t;  // 0 is "Untagged"

class Tags {
  public:
    static TagId Id(std::string_view name);    // interns a new name
    static TagId Find(std::string_view name);  // kNone for a name never interned
    static std::string_view Name(TagId id);
    static constexpr TagId kNone = UINT16_MAX;
};

}  // namespace sk

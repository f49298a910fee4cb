// Animation parameter names, interned once for the run as tags are: an id can be taken before
// any graph is read (a game constant) and names the same parameter in every graph that
// declares it. Controllers map ids to their own graph's parameters when they get the graph.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sk {

enum class ParamId : uint16_t {};

class AnimParams {
  public:
    static ParamId Id(std::string_view name);                   // interns a new name
    static std::optional<ParamId> Find(std::string_view name);  // never adds one
    static std::string_view Name(ParamId id);
};

}  // namespace sk

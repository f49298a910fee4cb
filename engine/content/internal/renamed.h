// Names content files used before the engine's vocabulary settled. They are refused like any
// unknown name; the message says what to write instead.
#pragma once

#include <string>
#include <string_view>

namespace sk {

// ": it is called \"New\" now" for a type once called `name`, or "".
std::string RenamedTypeHint(std::string_view name);
// The same for a field once called `field` on the record `record`.
std::string RenamedFieldHint(std::string_view record, std::string_view field);

}  // namespace sk

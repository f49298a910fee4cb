// Where in a JSON text parsing gave up, as a JSON pointer: the parser's own messages give a
// line and column, which is enough for broken syntax but not for a well-formed value it cannot
// hold (1e400), which a person looks for by its place in the document.
#pragma once

#include <string>
#include <string_view>

namespace sk {

// "/steps/2/at" for the value parsing stopped at; empty at the top level or when it parses.
std::string JsonStopPointer(std::string_view text);

}  // namespace sk

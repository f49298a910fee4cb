// Reading a content file as JSON (comments allowed), with every failure as a ContentError.
#pragma once

#include <optional>
#include <string_view>

#include "engine/content/content_source.h"
#include "engine/content/internal/field_codec.h"

namespace sk {

// Deeper nesting is refused before parsing, so no later walk of the value can run out of stack.
constexpr int kMaxJsonDepth = 64;

// nullopt with the error added when the file is missing, unreadable, too deep or not JSON.
std::optional<Json> ReadJsonFile(const ContentSource& source, std::string_view path,
                                 ContentErrors& errors);
// `pointer`, when given, says where a well-formed value could not be held ("/magazine" for 1e400).
std::optional<Json> ParseJson(std::string_view text, std::string& error,
                              std::string* pointer = nullptr);

// Empty when `path` (under the content folder) is there; "content/x.png: no such file" if not.
std::string ProbeContentFile(const ContentSource& source, std::string_view path);

}  // namespace sk

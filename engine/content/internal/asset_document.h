// An asset file handed whole to its type's own reader (Schema::DecodeWith).
#pragma once

#include <string>

#include "engine/content/internal/field_codec.h"

namespace sk {

struct AssetDocument {
    const Json& json;         // the parsed file, its "type" key included
    const std::string& file;  // as errors name it: "content/assets/anim/enemy.json"
    ContentErrors& errors;    // each problem goes here, with its JSON pointer
    DecodeContext& context;   // the content: assets, templates and layers the file may name
};

}  // namespace sk

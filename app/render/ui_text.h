// A label's text in a box: wrapped at the box's width (none for a box of no width), each
// line placed by the alignment, in the given font at `pixelSize`.
#pragma once

#include <imgui.h>

#include <string_view>

#include "engine/ui/text.h"

namespace sk {

// `topLeft` and `bottomRight` in window units (y down).
void DrawAlignedText(ImDrawList& list, const ImFont& font, float pixelSize, ImVec2 topLeft,
                     ImVec2 bottomRight, TextAlignment alignment, ImU32 color,
                     std::string_view text);

}  // namespace sk

/*
 * Lays out and draws a block of text line by line. DrawAlignedText walks the text twice with
 * ForEachLine: first to count the lines and so find the block's top, then to measure and draw each
 * one. Both walks need the same font, size and width, or the count would not match the lines
 * drawn.
 */
#include "app/render/ui_text.h"

#include <cfloat>

namespace sk {
namespace {

enum class Side { Start, Middle, End };

Side Across(TextAlignment a) {
    switch (a) {
        case TextAlignment::TopLeft:
        case TextAlignment::Left:
        case TextAlignment::BottomLeft:
            return Side::Start;
        case TextAlignment::Top:
        case TextAlignment::Center:
        case TextAlignment::Bottom:
            return Side::Middle;
        default:
            return Side::End;
    }
}

Side Down(TextAlignment a) {
    switch (a) {
        case TextAlignment::TopLeft:
        case TextAlignment::Top:
        case TextAlignment::TopRight:
            return Side::Start;
        case TextAlignment::Left:
        case TextAlignment::Center:
        case TextAlignment::Right:
            return Side::Middle;
        default:
            return Side::End;
    }
}

// Serves both axes. From 10 to 110 with an extent of 40, the three sides give 10, 55 and 70. An
// extent larger than the box is not clamped: 140 in the middle starts at -10 and overhangs both
// ends equally.
float Place(Side side, float start, float end, float extent) {
    switch (side) {
        case Side::Start:
            return start;
        case Side::Middle:
            return (start + end - extent) / 2;
        default:
            return end - extent;
    }
}

// Calls line(begin, end) for each line of `text` wrapped at `width` (FLT_MAX: only at breaks).
template <class F>
void ForEachLine(const ImFont& font, float pixelSize, float width, const char* s, const char* end,
                 F&& line) {
    const float scale = pixelSize / font.FontSize;
    while (s < end) {
        const char* paragraphEnd = s;
        while (paragraphEnd < end && *paragraphEnd != '\n') {
            ++paragraphEnd;
        }
        // The body runs at least once, so an empty paragraph still takes a line: "a\n\nb" makes
        // three. A newline at the very end adds none.
        do {
            const char* wrap = paragraphEnd;
            if (width < FLT_MAX && s < paragraphEnd) {
                wrap = font.CalcWordWrapPositionA(scale, s, paragraphEnd, width);
                if (wrap == s) {
                    // Too narrow for one character: it still takes a line of its own.
                    ++wrap;
                    // UTF-8 continuation bytes have 10 as their top bits; stepping over them keeps
                    // a multi-byte character whole.
                    while (wrap < paragraphEnd && (*wrap & 0xC0) == 0x80) {
                        ++wrap;
                    }
                }
            }
            line(s, wrap);
            s = wrap;
            // Spaces at a wrap are dropped so the next line starts flush; spaces that open a
            // paragraph are kept.
            while (s < paragraphEnd && *s == ' ') {
                ++s;
            }
        } while (s < paragraphEnd);
        s = paragraphEnd + 1;
    }
}

}  // namespace

void DrawAlignedText(ImDrawList& list, const ImFont& font, float pixelSize, ImVec2 topLeft,
                     ImVec2 bottomRight, TextAlignment alignment, ImU32 color,
                     std::string_view text) {
    if (text.empty() || pixelSize <= 0) {
        return;
    }
    const char* begin = text.data();
    const char* end = begin + text.size();
    const float boxWidth = bottomRight.x - topLeft.x;
    const float width = boxWidth > 0 ? boxWidth : FLT_MAX;
    int lines = 0;
    ForEachLine(font, pixelSize, width, begin, end, [&](const char*, const char*) { ++lines; });
    // Three lines of 20 in the middle of a box from 100 to 200 start at y = 120.
    float y = Place(Down(alignment), topLeft.y, bottomRight.y, lines * pixelSize);
    const Side across = Across(alignment);
    ForEachLine(font, pixelSize, width, begin, end, [&](const char* s, const char* e) {
        const float w = font.CalcTextSizeA(pixelSize, FLT_MAX, 0, s, e).x;
        const float x = Place(across, topLeft.x, bottomRight.x, w);
        list.AddText(&font, pixelSize, {x, y}, color, s, e);
        y += pixelSize;
    });
}

}  // namespace sk

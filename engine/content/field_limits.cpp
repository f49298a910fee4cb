/*
 * Turns a field's declared limits into the short phrases shown in messages and the inspector. The
 * bounds are worded first, and the non-empty and required flags are appended to them.
 */
#include "engine/content/field_limits.h"

#include <charconv>

namespace sk {
namespace {

// The shortest text that reads back as the bound: 0.01f shows as 0.01.
std::string Number(double bound, bool whole) {
    char text[32];
    // Float bounds are stored widened to double, where 0.01f is 0.00999999977...; narrowing back
    // to float before printing gives 0.01.
    const auto end = whole ? std::to_chars(text, text + sizeof text, static_cast<long long>(bound))
                           : std::to_chars(text, text + sizeof text, static_cast<float>(bound));
    return std::string(text, end.ptr);
}

}  // namespace

std::string DescribeBounds(const FieldLimits& l) {
    const std::string low = l.low ? Number(*l.low, l.whole) : std::string();
    const std::string high = l.high ? Number(*l.high, l.whole) : std::string();
    // Only two inclusive bounds read as "from 0.1 to 5"; an open end, as in Above(0).Below(180),
    // falls through to "more than 0 and less than 180".
    if (l.low && l.high && !l.lowOpen && !l.highOpen) {
        return "from " + low + " to " + high;
    }
    std::string out;
    if (l.low) {
        out = (l.lowOpen ? "more than " : "at least ") + low;
    }
    if (l.high) {
        out += (out.empty() ? "" : " and ") + std::string(l.highOpen ? "less than " : "at most ") +
               high;
    }
    return out;
}

std::string DescribeLimits(const FieldLimits& l) {
    std::string out = DescribeBounds(l);
    for (const auto& [on, word] : {std::pair{l.nonEmpty, "non-empty"}, {l.required, "required"}}) {
        if (on) {
            out += (out.empty() ? "" : ", ") + std::string(word);
        }
    }
    return out;
}

}  // namespace sk

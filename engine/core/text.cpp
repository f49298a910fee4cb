/*
 * Turns floats into display text and raw bytes into printable text, the same in every locale.
 * FormatGeneral settles NaN, infinities and zeros itself before to_chars sees the value, and
 * FormatRounded prints whatever RoundToEven returns. The functions share no state, so calls may
 * come in any order.
 */
#include "engine/core/text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace sk {

std::string FormatGeneral(float v) {
    if (std::isnan(v)) {
        return "NaN";
    }
    if (std::isinf(v)) {
        return v > 0 ? "Infinity" : "-Infinity";
    }
    // -0.0f compares equal to 0.0f; to_chars would keep its sign and print "-0".
    if (v == 0.0f) {
        return "0";  // also for -0
    }
    // to_chars with a precision follows printf's %g rules but ignores the locale.
    std::array<char, 32> buffer{};
    char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v,
                              std::chars_format::general, 7)
                    .ptr;  // 32 chars always suffice: at most "-1.234568e+38"
    std::string text(buffer.data(), end);
    for (char& c : text) {
        // NaN and infinities have already returned, so the only letter possible here is the
        // exponent's.
        if (c == 'e') {
            c = 'E';
        }
    }
    return text;
}

int RoundToEven(float v) {
    if (std::isnan(v)) {
        return 0;
    }
    // floor and the subtraction are exact, so the rounding mode never enters.
    const double value = v;
    const double below = std::floor(value);
    const double fraction = value - below;
    double rounded = below;
    // For 2.5, below is 2 and even, so it stays 2; for 3.5, below is 3, so it becomes 4. fmod
    // keeps the sign (-2.5 has below -3 and remainder -1), hence the test against zero rather than
    // one.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) {
        rounded = below + 1.0;
    }
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    // The limits are checked in double because casting an out-of-range value to int is undefined;
    // infinities end here too.
    if (rounded <= kMin) {
        return std::numeric_limits<int>::min();
    }
    if (rounded >= kMax) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(rounded);
}

std::string FormatRounded(float v) {
    return std::to_string(RoundToEven(v));
}

std::string EscapedText(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        // Unsigned, so a byte from 0x80 up cannot become a negative index into kHex; 0xe9 gives
        // \xe9.
        const auto b = static_cast<unsigned char>(c);
        if (b == '\\') {
            out += "\\\\";
        } else if (b >= 0x20 && b < 0x7f) {
            out += c;
        } else {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 0xf];
        }
    }
    return out;
}

}  // namespace sk

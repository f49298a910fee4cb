/*
 * Checks how floats and raw bytes are turned into text, and how floats are rounded to integers.
 * Fixed tables name the edge cases, and a sweep over bit patterns compares the general form with
 * printf. Rounding is repeated under four floating-point modes, since its result must not depend
 * on the one in force.
 */
#include "engine/core/text.h"

#include <gtest/gtest.h>

#include <array>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace sk {
namespace {

TEST(FormatGeneralTest, MatchesTheGeneralForm) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        float value;
        const char* text;
    };
    // Seven significant digits are kept and trailing zeros dropped. Fixed form covers decimal
    // exponents -4 to 6, so 9999999 stays whole while 10000000 becomes 1E+07.
    const Case cases[] = {
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {1234567.f, "1234567"},
        {9999999.f, "9999999"},
        {12345678.f, "1.234568E+07"},
        {10000000.f, "1E+07"},
        {16777216.f, "1.677722E+07"},
        {1e-5f, "1E-05"},
        {0.0001f, "0.0001"},  // %g keeps fixed form down to exponent -4
        {0.000123456789f, "0.0001234568"},
        {2.5f, "2.5"},
        {-3.25f, "-3.25"},
        {100.f, "100"},
        {1.f / 3.f, "0.3333333"},
        {-2.f / 3.f, "-0.6666667"},
        {3.4028235e38f, "3.402823E+38"},
        {1e-40f, "9.999946E-41"},  // subnormal: its exact value rounded to 7 digits
        {0.f, "0"},
        {-0.f, "0"},
        {std::nanf(""), "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatGeneral(c.value), c.text);
    }
}

TEST(FormatGeneralTest, AgreesWithPrintfAcrossTheFloatRange) {
    // Every 2^20th bit pattern: all exponents, both signs, subnormals; NaNs and infinities are
    // named above.
    for (uint64_t bits = 0; bits <= 0xffffffffu; bits += 0x100000u + 7u) {
        const auto pattern = static_cast<uint32_t>(bits);
        float v;
        std::memcpy(&v, &pattern, sizeof v);
        // Zero is left out because printf writes negative zero as -0, while FormatGeneral drops
        // the sign.
        if (!std::isfinite(v) || v == 0.0f) {
            continue;
        }
        std::array<char, 32> expected{};
        std::snprintf(expected.data(), expected.size(), "%.7G", static_cast<double>(v));
        ASSERT_EQ(FormatGeneral(v), expected.data()) << std::hex << pattern;
    }
}

TEST(RoundToEvenTest, HalvesGoToEvenInEveryRoundingMode) {
    struct Case {
        float value;
        int rounded;
    };
    // 0.49999997 is the float just below one half; adding 0.5 and truncating would wrongly give 1.
    // Values beyond the int range stop at its nearest end, and NaN gives 0.
    const Case cases[] = {
        {0.5f, 0},
        {1.5f, 2},
        {2.5f, 2},
        {-0.5f, 0},
        {-1.5f, -2},
        {-2.5f, -2},
        {0.49999997f, 0},
        {2.5000002f, 3},
        {-2.7f, -3},
        {3.2f, 3},
        {8388609.f, 8388609},  // above 2^23 every float is whole
        {2147483520.f, 2147483520},
        {3e9f, std::numeric_limits<int>::max()},
        {-3e9f, std::numeric_limits<int>::min()},
        {-2147483648.f, std::numeric_limits<int>::min()},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()},
        {-std::numeric_limits<float>::infinity(), std::numeric_limits<int>::min()},
        {std::nanf(""), 0},
    };
    // The mode outlives the test, so it is put back for whatever runs next.
    const int savedMode = std::fegetround();
    for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        ASSERT_EQ(std::fesetround(mode), 0);
        for (const Case& c : cases) {
            // A result that followed the mode would differ here: under FE_UPWARD, 3.2 would become
            // 4.
            EXPECT_EQ(RoundToEven(c.value), c.rounded) << c.value << " in mode " << mode;
        }
    }
    std::fesetround(savedMode);
}

TEST(RoundToEvenTest, FormatRoundedIsTheDecimalOfTheRounding) {
    EXPECT_EQ(FormatRounded(2.5f), "2");
    EXPECT_EQ(FormatRounded(-1234.5f), "-1234");
    EXPECT_EQ(FormatRounded(99.6f), "100");
    // Rounding leaves a plain zero, so no minus sign is printed.
    EXPECT_EQ(FormatRounded(-0.4f), "0");
}

TEST(EscapedTextTest, LeavesNoRawByteInAMessage) {
    // The explicit length keeps the zero byte inside the view. A backslash is doubled so that a
    // literal one cannot be mistaken for the start of an escape.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"plain text, 12 [x]", "plain text, 12 [x]"},
        {std::string_view("a\0b", 3), "a\\x00b"},
        {"tab\there\n", "tab\\x09here\\x0a"},
        {"\xff\xfe", "\\xff\\xfe"},
        {"caf\xc3\xa9", "caf\\xc3\\xa9"},
        {"back\\slash", "back\\\\slash"},
        {"\x7f", "\\x7f"},
    };
    for (const auto& [bytes, shown] : cases) {
        EXPECT_EQ(EscapedText(bytes), shown);
    }
}

}  // namespace
}  // namespace sk

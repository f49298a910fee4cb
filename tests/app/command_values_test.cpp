/*
 * Text for seconds, seeds and counts is handed to its reader, which gives back a value, or an
 * empty result and a message in the caller's string. Accepted texts sit mostly at the ends of the
 * ranges. The refused ones are paired with their exact message, whose wording separates text that
 * is no number from a number outside the range.
 */
#include "app/sim/command_values.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

TEST(CommandValuesTest, SecondsAreFiniteAndAboveZero) {
    std::string problem;
    EXPECT_EQ(ReadSeconds("0.5", &problem), 0.5f);
    EXPECT_EQ(ReadSeconds("60", &problem), 60.f);
    // 1e39 is too large for a float and 1e400 even for a double, yet both count as numbers and get
    // the range message, as nan does. The escape byte in the last row must come back spelled out
    // as \x1b, not raw.
    const std::pair<const char*, const char*> refused[] = {
        {"abc", "expected a number of seconds, got \"abc\""},
        {"1s", "expected a number of seconds, got \"1s\""},
        {"", "expected a number of seconds, got \"\""},
        {"0", "expected a number of seconds above 0 and below 3.4e38, got \"0\""},
        {"-2", "expected a number of seconds above 0 and below 3.4e38, got \"-2\""},
        {"1e39", "expected a number of seconds above 0 and below 3.4e38, got \"1e39\""},
        {"1e400", "expected a number of seconds above 0 and below 3.4e38, got \"1e400\""},
        {"nan", "expected a number of seconds above 0 and below 3.4e38, got \"nan\""},
        {"\x1b[2J", "expected a number of seconds, got \"\\x1b[2J\""},
    };
    for (const auto& [text, message] : refused) {
        // Without this, a reader that left the string alone could pass on the message of the row
        // before.
        problem.clear();
        EXPECT_FALSE(ReadSeconds(text, &problem)) << text;
        EXPECT_EQ(problem, message);
    }
}

TEST(CommandValuesTest, SeedsAndCountsAreWholeNumbersInTheirRange) {
    std::string problem;
    EXPECT_EQ(ReadSeed("0", &problem), 0u);
    // This is 2^64 - 1, the largest seed; the table below has the next number up, which must be
    // refused and not wrap to 0.
    EXPECT_EQ(ReadSeed("18446744073709551615", &problem), UINT64_MAX);
    EXPECT_EQ(ReadCount("2147483647", &problem), 2147483647);
    struct Case {
        // Picks the reader for the row: ReadSeed when true, ReadCount when false.
        bool seed;
        const char* text;
        const char* message;
    };
    // -5 and 1.5 are read as numbers and fail on range, while "seven" and "3 " with its trailing
    // space are not accepted as numbers at all. Zero is a valid seed but too small for a count.
    const Case refused[] = {
        {true, "-5", "expected a whole number from 0 to 18446744073709551615, got \"-5\""},
        {true, "18446744073709551616",
         "expected a whole number from 0 to 18446744073709551615, got \"18446744073709551616\""},
        {true, "1.5", "expected a whole number from 0 to 18446744073709551615, got \"1.5\""},
        {true, "seven", "expected a whole number, got \"seven\""},
        {false, "0", "expected a whole number from 1 to 2147483647, got \"0\""},
        {false, "2147483648", "expected a whole number from 1 to 2147483647, got \"2147483648\""},
        {false, "3 ", "expected a whole number, got \"3 \""},
    };
    for (const Case& c : refused) {
        problem.clear();
        const bool read = c.seed ? ReadSeed(c.text, &problem).has_value()
                                 : ReadCount(c.text, &problem).has_value();
        EXPECT_FALSE(read) << c.text;
        EXPECT_EQ(problem, c.message);
    }
}

}  // namespace
}  // namespace sk

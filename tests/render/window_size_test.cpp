/*
 * Pins ParseWindowSize to two whole numbers joined by a lower-case x, with 16384 still accepted as
 * a height, and refuses signs, spaces, fractions, extra parts and a zero width.
 */
#include <gtest/gtest.h>

#include "app/render/play.h"

namespace sk {
namespace {

TEST(WindowSizeTest, TakesWidthByHeightAndRefusesAnythingElse) {
    int w = 0, h = 0;
    ASSERT_TRUE(ParseWindowSize("540x960", &w, &h));
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    ASSERT_TRUE(ParseWindowSize("1x16384", &w, &h));
    EXPECT_EQ(h, 16384);

    for (const char* bad : {"", "540", "540x", "x960", "540x960x2", "0x960", "-540x960",
                            "540 x 960", "540X960", "99999x960", "5.5x960", "540x960 "}) {
        EXPECT_FALSE(ParseWindowSize(bad, &w, &h)) << '"' << bad << '"';
    }
}

}  // namespace
}  // namespace sk

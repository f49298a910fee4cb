// A rect compared to its expected corner and size, within a thousandth of a canvas unit.
#pragma once

#include <gtest/gtest.h>

#include "engine/ui/widget_rect.h"

namespace sk {

inline void ExpectRect(const Rect& r, Vector2 min, Vector2 size) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3);
    EXPECT_NEAR(r.min.y, min.y, 1e-3);
    EXPECT_NEAR(r.size.x, size.x, 1e-3);
    EXPECT_NEAR(r.size.y, size.y, 1e-3);
}

}  // namespace sk

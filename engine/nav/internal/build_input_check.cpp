/*
 * Checks the settings first and the boxes after them, and returns a message for the first fault
 * found; an empty result means the input passed. The limits are rows of a table, so one test and
 * one message format serve all the numeric settings.
 */
#include "engine/nav/internal/build_input_check.h"

#include <cmath>

#include "engine/core/text.h"

namespace sk::nav {
namespace {

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

struct Range {
    const char* name;
    float value;
    float min;
    bool minIncluded;
    // Exclusive upper limit; at infinity there is none, and describe() leaves it out.
    float below = INFINITY;

    bool holds() const {
        // Infinity would pass the lower limit, so finiteness is tested on its own. For
        // agentMaxSlope, 0 and 89.9 hold, while 90 does not.
        return std::isfinite(value) && (minIncluded ? value >= min : value > min) && value < below;
    }
    std::string describe() const {
        std::string text = std::string("navigation mesh: ") + name + " is " + FormatGeneral(value) +
                           ", must be " + (minIncluded ? ">= " : "> ") + FormatGeneral(min);
        if (std::isfinite(below)) {
            text += " and < " + FormatGeneral(below);
        }
        return text;
    }
};

const char* BoxFault(const NavBox& b) {
    const Quaternion& q = b.rotation;
    const float norm = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    const Vector3 h = b.halfExtents;
    if (!Finite(b.centre)) {
        return "a centre that is not finite";
    }
    // norm is the squared length, so this refuses quaternions shorter than about 0.001. Other
    // finite lengths pass; unit length is not required here.
    if (!std::isfinite(norm) || norm < 1e-6f) {
        return "no usable rotation";
    }
    // Zero is accepted, so a box may be flat.
    if (!Finite(h) || h.x < 0 || h.y < 0 || h.z < 0) {
        return "a negative or non-finite half extent";
    }
    return nullptr;
}

}  // namespace

std::optional<std::string> CheckBuildInput(const std::vector<NavBox>& boxes,
                                           const NavBuildSettings& s) {
    if (boxes.empty()) {
        return "navigation mesh: no boxes to build from";
    }
    const Range ranges[] = {
        {"cellSize", s.cellSize, 0, false},
        {"cellHeight", s.cellHeight, 0, false},
        {"agentHeight", s.agentHeight, 0, false},
        {"agentRadius", s.agentRadius, 0, true},
        {"agentMaxClimb", s.agentMaxClimb, 0, true},
        {"agentMaxSlope", s.agentMaxSlope, 0, true, 90},
        {"minRegionArea", s.minRegionArea, 0, true},
    };
    for (const Range& r : ranges) {
        if (!r.holds()) {
            return r.describe();
        }
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (const char* fault = BoxFault(boxes[i])) {
            // The number is the box's index in the list, counted from 0.
            return "navigation mesh: box " + std::to_string(i) + " has " + fault;
        }
    }
    return std::nullopt;
}

}  // namespace sk::nav

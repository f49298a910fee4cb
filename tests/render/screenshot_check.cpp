// Checks the start-up screenshot that `skirmish play --screenshot` wrote: a real picture, with
// the start button where the content puts it and in the colour the content gives it. The
// button's rect comes from the engine's own WidgetRect math, not from the window's layout.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <memory>
#include <set>
#include <sstream>
#include <string_view>

#include "app/sim/session.h"
#include "engine/ui/image.h"
#include "engine/ui/letterbox.h"
#include "engine/ui/widget_rect.h"

namespace sk {
namespace {

constexpr std::string_view kButtonPath = "StartScreen/StartButton";
constexpr int kTolerance = 3;  // of 255, per channel

struct Picture {
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels{nullptr, stbi_image_free};
    int width = 0, height = 0;

    const stbi_uc* at(int x, int y) const { return pixels.get() + (y * width + x) * 3; }
};

// The object whose path ends with `suffix` ("StartScreen/StartButton" under any root).
SceneObject* FindEndingWith(Transform& node, const std::string& prefix, std::string_view suffix) {
    const std::string path = prefix + node.object().name();
    if (path.ends_with(suffix) &&
        (path.size() == suffix.size() || path[path.size() - suffix.size() - 1] == '/')) {
        return &node.object();
    }
    for (Transform* child : node.children()) {
        if (SceneObject* found = FindEndingWith(*child, path + "/", suffix)) {
            return found;
        }
    }
    return nullptr;
}

TEST(ScreenshotCheck, StartScreenShowsTheStartButtonInItsColour) {
    Picture shot;
    int channels = 0;
    shot.pixels.reset(stbi_load(SKIRMISH_SCREENSHOT, &shot.width, &shot.height, &channels, 3));
    ASSERT_TRUE(shot.pixels) << SKIRMISH_SCREENSHOT << ": " << stbi_failure_reason();

    // Not blank: many colours, none of them covering nearly everything.
    std::set<uint32_t> colours;
    uint32_t first = 0;
    int sameAsFirst = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const stbi_uc* p = shot.at(x, y);
            const uint32_t c = p[0] << 16 | p[1] << 8 | p[2];
            if (x == 0 && y == 0) {
                first = c;
            }
            sameAsFirst += c == first;
            colours.insert(c);
        }
    }
    EXPECT_GE(colours.size(), 8u);
    EXPECT_LT(sameAsFirst, shot.width * shot.height * 9 / 10);

    std::ostringstream err;
    SessionOptions options;
    options.contentDir = SKIRMISH_SCREENSHOT_CONTENT;
    options.freshStore = true;
    std::unique_ptr<Session> session = Session::Open(options, err);
    ASSERT_TRUE(session) << err.str();
    session->Boot();
    SceneObject* button = nullptr;
    for (Transform* root : session->engine().roots()) {
        button = button ? button : FindEndingWith(*root, "", kButtonPath);
    }
    ASSERT_TRUE(button) << "no " << kButtonPath << " in the start-up scene";
    const WidgetRect* rect = button->GetComponent<WidgetRect>();
    const Image* image = button->GetComponent<Image>();
    ASSERT_TRUE(rect && image);
    Color expected = image->color;
    if (const SpriteAsset* sprite = image->sprite.get()) {
        ASSERT_TRUE(sprite->image.path.empty()) << "the check expects a plain-coloured button";
        expected = {expected.r * sprite->color.r, expected.g * sprite->color.g,
                    expected.b * sprite->color.b, expected.a * sprite->color.a};
    }
    ASSERT_FLOAT_EQ(expected.a, 1) << "a see-through button has no one colour to check";

    // The inner part of the button's rect, letterboxed as the window does it: most of it is
    // the button's colour (its label covers the rest).
    const Rect r = rect->canvasRect();
    const Letterbox box =
        Letterbox::Fit(static_cast<float>(shot.width), static_cast<float>(shot.height));
    const Vector2 topLeft = box.ToWindow({r.min.x + r.size.x * 0.1f, r.max().y - r.size.y * 0.1f});
    const Vector2 bottomRight =
        box.ToWindow({r.max().x - r.size.x * 0.1f, r.min.y + r.size.y * 0.1f});
    const int want[3] = {static_cast<int>(std::lround(expected.r * 255)),
                         static_cast<int>(std::lround(expected.g * 255)),
                         static_cast<int>(std::lround(expected.b * 255))};
    int inside = 0, matching = 0;
    for (int y = static_cast<int>(topLeft.y); y < static_cast<int>(bottomRight.y); ++y) {
        for (int x = static_cast<int>(topLeft.x); x < static_cast<int>(bottomRight.x); ++x) {
            ASSERT_TRUE(x >= 0 && y >= 0 && x < shot.width && y < shot.height);
            const stbi_uc* p = shot.at(x, y);
            ++inside;
            matching += std::abs(p[0] - want[0]) <= kTolerance &&
                        std::abs(p[1] - want[1]) <= kTolerance &&
                        std::abs(p[2] - want[2]) <= kTolerance;
        }
    }
    ASSERT_GT(inside, 100) << "the button is too small to check";
    EXPECT_GT(matching, inside * 6 / 10)
        << matching << " of " << inside << " pixels are the button's colour " << want[0] << ","
        << want[1] << "," << want[2];
}

}  // namespace
}  // namespace sk

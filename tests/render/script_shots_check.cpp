// Checks the pictures the scripted window saved along tests/render/scripts/level_to_level.json:
// each screen where the content puts it, and gone once the player has left it.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/ui/letterbox.h"

namespace sk {
namespace {

struct Picture {
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels{nullptr, stbi_image_free};
    int width = 0, height = 0;
};

Picture Load(const std::string& name) {
    Picture p;
    int channels = 0;
    const std::string path = std::string(SKIRMISH_SHOTS_DIR) + "/" + name;
    p.pixels.reset(stbi_load(path.c_str(), &p.width, &p.height, &channels, 3));
    EXPECT_TRUE(p.pixels) << path << ": " << stbi_failure_reason();
    return p;
}

struct Colour {
    int r, g, b;
};
constexpr Colour kGreenButton{51, 178, 77};  // START: [0.2, 0.7, 0.3]
constexpr Colour kRedButton{217, 64, 51};    // STOP: [0.85, 0.25, 0.2]
constexpr Colour kBlueButton{64, 115, 204};  // RANKING: [0.25, 0.45, 0.8]
constexpr Colour kWhite{255, 255, 255};      // the labels and the countdown
constexpr Colour kGold{255, 217, 77};        // the prize screen's title: [1, 0.85, 0.3]

// The share (0..1) of pixels within `tolerance` of `c` in the canvas rect centred at `centre`
// (reference units from the canvas's middle) of size `size`.
float Share(const Picture& p, Vector2 centre, Vector2 size, Colour c, int tolerance = 12) {
    if (!p.pixels) {
        return -1;
    }
    const Letterbox box = Letterbox::Fit(static_cast<float>(p.width), static_cast<float>(p.height));
    const Vector2 middle = Canvas::kReferenceSize * 0.5f + centre;
    const Vector2 topLeft = box.ToWindow(middle + Vector2{-size.x / 2, size.y / 2});
    const Vector2 bottomRight = box.ToWindow(middle + Vector2{size.x / 2, -size.y / 2});
    int inside = 0, matching = 0;
    for (int y = static_cast<int>(topLeft.y); y < static_cast<int>(bottomRight.y); ++y) {
        for (int x = static_cast<int>(topLeft.x); x < static_cast<int>(bottomRight.x); ++x) {
            const stbi_uc* px = p.pixels.get() + (y * p.width + x) * 3;
            ++inside;
            matching += std::abs(px[0] - c.r) <= tolerance && std::abs(px[1] - c.g) <= tolerance &&
                        std::abs(px[2] - c.b) <= tolerance;
        }
    }
    return inside ? static_cast<float>(matching) / static_cast<float>(inside) : -1;
}

// Where the content places them (startup.json).
const Vector2 kStart{0, -500}, kStop{0, -640}, kRanking{0, -400};
const Vector2 kButtonSize{500, 120};  // inside the buttons, mostly clear of their labels
const Vector2 kCountdown{0, 200}, kCountdownSize{300, 400};
const Vector2 kCompletedTitle{0, 780}, kTitleSize{500, 80};
const Vector2 kPrizeTitle{0, 720}, kPrizeTitleSize{600, 80};

TEST(ScriptShotsCheck, TheStartScreenThenTheCountdown) {
    const Picture start = Load("start.png");
    EXPECT_GT(Share(start, kStart, kButtonSize, kGreenButton), 0.6f);
    const Picture countdown = Load("countdown.png");
    EXPECT_LT(Share(countdown, kStart, kButtonSize, kGreenButton), 0.05f);
    EXPECT_GT(Share(countdown, kCountdown, kCountdownSize, kWhite), 0.04f);
}

TEST(ScriptShotsCheck, TheFirstWinShowsThePrizeScreenOverTheLevelCompletedOne) {
    const Picture prize = Load("prize.png");
    EXPECT_GT(Share(prize, kPrizeTitle, kPrizeTitleSize, kGold), 0.04f);
    EXPECT_LT(Share(prize, kStop, kButtonSize, kRedButton), 0.05f);
}

TEST(ScriptShotsCheck, TheLevelCompletedScreenOffersRankingAndStop) {
    const Picture completed = Load("completed.png");
    EXPECT_GT(Share(completed, kStop, kButtonSize, kRedButton), 0.6f);
    EXPECT_GT(Share(completed, kRanking, {500, 100}, kBlueButton), 0.6f);
    EXPECT_GT(Share(completed, kCompletedTitle, kTitleSize, kWhite), 0.04f);
}

TEST(ScriptShotsCheck, TheSecondLevelCountsDownWithTheScreenGone) {
    const Picture next = Load("next_countdown.png");
    EXPECT_LT(Share(next, kStop, kButtonSize, kRedButton), 0.05f);
    EXPECT_LT(Share(next, kCompletedTitle, kTitleSize, kWhite), 0.01f);
    EXPECT_GT(Share(next, kCountdown, kCountdownSize, kWhite), 0.04f);
}

}  // namespace
}  // namespace sk

/*
 * Tests the needle at the end of a level: the zone lookup alone, the swing between level
 * completion and level start, and the award after a stop. The fixture hangs the needle under a
 * canvas with a flow manager. Tests raise the completion event or set the angle by hand, run
 * frames, then read the needle, the scores and labels, and the coins under the canvas.
 */
#include "game/flow/level_end_score_multiplier_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/ui/text.h"
#include "game/flow/events.h"
#include "game/flow/ui_manager.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/game/presentation/template_content.h"

namespace skirmish {
namespace {

using Needle = LevelEndScoreMultiplierController;

constexpr float kDt = 0.02f;

// The award is one less than the preview in each row. A zone depends on the distance from rest and
// its far edge belongs to the next zone out: 355 is 5 away, so it previews 4 like 5 does, while
// 340.1 is just under 20 away and still previews 3.
struct ZoneCase {
    float z;
    int preview;
    int award;
};

TEST(LevelEndZones, EachAngleFallsInItsZoneOnEitherSide) {
    for (const ZoneCase& c :
         {ZoneCase{0, 5, 4}, ZoneCase{4.9f, 5, 4}, ZoneCase{355, 4, 3}, ZoneCase{5, 4, 3},
          ZoneCase{9.9f, 4, 3}, ZoneCase{350, 3, 2}, ZoneCase{10, 3, 2}, ZoneCase{19.9f, 3, 2},
          ZoneCase{20, 2, 1}, ZoneCase{340, 2, 1}, ZoneCase{340.1f, 3, 2}, ZoneCase{32, 2, 1},
          ZoneCase{180, 2, 1}}) {
        EXPECT_EQ(Needle::PreviewMultiplier(c.z), c.preview) << c.z;
        EXPECT_EQ(Needle::AwardMultiplier(c.z), c.award) << c.z;
    }
}

// A flow manager with its labels and coin template in a build of three empty scenes, and the
// needle under it: all of it survives the scene loads.
class NeedleTest : public test::FlowTest {
  protected:
    NeedleTest() : content(test::TemplateContent({{"coin", R"({"name": "Coin"})"}})) {
        for (int i = 0; i < 3; ++i) {
            engine.scenes().Add({"scene" + std::to_string(i), [](sk::Engine&) {}});
        }
        // Created dormant so that the labels and the coin template are in place before the
        // components come to life.
        canvas = engine.CreateDormant("Canvas");
        flow = canvas->AddComponent<UIManager>();
        flow->hudScore = Label("Score");
        flow->finalScore = Label("Final");
        flow->_coinUIPrefab = test::FindTemplate(*content, "coin");
        needle = engine.CreateObject("Needle", &canvas->transform())->AddComponent<Needle>();
        engine.BringToLife(*canvas);
        engine.Frame(kDt);  // the flow manager's first frame loads scene 1
        started = Events::LevelStartedEvent.Connect([this] { ++starts; });
    }
    // The event is global and the handler holds this fixture's address, so the handler must go
    // before the fixture does.
    ~NeedleTest() override { Events::LevelStartedEvent.Disconnect(started); }

    sk::Text* Label(const std::string& name) {
        return engine.CreateObject(name, &canvas->transform())->AddComponent<sk::Text>();
    }
    // Coins are recognised by the name their template gives them. The labels and the needle are
    // children of the same canvas and must not be counted.
    int Coins() const {
        int n = 0;
        for (sk::Transform* child : canvas->transform().children()) {
            n += child->object().name() == "Coin" ? 1 : 0;
        }
        return n;
    }
    // Angles after each frame, until `frames` have run.
    std::vector<float> Swing(int frames) {
        std::vector<float> angles;
        for (int i = 0; i < frames; ++i) {
            engine.Frame(kDt);
            angles.push_back(needle->angle());
        }
        return angles;
    }

    std::unique_ptr<sk::Content> content;
    sk::SceneObject* canvas = nullptr;
    UIManager* flow = nullptr;
    Needle* needle = nullptr;
    sk::ConnectionId started = 0;
    int starts = 0;
};

TEST_F(NeedleTest, AtRestNothingMovesUntilALevelIsCompleted) {
    Swing(10);
    EXPECT_FALSE(needle->isStart);
    EXPECT_EQ(needle->angle(), 0.f);
    EXPECT_EQ(needle->a, -2.f);
}

TEST_F(NeedleTest, TheSwingSweepsThirtyTwoDegreesEitherSideAndKeepsItsDirection) {
    Events::LevelCompletedEvent.Raise();
    EXPECT_EQ(needle->angle(), 358.f);  // the first step runs inside the raise
    // A full swing is 64 steps of 2 degrees, so 600 frames cover about nine and reach both ends
    // several times.
    const std::vector<float> angles = Swing(600);
    std::set<float> seen(angles.begin(), angles.end());
    EXPECT_EQ(*seen.begin(), 0.f);
    EXPECT_TRUE(seen.contains(328.f));
    EXPECT_TRUE(seen.contains(32.f));
    EXPECT_FALSE(seen.contains(326.f));
    EXPECT_FALSE(seen.contains(34.f));
    for (float z : seen) {
        EXPECT_TRUE(z <= 32 || z >= 328) << z;
        EXPECT_EQ(z, std::round(z)) << "drifted off the whole steps: " << z;
    }
    EXPECT_NEAR(needle->transform().localEulerAngles().z, needle->angle(), 1e-3f);
    // The even angles from 0 to 32 are 17 values and those from 328 to 358 are 16, so 33 in all.
    // One side alone could not pass 30.
    EXPECT_GT(seen.size(), 30u);  // it swung both ways, not once

    Events::LevelStartedEvent.Raise();
    Swing(3);
    const float stoppedAt = needle->angle();
    const float direction = needle->a;
    Swing(20);
    EXPECT_EQ(needle->angle(), stoppedAt);
    Events::LevelCompletedEvent.Raise();
    // Adding 360 before the remainder keeps the result from going negative: from 0 with a step of
    // -2 it gives 358.
    EXPECT_EQ(needle->angle(), std::fmod(stoppedAt + direction + 360.f, 360.f));
}

TEST_F(NeedleTest, TheZoneEdgesComeOutExactlyAfterManySmallSteps) {
    flow->inGameScore = 1;  // the preview label then shows the multiplier itself
    // A quarter is exact in binary, so the sums carry no rounding error. Going out to 328, back
    // through rest and on to 32 takes 128 + 256 = 384 steps, which fits in the 400 frames.
    needle->a = -0.25f;
    Events::LevelCompletedEvent.Raise();
    std::vector<std::pair<float, std::string>> seen;
    for (int i = 0; i < 400; ++i) {
        engine.Frame(kDt);
        seen.emplace_back(needle->angle(), flow->finalScore->text());
    }
    // Finds the first frame at exactly this angle. The float comparison is meant to be exact, so a
    // needle that had drifted would give "never reached".
    auto previewAt = [&](float z) {
        for (const auto& [angle, text] : seen) {
            if (angle == z) {
                return text;
            }
        }
        return std::string("never reached");
    };
    EXPECT_EQ(previewAt(340), "2");
    EXPECT_EQ(previewAt(340.25f), "3");
    EXPECT_EQ(previewAt(20), "2");  // on the way back, past rest
    EXPECT_EQ(previewAt(19.75f), "3");
    EXPECT_EQ(previewAt(355), "4");
    EXPECT_EQ(previewAt(355.25f), "5");
}

TEST_F(NeedleTest, AtExactly180TheNeedleDoesNotReverse) {
    needle->setAngle(180);
    needle->a = 2;
    Events::LevelCompletedEvent.Raise();
    // The turn is decided from the angle before the step: 180 is outside the range, so the needle
    // goes on to 182 and keeps its direction until the next frame.
    EXPECT_EQ(needle->angle(), 182.f);
    EXPECT_EQ(needle->a, 2.f);
    Swing(1);
    EXPECT_EQ(needle->a, -2.f);  // 182 is inside the turning range
}

TEST_F(NeedleTest, ThePreviewShowsTheLevelScoreTimesTheZone) {
    flow->inGameScore = 7;
    needle->setAngle(12);
    needle->a = 2;
    Events::LevelCompletedEvent.Raise();  // to 14: the x3 zone
    EXPECT_EQ(flow->finalScore->text(), "21");
}

TEST_F(NeedleTest, ALevelStartStopsTheSwingWithoutAnAward) {
    Events::LevelCompletedEvent.Raise();
    Swing(5);
    ASSERT_TRUE(needle->isStart);
    const float score = flow->score;
    Events::LevelStartedEvent.Raise();
    EXPECT_FALSE(needle->isStart);
    Swing(100);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(flow->score, score);
    EXPECT_EQ(starts, 1);  // only the one raised here
}

struct AwardCase {
    float z;
    int coins;
};

// Five coins fall for each unit of the award: angle 0 awards 4 and gives 20 coins, while 20 and
// 340 award 1 and give 5.
TEST_F(NeedleTest, StoppingShowersCoinsThenGoesOnOneSecondAfterTheLast) {
    constexpr float kStep = 0.05f;  // one coin interval per frame
    for (const AwardCase& c : {AwardCase{0, 20}, AwardCase{20, 5}, AwardCase{340, 5}}) {
        needle->setAngle(c.z);
        needle->isStart = true;
        starts = 0;
        // Coins from an earlier row may still hang under the canvas, so each row counts from its
        // own starting number.
        const int before = Coins();
        const int scene = engine.activeSceneIndex();
        needle->ScoreMultiplier();
        EXPECT_FALSE(needle->isStart);
        EXPECT_EQ(Coins() - before, 1);  // the first coin comes at once
        float t = 0;
        // The time limit makes a missing coin fail the test instead of looping for ever.
        while (Coins() - before < c.coins && t < 5) {
            engine.Frame(kStep);
            t += kStep;
        }
        EXPECT_EQ(Coins() - before, c.coins) << c.z;
        // The first coin costs no time, so 20 coins take 19 intervals, or 0.95 s.
        EXPECT_NEAR(t, kStep * static_cast<float>(c.coins - 1), 1e-3f) << c.z;
        for (int i = 0; i < 18; ++i) {  // 0.95 s after the last coin
            engine.Frame(kStep);
        }
        EXPECT_EQ(starts, 0) << c.z;
        for (int i = 0; i < 3; ++i) {
            engine.Frame(kStep);
        }
        EXPECT_EQ(starts, 1) << c.z;
        EXPECT_NE(engine.activeSceneIndex(), scene);
        EXPECT_EQ(flow->hudScore->text(), "0");
        EXPECT_EQ(flow->finalScore->text(), "0");
    }
}

TEST_F(NeedleTest, TheAwardAddsTheLevelScoreTimesOneLessThanTheZone) {
    flow->inGameScore = 10.7f;
    flow->score = 100;
    needle->setAngle(7);  // x4 previewed, m = 3
    // The fraction is dropped for the award only: 100 + 10 x 2 + 10.7 = 130.7.
    needle->ScoreMultiplier();
    // 10 x 2 from the award, then the level score itself once more, as completion also does.
    EXPECT_FLOAT_EQ(flow->score, 130.7f);
    EXPECT_FLOAT_EQ(store().GetFloat("Score"), 130.7f);
    EXPECT_EQ(flow->inGameScore, 0.f);
    // The final label shows 10.7 as a whole number, 11, while the running score keeps its
    // fraction.
    EXPECT_EQ(flow->finalScore->text(), "11");
    EXPECT_EQ(flow->hudScore->text(), "130.7");
}

}  // namespace
}  // namespace skirmish

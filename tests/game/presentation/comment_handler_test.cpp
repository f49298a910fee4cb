#include "game/presentation/comment_handler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/clone.h"
#include "engine/core/time.h"
#include "engine/scene/engine.h"
#include "engine/scene/method_table.h"
#include "engine/ui/text.h"
#include "tests/game/presentation/template_content.h"

namespace skirmish {
namespace {

using sk::Color;

const char* kComment = R"({"id": "item", "name": "Comment", "components": [
    {"type": "Text", "color": [0.2, 0.4, 0.6, 0.8]},
    {"type": "CommentHandler", "_id": "#item"}]})";

// Every case runs 0.05 s of scaled time per frame, so frame n ends at 0.05·n s of game time.
struct Clocking {
    const char* name;
    float timeScale;
    float realDelta;
};
const Clocking kClockings[] = {{"NormalTime", 1, 0.05f}, {"HalfSpeed", 0.5f, 0.1f}};

class CommentHandlerTest : public ::testing::Test {
  protected:
    // A comment item as the feed clones it.
    CommentHandler* MakeItem() {
        sk::ObjectTemplate* item = test::FindTemplate(*content, "comment");
        return item ? sk::Clone(*item)->GetComponent<CommentHandler>() : nullptr;
    }
    // Runs frames until frame `last` has ended.
    void RunTo(int last, float realDelta) {
        while (engine.frameCount() < last) {
            engine.Frame(realDelta);
        }
    }

    std::unique_ptr<sk::Content> content = test::TemplateContent({{"comment", kComment}});
    sk::Engine engine;
};

TEST_F(CommentHandlerTest, ShowsTheNameJoinedAndIsCallableByNameFromContent) {
    CommentHandler* comment = MakeItem();
    ASSERT_NE(comment, nullptr);
    const sk::MethodEntry* method = sk::MethodTable::Find(*comment, "SetUpName");
    ASSERT_NE(method, nullptr);
    ASSERT_EQ(method->arg, sk::ArgKind::String);
    method->call(*comment, std::string("Mary"));
    EXPECT_EQ(comment->_name, "Mary");
    EXPECT_EQ(comment->_id->text(), "Mary : Joined");
}

class CommentFadeTest : public CommentHandlerTest,
                        public ::testing::WithParamInterface<Clocking> {};

// The wait ends in the routine phase of frame 30 (1.5 s), and that frame already adds its own
// delta to the fade: the fade runs one frame ahead of the clock. So the authored alpha is last
// seen at frame 29 (1.45 s), half of it lands on frame 54 (2.70 s, one frame before 2.75 s), and
// the last step reaches 0 by frame 80 (4.0 s), where it stays.
TEST_P(CommentFadeTest, KeepsItsAlphaForOneAndAHalfSecondsThenFadesToNothingByFour) {
    const Clocking& clocking = GetParam();
    sk::Time::setTimeScale(clocking.timeScale);
    CommentHandler* comment = MakeItem();
    ASSERT_NE(comment, nullptr);
    const sk::Text& label = *comment->_id;
    comment->SetUpName("Mary");
    RunTo(29, clocking.realDelta);
    EXPECT_FLOAT_EQ(label.color.a, 0.8f);
    RunTo(30, clocking.realDelta);
    EXPECT_FLOAT_EQ(label.color.a, 0.8f * (1 - 0.05f / 2.5f));
    RunTo(54, clocking.realDelta);
    EXPECT_NEAR(label.color.a, 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(label.color.r, 0.2f);
    EXPECT_FLOAT_EQ(label.color.g, 0.4f);
    EXPECT_FLOAT_EQ(label.color.b, 0.6f);
    RunTo(80, clocking.realDelta);
    EXPECT_EQ(label.color.a, 0.f);
    RunTo(100, clocking.realDelta);
    EXPECT_EQ(label.color.a, 0.f);
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
    EXPECT_EQ(label.text(), "Mary : Joined");
    EXPECT_TRUE(label.object().activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Clockings, CommentFadeTest, ::testing::ValuesIn(kClockings),
                         [](const ::testing::TestParamInfo<Clocking>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CommentHandlerTest, FadesFromTheColourTheLabelHasWhenTheFadeStarts) {
    CommentHandler* comment = MakeItem();
    ASSERT_NE(comment, nullptr);
    comment->SetUpName("Ann");
    RunTo(20, 0.05f);
    comment->_id->color = Color{1, 1, 1, 0.5f};
    RunTo(54, 0.05f);  // half way through the fade, as above
    const Color seen = comment->_id->color;
    EXPECT_FLOAT_EQ(seen.r, 1);
    EXPECT_FLOAT_EQ(seen.b, 1);
    EXPECT_NEAR(seen.a, 0.25f, 1e-5f);
}

TEST_F(CommentHandlerTest, ALabelDestroyedDuringTheFadeEndsItQuietly) {
    CommentHandler* comment = MakeItem();
    ASSERT_NE(comment, nullptr);
    sk::SceneObject* other = engine.CreateObject("OtherLabel");
    comment->_id = other->AddComponent<sk::Text>();
    comment->SetUpName("Bob");
    RunTo(40, 0.05f);
    engine.Destroy(other);
    RunTo(42, 0.05f);
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

}  // namespace
}  // namespace skirmish

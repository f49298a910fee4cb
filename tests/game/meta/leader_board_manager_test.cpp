/*
 * Builds a small scene with a LeaderBoardManager, a row pool and a scroll view, then reads back
 * the labels on the rows. In the fixture tests Build comes first: it makes the pool, the board and
 * the sliding "You" row, and runs the frame that fills the list. The tests then change the rank,
 * directly or through the flow manager's button, and compare the active rows with ranges made by
 * Ranks. The count and the scroll advance with engine frames, so their end values are read after
 * RunSeconds. The last test draws names without a board.
 */
#include "game/meta/leader_board_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/content/clone.h"
#include "engine/scene/engine.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_rect.h"
#include "game/flow/store_keys.h"
#include "game/flow/ui_manager.h"
#include "game/meta/names_and_scores.h"
#include "game/presentation/pool_system.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/game/presentation/template_content.h"

namespace skirmish {
namespace {

// A row as the board's templates are made: three labels and a flag, all set on the root.
std::string RowJson(const std::string& name) {
    // The name is pasted into the JSON without escaping, so it must hold no quotes or backslashes.
    return R"({"name": ")" + name + R"(",
      "components": [{"type": "WidgetRect", "sizeDelta": [800, 100]},
                     {"type": "NamesAndScores", "rank": "#rank/Text", "name": "#name/Text",
                      "score": "#score/Text", "countryImage": "#flag/Image"}],
      "children": [
        {"id": "rank", "name": "Rank", "components": [{"type": "Text", "text": "#0"}]},
        {"id": "name", "name": "Name", "components": [{"type": "Text", "text": "Name"}]},
        {"id": "score", "name": "Score", "components": [{"type": "Text", "text": "0"}]},
        {"id": "flag", "name": "Flag", "components": [{"type": "Image"}]}]})";
}

// "#" and the number.
std::string Rank(int n) {
    // A negative number keeps its sign after the mark, so Rank(-8899) gives "#-8899"; the test
    // with a thousand presses gets that low.
    std::string text = "#";
    text += std::to_string(n);
    return text;
}

class LeaderBoardTest : public test::FlowTest {
  protected:
    // A board of T positions over a pool of T + 9 rows, the most one fill asks for.
    void Build(int T) {
        content = test::TemplateContent({{"row", RowJson("Row")}, {"you", RowJson("You")}});
        // The pool object stays dormant until its list of pools is filled in, so the component
        // comes to life with its setup complete. For T = 20 it gets 29 rows.
        sk::SceneObject* pools = engine.CreateDormant("Pools");
        auto* system = pools->AddComponent<PoolSystem>();
        system->pools = {{"leaderboard", test::FindTemplate(*content, "row"), T + 9}};
        engine.BringToLife(*pools);
        engine.KeepAcrossLoads(pools);

        sk::SceneObject* board = engine.CreateObject("Board");
        engine.KeepAcrossLoads(board);  // the flow manager loads a level on its first frame
        board->AddComponent<sk::WidgetRect>()->sizeDelta = {900, 1200};
        board->transform().setLocalScale({0, 0, 0});  // the show step grows it later
        sk::SceneObject* scroll = engine.CreateObject("Scroll", &board->transform());
        scroll->AddComponent<sk::WidgetRect>()->sizeDelta = {900, 1000};
        list = engine.CreateObject("Content", &scroll->transform());
        auto* view = scroll->AddComponent<sk::ScrollView>();
        view->content = list->AddComponent<sk::WidgetRect>();
        view->viewportSize = {900, 1000};
        sliding = sk::Clone(*test::FindTemplate(*content, "you"), &board->transform());
        sliding->GetComponent<sk::WidgetRect>()->setAnchoredPosition({-10, 0});

        manager = board->AddComponent<LeaderBoardManager>();
        // These fields must be set before the engine runs a frame, because that frame already
        // fills the list from them. parent and queueContents are one object here, so ShownRanks
        // finds the rows and the placeholder among the same children.
        manager->onePersonScorePrefYou = test::FindTemplate(*content, "you");
        manager->parent = list;
        manager->queueContents = list;
        manager->totalListCount = T;
        manager->youButSliding = sliding;
        manager->countryImages = {&flag};
        engine.Frame(0.02f);  // the first fill
    }

    // The rank labels of the list's active rows in sibling order; the placeholder reads "".
    // Each row keeps its own size, to show when the board has grown.
    std::vector<std::string> ShownRanks() const {
        std::vector<std::string> ranks;
        for (sk::Transform* child : list->transform().children()) {
            if (child->object().activeSelf()) {
                EXPECT_EQ(child->localScale(), sk::Vector3(1, 1, 1)) << child->object().name();
                ranks.push_back(child->object().GetComponent<NamesAndScores>()->Rank()->text());
            }
        }
        return ranks;
    }
    // Both ends are included, and a range that ends before it starts is empty: Ranks(101, 100),
    // for a placeholder with no rows above it, adds nothing.
    static std::vector<std::string> Ranks(int from, int to) {
        std::vector<std::string> ranks;
        for (int n = from; n <= to; ++n) {
            ranks.push_back(Rank(n));
        }
        return ranks;
    }
    NamesAndScores& You() const { return *sliding->GetComponent<NamesAndScores>(); }
    void RunSeconds(float seconds) {
        // Time moves in whole frames of 0.05 s, so the run is rounded up and may take one frame
        // more when the float sum falls just short of the target.
        for (float t = 0; t < seconds; t += 0.05f) {
            engine.Frame(0.05f);
        }
    }

    std::unique_ptr<sk::Content> content;
    sk::SpriteAsset flag;
    sk::SceneObject* list = nullptr;
    sk::SceneObject* sliding = nullptr;
    LeaderBoardManager* manager = nullptr;
};

TEST_F(LeaderBoardTest, TheFirstFillRunsFromTheTopOfTheInventedListToTenRowsPastIt) {
    Build(20);
    // The fill makes T + 9 = 29 rows, ranks 4001 to 4029, so the last one is child 28 counted from
    // 0.
    EXPECT_EQ(ShownRanks(), Ranks(4001, 4029));
    sk::Transform* last = list->transform().GetChild(28);
    EXPECT_EQ(last->object().GetComponent<NamesAndScores>()->Score()->text(), "129");
    EXPECT_NE(last->object().GetComponent<NamesAndScores>()->countryImage->sprite.get(), nullptr);
}

// One rebuild and its outcome for hidden rank r and length T. The rows below carry r + 1 to T - 1
// plus the addend of r's bracket, and the score is T - r + 100. For r = 11 and T = 20 the addend
// is 200, which gives rows 212 to 219, "#211" and 20 - 11 + 100 = 109.
struct RebuildCase {
    int hiddenRank;
    int T;
    int rowsAbove;  // ranks addend + 1 onward
    int firstBelow;
    int lastBelow;
    std::string shownRank;  // what the "You" row ends on
    std::string shownScore;
    sk::Vector2 slidingAt;  // the "You" row's anchored position afterwards

    friend void PrintTo(const RebuildCase& c, std::ostream* os) {
        *os << "hidden rank " << c.hiddenRank << ", T " << c.T;
    }
};

class LeaderBoardRebuildTest : public LeaderBoardTest,
                               public ::testing::WithParamInterface<RebuildCase> {};

TEST_P(LeaderBoardRebuildTest, RowsAroundThePlaceholderAndTheYouRowCountToTheNewRank) {
    const RebuildCase c = GetParam();
    Build(c.T);
    // The addend comes from the code under test, but a wrong bracket would still fail, since the
    // rows below and the shown rank are literals in the table.
    const int addend = LeaderBoardManager::RankAddend(c.hiddenRank);
    manager->ChangeTheRankOfUser(c.hiddenRank);

    std::vector<std::string> expected = Ranks(addend + 1, addend + c.rowsAbove);
    expected.push_back("");
    for (const std::string& rank : Ranks(c.firstBelow, c.lastBelow)) {
        expected.push_back(rank);
    }
    EXPECT_EQ(ShownRanks(), expected);
    ASSERT_TRUE(manager->you);
    EXPECT_EQ(manager->you->GetComponent<NamesAndScores>()->Name()->text(), "");
    EXPECT_FALSE(manager->you->GetComponent<NamesAndScores>()->countryImage->object().activeSelf());

    // The count starts ten ranks and ten points short of the new values and lands on them.
    const int rank = std::stoi(c.shownRank.substr(1));
    // No frame has run since the call, so these are the labels ChangeTheRankOfUser sets at once:
    // for "#4590" and "110" they read "#4600" and "100".
    EXPECT_EQ(You().Rank()->text(), Rank(rank + 10));
    EXPECT_EQ(You().Score()->text(), std::to_string(std::stoi(c.shownScore) - 10));
    EXPECT_EQ(You().Name()->text(), "You");
    RunSeconds(2.2f);
    EXPECT_EQ(You().Rank()->text(), c.shownRank);
    EXPECT_EQ(You().Score()->text(), c.shownScore);
    EXPECT_EQ(sliding->GetComponent<sk::WidgetRect>()->anchoredPosition(), c.slidingAt);

    // The view has come to rest on the placeholder.
    const auto* view = list->transform().parent()->object().GetComponent<sk::ScrollView>();
    const int at = view->RowIndexOf(*manager->you->GetComponent<sk::WidgetRect>());
    EXPECT_EQ(at, c.rowsAbove);
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), *view->FocusPosition(at));
}

INSTANTIATE_TEST_SUITE_P(
    HiddenRanks, LeaderBoardRebuildTest,
    ::testing::Values(
        RebuildCase{590, 600, 589, 4591, 4599, "#4590", "110", {-10, 0}},
        // The shown rank jumps at each bracket edge.
        RebuildCase{11, 20, 10, 212, 219, "#211", "109", {-10, 0}},
        RebuildCase{10, 20, 9, 111, 119, "#110", "110", {-10, 0}},
        RebuildCase{2, 20, 1, 103, 119, "#102", "118", {-10, 100}},
        RebuildCase{1, 20, 0, 102, 119, "#101", "119", {-10, 200}},
        // At 0 and below nothing precedes the placeholder and the rows below keep their order.
        RebuildCase{0, 20, 0, 101, 119, "#100", "120", {-10, 0}},
        RebuildCase{-5, 20, 0, 96, 119, "#95", "125", {-10, 0}}),
    [](const auto& info) {
        // GoogleTest accepts just letters, digits and underscores in these names, so the sign is
        // spelled out: -5 becomes "Minus5".
        const int r = info.param.hiddenRank;
        std::string name = r < 0 ? "Minus" : "Rank";
        name += std::to_string(r < 0 ? -r : r);
        return name;
    });

TEST_F(LeaderBoardTest, AListLongerThanThePoolStopsWhereTheRowsRunOutAndLaterListsAreWhole) {
    Build(20);
    manager->ChangeTheRankOfUser(-50);  // 69 rows below for a pool of 29
    std::vector<std::string> expected = {""};
    for (const std::string& rank : Ranks(51, 79)) {
        expected.push_back(rank);
    }
    EXPECT_EQ(ShownRanks(), expected);

    // This list needs 4 + 14 = 18 rows while the one before holds all 29, so it can be whole only
    // if the rebuild frees the old rows before it asks for new ones.
    manager->ChangeTheRankOfUser(5);
    expected = Ranks(101, 104);
    expected.push_back("");
    for (const std::string& rank : Ranks(106, 119)) {
        expected.push_back(rank);
    }
    EXPECT_EQ(ShownRanks(), expected);
}

TEST_F(LeaderBoardTest, AThousandPressesOfTheLeaderboardButtonLeaveOneConsistentBoard) {
    engine.scenes().Add({"level", [](sk::Engine&) {}});
    Build(20);
    sk::SceneObject* canvas = engine.CreateObject("Canvas");
    auto* flow = canvas->AddComponent<UIManager>();
    flow->leaderBoardManager = manager;
    auto* button =
        engine.CreateObject("LeaderboardButton", &canvas->transform())->AddComponent<sk::Button>();
    button->onClick.AddListener([flow] { flow->LeaderBoardCount(); });
    engine.Frame(0.02f);

    for (int press = 0; press < 1000; ++press) {
        ASSERT_TRUE(button->Click());
        // Short frames with a 0.5 s one at every seventh press make the presses land at different
        // points of a running count and scroll.
        engine.Frame(press % 7 == 0 ? 0.5f : 0.02f);
    }
    RunSeconds(2.2f);

    const int r = sk::SettingsStore::GetInt(StoreKeys::kCurrentLevelRank);
    EXPECT_EQ(r, flow->currentLevelRank);
    // The bounds take a start at 600 and a drop of 7 to 12 a press, so r ends between -11400 and
    // -6400. That is far below 0, so no rows stand above the placeholder, and the score grows as r
    // falls: r = -9000 gives 20 + 9000 + 100 = 9120.
    EXPECT_LE(r, 600 - 7 * 1000);
    EXPECT_GE(r, 600 - 12 * 1000);
    // The placeholder leads; the pool's 29 rows follow it in rank order.
    std::vector<std::string> expected = {""};
    for (const std::string& rank : Ranks(100 + r + 1, 100 + r + 29)) {
        expected.push_back(rank);
    }
    EXPECT_EQ(ShownRanks(), expected);
    EXPECT_EQ(You().Rank()->text(), Rank(100 + r));
    EXPECT_EQ(You().Score()->text(), std::to_string(20 - r + 100));
    // Earlier placeholders are gone, not piled up under the list.
    EXPECT_EQ(list->transform().childCount(), 29 + 1);
}

TEST(LeaderBoardNames, EveryNameOfTheListCanBeDrawn) {
    std::set<std::string> seen;
    // The draw is random, so the test relies on many tries: if the 20 names are equally likely,
    // the chance that 2000 draws miss one is below one in 10^40. The set drops repeats, so its
    // size is the number of different names.
    for (int i = 0; i < 2000; ++i) {
        seen.insert(std::string(LeaderBoardManager::randomNameGenerator()));
    }
    EXPECT_EQ(seen.size(), 20u);
    EXPECT_TRUE(seen.contains("Sandra"));
    EXPECT_TRUE(seen.contains("James"));
}

}  // namespace
}  // namespace skirmish

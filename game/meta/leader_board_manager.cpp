/*
 * Fills a scrolling list with pooled bot rows and shows the player's place in it. The first frame
 * finds the scroll view and fills the list with ranks above 4000. After that, ChangeTheRankOfUser
 * rebuilds it around a given rank: it stops the running routines, switches the old rows off,
 * places the rows above, the placeholder and the rows below, then starts the scroll and the count.
 * Both fills take a row budget from RowsAvailable and get their rows through FillRow.
 */
#include "game/meta/leader_board_manager.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "engine/content/clone.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/engine.h"
#include "engine/ui/scroll_focus.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_rect.h"
#include "game/meta/names_and_scores.h"
#include "game/presentation/pool_system.h"

namespace skirmish {
namespace {

// The size is written out: with fewer than 20 names the rest would be empty strings that can still
// be drawn, and more would not compile.
constexpr std::array<std::string_view, 20> kBotNames = {
    "James",  "Helen",    "Stephanie", "Tyler",   "Noah",    "Amber", "Jeffrey",
    "Robert", "John",     "Joe",       "Bob",     "Orvik",   "David", "Banana",
    "Mary",   "Patricia", "Jennifer",  "Barbara", "Anthony", "Sandra"};

constexpr float kFocusSeconds = 0.5f;
constexpr float kCountSeconds = 2;
constexpr int kCountSteps = 10;  // the "You" row counts this many ranks and points

void Write(sk::Text* label, std::string_view text) {
    if (label) {
        label->setText(text);
    }
}

// "#" and the number, without a heap string.
void WriteRank(sk::Text* label, int rank) {
    // The longest int, -2147483648, takes 11 characters; with "#" and the closing null that is 13
    // of the 16.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%d", rank);
    Write(label, buffer);
}

void WriteNumber(sk::Text* label, int number) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", number);
    Write(label, buffer);
}

// A float shown with no decimals; halves go to the even neighbour, as printf rounds.
void WriteWhole(sk::Text* label, const char* prefix, float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%.0f", prefix, static_cast<double>(value));
    Write(label, buffer);
}

}  // namespace

// The first bracket whose bound is not below r wins, so the table must stay ascending. Rank 10
// gets 100 and shows as 110, rank 11 gets 200 and shows as 211. Zero and negative ranks fall into
// the first bracket, and ranks above 500 get 4000.
int LeaderBoardManager::RankAddend(int r) {
    struct Bracket {
        int upTo;
        int addend;
    };
    static constexpr Bracket kBrackets[] = {{10, 100},   {20, 200},   {30, 300},   {40, 400},
                                            {50, 500},   {100, 750},  {200, 1000}, {250, 1500},
                                            {350, 2000}, {400, 2500}, {500, 3000}};
    for (const Bracket& b : kBrackets) {
        if (r <= b.upTo) {
            return b.addend;
        }
    }
    return 4000;
}

std::string_view LeaderBoardManager::randomNameGenerator() {
    // Using the result directly as an index relies on Range leaving out its upper bound. Names are
    // drawn independently, so the same one can appear on several rows.
    return kBotNames[static_cast<size_t>(sk::Random::Range(0, static_cast<int>(kBotNames.size())))];
}

void LeaderBoardManager::OnFirstFrame() {
    myScrollRect = object().GetComponentInChildren<sk::ScrollView>(true);
    // Comes after the scroll view is looked up, because the fill sets its position.
    InitializeAllTheCharaters();
}

// A missing pool system or an unknown tag counts as 0 rows, so the fill loops do not run at all.
int LeaderBoardManager::RowsAvailable() const {
    if (!PoolSystem::instance) {
        return 0;
    }
    const auto& pools = PoolSystem::instance->poolDictionary;
    const auto found = pools.find(kPoolTag);
    return found == pools.end() ? 0 : found->second.count();
}

sk::SceneObject* LeaderBoardManager::FillRow(int rankNumber, int scoreNumber) {
    if (!PoolSystem::instance || !parent) {
        return nullptr;
    }
    sk::SceneObject* row = PoolSystem::instance->SpawnFromPool(kPoolTag, &parent->transform());
    if (row) {
        // The board may still be shrunk to nothing, waiting to be grown: a row that kept its
        // world scale under it would stay at scale 0 once the board has grown.
        row->transform().setLocalScale({1, 1, 1});
    }
    // A row without NamesAndScores is still returned and takes its place in the list; only its
    // labels are left as they were.
    NamesAndScores* entry = row ? row->GetComponent<NamesAndScores>() : nullptr;
    if (entry) {
        WriteRank(entry->Rank(), rankNumber);
        Write(entry->Name(), randomNameGenerator());
        WriteNumber(entry->Score(), scoreNumber);
    }
    return row;
}

void LeaderBoardManager::GiveRandomFlag(sk::SceneObject& row) const {
    NamesAndScores* entry = row.GetComponent<NamesAndScores>();
    if (!entry || !entry->countryImage || countryImages.empty()) {
        return;
    }
    const int pick = sk::Random::Range(0, static_cast<int>(countryImages.size()));
    entry->countryImage->sprite = countryImages[static_cast<size_t>(pick)];
}

// With T at 600 the first loop makes ranks 4001 to 4599 and the second 4600 to 4609, as far as the
// budget reaches. Both loops draw on one budget, so a pool of 20 rows ends the list at 4020 and
// the second loop adds nothing.
void LeaderBoardManager::InitializeAllTheCharaters() {
    const int T = totalListCount;
    // The pool may hold fewer rows than the list wants: the list stops where the rows run out.
    int budget = RowsAvailable();
    for (int k = 1; k <= T - 1 && budget > 0; ++k, --budget) {
        if (sk::SceneObject* row = FillRow(4000 + k, k + 100)) {
            GiveRandomFlag(*row);
        }
    }
    if (myScrollRect) {
        myScrollRect->setVerticalNormalizedPosition(0);
    }
    for (int i = T; i <= T + 9 && budget > 0; ++i, --budget) {
        if (sk::SceneObject* row = FillRow(4000 + i, i + 100)) {
            GiveRandomFlag(*row);
        }
    }
}

void LeaderBoardManager::ClearChildren() {
    if (!queueContents) {
        return;
    }
    sk::Transform& contents = queueContents->transform();
    // The loop relies on a switched-off child staying under its parent, so the indices do not
    // shift while it runs.
    for (int i = 0; i < contents.childCount(); ++i) {
        contents.GetChild(i)->object().SetActive(false);
    }
}

// Every row shows addend + p as its rank and T - p + 100 as its score, with the addend taken from
// r alone, so the ranks run on without a jump. For r = 3 and T = 600 the rows above show 101 and
// 102, the player gets 103 with 697 points, and the next row shows 104 with 696.
void LeaderBoardManager::ChangeTheRankOfUser(int userNewRank) {
    const int r = userNewRank;
    const int T = totalListCount;
    // Stopped before anything is rebuilt: the scroll aims at the placeholder destroyed below, and
    // the count would go on writing its old numbers into the "You" row.
    StopRoutine(focusRoutine_);
    StopRoutine(countRoutine_);
    // The placeholder of the last rebuild is switched off below and never used again.
    if (you) {
        engine().Destroy(you.get());
        you = nullptr;
    }
    ClearChildren();
    const int addend = RankAddend(r);
    // List position p sits at sibling p - 1 - first. With r of 0 or below the positions start
    // below 1: the whole list moves down so the placeholder leads it and the order holds.
    const int first = std::min(r - 1, 0);
    int budget = RowsAvailable();
    // The budget drops even when FillRow gives no row, so no more rows are asked for than the pool
    // was counted to hold.
    const auto place = [&](int p) {
        --budget;
        if (sk::SceneObject* row = FillRow(addend + p, T - p + 100)) {
            row->transform().SetSiblingIndex(p - 1 - first);
        }
    };
    for (int p = 1; p <= r - 1 && budget > 0; ++p) {
        place(p);
    }
    NamesAndScores* shown = youButSliding ? youButSliding->GetComponent<NamesAndScores>() : nullptr;
    // The placeholder is a clone, not a pooled row, so it costs no budget. Its labels are blanked
    // and its flag is hidden, since the "You" row shows the player's data.
    if (onePersonScorePrefYou && parent) {
        you = sk::Clone(*onePersonScorePrefYou, &parent->transform());
        if (NamesAndScores* placeholder = you->GetComponent<NamesAndScores>()) {
            Write(placeholder->Rank(), "");
            Write(placeholder->Name(), "");
            Write(placeholder->Score(), "");
            if (placeholder->countryImage) {
                placeholder->countryImage->object().SetActive(false);
            }
        }
    }
    if (shown) {
        WriteRank(shown->Rank(), addend + r);
        Write(shown->Name(), "You");
        WriteNumber(shown->Score(), T - r + 100);
    }
    if (you) {
        // Done after the rows above are in place and before those below, so that siblings are
        // filled in ascending order.
        you->transform().SetSiblingIndex(r - 1 - first);
    }
    // Only ranks 1 and 2 move the "You" row; with any other rank it stays where it was.
    if (sk::WidgetRect* slide =
            youButSliding ? youButSliding->GetComponent<sk::WidgetRect>() : nullptr) {
        if (r == 2) {
            slide->setAnchoredPosition({-10, 100});
        } else if (r == 1) {
            slide->setAnchoredPosition({-10, 200});
        }
    }
    // Uses what the first loop left of the budget and skips r itself, whose place the placeholder
    // holds.
    for (int p = r + 1; p <= T - 1 && budget > 0; ++p) {
        place(p);
    }
    sk::WidgetRect* placeholderRect = you ? you->GetComponent<sk::WidgetRect>() : nullptr;
    // Without a scroll view or a placeholder there is nothing to scroll to, but the count below
    // still starts.
    if (myScrollRect && placeholderRect) {
        focusRoutine_ =
            StartRoutine(sk::ScrollFocus(*myScrollRect, *placeholderRect, kFocusSeconds));
    }
    countRoutine_ = StartRoutine(TextChangerForRank(youButSliding, addend + r, T - r + 100));
}

// Counts the rank down and the score up to their targets. For rank 103 and score 697 the row goes
// from about 113 and 687, through 108 and 692 after one second, to 103 and 697.
sk::TimedRoutine LeaderBoardManager::TextChangerForRank(sk::Ref<sk::SceneObject> youTxt,
                                                        int newRank, int newScore) {
    const sk::Ref<NamesAndScores> row = youTxt ? youTxt->GetComponent<NamesAndScores>() : nullptr;
    float elapsed = 0;
    for (;;) {
        elapsed += sk::Time::deltaTime();
        const float t = std::clamp(elapsed / kCountSeconds, 0.f, 1.f);
        if (row) {
            const float steps = static_cast<float>(kCountSteps);
            WriteWhole(row->Rank(), "#", static_cast<float>(newRank) + steps - steps * t);
            WriteWhole(row->Score(), "", static_cast<float>(newScore) - steps + steps * t);
        }
        co_await sk::NextFrame();
        // Tested after the write: the frame that passes two seconds has already written the exact
        // targets with t clamped to 1.
        if (elapsed >= kCountSeconds) {
            co_return;
        }
    }
}

// myScrollRect and you are left out because the code sets them at run time.
void LeaderBoardManager::Describe(sk::Schema<LeaderBoardManager>& s) {
    s.Field("onePersonScorePrefYou", &LeaderBoardManager::onePersonScorePrefYou);
    s.Field("parent", &LeaderBoardManager::parent);
    s.Field("queueContents", &LeaderBoardManager::queueContents);
    s.Field("totalListCount", &LeaderBoardManager::totalListCount).Min(1);
    s.Field("youButSliding", &LeaderBoardManager::youButSliding);
    s.Field("countryImages", &LeaderBoardManager::countryImages);
    s.Method("InitializeAllTheCharaters", &LeaderBoardManager::InitializeAllTheCharaters);
    s.Method("ClearChildren", &LeaderBoardManager::ClearChildren);
}

}  // namespace skirmish

/*
 * Pins down what a list does when it is edited while being walked. A removal hides the item from
 * the running walk at once, while a new item waits until the outermost walk has ended. Most cases
 * are table rows: one walk makes an edit partway through, then a second walk shows what the list
 * settled to. The remaining tests cover sorted lists, nested walks, edits between walks and the
 * forbidden clear.
 */
#include "engine/core/safe_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace sk {
namespace {

using Ints = std::vector<int>;

// This is itself a walk, so it also tidies the list. Calling it between a removal and a return
// would cost the item its old place.
template <class List>
Ints Contents(List& list) {
    Ints out;
    list.ForEach([&](int v) { out.push_back(v); });
    return out;
}

// Given as the second template argument, this keeps the list sorted by key, smallest first,
// instead of in order of arrival.
struct Ascending {
    static int Key(int v) { return v; }
};

// One walk over `start`; when it reaches `at`, `change` edits the list.
struct WalkCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
    std::string name;
    Ints start;
    // Should occur once in `start`, because the edit runs at each visit to an equal value.
    int at;
    std::function<void(SafeList<int>&)> change;
    Ints visited;  // by the walk
    Ints after;    // by the next walk
};

class SafeListWalkTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(SafeListWalkTest, ChangesDuringAWalk) {
    const WalkCase& c = GetParam();
    SafeList<int> list;
    for (int v : c.start) {
        list.Add(v);
    }
    Ints visited;
    list.ForEach([&](int v) {
        // Recorded before the edit, so an item that removes itself still counts as visited.
        visited.push_back(v);
        if (v == c.at) {
            c.change(list);
        }
    });
    EXPECT_EQ(visited, c.visited);
    EXPECT_FALSE(list.walking());
    // Read before the second walk, so the edits must already be counted when the first one ends.
    EXPECT_EQ(list.size(), c.after.size());
    EXPECT_EQ(Contents(list), c.after);
}

// In the RemoveAll row the walk has already passed 1 when the odd items go, so it skips 3 and 5
// and visits {1, 2, 4}. In the RemoveFirst row the leading 5 goes, which was already visited, and
// the later 5 still gets its turn.
INSTANTIATE_TEST_SUITE_P(
    SafeList, SafeListWalkTest,
    ::testing::Values(
        WalkCase{"AddedJoinAfterInOrder",
                 {1, 2, 3},
                 2,
                 [](SafeList<int>& l) {
                     // Nine before eight shows that joiners keep the order of the calls and are
                     // not sorted.
                     l.Add(9);
                     l.Add(8);
                 },
                 {1, 2, 3},
                 {1, 2, 3, 9, 8}},
        WalkCase{"RemovedAheadIsSkipped",
                 {1, 2, 3, 4},
                 2,
                 [](SafeList<int>& l) { l.Remove(3); },
                 {1, 2, 4},
                 {1, 2, 4}},
        WalkCase{"RemovedBehindWasAlreadyVisited",
                 {1, 2, 3},
                 2,
                 [](SafeList<int>& l) { l.Remove(1); },
                 {1, 2, 3},
                 {2, 3}},
        WalkCase{"ItemMayRemoveItself",
                 {1, 2, 3},
                 2,
                 [](SafeList<int>& l) { l.Remove(2); },
                 {1, 2, 3},
                 {1, 3}},
        WalkCase{"LeavingAndComingBackKeepsItsTurnAndPlace",
                 {1, 2, 3, 4},
                 2,
                 [](SafeList<int>& l) {
                     // The return revives the old entry instead of queueing a new one. Otherwise 3
                     // would miss this walk and end up behind 4.
                     l.Remove(3);
                     l.Add(3);
                 },
                 {1, 2, 3, 4},
                 {1, 2, 3, 4}},
        WalkCase{"AJoinerRemovedBeforeItJoinsNeverDoes",
                 {1, 2},
                 1,
                 [](SafeList<int>& l) {
                     // Remove has to look among the waiting items too, or 7 would join once the
                     // walk ends.
                     l.Add(7);
                     l.Remove(7);
                 },
                 {1, 2},
                 {1, 2}},
        WalkCase{"RemoveAllMarksEveryMatch",
                 {1, 2, 3, 4, 5},
                 1,
                 [](SafeList<int>& l) { l.RemoveAll([](int v) { return v % 2 == 1; }); },
                 {1, 2, 4},
                 {2, 4}},
        WalkCase{"RemoveFirstTakesOneOfEqualItems",
                 {5, 1, 5, 2},
                 1,
                 [](SafeList<int>& l) { l.RemoveFirst([](int v) { return v == 5; }); },
                 {5, 1, 5, 2},
                 {1, 5, 2}}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

TEST(SafeListTest, JoinersTakeTheirPlaceInTheOwnersOrder) {
    SafeList<int, Ascending> list;
    for (int v : {5, 1, 3}) {
        list.Add(v);
    }
    EXPECT_EQ(Contents(list), (Ints{1, 3, 5}));
    Ints visited;
    list.ForEach([&](int v) {
        visited.push_back(v);
        if (v == 1) {
            // The place of 4 lies ahead of the walk and that of 0 behind it, yet both wait, so the
            // visit order stays {1, 3, 5}.
            list.Add(4);
            list.Add(0);
        }
    });
    EXPECT_EQ(visited, (Ints{1, 3, 5}));
    EXPECT_EQ(Contents(list), (Ints{0, 1, 3, 4, 5}));
}

TEST(SafeListTest, NestedWalksTidyOnlyWhenTheOutermostEnds) {
    SafeList<int> list;
    for (int v : {1, 2, 3}) {
        list.Add(v);
    }
    Ints outer, inner;
    list.ForEach([&](int v) {
        outer.push_back(v);
        if (v == 1) {
            list.Add(4);
            list.Remove(3);
            // The inner walk starts after both edits, so 3 is already hidden and 4 still waits.
            // Its end must not let 4 in, or the outer walk, still at 1, would go on to visit it.
            list.ForEach([&](int w) { inner.push_back(w); });
        }
    });
    EXPECT_EQ(inner, (Ints{1, 2}));
    EXPECT_EQ(outer, (Ints{1, 2}));
    EXPECT_EQ(Contents(list), (Ints{1, 2, 4}));
}

TEST(SafeListTest, OutsideAWalkChangesShowAtOnce) {
    SafeList<int> list;
    list.Add(1);
    list.Add(2);
    // The result tells whether the item was present, so removing it a second time gives false.
    EXPECT_TRUE(list.Remove(1));
    EXPECT_FALSE(list.Remove(1));
    EXPECT_EQ(list.size(), 1u);
    list.Add(3);
    EXPECT_EQ(Contents(list), (Ints{2, 3}));
    list.Clear();
    EXPECT_TRUE(list.empty());
}

// Between walks too: leaving and rejoining keeps the old place, even in a list that appends.
TEST(SafeListTest, AnItemBackBeforeTheNextWalkKeepsItsPlace) {
    SafeList<int> appended;
    SafeList<int, Ascending> ordered;
    for (int v : {1, 2, 3}) {
        appended.Add(v);
        ordered.Add(v);
    }
    for (int v : {1, 2}) {
        appended.Remove(v);
        ordered.Remove(v);
    }
    // No walk has run since the removals, so 1 returns to the front: {1, 3}, not {3, 1}. The walk
    // in Contents then drops 2 for good.
    appended.Add(1);
    ordered.Add(1);
    EXPECT_EQ(Contents(appended), (Ints{1, 3}));
    EXPECT_EQ(Contents(ordered), (Ints{1, 3}));
    appended.Add(2);  // after a walk has tidied: a newcomer again
    ordered.Add(2);
    EXPECT_EQ(Contents(appended), (Ints{1, 3, 2}));
    EXPECT_EQ(Contents(ordered), (Ints{1, 2, 3}));
}

// The check does not depend on NDEBUG: it runs in every preset.
TEST(SafeListDeathTest, ClearingDuringAWalkAborts) {
    SafeList<int> list;
    list.Add(1);
    // The statement runs in a child process, so the abort does not end the test program, and the
    // text is matched against what the child writes to stderr.
    EXPECT_DEATH(list.ForEach([&](int) { list.Clear(); }), "cleared while it was being walked");
}

}  // namespace
}  // namespace sk

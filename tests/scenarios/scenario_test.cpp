// The shipped game, headless: each test runs one script of this folder through the simulator on
// the real content and reads what happened from the trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/sim.h"
#include "engine/store/settings_file.h"
#include "game/flow/level_end_score_multiplier_controller.h"

namespace skirmish {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each test gets a temporary directory of its own. Prepare, if used, has to come before Run, since
// Run looks at `prepared` to choose between the stored settings and a fresh store. Run then fills
// `trace`, and the helpers below only filter it, keeping its order.
class ScenarioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "scenario-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the string must be writable and holds the real
        // directory name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    // A store for the run with these keys already in it.
    void Prepare(const std::function<void(sk::SettingsFile&)>& fill) {
        // The store is local to this call, so it is released before Run hands the same path to the
        // simulator.
        std::unique_ptr<sk::SettingsFile> store = sk::SettingsFile::Open(dir / "settings.db");
        ASSERT_TRUE(store);
        fill(*store);
        prepared = true;
    }

    void Run(const std::string& script, float seconds = 15, uint64_t seed = 7) {
        sk::SimOptions options;
        options.session.contentDir = SKIRMISH_CONTENT_DIR;
        options.session.seed = seed;
        // A prepared store stays on disk between runs of one test, so a second Run sees what the
        // first one wrote. Without it the run begins on a fresh store and the first-run defaults
        // show up among the writes.
        if (prepared) {
            options.session.storePath = (dir / "settings.db").string();
        } else {
            options.session.freshStore = true;
        }
        options.seconds = seconds;
        options.script = std::string(SKIRMISH_SCENARIO_DIR) + "/" + script;
        // The trace comes back through `out`, one JSON object a line, and is parsed below.
        options.trace = "-";
        options.traceUi = true;
        std::ostringstream out, err;
        ASSERT_EQ(sk::RunSim(options, out, err), 0) << err.str();
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) {
            // Lines are appended, so a test that calls Run more than once must clear `trace` first
            // or it will read the earlier runs too.
            trace.push_back(json::parse(line));
        }
    }

    // The trace lines of `event` whose fields hold the given values.
    std::vector<json> Lines(const std::string& event, const json& match = json::object()) const {
        std::vector<json> found;
        for (const json& line : trace) {
            // Every trace line must carry an "event" field, because reading a missing key of a
            // const json is not allowed.
            bool matches = line["event"] == event;
            for (const auto& [key, value] : match.items()) {
                // The same rule is why contains() is asked before the value is read. A line
                // without the field simply does not match, and an empty `match` accepts every line
                // of the event.
                matches = matches && line.contains(key) && line[key] == value;
            }
            if (matches) {
                found.push_back(line);
            }
        }
        return found;
    }
    std::vector<json> Texts(const std::string& object) const {
        return Lines("text", {{"object", object}});
    }
    // With `active` false this returns the moments the object was hidden, not shown.
    std::vector<json> Shown(const std::string& object, bool active) const {
        return Lines("active", {{"object", object}, {"active", active}});
    }
    std::vector<json> Signals(const std::string& name) const {
        return Lines("signal", {{"name", name}});
    }
    // Keeps the order of the writes, which the tests compare as well as the values. Whole numbers
    // come out as doubles, so a stored 600 equals 600 in a WriteList.
    std::vector<std::pair<std::string, double>> Writes() const {
        std::vector<std::pair<std::string, double>> found;
        for (const json& line : Lines("store_write")) {
            found.emplace_back(line["key"], line["value"]);
        }
        return found;
    }
    // Indexes in the order of loading; the start-up scene 0 comes first, and a reload adds its
    // index again.
    std::vector<int> LoadedScenes() const {
        std::vector<int> found;
        for (const json& line : Lines("scene_loaded")) {
            found.push_back(line["index"]);
        }
        return found;
    }
    // `nth` counts from zero among the probes of this field only. A probe that is not there fails
    // the test and yields null, so the caller still gets a value back.
    json Probe(const std::string& field, size_t nth = 0) const {
        size_t seen = 0;
        for (const json& line : Lines("probe")) {
            // The && keeps `seen` from moving on probes of other fields: Probe("text", 1) is the
            // second "text" probe wherever the others fall.
            if (line["field"] == field && seen++ == nth) {
                return line["value"];
            }
        }
        ADD_FAILURE() << "no probe of " << field;
        return nullptr;
    }

    fs::path dir;
    // Set by Prepare and never reset, so it holds for every later Run of the test.
    bool prepared = false;
    std::vector<json> trace;
};

using WriteList = std::vector<std::pair<std::string, double>>;
// Things happen on frame steps, so a moment is checked to within one frame, and most gaps between
// two moments to within two.
constexpr double kFrame = 1.0 / 60;
constexpr size_t kFirstRunWrites = 7;  // the flow manager's five keys and the prize screen's two

TEST_F(ScenarioTest, FirstLaunchWritesTheDefaultsAndLoadsTheFirstLevel) {
    Run("first_launch.json");
    // The comparison covers order and number too: one more write, or two swapped, fails. These
    // seven entries are the ones kFirstRunWrites counts.
    EXPECT_EQ(Writes(), (WriteList{{"currentLevelRank", 600},
                                   {"Level", 1},
                                   {"LoopCount", 0},
                                   {"Vibration", 1},
                                   {"Sound", 1},
                                   {"PrizeSpriteOrder", 0},
                                   {"PrizeSpritePercentage", 0}}));
    // Scene 0 starts the game and the default level 1 then loads scene 1.
    EXPECT_EQ(LoadedScenes(), (std::vector<int>{0, 1}));
    EXPECT_EQ(Probe("score"), 0);
    EXPECT_EQ(Probe("currentLevel"), 1);
    EXPECT_EQ(Probe("text", 0), "0");
    EXPECT_EQ(Probe("text", 1), "0");
}

TEST_F(ScenarioTest, AReturningPlayerKeepsTheStoredProgressAndWritesNothing) {
    Prepare([](sk::SettingsFile& s) {
        s.SetInt("Level", 7);
        s.SetInt("LoopCount", 2);
        s.SetInt("currentLevelRank", 570);
        s.SetInt("Sound", 1);
        s.SetInt("Vibration", 0);
        s.SetInt("PrizeSpriteOrder", 1);
        s.SetFloat("PrizeSpritePercentage", 50);
    });
    Run("returning_player.json");
    // All seven first-run keys are in the prepared store, so there is no default left to write.
    EXPECT_TRUE(Writes().empty());
    EXPECT_EQ(Probe("currentLevel"), 7);
    EXPECT_EQ(Probe("loopCount"), 2);
    // The stored level 7 picks scene 7 straight after start-up.
    EXPECT_EQ(LoadedScenes(), (std::vector<int>{0, 7}));
}

TEST_F(ScenarioTest, ALevelNumberThatIsAMultipleOfTheSceneCountStartsInSceneZero) {
    // There are ten scenes, 0 to 9, so level 10 leaves 10 % 10 = 0 and scene 0 is loaded a second
    // time. The level number itself stays 10.
    Prepare([](sk::SettingsFile& s) { s.SetInt("Level", 10); });
    Run("returning_player.json");
    EXPECT_EQ(LoadedScenes(), (std::vector<int>{0, 0}));
    EXPECT_EQ(Probe("currentLevel"), 10);
}

TEST_F(ScenarioTest, TheScoreCounterRoundsHalvesToEvenAndTheStoreKeepsTheExactTotal) {
    Run("score_addition.json");
    const std::vector<json> shown = Texts("Canvas/ScoreCounter");
    ASSERT_EQ(shown.size(), 2u);
    // The totals are 2.5 and 3.5. Rounding halves up would show 3 and 4, and cutting off the
    // fraction 2 and 3; only half-to-even gives 2 and 4.
    EXPECT_EQ(shown[0]["text"], "2");
    EXPECT_EQ(shown[1]["text"], "4");
    const WriteList writes = Writes();
    ASSERT_GE(writes.size(), 2u);
    // Only the last two writes matter here, since the first-run defaults come before them.
    EXPECT_EQ(writes[writes.size() - 2], (std::pair<std::string, double>{"Score", 2.5}));
    EXPECT_EQ(writes.back(), (std::pair<std::string, double>{"Score", 3.5}));
}

TEST_F(ScenarioTest, TheCountdownShowsThreeToZeroAndPlayStartsHalfASecondAfterIt) {
    Run("countdown.json");
    const std::vector<json> shown = Texts("Canvas/Countdown");
    ASSERT_EQ(shown.size(), 4u);
    for (size_t i = 0; i < shown.size(); ++i) {
        // Index 0 shows 3 and index 3 shows 0, so the zero is a text of its own and four lines are
        // expected.
        EXPECT_EQ(shown[i]["text"], std::to_string(3 - static_cast<int>(i)));
    }
    EXPECT_NEAR(shown[0]["t"].get<double>(), 0.5, kFrame);
    for (size_t i = 1; i < shown.size(); ++i) {
        const double gap = shown[i]["t"].get<double>() - shown[i - 1]["t"].get<double>();
        // Both ends of the gap may be off by a step, hence two frames.
        EXPECT_NEAR(gap, 1.0, 2 * kFrame) << i;
    }
    const std::vector<json> hidden = Shown("Canvas/Countdown", false);
    ASSERT_FALSE(hidden.empty());
    // The last hiding is the one that ends the countdown; an earlier line may come from the scene
    // being set up.
    const double hiddenAt = hidden.back()["t"];
    EXPECT_NEAR(hiddenAt - shown[3]["t"].get<double>(), 1.0, 2 * kFrame);
    const std::vector<json> started = Signals("LevelStartedEvent");
    ASSERT_EQ(started.size(), 1u);
    // On the timeline the 3 appears at 0.5 s, the 0 at about 3.5 s, the label goes at about 4.5 s
    // and play starts near 5 s.
    EXPECT_NEAR(started[0]["t"].get<double>() - hiddenAt, 0.5, kFrame);
}

TEST_F(ScenarioTest, CompletionRaisesItsEventStoresTheNextLevelAndShowsTheTotal) {
    Run("level_completed.json");
    ASSERT_EQ(Signals("LevelCompletedEvent").size(), 1u);
    const double completedAt = Signals("LevelCompletedEvent")[0]["t"];
    WriteList after;
    for (const json& line : Lines("store_write")) {
        // Leaves out what was stored before the completion, such as the first-run defaults, but
        // keeps writes made in the completion frame itself.
        if (line["t"].get<double>() >= completedAt) {
            after.emplace_back(line["key"], line["value"]);
        }
    }
    // The score has to be stored before the next level number; swapping the two writes fails here.
    EXPECT_EQ(after, (WriteList{{"Score", 2.5}, {"Level", 2}}));
    const std::vector<json> counter = Texts("Canvas/ScoreCounter");
    ASSERT_FALSE(counter.empty());
    EXPECT_EQ(counter.back()["text"], "2.5");  // the general form, not rounded
    EXPECT_EQ(Shown("Canvas/LevelCompletedScreen", true).size(), 1u);
    EXPECT_FALSE(Shown("Canvas/RemainingPlayers", false).empty());
    // Compared exactly, because both lines must carry the time of the same frame.
    EXPECT_EQ(Shown("Canvas/RemainingPlayers", false).back()["t"], completedAt);
}

TEST_F(ScenarioTest, FailureShowsTheDefeatScreenTwoSecondsLaterWithTheTotalInBothLabels) {
    Run("level_failed.json");
    const std::vector<json> defeat = Shown("Canvas/DefeatScreen", true);
    ASSERT_EQ(defeat.size(), 1u);
    // This is game time from the start of the run, not the delay after the failure.
    EXPECT_NEAR(defeat[0]["t"].get<double>(), 8.0, 2 * kFrame);
    const std::vector<json> counter = Texts("Canvas/ScoreCounter");
    const std::vector<json> final = Texts("Canvas/LevelCompletedScreen/Panel/FinalScore");
    ASSERT_FALSE(counter.empty());
    ASSERT_EQ(final.size(), 1u);
    EXPECT_EQ(counter.back()["text"], "2.5");
    EXPECT_EQ(final[0]["text"], "2.5");
    // The final score is filled in during the frame that shows the screen, so the player never
    // sees it with an old text.
    EXPECT_EQ(final[0]["t"], defeat[0]["t"]);
}

TEST_F(ScenarioTest, NextLevelWalksTheListWrapsToTheLoopStartThenNeverRepeatsAScene) {
    Run("next_levels.json");
    const std::vector<int> scenes = LoadedScenes();
    ASSERT_EQ(scenes.size(), 42u);  // start-up, level 1, forty steps
    // The first ten loads go through the scenes in order. The step after scene 9 goes to scene 3,
    // the loop start, so scenes 0 to 2 are not met again.
    EXPECT_EQ(std::vector<int>(scenes.begin(), scenes.begin() + 11),
              (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 3}));
    for (size_t i = 11; i < scenes.size(); ++i) {
        // After the first wrap the order is not fixed, so only the rules are checked: never the
        // same scene twice running, and always within 3 to 9.
        EXPECT_NE(scenes[i], scenes[i - 1]) << i;
        EXPECT_GE(scenes[i], 3) << i;
        EXPECT_LE(scenes[i], 9) << i;
    }
    // The first wrap writes the score and the loop count; a later wrap (from scene 9) does too.
    const WriteList writes = Writes();
    // Skips the seven defaults and takes the next two writes. Since these must be the wrap's, the
    // steps through scenes 1 to 9 may not write anything.
    const WriteList firstWrap(writes.begin() + kFirstRunWrites,
                              writes.begin() + kFirstRunWrites + 2);
    EXPECT_EQ(firstWrap, (WriteList{{"Score", 0}, {"LoopCount", 1}}));
    int wraps = 0;
    // Counting starts at index 10 because the scene 9 at index 9 belongs to the first wrap. The
    // last scene is left out, as no step follows it and so it cannot wrap.
    for (size_t i = 10; i + 1 < scenes.size(); ++i) {
        wraps += scenes[i] == 9 ? 1 : 0;
    }
    int loopWrites = 0;
    for (const auto& [key, value] : writes) {
        loopWrites += key == "LoopCount" ? 1 : 0;
    }
    EXPECT_EQ(loopWrites, 2 + wraps);  // the default, the first wrap, each later wrap
}

TEST_F(ScenarioTest, RestartReloadsTheSameSceneAndChangesNoProgress) {
    Run("restart.json");
    EXPECT_EQ(LoadedScenes(), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(Writes().size(), kFirstRunWrites);  // the first-run defaults only
    EXPECT_EQ(Probe("currentLevel"), 1);
    EXPECT_EQ(Probe("loopCount"), 0);
    EXPECT_EQ(Probe("score"), 0);
    // The countdown runs again in the reloaded scene.
    const std::vector<json> shown = Texts("Canvas/Countdown");
    // Four texts for each of two countdowns, so index 4 is the first text of the second one.
    ASSERT_EQ(shown.size(), 8u);
    EXPECT_EQ(shown[4]["text"], "3");
    // The first countdown begins at 0.5 s and this one at 7.5 s, which shows that the reload began
    // it afresh.
    EXPECT_NEAR(shown[4]["t"].get<double>(), 7.5, kFrame);
}

TEST_F(ScenarioTest, TheLeaderboardStepLowersAFreshRankBySevenToTwelve) {
    // The drop is drawn at random, so several seeds are tried. Without a call to Prepare each run
    // starts from a fresh rank of 600.
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        trace.clear();
        Run("leaderboard.json", 15, seed);
        const WriteList writes = Writes();
        // One write beyond the defaults: the new rank and nothing else.
        ASSERT_EQ(writes.size(), kFirstRunWrites + 1) << seed;
        EXPECT_EQ(writes.back().first, "currentLevelRank");
        // 600 - 12 = 588 and 600 - 7 = 593, both ends included.
        EXPECT_GE(writes.back().second, 588) << seed;
        EXPECT_LE(writes.back().second, 593) << seed;
    }
}

TEST_F(ScenarioTest, SoundStoredAsTwoCountsAsOffAndTheNextToggleTurnsItOn) {
    // Only a stored 1 is the on value the toggle writes back; 2 is neither of the usual two values
    // and must read as off.
    Prepare([](sk::SettingsFile& s) { s.SetInt("Sound", 2); });
    Run("sound_toggle.json");
    EXPECT_EQ(Probe("isSoundEnabled", 0), false);
    EXPECT_EQ(Probe("isSoundEnabled", 1), true);
    const WriteList writes = Writes();
    // The other keys were not prepared, so their defaults are written first and the toggle's write
    // is looked for at the end.
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.back(), (std::pair<std::string, double>{"Sound", 1}));
}

TEST_F(ScenarioTest, AfterTheCountdownTheJoystickWalksThePlayerUntilAWallStopsIt) {
    Run("walk_to_wall.json", 45);
    const json start = Probe("transform.position", 0);
    const json early = Probe("transform.position", 1);
    const json late = Probe("transform.position", 2);
    const json last = Probe("transform.position", 3);
    // Three seconds at full tilt: 1.3 units a second along world +x, nothing sideways.
    EXPECT_NEAR(early[0].get<double>() - start[0].get<double>(), 3 * 1.3, 0.1);
    // The third coordinate is z, the sideways direction of this walk.
    EXPECT_NEAR(early[2].get<double>(), start[2].get<double>(), 0.01);
    // Pushed on for another half minute, it stands against the wall.
    EXPECT_GT(late[0].get<double>(), early[0].get<double>());
    // Two probes at the same x show that the player has stopped, not just slowed down.
    EXPECT_NEAR(last[0].get<double>(), late[0].get<double>(), 1e-3);
    // Thirty seconds of free walking would cover 30 * 1.3 = 39 units, so a smaller distance means
    // something was in the way.
    EXPECT_LT(last[0].get<double>() - start[0].get<double>(), 30 * 1.3);
}

// Game seconds of the first of these text lines that shows `text`; -1 when none does.
double FirstTextAt(const std::vector<json>& texts, const std::string& text) {
    for (const json& line : texts) {
        if (line["text"] == text) {
            return line["t"].get<double>();
        }
    }
    // Below any game time, so a check such as ASSERT_GT(time, 0) also catches a text that never
    // appeared.
    return -1;
}

TEST_F(ScenarioTest, StandingStillBesideAnOpponentThePlayerShootsItDead) {
    Run("shoot_opponent.json", 25);
    const json stop = Probe("transform.position");
    EXPECT_NEAR(stop[0].get<double>(), -3, 0.05);  // beside EnemyLeft at (-4, 0, 5)
    EXPECT_NEAR(stop[2].get<double>(), 3.6, 0.1);
    const double death = FirstTextAt(Texts("Enemies/EnemyLeft/HealthBar/Current"), "0");
    // This also rules out the -1 of a missing text, which the equalities below would otherwise
    // accept on both sides.
    ASSERT_GT(death, 14.7);  // not before the player stopped
    // Ten pistol rounds of 10, one every 0.5 s or a step more.
    EXPECT_NEAR(death, 14.7 + 10 * 0.52, 0.5);
    // The opponent's health, the kill counter and the remaining count must all change in the same
    // frame. With two opponents, one death leaves 1.
    EXPECT_EQ(FirstTextAt(Texts("Canvas/KillCounter"), "1"), death);
    EXPECT_EQ(FirstTextAt(Texts("Canvas/RemainingPlayers/Count"), "1"), death);
    // A pistol round takes 10 off 100, so a 90 on the other opponent would mean it was hit. It
    // must never appear.
    EXPECT_EQ(FirstTextAt(Texts("Enemies/EnemyRight/HealthBar/Current"), "90"), -1);
    // One opponent still lives, so the level may not complete.
    EXPECT_TRUE(Signals("LevelCompletedEvent").empty());
    // Every round released is heard, and so is every one that lands.
    const std::vector<json> shots = Lines("sound", {{"name", "shot"}});
    const std::vector<json> hits = Lines("sound", {{"name", "hit"}});
    ASSERT_GE(shots.size(), 10u);
    EXPECT_GT(shots[0]["t"].get<double>(), 14.7);
    EXPECT_GE(hits.size(), 10u);
    // A round lands at most once, and some may still be flying or have missed, so hits can fall
    // short of shots but not exceed them.
    EXPECT_LE(hits.size(), shots.size());
}

TEST_F(ScenarioTest, KillingEveryOpponentCompletesTheLevelSixSecondsAfterTheLastDeath) {
    Run("clear_level.json", 45);
    const double first = FirstTextAt(Texts("Canvas/RemainingPlayers/Count"), "1");
    const double last = FirstTextAt(Texts("Canvas/RemainingPlayers/Count"), "0");
    // Both checks are needed: this one rejects a count that never reached 1, the next a count that
    // never reached 0 after it.
    ASSERT_GT(first, 0);
    ASSERT_GT(last, first);
    EXPECT_EQ(FirstTextAt(Texts("Canvas/KillCounter"), "2"), last);
    const std::vector<json> completed = Signals("LevelCompletedEvent");
    ASSERT_EQ(completed.size(), 1u);
    // The small extra lets a gap of exactly one frame pass in spite of floating-point rounding.
    EXPECT_NEAR(completed[0]["t"].get<double>() - last, 6, kFrame + 1e-6);
    EXPECT_EQ(Shown("Canvas/LevelCompletedScreen", true).size(), 1u);
}

// The first arena's bomb goes off about 4 s after the level has loaded.
TEST_F(ScenarioTest, SoundsAreHeardWhenTheyHappenOnlyWhileTheSoundIsOn) {
    Run("sounds.json");
    std::vector<std::pair<double, std::string>> heard;
    for (const json& line : Lines("sound")) {
        heard.emplace_back(line["t"].get<double>(), line["name"].get<std::string>());
    }
    const std::vector<std::pair<double, std::string>> expected = {
        {0.5, "button"}, {0.5, "countdown"}, {1.5, "countdown"}, {2.5, "countdown"},
        {3.5, "go"},     {4.1, "explosion"}, {6.0, "win"}};
    // The list is complete: a sound too many fails just as a missing one does. Button and
    // countdown share 0.5 s, so their order in the trace counts.
    ASSERT_EQ(heard.size(), expected.size());
    for (size_t i = 0; i < heard.size(); ++i) {
        EXPECT_NEAR(heard[i].first, expected[i].first, 0.1) << i;
        EXPECT_EQ(heard[i].second, expected[i].second) << i;
    }
}

TEST_F(ScenarioTest, WithTheSoundOffNothingIsHeard) {
    Prepare([](sk::SettingsFile& s) { s.SetInt("Sound", 0); });
    Run("sounds.json");
    EXPECT_TRUE(Lines("sound").empty());
    // Without this, a run that stopped early would pass as a silent one.
    EXPECT_EQ(Lines("signal", {{"name", "LevelCompletedEvent"}}).size(), 1u);  // it still ran
}

TEST_F(ScenarioTest, AFreshRunsFirstWinSwingsTheNeedleAndItsStopShowersCoinsBeforeTheNextLevel) {
    Run("level_end_multiplier.json");
    ASSERT_EQ(Signals("LevelCompletedEvent").size(), 1u);
    EXPECT_EQ(Probe("isStart", 0), true);  // heard the win while its screen was hidden
    EXPECT_EQ(Probe("isStart", 1), false);
    // The needle turns about z, the third of the three angles.
    const float angle = Probe("transform.eulerAngles")[2].get<float>();
    // Where the needle stops decides the award, so the expected count is worked out from the
    // probed angle with the game's own function. A multiplier of 2, for instance, would mean 10
    // coins.
    const int coins = 5 * LevelEndScoreMultiplierController::AwardMultiplier(angle);
    // Game time of the stop, from which the coin and scene times below are measured.
    const double stoppedAt = 7.0;
    // Every coin lands and splashes: the pool never runs dry in a full shower.
    const std::vector<json> splashes = Shown("Canvas/YellowSplash", true);
    ASSERT_EQ(static_cast<int>(splashes.size()), coins) << angle;
    EXPECT_EQ(static_cast<int>(Lines("sound", {{"name", "coin"}}).size()), coins);
    // The first coin needs 0.7 s from the stop until it lands.
    EXPECT_NEAR(splashes.front()["t"].get<double>(), stoppedAt + 0.7, 2 * kFrame);
    const std::vector<int> scenes = LoadedScenes();
    ASSERT_EQ(scenes, (std::vector<int>{0, 1, 2}));
    const double nextAt = Lines("scene_loaded").back()["t"];
    // Each coin adds 0.05 s and a second follows the shower: 10 coins would load the next level at
    // 7.0 + 0.5 + 1.0 = 8.5 s.
    EXPECT_NEAR(nextAt, stoppedAt + 0.05 * coins + 1.0, 2 * kFrame);
    // The scene may change only after the last coin has landed, or splashes would be cut off.
    EXPECT_GT(nextAt, splashes.back()["t"].get<double>());
    // One start for each of the two levels loaded after start-up.
    EXPECT_EQ(Signals("LevelStartedEvent").size(), 2u);
}

TEST_F(ScenarioTest, CharacterOneBoughtWithAPreparedScoreIsCreatedByTheNextLevel) {
    Prepare([](sk::SettingsFile& s) {
        s.SetInt("Level", 1);
        s.SetFloat("Score", 600);
    });
    Run("shop_purchase.json");
    WriteList shop;
    for (const auto& [key, value] : Writes()) {
        // Drops the defaults of the keys that were not prepared, so that only the writes of a
        // purchase are left to compare.
        if (key == "Score" || key == "_" || key.starts_with("buy")) {
            shop.emplace_back(key, value);
        }
    }
    ASSERT_GE(shop.size(), 3u);
    // The price is 500: 600 - 500 = 100. The score is stored first, then the purchase. Later
    // writes are allowed, so only the first three are compared.
    EXPECT_EQ(WriteList(shop.begin(), shop.begin() + 3),
              (WriteList{{"Score", 100}, {"buy1", 1}, {"_", 1}}));
    EXPECT_EQ(Shown("Canvas/ShopScreen", true).size(), 1u);
    EXPECT_EQ(Shown("Canvas/StartScreen", true).size(), 1u);  // back to the start screen
    EXPECT_EQ(LoadedScenes(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Probe("material", 0), "asset:materials/player_blue");  // bought after creation
    EXPECT_EQ(Probe("material", 1), "asset:materials/player_red");   // character 1
}

TEST_F(ScenarioTest, AGunWalkedOverLightsItsButtonItsPressPutsItInHandAndItFiresNext) {
    Run("pick_up_gun.json", 18);
    EXPECT_EQ(Probe("interactable", 0), false);
    EXPECT_EQ(Probe("interactable", 1), true);
    EXPECT_EQ(Probe("gunSO", 0), "asset:guns/pistol");  // taken, not in hand yet
    EXPECT_EQ(Probe("gunSO", 1), "asset:guns/rifle");
    // The delay has to follow the gun in hand, not the one the player started with.
    EXPECT_FLOAT_EQ(Probe("DelayTime").get<float>(), 0.35f);
    const std::vector<json> pickups = Lines("store_write", {{"key", "tut0"}});
    // Walking over the gun stores this key once, and the two bounds below place the moment within
    // the walk.
    ASSERT_EQ(pickups.size(), 1u);
    EXPECT_GT(pickups[0]["t"].get<double>(), 5.0);
    EXPECT_LT(pickups[0]["t"].get<double>(), 6.2);
    // The first round after the switch is the rifle's: 15 off the opponent's 100, not the
    // pistol's 10.
    const json stop = Probe("transform.position");
    EXPECT_NEAR(stop[0].get<double>(), -3, 0.1);  // beside EnemyLeft at (-4, 0, 5)
    const std::vector<json> health = Texts("Enemies/EnemyLeft/HealthBar/Current");
    ASSERT_GE(health.size(), 2u);
    // The first line is the health before any hit, the second the health after one: 100 - 15 = 85.
    // A pistol round would leave 90.
    EXPECT_EQ(health[1]["text"], "85");
    EXPECT_GT(health[1]["t"].get<double>(), 15.7);
}

// The box beside the first arena's spawn counts down one number a round, from the 7 hits this
// seed draws, bursts on the last and throws out the shotgun the player then walks over and
// takes in hand.
TEST_F(ScenarioTest, ThePlayerShootsABoxOpenAndTakesTheGunItThrowsOut) {
    Run("shoot_box.json", 14);
    const std::string numbers = "Boxes/GunBoxA/Numbers/";
    std::vector<std::string> counted;
    double burst = -1;
    for (const json& line : Lines("active")) {
        const std::string object = line["object"];
        // rfind with position 0 tests for the prefix only. Lines before 5 s are passed over, so
        // that switching made while the level is set up is not taken for hits.
        if (line["t"].get<double>() < 5 || object.rfind(numbers, 0) != 0) {
            continue;
        }
        if (line["active"].get<bool>()) {
            // What remains after the prefix is the number itself, such as "6".
            counted.push_back(object.substr(numbers.size()));
        } else if (object == numbers + "1") {
            // Number 1 going off is the last hit, as no lower number takes its place.
            burst = line["t"].get<double>();
        }
    }
    // The first hit turns the 7 into a 6, so the 7 is not in this list. Six numbers and the burst
    // make up the seven hits.
    EXPECT_EQ(counted, (std::vector<std::string>{"6", "5", "4", "3", "2", "1"}));
    EXPECT_GT(burst, 9.5);
    EXPECT_LT(burst, 11.0);
    EXPECT_EQ(Probe("interactable", 0), false);  // nothing taken before the walk
    const std::vector<json> pickups = Lines("store_write", {{"key", "tut0"}});
    ASSERT_EQ(pickups.size(), 1u);
    // Later than the latest burst allowed above, so the gun cannot have been taken before the box
    // was open.
    EXPECT_GT(pickups[0]["t"].get<double>(), 11.0);
    EXPECT_EQ(Probe("interactable", 1), true);
    EXPECT_EQ(Probe("gunSO"), "asset:guns/shotgun");
}

// The first gun ever shows the hand and the first weapon press hides it; the first box met shows
// its hint for 4 s, fading over 1 s. The next launch on the same store gives the hint again but
// never the hand.
TEST_F(ScenarioTest, AFreshInstallShowsTheHandOnceAndTheBoxHintInEachLaunch) {
    // Nothing is stored, but the call makes the file and marks it as prepared. Both launches then
    // share one store, which is what lets the second remember the first.
    Prepare([](sk::SettingsFile&) {});
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(launch);
        trace.clear();
        Run("tutorial_hints.json", 16);
        const std::vector<json> handShown = Shown("ArenaKit/HUD/TutorialHand", true);
        const std::vector<json> firstGun = Lines("store_write", {{"key", "tut0"}});
        const std::vector<json> firstPress = Lines("store_write", {{"key", "tut"}});
        if (launch == 0) {
            ASSERT_EQ(handShown.size(), 1u);
            ASSERT_EQ(firstGun.size(), 1u);
            // Taking the first gun and showing the hand belong to the same frame, and so do the
            // first press and hiding the hand further down.
            EXPECT_EQ(handShown[0]["t"], firstGun[0]["t"]);
            ASSERT_EQ(firstPress.size(), 1u);
            const std::vector<json> handHidden = Shown("ArenaKit/HUD/TutorialHand", false);
            ASSERT_FALSE(handHidden.empty());
            EXPECT_EQ(handHidden.back()["t"], firstPress[0]["t"]);
        } else {
            // The keys written in the first launch are already stored, so the second neither shows
            // the hand nor writes them again.
            EXPECT_TRUE(handShown.empty());
            EXPECT_TRUE(firstGun.empty());
            EXPECT_TRUE(firstPress.empty());
        }
        const std::vector<json> hint = Shown("ArenaKit/HUD/BoxFoundHint", true);
        ASSERT_EQ(hint.size(), 1u);
        const double shownAt = hint[0]["t"].get<double>();
        EXPECT_GT(shownAt, 7.2);  // once the walk toward the box has begun
        EXPECT_LT(shownAt, 9.5);
        const std::vector<json> hidden = Shown("ArenaKit/HUD/BoxFoundHint", false);
        ASSERT_FALSE(hidden.empty());
        // 4 s of showing and 1 s of fading make 5 s. The last hiding is used because the hint may
        // also be traced as hidden during set-up.
        EXPECT_NEAR(hidden.back()["t"].get<double>() - shownAt, 5.0, 2 * kFrame);
        // The player meets a box here, and the hint for opponents must stay away.
        EXPECT_TRUE(Shown("ArenaKit/HUD/EnemyFoundHint", true).empty());
    }
}

TEST_F(ScenarioTest, TheTesterPanelListsEverySceneAndItsFirstButtonLoadsSceneZero) {
    // All seven first-run keys are stored, so no default is written and any write at the end would
    // come from the panel.
    Prepare([](sk::SettingsFile& s) {
        s.SetInt("Level", 5);
        s.SetInt("LoopCount", 0);
        s.SetInt("currentLevelRank", 600);
        s.SetInt("Sound", 1);
        s.SetInt("Vibration", 1);
        s.SetInt("PrizeSpriteOrder", 0);
        s.SetFloat("PrizeSpritePercentage", 0);
    });
    Run("level_chooser.json", 4);
    const std::string menu = "Canvas/DebugPanel/DebugMenu";
    EXPECT_EQ(Shown(menu, true).size(), 2u);
    // Hidden as authored, by the close button, then by the scene load (the reloaded start-up
    // scene's own copy of the panel arrives hidden too).
    std::vector<double> hidden;
    for (const json& line : Shown(menu, false)) {
        hidden.push_back(line["t"]);
    }
    ASSERT_GE(hidden.size(), 3u);
    // Index 0 is the authored state, which makes this the close button's hiding, at 1 s.
    EXPECT_NEAR(hidden[1], 1.0, kFrame);
    EXPECT_EQ(hidden[2], Lines("scene_loaded").back()["t"].get<double>());
    const std::vector<json> labels = Texts(menu + "/LevelList/Content/LevelButton/Label");
    ASSERT_EQ(labels.size(), 20u);  // ten scenes, opened twice
    EXPECT_EQ(labels[0]["text"], "Level 1");
    // Labels count from 1 and scenes from 0, so the button "Level 1" stands for scene 0 and "Level
    // 10" for scene 9.
    EXPECT_EQ(labels[9]["text"], "Level 10");
    // Start-up, the stored level 5, then the scene chosen in the panel.
    EXPECT_EQ(LoadedScenes(), (std::vector<int>{0, 5, 0}));
    EXPECT_EQ(Probe("currentLevel"), 0);
    EXPECT_TRUE(Writes().empty());  // the chosen level number is not stored
}

TEST_F(ScenarioTest, WalkingOntoTheArmourRaisesTheHealthButNotTheMaximumLabel) {
    Run("walk_to_armour.json", 10);
    const double worn =
        FirstTextAt(Texts("Player/Display/Health"), "250");  // 200 and the vest's 50
    ASSERT_GT(worn, 5);
    // The maximum keeps its old text even though the health now exceeds it: 250 beside "/200".
    EXPECT_EQ(Texts("Player/Display/MaxHealth").back()["text"], "/200");
    const std::vector<json> pickups = Lines("sound", {{"name", "pickup"}});
    ASSERT_EQ(pickups.size(), 1u);
    // Exact equality: the sound and the new health must come from the same frame.
    EXPECT_EQ(pickups[0]["t"].get<double>(), worn);
}

// A level left alone ends, won or lost, within a few minutes whatever the seed; the remaining
// count drops once for each opponent that dies, and the end screen comes on time.
class LeftAloneTest : public ScenarioTest, public ::testing::WithParamInterface<uint64_t> {};

constexpr double kEndsWithin = 180;  // game seconds after the start button

TEST_P(LeftAloneTest, TheLevelEndsAndTheCountDropsOncePerDeath) {
    // The run lasts 200 s, beyond the limit of 180, so an end that comes a little late is still
    // traced and fails the limit check with its time.
    Run("left_alone.json", 200, GetParam());
    const std::vector<json> counts = Texts("Canvas/RemainingPlayers/Count");
    ASSERT_GE(counts.size(), 2u);
    // The first line is the label's own text; the director's count follows.
    int previous = std::stoi(counts[1]["text"].get<std::string>());
    for (size_t i = 2; i < counts.size(); ++i) {
        const int now = std::stoi(counts[i]["text"].get<std::string>());
        // Each line must be exactly one lower, so a repeated count fails as well as a skipped one.
        EXPECT_EQ(now, previous - 1) << "at " << counts[i]["t"];
        previous = now;
    }
    int deaths = 0;
    for (const char* opponent : {"Enemies/EnemyLeft", "Enemies/EnemyRight"}) {
        const auto zero = Lines(
            "text", {{"object", std::string(opponent) + "/HealthBar/Current"}, {"text", "0"}});
        // A second "0" would mean that an opponent died twice.
        EXPECT_LE(zero.size(), 1u) << opponent;
        deaths += static_cast<int>(zero.size());
    }
    // Two lines are not deaths: the label's own text and the starting count. If both opponents
    // die, the lines are own text, 2, 1 and 0, and 4 - 2 = 2.
    EXPECT_EQ(static_cast<int>(counts.size()) - 2, deaths);

    // The first end counts: opponents may fight on once the player is dead.
    const std::vector<json> completed = Signals("LevelCompletedEvent");
    const std::vector<json> failed = Shown("Canvas/DefeatScreen", true);
    ASSERT_FALSE(completed.empty() && failed.empty()) << "neither won nor lost";
    // Infinity stands for an end that did not come, so the comparison below picks the one that did
    // without a special case.
    const double won = completed.empty() ? INFINITY : completed[0]["t"].get<double>();
    const double lost = failed.empty() ? INFINITY : failed[0]["t"].get<double>();
    EXPECT_LT(std::min(won, lost), kEndsWithin);
    // The end that came first decides which delay is checked: 6 s from the last opponent's death
    // for a win, 2 s from the player's death for a loss.
    if (won < lost) {
        EXPECT_NEAR(won - FirstTextAt(counts, "0"), 6, kFrame + 1e-6);
    } else {
        EXPECT_NEAR(lost - FirstTextAt(Texts("Player/Display/Health"), "0"), 2, kFrame + 1e-6);
    }
}

// The upper bound is left out, so the seeds are 1 to 20.
INSTANTIATE_TEST_SUITE_P(Seeds, LeftAloneTest, ::testing::Range<uint64_t>(1, 21));

}  // namespace
}  // namespace skirmish

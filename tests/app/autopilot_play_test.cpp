// The autopilot on the shipped content, headless: the same seed plays the same game, and the shop
// sells it a character only when the score pays for one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/sim/sim.h"
#include "engine/store/settings_file.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

// Gives each test a temporary folder of its own, so the stores it makes start from known scores
// and disappear with the folder.
class AutopilotPlay : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer;
        // afterwards pattern holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "autopilot-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    // A store of a player who has `score` to spend.
    std::string StoreWithScore(float score) {
        // The counter keeps names apart: two calls in one test give store0.db and store1.db, so
        // the second game cannot pick up what the first one saved.
        std::string name = "store";
        name += std::to_string(stores++);
        name += ".db";
        const fs::path path = dir / name;
        std::string message;
        std::unique_ptr<SettingsFile> store = SettingsFile::Open(path, &message);
        EXPECT_TRUE(store) << message;
        // The handle is local and is released on return, before Play hands the path to the
        // simulation.
        store->SetFloat("Score", score);
        return path.string();
    }

    std::string Play(const std::string& store, uint64_t seed, float seconds) {
        SimOptions options;
        options.session.contentDir = SKIRMISH_SOURCE_CONTENT;
        options.session.storePath = store;
        options.session.seed = seed;
        options.seconds = seconds;
        options.autopilot = true;
        options.trace.assign(1, '-');  // standard output
        std::ostringstream out, err;
        EXPECT_EQ(RunSim(options, out, err), 0) << err.str();
        return out.str();
    }

    fs::path dir;
    int stores = 0;
};

TEST_F(AutopilotPlay, TheSameSeedPlaysTheSameGame) {
    const std::string first = Play(StoreWithScore(0), 5, 40);
    const std::string again = Play(StoreWithScore(0), 5, 40);
    EXPECT_EQ(first, again);
    // Two empty traces would be equal too, so these searches prove that the autopilot pressed
    // start, steered and got into a level.
    EXPECT_NE(first.find(R"("press":"Canvas/StartScreen/StartButton")"), std::string::npos);
    EXPECT_NE(first.find(R"("joystick":)"), std::string::npos);
    EXPECT_NE(first.find(R"("name":"LevelStartedEvent")"), std::string::npos);
}

TEST_F(AutopilotPlay, BuysTheCheapestCharacterItCanPay) {
    const std::string rich = Play(StoreWithScore(1200), 1, 5);
    EXPECT_NE(rich.find(R"("key":"buy1")"), std::string::npos) << rich;
    EXPECT_EQ(rich.find(R"("key":"buy2")"), std::string::npos);

    const std::string poor = Play(StoreWithScore(100), 1, 5);
    // The pattern leaves out the closing quote, so it matches buy1, buy2 and every other key
    // beginning with buy.
    EXPECT_EQ(poor.find(R"("key":"buy)"), std::string::npos);
    EXPECT_NE(poor.find(R"("press":"Canvas/ShopScreen/BackButton")"), std::string::npos);
}

}  // namespace
}  // namespace sk

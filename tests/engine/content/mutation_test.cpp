#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/core/log.h"
#include "tests/engine/content/content_test_types.h"
#include "tests/fuzz/exercise_content.h"

namespace sk::test {
namespace {

enum class Mutation { FlipBit, DeleteRange, DuplicateRange, Truncate, InsertByte };

// `text` changed by one mutation drawn from `seed`; raw engine output only, so the same seed
// gives the same bytes everywhere.
std::string Mutate(std::string text, uint32_t seed) {
    std::mt19937 rng(seed);
    const auto kind = static_cast<Mutation>(rng() % 5);
    if (text.empty()) {
        return text;
    }
    const size_t at = rng() % text.size();
    const size_t length = 1 + rng() % std::min<size_t>(16, text.size() - at);
    switch (kind) {
        case Mutation::FlipBit:
            text[at] = static_cast<char>(text[at] ^ (1 << (rng() % 8)));
            break;
        case Mutation::DeleteRange:
            text.erase(at, length);
            break;
        case Mutation::DuplicateRange:
            text.insert(at, text.substr(at, length));
            break;
        case Mutation::Truncate:
            text.resize(at);
            break;
        case Mutation::InsertByte:
            text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), static_cast<char>(rng()));
            break;
    }
    return text;
}

class MutationTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::SetEnabled(false); }
    void TearDown() override { Log::SetEnabled(true); }
};

// Each run loads the whole content and plays every scene a frame, so the budget of runs is fixed
// and shared out among the files, however many the game has.
constexpr size_t kMutationRuns = 1200;
constexpr size_t kPrefixRuns = 400;

TEST_F(MutationTest, MutatedContentNeverCrashesTheLoader) {
    const fuzz::Files base = fuzz::ReadFolder(RepoContentDir());
    ASSERT_TRUE(fuzz::ExerciseContent(base).clean);
    size_t jsonFiles = 0;
    for (const auto& [path, text] : base) {
        jsonFiles += path.ends_with(".json") ? 1 : 0;
    }
    const uint32_t perFile = static_cast<uint32_t>(std::max<size_t>(8, kMutationRuns / jsonFiles));
    size_t clean = 0, broken = 0;
    for (const auto& [path, text] : base) {
        if (!path.ends_with(".json")) {
            continue;
        }
        for (uint32_t seed = 1; seed <= perFile; ++seed) {
            fuzz::Files files = base;
            files[path] = Mutate(text, seed * 7919u + static_cast<uint32_t>(path.size()));
            const fuzz::Outcome outcome = fuzz::ExerciseContent(files);
            ASSERT_TRUE(outcome.errorsNamed) << path << " seed " << seed;
            outcome.clean ? ++clean : ++broken;
        }
    }
    // Both sides were reached: some mutations stay valid (a changed digit), most do not.
    EXPECT_GT(clean, 50u);
    EXPECT_GT(broken, 500u);
}

TEST_F(MutationTest, EveryPrefixOfAFileLoadsOrReports) {
    const fuzz::Files base = fuzz::ReadFolder(RepoContentDir());
    const std::string& level = base.at("scenes/level01.json");
    const size_t stride = std::max<size_t>(1, level.size() / kPrefixRuns);
    for (size_t length = 0; length < level.size(); length += stride) {
        fuzz::Files files = base;
        files["scenes/level01.json"] = level.substr(0, length);
        const fuzz::Outcome outcome = fuzz::ExerciseContent(files);
        ASSERT_TRUE(outcome.errorsNamed);
        // Only the whole file (less trailing white space) is clean.
        EXPECT_FALSE(outcome.clean && level.find_first_not_of(" \n", length) != std::string::npos)
            << length;
    }
}

}  // namespace
}  // namespace sk::test

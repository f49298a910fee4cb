#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/engine/content/content_test_types.h"
#include "tests/fuzz/exercise_content.h"

namespace sk::test {
namespace {

// "scenes/level01.json" -> "scenes-level01": how scripts/fuzz-seeds.py names a file's seed.
std::string SeedName(const std::string& path) {
    std::string name = path.substr(0, path.size() - 5);
    std::replace(name.begin(), name.end(), '/', '-');
    return name;
}

// A content file added, removed or renamed moves the other files' pick bytes, so the kept seeds
// would all replace the wrong files: each seed must still pick the file it is named after.
TEST(FuzzSeeds, EachSeedPicksTheFileItWasWrittenFrom) {
    const std::vector<std::string> picks = fuzz::FuzzedFiles(fuzz::ReadFolder(RepoContentDir()));
    const std::filesystem::path seeds =
        std::filesystem::path(RepoContentDir()) / "../tests/fuzz/corpus/seeds";
    size_t asShipped = 0;
    for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
        const std::string name = entry.path().filename().string();
        std::ifstream in(entry.path(), std::ios::binary);
        const int byte = in.get();
        ASSERT_NE(byte, EOF) << name;
        const std::string& picked = picks[static_cast<size_t>(byte) % picks.size()];
        // A changed file's seed is named after it and the change: "scenes-level01.truncated".
        ASSERT_EQ(SeedName(picked), name.substr(0, name.find('.')))
            << name << ": run scripts/fuzz-seeds.py";
        asShipped += name.find('.') == std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(asShipped, picks.size()) << "one seed per content file: run scripts/fuzz-seeds.py";
}

}  // namespace
}  // namespace sk::test

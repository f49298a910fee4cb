/*
 * Runs DirectorySource on real files in the system's temporary folder: what it lists, what it
 * answers for paths that are no file, and how it treats symbolic links. SetUp builds a content
 * folder with one file beside it, and a test adds its own files with Write. Load then runs a full
 * content load and returns the error lines, with the folder's varying location replaced by a fixed
 * word.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/engine/content/content_test_types.h"

namespace sk::test {
namespace {

namespace fs = std::filesystem;

// A content folder on disk beside a file outside it.
class DirectorySourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the path, so different tests of this fixture do not share a
        // folder when run side by side.
        base = fs::temp_directory_path() /
               ("skirmish_content_" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that stopped before TearDown may have left files behind. Removing a folder that
        // does not exist is no error.
        fs::remove_all(base);
        fs::create_directories(base / "content/scenes");
        fs::create_directories(base / "content/assets");
        // Valid sprite JSON, so if it is refused, the reason is where it lies and not what it
        // holds.
        Write("secret.json", R"({"type": "sprite"})");
        Write("content/build.json", R"({"scenes": ["scenes/a.json"]})");
    }
    void TearDown() override { fs::remove_all(base); }

    void Write(const std::string& path, const std::string& text) {
        // Creates or overwrites the file but not its folders, which must exist already. The stream
        // is a temporary, so the file is closed by the end of this statement, before a load reads
        // it.
        std::ofstream(base / path) << text;
    }
    std::vector<std::string> Load() {
        RegisterTestTypes();
        ContentErrors errors;
        auto content =
            Content::Load(std::make_unique<DirectorySource>((base / "content").string()), errors);
        std::vector<std::string> lines;
        for (const ContentError& e : errors) {
            // The folder's own location varies; what follows it is the message.
            std::string line = e.ToString();
            const std::string root = (base / "content").string();
            // The search starts over after each replacement. It ends because the word put in is
            // shorter than the path it replaces, so the line shrinks every time.
            for (size_t at; (at = line.find(root)) != std::string::npos;) {
                line.replace(at, root.size(), "content");
            }
            lines.push_back(line);
        }
        return lines;
    }

    fs::path base;
};

// The link is the fault, told once at the link however many refer to it.
TEST_F(DirectorySourceTest, ASymbolicLinkOutOfTheFolderIsRefused) {
    // The target comes first and the link second.
    fs::create_symlink(base / "secret.json", base / "content/assets/leak.json");
    Write("content/scenes/a.json",
          R"({"objects": [{"components": [{"type": "Sentry", "badge": "asset:leak"}]},
                          {"components": [{"type": "Sentry", "badge": "asset:leak"}]}]})");
    EXPECT_THAT(Load(), ::testing::ElementsAre(
                            "content/assets/leak.json: leads out of the content folder"));
}

TEST_F(DirectorySourceTest, ALinkInsideTheFolderIsFine) {
    Write("content/assets/star.json", R"({"type": "sprite"})");
    fs::create_symlink(base / "content/assets/star.json", base / "content/assets/alias.json");
    Write("content/scenes/a.json",
          R"({"objects": [{"components": [{"type": "Sentry", "badge": "asset:alias"}]}]})");
    EXPECT_THAT(Load(), ::testing::IsEmpty());
}

TEST_F(DirectorySourceTest, ListsJsonFilesSorted) {
    fs::create_directories(base / "content/assets/guns");
    // Written before armour.json, so the expected order below shows sorting and not the order of
    // creation.
    Write("content/assets/guns/rifle.json", "{}");
    Write("content/assets/armour.json", "{}");
    Write("content/assets/notes.txt", "");
    DirectorySource source((base / "content").string());
    // Subfolders are searched too, notes.txt is left out, and the paths are relative to the
    // content folder, not to assets.
    EXPECT_THAT(source.List("assets"),
                ::testing::ElementsAre("assets/armour.json", "assets/guns/rifle.json"));
    EXPECT_EQ(source.Probe("assets/none.json"), "no such file");
    // The folder exists, so the answer differs from the one for a missing path.
    EXPECT_EQ(source.Probe("assets"), "is not a file");
}

}  // namespace
}  // namespace sk::test

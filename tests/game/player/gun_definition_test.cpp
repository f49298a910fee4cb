/*
 * Loads one gun definition per case from an in-memory content source and checks that its fire rate
 * is either accepted or reported with an exact error text.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <string>

#include "engine/content/content.h"
#include "engine/content/content_source.h"
#include "game/game_types.h"
#include "game/player/gun_so.h"

namespace skirmish {
namespace {

struct GunFile {
    const char* what;
    const char* json;
    // The full text is compared, so it holds the path, the field and the value found; a missing
    // field reads "got nothing", not "got 0".
    const char* error;  // empty when the gun loads
};

void PrintTo(const GunFile& g, std::ostream* os) {
    *os << g.what;
}

class GunDefinitionTest : public ::testing::TestWithParam<GunFile> {};

// A gun fires at most once every fireRate seconds: no rate, or none at all, is a content error.
TEST_P(GunDefinitionTest, FireRateIsAtLeastOneHundredthOfASecond) {
    RegisterGameTypes();
    auto source = std::make_unique<sk::MemorySource>();
    source->Add("build.json", R"({"scenes": []})");
    source->Add("assets/guns/g.json", GetParam().json);
    sk::ContentErrors errors;
    auto content = sk::Content::Load(std::move(source), errors);
    // Loading the content raises no error even for a bad gun; the errors checked below come from
    // FindAsset.
    ASSERT_TRUE(errors.empty());
    sk::Asset* gun = content->FindAsset("guns/g", errors);
    if (std::string(GetParam().error).empty()) {
        ASSERT_TRUE(errors.empty()) << errors.front().ToString();
        ASSERT_NE(dynamic_cast<GunSO*>(gun), nullptr);
        return;
    }
    // Must stop the test on a mismatch, since errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ToString(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Guns, GunDefinitionTest,
    ::testing::Values(
        GunFile{"zero", R"({"type": "GunSO", "fireRate": 0})",
                "content/assets/guns/g.json: /fireRate: expected at least 0.01, got 0"},
        GunFile{"left out", R"({"type": "GunSO", "damageAmount": 10})",
                "content/assets/guns/g.json: /fireRate: expected at least 0.01, got nothing"},
        GunFile{"on the bound", R"({"type": "GunSO", "fireRate": 0.01})", ""}),
    [](const ::testing::TestParamInfo<GunFile>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "left out"
        // becomes "left_out". The cast keeps isalnum defined for negative char values.
        std::string name;
        for (char c : std::string(info.param.what)) {
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

}  // namespace
}  // namespace skirmish

// A box's hit counts are refused, as `skirmish check` does, where content breaks their limits: each
// count from 5 to 30, and the largest count drawn must have a number display of its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/content/content_source.h"
#include "game/game_types.h"

namespace skirmish {
namespace {

// A box template with `entries` number displays and the given count fields.
std::string BoxTemplate(int entries, const std::string& counts) {
    // Builds two matching lists: two entries give the references "#n0", "#n1" and the children
    // with ids "n0", "n1". A comma goes before each item but the first, as JSON allows none at the
    // end.
    std::string numbers;
    std::string children;
    for (int k = 0; k < entries; ++k) {
        numbers += (k ? ", " : "") + std::string("\"#n") + std::to_string(k) + "\"";
        children += (k ? ", " : "") + std::string("{\"id\": \"n") + std::to_string(k) + "\"}";
    }
    // The count fields are inserted as they are into the component's object, so they must be valid
    // JSON members without a comma at the end.
    return R"({"components": [{"type": "BoxItemController", "numbers": [)" + numbers + "], " +
           counts + "}], \"children\": [" + children + "]}";
}

// Loads a project holding just this template and returns each error as text. Loading and
// LoadEverything write to the same list, so the result covers both.
std::vector<std::string> Errors(const std::string& boxTemplate) {
    RegisterGameTypes();
    auto source = std::make_unique<sk::MemorySource>();
    source->Add("build.json", R"({"scenes": []})");
    source->Add("templates/box.json", boxTemplate);
    sk::ContentErrors errors;
    sk::Content::Load(std::move(source), errors)->LoadEverything(errors);
    std::vector<std::string> lines;
    for (const sk::ContentError& e : errors) {
        lines.push_back(e.ToString());
    }
    return lines;
}

// One template and the single error it must give.
struct CountCase {
    const char* what;
    int entries;
    const char* counts;
    const char* error;  // after "content/templates/box.json: /components/0/"; empty: accepted
};

// Lets GoogleTest print a failing case by its description.
void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.what;
}

class BoxContentTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(BoxContentTest, HitCountsOutsideTheirLimitsAreRefusedAtTheirField) {
    const CountCase& c = GetParam();
    // The whole list is compared, so a refused case must give this one error and no other, and an
    // accepted case none.
    const std::vector<std::string> expected =
        *c.error ? std::vector<std::string>{std::string("content/templates/box.json: "
                                                        "/components/0/") +
                                            c.error}
                 : std::vector<std::string>{};
    EXPECT_EQ(Errors(BoxTemplate(c.entries, c.counts)), expected);
}

// With different bounds the largest count drawn is one below maxCounts: 5 and 8 draw up to 7 and
// need 7 displays, so 6 displays allow a maxCounts of 7 at most. Equal bounds draw that very
// number, so 30 and 30 need 30 displays, and the error is then reported at minCounts.
INSTANTIATE_TEST_SUITE_P(
    Counts, BoxContentTest,
    ::testing::Values(
        CountCase{"counts 5 to 7 on 7 displays", 7, R"("minCounts": 5, "maxCounts": 8)", ""},
        CountCase{"counts 30 on 30 displays", 30, R"("minCounts": 30, "maxCounts": 30)", ""},
        CountCase{"minCounts below 5", 10, R"("minCounts": 4, "maxCounts": 8)",
                  "minCounts: expected from 5 to 30, got 4"},
        CountCase{"maxCounts above 30", 30, R"("minCounts": 5, "maxCounts": 31)",
                  "maxCounts: expected from 5 to 30, got 31"},
        CountCase{"bounds reversed", 10, R"("minCounts": 8, "maxCounts": 6)",
                  "maxCounts: expected at least minCounts (8), got 6"},
        CountCase{"a count with no display", 6, R"("minCounts": 5, "maxCounts": 8)",
                  "maxCounts: expected at most 7 (one more than the 6 entries of numbers), got 8"},
        CountCase{"equal bounds with no display", 5, R"("minCounts": 6, "maxCounts": 6)",
                  "minCounts: expected at most 5 (the entries of numbers), got 6"}));

}  // namespace
}  // namespace skirmish

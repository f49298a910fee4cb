// A file that cannot be used is one fault: it is reported once, at the file, however many
// places refer to it; a caller who asks for it later still hears why it gets nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/content/content_test_types.h"

namespace sk::test {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

TEST(BrokenFile, IsReportedOnceAtTheFileNotAtEachReference) {
    std::unique_ptr<Content> content;
    const auto errors = LoadErrors({{"scenes/a.json", R"({"objects": [
             {"components": [{"type": "Sentry", "badge": "asset:bad"}]},
             {"components": [{"type": "Sentry", "badge": "asset:bad"}]},
             {"template": "template:t"}, {"template": "template:t"},
             {"components": [{"type": "Sentry", "shell": "template:t"}]}]})"},
                                    {"assets/bad.json", R"({"type": "sprite",)"},
                                    {"templates/t.json", "{\"name\": 1e400}"}},
                                   &content);
    EXPECT_THAT(errors,
                UnorderedElementsAre("content/assets/bad.json: parse error at line 1, column 19: "
                                     "syntax error while parsing object key - unexpected end of "
                                     "input; expected string literal",
                                     "content/templates/t.json: /name: expected a number from "
                                     "-1.8e308 to 1.8e308, got 1e400"));

    ContentErrors later;
    EXPECT_EQ(content->FindAsset("bad", later), nullptr);
    EXPECT_EQ(content->FindTemplate("t", later), nullptr);
    std::vector<std::string> lines;
    for (const ContentError& e : later) {
        lines.push_back(e.ToString());
    }
    EXPECT_THAT(lines,
                ElementsAre("asset \"bad\" could not be read", "template \"t\" could not be read"));
}

}  // namespace
}  // namespace sk::test

// Checks that tie a component's fields together run on each entry once its fields are read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/transform.h"
#include "tests/engine/content/content_test_types.h"

namespace sk::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Two bounds and a list of marks: the upper bound may not pass the last mark.
class Span final : public Component {
  public:
    int low = 1;
    int high = 2;
    std::vector<Ref<Transform>> marks;
    static void Describe(Schema<Span>& s) {
        s.Field("low", &Span::low);
        s.Field("high", &Span::high);
        s.Field("marks", &Span::marks);
        s.Check([](const Span& span, std::vector<FieldProblem>& problems) {
            if (span.low > span.high) {
                problems.push_back({"high", "expected at least low"});
            }
            if (span.high > static_cast<int>(span.marks.size())) {
                problems.push_back({"marks", "expected a mark up to high"});
            }
        });
    }
};

std::vector<std::string> Errors(const std::vector<std::pair<std::string, std::string>>& files) {
    TypeRegistry::Add<Span>("Span");
    return LoadErrors(files);
}

constexpr const char* kSpanTemplate =
    R"({"id": "s", "components": [{"type": "Span", "marks": ["#s", "#s"]}]})";

TEST(FieldCheckTest, AnEntryBreakingTheCheckIsRefusedAtTheNamedField) {
    EXPECT_THAT(Errors({{"scenes/a.json",
                         R"({"objects": [{"components": [{"type": "Span", "low": 3}]}]})"}}),
                ElementsAre("content/scenes/a.json: /objects/0/components/0/high: expected at "
                            "least low",
                            "content/scenes/a.json: /objects/0/components/0/marks: expected a "
                            "mark up to high"));
}

TEST(FieldCheckTest, SameFileReferencesCountByTheLengthOfTheirList) {
    EXPECT_THAT(
        Errors({{"templates/span.json", kSpanTemplate}, {"scenes/a.json", R"({"objects": []})"}}),
        IsEmpty());
}

std::string SpanPlacement(const std::string& fields) {
    return R"({"objects": [{"template": "template:span", "components": [{"type": "Span", )" +
           fields + "}]}]}";
}

// The placement's values sit over the template's, and the whole is checked where it is placed:
// the template's two marks allow a high of 2, not 3.
TEST(FieldCheckTest, APlacementIsCheckedWithTheTemplatesValuesUnderItsOwn) {
    EXPECT_THAT(Errors({{"templates/span.json", kSpanTemplate},
                        {"scenes/a.json", SpanPlacement(R"("low": 2, "high": 2)")}}),
                IsEmpty());
    EXPECT_THAT(Errors({{"templates/span.json", kSpanTemplate},
                        {"scenes/a.json", SpanPlacement(R"("low": 3, "high": 3)")}}),
                ElementsAre("content/scenes/a.json: /objects/0/components/0/marks: expected a "
                            "mark up to high"));
}

}  // namespace
}  // namespace sk::test

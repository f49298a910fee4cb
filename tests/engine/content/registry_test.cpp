/*
 * Checks the type registry that the content loader relies on, using the test component and asset
 * types: field defaults as JSON text, lookup by name, C++ type or instance, and methods called by
 * name. Registration is global and may be repeated, so each test registers the types itself and
 * can run alone or in any order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "tests/engine/content/content_test_types.h"

namespace sk::test {
namespace {

TEST(TypeRegistry, DescribesFieldsWithTheirDefaults) {
    RegisterTestTypes();
    const TypeInfo* info = TypeRegistry::Find("Sentry");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->category, TypeCategory::Component);
    std::vector<std::pair<std::string, std::string>> defaults;
    for (const FieldInfo& f : info->fields()) {
        defaults.emplace_back(f.name, f.defaultJson);
    }
    // A superset check, so Sentry may gain fields without breaking the test. Vectors, references
    // and lists have defaults in JSON form too.
    EXPECT_THAT(defaults, ::testing::IsSupersetOf({std::pair<std::string, std::string>{"ammo", "3"},
                                                   {"range", "2.5"},
                                                   {"callsign", "\"alpha\""},
                                                   {"aim", "[0.0,0.0,1.0]"},
                                                   {"stance", "\"Idle\""},
                                                   {"buddy", "null"},
                                                   {"route", "[]"},
                                                   {"onAlarm", "[]"}}));
    const FieldInfo* route = info->FindField("route");
    ASSERT_NE(route, nullptr);
    ASSERT_EQ(route->type->kind, FieldKind::List);
    // Follows the list's element type into its record, whose fields carry defaults of their own.
    EXPECT_EQ(route->type->element->record->Find("wait")->defaultJson, "0.5");
}

TEST(TypeRegistry, FindsTypesByNameTypeAndInstance) {
    RegisterTestTypes();
    const size_t count = TypeRegistry::All().size();
    // A second registration must neither add entries nor replace the set, so the count stays the
    // same.
    RegisterTestTypes();  // again: nothing new
    EXPECT_EQ(TypeRegistry::All().size(), count);
    EXPECT_EQ(TypeRegistry::Find(typeid(Beacon)), TypeRegistry::Find("Beacon"));
    EXPECT_EQ(TypeRegistry::Find("sprite")->category, TypeCategory::Asset);
    EXPECT_EQ(TypeRegistry::Find("Turret"), nullptr);
    Prize prize;
    EXPECT_EQ(TypeInfo::Of(prize), TypeRegistry::Find("prize"));
}

TEST(TypeRegistry, MethodsAreCallableByNameThroughTheMethodTable) {
    RegisterTestTypes();
    const TypeInfo* info = TypeRegistry::Find("Sentry");
    ASSERT_NE(info->FindMethod("Reload"), nullptr);
    EXPECT_EQ(info->FindMethod("Reload")->arg, ArgKind::Int);
    EXPECT_EQ(info->FindMethod("Say")->arg, ArgKind::String);
    EXPECT_EQ(info->FindMethod("Fire")->arg, ArgKind::None);

    // The journal is shared by all tests, so older entries have to go first.
    Journal().clear();
    Engine engine;
    auto* s = engine.CreateObject("S")->AddComponent<Sentry>();
    // The delay of 0.01 is shorter than the 0.02 frame below, so one frame is enough for the call
    // to fall due.
    s->CallAfter("Fire", 0.01f);
    engine.Frame(0.02f);
    EXPECT_THAT(Journal(), ::testing::Contains("S.Fire"));
    EXPECT_EQ(s->shots, 1);
}

}  // namespace
}  // namespace sk::test

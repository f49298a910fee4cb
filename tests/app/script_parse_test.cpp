/*
 * JSON text goes through ParseScript, which fills a Script and a list of errors and returns
 * whether it succeeded. One test follows a good script into its steps, with their times, actions
 * and places. The others feed in broken text and expect a single error that starts with the file
 * name and place, and that stays printable whatever bytes it quotes.
 */
#include <gtest/gtest.h>

#include "app/sim/script.h"

namespace sk {
namespace {

TEST(ScriptParseTest, ReadsStepsInOrderWithTheirFields) {
    Script script;
    std::vector<std::string> errors;
    ASSERT_TRUE(ParseScript(R"({"steps": [
        // comments are allowed
        {"at": 0.5, "do": "click", "object": "Canvas/Start"},
        {"do": "probe", "target": {"type": "T"}, "field": "f"},
        {"at": 2, "do": "quit"}]})",
                            "s.json", script, errors));
    ASSERT_EQ(script.steps.size(), 3u);
    EXPECT_EQ(script.steps[0].action, "click");
    // The step keeps its JSON object, so fields that belong to one action can be looked up by
    // name.
    EXPECT_EQ(script.steps[0].step["object"], "Canvas/Start");
    EXPECT_DOUBLE_EQ(script.steps[1].at, 0.5);  // no time: with the step before
    EXPECT_DOUBLE_EQ(script.steps[2].at, 2.0);
    // The place counts from zero, so the third step is /steps/2.
    EXPECT_EQ(script.steps[2].where, "/steps/2");
}

TEST(ScriptParseTest, MalformedScriptsNameTheFileAndPlace) {
    struct Case {
        const char* text;
        const char* error;
    };
    // A negative time and a time that is text give the same message. In the last row the times run
    // 2 then 1, and the error points at the later step's "at".
    const Case cases[] = {
        {"{", "s.json: not valid JSON"},
        {R"({"stepz": []})", "s.json: expected an object with a list \"steps\""},
        {R"({"steps": [3]})", "s.json: /steps/0: expected an object"},
        {R"({"steps": [{"at": "soon", "do": "quit"}]})",
         "s.json: /steps/0/at: expected a number of seconds >= 0"},
        {R"({"steps": [{"at": -1, "do": "quit"}]})",
         "s.json: /steps/0/at: expected a number of seconds >= 0"},
        {R"({"steps": [{"at": 1}]})", "s.json: /steps/0/do: expected the action's name"},
        {R"({"steps": [{"at": 2, "do": "quit"}, {"at": 1, "do": "quit"}]})",
         "s.json: /steps/1/at: steps must be in time order"},
    };
    for (const Case& c : cases) {
        Script script;
        std::vector<std::string> errors;
        EXPECT_FALSE(ParseScript(c.text, "s.json", script, errors)) << c.text;
        ASSERT_EQ(errors.size(), 1u) << c.text;
        // rfind with position 0 matches at the start and nowhere else, so this is a prefix test:
        // the message may go on with further detail.
        EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
    }
}

TEST(ScriptParseTest, AParseErrorQuotesTheBytesItReadEscaped) {
    Script script;
    std::vector<std::string> errors;
    // The byte 0xff cannot occur in valid UTF-8, so the parser has to stop on it and quote it.
    EXPECT_FALSE(ParseScript("{\"steps\": [\xff\x1b]}", "s.json", script, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\\xff"), std::string::npos) << errors[0];
    // Printable ASCII runs from 0x20 to 0x7e. A raw 0xff fails either way: it is negative where
    // char is signed, and 255 where it is not.
    for (const char c : errors[0]) {
        EXPECT_TRUE(c >= 0x20 && c < 0x7f) << errors[0];
    }
}

}  // namespace
}  // namespace sk

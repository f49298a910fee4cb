/*
 * Checks the log's on/off switch by capturing stderr around the same two messages, first with
 * logging enabled, then with it disabled.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>

namespace sk {
namespace {

class LogTest : public testing::Test {
  protected:
    // The switch is static and outlives the test, so it is turned back on even when an assertion
    // fails halfway.
    void TearDown() override { Log::SetEnabled(true); }
};

TEST_F(LogTest, WritesWhenEnabledAndNothingWhenSwitchedOff) {
    EXPECT_TRUE(Log::Enabled());  // on by default

    testing::internal::CaptureStderr();
    Log::Info("level loaded");
    Log::Warning("no spawn points");
    const std::string enabledOutput = testing::internal::GetCapturedStderr();
    EXPECT_NE(enabledOutput.find("level loaded"), std::string::npos);
    EXPECT_NE(enabledOutput.find("no spawn points"), std::string::npos);

    Log::SetEnabled(false);
    EXPECT_FALSE(Log::Enabled());
    testing::internal::CaptureStderr();
    Log::Info("level loaded");
    Log::Warning("no spawn points");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace sk

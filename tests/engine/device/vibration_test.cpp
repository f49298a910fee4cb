/*
 * Sends vibration requests and records what arrives at the shared signal behind them. The fixture
 * connects a listener before each test and removes it afterwards, so a test sees its own requests
 * alone.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/device/vibration.h"

namespace sk {
namespace {

// Listens to the sink for the length of a test.
class VibrationTest : public ::testing::Test {
  protected:
    std::vector<int> heard;
    ConnectionId connection = 0;

    void SetUp() override {
        connection = Vibration::Requests().Connect([this](int ms) { heard.push_back(ms); });
    }
    // The callback holds a pointer to this fixture, and the signal outlives it.
    void TearDown() override { Vibration::Requests().Disconnect(connection); }
};

TEST_F(VibrationTest, EveryRequestReachesTheSinkInOrder) {
    Vibration::Vibrate(10);
    Vibration::Vibrate(5);
    Vibration::Vibrate(0);
    EXPECT_EQ(heard, (std::vector<int>{10, 5, 0}));
}

TEST_F(VibrationTest, EveryListenerHearsEachRequest) {
    std::vector<int> second;
    const ConnectionId id =
        Vibration::Requests().Connect([&second](int ms) { second.push_back(ms); });
    Vibration::Vibrate(10);
    // The listener refers to a local vector, and the request after this must reach the fixture's
    // listener alone.
    Vibration::Requests().Disconnect(id);
    Vibration::Vibrate(5);
    EXPECT_EQ(heard, (std::vector<int>{10, 5}));
    EXPECT_EQ(second, (std::vector<int>{10}));
}

TEST_F(VibrationTest, NegativeRequestsAreRefusedAndHugeOnesCapped) {
    testing::internal::CaptureStderr();
    Vibration::Vibrate(-3);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Vibration.Vibrate"), std::string::npos) << said;
    Vibration::Vibrate(int64_t{1} << 40);
    // The single entry shows both rules: -3 never arrived, and 2^40 was cut to the largest int.
    EXPECT_EQ(heard, (std::vector<int>{std::numeric_limits<int>::max()}));
}

}  // namespace
}  // namespace sk

/*
 * Shakes a camera pose with sums of sines, one channel for each position axis and each rotation
 * axis. Shake advances the stored time, samples the six channels at that moment and applies the
 * results to the pose it was given. No random numbers are involved, so the same sequence of calls
 * gives the same shake.
 */
#include "engine/camera/camera_noise.h"

#include <cmath>
#include <numbers>

namespace sk {
namespace {

// Per channel (three of position, three of rotation): each sums three sines whose frequency
// ratios are far from whole numbers, so the shake never visibly repeats.
constexpr double kRatios[3] = {1.0, 2.137, 4.419};
constexpr double kWeights[3] = {1.0, 0.5, 0.25};
constexpr double kWeightSum = 1.75;
constexpr double kPhases[6][3] = {
    {0.0, 1.3, 4.1}, {2.2, 0.4, 5.3}, {4.7, 3.1, 0.9},
    {1.1, 5.9, 2.6}, {3.4, 2.0, 4.8}, {5.6, 4.4, 1.7},
};

// In -1..1.
double Channel(int channel, double cycles) {
    double sum = 0;
    for (int i = 0; i < 3; ++i) {
        sum += kWeights[i] *
               std::sin(2 * std::numbers::pi * kRatios[i] * cycles + kPhases[channel][i]);
    }
    return sum / kWeightSum;
}

}  // namespace

CameraPose CameraNoise::Shake(CameraPose pose, float deltaTime) {
    if (amplitudeGain == 0 || frequencyGain == 0) {
        return pose;
    }
    // The gain scales each time step, not the total, so changing it mid-shake alters the speed
    // without a jump in the sines.
    time_ += static_cast<double>(deltaTime) * frequencyGain;
    const double cycles = time_ * frequency;
    auto at = [cycles](int channel, float amplitude) {
        return static_cast<float>(Channel(channel, cycles) * amplitude);
    };
    const float move = positionAmplitude * amplitudeGain;
    const float turn = rotationAmplitude * amplitudeGain;
    const Vector3 offset(at(0, move), at(1, move), at(2, move));
    const Quaternion tilt = Quaternion::Euler(at(3, turn), at(4, turn), at(5, turn));
    // The offset is turned into world axes by the unshaken rotation; the tilt multiplies on the
    // right so that it turns about the camera's own axes.
    return {pose.position + pose.rotation * offset, pose.rotation * tilt};
}

void CameraNoise::Describe(Schema<CameraNoise>& s) {
    s.Field("amplitudeGain", &CameraNoise::amplitudeGain).Min(0);
    s.Field("frequencyGain", &CameraNoise::frequencyGain).Min(0);
    s.Field("positionAmplitude", &CameraNoise::positionAmplitude);
    s.Field("rotationAmplitude", &CameraNoise::rotationAmplitude);
    s.Field("frequency", &CameraNoise::frequency);
}

}  // namespace sk

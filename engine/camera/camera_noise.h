// The noise stage of a virtual camera: a deterministic shake of the live pose, made of a few
// sines per axis at fixed, unrelated frequencies (the same shake in every run). It sits on the
// virtual camera's object and the selector applies it while that camera is live.
#pragma once

#include "engine/camera/camera_pose.h"
#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace sk {

class CameraNoise : public Component {
  public:
    float amplitudeGain = 1;         // scales both amplitudes; 0: no shake
    float frequencyGain = 1;         // scales how fast the shake runs; 0: no shake
    float positionAmplitude = 0.1f;  // world units at gain 1, along the camera's own axes
    float rotationAmplitude = 1;     // degrees at gain 1, about the camera's own axes
    float frequency = 8;             // cycles per second of the slowest sine at gain 1

    // Advances the shake by deltaTime * frequencyGain and returns the pose shaken. Either gain
    // at 0 returns the pose untouched: a shake frozen mid-swing would tilt the view for good.
    CameraPose Shake(CameraPose pose, float deltaTime);

    static void Describe(Schema<CameraNoise>& s);

  private:
    double time_ = 0;  // shake time in seconds at gain 1
};

}  // namespace sk

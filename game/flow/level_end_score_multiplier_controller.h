// The needle of the level-completed screen: it swings over the dial's multiplier zones from
// level completion on; its stop button awards the multiplier under it, sends a coin shower to
// the score counter and goes on to the next level one second after the last coin.
#pragma once

#include "engine/content/schema.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace skirmish {

class LevelEndScoreMultiplierController : public sk::Component {
  public:
    bool isStart = false;  // the needle is swinging
    float a = -2;          // degrees per frame; its sign is the direction, kept across uses

    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;

    void StartTimer();
    void StopTimer();
    sk::TimedRoutine TimerStarted();
    void MultiplierPreview(int multiplier);
    // The stop button: the award for the zone under the needle.
    void ScoreMultiplier();
    sk::TimedRoutine ScoreMultiplier(int multiplier);

    // Degrees from rest, 0 up to (not including) 360; just below 360 is the other side.
    float angle() const { return angle_; }
    void setAngle(float degrees);

    // The zone's multiplier for an angle: previewed while swinging, awarded when stopped.
    static int PreviewMultiplier(float z);
    static int AwardMultiplier(float z);

    static void Describe(sk::Schema<LevelEndScoreMultiplierController>& s);

  private:
    // Kept as a number: read back from a rotation, many small steps would drift off the
    // zone edges.
    float angle_ = 0;
    sk::Vector3 rest_;  // the authored x and y angles, which the swing leaves alone
};

}  // namespace skirmish

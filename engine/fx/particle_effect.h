// A particle effect's timeline: it plays for `duration` seconds of scaled time, once or in a
// loop, and when a single play ends its stop action runs. The particles themselves are the
// window's business; this is what the game sees of them.
#pragma once

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace sk {

enum class StopAction {
    None,
    Disable,  // deactivates the effect's object, as pooled effects expect
    Destroy,  // destroys the effect's object at the end of the frame
};
void Describe(EnumSchema<StopAction>& s);

class ParticleEffect : public Component {
  public:
    float duration = 1;         // seconds of scaled time per play; 0 or less ends it at once
    bool loop = false;          // plays again from the start instead of ending
    bool playOnEnabled = true;  // plays each time the component becomes active and enabled
    StopAction stopAction = StopAction::None;

    bool playing() const { return playing_; }
    // Seconds into the current play; the duration once a play has run out.
    float time() const { return static_cast<float>(time_); }

    // Starts from time 0; nothing changes if it is already playing.
    void Play();
    // Ends the play at once and runs the stop action, as a play that ran out does.
    void Stop();

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    static void Describe(Schema<ParticleEffect>& s);

  private:
    void Finish();

    double time_ = 0;  // double: many float frames still add up to the duration exactly
    bool playing_ = false;
};

}  // namespace sk

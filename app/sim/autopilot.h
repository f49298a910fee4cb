// A player that never tires: plays the game through the joystick and the buttons only, from what
// the screen shows. Each frame it may move the stick; it looks and decides a few times a second
// and presses buttons after a person's reaction time. Its own random draws come from its seed,
// so a run is the same for the same seed.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/sim/autopilot_choice.h"
#include "app/sim/autopilot_eyes.h"
#include "app/sim/trace.h"

namespace sk {

class Engine;

// What one level looked like from the player's seat, up to its first end screen.
struct LevelFigures {
    bool ended = false;
    bool won = false;
    double seconds = 0;     // game time from the end of the countdown to the end screen
    int kills = 0;          // the kill counter at the end
    int damageTaken = 0;    // every drop of the player's health label, added up
    float moneyEarned = 0;  // the score counter's rise during play
    std::vector<std::string> gunsPicked;  // guns that appeared on the weapon buttons, in order
};

class Autopilot {
  public:
    Autopilot(Engine& engine, Trace& trace, uint64_t seed);

    // Before each frame, with the game time. It looks a few times a second; between looks the
    // stick stays where it is.
    void Step(double now);

    // The levels played so far; the last one may still be running.
    const std::vector<LevelFigures>& levels() const { return levels_; }

  private:
    void Decide(double now);
    void OnScreen(double now);
    void Play(double now);
    void Steer(double now, Vector3 goal);
    void ForgetGivenUp(double now);
    void NoticeStuck(double now);
    void PaceRetreat(double now);
    void Joystick(float x, float y);
    // Presses the button once the reaction time since its screen appeared has passed.
    bool PressWhenReady(double now, SceneObject* button);
    void Record(double now);
    Vector3 WanderGoal();

    Engine& engine_;
    Trace& trace_;
    AutopilotEyes eyes_;
    std::mt19937_64 random_;
    Sight sight_;
    Choice choice_;
    Screen lastScreen_ = Screen::kNone;
    double screenSince_ = 0;
    double reaction_ = 0;  // seconds it waits before pressing on this screen
    double nextLook_ = 0;
    const SceneObject* lastPressed_ = nullptr;  // compared, never followed
    double lastPressAt_ = 0;
    double playStart_ = -1;
    bool shopVisited_ = false;
    bool shopDone_ = false;
    int shopStep_ = 0;
    int lastHealth_ = -1;
    float playScore_ = 0;
    float stickX_ = 0, stickY_ = 0;
    // Standing without any opponent's health falling: it is behind cover, walk on a little.
    double standingSince_ = -1;
    int standingHealthSum_ = 0;
    double closeInUntil_ = -1;
    int lastPulse_ = -1;  // the opponents' and its own health added up
    double quietSince_ = 0;
    double roamUntil_ = -1;
    Vector3 goal_;  // where it walks
    double retreatSince_ = -1;
    Choice retreat_;  // the retreat under way
    double retreatBlockedUntil_ = 0;
    Vector3 stuckAt_;
    double stuckSince_ = 0;
    Vector3 wander_;
    bool hasWander_ = false;
    struct GivenUp {
        Vector3 where;
        double until;
    };
    std::vector<GivenUp> givenUp_;
    std::vector<LevelFigures> levels_;
};

}  // namespace sk

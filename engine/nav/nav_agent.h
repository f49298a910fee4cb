// An agent that walks its object over the navigation mesh toward a destination, around
// obstacles and other agents. It moves in the Navigation step of each frame, in scaled time
// (standing still at time scale 0), and keeps its object's feet on the floor (an agent on a
// y = 0 floor is at y = 0).
//
// While it is in the crowd the agent owns its object's position: a position set from outside
// between steps is taken as a teleport, and the agent carries on from there.
#pragma once

#include <cstdint>

#include "engine/content/schema.h"
#include "engine/core/math.h"
#include "engine/nav/crowd_handle.h"
#include "engine/scene/component.h"

namespace sk {

class NavWorld;

// How the last destination given can be reached.
enum class NavPathStatus : uint8_t {
    kComplete,  // the path reaches it (also while it is being computed, and at rest)
    kPartial,   // the path ends at the nearest point it can reach, short of the destination
    kNone,      // no path at all: off the mesh beyond the search, or the agent is not on it
};

class NavAgent : public Component {
  public:
    // Settings, read at every Navigation step. A bad value (negative, not finite, a height of
    // 0) is reported once and the last good one kept.
    float speed = 3.5f;            // top speed, world units per second
    float acceleration = 8.f;      // world units per second squared
    float angularSpeed = 120.f;    // turning speed when updateRotation, degrees per second
    float stoppingDistance = 0.f;  // stops this far from the end of its path, world units
    // Avoidance radius, world units; 0.001 lets other agents walk through this one.
    // Walls keep agents at the mesh's build radius whatever this is.
    float radius = 0.5f;
    float height = 2.f;          // world units
    bool updateRotation = true;  // turns the body toward its velocity; false never turns it

    // Heads for the mesh point nearest `target` (searched up to 25 units sideways and 10 up and
    // down). A target within 1 cm of the agent's own position stops it at once: velocity zero,
    // no slowing down. The destination it is already on the way to changes nothing.
    void SetDestination(Vector3 target);
    // The last target given; the agent's position when first enabled until then.
    Vector3 destination() const { return destination_; }

    // While hasPath: the length of the path still to go (the sum of its straight segments) to
    // its end: the destination, or the nearest point it can reach. While pathPending: the
    // straight-line distance to the destination. At rest, the value it had when the agent
    // stopped: <= stoppingDistance on arrival, 0 after a stop, +infinity when no path was found.
    float remainingDistance() const;
    // Asked for a path and has none yet (also while no mesh is built, or while disabled).
    bool pathPending() const { return state_ == State::kPending; }
    // Following a path to its destination.
    bool hasPath() const { return state_ == State::kMoving; }
    // At rest: never sent anywhere, stopped, arrived, or no path found.
    bool isStopped() const { return state_ == State::kIdle; }
    // Whether the destination can be reached: a caller waiting for arrival must give up on kNone,
    // where the agent rests with remainingDistance +infinity for good.
    NavPathStatus pathStatus() const { return pathStatus_; }
    // World units per second, as of the last Navigation step; zero while out of the crowd.
    Vector3 velocity() const { return velocity_; }

    void OnEnabled() override;
    void OnDisabled() override;

    static void Describe(Schema<NavAgent>& s);

  private:
    friend class NavWorld;
    enum class State : uint8_t { kIdle, kPending, kMoving };

    // At rest, with `remaining` reported from now on.
    void Settle(float remaining);

    // The engine's world while enabled; services outlive every object.
    NavWorld* world_ = nullptr;
    nav::CrowdHandle slot_;
    Vector3 destination_;
    Vector3 velocity_;
    Vector3 placed_;  // where the last step put the object
    float remaining_ = 0;
    State state_ = State::kIdle;
    NavPathStatus pathStatus_ = NavPathStatus::kComplete;
    bool destinationSet_ = false;
    bool reportedBadSettings_ = false;
};

}  // namespace sk

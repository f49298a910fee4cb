// The trigger notices: touching pairs found among the broadphase's candidate pairs, diffed
// step to step into exits and enters. Internal: includes Bullet.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/internal/body.h"

namespace sk::detail {

class TriggerPairs {
  public:
    // This step's touching pairs from the broadphase's candidates, and what changed.
    void Update(btOverlappingPairCache& candidates);
    // Exits first, then enters. Notices that name a collider which has left the world since
    // Update are dropped.
    void Deliver();
    // The body leaves the world: its pairs go without a notice.
    void Forget(const Body& body);

  private:
    struct Contact {
        Body* first;   // the earlier joiner
        Body* second;  // the later joiner
        uint64_t firstJoin;
        uint64_t secondJoin;
    };
    static bool Before(const Contact& a, const Contact& b);
    static bool Live(const Contact& c);

    std::vector<Contact> touching_;  // sorted by Before
    std::vector<Contact> next_;
    std::vector<Contact> exits_;
    std::vector<Contact> enters_;
};

}  // namespace sk::detail

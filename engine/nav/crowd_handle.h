// An agent's place in the crowd. Crowd slots are reused once freed, so a handle also carries
// the slot's generation when it was given: a stale handle finds nothing.
#pragma once

#include <cstdint>

namespace sk::nav {

struct CrowdHandle {
    int index = -1;  // -1: not in the crowd
    uint32_t generation = 0;
};

}  // namespace sk::nav

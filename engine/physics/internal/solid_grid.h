// The solid bodies (movers and solid boxes) by the square columns of the floor plan they stand
// in: what a mover's sweep may meet, found without walking the triggers and bullets around it.
// Columns are hashed into a fixed set of buckets, so the plan needs no bounds; a body wider
// than a few columns (a floor) sits in one list that every query walks.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/internal/body.h"

namespace sk::detail {

class SolidGrid {
  public:
    SolidGrid();

    // The body's bounds must be up to date.
    void Insert(Body& body);
    void Remove(Body& body);
    // After the body's bounds changed.
    void Update(Body& body);

    // Calls visit(Body&) once for every body of the grid whose bounds touch `area`.
    template <class Visit>
    void Query(const geom::Aabb& area, Visit&& visit);

  private:
    static GridPlace PlaceOf(const geom::Aabb& bounds);
    static uint32_t Bucket(int x, int z);
    void Add(Body& body, const GridPlace& place);
    void Take(Body& body);

    std::vector<std::vector<Body*>> buckets_;
    std::vector<Body*> wide_;
    uint64_t query_ = 0;
};

template <class Visit>
void SolidGrid::Query(const geom::Aabb& area, Visit&& visit) {
    const uint64_t query = ++query_;
    auto meet = [&](Body* body) {
        if (body->seen != query) {
            body->seen = query;
            if (geom::Overlap(body->bounds, area)) {
                visit(*body);
            }
        }
    };
    for (Body* body : wide_) {
        meet(body);
    }
    const GridPlace place = PlaceOf(area);
    if (place.wide) {
        for (const std::vector<Body*>& bucket : buckets_) {
            for (Body* body : bucket) {
                meet(body);
            }
        }
        return;
    }
    for (int x = place.x0; x <= place.x1; ++x) {
        for (int z = place.z0; z <= place.z1; ++z) {
            for (Body* body : buckets_[Bucket(x, z)]) {
                meet(body);
            }
        }
    }
}

}  // namespace sk::detail

#include "engine/physics/internal/solid_grid.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace sk::detail {
namespace {

// A mover's sweep spans one to four columns; a crowd puts a few bodies in each.
constexpr float kCell = 2.f;         // world units, the side of a column
constexpr float kMaxCells = 64;      // columns a body may span before it counts as wide
constexpr float kFarCell = 1e8f;     // cell indices stay well inside int
constexpr uint32_t kBuckets = 4096;  // a power of two

}  // namespace

SolidGrid::SolidGrid() : buckets_(kBuckets) {}

// Anything the columns cannot hold (too wide, too far, not a number) is wide.
GridPlace SolidGrid::PlaceOf(const geom::Aabb& bounds) {
    const float x0 = std::floor(bounds.min.x / kCell), x1 = std::floor(bounds.max.x / kCell);
    const float z0 = std::floor(bounds.min.z / kCell), z1 = std::floor(bounds.max.z / kCell);
    GridPlace place;
    place.placed = true;
    const bool fits = (x1 - x0 + 1) * (z1 - z0 + 1) <= kMaxCells && std::abs(x0) < kFarCell &&
                      std::abs(z0) < kFarCell && x1 >= x0 && z1 >= z0;
    if (!fits) {
        place.wide = true;
        return place;
    }
    place.x0 = static_cast<int>(x0);
    place.x1 = static_cast<int>(x1);
    place.z0 = static_cast<int>(z0);
    place.z1 = static_cast<int>(z1);
    return place;
}

uint32_t SolidGrid::Bucket(int x, int z) {
    return (static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(z) * 19349663u) &
           (kBuckets - 1);
}

void SolidGrid::Insert(Body& body) {
    assert(!body.place.placed && "a body is in the grid twice");
    Add(body, PlaceOf(body.bounds));
}

void SolidGrid::Remove(Body& body) {
    assert(body.place.placed && "a body leaves a grid it is not in");
    Take(body);
    body.place = {};
}

void SolidGrid::Update(Body& body) {
    const GridPlace now = PlaceOf(body.bounds);
    const GridPlace& was = body.place;
    if (now.wide == was.wide && (now.wide || (now.x0 == was.x0 && now.x1 == was.x1 &&
                                              now.z0 == was.z0 && now.z1 == was.z1))) {
        return;
    }
    Take(body);
    Add(body, now);
}

void SolidGrid::Add(Body& body, const GridPlace& place) {
    body.place = place;
    if (place.wide) {
        wide_.push_back(&body);
        return;
    }
    for (int x = place.x0; x <= place.x1; ++x) {
        for (int z = place.z0; z <= place.z1; ++z) {
            buckets_[Bucket(x, z)].push_back(&body);
        }
    }
}

void SolidGrid::Take(Body& body) {
    const GridPlace& place = body.place;
    auto drop = [&body](std::vector<Body*>& list) {
        const auto it = std::find(list.begin(), list.end(), &body);
        assert(it != list.end() && "a body is missing from its grid column");
        *it = list.back();
        list.pop_back();
    };
    if (place.wide) {
        drop(wide_);
        return;
    }
    for (int x = place.x0; x <= place.x1; ++x) {
        for (int z = place.z0; z <= place.z1; ++z) {
            drop(buckets_[Bucket(x, z)]);
        }
    }
}

}  // namespace sk::detail

#include "app/render/primitive_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sk {
namespace {

constexpr int kSegments = 32;  // around a round shape
constexpr int kRings = 16;     // pole to pole on a sphere; per half on a capsule
constexpr float kPi = std::numbers::pi_v<float>;

// A point of a round shape's outline: `r` a fraction of the shape's radius, `y` in world units.
// The normal (nr, ny) is in the same units, radius-relative across and absolute up.
struct ProfilePoint {
    float r, y, nr, ny;
};

class Builder {
  public:
    explicit Builder(MeshData& mesh) : mesh_(mesh) {}

    uint32_t Vertex(Vector3 position, Vector3 normal) {
        mesh_.vertices.push_back({position, normal.normalized()});
        return static_cast<uint32_t>(mesh_.vertices.size() - 1);
    }

    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c, a, c, d});
    }

    // Turns the outline about the y axis. The radius is rx along x and rz along z; consecutive
    // outline points make one band, so a hard edge is a new sweep.
    void Sweep(const std::vector<ProfilePoint>& profile, float rx, float rz) {
        const uint32_t first = static_cast<uint32_t>(mesh_.vertices.size());
        const uint32_t rows = static_cast<uint32_t>(profile.size());
        for (int j = 0; j <= kSegments; ++j) {
            const float theta = 2 * kPi * static_cast<float>(j) / kSegments;
            const float c = std::cos(theta), s = std::sin(theta);
            for (const ProfilePoint& p : profile) {
                // Stretching the unit circle to rx, rz scales the normal by the inverse.
                Vertex({rx * p.r * c, p.y, rz * p.r * s}, {p.nr * c / rx, p.ny, p.nr * s / rz});
            }
        }
        for (uint32_t j = 0; j < kSegments; ++j) {
            for (uint32_t i = 0; i + 1 < rows; ++i) {
                const uint32_t a = first + j * rows + i;
                Quad(a, a + 1, a + rows + 1, a + rows);
            }
        }
    }

    // A flat disc or annulus at height y facing up (+1) or down (-1).
    void Disc(float inner, float y, float facing, float rx, float rz) {
        Sweep({{inner, y, 0, facing}, {1, y, 0, facing}}, rx, rz);
    }

  private:
    MeshData& mesh_;
};

// Ellipsoidal caps of height `cap` centred `half` above and below the middle, joined by a
// straight band: a sphere when half is 0.
std::vector<ProfilePoint> RoundOutline(float half, float cap) {
    std::vector<ProfilePoint> outline;
    for (int i = 0; i <= kRings; ++i) {
        const float phi = -kPi / 2 + kPi / 2 * static_cast<float>(i) / kRings;
        outline.push_back(
            {std::cos(phi), -half + cap * std::sin(phi), std::cos(phi), std::sin(phi) / cap});
    }
    for (int i = 0; i <= kRings; ++i) {
        const float phi = kPi / 2 * static_cast<float>(i) / kRings;
        outline.push_back(
            {std::cos(phi), half + cap * std::sin(phi), std::cos(phi), std::sin(phi) / cap});
    }
    return outline;
}

void BuildBox(Builder& b, Vector3 h) {
    // Each face: its normal and two axes spanning it.
    const Vector3 faces[6][3] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const auto& f : faces) {
        const Vector3 n = f[0], u = f[1], v = f[2];
        auto corner = [&](float su, float sv) {
            return b.Vertex(Scale(n + u * su + v * sv, h), n);
        };
        b.Quad(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1));
    }
}

void BuildQuad(Builder& b, Vector3 h) {
    const Vector3 n{0, 0, -1};  // towards a camera looking along +z
    b.Quad(b.Vertex({-h.x, -h.y, 0}, n), b.Vertex({h.x, -h.y, 0}, n), b.Vertex({h.x, h.y, 0}, n),
           b.Vertex({-h.x, h.y, 0}, n));
}

void BuildCylinder(Builder& b, Vector3 h) {
    b.Sweep({{1, -h.y, 1, 0}, {1, h.y, 1, 0}}, h.x, h.z);
    b.Disc(0, h.y, 1, h.x, h.z);
    b.Disc(0, -h.y, -1, h.x, h.z);
}

void BuildRing(Builder& b, Vector3 h) {
    const float inner = kRingInnerFraction;
    b.Disc(inner, h.y, 1, h.x, h.z);
    b.Disc(inner, -h.y, -1, h.x, h.z);
    if (h.y > 0) {
        b.Sweep({{1, -h.y, 1, 0}, {1, h.y, 1, 0}}, h.x, h.z);
        b.Sweep({{inner, -h.y, -1, 0}, {inner, h.y, -1, 0}}, h.x, h.z);
    }
}

bool Spans(PrimitiveShape shape, Vector3 size) {
    switch (shape) {
        case PrimitiveShape::Quad:
            return size.x > 0 && size.y > 0;
        case PrimitiveShape::Ring:
            return size.x > 0 && size.z > 0 && size.y >= 0;
        default:
            return size.x > 0 && size.y > 0 && size.z > 0;
    }
}

}  // namespace

MeshData BuildPrimitive(PrimitiveShape shape, Vector3 size) {
    MeshData mesh;
    if (!Spans(shape, size)) {
        return mesh;
    }
    Builder b(mesh);
    const Vector3 h = size * 0.5f;
    switch (shape) {
        case PrimitiveShape::Box:
            BuildBox(b, h);
            break;
        case PrimitiveShape::Quad:
            BuildQuad(b, h);
            break;
        case PrimitiveShape::Sphere:
            b.Sweep(RoundOutline(0, h.y), h.x, h.z);
            break;
        case PrimitiveShape::Capsule: {
            // Round ends as tall as the shape is wide, unless the shape is too short for them.
            const float cap = std::min(std::max(h.x, h.z), h.y);
            b.Sweep(RoundOutline(h.y - cap, cap), h.x, h.z);
            break;
        }
        case PrimitiveShape::Cylinder:
            BuildCylinder(b, h);
            break;
        case PrimitiveShape::Ring:
            BuildRing(b, h);
            break;
    }
    return mesh;
}

}  // namespace sk

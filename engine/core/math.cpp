#include "engine/core/math.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/core/internal/glm_convert.h"

namespace sk {
namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;
constexpr double kDegPerRad = 180.0 / std::numbers::pi;
constexpr float kMinNormalizeLength = 1e-5f;
// Two vectors whose lengths multiply to less than this have no meaningful angle.
constexpr double kMinAngleLengthProduct = 1e-15;
// Below this sine the two directions count as parallel (or opposite).
constexpr double kParallelSine = 1e-6;
// Near x = +-90 degrees the split between the y and z angles is float noise; below this cosine
// of x all of it goes into y.
constexpr double kGimbalCosine = 5e-4;
constexpr float kMinSmoothTime = 0.0001f;

glm::dvec3 ToDouble(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 ToFloat(const glm::dvec3& v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

// Half-angle sine and cosine in double so that 90 or 180 degrees come out as clean as floats allow.
glm::quat AxisRotation(double degrees, const glm::vec3& unitAxis) {
    const double half = degrees * kRadPerDeg * 0.5;
    const auto s = static_cast<float>(std::sin(half));
    return glm::quat(static_cast<float>(std::cos(half)), unitAxis * s);
}

// Wraps into [0, 360); the float cast can round 359.99999... up to 360, and -0 reads as 0.
float WrapDegrees(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d < 0) {
        d += 360.0;
    }
    const auto f = static_cast<float>(d);
    return (f >= 360.0f || f == 0.0f) ? 0.0f : f;
}

// A unit vector perpendicular to unit d, leaning toward world up (toward forward when d is
// vertical): arcs between opposite directions bulge upward, half-turns of +z go about y.
glm::dvec3 PerpendicularTowardUp(const glm::dvec3& d) {
    const glm::dvec3 up(0, 1, 0);
    const glm::dvec3 p = up - d * glm::dot(up, d);
    if (glm::length(p) > kParallelSine) {
        return glm::normalize(p);
    }
    const glm::dvec3 forward(0, 0, 1);
    return glm::normalize(forward - d * glm::dot(forward, d));
}

// Shortest-arc rotation taking unit vector `from` to unit vector `to`.
glm::dquat FromToRotation(const glm::dvec3& from, const glm::dvec3& to) {
    const double d = glm::dot(from, to);
    if (d < -1.0 + 1e-12) {
        return glm::dquat(0.0, PerpendicularTowardUp(from));
    }
    return glm::normalize(glm::dquat(1.0 + d, glm::cross(from, to)));
}

}  // namespace

bool operator==(Vector2 a, Vector2 b) {
    const Vector2 d = a - b;
    return d.x * d.x + d.y * d.y < 1e-10f;
}

bool operator==(Vector3 a, Vector3 b) {
    return (a - b).sqrMagnitude() < 1e-10f;
}

float Vector3::magnitude() const {
    return std::sqrt(sqrMagnitude());
}

Vector3 Vector3::normalized() const {
    const float length = magnitude();
    return length > kMinNormalizeLength ? *this / length : zero();
}

float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Distance(Vector3 a, Vector3 b) {
    return (a - b).magnitude();
}

Vector3 Scale(Vector3 a, Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float distance = toTarget.magnitude();
    if (distance == 0.0f || (maxDistanceDelta >= 0.0f && distance <= maxDistanceDelta)) {
        return target;
    }
    return current + toTarget * (maxDistanceDelta / distance);
}

float Angle(Vector3 from, Vector3 to) {
    const glm::dvec3 a = ToDouble(from);
    const glm::dvec3 b = ToDouble(to);
    const double lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (lengths < kMinAngleLengthProduct) {
        return 0.0f;
    }
    const double cosine = std::clamp(glm::dot(a, b) / lengths, -1.0, 1.0);
    return static_cast<float>(std::acos(cosine) * kDegPerRad);
}

Vector3 Slerp(Vector3 a, Vector3 b, float t) {
    t = Clamp01(t);
    const float lengthA = a.magnitude();
    const float lengthB = b.magnitude();
    if (lengthA <= kMinNormalizeLength || lengthB <= kMinNormalizeLength) {
        return LerpUnclamped(a, b, t);
    }
    const glm::dvec3 dirA = ToDouble(a) / static_cast<double>(lengthA);
    const glm::dvec3 dirB = ToDouble(b) / static_cast<double>(lengthB);
    const double cosine = glm::dot(dirA, dirB);
    const glm::dvec3 normal = glm::cross(dirA, dirB);
    const double sine = glm::length(normal);

    // The result direction is dirA * cos(t * angle) + toward * sin(t * angle), toward being the
    // unit vector in the plane, perpendicular to dirA, on dirB's side.
    glm::dvec3 toward;
    double angle;
    if (sine > kParallelSine) {
        toward = glm::cross(normal / sine, dirA);
        angle = std::atan2(sine, cosine);
    } else if (cosine > 0) {
        toward = glm::dvec3(0);
        angle = 0;
    } else {
        toward = PerpendicularTowardUp(dirA);
        angle = std::numbers::pi;
    }
    const double turned = angle * t;
    const glm::dvec3 direction = dirA * std::cos(turned) + toward * std::sin(turned);
    const double length = lengthA + (static_cast<double>(lengthB) - lengthA) * t;
    return ToFloat(direction * length);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    if (!(deltaTime > 0.0f)) {
        return current;  // no time, no motion; the arrival step below would divide by zero
    }
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = std::max(0.0f, maxSpeed) * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float reachable = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = reachable + (change + temp) * decay;
    if ((target - current > 0.0f) == (output > target)) {
        output = target;  // it would pass the target: stop on it, its speed spent
        velocity = 0.0f;
    }
    return output;
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = std::max(0.0f, maxSpeed) * smoothTime;
    Vector3 change = current - target;
    const float changeLength = change.magnitude();
    if (changeLength > maxChange) {
        change *= maxChange / changeLength;
    }
    const Vector3 reachable = current - change;
    const Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector3 output = reachable + (change + temp) * decay;
    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = Vector3::zero();
    }
    return output;
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    const glm::quat qx = AxisRotation(x, {1, 0, 0});
    const glm::quat qy = AxisRotation(y, {0, 1, 0});
    const glm::quat qz = AxisRotation(z, {0, 0, 1});
    return FromGlm(qy * qx * qz);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = axis.normalized();
    if (unit == Vector3::zero()) {
        return identity();
    }
    return FromGlm(AxisRotation(degrees, ToGlm(unit)));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const glm::dvec3 f = ToDouble(forward.normalized());
    if (f == glm::dvec3(0)) {
        return identity();
    }
    const glm::dvec3 u = ToDouble(up.normalized());
    const glm::dvec3 r = glm::cross(u, f);
    if (glm::length(r) < kParallelSine) {
        // No up to keep (zero, or along forward): just turn +z onto forward by the shortest arc.
        return FromGlm(glm::quat(FromToRotation(glm::dvec3(0, 0, 1), f)));
    }
    const glm::dvec3 right = glm::normalize(r);
    const glm::dmat3 basis(right, glm::cross(f, right), f);
    return FromGlm(glm::quat(glm::normalize(glm::quat_cast(basis))));
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    // glm's slerp negates b when that is the shorter arc; double keeps small arcs smooth.
    const glm::dquat qa(a.w, a.x, a.y, a.z);
    const glm::dquat qb(b.w, b.x, b.y, b.z);
    return FromGlm(glm::quat(glm::normalize(glm::slerp(qa, qb, double{Clamp01(t)}))));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to;
    }
    return Slerp(from, to, maxDegreesDelta / angle);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // From the relative rotation's vector part and w: atan2 keeps small angles precise where
    // acos of a dot product near 1 would not.
    const glm::dquat qa(a.w, a.x, a.y, a.z);
    const glm::dquat qb(b.w, b.x, b.y, b.z);
    const glm::dquat d = glm::conjugate(qa) * qb;
    const double half = std::atan2(glm::length(glm::dvec3(d.x, d.y, d.z)), std::abs(d.w));
    return static_cast<float>(2.0 * half * kDegPerRad);
}

Vector3 Quaternion::eulerAngles() const {
    const glm::dquat q = glm::normalize(glm::dquat(w, x, y, z));
    // Entries (row, column) of the rotation matrix Ry * Rx * Rz that the angles build.
    const double m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    const double m02 = 2 * (q.x * q.z + q.w * q.y);
    const double m10 = 2 * (q.x * q.y + q.w * q.z);
    const double m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    const double m12 = 2 * (q.y * q.z - q.w * q.x);
    const double m20 = 2 * (q.x * q.z - q.w * q.y);
    const double m22 = 1 - 2 * (q.x * q.x + q.y * q.y);

    const double cosX = std::hypot(m02, m22);
    const double angleX = std::atan2(-m12, cosX);
    double angleY;
    double angleZ;
    if (cosX > kGimbalCosine) {
        angleY = std::atan2(m02, m22);
        angleZ = std::atan2(m10, m11);
    } else {
        angleY = std::atan2(-m20, m00);
        angleZ = 0;
    }
    return {WrapDegrees(angleX * kDegPerRad), WrapDegrees(angleY * kDegPerRad),
            WrapDegrees(angleZ * kDegPerRad)};
}

Quaternion Quaternion::inverse() const {
    return FromGlm(glm::inverse(ToGlm(*this)));
}

Quaternion operator*(Quaternion a, Quaternion b) {
    return FromGlm(ToGlm(a) * ToGlm(b));
}

Vector3 operator*(Quaternion q, Vector3 v) {
    return FromGlm(ToGlm(q) * ToGlm(v));
}

bool operator==(Quaternion a, Quaternion b) {
    return std::abs(glm::dot(ToGlm(a), ToGlm(b))) > 1.0f - 1e-6f;
}

float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}

float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

float LerpFloat(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float Repeat(float t, float length) {
    assert(length > 0.0f && "Repeat needs a positive length");
    float r = std::fmod(t, length);  // exact, unlike t - floor(t / length) * length
    if (r < 0.0f) {
        r += length;
    }
    return r >= length ? 0.0f : r;
}

}  // namespace sk

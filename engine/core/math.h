// Vector and rotation types with the engine's conventions: y up, +z forward, +x right
// (left-handed); Euler angles in degrees, applied z, then x, then y.
#pragma once

namespace sk {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    // Equal when the squared distance is below 1e-10.
    friend bool operator==(Vector2 a, Vector2 b);
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return a += b; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return a -= b; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return a *= s; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return a *= s; }
    friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    // Equal when the squared distance is below 1e-10.
    friend bool operator==(Vector3 a, Vector3 b);

    float magnitude() const;
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Zero for a vector of length 1e-5 or less.
    Vector3 normalized() const;
};

float Dot(Vector3 a, Vector3 b);
Vector3 Cross(Vector3 a, Vector3 b);
float Distance(Vector3 a, Vector3 b);
Vector3 Scale(Vector3 a, Vector3 b);             // component-wise product
constexpr Vector2 Scale(Vector2 a, Vector2 b) {  // component-wise product
    return {a.x * b.x, a.y * b.y};
}
constexpr Vector2 XY(Vector3 v) {  // the point in the plane z = 0 below it
    return {v.x, v.y};
}
Vector3 Lerp(Vector3 a, Vector3 b, float t);  // t clamped to 0..1
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
// Angle in degrees [0, 180]; 0 when either vector has (near) zero length.
float Angle(Vector3 from, Vector3 to);
// Turns a's direction toward b's in their plane by t of the angle between them; the length goes
// from |a| to |b| linearly. t clamped to 0..1. A zero-length a or b (1e-5 or less) has no
// direction: plain lerp. Opposite directions turn through the perpendicular nearest world up
// (forward when they are vertical), so such arcs bulge upward.
Vector3 Slerp(Vector3 a, Vector3 b, float t);
// Critically damped spring toward target; keeps its velocity between calls. Never passes the
// target (it stops on it with zero velocity); smoothTime >= 0.0001; maxSpeed may be infinite;
// a deltaTime of 0 or less changes nothing.
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {}; }
    // Degrees, applied z, then x, then y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Rotation whose +z looks along forward with +y as close to up as it can be; identity for
    // a zero forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    // Spherical interpolation along the shorter arc; t clamped to 0..1.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    static float Angle(Quaternion a, Quaternion b);  // degrees

    // Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const;
    Quaternion inverse() const;

    friend Quaternion operator*(Quaternion a, Quaternion b);
    friend Vector3 operator*(Quaternion q, Vector3 v);
    // Same rotation (within float tolerance), q and -q included.
    friend bool operator==(Quaternion a, Quaternion b);
};

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

float Clamp01(float v);
float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);
float LerpFloat(float a, float b, float t);     // t clamped to 0..1
float DeltaAngle(float current, float target);  // shortest difference in degrees, -180..180
float Repeat(float t, float length);            // t wrapped into [0, length)

}  // namespace sk

#pragma once

// Small value types for positions, directions and sizes in world units (32-bit floats).
// Rotation is a single angle in degrees about z, so no quaternion type exists.

#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    // Euclidean length.
    float Length() const;
    // Squared length: cheaper, for comparisons.
    float SqrMagnitude() const;
    // Unit vector in the same direction; the zero vector when the length is not above 1e-5,
    // so a near-zero direction never turns into NaNs.
    Vector2 Normalized() const;

    static float Dot(Vector2 a, Vector2 b);
    static float Distance(Vector2 a, Vector2 b);
    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    float Length() const;
    float SqrMagnitude() const;
    // As Vector2::Normalized: zero when the length is not above 1e-5.
    Vector3 Normalized() const;
    // The x and y components; z is dropped.
    constexpr Vector2 XY() const { return {x, y}; }

    static float Dot(Vector3 a, Vector3 b);
    static float Distance(Vector3 a, Vector3 b);
    static constexpr Vector3 FromXY(Vector2 v, float z = 0.0f) { return {v.x, v.y, z}; }
    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
};

// Exact component-wise comparison; callers that need a tolerance compare SqrMagnitude of the difference.
constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
constexpr Vector2& operator+=(Vector2& a, Vector2 b) {
    a = a + b;
    return a;
}
constexpr Vector2& operator-=(Vector2& a, Vector2 b) {
    a = a - b;
    return a;
}
constexpr Vector2& operator*=(Vector2& a, float s) {
    a = a * s;
    return a;
}

constexpr bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
constexpr Vector3& operator+=(Vector3& a, Vector3 b) {
    a = a + b;
    return a;
}
constexpr Vector3& operator-=(Vector3& a, Vector3 b) {
    a = a - b;
    return a;
}
constexpr Vector3& operator*=(Vector3& a, float s) {
    a = a * s;
    return a;
}

// ---- inline bodies ----

inline float Vector2::SqrMagnitude() const { return x * x + y * y; }
inline float Vector2::Length() const { return std::sqrt(SqrMagnitude()); }
inline Vector2 Vector2::Normalized() const {
    const float length = Length();
    return length > 1e-5f ? Vector2{x / length, y / length} : Vector2{};
}
inline float Vector2::Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
inline float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }

inline float Vector3::SqrMagnitude() const { return x * x + y * y + z * z; }
inline float Vector3::Length() const { return std::sqrt(SqrMagnitude()); }
inline Vector3 Vector3::Normalized() const {
    const float length = Length();
    return length > 1e-5f ? Vector3{x / length, y / length, z / length} : Vector3{};
}
inline float Vector3::Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }

}  // namespace engine

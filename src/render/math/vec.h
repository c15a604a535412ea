#pragma once
// Single-precision points and vectors of the scene, in millimetres.

#include <array>
#include <cmath>

namespace vq {

struct Vec2f {
    float x = 0;
    float y = 0;

    bool operator==(const Vec2f&) const = default;
};

struct Vec3f {
    float x = 0;
    float y = 0;
    float z = 0;

    bool operator==(const Vec3f&) const = default;
};

struct Vec4f {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    bool operator==(const Vec4f&) const = default;
};

inline Vec3f to_vec3(const std::array<float, 3>& a) { return {a[0], a[1], a[2]}; }

inline Vec3f operator+(Vec3f a, Vec3f b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3f operator-(Vec3f a, Vec3f b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3f operator-(Vec3f a) { return {-a.x, -a.y, -a.z}; }
inline Vec3f operator*(float s, Vec3f a) { return {s * a.x, s * a.y, s * a.z}; }
inline float dot(Vec3f a, Vec3f b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3f cross(Vec3f a, Vec3f b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float length(Vec3f a) { return std::sqrt(dot(a, a)); }

// The vector times the reciprocal of its length when that reciprocal is finite
// and above zero; the zero vector otherwise.
inline Vec3f normalize_or_zero(Vec3f a) {
    const float inverse = 1.0f / length(a);
    if (!(std::isfinite(inverse) && inverse > 0)) return {};
    return inverse * a;
}

}  // namespace vq

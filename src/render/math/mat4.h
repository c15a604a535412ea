#pragma once
// 4 × 4 single-precision matrices acting on column vectors, stored column by
// column: element (row r, column c) is m[c * 4 + r].

#include <array>
#include <optional>

#include "render/math/vec.h"

namespace vq {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // identity

    float at(int row, int column) const { return m[column * 4 + row]; }
    float& at(int row, int column) { return m[column * 4 + row]; }
    Vec3f column3(int column) const { return {m[column * 4], m[column * 4 + 1], m[column * 4 + 2]}; }

    bool operator==(const Mat4&) const = default;
};

// The matrix whose columns are the three axes (w = 0) and the origin (w = 1).
Mat4 mat4_from_axes(Vec3f x_axis, Vec3f y_axis, Vec3f z_axis, Vec3f origin);

// The placement of a group turned by `angle` radians about Y, sine and cosine
// taken in single precision, and moved to `position`.
Mat4 mat4_rotation_y(double angle_radians, Vec3f position);

Mat4 operator*(const Mat4& a, const Mat4& b);
Vec4f operator*(const Mat4& a, Vec4f v);

// M × (p, 1) without the division by w, and M3 × d.
Vec3f transform_point(const Mat4& a, Vec3f p);
Vec3f transform_direction(const Mat4& a, Vec3f d);

// The general inverse by cofactors; none when the determinant is 0 or the
// result is not finite.
std::optional<Mat4> inverse(const Mat4& a);

}  // namespace vq

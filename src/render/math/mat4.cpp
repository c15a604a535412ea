/*
 * Builds, multiplies, applies and inverts the column-major matrices that place scene items and
 * project the camera's view. Each function returns a new value, so an operand may also receive the
 * result. Points, directions and four-component vectors have separate products, which differ in
 * whether the translation and w take part.
 */
#include "render/math/mat4.h"

#include <cmath>

namespace vq {

Mat4 mat4_from_axes(Vec3f x_axis, Vec3f y_axis, Vec3f z_axis, Vec3f origin) {
    Mat4 r;
    // Each group of four is a column, not a row, as the storage runs column by column.
    r.m = {x_axis.x, x_axis.y, x_axis.z, 0, y_axis.x, y_axis.y, y_axis.z, 0,
           z_axis.x, z_axis.y, z_axis.z, 0, origin.x, origin.y, origin.z, 1};
    return r;
}

Mat4 mat4_rotation_y(double angle_radians, Vec3f position) {
    const float a = static_cast<float>(angle_radians);
    const float c = std::cos(a), s = std::sin(a);
    // A turn of 90° takes +X to −Z and +Z to +X, while Y stays.
    return mat4_from_axes({c, 0, -s}, {0, 1, 0}, {s, 0, c}, position);
}

// The product applies b first, then a, which is why the camera forms projection * view.
Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            r.at(row, c) = a.at(row, 0) * b.at(0, c) + a.at(row, 1) * b.at(1, c) + a.at(row, 2) * b.at(2, c) +
                           a.at(row, 3) * b.at(3, c);
        }
    }
    return r;
}

Vec4f operator*(const Mat4& a, Vec4f v) {
    const auto row = [&](int r) { return a.at(r, 0) * v.x + a.at(r, 1) * v.y + a.at(r, 2) * v.z + a.at(r, 3) * v.w; };
    return {row(0), row(1), row(2), row(3)};
}

// Leaves out the bottom row, so it suits matrices whose last row is 0 0 0 1; a perspective matrix
// needs the Vec4f product and a division by w.
Vec3f transform_point(const Mat4& a, Vec3f p) {
    const auto row = [&](int r) { return a.at(r, 0) * p.x + a.at(r, 1) * p.y + a.at(r, 2) * p.z + a.at(r, 3); };
    return {row(0), row(1), row(2)};
}

// Ignores the translation but keeps any scale in the axes, so a unit direction may come back with
// another length.
Vec3f transform_direction(const Mat4& a, Vec3f d) {
    const auto row = [&](int r) { return a.at(r, 0) * d.x + a.at(r, 1) * d.y + a.at(r, 2) * d.z; };
    return {row(0), row(1), row(2)};
}

// Fills inv with the transposed cofactors, then scales them by the reciprocal of the determinant.
// No rigid placement is assumed, so projections can be inverted too.
std::optional<Mat4> inverse(const Mat4& a) {
    const auto& m = a.m;
    std::array<float, 16> inv{};
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // Row 0 of the unscaled inverse times column 0 of a, which reuses cofactors already computed.
    const float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    if (det == 0) return std::nullopt;
    const float f = 1.0f / det;
    Mat4 r;
    for (int i = 0; i < 16; ++i) {
        r.m[i] = inv[i] * f;
        // Catches a determinant so small that its reciprocal overflows, and a NaN determinant,
        // which the test for 0 lets through.
        if (!std::isfinite(r.m[i])) return std::nullopt;
    }
    return r;
}

}  // namespace vq

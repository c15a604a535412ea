#include "render/raster/rasterize.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "format/number.h"
#include "json/large_pages.h"
#include "kept_for_reuse.h"
#include "parallel.h"
#include "render/scene/item_triangles.h"

namespace vq {

namespace rasterize_detail {

// The items are first turned into a list of screen triangles and outline
// edges in drawing order; the list is then drawn into the sample grid one
// band of rows at a time, each band's samples kept in a small buffer that is
// averaged into the picture before the next band. Every sample sees the same
// operations in the same order as if the whole grid were held at once.

struct ScreenVertex {
    float x;
    float y;
    float z;
};

struct DrawCommand {
    ScreenVertex v[3];  // an edge uses the first two
    std::array<float, 3> colour;
    float opacity;
    bool write_depth;
    bool edge;
    float top;  // smallest and largest row coordinate of the corners
    float bottom;
};

// The rows [first_row, end_row) of the sample grid: red, green, blue and
// depth, one array each, so that four neighbouring samples are handled at once.
// Only the samples drawing reaches are set to the background first: each
// row holds its samples [first_set, end_set) and takes more as drawing
// reaches past them; the rest of the row is background, known without being
// written or averaged.
struct Band {
    std::uint64_t width = 0;
    std::uint64_t first_row = 0;
    std::uint64_t end_row = 0;
    std::vector<float> red;
    std::vector<float> green;
    std::vector<float> blue;
    std::vector<float> depth;
    std::vector<std::uint64_t> first_set;  // per row of the band
    std::vector<std::uint64_t> end_set;
    std::array<float, 3> background{};
    std::vector<float> sums;  // one row of pixels being averaged

    // The band's rows, none of their samples set yet.
    void start(std::uint64_t grid_width, std::uint64_t first, std::uint64_t end) {
        width = grid_width;
        first_row = first;
        end_row = end;
        const std::uint64_t count = (end - first) * grid_width;
        // Kept from picture to picture: only ever grown, never filled.
        if (depth.size() < count) {
            for (std::vector<float>* samples : {&red, &green, &blue, &depth}) samples->resize(count);
        }
        first_set.assign(end - first, 0);
        end_set.assign(end - first, 0);
    }

    void fill(std::uint64_t at, std::uint64_t end) {
        std::fill(red.data() + at, red.data() + end, background[0]);
        std::fill(green.data() + at, green.data() + end, background[1]);
        std::fill(blue.data() + at, blue.data() + end, background[2]);
        std::fill(depth.data() + at, depth.data() + end, INFINITY);
    }

    // Sets the samples of the band's row `row` from column `from` to column
    // `last` (both included) to the background where they are not yet.
    void reach(std::uint64_t row, std::uint64_t from, std::uint64_t last) {
        std::uint64_t& first = first_set[row];
        std::uint64_t& end = end_set[row];
        const std::uint64_t base = row * width;
        if (first == end) {
            fill(base + from, base + last + 1);
            first = from;
            end = last + 1;
            return;
        }
        if (from < first) {
            fill(base + from, base + first);
            first = from;
        }
        if (last + 1 > end) {
            fill(base + end, base + last + 1);
            end = last + 1;
        }
    }

    void set(std::uint64_t index, const std::array<float, 3>& colour) {
        red[index] = colour[0];
        green[index] = colour[1];
        blue[index] = colour[2];
    }
};

// Four lanes of single-precision numbers; every lane computes exactly what
// the one-sample code computes.
using Lanes = float __attribute__((vector_size(16)));
using LaneMask = int __attribute__((vector_size(16)));

Lanes load_lanes(const float* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void store_lanes(float* p, Lanes v) { std::memcpy(p, &v, sizeof v); }

constexpr std::array<float, 3> outline_colour{0.1f, 0.1f, 0.12f};
constexpr std::array<float, 3> selected_outline_colour{1.0f, 0.45f, 0.0f};
constexpr float opaque_alpha = 0.999f;
constexpr std::uint64_t band_sample_rows = 32;

// World points to the sample grid. In perspective, what lies before the near
// plane is cut off there, so that a camera standing inside the room still sees
// the walls and floor around it whole.
struct Projector {
    Mat4 matrix;
    float grid_width = 0;
    float grid_height = 0;
    bool perspective = true;

    Vec4f clip(Vec3f p) const { return matrix * Vec4f{p.x, p.y, p.z, 1}; }

    ScreenVertex screen(Vec4f c) const {
        return {(c.x / c.w + 1) / 2 * grid_width, (1 - c.y / c.w) / 2 * grid_height, c.z / c.w};
    }

    // The polygon's projected corners after the cut at the near plane (depth
    // 0); fewer than three when nothing is left in front of it.
    int project_polygon(const Vec4f* in, int count, ScreenVertex* out) const {
        Vec4f kept[8];
        int n = 0;
        for (int i = 0; i < count; ++i) {
            const Vec4f a = in[i], b = in[(i + 1) % count];
            if (!perspective || a.z >= 0) kept[n++] = a;
            if (perspective && (a.z >= 0) != (b.z >= 0)) {
                const float t = a.z / (a.z - b.z);
                kept[n++] = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z), a.w + t * (b.w - a.w)};
            }
        }
        int m = 0;
        for (int i = 0; i < n; ++i) {
            if (!(kept[i].w > 1e-6f)) return 0;
            out[m++] = screen(kept[i]);
        }
        return m;
    }
};

// The drawing list of one picture.
struct Commands {
    const Projector& projector;
    std::vector<DrawCommand> list;

    void polygon(const Vec3f* corners, int count, const std::array<float, 3>& colour, float opacity, bool opaque) {
        Vec4f clip[4];
        for (int i = 0; i < count; ++i) clip[i] = projector.clip(corners[i]);
        ScreenVertex s[8];
        const int n = projector.project_polygon(clip, count, s);
        for (int i = 1; i + 1 < n; ++i) {
            DrawCommand c{{s[0], s[i], s[i + 1]}, colour, opacity, opaque, false, 0, 0};
            c.top = std::min({s[0].y, s[i].y, s[i + 1].y});
            c.bottom = std::max({s[0].y, s[i].y, s[i + 1].y});
            list.push_back(c);
        }
    }

    void edge(Vec3f a, Vec3f b, const std::array<float, 3>& colour) {
        Vec4f clip[2] = {projector.clip(a), projector.clip(b)};
        if (projector.perspective && (clip[0].z < 0 || clip[1].z < 0)) {
            if (clip[0].z < 0 && clip[1].z < 0) return;
            const int behind = clip[0].z < 0 ? 0 : 1;
            const Vec4f p = clip[behind], q = clip[1 - behind];
            const float t = p.z / (p.z - q.z);
            clip[behind] = {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), p.z + t * (q.z - p.z), p.w + t * (q.w - p.w)};
        }
        if (!(clip[0].w > 1e-6f) || !(clip[1].w > 1e-6f)) return;
        const ScreenVertex p0 = projector.screen(clip[0]), p1 = projector.screen(clip[1]);
        DrawCommand c{{p0, p1, p1}, colour, 1, false, true, std::min(p0.y, p1.y), std::max(p0.y, p1.y)};
        list.push_back(c);
    }
};

// What every sample of a triangle's row needs.
struct SampleRun {
    float x0, x1, x2, z0, z1, z2;
    float dy0, dy1, dy2;  // the corners' rows less the row's centre
    float inverse_area;
    const std::array<float, 3>& colour;
    float opacity;
    bool replace;
    bool write_depth;
    float* const* channels;
    float* depths;
};

template <int lanes>
struct LaneTypes;
template <>
struct LaneTypes<4> {
    using Floats = float __attribute__((vector_size(16)));
    using Ints = int __attribute__((vector_size(16)));
};
template <>
struct LaneTypes<8> {
    using Floats = float __attribute__((vector_size(32)));
    using Ints = int __attribute__((vector_size(32)));
};

// The samples of the row from `column` on, `lanes` at a time, while a whole
// group of them lies before `last`; gives the first column left.
template <int lanes>
[[gnu::always_inline]] inline std::uint64_t fill_lanes(const SampleRun& r, std::uint64_t column, std::uint64_t last) {
    using Floats = typename LaneTypes<lanes>::Floats;
    using Ints = typename LaneTypes<lanes>::Ints;
    Ints columns;
    for (int i = 0; i < lanes; ++i) columns[i] = i;
    // Columns stay below 2^31 (the grid holds at most 32 million samples).
    columns += static_cast<int>(column);
    for (; column + (lanes - 1) <= last; column += lanes, columns += lanes) {
        const Floats px = __builtin_convertvector(columns, Floats) + 0.5f;
        const Floats b0 = ((r.x1 - px) * r.dy2 - (r.x2 - px) * r.dy1) * r.inverse_area;
        const Floats b1 = ((r.x2 - px) * r.dy0 - (r.x0 - px) * r.dy2) * r.inverse_area;
        const Floats b2 = 1 - b0 - b1;
        const Floats z = b0 * r.z0 + b1 * r.z1 + b2 * r.z2;
        Floats old_depth;
        std::memcpy(&old_depth, r.depths + column, sizeof old_depth);
        const Ints drawn = (b0 >= -1e-6f) & (b1 >= -1e-6f) & (b2 >= -1e-6f) & (z < old_depth);
        for (int k = 0; k < 3; ++k) {
            Floats old;
            std::memcpy(&old, r.channels[k] + column, sizeof old);
            const Floats now = r.replace ? Floats{} + r.colour[k] : old + (r.colour[k] - old) * r.opacity;
            const Floats kept = drawn ? now : old;
            std::memcpy(r.channels[k] + column, &kept, sizeof kept);
        }
        if (r.write_depth) {
            const Floats depth = drawn ? z : old_depth;
            std::memcpy(r.depths + column, &depth, sizeof depth);
        }
    }
    return column;
}

// The triangle's samples with `lane_count` samples at a time where the
// processor allows; each lane computes exactly what one sample alone does.
template <int lane_count>
[[gnu::always_inline]] inline void fill_triangle_lanes(Band& band, const DrawCommand& command) {
    const auto& [a, b, c] = command.v;
    const float x0 = a.x, y0 = a.y, z0 = a.z, x1 = b.x, y1 = b.y, z1 = b.z, x2 = c.x, y2 = c.y, z2 = c.z;
    const float area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
    if (!(std::abs(area) >= 1e-9f) || !std::isfinite(area)) return;
    const double c0 = std::max(std::floor(static_cast<double>(std::min({x0, x1, x2}))), 0.0);
    const double c1 = std::min(std::ceil(static_cast<double>(std::max({x0, x1, x2}))), static_cast<double>(band.width) - 1);
    const double r0 = std::max(std::floor(static_cast<double>(command.top)), static_cast<double>(band.first_row));
    const double r1 = std::min(std::ceil(static_cast<double>(command.bottom)), static_cast<double>(band.end_row) - 1);
    if (!(c0 <= c1) || !(r0 <= r1)) return;

    // Each row's samples are tested exactly as below; the edges only narrow the
    // run of columns worth testing, with two samples to spare. An edge nearly
    // along the row narrows nothing: rounding could decide its samples.
    const double sign = area > 0 ? 1 : -1;
    const double margin = 1e-6 * std::abs(static_cast<double>(area));
    const double ex[3][2] = {{x1, x2}, {x2, x0}, {x0, x1}};
    const double ey[3][2] = {{y1, y2}, {y2, y0}, {y0, y1}};
    // One division per triangle; each sample then costs multiplications only.
    const float inverse_area = 1 / area;
    const std::array<float, 3>& colour = command.colour;
    const float opacity = command.opacity;
    const bool replace = opacity >= opaque_alpha;
    for (auto row = static_cast<std::uint64_t>(r0); row <= static_cast<std::uint64_t>(r1); ++row) {
        const float py = static_cast<float>(row) + 0.5f;
        double lo = c0, hi = c1;
        for (int k = 0; k < 3; ++k) {
            // sign · ((xa − px)(yb − py) − (xb − px)(ya − py)) = alpha + beta · px
            const double xa = ex[k][0], xb = ex[k][1], ya = ey[k][0], yb = ey[k][1];
            if (std::abs(ya - yb) < 4) continue;
            const double beta = sign * (ya - yb);
            const double alpha = sign * (xa * (yb - py) - xb * (ya - py));
            const double bound = (-margin - alpha) / beta - 0.5;  // in columns
            if (beta > 0) {
                lo = std::max(lo, std::floor(bound) - 2);
            } else {
                hi = std::min(hi, std::ceil(bound) + 2);
            }
        }
        if (!(lo <= hi)) continue;
        band.reach(row - band.first_row, static_cast<std::uint64_t>(lo), static_cast<std::uint64_t>(hi));
        const std::uint64_t base = (row - band.first_row) * band.width;
        float* const channels[3] = {band.red.data() + base, band.green.data() + base, band.blue.data() + base};
        float* const depths = band.depth.data() + base;
        const float dy2 = y2 - py, dy1 = y1 - py, dy0 = y0 - py;
        auto column = static_cast<std::uint64_t>(lo);
        const auto last = static_cast<std::uint64_t>(hi);
        const SampleRun run{x0, x1, x2, z0, z1, z2, dy0, dy1, dy2, inverse_area, colour, opacity, replace,
                            command.write_depth, channels, depths};
        if constexpr (lane_count == 8) column = fill_lanes<8>(run, column, last);
        column = fill_lanes<4>(run, column, last);
        for (; column <= last; ++column) {
            const float px = static_cast<float>(column) + 0.5f;
            const float b0 = ((x1 - px) * dy2 - (x2 - px) * dy1) * inverse_area;
            const float b1 = ((x2 - px) * dy0 - (x0 - px) * dy2) * inverse_area;
            const float b2 = 1 - b0 - b1;
            if (!(b0 >= -1e-6f && b1 >= -1e-6f && b2 >= -1e-6f)) continue;
            const float z = b0 * z0 + b1 * z1 + b2 * z2;
            if (!(z < depths[column])) continue;
            for (int k = 0; k < 3; ++k) {
                float& c = channels[k][column];
                c = replace ? colour[k] : c + (colour[k] - c) * opacity;
            }
            if (command.write_depth) depths[column] = z;
        }
    }
}

void fill_triangle_four(Band& band, const DrawCommand& command) { fill_triangle_lanes<4>(band, command); }

__attribute__((target("avx2"))) void fill_triangle_eight(Band& band, const DrawCommand& command) {
    fill_triangle_lanes<8>(band, command);
}

void fill_triangle(Band& band, const DrawCommand& command) {
    static const bool eight_lanes = __builtin_cpu_supports("avx2");
    if (eight_lanes) {
        fill_triangle_eight(band, command);
    } else {
        fill_triangle_four(band, command);
    }
}

// Steps along the edge one sample at a time; a sample takes the outline colour
// when the edge lies in front of what it holds or within 0.0004 behind it.
// Only the steps that can land in the band are walked.
void draw_edge(Band& band, const DrawCommand& command, std::uint64_t grid_height) {
    const ScreenVertex p0 = command.v[0], p1 = command.v[1];
    const float dx = p1.x - p0.x, dy = p1.y - p0.y;
    const double steps = std::max(std::ceil(static_cast<double>(std::max(std::abs(dx), std::abs(dy)))), 1.0);
    if (!std::isfinite(steps)) return;
    double t_lo = 0, t_hi = 1;
    const auto keep_within = [&](double start, double delta, double from, double to) {
        if (delta == 0) {
            if (!(start >= from && start <= to)) t_hi = -1;
            return;
        }
        const double ta = (from - start) / delta, tb = (to - start) / delta;
        t_lo = std::max(t_lo, std::min(ta, tb));
        t_hi = std::min(t_hi, std::max(ta, tb));
    };
    keep_within(p0.x, dx, -1, static_cast<double>(band.width) + 1);
    keep_within(p0.y, dy, static_cast<double>(band.first_row) - 1, static_cast<double>(band.end_row) + 1);
    if (!(t_lo <= t_hi)) return;
    const double first = std::max(std::floor(t_lo * steps) - 1, 0.0);
    const double last = std::min(std::ceil(t_hi * steps) + 1, steps);
    const float k = static_cast<float>(steps);
    const float width = static_cast<float>(band.width), height = static_cast<float>(grid_height);
    const float band_top = static_cast<float>(band.first_row), band_end = static_cast<float>(band.end_row);
    for (double i = first; i <= last; ++i) {
        const float t = static_cast<float>(i) / k;
        const float x = p0.x + t * dx, y = p0.y + t * dy;
        if (!(x >= 0 && x < width && y >= 0 && y < height)) continue;
        if (!(y >= band_top && y < band_end)) continue;
        const std::uint64_t row = static_cast<std::uint64_t>(y) - band.first_row;
        const auto column = static_cast<std::uint64_t>(x);
        band.reach(row, column, column);
        const std::uint64_t index = row * band.width + column;
        if (band.depth[index] >= p0.z + t * (p1.z - p0.z) - 0.0004f) band.set(index, command.colour);
    }
}

void add_box(Commands& commands, const SceneItem& item, Vec3f eye, bool outlines) {
    const float opacity = item.color[3];
    const bool opaque = opacity >= opaque_alpha;
    const std::array<Vec3f, 8> corners = item_box_corners(item);
    const Mat4 world = item.placement * item.local;
    const std::array<float, 3> rgb{item.color[0], item.color[1], item.color[2]};
    for (const UnitBoxFace& face : unit_box_faces) {
        const Vec3f n = transform_direction(world, to_vec3(face.normal));
        const Vec3f normal = (1.0f / length(n)) * n;
        Vec3f c[4];
        for (int i = 0; i < 4; ++i) {
            const auto& u = face.corners[i];
            c[i] = corners[static_cast<int>(u[0]) + 2 * static_cast<int>(u[1]) + 4 * static_cast<int>(u[2])];
        }
        const Vec3f middle = 0.25f * (c[0] + c[1] + c[2] + c[3]);
        // A box never shows its back faces, translucent or not; NaN skips too.
        if (!(dot(eye - middle, normal) > 0)) continue;
        commands.polygon(c, 4, raster_face_colour(normal, rgb, item.selected), opacity, opaque);
    }
    if (!opaque || !outlines) return;
    static constexpr int edges[12][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {4, 5}, {5, 7},
                                         {7, 6}, {6, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    const std::array<float, 3>& colour = item.selected ? selected_outline_colour : outline_colour;
    for (const auto& e : edges) commands.edge(corners[e[0]], corners[e[1]], colour);
}

void add_mesh(Commands& commands, const SceneItem& item, Vec3f eye) {
    const float opacity = item.color[3];
    const bool opaque = opacity >= opaque_alpha;
    const std::array<float, 3> rgb{item.color[0], item.color[1], item.color[2]};
    for (const SceneTriangle& t : item_triangles(item)) {
        if (opaque) {
            const Vec3f sum = t.positions[0] + t.positions[1] + t.positions[2];
            const Vec3f centroid{sum.x / 3, sum.y / 3, sum.z / 3};
            if (!(dot(eye - centroid, t.normal) > 0)) continue;
        }
        commands.polygon(t.positions.data(), 3, raster_face_colour(t.normal, rgb, item.selected), opacity, opaque);
    }
}

Vec3f item_centre(const SceneItem& item) {
    return transform_point(item.placement * item.local, {item.size.x / 2, item.size.y / 2, item.size.z / 2});
}

// The nearest byte to v × 255, halves going up; a value that is not a number
// counts as 0.
std::uint8_t to_byte(float v) {
    const float positive = v > 0 ? v : 0.0f;
    const float clamped = positive < 1 ? positive : 1.0f;
    const float scaled = clamped * 255 + 0.5f;
    return static_cast<std::uint8_t>(static_cast<int>(scaled < 255 ? scaled : 255.0f));
}

// The same for four values at once.
using LaneInts = int __attribute__((vector_size(16)));
LaneInts lane_bytes(Lanes v) {
    const Lanes zero{}, one = zero + 1, top = zero + 255;
    const Lanes positive = v > 0 ? v : zero;
    const Lanes clamped = positive < 1 ? positive : one;
    const Lanes scaled = clamped * 255 + 0.5f;
    return __builtin_convertvector(scaled < 255 ? scaled : top, LaneInts);
}

// Averages the n × n samples of the pixels [from, to) of the band's pixel
// row that starts at sample row `sy0`, channel by channel: the samples of
// each pixel are added row by row, left to right. `fixed_n` is n when it is
// known at compile time (1), else 0.
template <std::uint64_t fixed_n>
void resolve_row(Band& band, std::uint64_t runtime_n, std::uint64_t sy0, std::uint64_t from, std::uint64_t to,
                 std::uint8_t* row_out) {
    const std::uint64_t n = fixed_n != 0 ? fixed_n : runtime_n;
    const float per_pixel = static_cast<float>(n * n);
    // Multiplying by the reciprocal of a power of two is the division itself.
    const bool exact_reciprocal = ((n * n) & (n * n - 1)) == 0;
    const float reciprocal = 1 / per_pixel;
    const float* const channels[3] = {band.red.data(), band.green.data(), band.blue.data()};
    const std::uint64_t count = to - from;
    std::vector<float>& sums = band.sums;
    if (sums.size() < 3 * count) sums.resize(3 * count);
    for (int k = 0; k < 3; ++k) {
        float* channel_sums = sums.data() + k * count;
        std::fill(channel_sums, channel_sums + count, 0.0f);
        for (std::uint64_t sy = sy0; sy < sy0 + n; ++sy) {
            const float* row = channels[k] + sy * band.width + from * n;
            for (std::uint64_t x = 0; x < count; ++x) {
                for (std::uint64_t sx = 0; sx < n; ++sx) channel_sums[x] += row[x * n + sx];
            }
        }
        if (exact_reciprocal) {
            for (std::uint64_t x = 0; x < count; ++x) channel_sums[x] *= reciprocal;
        } else {
            for (std::uint64_t x = 0; x < count; ++x) channel_sums[x] /= per_pixel;
        }
    }
    row_out += from * 3;
    std::uint64_t x = 0;
    for (; x + 4 <= count; x += 4) {
        LaneInts bytes[3];
        for (int k = 0; k < 3; ++k) bytes[k] = lane_bytes(load_lanes(sums.data() + k * count + x));
        for (int i = 0; i < 4; ++i) {
            for (int k = 0; k < 3; ++k) *row_out++ = static_cast<std::uint8_t>(bytes[k][i]);
        }
    }
    for (; x < count; ++x) {
        for (int k = 0; k < 3; ++k) *row_out++ = to_byte(sums[k * count + x]);
    }
}

// Two by two samples a pixel, the pictures of documents and exports: each
// pixel's four samples are added as above (from 0, row by row, left to
// right) in one pass, four pixels at a time, and their bytes written at once.
void resolve_pairs(const Band& band, std::uint64_t sy0, std::uint64_t from, std::uint64_t to,
                   std::uint8_t* row_out) {
    const float* const channels[3] = {band.red.data(), band.green.data(), band.blue.data()};
    const LaneMask evens{0, 2, 4, 6}, odds{1, 3, 5, 7};
    const std::uint64_t row = sy0 * band.width;
    row_out += from * 3;
    std::uint64_t x = from;
    for (; x + 4 <= to; x += 4) {
        LaneInts bytes[3];
        for (int k = 0; k < 3; ++k) {
            const float* top = channels[k] + row + 2 * x;
            const float* below = top + band.width;
            const Lanes t0 = load_lanes(top), t1 = load_lanes(top + 4);
            const Lanes b0 = load_lanes(below), b1 = load_lanes(below + 4);
            Lanes sum = Lanes{} + __builtin_shuffle(t0, t1, evens);
            sum += __builtin_shuffle(t0, t1, odds);
            sum += __builtin_shuffle(b0, b1, evens);
            sum += __builtin_shuffle(b0, b1, odds);
            bytes[k] = lane_bytes(sum * 0.25f);
        }
        for (int i = 0; i < 4; ++i) {
            for (int k = 0; k < 3; ++k) *row_out++ = static_cast<std::uint8_t>(bytes[k][i]);
        }
    }
    for (; x < to; ++x) {
        for (int k = 0; k < 3; ++k) {
            const float* top = channels[k] + row + 2 * x;
            const float* below = top + band.width;
            float sum = 0;
            sum += top[0];
            sum += top[1];
            sum += below[0];
            sum += below[1];
            *row_out++ = to_byte(sum * 0.25f);
        }
    }
}

// The bytes of a pixel whose samples all hold the background, averaged as
// any other pixel is.
std::array<std::uint8_t, 3> background_pixel(const std::array<float, 3>& background, std::uint64_t n) {
    const float per_pixel = static_cast<float>(n * n);
    const bool exact_reciprocal = ((n * n) & (n * n - 1)) == 0;
    std::array<std::uint8_t, 3> bytes{};
    for (int k = 0; k < 3; ++k) {
        float sum = 0;
        for (std::uint64_t i = 0; i < n * n; ++i) sum += background[k];
        bytes[k] = to_byte(exact_reciprocal ? sum * (1 / per_pixel) : sum / per_pixel);
    }
    return bytes;
}

// Averages the band's samples into its rows of pixels. Only the pixels
// whose samples drawing reached are averaged; the rest of each row takes
// the bytes of `background_row`, a row of background pixels.
void resolve_band(Band& band, std::uint64_t n, std::uint64_t width, std::uint8_t* out,
                  const std::uint8_t* background_row) {
    for (std::uint64_t sy0 = 0; sy0 < band.end_row - band.first_row; sy0 += n) {
        std::uint64_t from = width, to = 0;  // in pixels
        for (std::uint64_t sy = sy0; sy < sy0 + n; ++sy) {
            if (band.first_set[sy] == band.end_set[sy]) continue;
            from = std::min(from, band.first_set[sy] / n);
            to = std::max(to, (band.end_set[sy] + n - 1) / n);
        }
        std::uint8_t* const row_out = out + sy0 / n * width * 3;
        const auto put_background = [&](std::uint64_t x, std::uint64_t end) {
            std::memcpy(row_out + 3 * x, background_row + 3 * x, 3 * (end - x));
        };
        if (from >= to) {
            put_background(0, width);
            continue;
        }
        for (std::uint64_t sy = sy0; sy < sy0 + n; ++sy) band.reach(sy, from * n, to * n - 1);
        put_background(0, from);
        if (n == 1) {
            resolve_row<1>(band, n, sy0, from, to, row_out);
        } else if (n == 2) {
            resolve_pairs(band, sy0, from, to, row_out);
        } else {
            resolve_row<0>(band, n, sy0, from, to, row_out);
        }
        put_background(to, width);
    }
}

// The bands' buffers of the process, kept between pictures: fresh ones would
// be taken from the system a page at a time for each picture. The buffers of
// a picture more than 8192 samples wide are let go instead.
KeptForReuse<std::unique_ptr<Band>>& kept_bands() {
    // Never destroyed: a helper may give one back while the process ends.
    static auto& kept = *new KeptForReuse<std::unique_ptr<Band>>(machine_threads() + 1);
    return kept;
}

std::unique_ptr<Band> take_band() {
    return kept_bands().take([] { return std::make_unique<Band>(); });
}

void give_back_band(std::unique_ptr<Band>&& band) {
    if (band->depth.capacity() <= 8192 * band_sample_rows) kept_bands().give_back(std::move(band));
}

// One picture being drawn: its drawing list, its pixels, and the bands
// still to draw, shared by the calling thread and the helper threads; a
// helper that comes after the last band finds nothing left to do.
struct Picture {
    std::vector<DrawCommand> commands;
    std::array<float, 3> background{};
    std::vector<std::uint8_t> background_row;  // a row of the picture's pixels, all background
    std::uint64_t n = 1;
    std::uint64_t width = 0;
    std::uint64_t grid_width = 0;
    std::uint64_t grid_height = 0;
    std::uint64_t band_rows = 0;
    std::uint64_t band_count = 0;
    RgbImage image;
    std::atomic<std::uint64_t> next_band{0};
    std::unique_ptr<std::atomic<bool>[]> band_done;

    // Each band starts from the background and writes only its own rows of
    // the image, so the bands are drawn side by side on the machine's cores.
    void draw_band(std::uint64_t b, Band& band) {
        const std::uint64_t first = b * band_rows;
        band.start(grid_width, first, std::min(first + band_rows, grid_height));
        band.background = background;
        const float top = static_cast<float>(first) - 1, bottom = static_cast<float>(band.end_row) + 1;
        for (const DrawCommand& command : commands) {
            // Also false for corners that are not numbers, which draw nothing.
            if (!(command.bottom >= top && command.top <= bottom)) continue;
            if (command.edge) {
                draw_edge(band, command, grid_height);
            } else {
                fill_triangle(band, command);
            }
        }
        resolve_band(band, n, width, image.pixels.data() + first / n * width * 3, background_row.data());
        band_done[b].store(true, std::memory_order_release);
        band_done[b].notify_all();
    }

    // Draws the band after the last one taken, if any is left; false once
    // none is.
    bool draw_next_band(std::unique_ptr<Band>& band) {
        const std::uint64_t b = next_band.fetch_add(1, std::memory_order_relaxed);
        if (b >= band_count) return false;
        if (!band) band = take_band();
        draw_band(b, *band);
        return true;
    }

    void draw_bands() {
        std::unique_ptr<Band> band;
        while (draw_next_band(band)) {
        }
        if (band) give_back_band(std::move(band));
    }
};

Error size_error(const RasterOptions& options, std::uint64_t n, double samples) {
    return Error{"Image de {} × {} pixels refusée : avec un suréchantillonnage de {}, elle demande {} échantillons, "
                 "au plus {}. Réduisez la taille de l'image ou le suréchantillonnage.",
                 {format_number(static_cast<double>(options.width)), format_number(static_cast<double>(options.height)),
                  format_number(static_cast<double>(n)), format_number(samples),
                  format_number(static_cast<double>(max_raster_samples))}};
}

}  // namespace rasterize_detail

using namespace rasterize_detail;

std::array<float, 3> raster_face_colour(Vec3f normal, const std::array<float, 3>& rgb, bool selected) {
    static const Vec3f light = normalize_or_zero({0.45f, 0.85f, 0.55f});
    const float d = dot(normal, light);
    const float brightness = 0.38f + 0.55f * std::max(d, 0.0f) + 0.25f * std::max(-d, 0.0f);
    std::array<float, 3> c{brightness * rgb[0], brightness * rgb[1], brightness * rgb[2]};
    if (selected) c = {0.4f * c[0] + 0.6f, 0.4f * c[1] + 0.33f, 0.4f * c[2] + 0.06f};
    return c;
}

Result<RgbImage> rasterize_scene(const SceneMeshes& scene, const OrbitCamera& camera, const RasterOptions& options) {
    return rasterize_scene(scene, camera, options, nullptr);
}

Result<RgbImage> rasterize_scene(const SceneMeshes& scene, const OrbitCamera& camera, const RasterOptions& options,
                                 const RowsReady& rows_ready) {
    return rasterize_scene(scene, camera, options, rows_ready, {});
}

Result<RgbImage> rasterize_scene(const SceneMeshes& scene, const OrbitCamera& camera, const RasterOptions& options,
                                 const RowsReady& rows_ready, std::vector<std::uint8_t> room) {
    if (options.width == 0 || options.height == 0) {
        return std::unexpected(Error{"Image de {} × {} pixels refusée : la largeur et la hauteur doivent valoir au "
                                     "moins 1 pixel.",
                                     {format_number(static_cast<double>(options.width)),
                                      format_number(static_cast<double>(options.height))}});
    }
    const std::uint64_t n = std::max<std::uint64_t>(options.supersampling, 1);
    const double wanted = static_cast<double>(options.width) * static_cast<double>(options.height) *
                          static_cast<double>(n) * static_cast<double>(n);
    if (!(wanted <= static_cast<double>(max_raster_samples))) return std::unexpected(size_error(options, n, wanted));
    const std::uint64_t grid_width = options.width * n, grid_height = options.height * n;

    const float aspect = static_cast<float>(options.width) / static_cast<float>(options.height);
    const Projector projector{camera_projection(camera, aspect), static_cast<float>(grid_width),
                              static_cast<float>(grid_height), camera.projection == CameraProjection::Perspective};
    const Vec3f eye = camera_eye(camera);

    // Opaque items first, then translucent ones, each group farthest first.
    struct Order {
        std::size_t index;
        bool translucent;
        float distance;
    };
    std::vector<Order> order;
    order.reserve(scene.items.size());
    for (std::size_t i = 0; i < scene.items.size(); ++i) {
        const SceneItem& item = scene.items[i];
        order.push_back({i, !(item.color[3] >= opaque_alpha), length(eye - item_centre(item))});
    }
    std::stable_sort(order.begin(), order.end(), [](const Order& a, const Order& b) {
        if (a.translucent != b.translucent) return !a.translucent;
        return a.distance > b.distance;
    });

    Commands commands{projector, {}};
    commands.list.reserve(16 * scene.items.size());
    for (const Order& o : order) {
        const SceneItem& item = scene.items[o.index];
        if (!(item.color[3] >= 0.02f)) continue;
        if (is_plain_box(item)) {
            add_box(commands, item, eye, options.outlines);
        } else {
            add_mesh(commands, item, eye);
        }
    }

    const auto picture = std::make_shared<Picture>();
    picture->commands = std::move(commands.list);
    picture->background = {options.background[0] / 255.0f, options.background[1] / 255.0f,
                           options.background[2] / 255.0f};
    const std::array<std::uint8_t, 3> background = background_pixel(picture->background, n);
    picture->background_row.resize(3 * options.width);
    for (std::uint64_t x = 0; x < options.width; ++x) {
        std::memcpy(picture->background_row.data() + 3 * x, background.data(), 3);
    }
    picture->n = n;
    picture->width = options.width;
    picture->grid_width = grid_width;
    picture->grid_height = grid_height;
    picture->band_rows = std::max<std::uint64_t>(band_sample_rows / n, 1) * n;
    picture->band_count = (grid_height + picture->band_rows - 1) / picture->band_rows;
    picture->band_done = std::make_unique<std::atomic<bool>[]>(picture->band_count);
    RgbImage& image = picture->image;
    image.width = options.width;
    image.height = options.height;
    // Every byte is written by the bands: the bytes the room holds are kept
    // as they are, and the pages of new room are taken in one call rather
    // than a fault at a time while they are filled.
    const std::uint64_t bytes = options.width * options.height * 3;
    image.pixels = std::move(room);
    if (image.pixels.capacity() < bytes) {
        image.pixels.reserve(bytes);
        json::take_pages_at_once(image.pixels.data(), bytes);
    }
    image.pixels.resize(bytes);

    // A small picture is not worth a thread.
    const std::uint64_t helpers = std::min<std::uint64_t>(machine_threads() - 1,
                                                          grid_width * grid_height / (1u << 20));
    // Bands of helpers that could not be started are drawn by the others and by this thread.
    run_on_helper_threads(helpers, [picture] { picture->draw_bands(); });
    std::unique_ptr<Band> band;
    // With `rows_ready`, this thread hands over the finished bands in order,
    // drawing the next band waiting to be drawn whenever the one it waits for
    // is not finished yet; without, it draws bands while some are left and
    // then waits for those drawn by the helpers.
    for (std::uint64_t handed = 0; handed < picture->band_count;) {
        if (picture->band_done[handed].load(std::memory_order_acquire)) {
            if (rows_ready) {
                const std::uint64_t first = handed * picture->band_rows;
                rows_ready(image, first / n, std::min(first + picture->band_rows, grid_height) / n);
            }
            ++handed;
        } else if (!picture->draw_next_band(band)) {
            picture->band_done[handed].wait(false, std::memory_order_acquire);
        }
    }
    if (band) give_back_band(std::move(band));
    // Helpers still holding the picture find no band left and touch nothing more.
    return std::move(image);
}

}  // namespace vq

#include "render/raster/rasterize.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "format/number.h"
#include "render/scene/item_triangles.h"

namespace vq {

namespace rasterize_detail {

struct Sample {
    float r;
    float g;
    float b;
};

struct ScreenVertex {
    float x;
    float y;
    float z;
};

// The sample grid of one call: colour and depth per sample.
struct Grid {
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::vector<Sample> colour;
    std::vector<float> depth;
};

constexpr std::array<float, 3> outline_colour{0.1f, 0.1f, 0.12f};
constexpr std::array<float, 3> selected_outline_colour{1.0f, 0.45f, 0.0f};
constexpr float opaque_alpha = 0.999f;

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
        if (!perspective) {
            std::copy(in, in + count, kept);
            n = count;
        } else {
            for (int i = 0; i < count; ++i) {
                const Vec4f a = in[i], b = in[(i + 1) % count];
                if (a.z >= 0) kept[n++] = a;
                if ((a.z >= 0) != (b.z >= 0)) {
                    const float t = a.z / (a.z - b.z);
                    kept[n++] = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z),
                                 a.w + t * (b.w - a.w)};
                }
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

void fill_triangle(Grid& grid, const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c,
                   const std::array<float, 3>& colour, float opacity, bool write_depth) {
    const float x0 = a.x, y0 = a.y, z0 = a.z, x1 = b.x, y1 = b.y, z1 = b.z, x2 = c.x, y2 = c.y, z2 = c.z;
    const float area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
    if (!(std::abs(area) >= 1e-9f) || !std::isfinite(area)) return;
    const double last_column = static_cast<double>(grid.width) - 1, last_row = static_cast<double>(grid.height) - 1;
    const double c0 = std::max(std::floor(static_cast<double>(std::min({x0, x1, x2}))), 0.0);
    const double c1 = std::min(std::ceil(static_cast<double>(std::max({x0, x1, x2}))), last_column);
    const double r0 = std::max(std::floor(static_cast<double>(std::min({y0, y1, y2}))), 0.0);
    const double r1 = std::min(std::ceil(static_cast<double>(std::max({y0, y1, y2}))), last_row);
    if (!(c0 <= c1) || !(r0 <= r1)) return;

    // Each row's samples are tested exactly as below; the edges only narrow the
    // run of columns worth testing, with two samples to spare. An edge nearly
    // along the row narrows nothing: rounding could decide its samples.
    const double sign = area > 0 ? 1 : -1;
    const double margin = 1e-6 * std::abs(static_cast<double>(area));
    const double ex[3][2] = {{x1, x2}, {x2, x0}, {x0, x1}};
    const double ey[3][2] = {{y1, y2}, {y2, y0}, {y0, y1}};
    const bool replace = opacity >= opaque_alpha;
    for (auto row = static_cast<std::uint64_t>(r0); row <= static_cast<std::uint64_t>(r1); ++row) {
        const float py = static_cast<float>(row) + 0.5f;
        double lo = c0, hi = c1;
        for (int k = 0; k < 3; ++k) {
            // sign · ((xa − px)(yb − py) − (xb − px)(ya − py)) = alpha + beta · px
            const double xa = ex[k][0], xb = ex[k][1], ya = ey[k][0], yb = ey[k][1];
            const double beta = sign * (ya - yb);
            if (std::abs(ya - yb) < 4) continue;
            const double alpha = sign * (xa * (yb - py) - xb * (ya - py));
            const double bound = (-margin - alpha) / beta - 0.5;  // in columns
            if (beta > 0) {
                lo = std::max(lo, std::floor(bound) - 2);
            } else {
                hi = std::min(hi, std::ceil(bound) + 2);
            }
        }
        if (!(lo <= hi)) continue;
        const std::uint64_t base = row * grid.width;
        for (auto column = static_cast<std::uint64_t>(lo); column <= static_cast<std::uint64_t>(hi); ++column) {
            const float px = static_cast<float>(column) + 0.5f;
            const float b0 = ((x1 - px) * (y2 - py) - (x2 - px) * (y1 - py)) / area;
            const float b1 = ((x2 - px) * (y0 - py) - (x0 - px) * (y2 - py)) / area;
            const float b2 = 1 - b0 - b1;
            if (!(b0 >= -1e-6f && b1 >= -1e-6f && b2 >= -1e-6f)) continue;
            const float z = b0 * z0 + b1 * z1 + b2 * z2;
            const std::uint64_t i = base + column;
            if (!(z < grid.depth[i])) continue;
            Sample& s = grid.colour[i];
            if (replace) {
                s = {colour[0], colour[1], colour[2]};
            } else {
                s = {s.r + (colour[0] - s.r) * opacity, s.g + (colour[1] - s.g) * opacity,
                     s.b + (colour[2] - s.b) * opacity};
            }
            if (write_depth) grid.depth[i] = z;
        }
    }
}

void fill_polygon(Grid& grid, const Projector& projector, const Vec3f* corners, int count,
                  const std::array<float, 3>& colour, float opacity, bool write_depth) {
    Vec4f clip[4];
    for (int i = 0; i < count; ++i) clip[i] = projector.clip(corners[i]);
    ScreenVertex screen[8];
    const int n = projector.project_polygon(clip, count, screen);
    for (int i = 1; i + 1 < n; ++i) fill_triangle(grid, screen[0], screen[i], screen[i + 1], colour, opacity, write_depth);
}

// Steps along the edge one sample at a time; a sample takes the outline colour
// when the edge lies in front of what it holds or within 0.0004 behind it.
void draw_edge(Grid& grid, const Projector& projector, Vec3f a, Vec3f b, const std::array<float, 3>& colour) {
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
    const float dx = p1.x - p0.x, dy = p1.y - p0.y;
    const double steps = std::max(std::ceil(static_cast<double>(std::max(std::abs(dx), std::abs(dy)))), 1.0);
    if (!std::isfinite(steps)) return;
    // Only the steps that can land on the grid are walked.
    double t_lo = 0, t_hi = 1;
    const auto keep_within = [&](double start, double delta, double size) {
        if (delta == 0) {
            if (!(start >= -1 && start <= size + 1)) t_hi = -1;
            return;
        }
        const double ta = (-1 - start) / delta, tb = (size + 1 - start) / delta;
        t_lo = std::max(t_lo, std::min(ta, tb));
        t_hi = std::min(t_hi, std::max(ta, tb));
    };
    keep_within(p0.x, dx, static_cast<double>(grid.width));
    keep_within(p0.y, dy, static_cast<double>(grid.height));
    if (!(t_lo <= t_hi)) return;
    const double first = std::max(std::floor(t_lo * steps) - 1, 0.0);
    const double last = std::min(std::ceil(t_hi * steps) + 1, steps);
    const float k = static_cast<float>(steps);
    for (double i = first; i <= last; ++i) {
        const float t = static_cast<float>(i) / k;
        const float x = p0.x + t * dx, y = p0.y + t * dy;
        if (!(x >= 0 && x < static_cast<float>(grid.width) && y >= 0 && y < static_cast<float>(grid.height))) continue;
        const std::uint64_t index =
            static_cast<std::uint64_t>(y) * grid.width + static_cast<std::uint64_t>(x);
        if (grid.depth[index] >= p0.z + t * (p1.z - p0.z) - 0.0004f) {
            grid.colour[index] = {colour[0], colour[1], colour[2]};
        }
    }
}

struct ItemDraw {
    Grid& grid;
    const Projector& projector;
    Vec3f eye;
    bool outlines;
};

void draw_box(const ItemDraw& draw, const SceneItem& item, float opacity) {
    const bool opaque = opacity >= opaque_alpha;
    const std::array<Vec3f, 8> corners = item_box_corners(item);
    const Mat4 world = item.placement * item.local;
    const std::array<float, 3> rgb{item.color[0], item.color[1], item.color[2]};
    for (const UnitBoxFace& face : unit_box_faces) {
        const Vec3f n = transform_direction(world, face.normal);
        const Vec3f normal = (1.0f / length(n)) * n;
        Vec3f c[4];
        for (int i = 0; i < 4; ++i) {
            const Vec3f u = face.corners[i];
            c[i] = corners[static_cast<int>(u.x) + 2 * static_cast<int>(u.y) + 4 * static_cast<int>(u.z)];
        }
        const Vec3f middle = 0.25f * (c[0] + c[1] + c[2] + c[3]);
        const float facing = dot(draw.eye - middle, normal);
        // A box never shows its back faces, translucent or not; NaN skips too.
        if (!(facing > 0)) continue;
        fill_polygon(draw.grid, draw.projector, c, 4, raster_face_colour(normal, rgb, item.selected), opacity, opaque);
    }
    if (!opaque || !draw.outlines) return;
    static constexpr int edges[12][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {4, 5}, {5, 7},
                                         {7, 6}, {6, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    const std::array<float, 3>& colour = item.selected ? selected_outline_colour : outline_colour;
    for (const auto& e : edges) draw_edge(draw.grid, draw.projector, corners[e[0]], corners[e[1]], colour);
}

void draw_mesh(const ItemDraw& draw, const SceneItem& item, float opacity) {
    const bool opaque = opacity >= opaque_alpha;
    const std::array<float, 3> rgb{item.color[0], item.color[1], item.color[2]};
    for (const SceneTriangle& t : item_triangles(item)) {
        if (opaque) {
            const Vec3f sum = t.positions[0] + t.positions[1] + t.positions[2];
            const Vec3f centroid{sum.x / 3, sum.y / 3, sum.z / 3};
            if (!(dot(draw.eye - centroid, t.normal) > 0)) continue;
        }
        fill_polygon(draw.grid, draw.projector, t.positions.data(), 3,
                     raster_face_colour(t.normal, rgb, item.selected), opacity, opaque);
    }
}

Vec3f item_centre(const SceneItem& item) {
    return transform_point(item.placement * item.local, {item.size.x / 2, item.size.y / 2, item.size.z / 2});
}

// The nearest byte to v × 255, halves going up; a value that is not a number
// counts as 0.
std::uint8_t to_byte(float v) {
    const float clamped = v > 0 ? std::min(v, 1.0f) : 0.0f;
    return static_cast<std::uint8_t>(std::min(clamped * 255 + 0.5f, 255.0f));
}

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

    Grid grid;
    grid.width = options.width * n;
    grid.height = options.height * n;
    const std::uint64_t count = grid.width * grid.height;
    const Sample background{options.background[0] / 255.0f, options.background[1] / 255.0f,
                            options.background[2] / 255.0f};
    grid.colour.assign(count, background);
    grid.depth.assign(count, INFINITY);

    const float aspect = static_cast<float>(options.width) / static_cast<float>(options.height);
    const Projector projector{camera_projection(camera, aspect), static_cast<float>(grid.width),
                              static_cast<float>(grid.height), camera.projection == CameraProjection::Perspective};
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

    const ItemDraw draw{grid, projector, eye, options.outlines};
    for (const Order& o : order) {
        const SceneItem& item = scene.items[o.index];
        const float opacity = item.color[3];
        if (!(opacity >= 0.02f)) continue;
        if (is_plain_box(item)) {
            draw_box(draw, item, opacity);
        } else {
            draw_mesh(draw, item, opacity);
        }
    }

    RgbImage image;
    image.width = options.width;
    image.height = options.height;
    image.pixels.resize(options.width * options.height * 3);
    const float per_pixel = static_cast<float>(n * n);
    std::uint8_t* out = image.pixels.data();
    for (std::uint64_t y = 0; y < options.height; ++y) {
        for (std::uint64_t x = 0; x < options.width; ++x) {
            float r = 0, g = 0, b = 0;
            for (std::uint64_t sy = y * n; sy < y * n + n; ++sy) {
                const Sample* row = grid.colour.data() + sy * grid.width + x * n;
                for (std::uint64_t sx = 0; sx < n; ++sx) {
                    r += row[sx].r;
                    g += row[sx].g;
                    b += row[sx].b;
                }
            }
            *out++ = to_byte(r / per_pixel);
            *out++ = to_byte(g / per_pixel);
            *out++ = to_byte(b / per_pixel);
        }
    }
    return image;
}

}  // namespace vq

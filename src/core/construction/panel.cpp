/*
 * Works out the shape a part is cut to, places drillings on it and finds the handle of a front.
 * The finished outline lies in panel coordinates, with x along the length and y along the width;
 * the cut outline moves each edge inwards by the thickness of its edge band, and the bounding size
 * is measured from that. Those steps share the part's band allowances, indexed by side. Drillings
 * are projected from cabinet space onto the same two axes and appended to the part's machining. A
 * handle is looked for on the front first, then on the cabinet, then in the library settings.
 */
#include "panel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "construction/interior_tree.h"
#include "format/text_ops.h"
#include "geom/poly.h"

namespace vq {

namespace {
// Indices into band_allowance. As edge_inset uses them, bas is the edge at x = 0, haut at x =
// length, gauche at y = 0 and droite at y = width.
constexpr auto haut = static_cast<std::size_t>(PartSide::Haut);
constexpr auto bas = static_cast<std::size_t>(PartSide::Bas);
constexpr auto gauche = static_cast<std::size_t>(PartSide::Gauche);
constexpr auto droite = static_cast<std::size_t>(PartSide::Droite);

bool no_band_thickness(const BuiltPart& part) {
    return std::all_of(part.band_allowance.begin(), part.band_allowance.end(), [](double t) { return t == 0; });
}

// Finds how far one outline edge moves in. An edge belongs to a side when both its ends lie on
// that side's line within 1e-6: on a part 600 long, the edge from (600, 0) to (600, 400) takes the
// haut allowance.
double edge_inset(const BuiltPart& part, const Point2& a, const Point2& b, bool one_band_all_round) {
    const double L = part.length;
    const double W = part.width;
    const auto& t = part.band_allowance;
    if (std::fabs(a.x) < 1e-6 && std::fabs(b.x) < 1e-6) return t[bas];
    if (std::fabs(a.x - L) < 1e-6 && std::fabs(b.x - L) < 1e-6) return t[haut];
    if (std::fabs(a.y) < 1e-6 && std::fabs(b.y) < 1e-6) return t[gauche];
    if (std::fabs(a.y - W) < 1e-6 && std::fabs(b.y - W) < 1e-6) return t[droite];
    // A slanted, curved or notched edge belongs to no side. It gets a band only when the same one
    // runs all round, and the haut allowance then stands for it.
    return one_band_all_round ? t[haut] : 0;
}

// The handle text set at the front's own level (a door, or drawer N of the
// leaf), when there is one.
const std::optional<std::string>* front_level_handle(const Cabinet& cabinet, const BuiltPart& part) {
    if (!part.zone) return nullptr;
    std::vector<const Zone*> nodes;
    collect_interior_nodes(cabinet.root, nodes);
    const auto node = std::find_if(nodes.begin(), nodes.end(), [&](const Zone* z) { return z->id == *part.zone; });
    if (node == nodes.end()) return nullptr;
    const Leaf* leaf = std::get_if<Leaf>(&(*node)->content);
    if (!leaf) return nullptr;
    if (const Door* door = std::get_if<Door>(&leaf->front.value)) {
        if (part.role == PartRole::Door && door->handle) return &door->handle;
        return nullptr;
    }
    const auto* drawers = std::get_if<std::vector<Drawer>>(&leaf->front.value);
    if (!drawers || part.role != PartRole::DrawerFront) return nullptr;
    constexpr std::string_view suffix = "/facade";
    const std::string_view id = part.id;
    if (!id.ends_with(suffix)) return nullptr;
    // The drawer number is read from the part id: one ending in "/tiroir2/facade" gives the piece
    // "tiroir2", then 2, then the drawer at index 1.
    const std::string_view before = id.substr(0, id.size() - suffix.size());
    const std::size_t slash = before.rfind('/');
    const std::string_view piece = slash == std::string_view::npos ? before : before.substr(slash + 1);
    if (!piece.starts_with("tiroir") || piece.size() <= 6) return nullptr;
    const std::optional<std::uint64_t> n = parse_unsigned_decimal(piece.substr(6), UINT64_MAX);
    // Numbers start at 1, so 0 and numbers past the last drawer are turned away before indexing.
    if (!n || *n < 1 || *n > drawers->size()) return nullptr;
    const Drawer& drawer = (*drawers)[*n - 1];
    return drawer.handle ? &drawer.handle : nullptr;
}
}  // namespace

std::vector<Point2> part_outline(const BuiltPart& part) {
    if (part.outline) {
        std::vector<Point2> points;
        points.reserve(part.outline->size());
        for (const auto& [x, y] : *part.outline) points.push_back({x, y});
        return points;
    }
    // Without an outline of its own the part is a full rectangle, traced from the origin along the
    // length first.
    return {{0, 0}, {part.length, 0}, {part.length, part.width}, {0, part.width}};
}

// Shifts the line of each edge inwards by its band, then takes the crossings of neighbouring lines
// as the new corners. Without band thickness, or with fewer than three points, the outline comes
// back as it was.
std::vector<Point2> cut_outline(const BuiltPart& part) {
    std::vector<Point2> points = part_outline(part);
    const std::size_t n = points.size();
    if (no_band_thickness(part) || n <= 2) return points;
    // The sign of the area tells which way the outline is traced, so that the shift below goes
    // inwards in both cases.
    const double s = signed_area(points) >= 0 ? 1 : -1;
    const bool one_band_all_round = common_edge_band(part.edges).has_value();
    struct Line {
        Point2 point;
        Point2 direction;
    };
    std::vector<Line> lines(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Point2& a = points[i];
        const Point2& b = points[(i + 1) % n];
        const double d = edge_inset(part, a, b, one_band_all_round);
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        // Two points at the same place would give a zero length; the floor avoids the division by
        // zero and leaves a zero direction, which meet treats as parallel.
        const double len = std::max(std::hypot(dx, dy), 1e-12);
        const Point2 t{dx / len, dy / len};
        // (-t.y, t.x) points left of the direction of travel. On a rectangle with a 2 mm gauche
        // band, the edge along y = 0 has direction (1, 0) and moves to y = 2.
        lines[i] = {{a.x + s * d * -t.y, a.y + s * d * t.x}, t};
    }
    // Vertex k meets the offset lines of the edges before and after it.
    const auto meet = [](const Line& previous, const Line& line) -> Point2 {
        const Point2& u = previous.direction;
        const Point2& t = line.direction;
        const double c = u.x * t.y - u.y * t.x;
        // Lines that are nearly parallel have no usable crossing, so the corner is the shifted
        // start of the current edge.
        if (std::fabs(c) < 1e-9) return line.point;
        const double px = line.point.x - previous.point.x;
        const double py = line.point.y - previous.point.y;
        const double lambda = (px * t.y - py * t.x) / c;
        return {previous.point.x + lambda * u.x, previous.point.y + lambda * u.y};
    };
    std::vector<Line> kept = std::move(lines);
    std::vector<Point2> result(n);
    for (;;) {
        const std::size_t m = kept.size();
        // All corners are computed again after each removal, since the neighbours of the dropped
        // edge now meet at a new point.
        for (std::size_t k = 0; k < m; ++k) result[k] = meet(kept[(k + m - 1) % m], kept[k]);
        result.resize(m);
        // An edge left in place beside one moved in at a shallow angle (the
        // last chord of a rounded corner beside a banded edge) can meet the
        // moved edge's line behind its own start: its offset runs backwards
        // and the outline would cross itself, a loop a router would cut into
        // the part. Such an edge is dropped and its neighbours meet instead,
        // until none runs backwards: the curve is trimmed where it crosses
        // the moved edge.
        std::size_t reversed = m;
        for (std::size_t k = 0; k < m && reversed == m; ++k) {
            const Point2& from = result[k];
            const Point2& to = result[(k + 1) % m];
            if ((to.x - from.x) * kept[k].direction.x + (to.y - from.y) * kept[k].direction.y < -1e-9) reversed = k;
        }
        // Each round drops one edge, so the loop ends. A triangle is returned as it is, because
        // two lines no longer enclose an area.
        if (reversed == m || m <= 3) return result;
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(reversed));
    }
}

std::pair<double, double> panel_bounding_size(const BuiltPart& part) {
    if (no_band_thickness(part)) return {part.length, part.width};
    const auto& t = part.band_allowance;
    // For a rectangle, the bands at both ends come off the length and the other two off the width:
    // 800 by 400 with 1 mm all round is cut at 798 by 398. A shaped part is measured on its cut
    // outline instead.
    if (!part.outline) return {part.length - t[bas] - t[haut], part.width - t[gauche] - t[droite]};
    const Extent2 extent = point_extent(cut_outline(part));
    return {extent.max_x - extent.min_x, extent.max_y - extent.min_y};
}

// Gives the band name only when all four sides have one and the names are equal; a single bare
// side is enough for no result.
std::optional<std::string> common_edge_band(const EdgeBands& bands) {
    if (!bands.haut || !bands.bas || !bands.gauche || !bands.droite) return std::nullopt;
    if (*bands.bas != *bands.haut || *bands.gauche != *bands.haut || *bands.droite != *bands.haut) return std::nullopt;
    return bands.haut;
}

void add_panel_drilling(BuiltPart& part, bool origin_face, const std::array<double, 3>& point, double diameter,
                        double depth, std::string_view label) {
    const std::array<double, 3> d = {point[0] - part.origin[0], point[1] - part.origin[1], point[2] - part.origin[2]};
    const auto dot = [&](const std::array<double, 3>& axis) {
        return d[0] * axis[0] + d[1] * axis[1] + d[2] * axis[2];
    };
    Drilling drilling;
    drilling.label = std::string(label);
    // Rounded to a thousandth, so that noise from the projection does not make equal positions
    // differ: 37.0000001 becomes 37. The distance of the point from the face is dropped, and the
    // level comes from the chosen face.
    drilling.u = std::round(1000 * dot(part.length_axis)) / 1000;
    drilling.v = std::round(1000 * dot(part.width_axis)) / 1000;
    drilling.level = origin_face ? 0 : part.thickness;
    drilling.diameter = diameter;
    drilling.depth = depth;
    // Face 1 is the face at level 0 (through the origin), face 0 the one at the thickness.
    drilling.face = origin_face ? 1 : 0;
    part.machining.emplace_back(std::move(drilling));
}

// An axis passes when one component is 1 or -1 and the other two are 0, within 1e-9. So (0, 0, -1)
// passes, and a direction turned by 30 degrees, (0.866, 0.5, 0), does not.
bool is_axis_aligned(const std::array<double, 3>&, const std::array<double, 3>& length_axis,
                     const std::array<double, 3>& width_axis) {
    const auto along_axis = [](const std::array<double, 3>& v) {
        int ones = 0;
        int zeros = 0;
        for (double c : v) {
            if (std::fabs(std::fabs(c) - 1) < 1e-9) ++ones;
            if (std::fabs(c) < 1e-9) ++zeros;
        }
        return ones == 1 && zeros == 2;
    };
    return along_axis(length_axis) && along_axis(width_axis);
}

std::optional<std::string> front_handle_name(const Cabinet& cabinet, const MaterialLibrary& library,
                                             const BuiltPart& part) {
    const std::optional<std::string>* handle = front_level_handle(cabinet, part);
    if (!handle) handle = cabinet.fittings.handle ? &cabinet.fittings.handle : &library.handle_settings.handle;
    // An empty text set on the front ends the search with no handle; it does not fall back to the
    // cabinet's or the library's.
    if (!*handle || (*handle)->empty()) return std::nullopt;
    return **handle;
}

}  // namespace vq

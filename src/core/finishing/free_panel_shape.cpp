/*
 * Turns a panel's shape into a counter-clockwise polygon in the panel's own frame, or into a
 * translated error text. The simple shapes list their vertices directly and pass through one
 * shared check for self-crossing. A composed shape first has its corner values and facing notches
 * checked, then is walked around the rectangle, each corner followed by the notches of the edge
 * that leaves it. The walk appends to one record holding both the polygon and the contour
 * elements, so the order of the calls is the order of the outline.
 */
#include "finishing/free_panel_shape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <string_view>
#include <variant>

#include "finishing/free_panel_sides.h"
#include "format/language.h"
#include "format/number.h"
#include "geom/poly.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {

namespace free_panel_shape {

std::string_view text(std::string_view french) { return translate(french, current_language()); }

// The French text with its placeholders is the translation key, so the values go in only after the
// lookup.
std::string message(std::string_view french, std::initializer_list<std::string_view> values) {
    return fill_placeholders(text(french), values);
}

std::unexpected<std::string> failure(std::string_view french) { return std::unexpected(std::string(text(french))); }

// The polygon of a simple shape, made counter-clockwise, or its error.
std::expected<std::optional<std::vector<Point2>>, std::string> checked(std::vector<Point2> points) {
    orient_ccw(points);
    if (!is_simple_polygon(points)) return failure("Le contour se recoupe : il doit être un polygone simple.");
    return std::optional<std::vector<Point2>>(std::move(points));
}

// Replaces one corner of the rectangle by two points (chamfer) or three (rectangular cut) and
// keeps the other three. For L 1000, W 600, corner 2, a 200, b 100 without chamfer, the corner
// (1000, 600) becomes (1000, 500), (800, 500), (800, 600).
std::expected<std::optional<std::vector<Point2>>, std::string> corner_outline(std::uint8_t corner, double a, double b,
                                                                              bool chamfer, double L, double W) {
    // The test on the corner number also guards the array index below. The condition is negated as
    // a whole so that a NaN size is refused, and the strict bounds keep the cut from reaching a
    // neighbouring corner.
    if (!(corner <= 3 && 0 < a && a < L && 0 < b && b < W)) {
        return failure("Découpe d'angle invalide : elle doit être plus petite que le panneau.");
    }
    const std::array<Point2, 4> corners = {{{0, 0}, {L, 0}, {L, W}, {0, W}}};
    const Point2 c = corners[corner];
    // The steps point from the corner into the panel, hence the minus sign at the far ends of u
    // and v.
    const double step_u = c.x == 0 ? a : -a;
    const double step_v = c.y == 0 ? b : -b;
    std::vector<Point2> run;
    if (chamfer) {
        run = {{c.x + step_u, c.y}, {c.x, c.y + step_v}};
    } else {
        run = {{c.x + step_u, c.y}, {c.x + step_u, c.y + step_v}, {c.x, c.y + step_v}};
    }
    const Point2 previous = corners[(corner + 3) % 4];
    const auto manhattan = [&](Point2 p) { return std::fabs(p.x - previous.x) + std::fabs(p.y - previous.y); };
    // The run is built from its point on the u edge to its point on the v edge, which is walking
    // order for corners 1 and 3 only. Starting with the end nearer the previous corner turns it
    // round for corners 0 and 2; without this the outline would cross itself.
    if (manhattan(run.back()) < manhattan(run.front())) std::reverse(run.begin(), run.end());
    std::vector<Point2> points;
    for (std::size_t i = 0; i < 4; ++i) {
        if (i == corner) {
            points.insert(points.end(), run.begin(), run.end());
        } else {
            points.push_back(corners[i]);
        }
    }
    return checked(std::move(points));
}

// Walking frame of the rectangle: edge N leaves corner N.
constexpr std::array<Point2, 4> edge_direction = {{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
// Edge 0 lies at v = 0, edge 1 at u = L, edge 2 at v = W and edge 3 at u = 0. The order must match
// edge_direction, since both are indexed by the same edge number.
constexpr std::array<PanelEdge, 4> edge_side = {PanelEdge::Gauche, PanelEdge::Haut, PanelEdge::Droite, PanelEdge::Bas};

bool runs_along_u(std::size_t edge) { return edge % 2 == 0; }

// How far a corner treatment reaches along an edge.
double corner_cut(const CornerTreatment& corner, std::size_t edge) {
    // The size a is measured on the edges along u and b on those along v, whichever of its two
    // edges the corner is asked about. A radius takes the same length from both, a square corner
    // nothing.
    return std::visit(
        [&](const auto& t) -> double {
            using T = std::decay_t<decltype(t)>;
            if constexpr (std::is_same_v<T, CornerTreatment::Chamfer> || std::is_same_v<T, CornerTreatment::Inset>) {
                return runs_along_u(edge) ? t.a : t.b;
            } else if constexpr (std::is_same_v<T, CornerTreatment::Radius>) {
                return t.r;
            } else {
                return 0.0;
            }
        },
        corner.value);
}

// Number of chords for a quarter circle such that none strays more than 0.1 from the arc. A chord
// of half-angle h strays by r(1 - cos h), so h = acos(1 - 0.1 / r) and each chord spans 2h. For r
// = 100, h is about 0.0447 and 1.571 / 0.0894 = 17.6 gives 18 chords.
std::size_t arc_segments(double r) {
    // Below r = 0.05 the argument of acos would leave its domain, so tiny radii take the minimum
    // directly.
    if (!(std::isfinite(r) && r > 0.1)) return 6;
    const double n = std::ceil((std::numbers::pi / 2) / (2 * std::acos(1 - 0.1 / r)));
    return static_cast<std::size_t>(std::clamp(n, 6.0, 2048.0));
}

Point2 along(Point2 c, Point2 d, double s) { return {c.x + d.x * s, c.y + d.y * s}; }

ContourElement point_element(Point2 p) { return {ContourElement::Point{p.x, p.y}}; }

// NaN positions sort last, so the order stays a strict weak order.
double sort_key(double p) { return std::isnan(p) ? std::numeric_limits<double>::infinity() : p; }

// The outline as built so far, in two parallel forms. Both receive the same points except at a
// rounded corner, where points gets the chords and elements gets the end points and the arc.
struct Walk {
    double L = 0;
    double W = 0;
    std::vector<Point2> points;
    std::vector<ContourElement> elements;

    void add(Point2 p) {
        points.push_back(p);
        elements.push_back(point_element(p));
    }
};

// Appends corner n, from the point where the arriving edge is left to the point where the leaving
// edge is joined. For corner 1 of a 1000 by 600 panel with a chamfer of a 200 and b 100, d_in is
// (1, 0) and d_out is (0, 1), which gives (800, 0) then (1000, 100).
void walk_corner(Walk& walk, const CornerTreatment& corner, std::size_t n) {
    const std::array<Point2, 4> corners = {{{0, 0}, {walk.L, 0}, {walk.L, walk.W}, {0, walk.W}}};
    const Point2 c = corners[n];
    const Point2 d_in = edge_direction[(n + 3) % 4];
    const Point2 d_out = edge_direction[n];
    const double s_in = corner_cut(corner, (n + 3) % 4);
    const double s_out = corner_cut(corner, n);
    if (std::holds_alternative<CornerTreatment::Square>(corner.value)) {
        walk.add(c);
    } else if (std::holds_alternative<CornerTreatment::Chamfer>(corner.value)) {
        walk.add(along(c, d_in, -s_in));
        walk.add(along(c, d_out, s_out));
    } else if (const auto* radius = std::get_if<CornerTreatment::Radius>(&corner.value)) {
        const double r = radius->r;
        const Point2 p1 = along(c, d_in, -r);
        const Point2 p2 = along(c, d_out, r);
        // The centre lies r inward from the tangent point p1. With r = 50 at corner 1 of a panel
        // with L 1000, p1 is (950, 0), the centre (950, 50) and p2 (1000, 50).
        const Point2 o = along(p1, d_out, r);
        const std::size_t segments = arc_segments(r);
        // Theta 0 falls on p1 and a quarter turn on p2; the inclusive bound is what puts p2 in the
        // polygon.
        for (std::size_t k = 0; k <= segments; ++k) {
            const double theta = static_cast<double>(k) * (std::numbers::pi / 2) / static_cast<double>(segments);
            walk.points.push_back({o.x + r * (std::sin(theta) * d_in.x - std::cos(theta) * d_out.x),
                                   o.y + r * (std::sin(theta) * d_in.y - std::cos(theta) * d_out.y)});
        }
        // The arc element comes after both its end points and carries only centre and radius, so a
        // reader of the elements needs the two points before it to know where it starts and ends.
        walk.elements.push_back(point_element(p1));
        walk.elements.push_back(point_element(p2));
        walk.elements.push_back({ContourElement::Arc{o.x, o.y, r}});
    } else {
        // The middle point is the inner corner of the step, reached from the arriving edge by
        // moving parallel to the leaving one.
        const Point2 in = along(c, d_in, -s_in);
        walk.add(in);
        walk.add(along(in, d_out, s_out));
        walk.add(along(c, d_out, s_out));
    }
}

// Appends the notches of edge n in walking order, or returns an error text. It must run right
// after walk_corner for the same n, since it appends to the same record; after an error the walk
// is incomplete and must be dropped.
std::optional<std::string> walk_notches(Walk& walk, const ShapeSpec& spec, std::size_t n) {
    const std::array<Point2, 4> corners = {{{0, 0}, {walk.L, 0}, {walk.L, walk.W}, {0, walk.W}}};
    const Point2 c = corners[n];
    const Point2 d_out = edge_direction[n];
    // The leaving direction turned a quarter turn to the left, which is the inside of a
    // counter-clockwise walk.
    const Point2 inward = {-d_out.y, d_out.x};
    const PanelEdge side = edge_side[n];
    const double edge_length = runs_along_u(n) ? walk.L : walk.W;
    const double across = runs_along_u(n) ? walk.W : walk.L;
    // The usable stretch of the edge lies between the cuts of its two corners, measured from
    // corner n.
    const double start = corner_cut(spec.corners[n], n);
    const double end = edge_length - corner_cut(spec.corners[(n + 1) % 4], n);
    // Notch positions count from u = 0 or v = 0, but edges 2 and 3 are walked towards zero. Their
    // positions are mirrored: on an edge of 1000, a notch at 300 is met at 700.
    const bool reversed = side == PanelEdge::Droite || side == PanelEdge::Bas;

    // Points into spec.notches, which outlives the call; p is the notch's centre in walking
    // direction.
    struct Placed {
        const EdgeNotch* notch;
        double p;
    };
    std::vector<Placed> placed;
    for (const EdgeNotch& notch : spec.notches) {
        if (notch.edge == side) placed.push_back({&notch, reversed ? edge_length - notch.at : notch.at});
    }
    // Sorting lets one cursor detect overlaps, as a notch then needs comparing only with the end
    // of the one before it.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return sort_key(a.p) < sort_key(b.p); });

    const std::string edge_name(panel_edge_name(side_kind(side, walk.L, walk.W)));
    const std::string side_name(panel_side_name(side));
    double cursor = start;
    for (const auto& [notch, p] : placed) {
        if (!(notch->width > 0 && notch->depth > 0)) {
            return std::string(text("Encoche invalide : sa largeur et sa profondeur doivent être positives."));
        }
        // Evaluated only when an error is built. It takes the position as entered, not the
        // mirrored one.
        const auto hint = [&] { return suggest_notch_side(walk.L, walk.W, side, notch->at, notch->width); };
        if (notch->width > (end - start) + 1e-6) {
            // When the corners take nothing from the edge, the message gives its full length;
            // otherwise it gives the free length between the corners.
            if (std::fabs((end - start) - edge_length) < 1e-6) {
                return message("Le {} ({}) mesure {} mm : l'encoche de {} mm ne tient pas.",
                               {edge_name, side_name, format_number(edge_length), format_number(notch->width)}) +
                       hint();
            }
            return message("Le {} ({}) n'a que {} mm libres entre ses coins : l'encoche de {} mm ne tient pas.",
                           {edge_name, side_name, format_number(end - start), format_number(notch->width)}) +
                   hint();
        }
        // A notch as deep as the panel would cut it apart, so equality is refused too.
        if (notch->depth >= across) {
            return message("L'encoche de {} mm de profondeur sur le {} ({}) traverse la pièce ({} mm de matière). "
                           "Réduisez sa profondeur.",
                           {format_number(notch->depth), edge_name, side_name, format_number(across)});
        }
        const double s = p - notch->width / 2;
        const double e = p + notch->width / 2;
        // Written so that a position that is no number is refused too.
        if (!(s >= cursor - 1e-6 && e <= end + 1e-6)) {
            // Tells the user where the position is counted from. That end is the left, front or
            // back depending on whether the panel is longer along u or along v, in agreement with
            // side_kind.
            std::string_view reference = "depuis la gauche";
            if ((side == PanelEdge::Gauche || side == PanelEdge::Droite) && walk.W > walk.L) {
                reference = "depuis l'avant";
            } else if ((side == PanelEdge::Haut || side == PanelEdge::Bas) && walk.W <= walk.L) {
                reference = "depuis l'arrière";
            }
            // Converts the usable range back to the direction in which positions are entered. On a
            // reversed edge of 1000 usable from 100 to 950 in walking order, the message says 50
            // to 900.
            const double from = reversed ? edge_length - end : start;
            const double to = reversed ? edge_length - start : end;
            return message("L'encoche du {} ({}) sort de son bord ou en chevauche une autre : centre à {} mm {}, "
                           "largeur {} mm, bord utilisable de {} à {} mm. Déplacez son centre.",
                           {edge_name, side_name, format_number(notch->at), text(reference),
                            format_number(notch->width), format_number(from), format_number(to)}) +
                   hint();
        }
        // Goes from the edge into the depth, along the bottom and back out. A notch of width 100
        // centred at 300 starts at 250 and ends at 350.
        walk.add(along(c, d_out, s));
        walk.add(along(along(c, d_out, s), inward, notch->depth));
        walk.add(along(along(c, d_out, e), inward, notch->depth));
        walk.add(along(c, d_out, e));
        // The next notch may start exactly here; the point they then share is removed later.
        cursor = e;
    }
    return std::nullopt;
}

// Edges 0 and 1 stand for either edge of their direction, since corner_cut looks only at the
// parity.
double extent_u(const CornerTreatment& corner) { return corner_cut(corner, 0); }
double extent_v(const CornerTreatment& corner) { return corner_cut(corner, 1); }

}  // namespace free_panel_shape

std::expected<std::optional<std::vector<Point2>>, std::string> panel_outline(const PanelShape& shape, double length,
                                                                             double width) {
    namespace fs = free_panel_shape;
    const double L = length;
    const double W = width;
    // An empty optional means success without an outline: the caller keeps the plain rectangle.
    if (std::holds_alternative<PanelShape::Rect>(shape.value)) return std::optional<std::vector<Point2>>();
    if (const auto* cut = std::get_if<PanelShape::CornerCut>(&shape.value)) {
        return fs::corner_outline(cut->corner, cut->a, cut->b, false, L, W);
    }
    if (const auto* chamfer = std::get_if<PanelShape::Chamfer>(&shape.value)) {
        return fs::corner_outline(chamfer->corner, chamfer->a, chamfer->b, true, L, W);
    }
    if (const auto* trapezoid = std::get_if<PanelShape::Trapezoid>(&shape.value)) {
        // The end width applies at u = L, while the side at u = 0 keeps the full W. A width equal
        // to W is accepted and still returns four points.
        if (!(0 < trapezoid->end_width && trapezoid->end_width <= W)) {
            return fs::failure("Largeur d'extrémité invalide (0 < largeur ≤ W).");
        }
        return fs::checked({{0, 0}, {L, 0}, {L, trapezoid->end_width}, {0, W}});
    }
    if (const auto* notch = std::get_if<PanelShape::Notch>(&shape.value)) {
        // This notch opens on the edge v = 0 and is centred on its position: at 500 with a = 200,
        // it runs from 400 to 600. The strict bounds below keep both corners of that edge.
        const double lo = notch->at - notch->a / 2;
        const double hi = notch->at + notch->a / 2;
        if (!(notch->a > 0 && notch->b > 0 && notch->b < W && lo > 0 && hi < L)) {
            return fs::failure("Encoche invalide : elle doit rester à l'intérieur du bord.");
        }
        return fs::checked({{0, 0}, {lo, 0}, {lo, notch->b}, {hi, notch->b}, {hi, 0}, {L, 0}, {L, W}, {0, W}});
    }
    if (const auto* polygon = std::get_if<PanelShape::Polygon>(&shape.value)) {
        if (polygon->points.size() < 3) return fs::failure("Un contour libre demande au moins 3 sommets.");
        std::vector<Point2> points;
        points.reserve(polygon->points.size());
        for (const auto& [u, v] : polygon->points) {
            // Vertices up to 1e-6 outside the box are accepted and kept as given, not moved onto
            // it.
            if (u > L + 1e-6 || u < -1e-6 || v < -1e-6 || v > W + 1e-6) {
                return fs::failure("Le contour dépasse la boîte L × W du panneau.");
            }
            points.push_back({u, v});
        }
        return fs::checked(std::move(points));
    }
    // The other alternatives have returned by now. One added to the variant without its own branch
    // would make this std::get throw.
    const auto& spec = std::get<ShapeSpec>(shape.value);
    const bool all_square = std::all_of(spec.corners.begin(), spec.corners.end(), [](const CornerTreatment& c) {
        return std::holds_alternative<CornerTreatment::Square>(c.value);
    });
    // This shortcut exists only here; validate_shape_spec called directly returns the four corners
    // for such a shape.
    if (all_square && spec.notches.empty()) return std::optional<std::vector<Point2>>();
    auto outline = validate_shape_spec(spec, L, W);
    if (!outline) return std::unexpected(std::move(outline.error()));
    return std::optional<std::vector<Point2>>(std::move(outline->points));
}

// The checks run from local to global: each corner's sizes, corners sharing an edge, facing
// notches, then the walk and the finished polygon. The walk relies on the earlier ones for
// positive corner sizes that leave no edge overrun.
std::expected<ShapeOutline, std::string> validate_shape_spec(const ShapeSpec& spec, double length, double width) {
    namespace fs = free_panel_shape;
    const double L = length;
    const double W = width;
    for (const CornerTreatment& corner : spec.corners) {
        bool valid = true;
        if (const auto* chamfer = std::get_if<CornerTreatment::Chamfer>(&corner.value)) {
            // A NaN size fails these comparisons and is refused; a square corner has no size and
            // stays valid.
            valid = chamfer->a > 0 && chamfer->b > 0;
        } else if (const auto* inset = std::get_if<CornerTreatment::Inset>(&corner.value)) {
            valid = inset->a > 0 && inset->b > 0;
        } else if (const auto* radius = std::get_if<CornerTreatment::Radius>(&corner.value)) {
            valid = radius->r > 0;
        }
        if (!valid) return fs::failure("Traitement de coin invalide : ses cotes doivent être positives.");
    }
    const auto& k = spec.corners;
    // Each sum covers the two corners of one edge. Radii of 600 and 400 on an edge of 1000 just
    // meet and are accepted.
    if (fs::extent_u(k[0]) + fs::extent_u(k[1]) > L + 1e-6 || fs::extent_v(k[1]) + fs::extent_v(k[2]) > W + 1e-6 ||
        fs::extent_u(k[2]) + fs::extent_u(k[3]) > L + 1e-6 || fs::extent_v(k[3]) + fs::extent_v(k[0]) > W + 1e-6) {
        return fs::failure("Les traitements de deux coins se chevauchent sur un bord.");
    }

    // Two notches from opposite sides that meet across the part cut it in
    // two: no single outline describes the pieces, whose outline then runs
    // along the cut twice and whose area the notches count twice.
    const auto opposite = [](PanelEdge a, PanelEdge b) {
        const auto across_pair = [](PanelEdge e) { return e == PanelEdge::Gauche || e == PanelEdge::Droite; };
        // Two different sides are opposite when both or neither belong to the pair Gauche and
        // Droite.
        return a != b && across_pair(a) == across_pair(b);
    };
    for (std::size_t i = 0; i < spec.notches.size(); ++i) {
        for (std::size_t j = i + 1; j < spec.notches.size(); ++j) {
            const EdgeNotch& a = spec.notches[i];
            const EdgeNotch& b = spec.notches[j];
            if (!opposite(a.edge, b.edge)) continue;
            const double across = a.edge == PanelEdge::Gauche || a.edge == PanelEdge::Droite ? W : L;
            // Positions on facing sides count from the same end, so they compare without
            // mirroring. With W 600, widths of 100 at 300 and 350 overlap along the edge, and
            // depths of 350 and 250 reach each other, so the pair is refused.
            if (std::fabs(a.at - b.at) < (a.width + b.width) / 2 - 1e-6 && a.depth + b.depth >= across - 1e-6) {
                return fs::failure("Le contour se recoupe : réduisez les traitements de coins ou les encoches.");
            }
        }
    }

    fs::Walk walk{L, W, {}, {}};
    for (std::size_t n = 0; n < 4; ++n) {
        fs::walk_corner(walk, spec.corners[n], n);
        if (std::optional<std::string> error = fs::walk_notches(walk, spec, n)) return std::unexpected(std::move(*error));
    }

    std::vector<Point2>& points = walk.points;
    // Features that touch leave the same point twice, as when a notch starts where a corner cut
    // ends. The pair formed by the last and first points is handled just after.
    dedup_points(points);
    if (points.size() >= 2 && std::fabs(points.back().x - points.front().x) < 1e-6 &&
        std::fabs(points.back().y - points.front().y) < 1e-6) {
        points.pop_back();
    }
    orient_ccw(points);
    // Catches what the pairwise checks do not compare, such as notches on neighbouring sides that
    // run into each other.
    if (!is_simple_polygon(points)) {
        return fs::failure("Le contour se recoupe : réduisez les traitements de coins ou les encoches.");
    }
    dedup_contour_elements(walk.elements);
    return ShapeOutline{std::move(points), std::move(walk.elements)};
}

void dedup_contour_elements(std::vector<ContourElement>& elements) {
    if (elements.empty()) return;
    // The first kept entries are the result so far, compacted in place. Comparison is with the
    // last one kept, so a run of equal elements shrinks to one; the last element is not compared
    // with the first.
    std::size_t kept = 1;
    for (std::size_t i = 1; i < elements.size(); ++i) {
        if (elements[i] == elements[kept - 1]) continue;
        elements[kept++] = elements[i];
    }
    elements.resize(kept);
}

std::string suggest_notch_side(double length, double width, PanelEdge edge, double at, double notch_width) {
    // Both proposed sides are long ones, so the longer dimension is the limit. On a 1000 by 600
    // panel, a notch of 200 at 700 on Haut needs 800 and is directed to Droite. Corner cuts and
    // other notches are not considered.
    const bool fits =
        at - notch_width / 2 >= -1e-6 && at + notch_width / 2 <= std::max(length, width) + 1e-6;
    if (!fits) return {};
    for (const SideKind kind : {SideKind::LongFront, SideKind::LongBack}) {
        const PanelEdge proposed = edge_of_side_kind(kind, length, width);
        // The front side is tried first, so the back is proposed only for a notch already on the
        // front. The text starts with a space because callers append it to a finished sentence.
        if (proposed != edge) {
            return free_panel_shape::message(" Vouliez-vous le {} ({}) ?",
                                             {panel_edge_name(kind), panel_side_name(proposed)});
        }
    }
    return {};
}

}  // namespace vq

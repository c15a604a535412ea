/*
 * Turns one machining record into drawing entities and then into DXF text. Outlines, pockets and
 * cut-outs arrive as closed point lists; they are turned into drawing coordinates, cut into
 * straight sides and arc runs, and written as a polyline, a circle or a polyline with bulges.
 * Holes, grooves, inclined operations and edge drillings become single entities directly. An arc
 * search runs from point to point, each run starting where the one before ended, so arcs must be
 * found in outline order.
 */
#include "export/dxf/part_dxf.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <utility>
#include <variant>

#include "export/dxf/dxf_text.h"
#include "export/machining/edge_drillings.h"
#include "i18n/placeholders.h"

namespace vq {

namespace part_dxf {

constexpr double pi = std::numbers::pi;

// The extra "1" fills the last placeholder, so the template needs one placeholder more than there
// are numbers. That is how "_F{}" ends up as "_F1" on these layers.
std::string layer(std::string_view template_text, std::initializer_list<double> numbers) {
    std::vector<std::string> values;
    values.reserve(numbers.size() + 1);
    for (double n : numbers) values.push_back(layer_number_text(n));
    values.emplace_back("1");
    return fill_placeholders(template_text, values);
}

// The angle from a to b seen from c, brought into [−π, π].
double step_angle(const Point2& c, const Point2& a, const Point2& b) {
    // The difference of two atan2 results can jump by a full turn where the angle wraps, so one
    // correction is enough: from 170° to −170° it gives −340°, which becomes 20°.
    double d = std::atan2(b.y - c.y, b.x - c.x) - std::atan2(a.y - c.y, a.x - c.x);
    if (d > pi) d -= 2 * pi;
    if (d < -pi) d += 2 * pi;
    return d;
}

double distance(const Point2& a, const Point2& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The sweep from s to e about c in the given direction, in [0, 2π).
double sweep(const Point2& c, const Point2& s, const Point2& e, bool counter_clockwise) {
    const double from = std::atan2(s.y - c.y, s.x - c.x);
    const double to = std::atan2(e.y - c.y, e.x - c.x);
    // fmod keeps the sign of its first operand, hence the added turn below. From 90° to 0°
    // counter-clockwise gives −90°, then 270°; clockwise the same points give 90°.
    double angle = std::fmod(counter_clockwise ? to - from : from - to, 2 * pi);
    if (angle < 0) angle += 2 * pi;
    return angle;
}

// One piece of a closed outline, straight when it has no arc. `end` indexes the point list with
// its first point repeated; the piece starts at the end of the one before, or at 0.
struct Segment {
    std::size_t end = 0;
    std::optional<ArcRun> arc;
};

// The drawing of a machining point: the part turned a quarter turn.
struct Drawing {
    double length = 0;
    // With a length of 800 the point (100, 50) lands at (50, 700). This is a rotation without
    // mirroring, so the direction of an outline and of its arcs is kept.
    Point2 operator()(const Point2& p) const { return {p.y, length - p.x}; }
    std::vector<Point2> operator()(const std::vector<Point2>& points) const {
        std::vector<Point2> mapped;
        mapped.reserve(points.size());
        for (const Point2& p : points) mapped.push_back((*this)(p));
        return mapped;
    }
};

DxfEntity hole_entity(const MachiningOp::Hole& hole, const PartMachining& record, const Drawing& draw) {
    const Point2 c = draw(Point2{hole.x, hole.y});
    DxfEntity::Circle circle{{}, hole.depth, {c.x, c.y, 0}, hole.diameter * 0.5, std::nullopt};
    // Diameter is tested before depth, so a small hole stays a drilling even when it goes right
    // through. A 60 mm hole in a 19 mm panel is a cut-out from a depth of 18.99 on, and a pocket
    // below that.
    if (hole.diameter <= 35.01) {
        circle.layer = layer("PERCAGE.V_D{}_P{}_F{}", {hole.diameter, hole.depth});
        circle.colour = 5;
    } else if (hole.depth >= record.thickness - 0.01) {
        circle.layer = layer("DECOUPE_E{}_F{}", {record.thickness});
        circle.colour = 4;
        // A hole may be given deeper than the panel; the entity takes the thickness so that it
        // agrees with its layer name.
        circle.depth = record.thickness;
    } else {
        circle.layer = layer("POCHE_P{}_F{}", {hole.depth});
        circle.colour = 3;
    }
    return {std::move(circle)};
}

DxfEntity groove_entity(const MachiningOp::Groove& groove, const PartMachining& record) {
    const double L = record.length;
    const double x1 = groove.start.x, y1 = groove.start.y, x2 = groove.end.x, y2 = groove.end.y;
    // The longer extent decides the direction, a tie counting as along the length. The rectangle
    // drawn is parallel to the panel's edges, its centre line taken from the start point.
    const bool along_length = std::fabs(x2 - x1) >= std::fabs(y2 - y1);
    const double low = along_length ? std::min(x1, x2) : std::min(y1, y2);
    const double high = along_length ? std::max(x1, x2) : std::max(y1, y2);
    const double limit = along_length ? L : record.width;
    const double c = along_length ? y1 : x1;
    // Ends within half a millimetre of an edge run out through it.
    const double a = low < 0.5 ? 0 : low;
    // On a panel 800 long, a groove from 0.3 to 799.8 is drawn from 0 to 800, so no thin wall is
    // left at either end.
    const double b = high > limit - 0.5 ? limit : high;
    const double h = groove.width * 0.5;
    std::vector<Point2> vertices;
    // The corners are written already turned, X = y and Y = L − x, so they must not go through
    // `Drawing` again. For L = 800, a 4 mm groove along the length at y = 50 covers X 48 to 52.
    if (along_length)
        vertices = {{c - h, L - a}, {c - h, L - b}, {c + h, L - b}, {c + h, L - a}};
    else
        vertices = {{a, L - c + h}, {b, L - c + h}, {b, L - c - h}, {a, L - c - h}};
    return {DxfEntity::Polyline{layer("RAINURE_L{}_P{}_F{}", {groove.width, groove.depth}), std::move(vertices),
                                groove.depth, 6, true}};
}

DxfEntity inclined_entity(const MachiningOp::Inclined& op, const PartMachining& record) {
    const double L = record.length;
    const double T = record.thickness;
    const auto [x, y, z] = op.point;
    const auto [dx, dy, dz] = op.axis;
    const double n = op.depth;
    // Heights are shifted so that the panel lies between 0 and −T in the drawing. With T = 19, a
    // point at z = 19 on face 1 gives 0, as does z = 0 on another face.
    const double z_end = z + dz * n;
    const bool face1 = record.face == 1;
    return {DxfEntity::Line{"ONGLET",
                            {y, L - x, face1 ? z - T : -z},
                            {y + dy * n, L - (x + dx * n), face1 ? z_end - T : -z_end},
                            1}};
}

}  // namespace part_dxf

std::optional<ArcRun> fit_arc(std::span<const Point2> points, std::size_t start,
                              const std::optional<ArcRun>& previous) {
    namespace pd = part_dxf;
    const std::size_t m = points.size();
    const std::size_t minimum_end = start + (previous ? 1 : 3);
    // Also guards the reads of the points after `start` below: one of them when continuing, two
    // for a fresh arc.
    if (minimum_end >= m) return std::nullopt;
    const Point2& q0 = points[start];
    Point2 centre;
    double radius = 0;
    if (previous) {
        centre = previous->centre;
        radius = previous->radius;
    } else {
        const Point2& q1 = points[start + 1];
        const Point2& q2 = points[start + 2];
        // Four times the signed area of the triangle of the three points. Near zero they are in
        // line or two coincide, and no circle exists; the negated comparison also turns away NaN.
        const double d = 2 * (q0.x * (q1.y - q2.y) + q1.x * (q2.y - q0.y) + q2.x * (q0.y - q1.y));
        if (!(std::fabs(d) >= 1e-9)) return std::nullopt;
        const double s0 = q0.x * q0.x + q0.y * q0.y;
        const double s1 = q1.x * q1.x + q1.y * q1.y;
        const double s2 = q2.x * q2.x + q2.y * q2.y;
        // The centre is the point equally far from all three points, found by solving the two
        // linear equations that this gives.
        centre.x = (s0 * (q1.y - q2.y) + s1 * (q2.y - q0.y) + s2 * (q0.y - q1.y)) / d;
        centre.y = (s0 * (q2.x - q1.x) + s1 * (q0.x - q2.x) + s2 * (q1.x - q0.x)) / d;
        radius = pd::distance(q0, centre);
    }
    const auto on_circle = [&](const Point2& p) { return std::fabs(pd::distance(p, centre) - radius) <= 0.02; };
    if (!(radius >= 0.5 && radius <= 100000) || !on_circle(q0)) return std::nullopt;
    const bool counter_clockwise = pd::step_angle(centre, q0, points[start + 1]) > 0;
    // An outline that turns back along the same circle must start a new arc, since one run has one
    // direction.
    if (previous && counter_clockwise != previous->counter_clockwise) return std::nullopt;

    // `k` moves on after a step has passed all the tests, so it is the last point accepted. A
    // repeated point, whose step is zero, ends the run.
    std::size_t k = start;
    double swept = 0;
    while (k + 1 < m) {
        const double d = pd::step_angle(centre, points[k], points[k + 1]);
        const double step = std::fabs(d);
        if ((d > 0) != counter_clockwise || !(step >= 1e-6)) break;
        // The first test limits how far the arc bulges beyond its chord. Without it a rectangle,
        // whose four corners share a circle, would become a circle; at radius 100 a step may reach
        // about 9.6°.
        if ((1 - std::cos(d / 2)) * radius > 0.35 || !on_circle(points[k + 1])) break;
        // A run never passes half a turn: its bulge would exceed 1, which
        // CAM programs read as the other way round the circle.
        if (swept + step > pd::pi + 1e-9) break;
        swept += step;
        ++k;
        // Thirty-six steps of 5° make half a turn only within rounding, so the run is closed here
        // instead of waiting for an exact sum.
        if (swept > 3.1405926535897932) break;
    }
    if (k < minimum_end) return std::nullopt;
    return ArcRun{centre, radius, k, counter_clockwise};
}

DxfEntity outline_entity(std::string layer, std::uint16_t colour, double depth, std::vector<Point2> outline) {
    namespace pd = part_dxf;
    std::vector<Point2> q = outline;
    // Repeating the first point makes the closing side an ordinary step. An empty outline yields
    // no segments and leaves below as an empty polyline, before `segments.front()` is read.
    if (!outline.empty()) q.push_back(outline.front());
    std::vector<pd::Segment> segments;
    std::optional<ArcRun> previous;
    std::size_t i = 0;
    while (i + 1 < q.size()) {
        std::optional<ArcRun> arc = fit_arc(q, i, std::nullopt);
        // A fresh circle is tried first; the old one serves for a remainder too short for its own.
        // A circle of radius 30 in 25 chords gives runs of 12 and 12 steps, and the last chord
        // joins by continuing.
        if (!arc && previous) arc = fit_arc(q, i, previous);
        if (!arc) {
            segments.push_back({i + 1, std::nullopt});
            // Only an arc directly before this point may be continued, so a straight side forgets
            // it.
            previous.reset();
            ++i;
        } else {
            segments.push_back({arc->end_index, arc});
            previous = arc;
            i = arc->end_index;
        }
    }
    const bool any_arc = std::any_of(segments.begin(), segments.end(), [](const pd::Segment& s) { return s.arc; });
    if (!any_arc) return {DxfEntity::Polyline{std::move(layer), std::move(outline), depth, colour, true}};

    const ArcRun* first = segments.front().arc ? &*segments.front().arc : nullptr;
    const bool one_circle = first && std::all_of(segments.begin(), segments.end(), [&](const pd::Segment& s) {
        return s.arc && pd::distance(s.arc->centre, first->centre) < 0.02 &&
               std::fabs(s.arc->radius - first->radius) < 0.02;
    });
    if (one_circle)
        return {DxfEntity::Circle{std::move(layer), depth, {first->centre.x, first->centre.y, 0}, first->radius,
                                  colour}};

    // Each vertex carries the bulge of the segment that starts there. The last segment ends on the
    // first vertex again, which is not repeated because the polyline is closed.
    DxfEntity::LwPolyline polyline{std::move(layer), {}, {}, depth, colour, true};
    std::size_t from = 0;
    for (const pd::Segment& segment : segments) {
        polyline.vertices.push_back(q[from]);
        double bulge = 0;
        if (segment.arc) {
            const double s = pd::sweep(segment.arc->centre, q[from], q[segment.end], segment.arc->counter_clockwise);
            // The bulge is the tangent of a quarter of the sweep, positive when counter-clockwise:
            // a quarter turn gives 0.414, half a turn gives 1.
            bulge = segment.arc->counter_clockwise ? std::tan(s / 4) : -std::tan(s / 4);
        }
        polyline.bulges.push_back(bulge);
        from = segment.end;
    }
    return {std::move(polyline)};
}

std::vector<DxfEntity> part_dxf_entities(const PartMachining& record) {
    namespace pd = part_dxf;
    const double L = record.length;
    const double W = record.width;
    const double T = record.thickness;
    const pd::Drawing draw{L};
    std::vector<DxfEntity> entities;
    entities.reserve(record.operations.size() + 2);
    entities.push_back({DxfEntity::Polyline{fill_placeholders("PANNEAU_{}", {std::string_view(record.material)}),
                                            {{0, 0}, {W, 0}, {W, L}, {0, L}},
                                            T,
                                            2,
                                            true}});
    // Without an outline the contour is the full rectangle, its corners already turned, starting
    // from the machining origin, which is drawn at (0, L).
    std::vector<Point2> contour = record.outline ? draw(*record.outline) : std::vector<Point2>{{0, L}, {0, 0}, {W, 0}, {W, L}};
    entities.push_back(outline_entity(pd::layer("CONTOUR_E{}_F{}", {T}), 1, T, std::move(contour)));

    // A new kind of operation needs its own branch here; one that matches none adds no entity.
    for (const MachiningOp& op : record.operations) {
        if (const auto* hole = std::get_if<MachiningOp::Hole>(&op.value))
            entities.push_back(pd::hole_entity(*hole, record, draw));
        else if (const auto* groove = std::get_if<MachiningOp::Groove>(&op.value))
            entities.push_back(pd::groove_entity(*groove, record));
        else if (const auto* pocket = std::get_if<MachiningOp::Pocket>(&op.value))
            entities.push_back(
                outline_entity(pd::layer("POCHE_P{}_F{}", {pocket->depth}), 3, pocket->depth, draw(pocket->corners)));
        else if (const auto* cut = std::get_if<MachiningOp::CutOut>(&op.value))
            entities.push_back(outline_entity(pd::layer("DECOUPE_E{}_F{}", {T}), 4, T, draw(cut->corners)));
        else if (const auto* inclined = std::get_if<MachiningOp::Inclined>(&op.value))
            entities.push_back(pd::inclined_entity(*inclined, record));
    }
    for (const EdgeDrilling& drilling : part_edge_drillings(record)) {
        const Point2 start = edge_drilling_start(drilling, L, W);
        const Point2 end{start.x + drilling.direction.x * drilling.depth,
                         start.y + drilling.direction.y * drilling.depth};
        const Point2 a = draw(start);
        const Point2 b = draw(end);
        // The line stays level, measured down from the top of the panel: height 9.5 in a 19 mm
        // panel gives −9.5.
        const double z = drilling.height - T;
        entities.push_back({DxfEntity::Line{
            pd::layer("PERCAGE.H_D{}_P{}_Z{}_F{}", {drilling.diameter, drilling.depth, drilling.height}),
            {a.x, a.y, z},
            {b.x, b.y, z},
            5}});
    }
    return entities;
}

// Runs on several threads at once during the export, one record each, so it and what it calls must
// keep no shared changing state.
std::string part_dxf_text(const PartMachining& record) {
    const std::vector<DxfEntity> entities = part_dxf_entities(record);
    return write_dxf(entities, {});
}

}  // namespace vq

/*
 * Works out how high the ceiling is along a wall, which floor areas lie under a low ceiling, and
 * how the height thresholds split into bands. The wall profile gathers candidate breakpoints from
 * straight height lines, samples the lowest height at each, then drops points that change nothing.
 * The low areas come from cutting the room outline with half-planes through one clip helper.
 * Nothing is kept between calls, and the room is only read.
 */
#include "room/room_relief.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "finishing/walls.h"
#include "format/language.h"
#include "i18n/translate.h"
#include "room/room_model.h"

namespace vq {

namespace room_relief_detail {

// h = a + b·s along the wall.
struct Line {
    double a = 0;
    double b = 0;
};

// The polygon clipped to value(P) ≥ 0.
template <class Value>
std::vector<PlanPoint> clip(const std::vector<PlanPoint>& polygon, Value value) {
    // Walks the edges once, keeping the corners on the inner side and adding a point where an edge
    // changes side. An empty polygon gives an empty result. A concave outline cut into separate
    // parts stays one ring, its parts joined along the cut line.
    std::vector<PlanPoint> out;
    const std::size_t n = polygon.size();
    for (std::size_t k = 0; k < n; ++k) {
        const PlanPoint p = polygon[k];
        const PlanPoint q = polygon[(k + 1) % n];
        const double vp = value(p);
        const double vq = value(q);
        if (vp >= 0) out.push_back(p);
        if ((vp < 0) != (vq < 0)) {
            // The signs differ here, so the divisor cannot be zero. With vp = 30 and vq = -10 the
            // cut lies at f = 0.75 of the edge.
            const double f = vp / (vp - vq);
            out.push_back({p.x + (q.x - p.x) * f, p.z + (q.z - p.z) * f});
        }
    }
    return out;
}

}  // namespace room_relief_detail

std::vector<ProfilePoint> wall_ceiling_profile(const Room& room, std::uint16_t wall) {
    const std::size_t walls = room_wall_count(room);
    const WallFrame frame = wall_frame(room, wall);
    const double length = wall_length(room, wall);
    const std::size_t index = wall % walls;
    double h0 = room.height;
    double h1 = room.height;
    if (index < room.wall_specs.size()) {
        if (room.wall_specs[index].height_start) h0 = *room.wall_specs[index].height_start;
        if (room.wall_specs[index].height_end) h1 = *room.wall_specs[index].height_end;
    }
    std::vector<room_relief_detail::Line> lines{{h0, (h1 - h0) / std::max(length, 1e-9)}};
    std::vector<double> positions{0, length};
    for (const RoofSlope& slope : room.roof_slopes) {
        if (slope.wall >= walls) continue;
        const WallFrame s = wall_frame(room, slope.wall);
        const double tangent = roof_slope_tangent(slope);
        // m is how far this wall's start lies from the slope's wall, measured into the room, and t
        // is how much that distance grows per mm along this wall. The slope's height at s is
        // therefore knee + tangent · (m + t·s).
        const double m = s.normal.x * (frame.start.x - s.start.x) + s.normal.z * (frame.start.z - s.start.z);
        const double t = frame.direction.x * s.normal.x + frame.direction.z * s.normal.z;
        lines.push_back({slope.knee + tangent * m, tangent * t});
        if (std::fabs(t) > 1e-12) positions.push_back(-m / t);
        if (slope.ridge) lines.push_back({*slope.ridge, 0});
        lines.push_back({slope.knee, 0});
    }
    // The lowest of several straight lines can only bend where two of them cross, so each crossing
    // becomes a candidate. Near-parallel pairs are skipped to avoid dividing by almost zero.
    // Surplus candidates do no harm: heights are sampled afresh below and straight points are
    // removed.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            if (std::fabs(lines[i].b - lines[j].b) > 1e-12)
                positions.push_back((lines[j].a - lines[i].a) / (lines[i].b - lines[j].b));
        }
    }
    std::erase_if(positions, [&](double s) { return !(std::isfinite(s) && s >= 0 && s <= length); });
    std::sort(positions.begin(), positions.end());
    std::vector<ProfilePoint> profile;
    for (const double s : positions) {
        if (!profile.empty() && s - profile.back().s < 1e-6) continue;
        double h = lines[0].a + lines[0].b * s;
        const PlanPoint p{frame.start.x + frame.direction.x * s, frame.start.z + frame.direction.z * s};
        for (const RoofSlope& slope : room.roof_slopes) {
            if (slope.wall < walls) h = std::min(h, roof_slope_height_at(room, slope, p.x, p.z));
        }
        profile.push_back({s, std::max(h, 1.0)});
    }
    // After an erase k stays put, because the next point has moved into its place and must be
    // tested against its new neighbours.
    for (std::size_t k = 1; k + 1 < profile.size();) {
        const ProfilePoint& a = profile[k - 1];
        const ProfilePoint& b = profile[k + 1];
        const double on_line = a.h + (b.h - a.h) * (profile[k].s - a.s) / std::max(b.s - a.s, 1e-9);
        if (std::fabs(profile[k].h - on_line) < 1e-6)
            profile.erase(profile.begin() + static_cast<std::ptrdiff_t>(k));
        else
            ++k;
    }
    return profile;
}

std::vector<std::vector<PlanPoint>> low_ceiling_zones(const Room& room) {
    const std::vector<PlanPoint> polygon = room_outline_points(room);
    const std::size_t walls = polygon.size();
    std::vector<std::vector<PlanPoint>> zones;
    for (const RoofSlope& slope : room.roof_slopes) {
        if (slope.wall >= walls) continue;
        if (slope.ridge && *slope.ridge < 1800) continue;
        // The distance from the wall at which the slope reaches 1800: a knee of 1000 and a tangent
        // of 1 give 800. A knee at 1800 or more gives no strip.
        const double c = (1800 - slope.knee) / roof_slope_tangent(slope);
        if (!(c > 0)) continue;
        const WallFrame f = wall_frame(room, slope.wall);
        std::vector<PlanPoint> zone = room_relief_detail::clip(polygon, [&](PlanPoint p) {
            return c - (f.normal.x * (p.x - f.start.x) + f.normal.z * (p.z - f.start.z));
        });
        if (zone.size() > 2) zones.push_back(std::move(zone));
    }
    for (const CeilingZone& c : room.ceiling_zones) {
        if (!(c.height < 1800)) continue;
        const double x0 = std::min(c.x0, c.x1), x1 = std::max(c.x0, c.x1);
        const double z0 = std::min(c.z0, c.z1), z1 = std::max(c.z0, c.z1);
        // Four cuts in turn, each fed the result of the one before, leave the part of the room
        // inside the rectangle.
        std::vector<PlanPoint> zone = room_relief_detail::clip(polygon, [&](PlanPoint p) { return p.x - x0; });
        zone = room_relief_detail::clip(zone, [&](PlanPoint p) { return x1 - p.x; });
        zone = room_relief_detail::clip(zone, [&](PlanPoint p) { return p.z - z0; });
        zone = room_relief_detail::clip(zone, [&](PlanPoint p) { return z1 - p.z; });
        if (zone.size() >= 3) zones.push_back(std::move(zone));
    }
    return zones;
}

std::vector<ErgonomicBand> ergonomic_bands(const Ergonomie& e) {
    const Language language = current_language();
    return {
        {translate("Zone basse : objets lourds ou peu utilisés", language), 0, e.prise_facile_min},
        {translate("Prise facile : objets de tous les jours", language), e.prise_facile_min, e.prise_facile_max},
        {translate("Zone haute : objets légers, usage occasionnel", language), e.prise_facile_max, e.etagere_haute_max},
    };
}

bool ergonomie_valid(const Ergonomie& e) {
    for (const double v : {e.taille, e.coef_plan, e.tolerance_plan, e.prise_facile_min, e.prise_facile_max,
                           e.etagere_haute_max, e.tiroir_bas_min}) {
        // The finite test is needed because NaN is not below 0 and would otherwise pass.
        if (!std::isfinite(v) || v < 0) return false;
    }
    return e.taille > 0 && e.prise_facile_max >= e.prise_facile_min;
}

}  // namespace vq

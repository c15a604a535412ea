/*
 * Replaces a room's outline while keeping what hangs on its walls in step, builds rooms from
 * templates and answers questions about walls by number. set_room_outline is the centre: it works
 * on a copy of the room, drops needless corners through merge_walls_at_corner, turns the order
 * round through reverse_wall_order when the area is negative, and stores the copy once the checks
 * have passed. Wall k runs from corner k to the next one, and openings, obstacles, roof slopes,
 * colours and specs refer to walls by that number, so a change of numbering has to reach them
 * together. Lengths are in mm.
 */
#include "room/room_model.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include "format/language.h"
#include "format/number.h"
#include "geom/poly.h"
#include "i18n/parameter_kind.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "room/plan_quad.h"

namespace vq {

namespace room_model_detail {

#include "room/room_templates.inc"

// Positive when b is turned from a in the sense that takes x towards z: (1, 0) with (0, 1) gives
// 1.
double cross(PlanPoint a, PlanPoint b) { return a.x * b.z - a.z * b.x; }
PlanPoint minus(PlanPoint a, PlanPoint b) { return {a.x - b.x, a.z - b.z}; }

// Shoelace sum, halved. The order (0, 0), (w, 0), (w, d), (0, d) gives +w × d and the opposite
// order −w × d, so the sign tells which way the outline is walked.
double outline_signed_area(std::span<const PlanPoint> points) {
    double sum = 0;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) sum += cross(points[i], points[(i + 1) % n]);
    return sum / 2;
}

// The first point (from 0) where the outline runs straight on, or none.
std::optional<std::size_t> straight_through_point(const std::vector<PlanPoint>& points) {
    const std::size_t n = points.size();
    for (std::size_t j = 0; j < n; ++j) {
        const PlanPoint u = minus(points[j], points[(j + n - 1) % n]);
        const PlanPoint t = minus(points[(j + 1) % n], points[j]);
        const double lu = std::hypot(u.x, u.z);
        const double lt = std::hypot(t.x, t.z);
        // A zero-length edge has no direction, and the sine below would divide by zero.
        if (!(lu > 0) || !(lt > 0)) continue;
        // Cross product over both lengths is the sine of the turn: for (0, 0), (1000, 0), (2000,
        // 0.05) it is 0.00005, so the middle point counts as straight on. The positive dot product
        // rules out an edge that doubles back, whose sine is near zero too.
        if (std::fabs(cross(u, t)) / (lu * lt) < 1e-4 && u.x * t.x + u.z * t.z > 0) return j;
    }
    return std::nullopt;
}

Error outline_error(std::string_view text) { return Error{std::string(text), {}}; }

// The outline `corners` is about to be walked the other way round: wall k
// becomes wall n − 2 − k (mod n), run from its other end. What stands on a
// wall keeps its place on it, its offset measured from the new start, a
// door its hinge on the same jamb; a wall's colour and settings go with it,
// its two heights swapped.
void reverse_wall_order(Room& room, std::span<const PlanPoint> corners) {
    const std::size_t n = corners.size();
    if (n < 3) return;
    // With four walls, 0 and 2 change places while 1 and 3 keep their numbers. As wall % n is at
    // most n − 1, the unsigned subtraction never goes below zero.
    const auto reversed = [n](std::size_t wall) { return (2 * n - 2 - wall % n) % n; };
    const auto length = [&](std::size_t wall) {
        const PlanPoint a = corners[wall % n];
        const PlanPoint b = corners[(wall + 1) % n];
        return std::hypot(b.x - a.x, b.z - a.z);
    };
    const auto follow = [&](std::uint16_t& wall, double& offset, double width) {
        // The far edge becomes the near one: on a 4000 wall, an opening 900 wide at 500 moves to
        // 4000 − 500 − 900 = 2600. This must come before the wall number changes, as length()
        // needs the old one. An item wider than its wall ends at 0.
        offset = std::max(0.0, length(wall) - offset - width);
        wall = static_cast<std::uint16_t>(reversed(wall));
    };
    for (Opening& opening : room.openings) {
        follow(opening.wall, opening.offset, opening.width);
        opening.hinge_right = !opening.hinge_right;
    }
    for (Obstacle& obstacle : room.obstacles) follow(obstacle.wall, obstacle.offset, obstacle.width);
    for (RoofSlope& slope : room.roof_slopes) slope.wall = static_cast<std::uint16_t>(reversed(slope.wall));
    // A missing entry stands for the defaults: the list grows only as far as
    // a wall that has settings of its own now needs.
    const auto permute = [&](auto& list) {
        using Entry = typename std::remove_reference_t<decltype(list)>::value_type;
        if (list.empty()) return;
        const std::size_t held = list.size();
        auto moved = list;
        if (moved.size() < n) moved.resize(n);
        // Reads from the untouched list while writing to its copy, so no entry is overwritten
        // before it has moved. With four walls and one colour held, for wall 0, the colour lands
        // at index 2 and the trimming below leaves three entries.
        for (std::size_t k = 0; k < n; ++k) moved[reversed(k)] = k < held ? list[k] : Entry{};
        while (moved.size() > held && moved.back() == Entry{}) moved.pop_back();
        list = std::move(moved);
    };
    permute(room.wall_colors);
    for (WallSpec& spec : room.wall_specs) std::swap(spec.height_start, spec.height_end);
    permute(room.wall_specs);
}

}  // namespace room_model_detail

Room room_from_template(RoomTemplate room_template) {
    // The enum value is the row index, so the table rows must stay in the order of RoomTemplate;
    // parse_room_template relies on the same order the other way round.
    const room_model_detail::RoomTemplateRow& row =
        room_model_detail::room_template_rows[static_cast<std::size_t>(room_template)];
    Room room;
    room.width = row.width;
    room.depth = row.depth;
    room.height = 2500;
    room.wall_thickness = 100;
    room.wall_color = row.wall_color;
    room.floor = row.floor;
    room.floor_color = row.floor_color;
    room.ceiling_color = room_model_detail::room_template_ceiling_color;
    room.show_ceiling = true;
    // One flat table holds the openings of all templates; those of this room are added in table
    // order.
    for (const room_model_detail::RoomTemplateOpening& o : room_model_detail::room_template_openings) {
        if (o.room != room_template) continue;
        Opening opening;
        opening.kind = o.kind;
        opening.wall = o.wall;
        opening.offset = o.offset;
        opening.width = o.width;
        opening.height = o.height;
        opening.sill = o.sill;
        opening.hinge_right = false;
        opening.swing_in = true;
        // Any kind other than a window or a door takes the passage colour.
        opening.color = o.kind == OpeningKind::Window ? room_model_detail::room_template_window_color
                        : o.kind == OpeningKind::Door ? room_model_detail::room_template_door_color
                                                      : room_model_detail::room_template_passage_color;
        room.openings.push_back(opening);
    }
    return room;
}

std::string_view room_template_label(RoomTemplate room_template) {
    return translate(room_model_detail::room_template_rows[static_cast<std::size_t>(room_template)].label,
                     current_language());
}

std::optional<RoomTemplate> parse_room_template(std::string_view keyword) {
    for (int i = 0; i < room_template_count; ++i) {
        if (room_model_detail::room_template_rows[i].keyword == keyword) return static_cast<RoomTemplate>(i);
    }
    return std::nullopt;
}

bool polygon_is_simple(std::span<const PlanPoint> outline) {
    std::vector<Point2> points;
    points.reserve(outline.size());
    for (const PlanPoint& p : outline) points.push_back({p.x, p.z});
    return is_simple_polygon(points);
}

Result<PlanPoint> set_room_outline(Room& room, std::span<const PlanPoint> points, OutlinePoints kind) {
    // Has to come first: a distance to a NaN point is not above 1, so the cleaning below would
    // take the point for a duplicate and drop it silently.
    for (const PlanPoint& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.z))
            return std::unexpected(
                room_model_detail::outline_error("Les coins de la pièce doivent être des nombres finis."));
    }
    // Points that stand for the room's walls in order: a dropped point takes
    // its wall out, and what stands on the walls behind it follows.
    const bool room_walls = kind == OutlinePoints::RoomWalls;
    // Dropped corners and the reversal change this copy, so a later refusal leaves the caller's
    // room as it was.
    Room result = room;
    // `count` is the number of corners still in play, which can exceed the list's size while
    // points remain unread. The wall before the corner is measured before the erase, because items
    // on the removed wall move along by that length.
    const auto drop = [&result, room_walls](std::vector<PlanPoint>& list, std::size_t corner, std::size_t count) {
        const PlanPoint a = list[(corner + count - 1) % count];
        const PlanPoint b = list[corner];
        if (room_walls) merge_walls_at_corner(result, corner, count, std::hypot(b.x - a.x, b.z - a.z));
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(corner));
    };
    std::vector<PlanPoint> kept;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const PlanPoint& p = points[i];
        // Measured from the last point kept, not the last one read: of points at 0, 0.8 and 1.6 mm
        // on a line, the second goes and the third stays.
        if (!kept.empty() && !(std::hypot(p.x - kept.back().x, p.z - kept.back().z) > 1)) {
            kept.push_back(p);
            // The point was added just so that it can be dropped as a corner. The count adds the
            // unread points: with five points and the third a duplicate, it is 3 + 5 − 1 − 2 = 5,
            // the numbering the walls still have.
            drop(kept, kept.size() - 1, kept.size() + points.size() - 1 - i);
            continue;
        }
        kept.push_back(p);
    }
    // The outline is closed, so the last point may also repeat the first. The last one goes, which
    // keeps corner 0 where it is.
    while (kept.size() > 1 && !(std::hypot(kept.back().x - kept.front().x, kept.back().z - kept.front().z) > 1))
        drop(kept, kept.size() - 1, kept.size());
    // One corner at a time, with a fresh search after each, since a drop changes the edges its
    // neighbours see. Stopping at three corners keeps a triangle from being reduced further.
    while (kept.size() >= 4) {
        const std::optional<std::size_t> j = room_model_detail::straight_through_point(kept);
        if (!j) break;
        drop(kept, *j, kept.size());
    }
    if (kept.size() < 3)
        return std::unexpected(room_model_detail::outline_error("Il faut au moins trois murs pour fermer la pièce."));
    if (!polygon_is_simple(kept))
        return std::unexpected(room_model_detail::outline_error("Les murs se croisent : corrigez le tracé."));
    const double area = room_model_detail::outline_signed_area(kept);
    // Coordinates so large that the area overflows describe no room.
    if (!std::isfinite(area))
        return std::unexpected(
            room_model_detail::outline_error("Les coins de la pièce doivent être des nombres finis."));
    if (area < 0) {
        // Before the corners are reversed, as the offsets are measured against wall lengths in the
        // old order.
        if (room_walls) room_model_detail::reverse_wall_order(result, kept);
        std::reverse(kept.begin(), kept.end());
    }
    // In mm²: a 500 × 500 room is exactly at the limit and passes. `area` still has its sign from
    // before the reversal, hence the absolute value.
    if (std::fabs(area) < 250000)
        return std::unexpected(room_model_detail::outline_error("Pièce trop petite (moins de 0,25 m²)."));

    const PlanExtent box = plan_bounds(kept);
    const double min_x = box.min_x;
    const double min_z = box.min_z;
    const double w = box.max_x - min_x;
    const double d = box.max_z - min_z;
    // A room the file does not keep: the next opening would bring its width
    // or depth into range and say it corrected the project.
    const UnitRange range = unit_label(ParameterKind::RoomDimension);
    // The sizes are those of the bounding box, so an L-shaped room is judged by its full extent.
    // Width is tested first and is the one reported when both are out of range.
    for (const auto& [label, size] : {std::pair{"Largeur", w}, std::pair{"Profondeur", d}}) {
        if (admits(range, size)) continue;
        return std::unexpected(Error{"{} : {} mm hors de la plage acceptée ({} à {} mm).",
                                     {std::string(translate(label, current_language())), format_number(size),
                                      format_number(range.min), format_number(range.max)}});
    }
    for (PlanPoint& p : kept) p = {p.x - min_x, p.z - min_z};
    // The caller's room changes from here on; no refusal may follow this line.
    room = std::move(result);

    const auto near = [](PlanPoint p, double x, double z) {
        return std::fabs(p.x - x) < 0.05 && std::fabs(p.z - z) < 0.05;
    };
    // A number past the last wall becomes the last wall. `count` is at least 3 here, so count − 1
    // cannot wrap.
    const auto limit_walls = [&room](std::size_t count) {
        const auto last = static_cast<std::uint16_t>(std::min<std::size_t>(count - 1, 0xFFFF));
        for (Opening& o : room.openings) o.wall = std::min(o.wall, last);
        for (Obstacle& o : room.obstacles) o.wall = std::min(o.wall, last);
    };
    // The order matters as well as the shape: the corners must run from the origin along x first.
    // A box that starts at another corner stays a four-point outline, so its walls keep their
    // numbers.
    const bool rectangle =
        kept.size() == 4 && near(kept[0], 0, 0) && near(kept[1], w, 0) && near(kept[2], w, d) && near(kept[3], 0, d);
    if (rectangle) {
        room.outline.clear();
        room.width = w;
        room.depth = d;
        if (room.wall_colors.size() > 4) room.wall_colors.resize(4);
        limit_walls(4);
    } else {
        // Read before the outline is replaced, since it counts the walls of the old one.
        const std::size_t previous = room_wall_count(room);
        const std::size_t count = kept.size();
        room.outline = std::move(kept);
        room.width = w;
        room.depth = d;
        if (count != previous) {
            if (room.wall_colors.size() > count) room.wall_colors.resize(count);
            if (room.wall_specs.size() > count) room.wall_specs.resize(count);
        }
        limit_walls(count);
    }
    return PlanPoint{-min_x, -min_z};
}

void merge_walls_at_corner(Room& room, std::size_t corner, std::size_t wall_count, double previous_length) {
    if (wall_count < 2 || corner >= wall_count) return;
    const std::size_t previous = (corner + wall_count - 1) % wall_count;
    // Without corner 0 every number drops by one, so the last wall, n − 1, which absorbs wall 0,
    // becomes n − 2.
    const std::size_t merged = corner > 0 ? corner - 1 : wall_count - 2;
    // With five walls and corner 2 dropped, wall 2 becomes 1, 3 becomes 2 and 4 becomes 3. With
    // corner 0 dropped, walls 0 and 4 both become 3 and the others go down by one; wall 0 is
    // caught by the first branch, so the subtraction never starts from 0. An opening at 300 on the
    // removed wall, behind a wall of 1200, ends up at 1500.
    const auto follow = [&](std::uint16_t& wall, double* offset) {
        if (wall == corner) {
            if (offset) *offset += previous_length;
            wall = static_cast<std::uint16_t>(merged);
        } else if (wall == previous) {
            wall = static_cast<std::uint16_t>(merged);
        } else if (corner == 0 || wall > corner) {
            wall = static_cast<std::uint16_t>(wall - 1);
        }
    };
    for (Opening& opening : room.openings) follow(opening.wall, &opening.offset);
    for (Obstacle& obstacle : room.obstacles) follow(obstacle.wall, &obstacle.offset);
    for (RoofSlope& slope : room.roof_slopes) follow(slope.wall, nullptr);
    // Erasing the entry shifts the later ones down by one, in step with the new wall numbers. A
    // list too short to reach the corner has nothing to shift.
    if (corner < room.wall_colors.size()) room.wall_colors.erase(room.wall_colors.begin() + static_cast<long>(corner));
    if (corner < room.wall_specs.size()) room.wall_specs.erase(room.wall_specs.begin() + static_cast<long>(corner));
    // `merged` is a number of the new order, so this comes after the erase. The merged wall is
    // straight, and the old bulge belonged to a shorter chord.
    if (merged < room.wall_specs.size()) room.wall_specs[merged].bulge = 0;
}

double room_floor_area(const Room& room) {
    const std::vector<PlanPoint> corners = room_outline_points(room);
    double area = std::fabs(room_model_detail::outline_signed_area(corners));
    for (std::size_t i = 0; i < corners.size() && i <= 0xFFFF; ++i) {
        const std::optional<WallArc> arc = wall_arc(room, static_cast<std::uint16_t>(i));
        if (!arc) continue;
        const double theta = 2 * arc->half_angle;
        // Area between chord and arc, r²(θ − sin θ)/2: a half circle of radius 1000 has θ = π and
        // gives about 1,570,796 mm², or 1.57 m². A positive bulge adds it to the floor, a negative
        // one takes it away.
        const double segment = arc->radius * arc->radius * (theta - std::sin(theta)) / 2;
        area += arc->bulge > 0 ? segment : -segment;
    }
    return area / 1e6;
}

std::string wall_display_name(std::size_t outline_points, std::uint16_t wall) {
    static constexpr std::string_view names[] = {"Mur nord (fond)", "Mur est (droite)", "Mur sud (avant)",
                                                 "Mur ouest (gauche)"};
    // Only a room without an outline of its own has the compass names; four outline points already
    // give numbered walls. Numbers shown start at 1, so wall 2 reads "Mur 3".
    if (outline_points <= 2 && wall < 4) return std::string(translate(names[wall], current_language()));
    return fill_placeholders(translate("Mur {}", current_language()), {std::to_string(wall + 1)});
}

std::vector<std::uint16_t> wall_indices(std::size_t outline_points) {
    // 0x10000 is how many walls a 16-bit number can tell apart; beyond that the cast would wrap
    // and repeat indices.
    const std::size_t n = std::min<std::size_t>(outline_points >= 3 ? outline_points : 4, 0x10000);
    std::vector<std::uint16_t> walls(n);
    for (std::size_t i = 0; i < n; ++i) walls[i] = static_cast<std::uint16_t>(i);
    return walls;
}

// An outline of fewer than three points encloses nothing, so the room counts as its width × depth
// rectangle. wall_indices follows the same rule and must stay in step.
std::size_t room_wall_count(const Room& room) { return room.outline.size() >= 3 ? room.outline.size() : 4; }

WallFrameAndLength wall_frame_and_length(const Room& room, std::uint16_t wall) {
    return {wall_frame(room, wall), wall_length(room, wall)};
}

double wall_thickness_at(const Room& room, std::uint16_t wall) {
    double t = room.wall_thickness;
    // The list may be shorter than the number of walls, and an entry may leave its thickness
    // unset; both fall back to the room's. The minimum applies to either source, so 5 becomes 10.
    if (wall < room.wall_specs.size() && room.wall_specs[wall].thickness) t = *room.wall_specs[wall].thickness;
    return std::max(t, 10.0);
}

Rgb wall_color_at(const Room& room, std::uint16_t wall) {
    if (wall < room.wall_colors.size() && room.wall_colors[wall]) return *room.wall_colors[wall];
    return room.wall_color;
}

}  // namespace vq

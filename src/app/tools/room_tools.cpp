/*
 * Carries out tool calls that read and change the project's single optional room: setting it
 * whole, listing it, adding or removing openings and obstacles, and lining cabinets up against a
 * wall. Arguments arrive as JSON, refusals go back as French text, and each successful change ends
 * in commit_edit on the shared App. A new room is built in a local copy, then installed and
 * checked inside the project, with a saved copy of the project restored on refusal. Openings and
 * obstacles are named by their position in the room's lists, so the indices in one reply serve as
 * input to a later removal.
 */
#include "app/tools/room_tools.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/state/app.h"
#include "app/tools/argument_readers.h"
#include "app/tools/layout_arguments.h"
#include "bilan/checks_openings.h"
#include "bilan/checks_room_fit.h"
#include "finishing/walls.h"
#include "i18n/json_errors.h"
#include "i18n/placeholders.h"
#include "project/numeric_ranges.h"
#include "model/room_json.h"
#include "room/placement_meubles.h"
#include "room/room_arc.h"
#include "room/room_edits.h"
#include "room/room_model.h"
#include "room/room_relief.h"
#include "room/wall_placement.h"

namespace vq::mcp {

namespace room_tools_detail {

using nlohmann::json;

// Indexed by the numeric value of the wall's material, taken modulo 4, so the order here has to
// follow the enumeration. Reordering the names would relabel walls in replies without any compile
// error.
constexpr std::array<std::string_view, 4> wall_material_names = {"Paint", "Tile", "Concrete", "Wood"};
// Indexed in the same way by the obstacle kind, modulo 6. These are the names in replies; the
// words a caller gives when adding an item are the lower-case ones in room_item_defaults.
constexpr std::array<std::string_view, 6> obstacle_kind_names = {"Pillar", "Boxing", "Beam",
                                                                 "Radiator", "Water", "Socket"};

json point_value(double x, double z) { return json::array({number_or_null(x), number_or_null(z)}); }

// Describes one wall for a reply. The settings list may be shorter than the wall count, so a wall
// without an entry falls back to a bulge of 0, the room's height at both ends and the first
// material name. Arc length is the radius times the full angle: radius 2000 with a half angle of
// 0.5 gives 2 * 2000 * 0.5 = 2000. Radius and arc length are null when wall_arc finds no arc.
json wall_value(const Room& room, std::uint16_t wall) {
    const WallFrame frame = wall_frame(room, wall);
    const double length = wall_length(room, wall);
    const WallSpec* spec = wall < room.wall_specs.size() ? &room.wall_specs[wall] : nullptr;
    const std::optional<WallArc> arc = wall_arc(room, wall);
    json top_profile = json::array();
    for (const ProfilePoint& point : wall_ceiling_profile(room, wall)) {
        top_profile.push_back(point_value(round_half_away(point.s, 0.1), round_half_away(point.h, 0.1)));
    }
    return {
        {"arc_length", arc ? number_or_null(round_half_away(2 * arc->radius * arc->half_angle, 0.1)) : json()},
        {"bulge", spec != nullptr && std::isfinite(spec->bulge) ? spec->bulge : 0.0},
        {"cabinet_rotation", number_or_null(wall_facing_rotation(frame.normal))},
        {"end", point_value(std::round(frame.start.x + frame.direction.x * length),
                            std::round(frame.start.z + frame.direction.z * length))},
        {"height_end", number_or_null(spec != nullptr && spec->height_end ? *spec->height_end : room.height)},
        {"height_start", number_or_null(spec != nullptr && spec->height_start ? *spec->height_start : room.height)},
        {"index", wall},
        {"length", number_or_null(round_half_away(length, 0.1))},
        {"material", wall_material_names[spec != nullptr ? static_cast<std::size_t>(spec->material) % 4 : 0]},
        {"name", wall_display_name(room.outline.size(), wall)},
        {"radius", arc ? number_or_null(round_half_away(arc->radius, 0.1)) : json()},
        {"start", point_value(frame.start.x, frame.start.z)},
        {"thickness", number_or_null(wall_thickness_at(room, wall))},
        {"top_profile", std::move(top_profile)},
    };
}

// The room record as a JSON object holding all sixteen of its keys.
json room_work_object(const Room& room) {
    // List keys that room_to_value left out come back as empty arrays. merged_room takes the keys
    // of this object as the set of accepted fields, so a list missing here would be refused as
    // unknown when a caller sends it.
    json work = room_to_value(room);
    for (const char* key : {"outline", "wall_specs", "ceiling_zones", "roof_slopes"}) {
        if (!work.contains(key)) work[key] = json::array();
    }
    return work;
}

// Lists the accepted field names for the refusal in merged_room. They are read from a default
// room, so the text follows the record when it gains a field. The default nlohmann object keeps
// its keys sorted, which makes the list alphabetical.
std::string room_keys_text() {
    std::string keys;
    const json work = room_work_object(Room{});
    for (auto member = work.begin(); member != work.end(); ++member) {
        if (!keys.empty()) keys += ", ";
        keys += member.key();
    }
    return keys;
}

// Every wall's bulge set again on the current walls, which also gives each
// wall its settings entry; the first refusal in wall order, as its French text.
std::optional<std::string> check_wall_bulges(Room& room) {
    const std::size_t count = room_wall_count(room);
    for (std::size_t wall = 0; wall < count; ++wall) {
        // The size is tested on each pass because set_wall_bulge adds entries to wall_specs while
        // the loop runs. A wall that has no entry yet is set to a bulge of 0.
        const double bulge = wall < room.wall_specs.size() ? room.wall_specs[wall].bulge : 0.0;
        if (auto set = set_wall_bulge(room, static_cast<std::uint16_t>(wall), bulge); !set) {
            return error_message(set.error(), Language::French);
        }
    }
    return std::nullopt;
}

// Reads the corners as pairs of numbers, testing the size before touching the elements. Values
// after the second are ignored, so [0, 3000, 5] is read as x 0, z 3000. An empty list passes here
// as zero corners; whether an outline is acceptable is decided later by set_project_room_outline.
std::expected<std::vector<PlanPoint>, std::string> outline_argument(const json& value) {
    if (!value.is_array()) return std::unexpected("« outline » doit être une liste de points [x, z].");
    std::vector<PlanPoint> corners;
    for (const json& point : value) {
        if (!point.is_array() || point.size() < 2 || !point[0].is_number() || !point[1].is_number()) {
            return std::unexpected("Chaque point de « outline » est [x, z] en mm.");
        }
        corners.push_back({point[0].get<double>(), point[1].get<double>()});
    }
    return corners;
}

// The partial room object laid over the project's room (or an empty kitchen).
std::expected<Room, std::string> merged_room(const std::optional<Room>& current, const json& partial) {
    // Without a current room the kitchen template supplies the values the caller leaves out, but
    // not its openings, so the new room has only the openings that were asked for.
    Room base = current ? *current : room_from_template(RoomTemplate::Kitchen);
    if (!current) base.openings.clear();
    json work = room_work_object(base);
    for (const auto& [key, value] : partial.items()) {
        if (!work.contains(key)) {
            return std::unexpected(
                fill_placeholders("Champ de pièce inconnu « {} » : {}.", {std::string_view(key), room_keys_text()}));
        }
        // The merge is one level deep: a given field replaces the old one entirely. Sending
        // "openings" with one entry therefore drops the openings the room had, while leaving the
        // key out keeps them all.
        work[key] = value;
    }
    JsonResult<std::optional<Room>> read = room_from_value(std::move(work));
    // Two outcomes are refused: a read that failed, and one that succeeded but yielded no room.
    // The second has no error text, so the reason given is "null".
    if (!read || !*read) {
        const std::string reason = read ? std::string("null") : translate_json_error(json_error_text(read.error()));
        return std::unexpected(translate_and_fill("Pièce invalide : {}", {reason}));
    }
    return std::move(**read);
}

// Limits in millimetres, both ends included: a width of 1000 passes and 999.9 does not. A NaN
// dimension makes its comparisons false and is refused too.
bool room_within_bounds(const Room& room) {
    return room.width >= 1000 && room.width <= 20000 && room.depth >= 1000 && room.depth <= 20000 &&
           room.height >= 1800 && room.height <= 5000;
}

// One row of defaults per word accepted as "kind". The opening flag decides which of the two kind
// fields counts and which list of the room receives the item. Rows are filled by position, so a
// field inserted in the middle shifts the values of each row below.
struct RoomItemDefaults {
    std::string_view kind;
    bool opening = true;
    OpeningKind opening_kind = OpeningKind::Door;
    ObstacleKind obstacle_kind = ObstacleKind::Pillar;
    double width = 0;
    double height = 0;  // negative: the room's height less this much; 0: the room's height
    // For an obstacle, a negative value is counted down from the room's height and any other value
    // up from the floor. Openings use it unchanged as their sill.
    double sill_or_elevation = 0;
    double depth = 0;
    Rgb color;
};

// Stands in the height column for "as tall as the room". It is compared for exact equality when an
// obstacle is added, so no obstacle row can have a real default height of 0.
constexpr double room_height_marker = 0;

// Columns are word, opening flag, opening kind, obstacle kind, width, height, sill or elevation,
// depth and colour, with lengths in millimetres. The kind that does not apply is left as {}.
const RoomItemDefaults room_item_defaults[] = {
    {"door", true, OpeningKind::Door, {}, 830, 2040, 0, 0, {0.93f, 0.93f, 0.91f}},
    {"window", true, OpeningKind::Window, {}, 1200, 1200, 900, 0, {0.96f, 0.96f, 0.96f}},
    {"passage", true, OpeningKind::Passage, {}, 900, 2100, 0, 0, {0.9f, 0.9f, 0.9f}},
    {"pillar", false, {}, ObstacleKind::Pillar, 300, room_height_marker, 0, 300, {}},
    {"boxing", false, {}, ObstacleKind::Boxing, 400, room_height_marker, 0, 250, {}},
    {"beam", false, {}, ObstacleKind::Beam, 1200, 250, -250, 250, {}},
    {"radiator", false, {}, ObstacleKind::Radiator, 800, 600, 150, 100, {}},
    {"water", false, {}, ObstacleKind::Water, 150, 150, 450, 40, {}},
    {"socket", false, {}, ObstacleKind::Socket, 80, 80, 1100, 30, {}},
};

// Reads the optional sizes in order, each replacing its default.
std::optional<std::string> read_sizes(const json& arguments, std::initializer_list<std::pair<const char*, double*>> keys) {
    // Fields are written as they are read, so when the third key is refused the first two have
    // already changed. Callers therefore pass pointers into a local item and store it only on
    // success.
    for (const auto& [key, field] : keys) {
        auto value = opt_number_arg(arguments, key);
        if (!value) return value.error();
        if (*value) *field = **value;
    }
    return std::nullopt;
}

}  // namespace room_tools_detail

using room_tools_detail::json;

// Builds the room part of the replies of set_room_tool and get_room_tool. Obstacles and low areas
// appear here only as counts; get_room_tool swaps the obstacle count for the full list.
json room_description(const Room& room) {
    json walls = json::array();
    const std::size_t count = room_wall_count(room);
    for (std::size_t wall = 0; wall < count; ++wall) {
        walls.push_back(room_tools_detail::wall_value(room, static_cast<std::uint16_t>(wall)));
    }
    const std::vector<OpeningOverlap> overlaps = overlapping_openings(room);
    json openings = json::array();
    for (std::size_t i = 0; i < room.openings.size(); ++i) {
        const Opening& opening = room.openings[i];
        json others = json::array();
        // Each pair is recorded from both sides. A pair (0, 2) puts 2 in the list of opening 0 and
        // 0 in the list of opening 2, and an opening without overlaps gets an empty array.
        for (const OpeningOverlap& pair : overlaps) {
            if (pair.first == i) others.push_back(pair.second);
            if (pair.second == i) others.push_back(pair.first);
        }
        openings.push_back({{"height", number_or_null(opening.height)},
                            {"index", i},
                            {"kind", opening_kind_text(opening.kind)},
                            {"offset", number_or_null(opening.offset)},
                            {"overlaps", std::move(others)},
                            {"sill", number_or_null(opening.sill)},
                            {"wall", opening.wall},
                            {"wall_name", wall_display_name(room.outline.size(), opening.wall)},
                            {"width", number_or_null(opening.width)}});
    }
    return {{"ceiling_zones", ceiling_zones_to_value(room.ceiling_zones)},
            {"depth", number_or_null(room.depth)},
            {"drawn", room.outline.size() > 2},
            {"floor_area_m2", number_or_null(round_half_away(room_floor_area(room), 0.01))},
            {"height", number_or_null(room.height)},
            {"low_areas_under_1800", low_ceiling_zones(room).size()},
            {"obstacles", room.obstacles.size()},
            {"openings", std::move(openings)},
            {"roof_slopes", roof_slopes_to_value(room.roof_slopes)},
            {"walls", std::move(walls)},
            {"width", number_or_null(room.width)}};
}

// Replaces, edits or removes the room. The base is chosen in this order: the "room" object merged
// over the current room, the current room when no preset is given, otherwise a template. Height
// and outline are applied on top. A "remove" of true comes before all of this and leaves the other
// arguments unread.
ToolResult set_room_tool(App& app, json& arguments) {
    using namespace room_tools_detail;
    app.history.break_merge();
    const json* remove = member_of(arguments, "remove");
    if (remove != nullptr && remove->is_boolean() && remove->get<bool>()) {
        app.project.room.reset();
        commit_edit(app);
        return tool_result_json({{"room", nullptr}});
    }

    // Read before the base is chosen because the choice of default openings below depends on
    // whether an outline was given. A malformed one is refused here, while the project is still
    // unchanged.
    std::optional<std::vector<PlanPoint>> outline;
    if (const json* value = member_of(arguments, "outline")) {
        auto corners = outline_argument(*value);
        if (!corners) return ToolResult::fail(corners.error());
        outline = std::move(*corners);
    }

    const json* room_value = member_of(arguments, "room");
    const json* preset = member_of(arguments, "preset");
    Room work;
    // A "room" object takes precedence over "preset": when both are given, the preset is not used
    // to build the room.
    if (room_value != nullptr) {
        if (!room_value->is_object()) return ToolResult::fail("« room » doit être un objet.");
        auto merged = merged_room(app.project.room, *room_value);
        if (!merged) return ToolResult::fail(merged.error());
        work = std::move(*merged);
    } else if (preset == nullptr && app.project.room) {
        work = *app.project.room;
    } else {
        // Used when no room exists and no preset is given, and also when the preset is not a
        // string. Only a string that names no template is refused.
        RoomTemplate chosen = RoomTemplate::Kitchen;
        if (preset != nullptr && preset->is_string()) {
            const auto named = parse_room_template(preset->get_ref<const std::string&>());
            if (!named) {
                return ToolResult::fail(fill_placeholders("Modèle inconnu « {} » : kitchen, studio, bedroom ou garage.",
                                                          {preset->get_ref<const std::string&>()}));
            }
            chosen = *named;
        }
        work = room_from_template(chosen);
        const json* keep = member_of(arguments, "default_openings");
        // An explicit boolean decides. Otherwise the template's openings stay only for a preset
        // without an outline: "studio" alone keeps them, "studio" with an outline drops them, and
        // so does the kitchen used for lack of any room.
        const bool keep_openings = keep != nullptr && keep->is_boolean()
                                       ? keep->get<bool>()
                                       : preset != nullptr && !outline.has_value();
        if (!keep_openings) work.openings.clear();
    }

    // Only the local room has been built so far, so a refusal here or for the height below returns
    // without restoring anything.
    if (!room_within_bounds(work)) {
        return ToolResult::fail(
            "Dimensions de pièce : largeur et profondeur de 1000 à 20000 mm, hauteur de 1800 à 5000 mm.");
    }
    if (const json* height = member_of(arguments, "height"); height != nullptr && !height->is_null()) {
        if (!height->is_number()) return ToolResult::fail("« height » doit être un nombre.");
        work.height = height->get<double>();
    }

    // Cabinets, appliances and panels move with a new outline: the whole
    // project is kept to be put back when a later step refuses.
    Project before = app.project;
    // The room has to be in the project before the outline is set, since set_project_room_outline
    // works on the whole project. From here until commit_edit, each refusal must first put back
    // the saved project.
    app.project.room = std::move(work);
    if (outline) {
        if (auto set = set_project_room_outline(app.project, *outline); !set) {
            app.project = std::move(before);
            // The reason goes in the call's language: the reply's translation
            // turns the frame around it, never the value it holds.
            return ToolResult::fail(
                fill_placeholders("Contour refusé : {}", {error_message(set.error(), current_language())}));
        }
    }
    // Runs even when no outline was given, because a merged room can bring its own walls and
    // bulges. It works on the installed room, so the settings entries it adds are kept.
    if (auto refusal = check_wall_bulges(*app.project.room)) {
        app.project = std::move(before);
        return ToolResult::fail(std::move(*refusal));
    }
    {
        // A room the file does not keep (an outline 264 mm deep, say) would be changed at the next opening.
        Project probe;
        // The probe holds this room and is otherwise a default project, so corrections due to the
        // user's cabinets cannot block a change of room. A single correction is enough to refuse,
        // and the first one supplies the message.
        probe.room = app.project.room;
        const std::vector<Correction> cut = corrections_on_opening(probe);
        if (!cut.empty()) {
            app.project = std::move(before);
            return ToolResult::fail(kept_range_refusal(cut.front()));
        }
    }
    commit_edit(app);
    return tool_result_json(room_description(*app.project.room));
}

// A project without a room gets a normal reply with a null room, not a failure, so a caller can
// use this to find out whether one exists.
ToolResult get_room_tool(App& app, json&) {
    using namespace room_tools_detail;
    if (!app.project.room) return tool_result_json({{"room", nullptr}});
    const Room& room = *app.project.room;
    json reply = room_description(room);
    reply["wall_thickness"] = number_or_null(room.wall_thickness);
    // These entries replace the openings from room_description in the reply, so the overlaps and
    // wall_name fields are absent here. The indices are the ones remove_room_item_tool expects.
    json openings = json::array();
    for (std::size_t i = 0; i < room.openings.size(); ++i) {
        const Opening& o = room.openings[i];
        openings.push_back({{"index", i},
                            {"kind", opening_kind_text(o.kind)},
                            {"wall", o.wall},
                            {"offset", number_or_null(o.offset)},
                            {"width", number_or_null(o.width)},
                            {"height", number_or_null(o.height)},
                            {"sill", number_or_null(o.sill)}});
    }
    json obstacles = json::array();
    for (std::size_t i = 0; i < room.obstacles.size(); ++i) {
        const Obstacle& o = room.obstacles[i];
        obstacles.push_back({{"index", i},
                             {"kind", obstacle_kind_names[static_cast<std::size_t>(o.kind) % 6]},
                             {"wall", o.wall},
                             {"offset", number_or_null(o.offset)},
                             {"width", number_or_null(o.width)},
                             {"height", number_or_null(o.height)},
                             {"elevation", number_or_null(o.elevation)},
                             {"depth", number_or_null(o.depth)}});
    }
    reply["openings"] = std::move(openings);
    reply["obstacles"] = std::move(obstacles);
    return tool_result_json(reply);
}

// Adds one opening or obstacle from its defaults and the sizes given. The arguments are checked
// before the missing room is reported, so the wall is read with a null room when there is none.
// The item is built apart and stored only once its sizes are read, which leaves the lists as they
// were on a refusal.
ToolResult add_room_item_tool(App& app, json& arguments) {
    using namespace room_tools_detail;
    const json* kind = member_of(arguments, "kind");
    if (kind == nullptr || !kind->is_string()) return ToolResult::fail("« kind » est obligatoire.");
    const Room* room = app.project.room ? &*app.project.room : nullptr;
    const auto wall = wall_arg(member_of(arguments, "wall"), room);
    if (!wall) return ToolResult::fail(wall.error());
    const json* offset_value = member_of(arguments, "offset");
    if (offset_value == nullptr || offset_value->is_null()) return ToolResult::fail("« offset » est obligatoire.");
    if (!offset_value->is_number()) return ToolResult::fail("« offset » doit être un nombre.");
    const double offset = offset_value->get<double>();
    if (room == nullptr) return ToolResult::fail("Pas de pièce : créez-la d'abord (set_room).");
    app.history.break_merge();

    // This refers to the string inside the arguments, so they must stay unmodified while it is in
    // use. The lookup is exact and case-sensitive: "door" is found, "Door" is not.
    const std::string& word = kind->get_ref<const std::string&>();
    const auto found = std::ranges::find(room_item_defaults, std::string_view(word), &RoomItemDefaults::kind);
    if (found == std::end(room_item_defaults)) {
        return ToolResult::fail(fill_placeholders("Élément « {} » inconnu.", {word}));
    }
    const RoomItemDefaults& defaults = *found;
    Room& target = *app.project.room;
    json added;
    if (defaults.opening) {
        Opening opening{defaults.opening_kind, *wall, offset, defaults.width, defaults.height,
                        defaults.sill_or_elevation, defaults.color, false, true};
        // Only these three sizes can be overridden for an opening; a "depth" or "elevation" sent
        // with it is not read.
        if (auto failed = read_sizes(arguments, {{"width", &opening.width},
                                                 {"height", &opening.height},
                                                 {"sill", &opening.sill}})) {
            return ToolResult::fail(std::move(*failed));
        }
        target.openings.push_back(opening);
        added = {{"index", target.openings.size() - 1}, {"list", "openings"}};
    } else {
        // With a room 2500 high, a pillar gets a height of 2500. The value is copied when the item
        // is added, so a later change of the room's height does not alter it through this code.
        const double height = defaults.height == room_height_marker ? target.height : defaults.height;
        // A beam's -250 in a room 2500 high gives an elevation of 2250. With its default height of
        // 250 it ends at 2500, against the ceiling. A height given by the caller does not move
        // this elevation.
        const double elevation =
            defaults.sill_or_elevation < 0 ? target.height + defaults.sill_or_elevation : defaults.sill_or_elevation;
        Obstacle obstacle{defaults.obstacle_kind, *wall, offset, defaults.width, defaults.depth, height, elevation};
        if (auto failed = read_sizes(arguments, {{"width", &obstacle.width},
                                                 {"height", &obstacle.height},
                                                 {"elevation", &obstacle.elevation},
                                                 {"depth", &obstacle.depth}})) {
            return ToolResult::fail(std::move(*failed));
        }
        target.obstacles.push_back(obstacle);
        added = {{"index", target.obstacles.size() - 1}, {"list", "obstacles"}};
    }
    commit_edit(app);

    // The checks run after the item is committed and cover the whole project, so their messages
    // can concern items already there. They inform the caller and do not undo the addition.
    json checks = json::array();
    for (const RoomFitNote& note : check_room_fit(app.project)) checks.push_back(note.message);
    for (const BilanFinding& finding : check_overlapping_openings(app.project)) checks.push_back(finding.message);
    return tool_result_json({{"added", std::move(added)}, {"room_checks", std::move(checks)}});
}

// Removes one item by list name and index. The index is checked first, then the presence of a
// room, then the list name together with its bounds, so an unknown list and an index past the end
// get the same refusal.
ToolResult remove_room_item_tool(App& app, json& arguments) {
    const json* list_value = member_of(arguments, "list");
    const std::string list = list_value != nullptr && list_value->is_string() ? list_value->get<std::string>() : "";
    const json* index_value = member_of(arguments, "index");
    const auto index = index_value != nullptr ? non_negative_integer(*index_value) : std::nullopt;
    if (!index || *index > 0xFFFFFFFFull) return ToolResult::fail("« index » (entier) est obligatoire.");
    if (!app.project.room) return ToolResult::fail("Pas de pièce.");
    app.history.break_merge();
    Room& room = *app.project.room;
    if (list == "openings" && *index < room.openings.size()) {
        // Later items move down by one: after removing index 1 of four, the former index 2 becomes
        // 1. A caller removing several should go from the highest index to the lowest or read the
        // room again.
        room.openings.erase(room.openings.begin() + static_cast<std::ptrdiff_t>(*index));
    } else if (list == "obstacles" && *index < room.obstacles.size()) {
        room.obstacles.erase(room.obstacles.begin() + static_cast<std::ptrdiff_t>(*index));
    } else {
        return ToolResult::fail("Élément introuvable (voir get_room).");
    }
    commit_edit(app);
    // Both pointers are non-null here: the index was parsed from one, and the list name can match
    // only if the other held a string.
    return tool_result_json({{"removed", {{"index", *index_value}, {"list", *list_value}}}});
}

// Places cabinets along one wall, either as a row from a start offset or by snapping them one at a
// time. All identifiers and the mode are checked before the first cabinet moves.
ToolResult place_in_room_tool(App& app, json& arguments) {
    if (!app.project.room) return ToolResult::fail("Aucune pièce : créez-la d'abord avec set_room.");
    const auto wall = wall_arg(member_of(arguments, "wall"), &*app.project.room);
    if (!wall) return ToolResult::fail(wall.error());

    std::vector<std::uint32_t> ids;
    const json* listed = member_of(arguments, "cabinet_ids");
    if (listed != nullptr && listed->is_array()) {
        for (const json& element : *listed) {
            // An element that is not a non-negative integer is passed over, whereas an integer
            // that matches no cabinet refuses the whole call. The 32-bit limit in the test also
            // makes the later narrowing cast exact.
            const auto id = non_negative_integer(element);
            if (!id) continue;
            const bool known = *id <= 0xFFFFFFFFull && std::ranges::any_of(app.project.cabinets, [&](const Cabinet& c) {
                                   return c.id == *id;
                               });
            if (!known) return ToolResult::fail(fill_placeholders("Meuble {} introuvable.", {std::to_string(*id)}));
            // A cabinet named again keeps its first place in the row: placed
            // again further on, it would leave a gap where it was put first.
            if (std::ranges::find(ids, *id) == ids.end()) ids.push_back(static_cast<std::uint32_t>(*id));
        }
    } else {
        // Without an array in "cabinet_ids" each cabinet is taken, in project order. An empty
        // array is different: it selects none, and the reply reports 0 placed.
        for (const Cabinet& cabinet : app.project.cabinets) ids.push_back(cabinet.id);
    }
    app.history.break_merge();

    const json* mode = member_of(arguments, "mode");
    const std::string mode_text = mode != nullptr && mode->is_string() ? mode->get<std::string>() : "row";
    if (mode_text != "row" && mode_text != "snap") {
        return ToolResult::fail(fill_placeholders("Mode inconnu « {} » : row ou snap.", {mode_text}));
    }
    unsigned placed = 0;
    if (mode_text == "row") {
        const auto start = opt_number_arg(arguments, "start");
        if (!start) return ToolResult::fail(start.error());
        // The start is read only in row mode. It defaults to 0 and negative values are raised to
        // 0, so -200 starts the row at the beginning of the wall.
        placed = place_cabinets_against_wall(app.project, *wall, ids, std::max(start->value_or(0.0), 0.0));
    } else {
        // Each cabinet is placed on its own and only successes are counted, so the number in the
        // reply can be lower than the number of cabinets asked for.
        for (const std::uint32_t id : ids) placed += place_cabinet_against_wall(app.project, id, *wall) ? 1 : 0;
    }
    commit_edit(app);
    return tool_result_json({{"placed", placed}, {"wall", *wall}});
}

}  // namespace vq::mcp

/*
 * Translates the room and its parts between JSON and the model through constant tables, one for
 * each enumeration and record. The same table serves the reading and the writing of its type, so a
 * key or name changed there changes both directions at once. The read_value and write_value
 * overloads only hand over to these tables, and the functions in the outer namespace wrap them for
 * callers that hold a whole JSON value. Wall references are the exception: they are plain integers
 * in the model and have their own reader and writer.
 */
#include "model/room_json.h"

#include <string>
#include <string_view>

#include "format/text_ops.h"
#include "json/record.h"
#include "json/to_value.h"
#include "model/common_json.h"

namespace vq::json {

namespace {

// Only names are listed, so each belongs to an enumerator by its position: the names must stay in
// the order in which the enumeration declares its values, here Door, Window, Passage. Swapping two
// of them would change the meaning of stored projects without any error.
constexpr auto opening_kind_names = enumeration<OpeningKind>("Door", "Window", "Passage");
constexpr auto obstacle_kind_names =
    enumeration<ObstacleKind>("Pillar", "Boxing", "Beam", "Radiator", "Water", "Socket");
constexpr auto floor_kind_names = enumeration<FloorKind>("Parquet", "Tile", "Concrete", "Plain");
constexpr auto wall_material_names = enumeration<WallMaterial>("Paint", "Tile", "Concrete", "Wood");

// The position is the wall's index: "North" is 0 and "West" is 3. Reading and writing both rely on
// this order.
constexpr std::string_view compass_names[] = {"North", "East", "South", "West"};

// The wall field names its reader and writer because its type is a bare std::uint16_t, which does
// not tell a wall from any other number. The array form carries no keys, so the order of the
// fields here matters as well as their names. The two defaulted flags may be missing from the
// input, the other fields may not.
constexpr auto opening_fields = record<Opening>(
    "Opening", required<&Opening::kind>("kind"), required<&Opening::wall, read_wall_index, write_wall_index>("wall"),
    required<&Opening::offset>("offset"), required<&Opening::width>("width"), required<&Opening::height>("height"),
    required<&Opening::sill>("sill"), required<&Opening::color>("color"),
    defaulted<&Opening::hinge_right>("hinge_right"), defaulted<&Opening::swing_in>("swing_in"));

constexpr auto obstacle_fields = record<Obstacle>(
    "Obstacle", required<&Obstacle::kind>("kind"), required<&Obstacle::wall, read_wall_index, write_wall_index>("wall"),
    required<&Obstacle::offset>("offset"), required<&Obstacle::width>("width"), required<&Obstacle::depth>("depth"),
    required<&Obstacle::height>("height"), required<&Obstacle::elevation>("elevation"));

// Every field may be missing, since a wall without settings of its own follows the room. Absent
// heights and thickness and a bulge of 0, a straight wall, are also left out when writing; the
// material has no such rule and is written even when it is Paint.
constexpr auto wall_spec_fields =
    record<WallSpec>("WallSpec", optional<&WallSpec::height_start>("height_start").omit_if_absent(),
                     optional<&WallSpec::height_end>("height_end").omit_if_absent(),
                     optional<&WallSpec::thickness>("thickness").omit_if_absent(),
                     defaulted<&WallSpec::material>("material"), defaulted<&WallSpec::bulge>("bulge").omit_if_zero());

constexpr auto ceiling_zone_fields = record<CeilingZone>(
    "CeilingZone", required<&CeilingZone::x0>("x0"), required<&CeilingZone::z0>("z0"), required<&CeilingZone::x1>("x1"),
    required<&CeilingZone::z1>("z1"), required<&CeilingZone::height>("height"));

// Without a ridge the key is left out, which keeps "no limit" distinct from a ridge at height 0.
constexpr auto roof_slope_fields =
    record<RoofSlope>("RoofSlope", required<&RoofSlope::wall, read_wall_index, write_wall_index>("wall"),
                      required<&RoofSlope::knee>("knee"), required<&RoofSlope::angle_deg>("angle_deg"),
                      optional<&RoofSlope::ridge>("ridge").omit_if_absent());

// The defaulted fields may be missing from the input, the required ones may not, and that includes
// `openings`, which must be given even when the list is empty. Leaving out an empty outline loses
// nothing, because an empty outline already stands for the width × depth rectangle.
constexpr auto room_fields = record<Room>(
    "Room", required<&Room::width>("width"), required<&Room::depth>("depth"), required<&Room::height>("height"),
    required<&Room::wall_color>("wall_color"), required<&Room::floor>("floor"),
    required<&Room::floor_color>("floor_color"), required<&Room::ceiling_color>("ceiling_color"),
    required<&Room::show_ceiling>("show_ceiling"), defaulted<&Room::wall_thickness>("wall_thickness"),
    required<&Room::openings>("openings"), defaulted<&Room::wall_colors>("wall_colors"),
    defaulted<&Room::obstacles>("obstacles"), defaulted<&Room::outline>("outline").omit_if_empty(),
    defaulted<&Room::wall_specs>("wall_specs").omit_if_empty(),
    defaulted<&Room::ceiling_zones>("ceiling_zones").omit_if_empty(),
    defaulted<&Room::roof_slopes>("roof_slopes").omit_if_empty());

}  // namespace

// Accepts three spellings of one index: "East" and "1" and the number 1 all give 1. `out` is
// written only on success. The index is limited by its 16-bit type, not by the number of walls in
// the room.
bool read_wall_index(ValueIn& in, std::uint16_t& out) {
    Token token;
    if (!in.open(token)) return false;
    if (token.kind == ValueKind::String) {
        for (std::size_t i = 0; i < std::size(compass_names); ++i) {
            // The comparison is exact, so "north" is no match here; it goes on to the decimal
            // parser and fails there as an unknown wall.
            if (token.text == compass_names[i]) {
                out = static_cast<std::uint16_t>(i);
                return true;
            }
        }
        // The limit is the largest std::uint16_t, which lets the cast below keep the value:
        // "70000" is refused instead of wrapping round to 4464.
        const auto index = parse_unsigned_decimal(token.text, 65535);
        if (!index) return in.fail("mur inconnu : " + token.text);
        out = static_cast<std::uint16_t>(*index);
        return true;
    }
    // Only unsigned numbers pass, so -1 and 1.5 end in the failure below, as do 70000, null and
    // lists.
    if (token.kind == ValueKind::Unsigned && token.unsigned_value <= 65535) {
        out = static_cast<std::uint16_t>(token.unsigned_value);
        return true;
    }
    return in.fail("data did not match any variant of untagged enum Raw");
}

bool read_value(ValueIn& in, OpeningKind& out) { return opening_kind_names.read(in, out); }
bool read_value(ValueIn& in, ObstacleKind& out) { return obstacle_kind_names.read(in, out); }
bool read_value(ValueIn& in, FloorKind& out) { return floor_kind_names.read(in, out); }
bool read_value(ValueIn& in, WallMaterial& out) { return wall_material_names.read(in, out); }
bool read_value(ValueIn& in, Opening& out) { return opening_fields.read(in, out); }
bool read_value(ValueIn& in, Obstacle& out) { return obstacle_fields.read(in, out); }
bool read_value(ValueIn& in, WallSpec& out) { return wall_spec_fields.read(in, out); }
bool read_value(ValueIn& in, CeilingZone& out) { return ceiling_zone_fields.read(in, out); }
bool read_value(ValueIn& in, RoofSlope& out) { return roof_slope_fields.read(in, out); }
bool read_value(ValueIn& in, Room& out) { return room_fields.read(in, out); }

// What is written reads back to the same index: 2 becomes "South", 5 stays the number 5. The
// spelling of the input is not kept, so a wall read from the text "2" is also written as "South".
void write_wall_index(JsonOut& out, std::uint16_t wall) {
    if (wall < std::size(compass_names)) {
        out.string(compass_names[wall]);
    } else {
        out.u64(wall);
    }
}

void write_value(JsonOut& out, OpeningKind in) { opening_kind_names.write(out, in); }
void write_value(JsonOut& out, ObstacleKind in) { obstacle_kind_names.write(out, in); }
void write_value(JsonOut& out, FloorKind in) { floor_kind_names.write(out, in); }
void write_value(JsonOut& out, WallMaterial in) { wall_material_names.write(out, in); }
void write_value(JsonOut& out, const Opening& in) { opening_fields.write(out, in); }
void write_value(JsonOut& out, const Obstacle& in) { obstacle_fields.write(out, in); }
void write_value(JsonOut& out, const WallSpec& in) { wall_spec_fields.write(out, in); }
void write_value(JsonOut& out, const CeilingZone& in) { ceiling_zone_fields.write(out, in); }
void write_value(JsonOut& out, const RoofSlope& in) { roof_slope_fields.write(out, in); }
void write_value(JsonOut& out, const Room& in) { room_fields.write(out, in); }

}  // namespace vq::json

namespace vq {

// The optional is what lets null through as "no room"; the value is handed over by move, so the
// caller should not use its content afterwards.
JsonResult<std::optional<Room>> room_from_value(nlohmann::json&& value) {
    return json::from_value<std::optional<Room>>(std::move(value));
}

JsonResult<std::vector<Opening>> openings_from_value(nlohmann::json&& value) {
    return json::from_value<std::vector<Opening>>(std::move(value));
}

JsonResult<std::vector<Obstacle>> obstacles_from_value(nlohmann::json&& value) {
    return json::from_value<std::vector<Obstacle>>(std::move(value));
}

JsonResult<std::vector<WallSpec>> wall_specs_from_value(nlohmann::json&& value) {
    return json::from_value<std::vector<WallSpec>>(std::move(value));
}

JsonResult<std::vector<CeilingZone>> ceiling_zones_from_value(nlohmann::json&& value) {
    return json::from_value<std::vector<CeilingZone>>(std::move(value));
}

JsonResult<std::vector<RoofSlope>> roof_slopes_from_value(nlohmann::json&& value) {
    return json::from_value<std::vector<RoofSlope>>(std::move(value));
}

JsonResult<std::vector<std::optional<Rgb>>> f32_triples_from_value(nlohmann::json&& value) {
    return json::from_value<std::vector<std::optional<Rgb>>>(std::move(value));
}

// The reader is passed explicitly, as in the field tables: reading by the type alone would not
// know the compass names.
JsonResult<std::uint16_t> wall_index_from_value(nlohmann::json&& value) {
    return json::from_value_with<std::uint16_t, json::read_wall_index>(std::move(value));
}

JsonResult<OpeningKind> opening_kind_from_value(nlohmann::json&& value) {
    return json::from_value<OpeningKind>(std::move(value));
}

JsonResult<ObstacleKind> obstacle_kind_from_value(nlohmann::json&& value) {
    return json::from_value<ObstacleKind>(std::move(value));
}

JsonResult<FloorKind> floor_kind_from_value(nlohmann::json&& value) {
    return json::from_value<FloorKind>(std::move(value));
}

JsonResult<WallMaterial> wall_material_from_value(nlohmann::json&& value) {
    return json::from_value<WallMaterial>(std::move(value));
}

JsonResult<std::vector<PlanPoint>> point_pairs_from_value(nlohmann::json&& value) {
    return json::from_value<std::vector<PlanPoint>>(std::move(value));
}

nlohmann::json room_to_value(const Room& room) { return json::to_value(room); }
nlohmann::json ceiling_zones_to_value(const std::vector<CeilingZone>& zones) { return json::to_value(zones); }
nlohmann::json roof_slopes_to_value(const std::vector<RoofSlope>& slopes) { return json::to_value(slopes); }

// Uses the table of the JSON form, so the text shown and the name stored cannot drift apart.
std::string_view opening_kind_text(OpeningKind kind) { return json::opening_kind_names.name_of(kind); }

}  // namespace vq

/*
 * Describes the interior tree in constant tables of names and fields, which serve both directions:
 * the `read_value` and `write_value` of a type go through the same table, so the two cannot drift
 * apart. The overloads reach one another through the members: a zone reads its content, a split
 * its parts, and a part its own zone again, until compartments end the recursion. The functions at
 * the end are the entry points, starting from a parsed value or from a text. Renaming a key or
 * moving a field in a table changes the stored format, so projects already saved would no longer
 * match it.
 */
#include "model/zone_json.h"

#include <algorithm>
#include <variant>

#include "json/record.h"
#include "json/to_value.h"

namespace vq::json {

namespace {

// The names are given without their enumerators, so position alone pairs them: the first text
// belongs to the first enumerator. Reordering `SplitAxis` without this list would swap the meaning
// of stored trees.
constexpr auto split_axis_names = enumeration<SplitAxis>("SideBySide", "Stacked");
constexpr auto door_mount_names = enumeration<DoorMount>("Overlay", "Inset");
constexpr auto hinge_side_names = enumeration<HingeSide>("Left", "Right");

// Here too position pairs each name with an alternative of the `std::variant`, in its declared
// order. A part 600 mm long is {"Fixed": 600}, a double share {"Weight": 2}.
constexpr auto part_size_variants =
    variants<decltype(PartSize::value)>(newtype_variant("Fixed"), newtype_variant("Weight"));

// Optional texts before the end of an array form must be there, as null for none.
constexpr auto sliding_fields =
    record<Sliding>("Sliding", required<&Sliding::panels>("panels"), required<&Sliding::overlap>("overlap"),
                    nullable<&Sliding::material>("material"), nullable<&Sliding::track>("track"));

// Both fields may be missing: {} is a rail at the default height with a single bar, which differs
// from null, no rail at all. The key is `double`, a reserved word in C++, hence the other name of
// the member.
constexpr auto hanging_rail_fields = record<HangingRail>("HangingRail", optional<&HangingRail::height>("height"),
                                                         defaulted<&HangingRail::double_rail>("double"));

// The order of the fields is also that of the array form, so `handle`, which may be left out, has
// to stay last.
constexpr auto door_fields =
    record<Door>("Door", required<&Door::double_door>("double"), required<&Door::mount>("mount"),
                 required<&Door::hinge_side>("hinge_side"), nullable<&Door::material>("material"),
                 nullable<&Door::hinge>("hinge"), optional<&Door::handle>("handle").omit_if_absent());

// The box's values are read by name only: no array form.
using System = DrawerSystem;
constexpr auto prefab_fields = record<System::Prefab>(
    "DrawerSystem::Prefab", required<&System::Prefab::nominal_length>("nominal_length"),
    required<&System::Prefab::side_height>("side_height"), required<&System::Prefab::back_height>("back_height"));
constexpr auto built_fields = record<System::Built>(
    "DrawerSystem::Built", required<&System::Built::thickness>("thickness"),
    required<&System::Built::bottom_thickness>("bottom_thickness"),
    required<&System::Built::side_height>("side_height"), required<&System::Built::depth_clearance>("depth_clearance"));
// Each variant takes its table directly, so `Prefab` and `Built` have no `read_value` or
// `write_value` of their own; the two tables must be declared above.
constexpr auto drawer_system_variants =
    variants<decltype(System::value)>(fields_variant<prefab_fields>("Prefab"), fields_variant<built_fields>("Built"));

// The fields that may be left out stand together at the end, after the two that an array form must
// give.
constexpr auto drawer_fields =
    record<Drawer>("Drawer", nullable<&Drawer::front_height>("front_height"), required<&Drawer::system>("system"),
                   optional<&Drawer::slide_system>("slide_system").omit_if_absent(),
                   optional<&Drawer::box_height>("box_height").omit_if_absent(),
                   optional<&Drawer::slide_length>("slide_length").omit_if_absent(),
                   optional<&Drawer::handle>("handle").omit_if_absent());

// "Drawers" names the `std::vector<Drawer>` alternative, so its content is a list, from the bottom
// up. "Open" has no content to carry.
constexpr auto leaf_front_variants = variants<decltype(LeafFront::value)>(
    unit_variant("Open"), newtype_variant("Door"), newtype_variant("Drawers"), newtype_variant("Sliding"));

// `rail` comes last because it may be left out; `shelf_depth`, in the middle, must hold its place
// with a null.
constexpr auto leaf_fields =
    record<Leaf>("Leaf", required<&Leaf::mobile_shelves>("mobile_shelves"), nullable<&Leaf::shelf_depth>("shelf_depth"),
                 required<&Leaf::front>("front"), required<&Leaf::inner_back>("inner_back"),
                 optional<&Leaf::rail>("rail").omit_if_absent());

// A divider thickness of 0 is stored as it is: the cabinet's body thickness that it stands for is
// not filled in here.
constexpr auto split_fields = record<Split>("Split", required<&Split::axis>("axis"), required<&Split::parts>("parts"),
                                            required<&Split::divider_thickness>("divider_thickness"),
                                            optional<&Split::sliding>("sliding").omit_if_absent());

constexpr auto part_fields = record<Part>("Part",  //
                                          required<&Part::size>("size"), required<&Part::zone>("zone"));

// Both contents are records, so a bare "Leaf" or "Split" is refused.
constexpr auto zone_content_variants = variants<ZoneContent>(newtype_variant("Leaf"), newtype_variant("Split"));

constexpr auto zone_fields = record<Zone>("Zone", required<&Zone::id>("id"), required<&Zone::label>("label"),
                                          required<&Zone::content>("content"));

}  // namespace

bool read_value(ValueIn& in, SplitAxis& out) { return split_axis_names.read(in, out); }
bool read_value(ValueIn& in, DoorMount& out) { return door_mount_names.read(in, out); }
bool read_value(ValueIn& in, HingeSide& out) { return hinge_side_names.read(in, out); }
// The struct is read as its single number, without a key for `length`. The writer for `Fixed` has
// to do the same, or written sizes would not read back; `Weight` follows the same rule.
bool read_value(ValueIn& in, PartSize::Fixed& out) { return read_value(in, out.length); }
bool read_value(ValueIn& in, PartSize::Weight& out) { return read_value(in, out.weight); }
bool read_value(ValueIn& in, PartSize& out) { return part_size_variants.read(in, out.value); }
bool read_value(ValueIn& in, Sliding& out) { return sliding_fields.read(in, out); }
bool read_value(ValueIn& in, HangingRail& out) { return hanging_rail_fields.read(in, out); }
bool read_value(ValueIn& in, Door& out) { return door_fields.read(in, out); }
bool read_value(ValueIn& in, DrawerSystem& out) { return drawer_system_variants.read(in, out.value); }
bool read_value(ValueIn& in, Drawer& out) { return drawer_fields.read(in, out); }
bool read_value(ValueIn& in, LeafFront& out) { return leaf_front_variants.read(in, out.value); }
bool read_value(ValueIn& in, Leaf& out) { return leaf_fields.read(in, out); }
bool read_value(ValueIn& in, Split& out) { return split_fields.read(in, out); }
bool read_value(ValueIn& in, Part& out) { return part_fields.read(in, out); }
// `ZoneContent` is the variant itself, not a struct around one, so it goes to the table whole
// where the others pass their `value`.
bool read_value(ValueIn& in, ZoneContent& out) { return zone_content_variants.read(in, out); }
bool read_value(ValueIn& in, Zone& out) { return zone_fields.read(in, out); }

void write_value(JsonOut& out, SplitAxis in) { split_axis_names.write(out, in); }
void write_value(JsonOut& out, DoorMount in) { door_mount_names.write(out, in); }
void write_value(JsonOut& out, HingeSide in) { hinge_side_names.write(out, in); }
void write_value(JsonOut& out, const PartSize::Fixed& in) { write_value(out, in.length); }
void write_value(JsonOut& out, const PartSize::Weight& in) { write_value(out, in.weight); }
void write_value(JsonOut& out, const PartSize& in) { part_size_variants.write(out, in.value); }
void write_value(JsonOut& out, const Sliding& in) { sliding_fields.write(out, in); }
void write_value(JsonOut& out, const HangingRail& in) { hanging_rail_fields.write(out, in); }
void write_value(JsonOut& out, const Door& in) { door_fields.write(out, in); }
void write_value(JsonOut& out, const DrawerSystem& in) { drawer_system_variants.write(out, in.value); }
void write_value(JsonOut& out, const Drawer& in) { drawer_fields.write(out, in); }
void write_value(JsonOut& out, const LeafFront& in) { leaf_front_variants.write(out, in.value); }
void write_value(JsonOut& out, const Leaf& in) { leaf_fields.write(out, in); }
void write_value(JsonOut& out, const Split& in) { split_fields.write(out, in); }
void write_value(JsonOut& out, const Part& in) { part_fields.write(out, in); }
void write_value(JsonOut& out, const ZoneContent& in) { zone_content_variants.write(out, in); }
void write_value(JsonOut& out, const Zone& in) { zone_fields.write(out, in); }

}  // namespace vq::json

namespace vq {

// Counts splits, not zones: a lone compartment gives 0, a split of compartments 1, and a split
// with another split among its parts 2. A split without parts still counts 1. The result is meant
// to be held against `max_zone_split_depth`; no limit is applied here.
std::size_t zone_split_depth(const Zone& zone) {
    const auto* split = std::get_if<Split>(&zone.content);
    if (split == nullptr) return 0;
    std::size_t deepest = 0;
    for (const Part& part : split->parts) deepest = std::max(deepest, zone_split_depth(part.zone));
    return deepest + 1;
}

// Takes the value as an rvalue and hands it on as one, so a caller should not count on its content
// afterwards.
JsonResult<Zone> zone_from_value(nlohmann::json&& value) { return json::from_value<Zone>(std::move(value)); }

JsonResult<ZoneContent> zone_content_from_value(nlohmann::json&& value) {
    return json::from_value<ZoneContent>(std::move(value));
}

// Two kinds of absence are kept apart: a null succeeds and gives an empty optional, while a
// malformed rail is a failed result.
JsonResult<std::optional<HangingRail>> hanging_rail_from_value(nlohmann::json&& value) {
    return json::from_value<std::optional<HangingRail>>(std::move(value));
}

JsonResult<std::vector<Part>> parts_from_value(nlohmann::json&& value) {
    return json::from_value<std::vector<Part>>(std::move(value));
}

JsonResult<PartSize> part_size_from_value(nlohmann::json&& value) {
    return json::from_value<PartSize>(std::move(value));
}

JsonResult<Zone> read_zone(std::string_view text) { return json::from_text<Zone>(text); }

nlohmann::json sliding_to_value(const Sliding& sliding) { return json::to_value(sliding); }

}  // namespace vq

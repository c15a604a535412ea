#pragma once
// Reading the interior tree of a cabinet from JSON: zones, splits and their
// parts, compartments with their fronts, read down to the last leaf.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "json/from.h"
#include "json/json_out.h"
#include "model/zone.h"

namespace vq {

// {id, label, content} or the array of the three, all required.
JsonResult<Zone> zone_from_value(nlohmann::json&& value);
// {"Leaf": leaf} or {"Split": split}; each record in object or array form.
JsonResult<ZoneContent> zone_content_from_value(nlohmann::json&& value);
// Null for no rail, else {height?, double?} or an array of at most two elements.
JsonResult<std::optional<HangingRail>> hanging_rail_from_value(nlohmann::json&& value);
// A split's `parts`: each part {size, zone} or [size, zone].
JsonResult<std::vector<Part>> parts_from_value(nlohmann::json&& value);
// {"Fixed": mm} or {"Weight": share}.
JsonResult<PartSize> part_size_from_value(nlohmann::json&& value);
// A zone read straight from a JSON text, by the rules of `read_cabinet`.
JsonResult<Zone> read_zone(std::string_view text);
// Sliding doors as a JSON value: `panels`, `overlap`, and `material` and `track` (null when none).
nlohmann::json sliding_to_value(const Sliding& sliding);

// The most splits nested one inside another (a root zone that holds a split
// counts 1, a split among its parts 2...) that a saved project reads back,
// whatever its compartments hold: deeper trees pass the reader's depth limit,
// so the writer refuses them and edits must not make them.
inline constexpr std::size_t max_zone_split_depth = 23;

// The splits nested along the deepest branch of the tree under `zone`.
std::size_t zone_split_depth(const Zone& zone);

}  // namespace vq

namespace vq::json {

bool read_value(ValueIn& in, SplitAxis& out);
bool read_value(ValueIn& in, DoorMount& out);
bool read_value(ValueIn& in, HingeSide& out);
bool read_value(ValueIn& in, PartSize::Fixed& out);
bool read_value(ValueIn& in, PartSize::Weight& out);
bool read_value(ValueIn& in, PartSize& out);
bool read_value(ValueIn& in, Sliding& out);
bool read_value(ValueIn& in, HangingRail& out);
bool read_value(ValueIn& in, Door& out);
bool read_value(ValueIn& in, DrawerSystem& out);
bool read_value(ValueIn& in, Drawer& out);
bool read_value(ValueIn& in, LeafFront& out);
bool read_value(ValueIn& in, Leaf& out);
bool read_value(ValueIn& in, Split& out);
bool read_value(ValueIn& in, Part& out);
bool read_value(ValueIn& in, ZoneContent& out);
bool read_value(ValueIn& in, Zone& out);

void write_value(JsonOut& out, SplitAxis in);
void write_value(JsonOut& out, DoorMount in);
void write_value(JsonOut& out, HingeSide in);
void write_value(JsonOut& out, const PartSize::Fixed& in);
void write_value(JsonOut& out, const PartSize::Weight& in);
void write_value(JsonOut& out, const PartSize& in);
void write_value(JsonOut& out, const Sliding& in);
void write_value(JsonOut& out, const HangingRail& in);
void write_value(JsonOut& out, const Door& in);
void write_value(JsonOut& out, const DrawerSystem& in);
void write_value(JsonOut& out, const Drawer& in);
void write_value(JsonOut& out, const LeafFront& in);
void write_value(JsonOut& out, const Leaf& in);
void write_value(JsonOut& out, const Split& in);
void write_value(JsonOut& out, const Part& in);
void write_value(JsonOut& out, const ZoneContent& in);
void write_value(JsonOut& out, const Zone& in);

}  // namespace vq::json

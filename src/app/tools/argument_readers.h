#pragma once
// Readers of the arguments that tools of several families share (a wall of
// the room, a set of cabinets, the detail level of a listing) and the schema
// piece of the paging arguments. A reader's failure is a French text for the
// calling tool to return.

#include <cstdint>
#include <expected>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vq {
struct Cabinet;
struct CabinetArgs;
struct Room;
}  // namespace vq

namespace vq::mcp {

// How much of each row a listing gives: a compact table (the default) or every field.
enum class DetailLevel : std::uint8_t { Summary, Full };

// Puts the "detail", "offset" and "limit" properties into a tool's
// properties map, replacing any of those names; `default_page_size` is named
// in the description of "limit".
void add_paging_properties(nlohmann::json& properties, std::uint64_t default_page_size);

// The wall named by a `wall` argument (null: absent): a non-negative integer,
// or a text "north", "east", "south", "west" (any letter case), "wall2",
// "Wall 2", "+2"…; it must be below the room's wall count (its outline's
// points when it has at least three, else 4; 4 without a room).
std::expected<std::uint16_t, std::string> wall_arg(const nlohmann::json* value, const Room* room);

// The cabinets an argument `cabinet_ids` names: every cabinet (in project
// order) when it is absent, null or "all"; else the array's ids in its order,
// repeats kept, each the id of a cabinet of the project.
std::expected<std::vector<std::uint32_t>, std::string> cabinet_ids_arg(std::span<const Cabinet> cabinets,
                                                                        const nlohmann::json& arguments);

// The `detail` argument: "summary" or "full"; absent or not a text gives Summary.
std::expected<DetailLevel, std::string> detail_arg(const nlohmann::json& arguments);

// The value of a JSON integer that is not negative: none for a negative
// integer, a double (even 2.0) or anything else.
std::optional<std::uint64_t> non_negative_integer(const nlohmann::json& value);

// The cabinet description of the cabinet tools, read from the call's
// arguments after the keys the tool reads itself are set aside (arguments
// that are not an object count as an empty one). A refusal is
// "Paramètres invalides : {}" with the reading error reworded, both in the
// current language.
std::expected<CabinetArgs, std::string> cabinet_args_from_tool_args(const nlohmann::json& arguments,
                                                                     std::span<const std::string_view> set_aside);

// A required identifier or index: a JSON integer from 0 to 4294967295 under
// `key`; anything else fails with "« {} » (entier) est obligatoire.".
std::expected<std::uint32_t, std::string> required_u32_arg(const nlohmann::json& arguments, std::string_view key);

// One point [x, z] (mm) of a room outline per call, from `next` up to `end`;
// none at the end, and none with `failure` set for an element that is not an
// array whose first two elements are numbers (further ones are ignored).
struct OutlinePoint {
    double x = 0;
    double z = 0;
};
std::optional<OutlinePoint> next_outline_point(const nlohmann::json*& next, const nlohmann::json* end,
                                               std::optional<std::string>& failure);

}  // namespace vq::mcp

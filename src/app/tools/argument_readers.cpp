/*
 * Reads arguments shared by several tools out of JSON and gives back either a typed value or the
 * text of a refusal. JSON types are tested before a value is taken, so a wrong type leads to a
 * message or a default and not to an exception. Wall numbers, cabinet ids and required ids all
 * pass through non_negative_integer and are narrowed only after a check of their range. The code
 * also describes the paging arguments, of which "detail" is read here.
 */
#include "app/tools/argument_readers.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "format/language.h"
#include "format/unicode.h"
#include "i18n/json_errors.h"
#include "i18n/translate.h"
#include "i18n/placeholders.h"
#include "model/cabinet.h"
#include "model/room.h"
#include "templates/cabinet_args_json.h"

namespace vq::mcp {

namespace argument_readers_detail {

// A closed outline has as many walls as points, so six points give walls 0 to 5. With no room, or
// fewer than three points, four walls are assumed, matching the four compass words.
std::uint64_t wall_count(const Room* room) {
    if (room != nullptr && room->outline.size() >= 3) return room->outline.size();
    return 4;
}

// "+2", "0002": an optional plus and decimal digits worth at most 65535.
std::optional<std::uint16_t> wall_number_text(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    // Without this test an empty text or a lone "+" would read as wall 0.
    if (text.empty()) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
        // Tested after each digit, so the value is at most 65535 before the next multiplication
        // and cannot overflow 32 bits. For "65536" the last step gives 6553 * 10 + 6, which is
        // refused.
        if (value > 65535) return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

}  // namespace argument_readers_detail

// The JSON library keeps signed and unsigned integers apart, hence the two tests. A decimal is
// refused even when it is whole, so 2.0 gives nullopt, as does -1.
std::optional<std::uint64_t> non_negative_integer(const nlohmann::json& value) {
    if (value.is_number_unsigned()) return value.get<std::uint64_t>();
    if (value.is_number_integer() && value.get<std::int64_t>() >= 0) {
        return static_cast<std::uint64_t>(value.get<std::int64_t>());
    }
    return std::nullopt;
}

// Adds the three keys to the given properties, replacing any of the same name. The default page
// size only goes into the description; it is not applied here.
void add_paging_properties(nlohmann::json& properties, std::uint64_t default_page_size) {
    properties["detail"] = {{"description", "summary (défaut) : tableau compact (columns + rows) ; full : tous les champs"},
                            {"enum", {"summary", "full"}},
                            {"type", "string"}};
    properties["offset"] = {{"description", "Première ligne renvoyée (défaut 0) ; reprendre avec page.next_offset"},
                            {"minimum", 0},
                            {"type", "integer"}};
    properties["limit"] = {
        {"description", fill_placeholders("Nombre de lignes par page (défaut {} ; 0 = tout)",
                                          {std::to_string(default_page_size)})},
        {"minimum", 0},
        {"type", "integer"}};
}

std::expected<std::uint16_t, std::string> wall_arg(const nlohmann::json* value, const Room* room) {
    using namespace argument_readers_detail;
    const std::uint64_t count = wall_count(room);
    // Null, booleans, lists and objects are answered as if the wall had not been given.
    if (value == nullptr || !(value->is_number() || value->is_string())) {
        return std::unexpected("« wall » est obligatoire.");
    }
    std::uint64_t index = 0;
    if (value->is_number()) {
        const auto number = non_negative_integer(*value);
        if (!number) return std::unexpected("numéro de mur invalide");
        index = *number;
    } else {
        const std::string text = to_lower_case(value->get_ref<const std::string&>());
        // Compass words stand for fixed indexes, not for directions worked out from the outline.
        // In a room of three walls "west" still gives 3 and is refused by the count below.
        if (text == "north") {
            index = 0;
        } else if (text == "east") {
            index = 1;
        } else if (text == "south") {
            index = 2;
        } else if (text == "west") {
            index = 3;
        } else {
            // "Wall 2" has been lowered to "wall 2"; removing the word leaves " 2", which is
            // trimmed and read as 2.
            std::string_view rest = text;
            while (rest.starts_with("wall")) rest.remove_prefix(4);
            const auto number = wall_number_text(trim_white_space(rest));
            if (!number) {
                return std::unexpected(fill_placeholders(
                    "Mur inconnu « {} » : north, east, south, west ou un numéro de mur (voir get_room).",
                    {std::string_view(text)}));
            }
            index = *number;
        }
    }
    // Compared at 64 bits, before the narrowing, so that 65536 is refused and does not turn into
    // wall 0.
    if (index >= count) {
        return std::unexpected(fill_placeholders("Mur {} inexistant : la pièce a {} murs (0 à {}).",
                                                 {std::to_string(index), std::to_string(count),
                                                  std::to_string(count - 1)}));
    }
    return static_cast<std::uint16_t>(index);
}

// No list, null or "all" means every cabinet in project order. A given list keeps its own order
// and its repeats, so [3, 1, 3] comes back as it is, and an empty list selects nothing.
std::expected<std::vector<std::uint32_t>, std::string> cabinet_ids_arg(std::span<const Cabinet> cabinets,
                                                                        const nlohmann::json& arguments) {
    std::vector<std::uint32_t> all;
    all.reserve(cabinets.size());
    for (const Cabinet& cabinet : cabinets) all.push_back(cabinet.id);
    if (!arguments.is_object()) return all;
    const auto given = arguments.find("cabinet_ids");
    if (given == arguments.end() || given->is_null()) return all;
    if (given->is_string() && given->get_ref<const std::string&>() == "all") return all;
    if (!given->is_array()) return std::unexpected("cabinet_ids : liste d'identifiants ou \"all\".");

    // All elements are checked for type before any is looked up, so [99, "a"] is refused for its
    // text even if cabinet 99 does not exist. Keeping 64 bits stops 4294967297 from passing as
    // cabinet 1.
    std::vector<std::uint64_t> asked;
    asked.reserve(given->size());
    for (const nlohmann::json& element : *given) {
        const auto id = non_negative_integer(element);
        if (!id) return std::unexpected("cabinet_ids : entiers attendus");
        asked.push_back(*id);
    }
    std::vector<std::uint32_t> ids;
    ids.reserve(asked.size());
    for (const std::uint64_t id : asked) {
        if (std::ranges::find(all, id) == all.end()) {
            return std::unexpected(fill_placeholders("Meuble {} introuvable.", {std::to_string(id)}));
        }
        // The cast loses nothing, since the id was just found among 32-bit ids.
        ids.push_back(static_cast<std::uint32_t>(id));
    }
    return ids;
}

// A missing "detail", or one that is not a text, means summary; only an unknown word is refused.
std::expected<DetailLevel, std::string> detail_arg(const nlohmann::json& arguments) {
    if (!arguments.is_object()) return DetailLevel::Summary;
    const auto detail = arguments.find("detail");
    if (detail == arguments.end() || !detail->is_string()) return DetailLevel::Summary;
    const std::string& text = detail->get_ref<const std::string&>();
    if (text == "full") return DetailLevel::Full;
    if (text == "summary") return DetailLevel::Summary;
    return std::unexpected(
        fill_placeholders("[-32602] detail « {} » : valeurs possibles summary (défaut) ou full.", {std::string_view(text)}));
}

std::expected<CabinetArgs, std::string> cabinet_args_from_tool_args(const nlohmann::json& arguments,
                                                                     std::span<const std::string_view> set_aside) {
    // Works on a copy, so the caller's arguments stay whole. Anything but an object becomes an
    // empty one, because erasing a key from another JSON type would throw.
    nlohmann::json copy = arguments.is_object() ? arguments : nlohmann::json::object();
    for (const std::string_view key : set_aside) copy.erase(std::string(key));
    // The reply's language, which every tool takes, is no field of the cabinet.
    copy.erase("lang");
    JsonResult<CabinetArgs> args = cabinet_args_from_value(std::move(copy));
    if (args) return std::move(*args);
    const std::string detail = translate_json_error(json_error_text(args.error()));
    return std::unexpected(
        fill_placeholders(translate("Paramètres invalides : {}", current_language()), {std::string_view(detail)}));
}

// Missing, negative, decimal and too large values all get the same message. 4294967295 is the last
// value accepted.
std::expected<std::uint32_t, std::string> required_u32_arg(const nlohmann::json& arguments, std::string_view key) {
    if (arguments.is_object()) {
        const auto found = arguments.find(key);
        if (found != arguments.end()) {
            const std::optional<std::uint64_t> value = non_negative_integer(*found);
            if (value && *value <= 0xFFFFFFFFull) return static_cast<std::uint32_t>(*value);
        }
    }
    return std::unexpected(fill_placeholders("« {} » (entier) est obligatoire.", {key}));
}

// Hands out one point per call and moves the caller's pointer on. An empty result means either the
// end or a bad point, so the caller must look at the failure text afterwards.
std::optional<OutlinePoint> next_outline_point(const nlohmann::json*& next, const nlohmann::json* end,
                                               std::optional<std::string>& failure) {
    if (next == end) return std::nullopt;
    const nlohmann::json& element = *next++;
    // Entries after the second are ignored: [0, 2500, 9] gives the point 0, 2500.
    if (element.is_array() && element.size() >= 2 && element[0].is_number() && element[1].is_number()) {
        return OutlinePoint{element[0].get<double>(), element[1].get<double>()};
    }
    failure = "Chaque point de « outline » est [x, z] en mm.";
    // Jumping to the end makes a further call return nothing, so reading does not go on past the
    // bad point.
    next = end;
    return std::nullopt;
}

}  // namespace vq::mcp

/*
 * Turns JSON tool calls about a project's appliances into edits of the project, and turns the
 * stored records back into JSON replies. An added or changed appliance is built on a copy: the
 * arguments are read onto it and its place is settled, by given coordinates, against a wall or by
 * a search. Refused arguments therefore never reach the stored list, although the argument reader
 * itself stops halfway. Adding, changing and deleting all call break_merge on the history before
 * the list changes and commit_edit after it, and the replies are built after that commit. The
 * layout check changes no appliance: it gathers design findings, room notes and appliance findings
 * into one reply.
 */
#include "app/tools/appliance_tools.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/state/app.h"
#include "app/tools/argument_readers.h"
#include "app/tools/layout_arguments.h"
#include "app/tools/tool_helpers.h"
#include "bilan/checks_room_fit.h"
#include "bilan/corrections.h"
#include "bilan/design_report.h"
#include "finishing/layout_helpers.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "materials/csv_table.h"
#include "model/domain_labels.h"
#include "render/view3d/scene_items.h"
#include "room/appliance_additions.h"
#include "room/appliance_walls.h"
#include "room/placement_rules.h"
#include "room/project_build.h"

namespace vq::mcp {

namespace appliance_tools_detail {

using nlohmann::json;

// The order is part of the meaning: a word's index is cast straight to ApplianceKind and back, so
// "fridge" is value 0 and "hob" value 6. A new kind needs its word at the same position as its
// enumerator. A word too many does not compile, but one too few leaves an empty entry at the end.
constexpr std::array<std::string_view, appliance_kind_count> kind_words = {
    "fridge", "fridge_built_in", "freezer", "dishwasher",      "oven",  "microwave", "hob",
    "hood",   "sink",            "range",   "washing_machine", "dryer", "other"};
// Indexed by the value of Integration in the same way, so "semi_integrated" stands for value 1.
constexpr std::array<std::string_view, 3> integration_words = {"built_in", "semi_integrated", "fully_integrated"};

// The match is exact and case-sensitive: "hob" is found at index 6, "Hob" gives nullopt.
std::optional<ApplianceKind> kind_from_word(std::string_view word) {
    const auto found = std::ranges::find(kind_words, word);
    if (found == kind_words.end()) return std::nullopt;
    return static_cast<ApplianceKind>(found - kind_words.begin());
}

std::string not_a_number(std::string_view key) { return fill_placeholders("« {} » doit être un nombre.", {key}); }

// The number rule: absent or null leaves the field; a number replaces it.
std::expected<void, std::string> read_number(const json& object, std::string_view key, double& field) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return {};
    // Integers and decimals both pass, but a text such as "12" is refused and not converted. No
    // range is checked, so coordinates and clearances may be negative.
    if (!found->is_number()) return std::unexpected(not_a_number(key));
    field = found->get<double>();
    return {};
}

// Both bounds are allowed, and the field is written only once the value has passed. With the
// bounds 50 and 4000 used for the width, 50 is kept while 49.9 is refused and the old width stays.
// Absent or null leaves the field alone.
std::expected<void, std::string> read_size(const json& object, std::string_view key, double low, double high,
                                           double& field) {
    std::optional<double> value;
    if (const auto found = object.find(key); found != object.end() && !found->is_null()) {
        if (!found->is_number()) return std::unexpected(not_a_number(key));
        value = found->get<double>();
    }
    if (!value) return {};
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!(*value >= low && *value <= high)) {
        return std::unexpected(
            fill_placeholders("« {} » : {} à {} mm.", {key, message_number(low), message_number(high)}));
    }
    field = *value;
    return {};
}

// Stricter than the other readers about null: only an absent key leaves the amount alone, and a
// null is refused like any other value that is not a number. The message shows the value as JSON,
// so a refused text appears with its quotes.
std::expected<void, std::string> read_amount(const json& object, std::string_view key, double& field) {
    const auto found = object.find(key);
    if (found == object.end()) return {};
    if (!found->is_number() || !(found->get<double>() >= 0 && found->get<double>() <= 100000)) {
        return std::unexpected(
            fill_placeholders("« {} » : {} refusé ; montant HT entre 0 et 100 000.", {key, found->dump()}));
    }
    field = found->get<double>();
    return {};
}

// The first `count` characters of a UTF-8 text.
std::string first_characters(const std::string& text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted, so the cut falls
        // just before the first byte of a character. With count 1, "été" stores its first letter
        // in two bytes: the second is skipped, the cut comes at index 2 and "é" stays whole.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (seen == count) return text.substr(0, i);
        ++seen;
    }
    return text;
}

// Channels run from 0 to 1 and are clamped first, so each one gives exactly two hex digits. A
// channel of 0.5 becomes 127.5, is rounded to 128 and is written as 80.
std::string hex_color(const Rgb& color) {
    auto byte = [](float channel) {
        return static_cast<unsigned>(std::round(std::clamp(static_cast<double>(channel), 0.0, 1.0) * 255));
    };
    // Exactly the room needed: the # sign, six digits and the closing zero.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b));
    return text;
}

json clearance_value(const Clearances& c) {
    return {{"back", number_or_null(c.back)},   {"front", number_or_null(c.front)}, {"left", number_or_null(c.left)},
            {"right", number_or_null(c.right)}, {"top", number_or_null(c.top)}};
}

// The result has the form apply_appliance_args accepts, null for no cut-out or [width, depth], so
// a listed value can be sent back unchanged.
json cutout_value(const std::optional<std::pair<double, double>>& cutout) {
    if (!cutout) return nullptr;
    return json::array({number_or_null(cutout->first), number_or_null(cutout->second)});
}

// One above the largest id present, with gaps left unfilled: ids 1, 2 and 5 give 6. Once 5 is
// deleted the next is 3, so an id freed at the top is given out again.
std::uint32_t next_appliance_id(const std::vector<Appliance>& appliances) {
    std::uint32_t largest = 0;
    for (const Appliance& a : appliances) largest = std::max(largest, a.id);
    return appliances.empty() ? 1 : largest + 1;
}

// The `wall` argument when present, read against the project's room.
std::expected<std::optional<std::uint16_t>, std::string> optional_wall(const json& arguments, const Project& project) {
    const json* value = member_of(arguments, "wall");
    // Success with an empty optional means that no wall was asked for. Callers must test the
    // expected first, then the optional inside it.
    if (value == nullptr) return std::optional<std::uint16_t>{};
    // Without a room wall_arg counts four walls, so a wall can be read here before any room
    // exists. The missing room is dealt with later, when the appliance is placed.
    const auto read = wall_arg(value, project.room ? &*project.room : nullptr);
    if (!read) return std::unexpected(read.error());
    return std::optional<std::uint16_t>{*read};
}

// A position still inside the list is trusted over the id; otherwise the id is searched for. If
// neither finds a record, the reply shows the defaults of the kind under that id, so "appliance"
// is always filled in.
json appliance_reply(const App& app, std::uint32_t id, std::optional<std::size_t> position, ApplianceKind kind) {
    const std::vector<Appliance>& list = app.project.appliances;
    const Appliance* stored = nullptr;
    if (position && *position < list.size()) {
        stored = &list[*position];
    } else {
        const auto found = std::ranges::find(list, id, &Appliance::id);
        if (found != list.end()) stored = &*found;
    }
    return {{"appliance", appliance_to_value(stored != nullptr ? *stored : default_appliance(id, kind))},
            {"checks", appliance_check_items(app, id)}};
}

}  // namespace appliance_tools_detail

using appliance_tools_detail::json;

std::expected<void, std::string> apply_appliance_args(const json& arguments, Appliance& appliance) {
    using namespace appliance_tools_detail;
    if (!arguments.is_object()) return {};
    // A name that is not a text is passed over without a refusal. The limit of 80 counts
    // characters, not bytes, so accented names are not cut shorter.
    if (const auto name = arguments.find("name"); name != arguments.end() && name->is_string()) {
        appliance.name = first_characters(name->get<std::string>(), 80);
    }
    if (auto r = read_size(arguments, "width", 50, 4000, appliance.width); !r) return r;
    if (auto r = read_size(arguments, "depth", 50, 3000, appliance.depth); !r) return r;
    if (auto r = read_size(arguments, "height", 5, 3000, appliance.height); !r) return r;
    if (auto r = read_number(arguments, "x", appliance.position.x); !r) return r;
    if (auto r = read_number(arguments, "y", appliance.position.y); !r) return r;
    if (auto r = read_number(arguments, "z", appliance.position.z); !r) return r;
    // Read into a local, because the stored angle may only be replaced by the wrapped value.
    double rotation = appliance.rotation_y_deg;
    if (auto r = read_number(arguments, "rotation_y_deg", rotation); !r) return r;
    // Wrapping happens only when the call gives an angle. Without this test, changing just the
    // width would also rewrite the stored rotation.
    if (arguments.contains("rotation_y_deg") && !arguments["rotation_y_deg"].is_null()) {
        rotation = wrap_degrees(rotation);
        // A negative zero also compares equal to 0, so this stores a plain 0.0 in its place and
        // the replies do not show -0.0.
        appliance.rotation_y_deg = rotation == 0 ? 0.0 : rotation;
    }
    // Sides that are not named keep their clearance, and a value that is not an object is ignored.
    if (const auto clearance = arguments.find("clearance"); clearance != arguments.end() && clearance->is_object()) {
        Clearances& c = appliance.clearance;
        // The pointers lead into the appliance itself, so sides read before a refused one are
        // already changed. The order of the pairs also decides which bad side is reported when
        // there are several.
        for (const auto& [key, field] : {std::pair{"top", &c.top}, std::pair{"back", &c.back},
                                         std::pair{"left", &c.left}, std::pair{"right", &c.right},
                                         std::pair{"front", &c.front}}) {
            if (auto r = read_number(*clearance, key, *field); !r) return r;
        }
    }
    // Here null has a meaning of its own, unlike for the sizes: it removes the cut-out, while an
    // absent key keeps it. Anything but null or a list of two is refused.
    if (const auto cutout = arguments.find("cutout"); cutout != arguments.end()) {
        if (cutout->is_null()) {
            appliance.cutout.reset();
        } else if (cutout->is_array() && cutout->size() == 2) {
            // A part that is not a number counts as 0 and so fails the test for positive values:
            // [560, "490"] gives 560 and 0 and is refused.
            const auto part = [](const json& v) { return v.is_number() ? v.get<double>() : 0.0; };
            const double w = part((*cutout)[0]);
            const double d = part((*cutout)[1]);
            if (!(w > 0 && d > 0)) return std::unexpected("« cutout » : [largeur, profondeur] positives.");
            appliance.cutout = {{w, d}};
        } else {
            return std::unexpected("« cutout » : [largeur, profondeur] ou null.");
        }
    }
    if (const auto flush = arguments.find("flush"); flush != arguments.end() && flush->is_boolean()) {
        appliance.flush = flush->get<bool>();
    }
    if (const auto integration = arguments.find("integration");
        integration != arguments.end() && integration->is_string()) {
        const std::string& word = integration->get_ref<const std::string&>();
        // The index found is the value of Integration, which is why the order of integration_words
        // matters. An unknown word is refused, whereas a value that is not a text was already
        // skipped above.
        const auto found = std::ranges::find(integration_words, std::string_view(word));
        if (found == integration_words.end()) {
            return std::unexpected(fill_placeholders(
                "« integration » : « {} » inconnu (built_in, semi_integrated ou fully_integrated).", {word}));
        }
        appliance.integration = static_cast<Integration>(found - integration_words.begin());
    }
    if (const auto supplied = arguments.find("supplied"); supplied != arguments.end() && supplied->is_boolean()) {
        appliance.supplied = supplied->get<bool>();
    }
    if (auto r = read_amount(arguments, "price", appliance.price); !r) return r;
    if (auto r = read_amount(arguments, "purchase_price", appliance.purchase_price); !r) return r;
    if (const auto color = arguments.find("color"); color != arguments.end() && color->is_string()) {
        // Only a text that cannot be parsed is refused; a colour of another JSON type is ignored.
        const auto parsed = parse_hex_color(color->get_ref<const std::string&>());
        if (!parsed) return std::unexpected("« color » : format #rrggbb.");
        appliance.color = *parsed;
    }
    return {};
}

// The id and the type are shown here but not read by apply_appliance_args; the tools read them on
// their own. The remainder on both word lists keeps the index inside the array for a value outside
// the enum: an integration of 3 would be written as the word at index 0.
json appliance_to_value(const Appliance& a) {
    using namespace appliance_tools_detail;
    return {{"clearance", clearance_value(a.clearance)},
            {"color", hex_color(a.color)},
            {"cutout", cutout_value(a.cutout)},
            {"depth", number_or_null(a.depth)},
            {"flush", a.flush},
            {"height", number_or_null(a.height)},
            {"id", a.id},
            {"integration", integration_words[static_cast<std::size_t>(a.integration) % integration_words.size()]},
            {"name", a.name},
            {"price", number_or_null(a.price)},
            {"purchase_price", number_or_null(a.purchase_price)},
            {"rotation_y_deg", number_or_null(a.rotation_y_deg)},
            {"supplied", a.supplied},
            {"type", kind_words[static_cast<std::size_t>(a.kind) % kind_words.size()]},
            {"width", number_or_null(a.width)},
            {"x", number_or_null(a.position.x)},
            {"y", number_or_null(a.position.y)},
            {"z", number_or_null(a.position.z)}};
}

json appliance_check_items(const App& app, std::optional<std::uint32_t> only) {
    // Gathered once for the whole loop, since the footprints depend on the builds and not on the
    // appliance being checked.
    const std::vector<PartFootprint> footprints = collect_part_footprints(app.builds);
    json items = json::array();
    for (const Appliance& appliance : app.project.appliances) {
        if (only && appliance.id != *only) continue;
        for (const ApplianceFinding& finding :
             collect_appliance_findings(app.project, appliance, app.builds, footprints, true)) {
            // An advisory finding becomes "info" and the rest "warning"; no item here carries the
            // level "error".
            items.push_back({{"appliance", finding.appliance_id},
                             {"level", finding.advisory ? "info" : "warning"},
                             {"message", finding.message}});
        }
    }
    return items;
}

ToolResult list_appliance_types_tool(App&, json&) {
    using namespace appliance_tools_detail;
    json types = json::array();
    for (std::size_t i = 0; i < kind_words.size(); ++i) {
        const auto kind = static_cast<ApplianceKind>(i);
        // The id 0 is only a filler: this record is read for its sizes and is never stored.
        const Appliance defaults = default_appliance(0, kind);
        // The fitting height is the y of the default position. Only hobs and sinks are marked as
        // set into the worktop.
        types.push_back({{"clearance", clearance_value(defaults.clearance)},
                         {"cutout", cutout_value(defaults.cutout)},
                         {"depth", defaults.depth},
                         {"fitting_height", defaults.position.y},
                         {"height", defaults.height},
                         {"in_worktop", kind == ApplianceKind::Hob || kind == ApplianceKind::Sink},
                         {"label", appliance_kind_label(kind)},
                         {"type", kind_words[i]},
                         {"width", defaults.width}});
    }
    return tool_result_json(
        {{"note", translate("Valeurs indicatives : reporter celles de la notice d'installation de l'appareil.",
                            current_language())},
         {"types", std::move(types)}});
}

ToolResult list_appliances_tool(App& app, json&) {
    commit_edit(app);
    json appliances = json::array();
    for (const Appliance& appliance : app.project.appliances) appliances.push_back(appliance_to_value(appliance));
    return tool_result_json(
        {{"appliances", std::move(appliances)}, {"checks", appliance_check_items(app, std::nullopt)}});
}

// There are three ways to a place, tried in this order: coordinates from the call, a search along
// the given wall, or the assistant. Refusals of the arguments all come before the project's list
// is touched.
ToolResult add_appliance_tool(App& app, json& arguments) {
    using namespace appliance_tools_detail;
    const json* type = member_of(arguments, "type");
    if (type == nullptr || !type->is_string()) {
        return ToolResult::fail("« type » est obligatoire (voir list_appliance_types).");
    }
    const auto kind = kind_from_word(type->get_ref<const std::string&>());
    if (!kind) return ToolResult::fail(fill_placeholders("Type « {} » inconnu.", {type->get<std::string>()}));
    // The order counts: what came before is committed and merging is broken before the list
    // changes, and the addition is then taken up by the commit near the end.
    commit_edit(app);
    app.history.break_merge();

    const std::uint32_t id = next_appliance_id(app.project.appliances);
    Appliance candidate = default_appliance(id, *kind);
    // On a refusal the half-filled candidate is simply dropped, so nothing of it shows in the
    // project.
    if (auto applied = apply_appliance_args(arguments, candidate); !applied) return ToolResult::fail(applied.error());
    // One of the four keys is enough. The coordinates that are not given keep the values of
    // default_appliance.
    const bool explicit_place = std::ranges::any_of(std::array{"x", "y", "z", "rotation_y_deg"},
                                                    [&](const char* key) { return arguments.contains(key); });
    const auto read_wall = optional_wall(arguments, app.project);
    if (!read_wall) return ToolResult::fail(read_wall.error());
    const std::optional<std::uint16_t> wall = *read_wall;
    std::optional<std::uint32_t> cabinet;
    // A cabinet id that cannot be read is refused whichever way is taken, but the cabinet is used
    // only by the assistant, when there is neither a wall nor a given place.
    if (member_of(arguments, "cabinet_id") != nullptr) {
        cabinet = u32_member(arguments, "cabinet_id");
        if (!cabinet) return ToolResult::fail("« cabinet_id » : identifiant de meuble entier attendu (list_cabinets).");
    }

    std::optional<std::string> advice;
    if (explicit_place) {
        // Stored before it is placed, because place_appliance_against_wall works on the project
        // and finds its appliance by id. Being the last entry, it can be taken back with pop_back.
        app.project.appliances.push_back(candidate);
        if (wall && !place_appliance_against_wall(app.project, id, *wall)) {
            // Without a room nothing is placed: the addition is taken back.
            app.project.appliances.pop_back();
            return ToolResult::fail("Pas de pièce : créez-la d'abord (set_room).");
        }
    } else if (wall) {
        // The candidate is not in the list yet, so it cannot block its own place. It is stored
        // only after the search has succeeded, with the position and rotation found.
        const PlacementResult place = auto_place_appliance_on_wall(app.project, app.builds, candidate, *wall);
        if (!place) return ToolResult::fail(placement_failure_text(place.error().message, place.error().hint));
        candidate.position = place->position;
        candidate.rotation_y_deg = place->rotation_y_deg;
        advice = place->note;
        app.project.appliances.push_back(candidate);
    } else {
        // Nothing is pushed in this branch and the refresh below is skipped, because the assistant
        // receives the project itself and looks after its own addition.
        const auto added = add_appliance_with_assistant(app.project, app.builds, candidate, cabinet);
        if (!added) return ToolResult::fail(placement_failure_text(added.error().message, added.error().hint));
        advice = added->placement.note;
    }
    // What follows the appliances follows one placed here as it follows one
    // the assistant places: the plinth in front of a dishwasher, the worktop.
    if (explicit_place || wall) refresh_after_appliance(app.project, id);
    commit_edit(app);
    // No position is passed, so the reply looks the record up by id and shows it as it stands
    // after the commit. "advice" is added only when the placement left a note, which given
    // coordinates never do.
    json reply = appliance_reply(app, id, std::nullopt, *kind);
    if (advice) reply["advice"] = *advice;
    return tool_result_json(reply);
}

// All changes go to a copy that replaces the stored record only after the last possible refusal,
// so a failed call leaves the appliance as it was.
ToolResult update_appliance_tool(App& app, json& arguments) {
    using namespace appliance_tools_detail;
    const auto id = u32_member(arguments, "id");
    if (!id) return ToolResult::fail("« id » (entier) est obligatoire.");
    std::vector<Appliance>& list = app.project.appliances;
    const auto found = std::ranges::find(list, *id, &Appliance::id);
    if (found == list.end()) return ToolResult::fail(fill_placeholders("Appareil {} introuvable.", {std::to_string(*id)}));
    // Kept as an index because, unlike an iterator, it stays valid if the list's storage moves.
    const std::size_t position = static_cast<std::size_t>(found - list.begin());
    Appliance work = *found;

    if (const json* type = member_of(arguments, "type"); type != nullptr && type->is_string()) {
        const auto kind = kind_from_word(type->get_ref<const std::string&>());
        if (!kind) return ToolResult::fail(fill_placeholders("Type « {} » inconnu.", {type->get<std::string>()}));
        // A new kind starts again from its own defaults and keeps only the id, position and
        // rotation. The old name, sizes, clearances and prices go, unless the same call gives
        // them. Naming the present kind resets nothing.
        if (*kind != work.kind) {
            Appliance fresh = default_appliance(work.id, *kind);
            fresh.position = work.position;
            fresh.rotation_y_deg = work.rotation_y_deg;
            work = std::move(fresh);
        }
    }
    // Must follow the change of kind, or the defaults of the new kind would overwrite the values
    // given in the call.
    if (auto applied = apply_appliance_args(arguments, work); !applied) return ToolResult::fail(applied.error());
    // Only x or z counts as a given place here. With a wall and just a y or a rotation, the place
    // is still searched for and the result replaces both.
    const bool explicit_place = arguments.contains("x") || arguments.contains("z");
    const auto read_wall = optional_wall(arguments, app.project);
    if (!read_wall) return ToolResult::fail(read_wall.error());
    const std::optional<std::uint16_t> wall = *read_wall;
    // Refused now because the placement against the wall further down runs after the record has
    // been replaced, and its result is not looked at there.
    if (wall && explicit_place && !app.project.room) return ToolResult::fail("Pas de pièce : créez-la d'abord (set_room).");
    if (wall && !explicit_place) {
        // The appliance must not stand in its own way while its place is sought.
        Project without = clone_project(app.project);
        // Only the copy loses the appliance; the project keeps it until the new record is written.
        std::erase_if(without.appliances, [&](const Appliance& a) { return a.id == *id; });
        const PlacementResult place = auto_place_appliance_on_wall(without, work, *wall);
        if (!place) return ToolResult::fail(placement_failure_text(place.error().message, place.error().hint));
        work.position = place->position;
        work.rotation_y_deg = place->rotation_y_deg;
    }
    app.history.break_merge();
    list[position] = std::move(work);
    if (wall && explicit_place) place_appliance_against_wall(app.project, *id, *wall);
    // A dishwasher moved into a row, or made integrated, has the plinth run on in front of it.
    if (list[position].kind == ApplianceKind::Dishwasher) extend_generated_plinths(app.project);
    commit_edit(app);
    return tool_result_json(appliance_reply(app, *id, position, list[position].kind));
}

ToolResult delete_appliance_tool(App& app, json& arguments) {
    using namespace appliance_tools_detail;
    const auto id = u32_member(arguments, "id");
    if (!id) return ToolResult::fail("« id » (entier) est obligatoire.");
    app.history.break_merge();
    // The number of records removed tells whether the id existed. With none removed the list is
    // unchanged and nothing is committed.
    if (std::erase_if(app.project.appliances, [&](const Appliance& a) { return a.id == *id; }) == 0) {
        return ToolResult::fail(fill_placeholders("Appareil {} introuvable.", {std::to_string(*id)}));
    }
    commit_edit(app);
    return tool_result_json({{"deleted", *id}});
}

ToolResult check_layout_tool(App& app, json&) {
    using namespace appliance_tools_detail;
    commit_edit(app);
    std::vector<BilanFinding> findings;
    // The messages are finished texts in one language. The findings held by the app are used when
    // the reply is in the interface language; otherwise they are collected again so that their
    // texts follow the reply's language.
    if (current_language() == interface_language()) {
        findings = app.findings;
    } else {
        findings = collect_bilan_findings(app.project, build_item_parts(app.project));
    }
    json errors = json::array();
    json warnings = json::array();
    json checks = json::array();
    for (const BilanFinding& finding : findings) {
        // Errors and warnings appear twice, as bare messages here and in full under "checks".
        // Findings of other levels appear only under "checks".
        if (finding.level == BilanLevel::Error) errors.push_back(finding.message);
        if (finding.level == BilanLevel::Warning) warnings.push_back(finding.message);
        // The main fix comes first, then the others; a finding without a fix gets an empty list,
        // not null.
        json fixes = json::array();
        if (finding.fix) fixes.push_back(fix_action_label(*finding.fix));
        for (const BilanFix& fix : finding.more_fixes) fixes.push_back(fix_action_label(fix));
        checks.push_back({{"advisory", finding.advisory},
                          {"fixes", std::move(fixes)},
                          {"level", bilan_level_name(finding.level)},
                          {"message", finding.message},
                          {"object_id", finding.object_id ? json(*finding.object_id) : json()},
                          {"rule", finding.rule}});
    }
    json room = json::array();
    for (const RoomFitNote& note : check_room_fit(app.project)) {
        // Levels other than Info and Error are all reported as "warning".
        const std::string_view level = note.level == NoteLevel::Info    ? "info"
                                       : note.level == NoteLevel::Error ? "error"
                                                                        : "warning";
        room.push_back({{"level", level}, {"message", note.message}});
    }
    return tool_result_json({{"appliances", appliance_check_items(app, std::nullopt)},
                             {"checks", std::move(checks)},
                             {"design_errors", std::move(errors)},
                             {"room", std::move(room)},
                             {"warnings", std::move(warnings)}});
}

}  // namespace vq::mcp

/*
 * Serves the offcut stock and the piece tracking of the open project. A call reads its arguments,
 * changes the project in place, commits the edit as an undo step, then replies with JSON built
 * from the changed state. Refusals return before the commit, and plain listings do not commit at
 * all. Both tools start from the app's cut list rows: the stock tool to compute a cutting plan,
 * the tracking tool to list the individual pieces.
 */
#include "app/tools/production_tools.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/state/app.h"
#include "app/tools/argument_readers.h"
#include "app/tools/cutting_tools.h"
#include "app/tools/edit_steps.h"
#include "app/tools/schema_check.h"
#include "i18n/placeholders.h"
#include "materials/library_updates.h"
#include "materials/material_labels.h"
#include "materials/offcut_stock.h"
#include "materials/piece_list.h"
#include "nesting/offcut_list.h"

namespace vq::mcp {

namespace production_tools_detail {

using nlohmann::json;

// A value of another type counts as missing, so callers fall back to their default or their own
// refusal. With a number as step, for example, production_status lists the pieces.
std::optional<std::string> text_member(const json& arguments, const char* key) {
    const json* value = member_of(arguments, key);
    if (value == nullptr || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

json offcut_stock_json(const NestingSettings& nesting) {
    json stock = json::array();
    for (const Offcut& offcut : nesting.stock) {
        stock.push_back({{"id", offcut.id},
                         {"length", number_or_null(offcut.length)},
                         {"location", offcut.location},
                         {"material", offcut.material},
                         {"origin", offcut.origin},
                         {"width", number_or_null(offcut.width)}});
    }
    return {{"stock", std::move(stock)}, {"use_stock", nesting.use_stock}};
}

// With no key the reply is the bare stock; with one, the number is added beside it under that
// name. The stock is read here, so callers must make their change first.
ToolResult stock_reply(const App& app, const char* key = nullptr, std::uint64_t count = 0) {
    json reply = offcut_stock_json(app.project.nesting);
    if (key != nullptr) reply[key] = count;
    return tool_result_json(reply);
}

// A size: none when missing or null; a number; otherwise the refusal naming it.
std::expected<std::optional<double>, std::string> size_member(const json& arguments, const char* key) {
    const json* value = member_of(arguments, key);
    if (value == nullptr || value->is_null()) return std::optional<double>();
    if (!value->is_number()) return std::unexpected(fill_placeholders("« {} » doit être un nombre.", {std::string_view(key)}));
    return std::optional<double>(value->get<double>());
}

ToolResult add_offcut(App& app, const json& arguments, std::string_view location) {
    const auto material = text_member(arguments, "material");
    if (!material) return ToolResult::fail("Donnez material (nom du matériau de la chute).");
    if (find_panel_material(app.project.library.panels, *material) == nullptr) {
        return ToolResult::fail(fill_placeholders(
            "Matériau « {} » absent de la bibliothèque du projet : voir list_materials.", {*material}));
    }
    // Two layers are tested in turn: the expected holds a wrong type, refused by name, and the
    // optional inside it holds a missing size, refused below for both sides together. A length of
    // 0 is present, so it passes these tests and is left to admit_offcut.
    const auto length = size_member(arguments, "length");
    if (!length) return ToolResult::fail(length.error());
    const auto width = size_member(arguments, "width");
    if (!width) return ToolResult::fail(width.error());
    if (!*length || !*width) return ToolResult::fail("Donnez length et width (mm).");
    const std::string origin = app.project.name;
    // Can still refuse the offcut; its message is passed on and nothing is committed.
    const auto added = admit_offcut(app.project.nesting.stock, *material, **length, **width, location, origin);
    if (!added) return ToolResult::fail(added.error());
    commit_edit(app);
    return stock_reply(app, "added", *added);
}

ToolResult remove_stock_offcut(App& app, const json& arguments) {
    const json* id = member_of(arguments, "id");
    const auto number = id == nullptr ? std::nullopt : non_negative_integer(*id);
    if (!number) return ToolResult::fail("Donnez id (numéro de la chute, voir action list).");
    // The range is tested before the cast, because narrowing to 32 bits would wrap: 4294967297
    // would become 1 and take out another offcut.
    if (*number > 4294967295u || !remove_offcut(app.project.nesting.stock, static_cast<std::uint32_t>(*number))) {
        return ToolResult::fail(fill_placeholders("Chute n° {} absente du stock.", {std::to_string(*number)}));
    }
    commit_edit(app);
    // The value under "removed" is the number of the offcut taken out, not a count: removing
    // offcut 4 replies 4.
    return stock_reply(app, "removed", *number);
}

// The production steps in reply order, with their tracking flags and the words that name them.
struct StepName {
    const char* name;
    // A pointer to the member lets one table serve for reading, setting and counting a step, with
    // no branch per step.
    bool EtatPiece::*flag;
    std::array<const char*, 2> words;
};
constexpr std::array<StepName, 4> steps{{
    {"cut", &EtatPiece::debitee, {"debite", "debitee"}},
    {"edged", &EtatPiece::chantee, {"chante", "chantee"}},
    {"machined", &EtatPiece::usinee, {"usine", "usinee"}},
    {"assembled", &EtatPiece::montee, {"monte", "montee"}},
}};

// The text is normalized before comparing, so the table's names and words must be written in their
// normalized form. The pointer returned leads into the constant table and stays valid; null means
// no step matches.
const StepName* find_step(std::string_view text) {
    const std::string folded = normalize_for_search(text);
    for (const StepName& step : steps) {
        if (folded == step.name || folded == step.words[0] || folded == step.words[1]) return &step;
    }
    return nullptr;
}

// A code keeps a tracking entry only while one of its steps is done.
void set_tracked_step(Suivi& suivi, const std::string& code, bool EtatPiece::*flag, bool done) {
    // A code with no entry starts from the default state, and one with an entry keeps its other
    // steps. Unticking the only step done brings the state back to the default, so the entry is
    // erased; if edged is still done, it stays with cut cleared.
    EtatPiece state;
    if (const auto found = suivi.pieces.find(code); found != suivi.pieces.end()) state = found->second;
    state.*flag = done;
    if (state == EtatPiece{}) {
        suivi.pieces.erase(code);
    } else {
        suivi.pieces[code] = state;
    }
}

// Gives each step as a pair, pieces done then all pieces: 3 cut out of 24 reads "cut":[3,24].
json production_progress_json(std::span<const TrackedPiece> pieces) {
    json progress = json::object();
    for (const StepName& step : steps) {
        const auto done = std::ranges::count_if(pieces, [&](const TrackedPiece& piece) { return piece.state.*step.flag; });
        progress[step.name] = json::array({done, pieces.size()});
    }
    return progress;
}

json piece_listing(const std::vector<TrackedPiece>& pieces, const json& arguments) {
    const json* offset_value = member_of(arguments, "offset");
    const std::uint64_t offset = offset_value ? non_negative_integer(*offset_value).value_or(0) : 0;
    std::uint64_t limit = 50;
    // A readable limit is brought into range, so 0 gives 1 and 500 gives 200; an unreadable one
    // leaves 50.
    if (const json* limit_value = member_of(arguments, "limit")) {
        if (const auto given = non_negative_integer(*limit_value)) limit = std::clamp<std::uint64_t>(*given, 1, 200);
    }
    json listed = json::array();
    // Comparing i - offset with the limit avoids the sum offset + limit, which could wrap for a
    // huge offset. With 120 pieces, offset 100 and limit 50, entries 100 to 119 are listed; an
    // offset past the end lists none.
    for (std::uint64_t i = offset; i < pieces.size() && i - offset < limit; ++i) {
        const TrackedPiece& piece = pieces[i];
        json done = json::array();
        for (const StepName& step : steps) {
            if (piece.state.*step.flag) done.push_back(step.name);
        }
        listed.push_back({{"cabinet", piece.cabinet},
                          {"code", piece.code},
                          {"done", std::move(done)},
                          {"name", piece.name},
                          {"size", json::array({number_or_null(piece.length), number_or_null(piece.width),
                                                number_or_null(piece.thickness)})}});
    }
    // Progress and total cover all the pieces, not just the page listed.
    return {{"offset", offset}, {"pieces", std::move(listed)}, {"progress", production_progress_json(pieces)},
            {"total", pieces.size()}};
}

}  // namespace production_tools_detail

ToolResult offcut_stock_tool(App& app, nlohmann::json& arguments) {
    using namespace production_tools_detail;
    const std::string action = text_member(arguments, "action").value_or("list");
    const std::string location = text_member(arguments, "location").value_or("");
    if (action == "list") return stock_reply(app);
    if (action == "add") return add_offcut(app, arguments, location);
    if (action == "remove") return remove_stock_offcut(app, arguments);
    if (action == "set_use") {
        const json* use = member_of(arguments, "use_stock");
        if (use == nullptr || !use->is_boolean()) return ToolResult::fail("Donnez use_stock (true ou false).");
        app.project.nesting.use_stock = use->get<bool>();
        commit_edit(app);
        return stock_reply(app);
    }
    if (action == "keep_from_plan" || action == "consume") {
        // The plan is computed afresh from the current rows and nesting settings, before the stock
        // is touched, so both actions below work from the stock as it stood when the call came in.
        const std::vector<NestingResult> plans =
            nest_within_call(app.cut_list_rows, app.project.library.panels, app.project.nesting);
        std::uint64_t count = 0;
        if (action == "keep_from_plan") {
            const std::string origin = app.project.name;
            // The plan's width goes in as the stock's length and its height as the stock's width.
            // An offcut that is refused is skipped without failing the call: has_value adds 0 for
            // it and 1 for one admitted, so 5 offcuts with 2 refused give "kept":3.
            for (const UsableOffcut& offcut : usable_offcuts(plans, app.project.nesting.min_offcut)) {
                count += admit_offcut(app.project.nesting.stock, offcut.material, offcut.width, offcut.height, location,
                                      origin)
                             .has_value();
            }
        } else {
            count = remove_used_offcuts(app.project.nesting.stock, plans);
        }
        commit_edit(app);
        return stock_reply(app, action == "keep_from_plan" ? "kept" : "consumed", count);
    }
    return ToolResult::fail(fill_placeholders(
        "Action « {} » inconnue : list, add, remove, keep_from_plan, consume ou set_use.", {action}));
}

ToolResult production_status_tool(App& app, nlohmann::json& arguments) {
    using namespace production_tools_detail;
    // This list serves three uses: the reply when no step is given, the meaning of "all", and the
    // check that each code exists.
    const std::vector<TrackedPiece> pieces = list_individual_pieces(app.project, app.cut_list_rows);
    const auto step_text = text_member(arguments, "step");
    if (!step_text) return tool_result_json(piece_listing(pieces, arguments));

    const StepName* step = find_step(*step_text);
    if (step == nullptr) {
        return ToolResult::fail(
            fill_placeholders("Étape « {} » inconnue : cut, edged, machined ou assembled.", {*step_text}));
    }
    const json* done_value = member_of(arguments, "done");
    // A text or a number says nothing sure of the step: the text "false",
    // taken for the default, would tick the pieces it was sent to untick.
    if (done_value != nullptr && (done_value->is_string() || done_value->is_number())) {
        return ToolResult::fail(std::string(invalid_params_marker) +
                                type_mismatch_message("done", *done_value, {"boolean"}));
    }
    // Missing, null, a list or an object all count as true here; just a boolean false unticks.
    const bool done = done_value == nullptr || !done_value->is_boolean() || done_value->get<bool>();

    std::vector<std::string> codes;
    const json* given = member_of(arguments, "codes");
    if (given != nullptr && given->is_string() && given->get_ref<const std::string&>() == "all") {
        for (const TrackedPiece& piece : pieces) codes.push_back(piece.code);
    } else if (given != nullptr && given->is_array()) {
        // Entries that are not text are passed over, so ["M1-3-1", 7] keeps one code.
        for (const json& code : *given) {
            if (code.is_string()) codes.push_back(code.get<std::string>());
        }
    } else {
        return ToolResult::fail("Donnez codes (liste de codes d'étiquette) ou \"all\".");
    }
    // All the codes are checked before the first one is changed, so a single unknown code leaves
    // the tracking as it was.
    for (const std::string& code : codes) {
        if (std::ranges::none_of(pieces, [&](const TrackedPiece& piece) { return piece.code == code; })) {
            return ToolResult::fail(fill_placeholders(
                "Pièce « {} » inconnue : les codes sont donnés par production_status sans step.", {code}));
        }
    }
    for (const std::string& code : codes) set_tracked_step(app.project.suivi, code, step->flag, done);
    commit_edit(app);
    // Listed again because the first list was taken before the steps changed. "updated" is the
    // number of codes handled, whether or not their state differed, and a code given twice counts
    // twice.
    const std::vector<TrackedPiece> after = list_individual_pieces(app.project, app.cut_list_rows);
    return tool_result_json({{"progress", production_progress_json(after)}, {"updated", codes.size()}});
}

}  // namespace vq::mcp

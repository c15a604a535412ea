/*
 * Opens, saves, creates and lists project files for the assistant, working on the same App state
 * as the window. A path given by the assistant goes through resolve_project_path before the disk
 * is read or written, and its result is the path the tool then uses. Opening and creating share
 * one order: check the arguments, commit the edit in progress, refuse if unsaved work would be
 * lost without discard_changes, and only then replace the project. Saving picks its target from
 * the argument, the open project's file or the project's name, and records the file once it is
 * written. Refusals come back as failed results with a French message.
 */
#include "app/tools/project_file_tools.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <system_error>

#include "app/session/bilan_fixes.h"
#include "app/session/project_files.h"
#include "app/shell/folders.h"
#include "app/state/app.h"
#include "app/tools/room_tools.h"
#include "app/tools/tool_helpers.h"
#include "format/language.h"
#include "format/unicode.h"
#include "i18n/correction_texts.h"
#include "i18n/placeholders.h"
#include "i18n/rejection_messages.h"
#include "i18n/translate.h"
#include "model/currency_code.h"
#include "model/domain_labels.h"
#include "platform/folders.h"
#include "project/core_error.h"
#include "project/open_project.h"
#include "project/project_writer.h"
#include "project/session_marker.h"
#include "room/room_model.h"

namespace vq::mcp {

namespace project_file_tools_detail {

namespace fs = std::filesystem;

// The path with its symbolic links resolved as far as it exists, and "."
// components gone; the path as it stands when the system cannot say.
fs::path resolved(const fs::path& path) {
    // The error_code overloads are used throughout this file so that a disk problem becomes a
    // value to test, not an exception leaving the tool.
    std::error_code error;
    fs::path result = fs::weakly_canonical(path, error);
    return error ? path.lexically_normal() : result;
}

bool within(const fs::path& path, const fs::path& root) {
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty()) continue;  // the trailing separator of a folder
        if (p == path.end() || *p != *r) return false;
    }
    return true;
}

// Null both when the key is absent and when the arguments are not an object, so callers need a
// single test. The pointer leads into arguments and is valid only while they are unchanged.
const nlohmann::json* member(const nlohmann::json& arguments, std::string_view key) {
    if (!arguments.is_object()) return nullptr;
    const auto found = arguments.find(key);
    return found == arguments.end() ? nullptr : &*found;
}

// Only the JSON boolean true counts. The number 1, the text "true", null and an absent key all
// read as false, so a destructive option is not switched on by a near miss.
bool flag(const nlohmann::json& arguments, std::string_view key) {
    const nlohmann::json* value = member(arguments, key);
    return value != nullptr && *value == true;
}

// The `path` argument when it is a text that is not blank.
std::optional<std::string_view> path_text(const nlohmann::json& arguments) {
    // The returned view points into the string held by arguments, which must outlive it. A path of
    // another type reads as absent; in save_project_tool that means saving to the default target.
    const nlohmann::json* value = member(arguments, "path");
    if (value == nullptr || !value->is_string()) return std::nullopt;
    const std::string_view text = trim_white_space(value->get_ref<const std::string&>());
    if (text.empty()) return std::nullopt;
    return text;
}

// False as well when the system cannot tell. A link leading to a regular file counts as one.
bool is_file(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// The folder made when missing; the system's message when it cannot be.
std::optional<std::string> ensure_folder(const fs::path& folder) {
    // An existing folder is not an error for create_directories, so the call can be repeated. An
    // empty result means success.
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return fill_placeholders("Dossier illisible : {}", {error.message()});
    return std::nullopt;
}

fs::path projects_folder() { return documents_root() / "Projets"; }

}  // namespace project_file_tools_detail

std::expected<std::filesystem::path, std::string> resolve_project_path(const Session& session,
                                                                      std::string_view text) {
    using namespace project_file_tools_detail;
    // Runs on the raw text, before it is trimmed or made into a path.
    if (auto refusal = control_character_refusal(text, true)) return std::unexpected(std::move(*refusal));
    fs::path path(trim_white_space(text));
    // With "Cuisine" the path becomes Projets/Cuisine under the documents root, then gains its
    // extension below.
    if (!path.is_absolute()) path = projects_folder() / path;
    const fs::path root = documents_root();
    // Looked for in the path as written, because normalising would erase the component: a/../b
    // would turn into b and pass unnoticed.
    const bool climbs = std::any_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; });
    // A ".." at the end names a folder too, but is refused as any climb is.
    if (!names_a_file(path) && !climbs) return std::unexpected(std::string("path : chemin du projet .quorde attendu."));
    // Any extension counts, not just the program's own: "Cuisine" becomes "Cuisine.quorde", but
    // "Cuisine.v2" is kept as it is.
    if (names_a_file(path) && !path.has_extension()) path += ".quorde";
    if (!climbs) {
        // A save follows a link, one that names no file yet too, where the
        // canonical form stops at it: the file it would write is judged.
        const CoreResult<fs::path> target = link_target(resolved(path));
        // When the link's target cannot be told, the resolved path itself is judged.
        const fs::path real = target ? resolved(*target) : resolved(path);
        // The projects folder counts as inside even when the user made it a
        // link to another place: the program saves there without a path.
        if (within(real, resolved(root)) || within(real, resolved(projects_folder()))) return real;
        // Outside the root only a file the user opened or saved himself, by
        // its exact path: no other spelling, no link leading to it.
        const fs::path given = path.lexically_normal();
        // Compared with the unresolved path and returned in that form, so a link is not silently
        // exchanged for the file it leads to. Normalising only drops "." components and doubled
        // separators here, as paths with ".." do not get this far.
        for (const std::string& recent : session.settings.recent) {
            if (fs::path(recent) == given) return given;
        }
        if (session.project_path && *session.project_path == given) return given;
    }
    // Reached by a path that climbs as well as by one outside the allowed places; both get the
    // same message.
    return std::unexpected(path_refused_text(path.string(), root.string()));
}

ToolResult open_project_tool(App& app, nlohmann::json& arguments) {
    using namespace project_file_tools_detail;
    const std::optional<std::string_view> text = path_text(arguments);
    if (!text) return ToolResult::fail("path : chemin du projet .quorde attendu.");
    const auto path = resolve_project_path(app, *text);
    if (!path) return ToolResult::fail(path.error());
    // Comes before the test for unsaved work, so that the test sees the project as commit_edit
    // leaves it.
    commit_edit(app);
    const bool discard = flag(arguments, "discard_changes");
    const bool gives_up_work = replacing_loses_work(app);
    if (gives_up_work && !discard) {
        return ToolResult::fail(
            "Le projet courant a des modifications non enregistrées : appelez save_project, ou rappelez "
            "open_project avec discard_changes = true.");
    }
    // Parsed into a separate value, so a file that cannot be read returns before anything in the
    // open project is replaced.
    CoreResult<Project> read = parse_project_file(*path);
    if (!read) {
        return ToolResult::fail(
            fill_placeholders("Ouverture impossible ({}) : {}", {path->string(), error_message_text(read.error())}));
    }
    // The unsaved work is given up only once the other project replaces it:
    // a file that does not open leaves it open, and its backups offered
    // after a crash.
    if (gives_up_work && app.backup_folder) write_session_marker(*app.backup_folder);
    // Corrections and notices are copied out now, because the project is moved from a few lines
    // below and read must not be used after that.
    nlohmann::json corrections = nlohmann::json::array();
    for (const Correction& correction : read->open_corrections) corrections.push_back(correction_to_json(correction));
    const std::vector<std::string> notes = read->open_notices;
    // The file is read once: the project read opens.
    open_read_project(app, std::move(*read), *path);
    bool accepted = false;
    // Tests the list in app, which belongs to the project just opened. The reply reads
    // has_unsaved_changes after this step, so accepted corrections are reflected in "modified".
    if (flag(arguments, "accept_corrections") && !app.opening_corrections.empty()) {
        accept_opening_corrections(app);
        accepted = true;
    }
    return tool_result_json({{"cabinets", app.project.cabinets.size()},
                             {"corrections_accepted", accepted},
                             {"corrections_at_open", std::move(corrections)},
                             {"modified", has_unsaved_changes(app)},
                             {"notes", notes},
                             {"opened", path->string()}});
}

// The target comes from one of three places, tried in order: the path argument, the file of the
// open project, or a name made from the project's name in the projects folder. All three then
// share the same write and record steps.
ToolResult save_project_tool(App& app, nlohmann::json& arguments) {
    using namespace project_file_tools_detail;
    commit_edit(app);
    fs::path target;
    if (const std::optional<std::string_view> text = path_text(arguments)) {
        auto path = resolve_project_path(app, *text);
        if (!path) return ToolResult::fail(path.error());
        target = std::move(*path);
        // Saving onto the open project's own file needs no permission; replacing another existing
        // file needs overwrite = true.
        const bool current = app.project_path && resolved(*app.project_path) == target;
        if (is_file(target) && !current && !flag(arguments, "overwrite")) {
            return ToolResult::fail(fill_placeholders(
                "{} existe déjà : rappelez save_project avec overwrite = true pour le remplacer.", {target.string()}));
        }
        // Done after the overwrite test, so that a refused call creates no folder.
        if (auto refusal = ensure_folder(target.parent_path())) return ToolResult::fail(*refusal);
    } else if (app.project_path) {
        target = *app.project_path;
    } else {
        const fs::path folder = projects_folder();
        if (auto refusal = ensure_folder(folder)) return ToolResult::fail(*refusal);
        target = folder / fitted_file_name({safe_file_name(app.project.name), {}, ".quorde"});
        std::error_code error;
        // A name the program made up does not replace an existing file, and overwrite is not
        // consulted in this branch.
        if (fs::exists(target, error)) {
            return ToolResult::fail(fill_placeholders(
                "{} existe déjà : renommer le projet ou l'enregistrer depuis le menu Fichier.", {target.string()}));
        }
    }
    if (auto written = write_project(app.project, target); !written) {
        return ToolResult::fail(
            fill_placeholders("Enregistrement impossible : {}", {error_message_text(written.error())}));
    }
    // Follows a successful write only: after a failure the app does not take target for the
    // project's saved file.
    record_saved_file(app, target);
    return tool_result_json({{"saved", target.string()}});
}

// All arguments are checked before commit_edit, so a refused name, market or template leaves the
// open project untouched.
ToolResult new_project_tool(App& app, nlohmann::json& arguments) {
    using namespace project_file_tools_detail;
    const nlohmann::json* name_value = member(arguments, "name");
    if (name_value == nullptr || !name_value->is_string()) {
        return ToolResult::fail("name : nom du projet attendu (1 à 120 caractères).");
    }
    const std::string_view name = trim_white_space(name_value->get_ref<const std::string&>());
    std::size_t characters = 0;
    // Counts characters, not bytes: "Été" is 5 bytes but 3 characters. The loop ends only because
    // decode_utf8 advances by at least one byte on each turn.
    for (std::size_t at = 0; at < name.size(); ++characters) at += decode_utf8(name.substr(at)).size;
    if (characters < 1 || characters > 120) return ToolResult::fail("name : nom du projet attendu (1 à 120 caractères).");
    // The region from the settings stays in force when market is absent or not a string; an
    // unknown string is refused instead of falling back.
    MarketRegion market = app.settings.region;
    if (const nlohmann::json* value = member(arguments, "market"); value && value->is_string()) {
        const std::optional<MarketRegion> read = parse_region_code(value->get_ref<const std::string&>());
        if (!read) return ToolResult::fail(fill_placeholders("Marché inconnu « {} » : fr ou us.", {value->get<std::string>()}));
        market = *read;
    }
    std::optional<RoomTemplate> room;
    if (const nlohmann::json* value = member(arguments, "room_template"); value && value->is_string()) {
        // The order must follow the RoomTemplate enum, since the position found is cast to it
        // below: "bedroom" is at index 2 and becomes the enumerator of value 2.
        static constexpr std::array<std::string_view, 4> keys = {"kitchen", "studio", "bedroom", "garage"};
        const auto found = std::find(keys.begin(), keys.end(), value->get_ref<const std::string&>());
        if (found == keys.end()) {
            return ToolResult::fail(fill_placeholders("Modèle inconnu « {} » : kitchen, studio, bedroom ou garage.",
                                                      {value->get<std::string>()}));
        }
        room = static_cast<RoomTemplate>(found - keys.begin());
    }
    commit_edit(app);
    if (replacing_loses_work(app)) {
        if (!flag(arguments, "discard_changes")) {
            return ToolResult::fail("Le projet courant a des modifications non enregistrées : appelez save_project, ou "
                                    "rappelez new_project avec discard_changes = true.");
        }
        // Written only when unsaved work is being given up on request and a backup folder is set,
        // as in open_project_tool.
        if (app.backup_folder) write_session_marker(*app.backup_folder);
    }
    Project project = new_workshop_project(app.settings, std::string(name), market);
    if (room) project.room = room_from_template(*room);
    replace_open_project(app, std::move(project), std::nullopt, std::string(translate("Nouveau projet.", current_language())));
    // Currency and room are read from app.project after the replacement, so the reply describes
    // the project now open. The room is null when no template was asked for.
    return tool_result_json({{"created", name},
                             {"currency", currency_code(app.project.library.pricing.currency)},
                             {"market", market == MarketRegion::Usa ? "us" : "fr"},
                             {"room", app.project.room ? room_description(*app.project.room) : nlohmann::json(nullptr)}});
}

ToolResult list_recent_projects_tool(App& app, nlohmann::json&) {
    using namespace project_file_tools_detail;
    // A date the system cannot give becomes null, so an entry stays in the list even if its file
    // is gone.
    auto date = [](const fs::path& path) {
        const std::optional<std::string> text = file_modified_datetime(path);
        return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
    };
    nlohmann::json recent = nlohmann::json::array();
    for (const std::string& entry : app.settings.recent) {
        // Missing files are kept and marked with exists = false, leaving it to the reader to tell
        // a moved file from one that can be opened.
        recent.push_back({{"exists", is_file(entry)}, {"modified", date(entry)}, {"path", entry}});
    }
    const fs::path folder = projects_folder();
    std::vector<nlohmann::json> projects;
    std::error_code error;
    // Reads this folder alone, not its subfolders. A folder that does not exist sets error at once
    // and gives an empty list; an error midway ends the loop and keeps what was collected.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& file = it->path();
        std::string extension = file.extension().string();
        // The extension is lowered so that .QUORDE is found too. The lambda takes unsigned char
        // because std::tolower is undefined for negative values, which a plain char can hold for
        // accented letters.
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (extension != ".quorde") continue;
        projects.push_back({{"modified", date(file)}, {"path", file.string()}});
    }
    // Newest first, undated entries last. The dates are compared as text, which holds only as long
    // as file_modified_datetime writes the year first with fixed widths. Two undated entries
    // compare as equal, as a strict ordering needs, and the stable sort keeps them in folder
    // order.
    std::stable_sort(projects.begin(), projects.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        if (a["modified"].is_null()) return false;
        if (b["modified"].is_null()) return true;
        return a["modified"].get<std::string>() > b["modified"].get<std::string>();
    });
    return tool_result_json({{"current", app.project_path ? nlohmann::json(app.project_path->string()) : nullptr},
                             {"projects", projects},
                             {"projects_folder", folder.string()},
                             {"recent", std::move(recent)}});
}

}  // namespace vq::mcp

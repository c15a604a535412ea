#include "app/session/project_files.h"

#include <algorithm>
#include <utility>

#include "app/session/edit_commands.h"
#include "app/session/pending_actions.h"
#include "app/shell/folders.h"
#include "app/shell/startup.h"
#include "app/shell/workshop_stock.h"
#include "examples/builtin_examples.h"
#include "examples/demo_kitchens.h"
#include "finishing/regeneration.h"
#include "format/language.h"
#include "format/unicode.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "materials/market_equivalents.h"
#include "materials/market_switch.h"
#include "project/open_project.h"
#include "project/project_writer.h"

namespace vq {

namespace project_files_detail {

std::string lower_extension(const std::filesystem::path& path) { return to_lower_case(path.extension().string()); }

bool is_one_of(const std::string& extension, std::initializer_list<std::string_view> extensions) {
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

bool is_library_file(const std::string& extension) { return is_one_of(extension, {".qdlib", ".gwlib"}); }
bool is_extension_file(const std::string& extension) { return is_one_of(extension, {".qdext", ".gwext"}); }
bool is_model_file(const std::string& extension) {
    return is_one_of(extension, {".obj", ".stl", ".gltf", ".glb", ".ply"});
}

void not_yet_available(Session& session, const std::filesystem::path& path) {
    notify(session,
           translate_and_fill("{} : l'ouverture de ce type de fichier n'est pas encore disponible.",
                              {path.filename().string()}),
           NoticeKind::failure);
}

FileDialogOptions project_dialog_options() {
    FileDialogOptions options;
    options.filters.push_back({std::string(translate("Projet Corvalinde", current_language())),
                               {"quorde", "gwproj", "vqproj"}});
    set_dialog_start_folder(options, DialogKind::Projects);
    return options;
}

// Where a save goes: the file itself, or beside a file of a former extension
// under the same name with the current one.
std::filesystem::path save_target(const std::filesystem::path& path) {
    const std::string extension = lower_extension(path);
    if (extension == ".gwproj" || extension == ".vqproj") {
        std::filesystem::path target = path;
        target.replace_extension(".quorde");
        return target;
    }
    return path;
}

bool save_through_dialog(Session& session, const FileDialogOptions& options);

bool write_to(Session& session, const std::filesystem::path& path) {
    if (auto written = write_project(session.project, path); !written) {
        set_status(session, translate_and_fill("Enregistrement impossible : {}", {error_message_text(written.error())}),
                   NoticeKind::failure);
        return false;
    }
    record_saved_file(session, path);
    session.status_line = translate_and_fill("Enregistré : {}", {path.string()});
    return true;
}

// The selection, hidden items and parts, view caches, recovery offer and
// opening corrections of the project that stops being the open one.
void forget_former_project(Session& session) {
    session.selection.reset();
    session.selected_zone.reset();
    session.selected_parts.clear();
    session.multi_selection.clear();
    session.selected_appliance.reset();
    session.selected_decor.reset();
    session.hidden_items.clear();
    session.hidden_parts.clear();
    session.side_depth_reduced.clear();
    session.scene_key.reset();
    // The offer of an interrupted session outlives the project open when it
    // was made, only its own answers clearing it: put aside with the welcome
    // screen, it stands in the window "Récupération".
    if (session.recovery_offer) session.recovery_in_window = true;
    session.opening_corrections.clear();
}

// The project just made the open one: a new revision, its derived data.
void refresh_opened_project(Session& session) {
    ++session.edit_counter;
    ++session.view_revision;
    ++session.projects_opened;
    refresh_after_edit(session);
    note_worktops_made(session, false);
}

// The session marker told of its file, the view framed on it.
void show_opened_project(Session& session) {
    if (session.backup_folder) set_session_project(*session.backup_folder, session.project_path);
    zoom_to_fit(session);
}

}  // namespace project_files_detail

void record_saved_file(Session& session, const std::filesystem::path& path) {
    session.project_path = path;
    keep_as_saved(session);
    session.modified = false;
    if (!screenshot_mode()) add_recent_project(session.settings, path);
    if (session.backup_folder) set_session_project(*session.backup_folder, path);
}

Project new_project_document(std::string name, MarketRegion market) {
    Project project = new_named_project(std::move(name));
    if (market == MarketRegion::Usa) {
        change_market(project, MarketRegion::Usa, std::nullopt, true);
        const std::vector<MarketEquivalent> proposals = propose_market_equivalents(project, MarketRegion::Usa);
        apply_market_equivalents(project, MarketRegion::Usa, proposals, true);
        // A new project starts in its market: there is no earlier market to go back to.
        project.library.market_memo.reset();
        project.library.market_origins.clear();
    }
    return project;
}

Project new_settings_project(const Settings& settings) {
    return new_workshop_project(settings, std::string(translate("Nouveau projet", current_language())),
                                settings.region);
}

Project new_workshop_project(const Settings& settings, std::string name, MarketRegion market) {
    Project project = new_project_document(std::move(name), market);
    project.library.recut_oversize = settings.recut_oversize;
    project.library.edge_trim = settings.edge_trim;
    project.library.shelf_clearance = settings.shelf_clearance;
    start_with_workshop_stock(project);
    return project;
}

void replace_open_project(Session& session, Project project, std::optional<std::filesystem::path> path,
                          std::string status, NoticeKind status_kind) {
    // A question about the former project's unsaved changes no longer
    // stands once another project is open: its answer would run the waiting
    // action on the project just opened, discarding what was done on it.
    drop_pending_action(session);
    HistoryClock clock = session.history.clock();
    if (session.command_running && !session.replaced_history) session.replaced_history = std::move(session.history);
    session.history = History(project, std::move(clock));
    project_files_detail::forget_former_project(session);
    session.modified = false;
    session.project_path = std::move(path);
    session.project = std::move(project);
    // The project starts unmodified as it stands after the refresh, what the
    // refresh makes again from the file included: only accepted corrections
    // or the user's own edits make it differ from what was opened.
    project_files_detail::refresh_opened_project(session);
    keep_as_saved(session);
    // Nothing to back up until the project changes.
    session.auto_backup.counter = session.edit_counter;
    project_files_detail::show_opened_project(session);
    set_status(session, std::move(status), status_kind);
}

KeptProjectFile keep_project_file(const Session& session) {
    return {session.project_path, session.saved_project, session.modified, session.opening_corrections,
            session.projects_opened};
}

bool is_kept_project_file(const Session& session, const KeptProjectFile& kept) {
    return session.projects_opened == kept.projects_opened && session.project_path == kept.path;
}

void put_back_project_file(Session& session, Project project, KeptProjectFile kept, History history) {
    session.history = std::move(history);
    project_files_detail::forget_former_project(session);
    session.project_path = std::move(kept.path);
    session.project = std::move(project);
    session.saved_project = std::move(kept.saved_project);
    ++session.saved_revision;
    session.modified = kept.modified;
    project_files_detail::refresh_opened_project(session);
    session.opening_corrections = std::move(kept.opening_corrections);
    // The automatic backup is left to see a change: the project put back may
    // hold unsaved work that the other project's opening counted as given up.
    project_files_detail::show_opened_project(session);
}

void new_project(Session& session) {
    replace_open_project(session, new_settings_project(session.settings), std::nullopt,
                         std::string(translate("Nouveau projet.", current_language())));
}

void open_read_project(Session& session, Project opened, const std::filesystem::path& path) {
    std::string status = translate_and_fill("Projet ouvert : {}", {opened.name});
    for (const std::string& notice : opened.open_notices) status += " — " + notice;
    if (!opened.open_corrections.empty()) {
        status += " — " + translate_and_fill("{} valeur(s) corrigée(s) à l'ouverture",
                                             {std::to_string(opened.open_corrections.size())});
    }
    std::vector<Correction> corrections = opened.open_corrections;
    const NoticeKind kind =
        opened.open_notices.empty() && corrections.empty() ? NoticeKind::success : NoticeKind::warning;
    replace_open_project(session, std::move(opened), path, std::move(status), kind);
    session.opening_corrections = std::move(corrections);
    if (!screenshot_mode()) add_recent_project(session.settings, path);
}

bool open_project_path(Session& session, const std::filesystem::path& path) {
    CoreResult<Project> opened = parse_project_file(path);
    if (!opened) {
        set_status(session, translate_and_fill("Ouverture impossible : {}", {error_message_text(opened.error())}),
                   NoticeKind::failure);
        return false;
    }
    open_read_project(session, std::move(*opened), path);
    return true;
}

void open_project_dialog(Session& session) {
    const std::optional<std::filesystem::path> chosen =
        pick_path(FileDialogMode::OpenFile, project_files_detail::project_dialog_options());
    if (!chosen) return;
    remember_folder(DialogKind::Projects, *chosen);
    open_project_path(session, *chosen);
}

void load_example(Session& session, std::uint32_t index) {
    if (index >= static_cast<std::uint32_t>(example_project_count)) return;
    Project example = build_example_project(static_cast<ExampleProject>(index));
    ensure_worktops(example);
    std::string status = example_loaded_status(example);
    replace_open_project(session, std::move(example), std::nullopt, std::move(status));
}

bool save_project(Session& session) {
    using namespace project_files_detail;
    if (!session.project_path) return save_project_as(session);
    const std::filesystem::path target = save_target(*session.project_path);
    std::error_code error;
    if (target != *session.project_path && std::filesystem::exists(target, error)) {
        // The file of the current extension beside a former one may hold
        // another project: only the save dialog, which asks before replacing
        // a file, writes over it.
        FileDialogOptions options = project_dialog_options();
        options.start_folder = target.parent_path();
        options.file_name = target.filename().string();
        return save_through_dialog(session, options);
    }
    return write_to(session, target);
}

bool save_project_as(Session& session) {
    FileDialogOptions options = project_files_detail::project_dialog_options();
    options.file_name = fitted_file_name({safe_file_name(session.project.name), {}, ".quorde"});
    return project_files_detail::save_through_dialog(session, options);
}

bool project_files_detail::save_through_dialog(Session& session, const FileDialogOptions& options) {
    std::optional<std::filesystem::path> chosen = pick_save_path(options);
    if (!chosen) return false;
    remember_folder(DialogKind::Projects, *chosen);
    if (!names_a_file(*chosen)) {
        set_status(session,
                   translate_and_fill("Enregistrement impossible : {}",
                                      {std::make_error_code(std::errc::is_a_directory).message()}),
                   NoticeKind::failure);
        return false;
    }
    if (project_files_detail::lower_extension(*chosen) != ".quorde") *chosen += ".quorde";
    return project_files_detail::write_to(session, *chosen);
}

void close_project(Session& session) {
    new_project(session);
    session.status_line = translate("Projet fermé.", current_language());
    session.show_welcome = true;
}

bool is_project_file(const std::filesystem::path& path) {
    const std::string extension = project_files_detail::lower_extension(path);
    return extension == ".quorde" || extension == ".gwproj" || extension == ".vqproj";
}

void open_file_by_type(Session& session, std::vector<FileToOpen> files) {
    using namespace project_files_detail;
    for (const FileToOpen& file : files) {
        const std::string extension = lower_extension(file.path);
        if (is_project_file(file.path)) {
            session.show_welcome = false;
            open_project_path(session, file.path);
        } else if (is_library_file(extension)) {
            session.pending_library_import = file.path;
            session.materials_window_open = true;
        } else if (is_extension_file(extension)) {
            // The install question is modal: behind the welcome screen it
            // would take every click and stay out of sight.
            session.show_welcome = false;
            if (session.importers.extension) {
                session.importers.extension(session, file.path);
            } else {
                not_yet_available(session, file.path);
            }
        } else if (is_model_file(extension)) {
            if (session.importers.model) {
                session.importers.model(session, file.path);
            } else {
                not_yet_available(session, file.path);
            }
        } else {
            notify(session,
                   translate_and_fill("{} : type de fichier non pris en charge. Fichiers acceptés : .quorde (projet), "
                                      ".qdlib (bibliothèque), .qdext (extension), .obj, .stl, .gltf, .glb, .ply "
                                      "(objet 3D).",
                                      {file.path.filename().string()}),
                   NoticeKind::failure);
        }
    }
}

void open_files_to_open(Session& session) {
    // Files handed over or dropped while a command runs wait for its end: a
    // failing command puts back the project it started on.
    if (session.files_to_open.empty() || session.pending_action || session.command_running) return;
    const bool replaces_project = std::any_of(session.files_to_open.begin(), session.files_to_open.end(),
                                              [](const FileToOpen& file) { return is_project_file(file.path); });
    if (replaces_project && replacing_loses_work(session)) {
        session.pending_action = PendingAction(PendingAction::Kind::OpenFiles);
        return;
    }
    std::vector<FileToOpen> files = std::move(session.files_to_open);
    session.files_to_open.clear();
    open_file_by_type(session, std::move(files));
}

}  // namespace vq

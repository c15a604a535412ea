#pragma once
// The open project's life: a new project, opening a file or an example,
// saving, closing, and the files dropped or handed over, opened by their
// extension.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/session/session.h"
#include "model/enums_market.h"

namespace vq {

// An empty project of that name with the default materials library and
// settings, no room and no cabinets; for the United States market its
// library is moved to that market (prices, units) and its materials replaced
// by the nearest ones of that market's catalogue.
Project new_project_document(std::string name, MarketRegion market);

// The new empty project of the settings: named "Nouveau projet" in the current
// language, in the settings' market, with the user's recut oversize, edge
// trim and shelf clearance, and the workshop's offcut stock.
Project new_settings_project(const Settings& settings);

// An empty project of that name in that market that starts as the workshop
// works: the user's recut oversize, edge trim and shelf clearance, and the
// workshop's offcut stock.
Project new_workshop_project(const Settings& settings, std::string name, MarketRegion market);

// Makes the project the open one: a new undo history based on it (the
// previous project cannot be brought back by undo); selection, hidden items
// and parts, view caches and the recovery offer reset; the project its own
// saved state; the file path taken (none for a new project or an example);
// the revision advanced; the derived data refreshed; the session marker told
// of the file; the view framed on the project; the status shown, of that kind.
void replace_open_project(Session& session, Project project, std::optional<std::filesystem::path> path,
                          std::string status, NoticeKind status_kind = NoticeKind::success);

// The open project's file beside its content: its file path, saved copy,
// unsaved mark and opening corrections, and which opening of a project it
// belongs to. Kept by work that may open, create or save as another project
// and must then be able to give the user's one back, with its history
// (`Session::replaced_history`).
struct KeptProjectFile {
    std::optional<std::filesystem::path> path;
    Project saved_project;
    bool modified = false;
    std::vector<Correction> opening_corrections;
    std::uint64_t projects_opened = 0;
};

KeptProjectFile keep_project_file(const Session& session);

// Whether the open project is still the kept one, in the same file.
bool is_kept_project_file(const Session& session, const KeptProjectFile& kept);

// Makes `project` the open one again in the kept file, with `history`, the
// kept saved copy, unsaved mark and opening corrections: selection,
// hidden items and view caches reset, the revision advanced, the derived
// data refreshed, the session marker told of the file and the view framed,
// as when a project opens.
void put_back_project_file(Session& session, Project project, KeptProjectFile kept, History history);

// A new empty project in place of the open one; "Nouveau projet.".
void new_project(Session& session);

// Opens the project file as the open project: "Projet ouvert : {}" with the
// reader's notices and the count of corrected values, the path at the top of
// the recent projects; or "Ouverture impossible : {}", the open project left
// as it was. Whether it opened.
bool open_project_path(Session& session, const std::filesystem::path& path);

// The same with the project already read from that file, which then opens.
void open_read_project(Session& session, Project opened, const std::filesystem::path& path);

// Asks for a project file with the open dialog, remembers its folder and
// opens it; a cancelled dialog changes nothing.
void open_project_dialog(Session& session);

// Built-in example n (0 to 6) in place of the open project.
void load_example(Session& session, std::uint32_t index);

// The open project now stands written in that file: the saved copy refreshed,
// the unsaved mark cleared, the path kept, put at the top of the recent
// projects and named in the session marker (what a restart after a crash
// offers to reopen).
void record_saved_file(Session& session, const std::filesystem::path& path);

// Saves the project to its file, or asks for one first. A project opened from
// a former project extension is saved beside it under the same name with
// ".quorde". On success the saved copy is refreshed, the unsaved mark
// cleared, the path recorded among the recent projects and in the session
// marker, and "Enregistré : {}" shown; on failure "Enregistrement impossible :
// {}" and nothing else changes. Whether it was saved.
bool save_project(Session& session);
// The same after asking for the file name; a cancelled dialog changes nothing.
bool save_project_as(Session& session);

// A new empty project, "Projet fermé.", and the welcome screen.
void close_project(Session& session);

// Whether the path is a project file by its extension (".quorde", or the
// former ".gwproj" and ".vqproj"; letter case does not count).
bool is_project_file(const std::filesystem::path& path);

// Opens each file by its extension: a project becomes the open project, a
// materials library waits for the materials window, an extension and a 3-D
// model go to their importers; another type is refused with a notice naming
// the accepted ones.
void open_file_by_type(Session& session, std::vector<FileToOpen> files);

// The queued files, guarded: when one of them is a project and the open
// project has unsaved changes, they wait in the queue for the answer to the
// unsaved-changes question; otherwise they are opened and the queue emptied.
void open_files_to_open(Session& session);

}  // namespace vq

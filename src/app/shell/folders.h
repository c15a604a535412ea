#pragma once
// The program's folders above the platform's: the backup and crash-journal
// folders, the user's sub-folders under the documents root, export paths and
// the folder each kind of file dialog remembers.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "format/file_names.h"
#include "platform/dialogs.h"

namespace vq {

struct BackupAndJournalDirs {
    std::filesystem::path backup;   // "secours" in the application folder
    std::filesystem::path journal;  // "journal" under the documents root (crash reports)
};
// The two folders, not created.
BackupAndJournalDirs backup_and_journal_dirs();

// The kinds of file dialog, each with its default sub-folder of the
// documents root and its remembered folder.
enum class DialogKind : std::uint8_t {
    Projects = 0,
    Exports = 1,
    Renders = 2,
    Libraries = 3,
    Decor = 4,
    Extensions = 5
};

// "Projets", "Exports", "Rendus", "Bibliothèques", "Décor", "Extensions".
std::string_view user_subfolder_name(DialogKind kind);

// The documents root and its six sub-folders as texts, none created or
// looked at: {"root", "projects", "exports", "renders", "libraries", "decor",
// "extensions"}.
nlohmann::json user_folders_json();

// The kind's sub-folder of the documents root, created with its parents when
// missing; the system's error when it cannot be.
std::expected<std::filesystem::path, std::error_code> user_subfolder(DialogKind kind);

// The highest n of a free "<stem> (n)<extension>": a folder that answers
// every name as taken ends the search there.
inline constexpr std::uint64_t free_file_number_limit = 9999;

// `folder` joined with `name` when nothing of that name exists there, else
// with the first free "<stem> (n)<extension>", n = 2, 3… up to the limit.
// Refused, with the reason as a French source text, when the folder or the
// name holds a control character, or when every name up to the limit is taken.
std::expected<std::filesystem::path, std::string> unique_file_path(const std::filesystem::path& folder,
                                                                   std::string_view name);
// The same for a name in parts, each candidate fitted to the longest written
// file name (`fitted_file_name`): the number goes before the tail's
// extension, and the typed name gives up what room the number needs.
std::expected<std::filesystem::path, std::string> unique_file_path(const std::filesystem::path& folder,
                                                                   const FileNameParts& parts);

// "Exports" of the documents root, then the project's name made safe, cut
// to the longest folder name.
std::filesystem::path project_exports_dir(std::string_view project_name);

// "<project> - <document> - <date>.<extension>", each name made safe; without
// the document part when the document's name is empty. The parts: the
// project's name, " - <document>", " - <date>.<extension>".
FileNameParts export_file_parts(std::string_view project_name, std::string_view document, std::string_view date,
                                std::string_view extension);
// Those parts fitted to the longest written file name.
std::string export_file_name(std::string_view project_name, std::string_view document, std::string_view date,
                             std::string_view extension);

// The save dialog of an export: it starts in the project's exports folder
// (created when missing; a failure is ignored) with a free name made of the
// project, the document and today's date.
FileDialogOptions default_export_path(std::string_view project_name, std::string_view document,
                                      std::string_view extension);

// The folder dialog that starts in the project's exports folder (created
// when missing; a failure is ignored).
FileDialogOptions exports_dir(std::string_view project_name);

// "derniers_dossiers.json" in the application folder.
std::filesystem::path remembered_folders_path();

// The folder last remembered for the kind; none when none is.
std::optional<std::filesystem::path> remembered_folder(DialogKind kind);

// Records the folder of `chosen` (itself when it is a folder, else its
// parent) as the kind's last folder and saves the file; failures are ignored.
void remember_folder(DialogKind kind, const std::filesystem::path& chosen);

// Starts the dialog in the kind's remembered folder while it still exists as
// a folder, else in the kind's sub-folder of the documents root.
void set_dialog_start_folder(FileDialogOptions& options, DialogKind kind);

// The file dialog (`run_file_dialog`); none when cancelled. A path holding
// a control character is refused with a message box that says why, and
// counts as none: no file or folder of the program is named so.
std::optional<std::filesystem::path> pick_path(FileDialogMode mode, const FileDialogOptions& options);

// Whether the path ends in a file name: not in a separator, "." or "..",
// which name a folder (an extension added to them would make a hidden file
// in it).
bool names_a_file(const std::filesystem::path& path);

// The save dialog and the folder dialog (`pick_path`); none when cancelled.
// A name saved without an extension of the dialog's filters takes the first
// filter's first one; when a file of the name so made exists, the dialog is
// shown again on it, to ask before it is replaced. An answer that names a
// folder is given as it is.
std::optional<std::filesystem::path> pick_save_path(const FileDialogOptions& options);
std::optional<std::filesystem::path> pick_folder(const FileDialogOptions& options);

// Whether the path lies inside the folder: none of its parts is "..", and,
// both made absolute with their existing parts resolved (links followed,
// one that leads nowhere as well), the folder's components are a proper
// start of the path's (the folder itself is not inside itself).
bool path_is_within(const std::filesystem::path& path, const std::filesystem::path& folder);
// The same, the folder itself counting as within.
bool path_is_within_or_is(const std::filesystem::path& path, const std::filesystem::path& folder);

}  // namespace vq

#pragma once
// Opening project files with the design program from the desktop, through
// the XDG files of the user: a file type for "*.quorde" in mime/packages, a
// launcher (.desktop file) whose Exec line starts the program with the files,
// and the launcher made the type's default application. Helper programs are
// run with argument vectors, never through a shell.

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vq {

inline constexpr std::string_view project_mime_type = "application/x-corvalinde-project";
inline constexpr std::string_view association_desktop_id = "corvalinde.desktop";

// The running program's own file (/proc/self/exe); none when it cannot be read.
std::optional<std::filesystem::path> program_path();

// The launcher's text for the program at `program`: its Exec line names the
// program, quoted by the launcher rules, followed by %F.
std::string association_desktop_entry(const std::filesystem::path& program);
// The file type's description.
std::string association_mime_package();

// Where the two files go, under the user's XDG data folder.
std::filesystem::path association_desktop_file();
std::filesystem::path association_mime_file();

// Writes both files, updates the user's file-type database and makes the
// launcher the default application of project files. The error is the reason
// to show, in French: "chemin de l'exécutable inconnu" when the program's
// path cannot serve, else the step that failed.
std::expected<void, std::string> register_file_association(const std::filesystem::path& program);

// Removes both files, updates the database and takes the launcher out of the
// user's default applications.
std::expected<void, std::string> remove_file_association();

// Whether both files hold what `register_file_association` writes for
// `program` and the launcher is the default application of project files.
// Reads the files at each call.
bool file_association_is_current(const std::filesystem::path& program);

// The first application that the user's mimeapps.list text names as the
// default for `mime_type`; none when it names none.
std::optional<std::string> default_application_in(std::string_view mimeapps_list, std::string_view mime_type);
// The text without any default of `mime_type` that names `desktop_id`.
std::string without_default_application(std::string_view mimeapps_list, std::string_view mime_type,
                                        std::string_view desktop_id);

}  // namespace vq

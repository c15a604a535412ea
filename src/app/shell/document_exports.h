#pragma once
// The writing side of the documents window's exports and of the cut-list
// import: files written whole or not at all, and the outcome message the
// window shows.

#include <expected>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "export/csv/cut_list_templates.h"
#include "project/core_error.h"
#include "regular_file.h"

namespace vq {

struct Project;

// The file's bytes, or the system's error. Only a regular file is read: a
// folder, a FIFO or a device gives `not_a_regular_file_error()` at once, and
// a file above `limit` bytes gives file_too_large before it is read.
std::expected<std::string, std::error_code> read_file_bytes(const std::filesystem::path& path,
                                                            std::uint64_t limit = no_file_size_limit);

// The bytes written to "<path>.tmp", then renamed over `path`; the system's
// error on failure, `path` left as it was.
CoreResult<void> write_file_atomic(const std::filesystem::path& path, std::string_view bytes);

// The system's description of a failed write (the prepared message of a
// refused text).
std::string write_error_text(const CoreError& error);

// "Exporté : {path}", or "{path} : écriture impossible ({system error})",
// translated.
std::string export_write_message(const std::filesystem::path& path, const CoreResult<void>& written);

// Writes the files of "Liste par matériau" into the folder, each under a
// name no file there has yet (" (2)", " (3)" … before the extension); a
// failure is noted and the next file written all the same. A name too long
// for the system keeps the start of the project's name, " - " and the start
// of the material, the two sharing the room. Gives "{n}
// listes par matériau écrites dans {folder}", or the error "Erreurs : {…}"
// with each failed file and its error.
std::expected<std::string, std::string> write_per_material_lists(const std::filesystem::path& folder,
                                                                 std::span<const TemplateFile> files);

// Reads the file, parses it as a cut list and imports its rows into the
// project; gives the outcome message, or as the error the refusal or
// "Lecture impossible : {}" with the system's error, the project unchanged.
std::expected<std::string, std::string> import_cut_list_file(Project& project, const std::filesystem::path& path);

}  // namespace vq

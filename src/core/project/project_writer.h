#pragma once
// Saving the project file: the whole document as indented JSON text, put on
// disk so that a reader never finds a half-written file. The window's save,
// the assistant's save tool and the backup copies all go through it.

#include <filesystem>
#include <string>

#include "model/project.h"
#include "project/core_error.h"

namespace vq {

// The text of the project file: the `Project` object in the indented layout
// (UTF-8, LF line ends, no line end after the final brace). `open_notices`
// and `open_corrections` are not part of it.
std::string project_to_text(const Project& project);

// Writes the project file at `path`: the whole text is built first, then
// written to `path` with ".tmp" appended (Cuisine.quorde.tmp; a file of that
// name is overwritten), flushed to the storage device, and renamed over
// `path`. A failure gives the system's I/O error and leaves the file at
// `path` as it was; a temporary file already created then stays.
CoreResult<void> write_project(const Project& project, const std::filesystem::path& path);

}  // namespace vq

#pragma once
// The one road from a project file on disk to the open `Project`: the file is
// read, checked (size, encoding, JSON syntax, shape, format version), brought
// up to date and corrected, or refused with a message the user can act on.

#include <filesystem>

#include "model/project.h"
#include "project/core_error.h"

namespace vq {

// Reads and opens the file at `path`. On success the project is current
// (`format_version` 7), named after the file's stem when it has no name, and
// its `open_notices` and `open_corrections` tell what the open changed. On
// failure the error's text says why; nothing is written either way.
CoreResult<Project> parse_project_file(const std::filesystem::path& path);

}  // namespace vq

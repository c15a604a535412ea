#pragma once
// The materials library exchange file (.qdlib): what a project's library
// gives away, its text, and the checks and messages of reading one back.

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/correction.h"
#include "model/library_file.h"
#include "model/material_library.h"
#include "project/core_error.h"

namespace vq {

// A file read back, with the numbers that were brought within their limits.
struct LibraryImport {
    LibraryFile file;
    std::vector<Correction> corrections;
};

// The file of `library` named `name` (U+FFFD for bytes that are not UTF-8):
// its currency and market, its panels that are not excluded and all its edge
// bands, in order, and on request its hardware catalogue and machining prices.
LibraryFile make_library_file(const MaterialLibrary& library, std::string_view name, bool with_hardware,
                              bool with_machining);

// The file's text, in the indented layout of the project file; refused (with
// the message naming the value) when a value would not read back.
CoreResult<std::string> write_library_file(const LibraryFile& file);

// The file read from its bytes, or the message (translated and filled) that
// says why it is refused.
std::expected<LibraryImport, std::string> import_library_file(std::string bytes);

}  // namespace vq

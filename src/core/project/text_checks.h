#pragma once
// The checks on the raw bytes of a project, library or manifest file before
// any JSON reading, and the French messages of a file that cannot be read.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "json/json_error.h"
#include "project/core_error.h"

namespace vq {

// The French message that refuses a file saved in UTF-16.
inline constexpr std::string_view utf16_file_message =
    "Fichier enregistré en UTF-16 : enregistrez le fichier en UTF-8 (Bloc-notes : Enregistrer sous → Codage UTF-8).";

// Whether the bytes are UTF-16 text: they begin with its byte-order mark (in
// either byte order), or one byte in two of their start is zero.
bool is_utf16_text(std::string_view bytes);

// The text of the file: its bytes after an optional UTF-8 byte-order mark;
// or an `Invalid` for UTF-16, empty, binary or non-UTF-8 content.
CoreResult<std::string> check_text_file(std::string bytes);

// The bytes read as one JSON value (only white space may follow it) into the
// in-memory tree, after `check_text_file`; or an `Invalid` with the French
// message of the fault and its line.
CoreResult<nlohmann::json> read_json_document(std::string bytes);

// The French message (an `Invalid`) for a reading error of `text`, which may be empty.
CoreError describe_json_error(std::string_view text, const JsonError& error);

}  // namespace vq

#pragma once
// The text of an extension's manifest, and the indented list of texts that
// the extension files share.

#include <string>
#include <string_view>
#include <vector>

#include "json/json_error.h"
#include "model/extension_manifest.h"

namespace vq {

// Reads "extension.json" straight from its text in one pass: an object whose
// `id` and `name` are required, every other key taking its default when
// missing (`version` "1.0", a command's `function` "run", a parameter's
// `type` "number"), or the array of two to ten of its values. Only
// `materials` (and the optional keys of commands, parameters and decor
// entries) accept null. Keys in any order, unknown keys skipped, a key given
// twice refused, except within the translations, where the later text of a
// key given twice stands. A byte-order mark or a comment is not JSON: the
// caller removes the mark of a file read from disk. Every error carries its
// line and column.
JsonResult<Manifest> read_manifest(std::string_view text);

// A list of texts as an indented JSON array: "[]" when empty, otherwise one
// text per line indented by two spaces, the closing bracket on a line of its
// own, no line feed after it (the list of disabled extensions is this text).
std::string string_list_pretty_text(const std::vector<std::string>& texts);

}  // namespace vq

namespace vq::json {

class ValueIn;
class JsonOut;

bool read_value(ValueIn& in, ParamDef& out);
bool read_value(ValueIn& in, CommandDef& out);
bool read_value(ValueIn& in, DecorDef& out);
bool read_value(ValueIn& in, Manifest& out);
void write_value(JsonOut& out, const ParamDef& in);
void write_value(JsonOut& out, const CommandDef& in);
void write_value(JsonOut& out, const DecorDef& in);
void write_value(JsonOut& out, const Manifest& in);

}  // namespace vq::json

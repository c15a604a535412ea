#pragma once
// Reading the JSON tree of a project file into the `Project`: the top of the
// record readers, handing each member to the reader of its own record.

#include "json/from.h"
#include "json/json_out.h"
#include "model/project.h"

namespace vq {

// The tree (consumed) as a `Project`, or the first reading error. Object or
// array form; `format_version` and `library` are required, `room` may be
// null, every other missing member takes its default. The reader checks form
// and type only, and leaves `open_notices` and `open_corrections` empty.
JsonResult<Project> project_from_value(nlohmann::json&& value);
// The same from a document read by `parse_json_document`, which is left as it
// is; with `clamped` given, a number beyond the float range in a float field
// is read as the largest float of its sign and listed there.
JsonResult<Project> project_from_document(const json::JsonDocument& document,
                                          const json::FloatCorrections* clamped = nullptr);
// The same straight from the text of a project file, without a document,
// for a text whose every number the range check leaves as it is: the
// reading ends with an error at the first number it would correct (see
// `NumericRangeWatch`), and where a document would be read otherwise (see
// `read_text_watched`).
JsonResult<Project> project_from_text_in_range(std::string_view text);

// The whole project as one JSON value (what extension scripts receive): the
// members of the project file, keys in byte order.
nlohmann::json project_to_value(const Project& project);

}  // namespace vq

namespace vq::json {

bool read_value(ValueIn& in, Project& out);
// The project file's object, from the same declaration: `decor_models` and
// `decor` left out when empty, `suivi` when no piece has a step done.
void write_value(JsonOut& out, const Project& in);

}  // namespace vq::json

#pragma once
// The JSON form of a materials library exchange file (.qdlib).

#include "json/json_out.h"
#include "json/read.h"
#include "model/library_file.h"

namespace vq::json {

// Object form, or the array of its 9 values. `format`, `version`, `name`,
// `currency`, `region`, `panels` and `edges` are required; `hardware` and
// `machining` may be left out or null (none). Every member is written,
// none as null.
bool read_value(ValueIn& in, LibraryFile& out);
void write_value(JsonOut& out, const LibraryFile& in);

}  // namespace vq::json

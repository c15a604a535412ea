/*
 * Reads and writes the library exchange file through a single field table, so both directions use
 * the same keys.
 */
#include "model/library_file_json.h"

#include "json/record.h"
#include "model/hardware_json.h"
#include "model/materials_json.h"
#include "model/pricing_json.h"

namespace vq::json {

namespace {

// `hardware` and `machining` are optional without `omit_if_absent()`, so an absent one is written
// as null. The array form holds one value per entry here, so adding an entry changes it.
constexpr auto library_file_fields = record<LibraryFile>(
    "LibraryFile", required<&LibraryFile::format>("format"), required<&LibraryFile::version>("version"),
    required<&LibraryFile::name>("name"), required<&LibraryFile::currency>("currency"),
    required<&LibraryFile::region>("region"), required<&LibraryFile::panels>("panels"),
    required<&LibraryFile::edges>("edges"), optional<&LibraryFile::hardware>("hardware"),
    optional<&LibraryFile::machining>("machining"));

}  // namespace

bool read_value(ValueIn& in, LibraryFile& out) { return library_file_fields.read(in, out); }
void write_value(JsonOut& out, const LibraryFile& in) { library_file_fields.write(out, in); }

}  // namespace vq::json

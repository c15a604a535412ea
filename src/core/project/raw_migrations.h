#pragma once
// The changes made to the JSON tree of an older project file before any
// record is read from it: members removed so that today's defaults apply,
// elements that no longer exist removed, a setting added. The prototype
// format, which has no such path, is refused here.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "json/document.h"
#include "project/core_error.h"

namespace vq {

// Whether the file's format version has migrations here (or is refused):
// those before version 6. A later version's tree goes to the records as it is.
constexpr bool raw_migrations_apply(std::uint32_t version) { return version <= 5; }

// Applies the migrations of the file's format version to the whole tree (its
// top-level object, changed in place); gives one notice per migration that
// changed something, already translated, in the order of the migrations.
// Versions 0 and 1 are refused with an `Invalid`; members of another shape
// than expected are passed over, so nothing else is refused.
CoreResult<std::vector<std::string>> migrate_raw_document(json::JsonDocument& document, std::uint32_t version);
// The same over the library's tree.
CoreResult<std::vector<std::string>> migrate_raw_document(nlohmann::json& tree, std::uint32_t version);

// The value of `finition`.`sorte` of one element of `panels`, or null when
// either member is missing or the holders are not objects.
const nlohmann::json* lookup_finition_sorte(const nlohmann::json& panel);
const json::JsonNode* lookup_finition_sorte(const json::JsonDocument& document, const json::JsonNode& panel);

// Whether one element of `decor_models` stays: plant models, which are no
// longer drawn, do not; the identifier of a dropped model, when it has one,
// is appended to `removed_ids` so that the decor objects using it can go too.
bool keep_decor_entry(std::vector<std::uint64_t>& removed_ids, const nlohmann::json& entry);
bool keep_decor_entry(std::vector<std::uint64_t>& removed_ids, const json::JsonDocument& document,
                      const json::JsonNode& entry);

}  // namespace vq

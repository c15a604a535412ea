#pragma once
// Small pieces that several tool families share: argument readers with their
// messages, message builders and pieces of replies. Messages are French
// texts, translated on their way back like every tool failure.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

namespace vq {
struct BilanFinding;
struct EdgeMaterial;
struct Room;
}  // namespace vq

namespace vq::mcp {

// A number under `key` within [lower, upper]: none when the arguments are not
// an object or the key is absent or null; "« {} » = {} : de {} à {} {}." out
// of range (numbers in their shortest form, then `unit`); "« {} » doit être
// un nombre." for any other type.
std::expected<std::optional<double>, std::string> bounded_number_arg(const nlohmann::json& arguments,
                                                                     std::string_view key, double lower, double upper,
                                                                     std::string_view unit);

// An edge band named by the value: none for null; a name of the library,
// exactly; "Chant « {} » absent de la bibliothèque." for another text and
// "Nom de chant attendu." for any other type.
std::expected<std::optional<std::string>, std::string> edge_band_name_arg(std::span<const EdgeMaterial> edges,
                                                                          const nlohmann::json& value);

std::string placement_failure_text(std::string_view reason, std::string_view advice);
std::string write_failure_text(const std::error_code& error);
std::string no_usable_line_text();
// "Chemin refusé : {} est hors du dossier {} et des projets récents.", the
// paths as the system writes them.
std::string path_refused_text(std::string_view path, std::string_view folder);

// The file's last modification in UTC as 2025-03-07T14:05:09Z (seconds
// dropped below one, 1970-01-01T00:00:00Z for anything earlier); none when
// it cannot be read.
std::optional<std::string> file_modified_datetime(const std::filesystem::path& path);

// Appends {"fix": its index from 0, "label": its translated label} for each
// correction the finding proposes, in order.
void fix_actions_json(const BilanFinding& finding, nlohmann::json& list);

// Checks every wall's bulge again after a change of the room (walls 0 up);
// the first refusal's message.
std::optional<std::string> recheck_wall_bulges(const Room& room);

}  // namespace vq::mcp

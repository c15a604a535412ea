/*
 * Shared readers check one JSON argument and give back a value, nothing, or a French message, so
 * an argument left out stays apart from a wrong one. The text builders fill the placeholders of
 * fixed French patterns. The remaining functions format a file time, list the corrections of a
 * finding and run the wall bulge checks again. None of them keeps state between calls.
 */
#include "app/tools/tool_helpers.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "bilan/corrections.h"
#include "format/plain_digits.h"
#include "i18n/placeholders.h"
#include "materials/library_updates.h"
#include "model/bilan_finding.h"
#include "model/room.h"
#include "room/room_arc.h"

namespace vq::mcp {

std::expected<std::optional<double>, std::string> bounded_number_arg(const nlohmann::json& arguments,
                                                                     std::string_view key, double lower, double upper,
                                                                     std::string_view unit) {
    if (!arguments.is_object()) return std::nullopt;
    const auto found = arguments.find(key);
    if (found == arguments.end() || found->is_null()) return std::nullopt;
    if (!found->is_number()) return std::unexpected(fill_placeholders("« {} » doit être un nombre.", {key}));
    const double value = found->get<double>();
    // Both bounds are included: with limits 0 and 5, the values 0 and 5 pass and 5.5 ends in the
    // message below. A NaN fails both comparisons, so it is refused too.
    if (value >= lower && value <= upper) return value;
    return std::unexpected(fill_placeholders("« {} » = {} : de {} à {} {}.",
                                             {key, shortest_plain_text(value), shortest_plain_text(lower),
                                              shortest_plain_text(upper), unit}));
}

std::expected<std::optional<std::string>, std::string> edge_band_name_arg(std::span<const EdgeMaterial> edges,
                                                                          const nlohmann::json& value) {
    if (value.is_null()) return std::nullopt;
    if (!value.is_string()) return std::unexpected("Nom de chant attendu.");
    // get_ref throws on another JSON type, so the string test has to come first.
    const std::string& name = value.get_ref<const std::string&>();
    if (find_edge_material(edges, name) == nullptr) {
        return std::unexpected(fill_placeholders("Chant « {} » absent de la bibliothèque.", {name}));
    }
    return name;
}

std::string placement_failure_text(std::string_view reason, std::string_view advice) {
    return fill_placeholders("Placement impossible : {} {}", {reason, advice});
}

std::string write_failure_text(const std::error_code& error) {
    return fill_placeholders("Écriture impossible : {}", {error.message()});
}

std::string no_usable_line_text() { return "Aucune ligne exploitable."; }

std::string path_refused_text(std::string_view path, std::string_view folder) {
    return fill_placeholders("Chemin refusé : {} est hors du dossier {} et des projets récents.", {path, folder});
}

std::optional<std::string> file_modified_datetime(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    const std::int64_t seconds = info.st_mtim.tv_sec < 0 ? 0 : static_cast<std::int64_t>(info.st_mtim.tv_sec);
    const std::chrono::sys_seconds time{std::chrono::seconds(seconds)};
    // Rounding down to whole days leaves a time of day from 00:00:00 to 23:59:59. For 1741356309
    // seconds, day 20154 gives 2025-03-07 and the remaining 50709 seconds give 14:05:09.
    const auto days = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date(days);
    const std::chrono::hh_mm_ss clock(time - days);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return std::string(text);
}

void fix_actions_json(const BilanFinding& finding, nlohmann::json& list) {
    // One counter runs over both sources, so the numbers have no gap: without a first fix, the
    // first entry of more_fixes gets 0. It counts the corrections of this finding, not the entries
    // already in the list.
    std::uint32_t index = 0;
    auto add = [&](const BilanFix& fix) { list.push_back({{"fix", index++}, {"label", fix_action_label(fix)}}); };
    if (finding.fix) add(*finding.fix);
    for (const BilanFix& fix : finding.more_fixes) add(fix);
}

std::optional<std::string> recheck_wall_bulges(const Room& room) {
    // Fewer than three points enclose nothing, so such a room counts as having four walls.
    const std::size_t walls = room.outline.size() >= 3 ? room.outline.size() : 4;
    // set_wall_bulge is given a copy, so the checks leave the caller's room as it is.
    Room trial = room;
    for (std::size_t wall = 0; wall < walls; ++wall) {
        // A wall without a spec of its own, or with a bulge that is not finite, is checked as
        // straight (0).
        double bulge = wall < room.wall_specs.size() ? room.wall_specs[wall].bulge : 0;
        if (!std::isfinite(bulge)) bulge = 0;
        if (auto checked = set_wall_bulge(trial, static_cast<std::uint16_t>(wall), bulge); !checked) {
            return error_message(checked.error(), Language::French);
        }
    }
    return std::nullopt;
}

}  // namespace vq::mcp

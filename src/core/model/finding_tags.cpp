/*
 * Builds design-check findings: a grouped check's note is turned into a finding and then passed
 * through the same labelling step that the other checks use.
 */
#include "model/finding_tags.h"

#include <utility>

namespace vq {

BilanFinding tag_warning(BilanFinding finding, std::string_view code, std::span<const std::uint32_t> ids) {
    finding.rule = code;
    finding.ids.assign(ids.begin(), ids.end());
    return finding;
}

BilanFinding finding_from_note(std::string message, std::uint8_t note_level, std::optional<std::uint32_t> object_id,
                               std::optional<BilanFix> fix, std::string_view group_code) {
    BilanFinding finding;
    finding.message = std::move(message);
    finding.object_id = object_id;
    finding.fix = fix;
    // Any byte other than 1 or 2 becomes a Warning, so 0 and 7 give the same level.
    finding.level = note_level == 1 ? BilanLevel::Info : note_level == 2 ? BilanLevel::Error : BilanLevel::Warning;
    return tag_warning(std::move(finding), group_code, {});
}

}  // namespace vq

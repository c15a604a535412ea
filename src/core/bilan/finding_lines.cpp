/*
 * Builds the text in one pass, adding the line feed only once something is written, so skipped
 * findings leave no blank line.
 */
#include "bilan/finding_lines.h"

namespace vq {

std::string join_findings_text(std::span<const BilanFinding> findings, std::uint8_t level) {
    std::string text;
    for (const BilanFinding& finding : findings) {
        if (level != every_finding_level && static_cast<std::uint8_t>(finding.level) != level) continue;
        if (!text.empty()) text += '\n';
        text += "- ";
        text += finding.message;
    }
    return text;
}

}  // namespace vq

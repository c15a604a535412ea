/*
 * Builds the texts and findings that the design checks report, so that they share one way of
 * translating, rounding and filling.
 */
#include "bilan/checks_common.h"

#include <cmath>

#include "format/language.h"
#include "format/number.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {

std::string check_message(std::string_view french, std::initializer_list<std::string_view> values) {
    // The template is translated before it is filled, because the lookup needs the bare French
    // text; the values go in as given.
    return fill_placeholders(translate(french, current_language()), values);
}

std::string rounded_number(double value) { return format_number(std::round(value)); }

BilanFinding check_finding(std::string message, std::optional<std::uint32_t> object_id, BilanLevel level) {
    BilanFinding finding;
    finding.message = std::move(message);
    finding.object_id = object_id;
    finding.level = level;
    return finding;
}

}  // namespace vq

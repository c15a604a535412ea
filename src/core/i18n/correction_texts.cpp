/*
 * Words corrections as one translated line for the user and as JSON with fixed keys for the tools.
 * The summary wraps the list, and the list fills one translated pattern per correction. The four
 * texts of a correction are inserted as they stand, so only the wording around them follows the
 * language current at the call.
 */
#include "correction_texts.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "format/language.h"
#include "format/text_ops.h"
#include "placeholders.h"
#include "translate.h"

namespace vq {

std::string corrections_list(std::span<const Correction> corrections) {
    const std::string_view item = translate("{} — {} : {} lu, {} retenu", current_language());
    std::vector<std::string> items;
    items.reserve(corrections.size());
    for (const Correction& c : corrections) {
        items.push_back(fill_placeholders(item, {c.object, c.field, c.read, c.kept}));
    }
    return join_with_separator(items, " ; ");
}

std::optional<std::string> corrections_summary(std::span<const Correction> corrections) {
    if (corrections.empty()) return std::nullopt;
    return fill_placeholders(translate("Valeurs corrigées à l'ouverture : {}", current_language()),
                             {corrections_list(corrections)});
}

nlohmann::json correction_to_json(const Correction& correction) {
    return nlohmann::json{
        {"object", correction.object},
        {"field", correction.field},
        {"read", correction.read},
        {"kept", correction.kept},
    };
}

nlohmann::json corrections_to_json(std::span<const Correction> corrections) {
    // Starting from an explicit array makes an empty list come out as [], where a
    // default-constructed value would be null.
    nlohmann::json list = nlohmann::json::array();
    for (const Correction& correction : corrections) list.push_back(correction_to_json(correction));
    return list;
}

}  // namespace vq

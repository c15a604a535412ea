/*
 * Edits the JSON tree of an older project in place, through passes that `migrate_raw_document`
 * picks by version and runs in a fixed order. A pass finds its list, changes or drops elements,
 * and gives a translated notice carrying a count, or nothing when that count is zero. The
 * overloads taking the nlohmann tree convert it to a `JsonDocument` or look into it directly, so
 * that both kinds of tree follow the same rules. A missing list, or a member of another kind, ends
 * or skips the work concerned without an error.
 */
#include "project/raw_migrations.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "format/number.h"
#include "i18n/placeholders.h"
#include "json/document.h"

namespace vq {

namespace {

using json::JsonDocument;
using json::JsonNode;
using json::ValueKind;

// Shelves cut to the exact inner width before version 3 jammed; the reader's
// default play, which the notice states, replaces a missing or useless value.
constexpr double default_mobile_side_play = 1.0;

// Compared whole and case-sensitively with a model's `source`: "Plant" or "plant2" would not match
// and the model would stay.
constexpr std::array<std::string_view, 4> plant_sources = {"plant", "plante", "tall_plant", "plante_haute"};

JsonNode* list_member(const JsonDocument& document, const JsonNode& holder, std::string_view key) {
    JsonNode* list = document.member(holder, key);
    return list != nullptr && list->is(ValueKind::Array) ? list : nullptr;
}

// Counts the cabinets whose `separators` object has no positive number for the play. With plays of
// 2.5, 0 and none at all, the count is 2: the first is kept, the 0 is erased, and the third needs
// no edit but is still named in the notice, since its shelves change size too.
std::optional<std::string> give_mobile_shelves_their_play(JsonDocument& document) {
    JsonNode* cabinets = list_member(document, document.root(), "cabinets");
    if (cabinets == nullptr) return std::nullopt;
    std::size_t count = 0;
    for (JsonNode& cabinet : cabinets->items()) {
        JsonNode* separators = document.member(cabinet, "separators");
        if (separators == nullptr || !separators->is(ValueKind::Object)) continue;
        JsonNode* play = document.member(*separators, "mobile_side_play");
        if (play != nullptr && play->is_number() && play->number() > 0) continue;
        ++count;
        if (play != nullptr) document.erase(*separators, *play);
    }
    if (count == 0) return std::nullopt;
    return translate_and_fill(
        "Étagères mobiles de {} meuble(s) : jeu de {} mm par côté ajouté (elles étaient débitées à la largeur "
        "intérieure exacte et coinçaient).",
        {std::to_string(count), format_number(default_mobile_side_play)});
}

std::optional<std::string> remove_light_rails(JsonDocument& document) {
    JsonNode& tree = document.root();
    // Done before the panels are looked up, because a document without a `panels` list returns
    // early and must still have the setting turned off. This change alone gives no notice: the
    // count is of removed panels.
    if (JsonNode* finitions = document.member(tree, "finitions"); finitions != nullptr && finitions->is(ValueKind::Object)) {
        document.member_or_add(*finitions, "cache_lumiere").assign(JsonNode::boolean(false));
    }
    JsonNode* panels = list_member(document, tree, "panels");
    if (panels == nullptr) return std::nullopt;
    const std::size_t removed = document.keep_elements(*panels, [&](const JsonNode& panel) {
        const JsonNode* sorte = lookup_finition_sorte(document, panel);
        return sorte == nullptr || !sorte->is(ValueKind::String) || sorte->text() != "CacheLumiere";
    });
    if (removed == 0) return std::nullopt;
    return translate_and_fill(
        "Cache-lumière retiré sous les meubles hauts ({}) : il se réactive dans les réglages des finitions.",
        {std::to_string(removed)});
}

// Works in two steps whose order matters: the models go first and leave their identifiers in
// `removed_ids`, then the decor objects pointing at one of them go. With model 4 a plant, model 7
// not, and objects using 4, 4 and 7, two objects are removed. The notice counts objects, so a
// plant model that nothing used disappears silently.
std::optional<std::string> remove_plants(JsonDocument& document) {
    std::vector<std::uint64_t> removed_ids;
    if (JsonNode* models = list_member(document, document.root(), "decor_models")) {
        document.keep_elements(*models,
                               [&](const JsonNode& model) { return keep_decor_entry(removed_ids, document, model); });
    }
    JsonNode* decor = list_member(document, document.root(), "decor");
    if (decor == nullptr) return std::nullopt;
    const std::size_t removed = document.keep_elements(*decor, [&](const JsonNode& element) {
        const JsonNode* model = document.member(element, "model");
        return model == nullptr || !model->is_unsigned() ||
               std::find(removed_ids.begin(), removed_ids.end(), model->unsigned_value()) == removed_ids.end();
    });
    if (removed == 0) return std::nullopt;
    return translate_and_fill("Plantes retirées du décor ({}) : importez un modèle 3D si vous en voulez une.",
                              {std::to_string(removed)});
}

}  // namespace

const nlohmann::json* lookup_finition_sorte(const nlohmann::json& panel) {
    if (!panel.is_object()) return nullptr;
    const auto finition = panel.find("finition");
    if (finition == panel.end() || !finition->is_object()) return nullptr;
    const auto sorte = finition->find("sorte");
    return sorte == finition->end() ? nullptr : &*sorte;
}

const JsonNode* lookup_finition_sorte(const JsonDocument& document, const JsonNode& panel) {
    const JsonNode* finition = document.member(panel, "finition");
    return finition == nullptr ? nullptr : document.member(*finition, "sorte");
}

bool keep_decor_entry(std::vector<std::uint64_t>& removed_ids, const JsonDocument& document, const JsonNode& entry) {
    const JsonNode* source = document.member(entry, "source");
    if (source == nullptr || !source->is(ValueKind::String)) return true;
    if (std::find(plant_sources.begin(), plant_sources.end(), source->text()) == plant_sources.end()) return true;
    // A plant without an unsigned `id` is dropped all the same, but no decor object can then be
    // matched to it.
    if (const JsonNode* id = document.member(entry, "id"); id != nullptr && id->is_unsigned()) {
        removed_ids.push_back(id->unsigned_value());
    }
    return false;
}

// Wraps the entry in a document of its own so that the rule stays in one place. The identifiers
// are copied out as numbers, so they outlive that document.
bool keep_decor_entry(std::vector<std::uint64_t>& removed_ids, const nlohmann::json& entry) {
    JsonDocument document;
    document.root() = document.from_tree(entry);
    return keep_decor_entry(removed_ids, document, document.root());
}

CoreResult<std::vector<std::string>> migrate_raw_document(JsonDocument& document, std::uint32_t version) {
    if (version <= 1) {
        return std::unexpected(CoreError{CoreError::Invalid{
            translate_and_fill("Format de projet v1 (prototype) non pris en charge : recréez le projet.", {})}});
    }
    std::vector<std::string> notices;
    // Versions 0 and 1 have already returned, so version 2 gets all three passes, versions 3 to 5
    // the last two, and version 6 or later an empty list of notices.
    if (version == 2) {
        if (auto notice = give_mobile_shelves_their_play(document)) notices.push_back(std::move(*notice));
    }
    if (raw_migrations_apply(version)) {
        if (auto notice = remove_light_rails(document)) notices.push_back(std::move(*notice));
        if (auto notice = remove_plants(document)) notices.push_back(std::move(*notice));
    }
    return notices;
}

CoreResult<std::vector<std::string>> migrate_raw_document(nlohmann::json& tree, std::uint32_t version) {
    JsonDocument document;
    document.root() = document.from_tree(tree);
    auto notices = migrate_raw_document(document, version);
    // The passes worked on a converted copy, so the result has to be copied back. A refused
    // version leaves `tree` untouched, and a version without migrations is spared the conversion
    // back.
    if (notices && raw_migrations_apply(version)) tree = document.to_tree(document.root());
    return notices;
}

}  // namespace vq

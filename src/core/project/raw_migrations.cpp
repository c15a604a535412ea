#include "project/raw_migrations.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "format/number.h"

namespace vq {

namespace {

// Shelves cut to the exact inner width before version 3 jammed; the reader's
// default play, which the notice states, replaces a missing or useless value.
constexpr double default_mobile_side_play = 1.0;

constexpr std::array<std::string_view, 4> plant_sources = {"plant", "plante", "tall_plant", "plante_haute"};

// A JSON integer without sign: trees read from text hold these unsigned, trees
// built in memory may hold them as signed numbers.
std::optional<std::uint64_t> unsigned_integer(const nlohmann::json& value) {
    if (value.is_number_unsigned()) return value.get<std::uint64_t>();
    if (value.is_number_integer() && value.get<std::int64_t>() >= 0) {
        return static_cast<std::uint64_t>(value.get<std::int64_t>());
    }
    return std::nullopt;
}

// The member `key` of `holder` when the holder is an object that has it.
nlohmann::json* member(nlohmann::json& holder, const char* key) {
    if (!holder.is_object()) return nullptr;
    const auto it = holder.find(key);
    return it == holder.end() ? nullptr : &*it;
}

nlohmann::json* list_member(nlohmann::json& holder, const char* key) {
    nlohmann::json* list = member(holder, key);
    return list != nullptr && list->is_array() ? list : nullptr;
}

// Removes the elements for which `drop` holds, keeping the others in order;
// gives how many went.
template <class Drop>
std::size_t remove_elements(nlohmann::json& list, Drop drop) {
    nlohmann::json kept = nlohmann::json::array();
    std::size_t removed = 0;
    for (nlohmann::json& element : list) {
        if (drop(element)) {
            ++removed;
        } else {
            kept.push_back(std::move(element));
        }
    }
    list = std::move(kept);
    return removed;
}

std::optional<std::string> give_mobile_shelves_their_play(nlohmann::json& tree) {
    nlohmann::json* cabinets = list_member(tree, "cabinets");
    if (cabinets == nullptr) return std::nullopt;
    std::size_t count = 0;
    for (nlohmann::json& cabinet : *cabinets) {
        nlohmann::json* separators = member(cabinet, "separators");
        if (separators == nullptr || !separators->is_object()) continue;
        const auto play = separators->find("mobile_side_play");
        if (play != separators->end() && play->is_number() && play->get<double>() > 0) continue;
        ++count;
        if (play != separators->end()) separators->erase(play);
    }
    if (count == 0) return std::nullopt;
    return translate_and_fill(
        "Étagères mobiles de {} meuble(s) : jeu de {} mm par côté ajouté (elles étaient débitées à la largeur "
        "intérieure exacte et coinçaient).",
        {std::to_string(count), format_number(default_mobile_side_play)});
}

std::optional<std::string> remove_light_rails(nlohmann::json& tree) {
    if (nlohmann::json* finitions = member(tree, "finitions"); finitions != nullptr && finitions->is_object()) {
        (*finitions)["cache_lumiere"] = false;
    }
    nlohmann::json* panels = list_member(tree, "panels");
    if (panels == nullptr) return std::nullopt;
    const std::size_t removed = remove_elements(*panels, [](const nlohmann::json& panel) {
        const nlohmann::json* sorte = lookup_finition_sorte(panel);
        return sorte != nullptr && sorte->is_string() && sorte->get_ref<const std::string&>() == "CacheLumiere";
    });
    if (removed == 0) return std::nullopt;
    return translate_and_fill(
        "Cache-lumière retiré sous les meubles hauts ({}) : il se réactive dans les réglages des finitions.",
        {std::to_string(removed)});
}

std::optional<std::string> remove_plants(nlohmann::json& tree) {
    std::vector<std::uint64_t> removed_ids;
    if (nlohmann::json* models = list_member(tree, "decor_models")) {
        remove_elements(*models, [&](const nlohmann::json& model) { return !keep_decor_entry(removed_ids, model); });
    }
    nlohmann::json* decor = list_member(tree, "decor");
    if (decor == nullptr) return std::nullopt;
    const std::size_t removed = remove_elements(*decor, [&](nlohmann::json& element) {
        const nlohmann::json* model = member(element, "model");
        if (model == nullptr) return false;
        const std::optional<std::uint64_t> id = unsigned_integer(*model);
        return id && std::find(removed_ids.begin(), removed_ids.end(), *id) != removed_ids.end();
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

bool keep_decor_entry(std::vector<std::uint64_t>& removed_ids, const nlohmann::json& entry) {
    if (!entry.is_object()) return true;
    const auto source = entry.find("source");
    if (source == entry.end() || !source->is_string()) return true;
    const std::string& text = source->get_ref<const std::string&>();
    if (std::find(plant_sources.begin(), plant_sources.end(), text) == plant_sources.end()) return true;
    if (const auto id = entry.find("id"); id != entry.end()) {
        if (const std::optional<std::uint64_t> value = unsigned_integer(*id)) removed_ids.push_back(*value);
    }
    return false;
}

CoreResult<std::vector<std::string>> migrate_raw_document(nlohmann::json& tree, std::uint32_t version) {
    if (version <= 1) {
        return std::unexpected(CoreError{CoreError::Invalid{
            translate_and_fill("Format de projet v1 (prototype) non pris en charge : recréez le projet.", {})}});
    }
    std::vector<std::string> notices;
    if (version == 2) {
        if (auto notice = give_mobile_shelves_their_play(tree)) notices.push_back(std::move(*notice));
    }
    if (version <= 5) {
        if (auto notice = remove_light_rails(tree)) notices.push_back(std::move(*notice));
        if (auto notice = remove_plants(tree)) notices.push_back(std::move(*notice));
    }
    return notices;
}

}  // namespace vq

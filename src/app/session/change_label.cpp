#include "app/session/change_label.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "costing/money.h"
#include "format/language.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {

namespace change_label_detail {

std::string named(std::string_view template_text, const std::string& name) {
    return fill_placeholders(translate(template_text, current_language()), {std::string_view(name)});
}

std::string counted(std::string_view singular, std::string_view plural, std::size_t count) {
    return plural_text(current_language(), singular, plural, count, {});
}

std::string one_cabinet_label(const Cabinet& before, const Cabinet& after) {
    Cabinet moved_back = after;
    moved_back.placement = before.placement;
    if (moved_back == before) {
        return named(after.placement.position == before.placement.position ? "pivoter {}" : "déplacer {}", after.name);
    }
    if (after.name != before.name) return named("renommer {}", after.name);
    if (after.width != before.width || after.height != before.height || after.depth != before.depth) {
        return named("redimensionner {}", after.name);
    }
    return named("modifier {}", after.name);
}

}  // namespace change_label_detail

std::string change_label(const Project& before, const Project& after) {
    using namespace change_label_detail;
    const Language language = current_language();
    if (before.cabinets != after.cabinets) {
        std::unordered_map<std::uint32_t, const Cabinet*> earlier;
        for (const Cabinet& cabinet : before.cabinets) earlier.try_emplace(cabinet.id, &cabinet);
        std::unordered_map<std::uint32_t, const Cabinet*> later;
        for (const Cabinet& cabinet : after.cabinets) later.try_emplace(cabinet.id, &cabinet);

        std::vector<const Cabinet*> added, removed;
        std::vector<std::pair<const Cabinet*, const Cabinet*>> changed;
        for (const auto& [id, cabinet] : later) {
            const auto match = earlier.find(id);
            if (match == earlier.end()) {
                added.push_back(cabinet);
            } else if (!(*match->second == *cabinet)) {
                changed.emplace_back(match->second, cabinet);
            }
        }
        for (const auto& [id, cabinet] : earlier) {
            if (!later.contains(id)) removed.push_back(cabinet);
        }
        if (!added.empty() && !removed.empty()) return std::string(translate("modifier les meubles", language));
        if (added.size() == 1) return named("ajouter {}", added.front()->name);
        if (!added.empty()) return counted("ajouter {} meuble", "ajouter {} meubles", added.size());
        if (removed.size() == 1) return named("supprimer {}", removed.front()->name);
        if (!removed.empty()) return counted("supprimer {} meuble", "supprimer {} meubles", removed.size());
        if (changed.size() == 1) return one_cabinet_label(*changed.front().first, *changed.front().second);
        if (!changed.empty()) return counted("modifier {} meuble", "modifier {} meubles", changed.size());
        return std::string(translate("modifier les meubles", language));
    }
    if (before.room != after.room) return std::string(translate("modifier la pièce", language));
    if (before.library != after.library) return std::string(translate("modifier les matériaux", language));
    return std::string(translate("modifier le projet", language));
}

}  // namespace vq

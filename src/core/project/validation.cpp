#include "project/validation.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_set>

#include "format/language.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "materials/library_updates.h"
#include "model/project.h"
#include "project/missing_materials.h"

namespace vq {

namespace {

using IdSet = std::unordered_set<std::uint32_t>;

// Gives each element whose identifier an earlier element of the list already
// has the next identifier above the largest one in use. Past the largest
// possible identifier the lowest identifier that no element holds is taken
// instead, so the identifiers stay unique even there.
template <class Element, class NameOf>
void renumber_duplicates(std::vector<Element>& elements, std::string_view kind_french, NameOf name_of,
                         std::vector<Correction>& corrections) {
    if (elements.empty()) return;
    const std::string kind = translated(kind_french);
    std::uint32_t largest = 0;
    for (const Element& element : elements) largest = std::max(largest, element.id);

    IdSet seen;
    seen.reserve(elements.size() * 2);
    std::optional<IdSet> taken;  // every identifier held, made only when the largest one is exhausted
    std::uint32_t lowest_free = 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        Element& element = elements[i];
        if (seen.insert(element.id).second) continue;

        std::uint32_t fresh = 0;
        if (largest < std::numeric_limits<std::uint32_t>::max()) {
            fresh = ++largest;
        } else {
            if (!taken) {
                taken = seen;
                for (std::size_t j = i; j < elements.size(); ++j) taken->insert(elements[j].id);
            }
            while (taken->contains(lowest_free)) ++lowest_free;
            fresh = lowest_free;
        }
        seen.insert(fresh);
        if (taken) taken->insert(fresh);

        const std::uint32_t former = element.id;
        const std::string name = name_of(element);
        element.id = fresh;
        corrections.push_back({kind + " « " + name + " »", translated("Identifiant en double"), std::to_string(former),
                               std::to_string(fresh)});
    }
}

std::string object_label(std::string_view template_french, std::string_view name) {
    return fill_placeholders(translate(template_french, current_language()), {name});
}

// The first sheet material that is manufactured, else the first one at all.
std::optional<std::string> fallback_material(const std::vector<PanelMaterial>& panels) {
    const auto usable = std::ranges::find_if(panels, [](const PanelMaterial& p) { return !p.excluded; });
    if (usable != panels.end()) return usable->name;
    if (!panels.empty()) return panels.front().name;
    return std::nullopt;
}

void check_edge_references(const std::vector<EdgeMaterial>& edges, const std::string& object, EdgeStyle& style,
                           std::vector<Correction>& corrections) {
    for (std::optional<std::string>* slot : {&style.body_front, &style.faces, &style.inner, &style.hidden}) {
        // An empty name is the explicit "no band" (a hidden slot set so that
        // the hidden edges do not take the carcass band): nothing to look up.
        if (!*slot || (*slot)->empty() || find_edge_material(edges, **slot)) continue;
        corrections.push_back(
            {object, translated("Chant absent de la bibliothèque"), **slot, translated("sans chant")});
        slot->reset();
    }
}

}  // namespace

CoreResult<std::vector<Correction>> validate_project(Project& project) {
    std::vector<Correction> corrections;

    renumber_duplicates(
        project.cabinets, "Meuble", [](const Cabinet& c) { return c.name; }, corrections);
    renumber_duplicates(
        project.panels, "Panneau", [](const SimplePanel& p) { return p.name; }, corrections);
    renumber_duplicates(
        project.plinths, "Plinthe", [](const Plinth& p) { return p.name; }, corrections);
    renumber_duplicates(
        project.appliances, "Appareil", [](const Appliance& a) { return std::to_string(a.id); }, corrections);

    const std::vector<PanelMaterial>& panels = project.library.panels;
    const std::optional<std::string> fallback = fallback_material(panels);
    bool missing = false;
    auto check = [&](const std::string& object, std::string_view role_french, std::string& name) {
        check_material_reference(panels, fallback, missing, object, translate(role_french, current_language()), name,
                                 corrections);
    };

    for (Cabinet& cabinet : project.cabinets) {
        const std::string object = object_label("Meuble « {} »", cabinet.name);
        MaterialStyle& materials = cabinet.materials;
        check(object, "caisson", materials.body);
        check(object, "fond", materials.back);
        check(object, "façades", materials.faces);
        check(object, "tiroirs", materials.drawer_inner);
        check(object, "plinthe", materials.plinth);
        if (materials.drawer_bottom) check(object, "fond de tiroir, étagères", *materials.drawer_bottom);
        if (materials.shelves) check(object, "fond de tiroir, étagères", *materials.shelves);
        check_edge_references(project.library.edges, object, cabinet.edges, corrections);
    }
    for (SimplePanel& panel : project.panels)
        check(object_label("Panneau « {} »", panel.name), "panneau", panel.material);
    for (Plinth& plinth : project.plinths)
        check(object_label("Plinthe « {} »", plinth.name), "plinthe", plinth.material);

    if (missing) {
        return std::unexpected(CoreError::Invalid{
            translated("Bibliothèque de matériaux vide : aucun panneau pour fabriquer les pièces du projet. Importez "
                       "une bibliothèque (.qdlib) dans un nouveau projet puis recopiez les meubles.")});
    }
    return corrections;
}

}  // namespace vq

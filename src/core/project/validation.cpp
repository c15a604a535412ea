#include "project/validation.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <unordered_set>

#include "construction/interior_tree.h"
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
// An element's identifier, the element given itself or by its address.
template <class Element>
std::uint32_t& id_of(Element& element) {
    if constexpr (std::is_pointer_v<Element>) {
        return element->id;
    } else {
        return element.id;
    }
}

// "Meuble « Bas 60 »": an element by its kind and name, as corrections name it.
std::string named(std::string_view kind_french, std::string_view name) {
    return translated(kind_french) + " « " + std::string(name) + " »";
}

// `object_of` names an element in its correction.
template <class Element, class ObjectOf>
void renumber_duplicates(std::vector<Element>& elements, ObjectOf object_of, std::vector<Correction>& corrections) {
    if (elements.empty()) return;
    std::uint32_t largest = 0;
    for (Element& element : elements) largest = std::max(largest, id_of(element));

    IdSet seen;
    seen.reserve(elements.size() * 2);
    std::optional<IdSet> taken;  // every identifier held, made only when the largest one is exhausted
    std::uint32_t lowest_free = 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        Element& element = elements[i];
        if (seen.insert(id_of(element)).second) continue;

        std::uint32_t fresh = 0;
        if (largest < std::numeric_limits<std::uint32_t>::max()) {
            fresh = ++largest;
        } else {
            if (!taken) {
                taken = seen;
                for (std::size_t j = i; j < elements.size(); ++j) taken->insert(id_of(elements[j]));
            }
            while (taken->contains(lowest_free)) ++lowest_free;
            fresh = lowest_free;
        }
        seen.insert(fresh);
        if (taken) taken->insert(fresh);

        const std::uint32_t former = id_of(element);
        const std::string object = object_of(element);
        id_of(element) = fresh;
        corrections.push_back(
            {object, translated("Identifiant en double"), std::to_string(former), std::to_string(fresh)});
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
        project.cabinets, [](const Cabinet& c) { return named("Meuble", c.name); }, corrections);
    renumber_duplicates(
        project.panels, [](const SimplePanel& p) { return named("Panneau", p.name); }, corrections);
    renumber_duplicates(
        project.plinths, [](const Plinth& p) { return named("Plinthe", p.name); }, corrections);
    renumber_duplicates(
        project.appliances, [](const Appliance& a) { return named("Appareil", std::to_string(a.id)); }, corrections);
    // Zones are told apart by their identifier within their cabinet (the
    // window's selection, the parts' identifiers): a repeated one made two
    // compartments one, and the second out of reach.
    for (Cabinet& cabinet : project.cabinets) {
        std::vector<Zone*> zones;
        collect_interior_nodes(cabinet.root, zones);
        const std::string owner = named("Meuble", cabinet.name);
        renumber_duplicates(
            zones, [&owner](const Zone* z) { return owner + ", " + named("Compartiment", z->label); }, corrections);
    }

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

std::optional<std::uint32_t> repeated_zone_id(const Zone& root) {
    std::vector<const Zone*> zones;
    collect_interior_nodes(root, zones);
    std::unordered_set<std::uint32_t> seen;
    for (const Zone* zone : zones) {
        if (!seen.insert(zone->id).second) return zone->id;
    }
    return std::nullopt;
}

}  // namespace vq

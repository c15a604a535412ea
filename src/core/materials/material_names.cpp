/*
 * Gathers the distinct material and edge-band names of a cabinet through the shared walk of
 * material_refs, and sets the band of one side of a panel.
 */
#include "materials/material_names.h"

#include <algorithm>
#include <utility>

#include "materials/material_refs.h"
#include "model/cabinet.h"
#include "model/free_panel.h"

namespace vq {

void MaterialNameCollector::add(std::string_view name) {
    if (std::ranges::find(names, name) == names.end()) names.emplace_back(name);
}

std::vector<std::string> cabinet_material_names(const Cabinet& cabinet) {
    MaterialNameCollector collector;
    visit_cabinet_material_refs(cabinet, [&](const std::string& name) { collector.add(name); });
    if (cabinet.edges.body_front) collector.add(*cabinet.edges.body_front);
    if (cabinet.edges.faces) collector.add(*cabinet.edges.faces);
    // A member is not moved on return by itself; without std::move the list would be copied.
    return std::move(collector.names);
}

void set_edge_band_side(EdgeBands& edges, int side, std::optional<std::string> band) {
    std::optional<std::string>* sides[] = {&edges.haut, &edges.bas, &edges.gauche, &edges.droite};
    // Checked before the array is indexed; a negative side is ignored too.
    if (side < 0 || side > 3) return;
    *sides[side] = std::move(band);
}

}  // namespace vq

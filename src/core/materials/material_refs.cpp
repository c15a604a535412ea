/*
 * Visits the material names of a project, a cabinet or a zone tree in one fixed order. The public
 * functions only choose between a changing visitor and a reading one. The templates walk_project,
 * walk_cabinet and walk_node do the work, each handing over to the next level down, so both forms
 * meet the same fields in the same order.
 */
#include "materials/material_refs.h"

#include <type_traits>
#include <variant>

#include "model/project.h"

namespace vq {

namespace {

// One walk for both forms: `Z` and `P` are the zone and project types, const
// or not, and `Visit` the matching visitor.
template <class Z, class Visit>
void walk_node(Z& zone, const Visit& visit) {
    // For a const zone `auto*` becomes a pointer to const, which is what lets one body serve both
    // forms.
    if (auto* split = std::get_if<Split>(&zone.content)) {
        for (auto& part : split->parts) walk_node(part.zone, visit);
        // Sliding doors hung in front of the whole split, after its parts.
        if (split->sliding && split->sliding->material) visit(*split->sliding->material);
        return;
    }
    // Content that is not a split must be a leaf: std::get throws std::bad_variant_access
    // otherwise.
    auto& leaf = std::get<Leaf>(zone.content);
    if (auto* door = std::get_if<Door>(&leaf.front.value)) {
        if (door->material) visit(*door->material);
    } else if (auto* sliding = std::get_if<Sliding>(&leaf.front.value)) {
        if (sliding->material) visit(*sliding->material);
    }
}

template <class C, class Visit>
void walk_cabinet(C& cabinet, const Visit& visit) {
    auto& materials = cabinet.materials;
    // These five are visited even when their text is empty; a cabinet with no optional slot set
    // and a bare leaf as its root gives exactly five calls.
    visit(materials.body);
    visit(materials.back);
    visit(materials.faces);
    visit(materials.drawer_inner);
    visit(materials.plinth);
    if (materials.drawer_bottom) visit(*materials.drawer_bottom);
    if (materials.drawer_box) visit(*materials.drawer_box);
    walk_node(cabinet.root, visit);
}

template <class P, class Visit>
void walk_project(P& project, const Visit& visit) {
    for (auto& cabinet : project.cabinets) walk_cabinet(cabinet, visit);
    for (auto& plinth : project.plinths) visit(plinth.material);
    for (auto& panel : project.panels) {
        visit(panel.material);
        if (auto* frame = std::get_if<PanelStructure::Frame>(&panel.structure.value)) {
            if (frame->infill) visit(frame->infill->material);
        }
    }
}

}  // namespace

void visit_material_refs(Project& project, const MaterialRefVisitor& visitor) { walk_project(project, visitor); }

void visit_material_refs(const Project& project, const MaterialRefReader& reader) { walk_project(project, reader); }

void visit_cabinet_material_refs(Cabinet& cabinet, const MaterialRefVisitor& visitor) { walk_cabinet(cabinet, visitor); }

void visit_cabinet_material_refs(const Cabinet& cabinet, const MaterialRefReader& reader) {
    walk_cabinet(cabinet, reader);
}

void visit_node_material_refs(Zone& zone, const MaterialRefVisitor& visitor) { walk_node(zone, visitor); }

void visit_node_material_refs(const Zone& zone, const MaterialRefReader& reader) { walk_node(zone, reader); }

// Adds to the count without resetting it, so one context can total several walks.
void count_material_uses(MaterialUseCount& uses, const std::string& text) {
    if (text == uses.name) ++uses.count;
}

}  // namespace vq

/*
 * Writes a material name into the slot or slots of a role. assign_material selects the cabinets,
 * set_role does the writing, and clear_front_materials goes down the zone tree so that leaf doors
 * with their own material follow the new fronts.
 */
#include "materials/material_roles.h"

#include <string>
#include <variant>

#include "model/project.h"

namespace vq {

namespace {

void set_role(Cabinet& cabinet, MaterialRole role, std::string_view material) {
    MaterialStyle& materials = cabinet.materials;
    switch (role) {
        case MaterialRole::Fronts:
            materials.faces = material;
            clear_front_materials(cabinet.root);
            break;
        case MaterialRole::Body:
            materials.body = material;
            break;
        case MaterialRole::Back:
            materials.back = material;
            break;
        case MaterialRole::DrawerInner:
            materials.drawer_inner = material;
            break;
        case MaterialRole::DrawerBottom:
            materials.drawer_bottom = std::string(material);
            break;
        case MaterialRole::Plinth:
            materials.plinth = material;
            break;
        case MaterialRole::Everything:
            // The list does not contain Everything, so the recursion goes one level deep.
            for (MaterialRole each : {MaterialRole::Fronts, MaterialRole::Body, MaterialRole::Back,
                                      MaterialRole::DrawerInner, MaterialRole::Plinth})
                set_role(cabinet, each, material);
            break;
    }
}

}  // namespace

std::size_t assign_material(Project& project, bool all_cabinets, std::uint32_t id, MaterialRole role,
                            std::string_view material) {
    std::size_t changed = 0;
    for (Cabinet& cabinet : project.cabinets) {
        if (!all_cabinets && cabinet.id != id) continue;
        // The whole cabinet is copied and compared, so setting a material already in place does
        // not count: with two cabinets, one of them already set that way, the result is 1.
        const Cabinet before = cabinet;
        set_role(cabinet, role, material);
        if (cabinet != before) ++changed;
    }
    if (all_cabinets && (role == MaterialRole::Plinth || role == MaterialRole::Everything)) {
        for (Plinth& plinth : project.plinths) plinth.material = material;
    }
    return changed;
}

void clear_front_materials(Zone& zone) {
    if (Split* split = std::get_if<Split>(&zone.content)) {
        for (Part& part : split->parts) clear_front_materials(part.zone);
        return;
    }
    LeafFront& front = std::get<Leaf>(zone.content).front;
    if (Door* door = std::get_if<Door>(&front.value)) {
        // The reset destroys the string, so the material given to assign_material must not be a
        // view of a door's own material.
        door->material.reset();
    } else if (Sliding* sliding = std::get_if<Sliding>(&front.value)) {
        sliding->material.reset();
    }
}

}  // namespace vq

#include "app/session/edit_commands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "app/session/scene_item_commands.h"
#include "construction/free_part_helpers.h"
#include "construction/interior_tree.h"
#include "examples/standard_cabinets.h"
#include "finishing/finition_parts.h"
#include "format/language.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "materials/bulk_edits.h"
#include "materials/name_resolution.h"
#include "model/item_ids.h"
#include "render/camera/camera_navigation.h"
#include "render/scene/cabinet_meshes.h"
#include "render/scene/pick.h"
#include "room/placement_meubles.h"
#include "room/placement_scans.h"
#include "room/plan_quad.h"
#include "templates/cabinet_templates.h"

namespace vq {

void select_only(Session& session, std::uint32_t item) {
    select_alone(session, item);
    // An appliance or decor object chosen before would stay highlighted
    // beside the new item and come back as the selection once it is deleted.
    session.selected_appliance.reset();
    session.selected_decor.reset();
}

namespace edit_commands_detail {

// A command's change is a step of its own, whatever came just before or comes
// just after it.
void record_own_step(Session& session) {
    session.history.break_merge();
    commit_edit(session);
    session.history.break_merge();
}

// The sheet material a new free panel is made of: the first default melamine
// the library holds, else its first material that is made in the workshop.
std::optional<const PanelMaterial*> free_panel_material(const MaterialLibrary& library) {
    for (const std::string_view name : {"Mélaminé blanc 19mm", "Mélaminé gris clair 19mm"}) {
        const auto found = std::find_if(library.panels.begin(), library.panels.end(),
                                        [&](const PanelMaterial& p) { return p.name == name; });
        if (found != library.panels.end()) return &*found;
    }
    const auto made = std::find_if(library.panels.begin(), library.panels.end(),
                                   [](const PanelMaterial& p) { return !p.excluded; });
    if (made != library.panels.end()) return &*made;
    return std::nullopt;
}

// Measured on the plan footprint: a quarter-turned cabinet reaches as far
// as its depth, and one turned half round ends at its reference corner.
double rightmost_cabinet_end(const Project& project) {
    if (project.cabinets.empty()) return 0;
    double end = -std::numeric_limits<double>::infinity();
    for (const Cabinet& cabinet : project.cabinets) {
        end = std::max(end, quad_bounds(cabinet_footprint(cabinet)).max_x);
    }
    return end;
}

template <class T>
bool erase_by_id(std::vector<T>& items, std::uint32_t id) {
    const auto found = std::find_if(items.begin(), items.end(), [&](const T& item) { return item.id == id; });
    if (found == items.end()) return false;
    items.erase(found);
    return true;
}

}  // namespace edit_commands_detail

TemplateSizes template_default_sizes(CabinetTemplate kind) {
    switch (kind) {
        case CabinetTemplate::empty: return {600, 720, 560, 0};
        case CabinetTemplate::base_doors:
        case CabinetTemplate::base_drawers:
        case CabinetTemplate::base_two_bays: return {600, 820, 560, 100};
        case CabinetTemplate::wall: return {600, 720, 320, 0};
        case CabinetTemplate::column:
        case CabinetTemplate::oven_column: return {600, 2200, 590, 100};
        case CabinetTemplate::bookcase: return {780, 1800, 300, 0};
        case CabinetTemplate::corner: return {900, 820, 560, 100};
        case CabinetTemplate::sloped: return {900, 2000, 560, 100};
        case CabinetTemplate::sliding_wardrobe: return {1800, 2200, 600, 100};
    }
    return {600, 720, 560, 0};
}

bool add_cabinet(Session& session, std::uint32_t index) {
    using namespace edit_commands_detail;
    if (index >= static_cast<std::uint32_t>(cabinet_template_count)) return false;
    const auto kind = static_cast<CabinetTemplate>(index);
    const TemplateSizes sizes = template_default_sizes(kind);
    const std::uint32_t id = next_cabinet_id(session.project);
    const std::string label = translated(cabinet_template_label(kind));
    Cabinet cabinet = cabinet_from_template(kind, id, label + " " + std::to_string(id), sizes.width, sizes.height,
                                            sizes.depth, sizes.plinth);
    // The template's sheets and bands that the library no longer holds (replaced by
    // a market's, say) give way to the library's nearest, as for the assistant's cabinets.
    std::vector<MaterialRename> renames;
    resolve_cabinet_names(session.project.library, {}, cabinet, renames);
    // The elevation decides where the placement looks: over the base units
    // for a wall unit, among them otherwise.
    if (is_wall_unit_template(kind)) cabinet.placement.position.y = session.project.placement.hauteur_pose_hauts;
    const PlacementOutcome placed = auto_place_cabinet(session.project, cabinet, {PlacementMode::Automatic{}});
    if (placed.kind == PlacementOutcome::Kind::Failed) {
        set_status(session, placed.message, NoticeKind::failure);
        return false;
    }
    session.project.cabinets.push_back(std::move(cabinet));
    if (session.project.library.edge_matching.auto_match) {
        for (std::string& warning : match_cabinet_edges(session.project, id)) {
            notify(session, std::move(warning), NoticeKind::warning);
        }
    }
    select_only(session, id);
    record_own_step(session);
    announce(session, fill_placeholders(translated("Meuble ajouté : {}"), {std::string_view(label)}),
             NoticeKind::success);
    return true;
}

void add_simple_panel(Session& session) {
    using namespace edit_commands_detail;
    const std::optional<const PanelMaterial*> material = free_panel_material(session.project.library);
    const std::uint32_t id = next_item_id(session.project);
    SimplePanel panel = new_simple_panel(id, translated("Panneau"), material ? (*material)->name : "Mélaminé blanc 19mm",
                                         720, 560, material ? (*material)->thickness : 19, Orientation::SideY);
    panel.position.x = rightmost_cabinet_end(session.project) + 20;
    session.project.panels.push_back(std::move(panel));
    select_only(session, kFreeItemIdBase + id);
    record_own_step(session);
    announce(session, translated("Panneau simple ajouté."), NoticeKind::success);
}

void delete_selected(Session& session) {
    using namespace edit_commands_detail;
    if (!session.selection) return;
    const std::uint32_t item = *session.selection;
    Project& project = session.project;
    if (item >= kFreeItemIdBase) {
        // The refresh after the change would make a finishing part again.
        if (refuse_generated_finish(session, item)) return;
        erase_by_id(project.panels, item - kFreeItemIdBase);
    } else if (item >= kPlinthIdBase) {
        erase_by_id(project.plinths, item - kPlinthIdBase);
    } else {
        const auto cabinet = std::find_if(project.cabinets.begin(), project.cabinets.end(),
                                          [&](const Cabinet& c) { return c.id == item; });
        if (cabinet == project.cabinets.end()) return;
        if (session.selected_zone) {
            if (remove_interior_part(cabinet->root.content, *session.selected_zone)) {
                session.selected_zone.reset();
                record_own_step(session);
                session.status_line = translated("Partie supprimée.");
            }
            return;
        }
        if (!session.selected_parts.empty()) {
            toggle_hide_selected(session);
            return;
        }
        project.cabinets.erase(cabinet);
        session.status_line = translated("Meuble supprimé.");
    }
    clear_selection(session);
    record_own_step(session);
}

void duplicate_selected(Session& session) {
    using namespace edit_commands_detail;
    if (!session.selection) return;
    const std::uint32_t item = *session.selection;
    Project& project = session.project;
    if (item >= kFreeItemIdBase) {
        const auto panel = std::find_if(project.panels.begin(), project.panels.end(),
                                        [&](const SimplePanel& p) { return p.id == item - kFreeItemIdBase; });
        if (panel == project.panels.end()) return;
        // A finishing part's copy would keep its mark, and the refresh would
        // take it away at once; unmarked, one of the user's own at a run's
        // end would stand for the part it copies.
        if (refuse_generated_finish(session, item)) return;
        SimplePanel copy = *panel;
        // A copy of a worktop piece is the user's own panel: marked as
        // generated, it would be taken away by the next generation as one of
        // its own.
        copy.auto_signature = 0;
        copy.id = next_item_id(project);
        copy.name = copy_name(panel->name);
        copy.position.x += 100;
        const std::uint32_t copy_item = kFreeItemIdBase + copy.id;
        project.panels.push_back(std::move(copy));
        select_only(session, copy_item);
        record_own_step(session);
        return;
    }
    if (item >= kPlinthIdBase) {
        set_status(session, translated("Les plinthes se génèrent automatiquement : elles ne se dupliquent pas."),
                   NoticeKind::failure);
        return;
    }
    const auto cabinet = std::find_if(project.cabinets.begin(), project.cabinets.end(),
                                      [&](const Cabinet& c) { return c.id == item; });
    if (cabinet == project.cabinets.end()) return;
    Cabinet copy = *cabinet;
    copy.id = next_cabinet_id(project);
    copy.name = copy_name(cabinet->name);
    const PlacementOutcome placed = place_copy(project, copy, item);
    if (placed.kind == PlacementOutcome::Kind::Failed) {
        set_status(session, placed.message, NoticeKind::failure);
        return;
    }
    const std::uint32_t copy_id = copy.id;
    project.cabinets.push_back(std::move(copy));
    select_only(session, copy_id);
    record_own_step(session);
    session.status_line = translated("Meuble dupliqué.");
}

bool refuse_generated_finish(Session& session, std::uint32_t item) {
    const Project& project = session.project;
    if (item < kFreeItemIdBase) return false;
    const bool generated = std::ranges::any_of(project.panels, [&](const SimplePanel& p) {
        return p.id == item - kFreeItemIdBase && follows_the_cabinets(project, p);
    });
    if (!generated) return false;
    set_status(session,
               translated("Les finitions suivent les meubles : une retouche à la main est remplacée au prochain "
                          "recalcul."),
               NoticeKind::failure);
    return true;
}

PlacementOutcome place_copy(const Project& project, Cabinet& copy, std::uint32_t source) {
    const bool source_present = std::any_of(project.cabinets.begin(), project.cabinets.end(),
                                            [&](const Cabinet& c) { return c.id == source; });
    if (source_present) {
        const PlacementOutcome beside = auto_place_cabinet(project, copy, {PlacementMode::NextTo{source}});
        if (beside.kind != PlacementOutcome::Kind::Failed) return beside;
    }
    return auto_place_cabinet(project, copy, {PlacementMode::Automatic{}});
}

void toggle_hide_selected(Session& session) {
    const auto toggle = [&](auto& hidden, const auto& keys) {
        if (keys.empty()) return;
        const bool all_hidden = std::all_of(keys.begin(), keys.end(), [&](const auto& k) { return hidden.contains(k); });
        for (const auto& key : keys) {
            if (all_hidden) {
                hidden.erase(key);
            } else {
                hidden.insert(key);
            }
        }
        ++session.view_revision;
    };
    if (!session.selected_parts.empty()) {
        toggle(session.hidden_parts, session.selected_parts);
        return;
    }
    std::vector<std::uint32_t> items;
    if (session.selection) items.push_back(*session.selection);
    for (std::uint32_t id : selected_cabinet_ids(session)) {
        if (std::find(items.begin(), items.end(), id) == items.end()) items.push_back(id);
    }
    // An appliance selected alone is seen in the views under its scene
    // number, as its boxes are built.
    if (const std::optional<ItemRef> object = selected_object(session); object && object->kind == ItemKind::Appliance) {
        items.push_back(kApplianceIdBase + object->id);
    }
    toggle(session.hidden_items, items);
}

std::string item_name_by_id(const Project& project, std::uint32_t id) {
    const auto name_of = [](const auto& items, std::uint32_t wanted) {
        const auto found =
            std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.id == wanted; });
        return found == items.end() ? std::string() : found->name;
    };
    if (id < kPlinthIdBase) return name_of(project.cabinets, id);
    if (id < kFreeItemIdBase) {
        const bool found = std::any_of(project.plinths.begin(), project.plinths.end(),
                                       [&](const Plinth& p) { return p.id == id - kPlinthIdBase; });
        return found ? translated("Plinthe") : std::string();
    }
    if (id < kApplianceIdBase) return name_of(project.panels, id - kFreeItemIdBase);
    return name_of(project.appliances, id - kApplianceIdBase);
}

std::string copy_name(std::string_view name) {
    const std::string suffix = " (" + translated("copie") + ")";
    if (name.ends_with(suffix)) name.remove_suffix(suffix.size());
    return std::string(name) + suffix;
}

namespace edit_commands_detail {

// Frames the 3-D view as `zoom_to_fit` says or, with `all_items`, on every
// shown item whatever the selection.
void frame_view(Session& session, bool all_items, WallDisplayMode walls) {
    SceneOptions options;
    options.hidden.insert(session.hidden_parts.begin(), session.hidden_parts.end());
    const SceneMeshes scene = build_cabinet_meshes(session.project, session.builds, options);
    std::vector<std::uint32_t> wanted;
    if (session.selection && !all_items) {
        wanted.push_back(*session.selection);
        for (std::uint32_t id : selected_cabinet_ids(session)) wanted.push_back(id);
    }
    Vec3f low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
              std::numeric_limits<float>::max()};
    Vec3f high{-low.x, -low.y, -low.z};
    bool any = false;
    const auto take = [&](const Vec3f& corner) {
        if (!std::isfinite(corner.x) || !std::isfinite(corner.y) || !std::isfinite(corner.z)) return;
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y), std::min(low.z, corner.z)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y), std::max(high.z, corner.z)};
        any = true;
    };
    // A selected appliance or decor object is framed by its own box.
    if (const std::optional<ItemRef> object = all_items ? std::nullopt : selected_object(session)) {
        if (const std::optional<ItemBox> box = item_box(session.project, scene, object->kind, object->id)) {
            for (const float x : {0.0f, box->size.x})
                for (const float y : {0.0f, box->size.y})
                    for (const float z : {0.0f, box->size.z}) take(box_point(*box, x, y, z));
        }
    } else {
        for (const SceneItem& item : scene.items) {
            if (wanted.empty()) {
                // The room is the setting the items are seen in, not one of them.
                if (item.item_id == room_item_id || session.hidden_items.contains(item.item_id)) continue;
            } else {
                if (std::find(wanted.begin(), wanted.end(), item.item_id) == wanted.end()) continue;
                if (!session.selected_parts.empty() && !session.selected_parts.contains(item.name)) continue;
            }
            for (const Vec3f& corner : item_box_corners(item)) take(corner);
        }
    }
    if (!any) return;
    session.camera.target = {(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2};
    const float dx = high.x - low.x, dy = high.y - low.y, dz = high.z - low.z;
    const float half_diagonal = std::sqrt(dx * dx + dy * dy + dz * dz) / 2;
    session.camera.distance =
        std::max(half_diagonal, 100.0f) / std::max(std::sin(session.camera.fov_y / 2), 0.1f);
    // Where every wall of the room is drawn, a camera outside the room would
    // face the nearest one and show nothing of the kitchen. The camera rises
    // until the floor under the framed items is seen over the walls, at most
    // to the view from above; seen through a window, the kitchen would stand
    // small in a wall's picture. A view that cuts the walls before the eye
    // away, or draws none, sees the kitchen at its own angles.
    if (walls != WallDisplayMode::All) return;
    const Vec3f floor_point{session.camera.target.x, low.y, session.camera.target.z};
    constexpr float pitch_step = 0.02f;
    while (session.camera.pitch < camera_pitch_limit &&
           wall_between(scene.items, camera_eye(session.camera), floor_point, true)) {
        session.camera.pitch = std::min(session.camera.pitch + pitch_step, camera_pitch_limit);
    }
}

}  // namespace edit_commands_detail

void zoom_to_fit(Session& session, WallDisplayMode walls) { edit_commands_detail::frame_view(session, false, walls); }

void frame_all_items(Session& session) { edit_commands_detail::frame_view(session, true, WallDisplayMode::All); }

}  // namespace vq

/*
 * Lays out a standard straight kitchen and furnishes rows of cabinets with what depends on them.
 * build_straight_kitchen places columns, base units and wall units, then hands the row fixtures
 * and the fridge column's id to furnish_example_kitchen. The furnishing works in stages on the
 * same project, and their order matters: dishwashers come before the plinth that is extended over
 * them, appliances before the design report that may ask for a hood, and edge matching before the
 * finishing parts.
 */
#include "examples/kitchen_assembly.h"

#include <algorithm>
#include <utility>

#include "bilan/corrections.h"
#include "bilan/design_report.h"
#include "finishing/finition_parts.h"
#include "finishing/layout_helpers.h"
#include "finishing/plinths.h"
#include "finishing/worktops.h"
#include "format/language.h"
#include "i18n/translate.h"
#include "materials/bulk_edits.h"
#include "room/appliance_additions.h"
#include "room/appliance_plinths.h"
#include "room/project_build.h"

namespace vq {

namespace kitchen_assembly {

// Ids follow the largest one in use, starting at 1. The result is only free until the next
// appliance is added, so callers ask again for each one.
std::uint32_t next_appliance_id(const Project& project) {
    std::uint32_t largest = 0;
    for (const Appliance& a : project.appliances) largest = std::max(largest, a.id);
    return largest + 1;
}

// The thickness of the first low floor cabinet's front material; 19 mm when
// the library lacks it.
double dishwasher_front_thickness(const Project& project) {
    std::string material = "Mélaminé blanc 19mm";
    for (const Cabinet& c : project.cabinets) {
        // A cabinet counts as a low floor unit when it is at most 1200 high and starts less than
        // 300 above the floor, which passes over columns and hung units. If none qualifies, the
        // default name above is looked up instead.
        if (c.height <= 1200 && c.placement.position.y < 300) {
            material = c.materials.faces;
            break;
        }
    }
    for (const PanelMaterial& panel : project.library.panels) {
        if (panel.name == material) return panel.thickness;
    }
    return 19;
}

// The 598 mm width leaves 1 mm on either side of the gap. Turned by 90° or 180°, the appliance
// extends back from its origin, hence gap + 599: for a gap at 1650 it runs from 2249 down to 1651.
Appliance dishwasher(std::uint32_t id, double gap, RowWall wall, double setback) {
    Appliance a;
    a.id = id;
    a.kind = ApplianceKind::Dishwasher;
    a.name = std::string(translate("Lave-vaisselle", current_language()));
    a.width = 598;
    a.depth = 550;
    a.height = 815;
    a.clearance.front = 600;
    a.color = Rgb{0.78f, 0.79f, 0.80f};
    a.integration = Integration::SemiIntegrable;
    // Centred in the 600 mm gap, 45 mm above the floor, `setback` off the wall.
    switch (wall) {
        case RowWall::Back:
            a.position = V3{gap + 1, 45, setback};
            break;
        case RowWall::Left:
            a.position = V3{setback, 45, gap + 599};
            a.rotation_y_deg = 90;
            break;
        case RowWall::Opposite:
            a.position = V3{gap + 599, 45, 2420 - setback};
            a.rotation_y_deg = 180;
            break;
    }
    return a;
}

}  // namespace kitchen_assembly

void build_straight_kitchen(Project& project, const KitchenMaterials& materials) {
    const std::uint32_t n = next_cabinet_id(project);
    const std::string& a = materials.fronts;
    // The columns fill 0 to 600, 600 to 1050 and 1050 to 1650, where the base row starts. They
    // must be in the project before add_base_row runs, because it picks its ids from the cabinets
    // it finds there.
    Cabinet oven = make_oven_column(n, a);
    Cabinet storage = make_storage_column(n + 1, 450, a);
    storage.placement = Placement{V3{600, 0, 0}, 0};
    Cabinet fridge = make_fridge_column(n + 2, a);
    fridge.placement = Placement{V3{1050, 0, 0}, 0};
    project.cabinets.push_back(std::move(oven));
    project.cabinets.push_back(std::move(storage));
    project.cabinets.push_back(std::move(fridge));
    using Kind = BaseRowSlot::Kind;
    const BaseRowSlot slots[] = {{Kind::DishwasherGap, 600},
                                 {Kind::SinkBase, 800},
                                 {Kind::DrawerBase, 900},
                                 {Kind::HobBase, 600},
                                 {Kind::DrawerBase, 450}};
    const RowFixtures fixtures = add_base_row(project, RowWall::Back, 1650, slots, a);
    // These three units end at 1650 + 2300 = 3950, just where the hob base starts. The next one
    // begins at 4550, leaving the 600 mm above the hob free; both rows end at 5000.
    const double wall_widths[] = {800, 750, 750};
    add_wall_row(project, false, 1650, wall_widths, materials.wall_cabinets);
    const double over_drawers[] = {450};
    add_wall_row(project, false, 4550, over_drawers, materials.wall_cabinets);
    furnish_example_kitchen(project, std::span(&fixtures, 1), n + 2, RowWall::Back, a);
}

void furnish_example_kitchen(Project& project, std::span<const RowFixtures> rows, std::uint32_t fridge_column,
                             RowWall wall, const std::string& material) {
    using namespace kitchen_assembly;
    for (const RowFixtures& row : rows) {
        if (!row.dishwasher_gap) continue;
        // The setback shrinks as the cabinet fronts get thicker: a 19 mm front gives 30 − 19 = 11
        // mm, and from 30 mm on it is 0.
        const double setback = std::max(30 - dishwasher_front_thickness(project), 0.0);
        project.appliances.push_back(dishwasher(next_appliance_id(project), *row.dishwasher_gap, wall, setback));
    }

    // Any earlier plinths are dropped, so furnishing replaces them instead of adding a second one
    // numbered 1.
    project.plinths.clear();
    if (auto plinth = generate_plinths(1, project.cabinets, material, 19, 50)) {
        extend_plinth_over_dishwashers(project.appliances, *plinth);
        project.plinths.push_back(std::move(*plinth));
    }
    generate_worktops(project, "Plan de travail stratifié bois 38mm", 20, 0);

    // A refused placement (no such cabinet, no room in it) leaves that appliance out.
    for (const RowFixtures& row : rows) {
        if (row.sink_base) {
            Appliance sink;
            sink.id = next_appliance_id(project);
            sink.kind = ApplianceKind::Sink;
            sink.name = std::string(translate("Évier 1 bac", current_language()));
            sink.cutout = std::pair{580.0, 480.0};
            sink.width = 600;
            sink.depth = 500;
            sink.height = 200;
            sink.position = V3{0, 710, 0};
            sink.color = Rgb{0.78f, 0.79f, 0.80f};
            (void)add_appliance_with_assistant(project, std::move(sink), *row.sink_base);
        }
        if (row.hob_base) (void)add_appliance_of_kind(project, ApplianceKind::Hob, *row.hob_base);
    }
    (void)add_appliance_of_kind(project, ApplianceKind::FridgeBuiltIn, fridge_column);
    // The ids are collected first because adding an appliance may change the project while its
    // cabinets are being walked. The name must match exactly and untranslated, as make_oven_column
    // sets it; a renamed column gets no oven.
    std::vector<std::uint32_t> ovens;
    for (const Cabinet& c : project.cabinets) {
        if (c.name == "Colonne four") ovens.push_back(c.id);
    }
    for (const std::uint32_t id : ovens) (void)add_appliance_of_kind(project, ApplianceKind::Oven, id);

    const std::vector<CabinetBuild> builds = build_item_parts(project);
    // The report is made once, after the other appliances are in, and only its hood fixes are
    // applied; other findings are left as they are.
    for (const auto& [finding, fix] : build_bilan(project, builds)) {
        if (fix.kind == FixAction::AddHood) apply_bilan_fix(project, finding.object_id, finding.zone, fix);
    }

    project.finitions.corniche = false;
    project.finitions.cache_lumiere = false;
    std::vector<std::uint32_t> ids;
    for (const Cabinet& c : project.cabinets) ids.push_back(c.id);
    for (const std::uint32_t id : ids) match_cabinet_edges(project, id);
    // The finishing parts are regenerated last, with the two options switched off above, the
    // matched edges and this switch already in place.
    project.finitions.actif = true;
    regenerate_finitions(project);
}

}  // namespace vq

/*
 * Compares values in a project's hardware library with former defaults written out here, replaces
 * those that still match, and returns what changed as corrections. Some functions only read the
 * project and report; the migrating ones change the library first and then walk the cabinets,
 * which they leave unaltered. Whether a cabinet is concerned is decided through its drawers: each
 * is resolved to a library system and a property is tested on the result. The functions share
 * constants and helpers but no mutable state.
 */
#include "project/drawer_migrations.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>
#include <string_view>
#include <variant>

#include "construction/drawer_systems.h"
#include "construction/free_part_helpers.h"
#include "construction/interior_tree.h"
#include "format/language.h"
#include "format/number.h"
#include "format/text_ops.h"
#include "i18n/compound.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "materials/library_updates.h"
#include "model/hardware_defaults.h"
#include "model/project.h"
#include "panic.h"

namespace vq {

namespace {

constexpr std::string_view ball_bearing_system = "Coulisse à billes";
constexpr std::string_view metal_box_system = "Coffre métal préfabriqué";
constexpr std::string_view standard_runner = "Coulisses de tiroir (paire)";

constexpr double former_ball_bearing_clearance = 12.5;
constexpr double current_ball_bearing_clearance = 13;

// Compared as whole lists, order included: a system whose heights differ from the former list by a
// single value counts as adjusted and keeps them.
const std::vector<double> former_metal_side_heights{70, 90, 120, 150, 180, 200};
const std::vector<double> current_metal_side_heights{69, 84, 116, 167, 199};

// The three values are matched and replaced together, so a runner never ends up with a mix of
// former and current ones.
struct FrontHole {
    double edge;
    double diameter;
    double depth;
};
constexpr FrontHole former_front_hole{32, 8, 11};
constexpr FrontHole current_front_hole{15.5, 10, 12};

// The preparation that the built-in undermount system ships with.
UndermountPrep current_undermount() {
    // The first built-in system with a preparation decides. The undermount migration calls this
    // before looking at the project, so a catalogue without such a system panics even for a
    // project that has no undermount drawers.
    for (const DrawerSystemDef& system : default_drawer_systems()) {
        if (system.undermount) return *system.undermount;
    }
    panic("built-in undermount drawer system missing");
}

// The notch and hook of earlier versions; the other four values were not stored then.
bool is_former_undermount(const UndermountPrep& p) {
    // Exact comparison of six values: one adjusted value, say a hook edge of 12 instead of 11, is
    // enough for the preparation to count as the user's own.
    return p.notch_width == 25 && p.notch_height == 12 && p.hook_diameter == 6 && p.hook_depth == 10 &&
           p.hook_edge == 11 && p.hook_height == 10;
}

// The drawer systems of a cabinet's drawers, in tree order (one per drawer).
std::vector<DrawerSystemDef> cabinet_drawer_systems(const Cabinet& cabinet, std::span<const DrawerSystemDef> systems) {
    std::vector<DrawerSystemDef> found;
    for (const Drawer* drawer : collect_drawers(cabinet.root)) {
        // The box kind stored in the drawer takes part in the lookup along with the system's name.
        const bool metal = std::holds_alternative<DrawerSystem::Prefab>(drawer->system.value);
        // Systems are stored by value, so the list does not point into the library.
        found.push_back(find_drawer_system(systems, drawer->slide_system, metal));
    }
    return found;
}

template <class Property>
bool uses_system(const Cabinet& cabinet, std::span<const DrawerSystemDef> systems, Property property) {
    // A cabinet without drawers gives an empty list, for which this is false whatever the
    // property.
    return std::ranges::any_of(cabinet_drawer_systems(cabinet, systems), property);
}

// "{} ({} mm)" with a material and its thickness, 19 when the library does not hold it.
std::string material_with_thickness(std::span<const PanelMaterial> panels, const std::string& name) {
    const PanelMaterial* panel = find_panel_material(panels, name);
    return fill_placeholders("{} ({} mm)", {name, format_number(panel ? panel->thickness : 19)});
}

// Plain shortest form with a point, whatever the language.
std::string plain_number(double value) {
    char buffer[32];
    // The shortest form of a double takes at most 24 characters, so the buffer always suffices and
    // the error code needs no check.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Shows four of the preparation's values: notch width and height, then hook edge and hook height.
// The former defaults read "25 × 12 ; 11 ; 10".
std::string undermount_text(const UndermountPrep& p) {
    return fill_placeholders("{} × {} ; {} ; {}", {plain_number(p.notch_width), plain_number(p.notch_height),
                                                   plain_number(p.hook_edge), plain_number(p.hook_height)});
}

std::string number_list(const std::vector<double>& values) {
    std::vector<std::string> texts;
    for (double v : values) texts.push_back(format_number(v));
    return join_with_separator(texts, ", ");
}

}  // namespace

bool any_cabinet_has_drawers(const Project& project) {
    return std::ranges::any_of(project.cabinets, [](const Cabinet& c) { return !collect_drawers(c.root).empty(); });
}

std::optional<std::string> drawer_bottom_notice(const Project& project) {
    const std::span<const PanelMaterial> panels = project.library.panels;
    std::size_t count = 0;
    double thickest = 0;
    for (const Cabinet& cabinet : project.cabinets) {
        if (cabinet.materials.drawer_bottom || collect_drawers(cabinet.root).empty()) continue;
        // A box material that the library does not hold is counted as 19 mm, hence as too thick
        // for a bottom.
        double thickness = 19;
        if (const PanelMaterial* inner = find_panel_material(panels, cabinet.materials.drawer_inner)) {
            // Thin box materials already made acceptable bottoms.
            if (!(inner->thickness > 12)) continue;
            thickness = inner->thickness;
        }
        ++count;
        // For drawer materials of 10, 16 and 19 mm, the first cabinet is skipped, the count ends
        // at 2 and the thickest at 19.
        thickest = std::max(thickest, thickness);
    }
    if (count == 0) return std::nullopt;
    return fill_placeholders(
        translate("Fonds de tiroir de {} meuble(s) : ils étaient débités dans le matériau du coffre ({} mm) ; ils "
                  "passent en mélaminé blanc 16 mm (coffre préfabriqué) ou 10 mm (coffre en bois), en rainure. "
                  "Réglage : Propriétés → Matériaux et chants → Fond de tiroir.",
                  current_language()),
        {std::to_string(count), format_number(thickest)});
}

std::vector<Correction> drawer_box_corrections(const Project& project) {
    const std::span<const PanelMaterial> panels = project.library.panels;
    const std::span<const DrawerSystemDef> systems = project.library.hardware.drawer_systems;
    std::vector<Correction> corrections;
    for (const Cabinet& cabinet : project.cabinets) {
        if (cabinet.materials.drawer_box) continue;
        if (!uses_system(cabinet, systems, [](const DrawerSystemDef& s) { return !s.metal_box; })) continue;
        const std::string& inner = cabinet.materials.drawer_inner;
        const PanelMaterial* panel = find_panel_material(panels, inner);
        // A material missing from the library has no thickness to compare, so its cabinet is
        // reported rather than skipped.
        if (panel && std::fabs(panel->thickness - 16) <= 1e-6) continue;
        // The sibling is only named in the report; the project is const here and the cabinet's box
        // material stays unset.
        const std::string box = find_material_in_thickness(panels, inner, 16);
        corrections.push_back({.object = cabinet.name,
                               .field = translated("Matériau du coffre de tiroir (drawer_box)"),
                               .read = material_with_thickness(panels, inner),
                               .kept = material_with_thickness(panels, box)});
    }
    return corrections;
}

std::vector<Correction> migrate_undermount_prep(Project& project) {
    const UndermountPrep current = current_undermount();
    std::vector<Correction> corrections;
    for (DrawerSystemDef& system : project.library.hardware.drawer_systems) {
        // Preparations equal to the current one in every value need neither change nor report.
        if (!system.undermount || *system.undermount == current) continue;
        UndermountPrep& prep = *system.undermount;
        // Taken before the assignment below, since `prep` refers to the library's own record and
        // would already show the new values afterwards.
        const std::string read = undermount_text(prep);
        // This wording stands for adjusted preparations, which are left as they are: their read
        // and kept texts come out the same.
        std::string_view field = "Encoche et crochet de coulisse invisible : cotes réglées conservées, à vérifier";
        if (is_former_undermount(prep)) {
            prep = current;
            field = "Encoche et crochet de coulisse invisible";
        }
        corrections.push_back(
            {.object = translate_compound(system.name, current_language()), .field = translated(field), .read = read, .kept = undermount_text(prep)});
    }

    // Cabinets are listed even when no preparation changed above, because the cutting of the box
    // itself differs.
    const std::span<const DrawerSystemDef> systems = project.library.hardware.drawer_systems;
    for (const Cabinet& cabinet : project.cabinets) {
        if (!uses_system(cabinet, systems, [](const DrawerSystemDef& s) { return s.undermount.has_value(); })) continue;
        corrections.push_back({.object = cabinet.name,
                               .field = translated("Coffres sur coulisse invisible : débit modifié"),
                               .read = translated("dos posé sur le fond, côtés encochés"),
                               .kept = translated("dos encoché, fond en rainure sur quatre côtés")});
    }
    return corrections;
}

std::vector<Correction> migrate_ball_bearing_clearance(Project& project) {
    std::vector<DrawerSystemDef>& systems = project.library.hardware.drawer_systems;
    const auto system =
        std::ranges::find_if(systems, [](const DrawerSystemDef& s) { return s.name == ball_bearing_system; });
    // Only the first system of that name is looked at. A clearance other than 12.5, such as 12 or
    // 13, ends the migration here without listing any cabinet; the negated test makes a NaN end it
    // too.
    if (system == systems.end() || !(std::fabs(system->side_clearance - former_ball_bearing_clearance) <= 1e-6)) {
        return {};
    }
    system->side_clearance = current_ball_bearing_clearance;

    const std::string read = format_number(former_ball_bearing_clearance);
    const std::string kept = format_number(current_ball_bearing_clearance);
    std::vector<Correction> corrections{{.object = translated(ball_bearing_system),
                                         .field = translated("Jeu par côté du coffre sur coulisse à billes"),
                                         .read = read,
                                         .kept = kept}};
    for (const Cabinet& cabinet : project.cabinets) {
        // Tests the name and not the clearance, which has just been changed. With two cabinets of
        // which one uses the system, two corrections result: one for the system and one for that
        // cabinet.
        if (!uses_system(cabinet, systems, [](const DrawerSystemDef& s) { return s.name == ball_bearing_system; })) {
            continue;
        }
        corrections.push_back({.object = cabinet.name,
                               .field = translated("Coffres sur coulisse à billes : débit modifié"),
                               .read = read,
                               .kept = kept});
    }
    return corrections;
}

std::vector<Correction> migrate_metal_boxes(Project& project) {
    HardwareLibrary& hardware = project.library.hardware;
    const auto is_metal = [](const DrawerSystemDef& s) { return s.metal_box; };
    // Decides only whether the library changes are reported. The heights and the front hole are
    // updated even when no cabinet uses a metal box, so a drawer added later gets the current
    // values.
    const bool metal_in_use = std::ranges::any_of(
        project.cabinets, [&](const Cabinet& c) { return uses_system(c, hardware.drawer_systems, is_metal); });
    std::vector<Correction> corrections;

    // Name and heights are tested together, so a system of that name with adjusted heights is
    // passed over and the search goes on.
    const auto system = std::ranges::find_if(hardware.drawer_systems, [](const DrawerSystemDef& s) {
        return s.name == metal_box_system && s.side_heights == former_metal_side_heights;
    });
    if (system != hardware.drawer_systems.end()) {
        system->side_heights = current_metal_side_heights;
        if (metal_in_use) {
            corrections.push_back({.object = translated(metal_box_system),
                                   .field = translated("Hauteurs de coffre métal"),
                                   .read = number_list(former_metal_side_heights),
                                   .kept = number_list(current_metal_side_heights)});
        }
    }

    const auto runner =
        std::ranges::find_if(hardware.runners, [](const RunnerDef& r) { return r.name == standard_runner; });
    // All three values must still be the former ones: a hole at 32 with diameter 8 but depth 12 is
    // left alone. Unlike the search for heights, only the first runner of that name is considered.
    if (runner != hardware.runners.end() && runner->front_hole_edge == former_front_hole.edge &&
        runner->front_hole_diameter == former_front_hole.diameter &&
        runner->front_hole_depth == former_front_hole.depth) {
        runner->front_hole_edge = current_front_hole.edge;
        runner->front_hole_diameter = current_front_hole.diameter;
        runner->front_hole_depth = current_front_hole.depth;
        if (metal_in_use) {
            // Diameter and depth are spelled out by hand here and must follow the front hole
            // constants if those change; the new edge distance is not shown.
            corrections.push_back({.object = translated(standard_runner),
                                   .field = translated("Perçage de façade de coffre métal"),
                                   .read = "Ø8 × 11",
                                   .kept = "Ø10 × 12"});
        }
    }

    for (const Cabinet& cabinet : project.cabinets) {
        if (!uses_system(cabinet, hardware.drawer_systems, is_metal)) continue;
        // A cabinet with its own bottom material shows that name on both sides, as its choice is
        // unchanged; the two thicknesses appear only when none is set.
        const std::optional<std::string>& bottom = cabinet.materials.drawer_bottom;
        corrections.push_back({.object = cabinet.name,
                               .field = translated("Coffres métal : débit modifié"),
                               .read = bottom ? *bottom : "8 mm",
                               .kept = bottom ? *bottom : "16 mm"});
    }
    return corrections;
}

}  // namespace vq

/*
 * Builds starting records by plain assignment, with no check of the values and no way to fail.
 * new_cabinet fills in a whole Cabinet, and both functions begin their fittings from
 * default_fitting_style, so a change to that default reaches new cabinets and the screw variant
 * alike.
 */
#include "templates/new_cabinet.h"

#include <utility>

#include "format/language.h"
#include "i18n/translate.h"

namespace vq {

Cabinet new_cabinet(std::string name, double width, double height, double depth) {
    Cabinet c;
    c.id = 1;
    c.name = std::move(name);
    c.width = width;
    c.height = height;
    c.depth = depth;
    c.plinth_elevation = 0;
    c.front_recess = 19;
    c.priority = CarcassPriority::SidesOver;
    c.back.value = BackStyle::Grooved{.setback = 10, .groove_play = 0.5, .overlap = 10, .from_material = true};
    // The material and edge band names are stored as written, whatever the interface language,
    // unlike the root's label. Designated initialisers must follow the declaration order of the
    // struct, so reordering its fields stops this from compiling.
    c.materials = MaterialStyle{.body = "Mélaminé blanc 19mm",
                                .back = "Mélaminé blanc 8mm",
                                .faces = "Mélaminé gris clair 19mm",
                                .drawer_inner = "Mélaminé blanc 19mm",
                                .plinth = "Mélaminé gris clair 19mm",
                                .drawer_bottom = std::nullopt,
                                .drawer_box = std::nullopt,
                                .shelves = std::nullopt};
    c.edges = EdgeStyle{.body_front = "Chant ABS blanc 1mm",
                        .faces = "Chant ABS gris clair 2mm",
                        .band_rear_of_top_bottom = true,
                        .sides_all_round = true,
                        .inner = std::nullopt,
                        .hidden = std::nullopt};
    c.separators = SeparatorStyle{.fixed_rear_clearance = 18,
                                  .mobile_front_setback = 10,
                                  .fixed_front_setback = 0,
                                  .mobile_side_play = std::nullopt,
                                  .shelf_load = std::nullopt,
                                  .shelf_stiffener = false};
    c.doors = DoorStyle{.overlay_gap = 3, .inset_gap = 3, .leaf_gap = 3};
    c.drawer_fronts = DrawerFrontStyle{.outer_gap = 1.5,
                                       .between_gap = 3,
                                       .bottom_fixing = DrawerBottomFixing::Grooved,
                                       .bottom_groove_depth = 8,
                                       .bottom_groove_height = 12};
    // The root is a single Leaf whose front is not a drawer list, so collect_drawers finds nothing
    // in it and set_cabinet_runner merely records a known runner on such a cabinet.
    Leaf leaf;
    leaf.mobile_shelves = 0;
    leaf.front.value = LeafFront::Open{};
    // The id 1 agrees with renumber_zones, which numbers the root first.
    c.root = Zone{.id = 1, .label = std::string(translate("Meuble", current_language())), .content = leaf};
    c.placement = Placement{.position = {0, 0, 0}, .rotation_y_deg = 0};
    c.cut_oversize = 0;
    c.fittings = default_fitting_style();
    c.roof.value = Roof::Flat{};
    c.corner = std::nullopt;
    c.reserve_front = false;
    c.back_split = false;
    c.back_grain_across = false;
    return c;
}

FittingStyle screw_fitting_style() {
    // Starting from the default keeps the settings not named here in step with it.
    FittingStyle style = default_fitting_style();
    style.fastener = "Vis d'assemblage Ø7×50";
    style.alignment_dowel = true;
    style.shelf_pin_row = 5;
    return style;
}

}  // namespace vq

/*
 * Builds ready-made cabinets: cabinet_from_template starts from new_cabinet, sets the id, plinth
 * and fittings, then gives the cabinet a zone tree and the settings its kind needs. A tree is made
 * of leaves (shelves, front, rail) joined by splits, whose parts have either a fixed size or a
 * weight. Small builders make the leaves, drawers and wardrobe bays, and the switch puts them
 * together. Zone ids are written by hand, so a new zone needs a number not yet used in its tree.
 */
#include "templates/cabinet_templates.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "format/language.h"
#include "i18n/translate.h"

namespace vq {

namespace {

struct TemplateName {
    std::string_view key;
    std::string_view label;
};

// Indexed by the numeric value of CabinetTemplate: the rows must stay in the order of its
// enumerators, or keys and labels go to the wrong kind.
constexpr std::array<TemplateName, cabinet_template_count> kTemplateNames{{
    {"empty", "Caisson vide"},
    {"base_doors", "Meuble bas à portes"},
    {"base_drawers", "Meuble bas à tiroirs"},
    {"wall", "Meuble haut"},
    {"column", "Colonne"},
    {"bookcase", "Bibliothèque"},
    {"base_two_bays", "Meuble bas deux compartiments"},
    {"corner", "Meuble d'angle en L"},
    {"sloped", "Meuble sous pente"},
    {"sliding_wardrobe", "Armoire à portes coulissantes"},
    {"oven_column", "Colonne four"},
}};

// Translates at the time of the call: the zone stores the resulting text, so a later change of
// language does not reach it.
std::string label_of(std::string_view french) { return std::string(translate(french, current_language())); }

Leaf open_leaf(std::uint32_t shelves = 0) {
    Leaf leaf;
    leaf.mobile_shelves = shelves;
    return leaf;
}

Leaf door_leaf(bool double_door, HingeSide side, std::uint32_t shelves) {
    Leaf leaf = open_leaf(shelves);
    Door door;
    door.double_door = double_door;
    door.hinge_side = side;
    leaf.front.value = door;
    return leaf;
}

Part part_of(PartSize::Fixed size, Zone zone) { return Part{PartSize{size}, std::move(zone)}; }
Part part_of(PartSize::Weight size, Zone zone) { return Part{PartSize{size}, std::move(zone)}; }

// One shelf fewer than the whole steps that fit, but at least 1: 1962 / 300 holds 6 steps, so 5
// shelves; 500 / 300 holds 1 step and still gives 1 shelf.
std::uint32_t shelf_count(double inner, double step) {
    const double n = std::clamp(std::floor(inner / step), 0.0, 4294967295.0);
    // Converting NaN or an out-of-range double to an integer is undefined, hence the clamp above
    // and the NaN test here. The test on count below keeps 0 - 1 from wrapping round.
    const auto count = static_cast<std::uint32_t>(std::isnan(n) ? 0 : n);
    return std::max<std::uint32_t>(1, count > 0 ? count - 1 : 0);
}

}  // namespace

// Limits first, then rounds down; as 250 and 650 are themselves multiples of 50, rounding cannot
// leave the range. A depth of 580 gives 520, then 500; a depth of 300 gives 240, raised to 250.
double prefab_runner_length(double depth) {
    const double c = std::floor(std::min(650.0, std::max(250.0, depth - 60)));
    return 50 * std::floor(c / 50);
}

Drawer prefab_drawer(double depth) {
    Drawer drawer;
    drawer.system.value = DrawerSystem::Prefab{prefab_runner_length(depth), 79, 60};
    return drawer;
}

std::string_view cabinet_template_key(CabinetTemplate kind) {
    // at() throws std::out_of_range for a value outside the table.
    return kTemplateNames.at(static_cast<std::size_t>(kind)).key;
}

std::string_view cabinet_template_label(CabinetTemplate kind) {
    return kTemplateNames.at(static_cast<std::size_t>(kind)).label;
}

bool is_wall_unit_template(CabinetTemplate kind) { return kind == CabinetTemplate::wall; }

Zone make_zone(std::uint32_t id, std::string label, ZoneContent content) {
    return Zone{id, std::move(label), std::move(content)};
}

// Uses three ids: id for the split, id + 1 for the hanging space, id + 2 for the hat shelf. The
// content is always a Split, which the sliding wardrobe relies on. Parts are stacked from the
// bottom up, and the hanging space takes what the fixed hat height leaves.
Zone wardrobe_zone(double hat_height, std::uint32_t id, std::string label) {
    Leaf hanging = open_leaf();
    hanging.rail = HangingRail{};
    Split split;
    split.axis = SplitAxis::Stacked;
    split.parts.push_back(part_of(PartSize::Weight{1.0}, make_zone(id + 1, label_of("Penderie"), hanging)));
    split.parts.push_back(part_of(PartSize::Fixed{hat_height}, make_zone(id + 2, label_of("Chapelière"), open_leaf())));
    return make_zone(id, std::move(label), std::move(split));
}

std::vector<Drawer> equal_drawers(int first, int end, double depth, double a, double b) {
    std::vector<Drawer> drawers;
    for (int i = first; i < end; ++i) {
        Drawer drawer = prefab_drawer(depth);
        // Half of the space less 4, rounded down: for a = 692 and b = 19, 355.5 - 4 = 351.5 gives
        // 351.
        drawer.front_height = std::floor((a + b) / 2 - 4);
        drawers.push_back(std::move(drawer));
    }
    return drawers;
}

Cabinet cabinet_from_template(CabinetTemplate kind, std::uint32_t id, std::string name, double width, double height,
                              double depth, double plinth) {
    Cabinet c = new_cabinet(std::move(name), width, height, depth);
    c.fittings = screw_fitting_style();
    c.id = id;
    c.plinth_elevation = plinth;
    const double w = width, h = height, p = plinth;
    const double m = h - p - 38;
    // Exactly 500 still gets a single door.
    const bool pair = w > 500;
    const std::string root_label = label_of("Meuble");
    switch (kind) {
        case CabinetTemplate::empty:
            c.root = make_zone(1, root_label, open_leaf());
            break;
        case CabinetTemplate::wall:
            // Only the shelf load differs from the base unit with doors, whose case builds the
            // rest.
            c.separators.shelf_load = ShelfLoad::Dishes;
            [[fallthrough]];
        case CabinetTemplate::base_doors:
            c.root = make_zone(1, root_label, door_leaf(pair, HingeSide::Right, 1));
            break;
        case CabinetTemplate::base_drawers: {
            const double g1 = c.drawer_fronts.outer_gap, g2 = c.drawer_fronts.between_gap;
            // A third of the height left after the gaps, rounded down to a half: 700 gives
            // floor(466.67) / 2 = 233. The first drawer gets no height of its own, so it stays
            // automatic.
            const double f = std::floor(2 * (h - p - 2 * g1 - 2 * g2) / 3) / 2;
            Leaf leaf = open_leaf();
            std::vector<Drawer> drawers(3, prefab_drawer(depth));
            drawers[1].front_height = f;
            drawers[2].front_height = f;
            leaf.front.value = std::move(drawers);
            c.root = make_zone(1, root_label, std::move(leaf));
            break;
        }
        case CabinetTemplate::column: {
            Split split;
            split.axis = SplitAxis::Stacked;
            // The lower part is fixed and the upper one takes the rest: with m = 1962, floor(1943
            // × 0.55) = 1068.
            split.parts.push_back(part_of(PartSize::Fixed{std::floor((m - 19) * 0.55)},
                                          make_zone(2, label_of("Bas"), door_leaf(pair, HingeSide::Right, 1))));
            split.parts.push_back(
                part_of(PartSize::Weight{1.0}, make_zone(3, label_of("Haut"), door_leaf(pair, HingeSide::Right, 2))));
            c.root = make_zone(1, root_label, std::move(split));
            break;
        }
        case CabinetTemplate::bookcase:
            c.separators.shelf_load = ShelfLoad::Books;
            c.root = make_zone(1, root_label, open_leaf(shelf_count(m, 300)));
            break;
        case CabinetTemplate::base_two_bays: {
            Split split;
            split.axis = SplitAxis::SideBySide;
            split.parts.push_back(
                part_of(PartSize::Weight{1.0}, make_zone(2, label_of("Gauche"), door_leaf(false, HingeSide::Left, 1))));
            split.parts.push_back(part_of(PartSize::Weight{1.0},
                                          make_zone(3, label_of("Droite"), door_leaf(false, HingeSide::Right, 1))));
            c.root = make_zone(1, root_label, std::move(split));
            break;
        }
        case CabinetTemplate::corner: {
            c.depth = w;
            // Reads the depth argument, not c.depth, which has just become the width. For a depth
            // of 580, a width of 900 limits both arms to 540, while a width of 1000 leaves them at
            // 580.
            const double arm = std::min(depth, 0.6 * w);
            c.corner = CornerSpec{arm, arm, 1, true, false};
            c.back.value = BackStyle::Applied{};
            c.fittings.hinge = "Charnière à cuvette Ø35, ouverture 155°";
            c.root = make_zone(1, root_label, open_leaf());
            break;
        }
        case CabinetTemplate::sloped:
            c.root = make_zone(1, root_label, door_leaf(pair, HingeSide::Right, 1));
            // The upper limit is applied last and wins, so the low side stays at least 1 under the
            // height. A height of 2000 on a plinth of 100 gives 1200.
            c.roof.value = Roof::Slope{RoofLowSide::Left, std::min(std::max(0.6 * h, p + 58), h - 1)};
            break;
        case CabinetTemplate::sliding_wardrobe: {
            c.separators.fixed_front_setback = 45;
            // k is the number of hanging bays beside the shelf bay; 0 means one wardrobe zone
            // without a shelf bay.
            const int k = w > 2400 ? 2 : w > 1200 ? 1 : 0;
            const Sliding doors{k == 2 ? 3u : 2u, 20, std::nullopt, std::nullopt};
            const double hat = std::floor(std::min(350.0, std::max(150.0, 0.15 * m)));
            if (k == 0) {
                c.root = wardrobe_zone(hat, 1, root_label);
                std::get<Split>(c.root.content).sliding = doors;
                c.separators.shelf_stiffener = w - 38 > 900;
            } else {
                // Leaves 900 for each hanging bay, then holds the shelf bay within 400 to 900. A
                // width of 1500 gives 543, and 2000 gives 1043, cut to 900.
                const double bay = std::floor(std::min(900.0, std::max(400.0, w - 38 - 19 * k - 900 * k)));
                Split split;
                split.axis = SplitAxis::SideBySide;
                split.sliding = doors;
                // This zone uses ids 2 to 4, so the shelf bay starts at 5.
                split.parts.push_back(part_of(PartSize::Weight{1.0}, wardrobe_zone(hat, 2, label_of("Penderie"))));
                split.parts.push_back(
                    part_of(PartSize::Fixed{bay}, make_zone(5, label_of("Étagères"), open_leaf(shelf_count(m, 350)))));
                if (k == 2) {
                    Leaf double_rail = open_leaf();
                    double_rail.rail = HangingRail{std::nullopt, true};
                    split.parts.push_back(
                        part_of(PartSize::Weight{1.0}, make_zone(6, label_of("Penderie double"), double_rail)));
                }
                c.root = make_zone(1, root_label, std::move(split));
                // Width of one hanging bay once the shelf bay is limited: 1043 for a width of
                // 2000, so a stiffener; exactly 900 for 1500, so none. k is at least 1 here.
                const double hanging = (w - 38 - 19 * k - bay) / k;
                c.separators.shelf_stiffener = hanging > 900;
            }
            c.back_split = w > 1200;
            break;
        }
        case CabinetTemplate::oven_column: {
            const double rest = m - 595 - 38;
            // Too little height around the 595 opening: the cabinet becomes a plain one with
            // doors.
            if (rest < 500) {
                c.root = make_zone(1, root_label, door_leaf(pair, HingeSide::Right, 1));
                break;
            }
            // Aims at 830 - p - 38 but keeps at least 150 for the upper part, and never goes under
            // 150 itself. With h = 2100 and p = 100, rest is 1329 and lower is min(692, 1179) =
            // 692.
            const double lower = std::floor(std::max(std::min(830 - p - 38, rest - 150), std::min(rest, 150.0)));
            Leaf drawers = open_leaf();
            drawers.front.value = equal_drawers(0, 2, depth, lower, 19);
            Split split;
            split.axis = SplitAxis::Stacked;
            split.parts.push_back(part_of(PartSize::Fixed{lower}, make_zone(2, label_of("Bas"), std::move(drawers))));
            split.parts.push_back(part_of(PartSize::Fixed{595}, make_zone(3, label_of("Four"), open_leaf())));
            split.parts.push_back(
                part_of(PartSize::Weight{1.0}, make_zone(4, label_of("Haut"), door_leaf(pair, HingeSide::Right, 1))));
            c.root = make_zone(1, root_label, std::move(split));
            break;
        }
    }
    return c;
}

}  // namespace vq

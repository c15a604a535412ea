/*
 * Makes the cabinets and zones that the examples share and lays them out in rows. The row
 * functions take each new id from the project, build from a template, set materials, place the
 * cabinet and append it before going on, so the next id takes it into account. The fridge and
 * storage columns instead go through column_on_new_cabinet, which stacks given parts on a fresh
 * cabinet. Widths add up along a row coordinate that place_in_row turns into a position and
 * rotation for the wall.
 */
#include "examples/standard_cabinets.h"

#include <algorithm>
#include <utility>

#include "format/language.h"
#include "i18n/translate.h"
#include "model/bilan_finding.h"
#include "templates/cabinet_templates.h"
#include "templates/new_cabinet.h"

namespace vq {

namespace standard_cabinets {

// A stack that already has a drawer without a height is left as it is, so running the pass twice
// changes nothing more. The empty test is needed because all_of is true for an empty list and
// front() would then be invalid.
void first_drawer_automatic(Leaf& leaf) {
    auto* drawers = std::get_if<std::vector<Drawer>>(&leaf.front.value);
    if (!drawers || drawers->empty()) return;
    if (std::ranges::all_of(*drawers, [](const Drawer& d) { return d.front_height.has_value(); })) {
        drawers->front().front_height.reset();
    }
}

// Row placement of a cabinet `width` wide at row position x.
void place_in_row(Cabinet& c, RowWall wall, double x, double y) {
    // A turned cabinet extends back from its origin, so the origin goes at the far end of its
    // slot: at x 1000 and 800 wide, Left puts it at z 1800 and Opposite at x 1800.
    switch (wall) {
        case RowWall::Back:
            c.placement = Placement{V3{x, y, 0}, 0};
            break;
        case RowWall::Left:
            c.placement = Placement{V3{0, y, x + c.width}, 90};
            break;
        case RowWall::Opposite:
            c.placement = Placement{V3{x + c.width, y, 2420}, 180};
            break;
    }
}

Cabinet column_on_new_cabinet(std::string_view name, std::uint32_t id, double width, std::vector<Part> parts,
                              std::string_view material) {
    // The empty zone only fills the parameter; the real root replaces it below.
    Cabinet c = cabinet_with_root_zone(std::string(name), id, width, 2250, 600, 150, Zone{});
    Split split;
    split.axis = SplitAxis::Stacked;
    split.parts = std::move(parts);
    c.root = make_zone(1, translated("Meuble"), std::move(split));
    apply_example_materials(c, material);
    return c;
}

}  // namespace standard_cabinets

std::vector<std::uint32_t> next_cabinet_ids(const Project& project, std::size_t count) {
    // 64 bits keep largest + count from wrapping when an id is close to the 32-bit limit.
    std::uint64_t largest = 0;
    for (const Cabinet& c : project.cabinets) largest = std::max<std::uint64_t>(largest, c.id);
    std::vector<std::uint32_t> ids;
    ids.reserve(count);
    // The last new id, largest + count, must itself stay below the base. With 5 as the largest and
    // two ids wanted, the result is 6 and 7.
    if (largest + count < kPlinthIdBase) {
        for (std::uint64_t id = largest + 1; id <= largest + count; ++id) ids.push_back(static_cast<std::uint32_t>(id));
        return ids;
    }
    std::vector<std::uint32_t> used;
    used.reserve(project.cabinets.size());
    for (const Cabinet& c : project.cabinets) used.push_back(c.id);
    // binary_search below needs the ids sorted.
    std::ranges::sort(used);
    // Takes the gaps from 1 upwards: with 1, 2 and 4 in use, two new ids are 3 and 5. The id wraps
    // to 0 after the last 32-bit value, which ends the loop, so fewer than `count` ids can come
    // back.
    for (std::uint32_t id = 1; ids.size() < count && id != 0; ++id) {
        if (!std::ranges::binary_search(used, id)) ids.push_back(id);
    }
    return ids;
}

std::uint32_t next_cabinet_id(const Project& project) { return next_cabinet_ids(project, 1).front(); }

void apply_example_materials(Cabinet& cabinet, std::string_view material) {
    cabinet.materials.faces = material;
    cabinet.materials.plinth = material;
    cabinet.materials.body = "Mélaminé blanc 19mm";
}

void auto_first_drawer_height(Part& part) { auto_first_drawer_height(part.zone); }

// Goes down through splits by way of the Part overload, which calls back here for each part's
// zone, until it reaches the leaves that hold the drawers.
void auto_first_drawer_height(Zone& root) {
    if (auto* split = std::get_if<Split>(&root.content)) {
        for (Part& part : split->parts) auto_first_drawer_height(part);
        return;
    }
    standard_cabinets::first_drawer_automatic(std::get<Leaf>(root.content));
}

RowFixtures add_base_row(Project& project, RowWall wall, double start, std::span<const BaseRowSlot> slots,
                         std::string_view material) {
    RowFixtures fixtures;
    double x = start;
    for (const BaseRowSlot& slot : slots) {
        if (slot.kind == BaseRowSlot::Kind::DishwasherGap) {
            // A gap adds no cabinet but moves the row on by 600, whatever width the slot gives.
            // From 0, a gap and an 800 sink base put the sink at 600 and the next unit at 1400.
            fixtures.dishwasher_gap = x;
            x += 600;
            continue;
        }
        // Asked for once per cabinet, since the previous one is in the project by now.
        const std::uint32_t id = next_cabinet_id(project);
        const bool drawers = slot.kind == BaseRowSlot::Kind::DrawerBase;
        const std::string_view name = drawers                                       ? "Bas à tiroirs"
                                      : slot.kind == BaseRowSlot::Kind::SinkBase ? "Bas sous évier"
                                                                                  : "Bas sous plaque";
        Cabinet c = cabinet_from_template(drawers ? CabinetTemplate::base_drawers : CabinetTemplate::base_doors, id,
                                          std::string(name), slot.width, 860, 580, 150);
        apply_example_materials(c, material);
        auto_first_drawer_height(c.root);
        standard_cabinets::place_in_row(c, wall, x, 0);
        project.cabinets.push_back(std::move(c));
        if (slot.kind == BaseRowSlot::Kind::SinkBase) fixtures.sink_base = id;
        if (slot.kind == BaseRowSlot::Kind::HobBase) fixtures.hob_base = id;
        x += slot.width;
    }
    return fixtures;
}

void add_wall_row(Project& project, bool left, double start, std::span<const double> widths,
                  std::string_view material) {
    double x = start;
    for (const double width : widths) {
        // Unlike add_base_row, this does not report the ids it gives out.
        Cabinet c = cabinet_from_template(CabinetTemplate::wall, next_cabinet_id(project), "Meuble haut", width, 800,
                                          330, 0);
        apply_example_materials(c, material);
        standard_cabinets::place_in_row(c, left ? RowWall::Left : RowWall::Back, x, 1450);
        project.cabinets.push_back(std::move(c));
        x += width;
    }
}

Cabinet make_oven_column(std::uint32_t id, std::string_view material) {
    // furnish_example_kitchen finds oven columns by this exact name, so the two must change
    // together.
    Cabinet c = cabinet_from_template(CabinetTemplate::oven_column, id, "Colonne four", 600, 2250, 600, 150);
    apply_example_materials(c, material);
    auto_first_drawer_height(c.root);
    return c;
}

Cabinet make_fridge_column(std::uint32_t id, std::string_view material) {
    
    Leaf top;
    Door door;
    door.hinge_side = HingeSide::Right;
    top.front.value = door;
    std::vector<Part> parts;
    // The niche has a fixed height and the door part above takes what remains. Counted as in the
    // demonstration kitchen, 2250 − 150 − 3 × 19 = 2043, which leaves 253 for it.
    parts.push_back(Part{PartSize{PartSize::Fixed{1790}}, make_zone(2, translated("Réfrigérateur"), Leaf{})});
    parts.push_back(Part{PartSize{PartSize::Weight{1.0}}, make_zone(3, translated("Dessus"), std::move(top))});
    return standard_cabinets::column_on_new_cabinet("Colonne réfrigérateur", id, 600, std::move(parts), material);
}

Cabinet make_storage_column(std::uint32_t id, double width, std::string_view material) {
    std::vector<Part> parts;
    // By the same count, the upper part gets 2043 − 1300 = 743.
    parts.push_back(Part{PartSize{PartSize::Fixed{1300}}, door_leaf_zone(width, 2, "Bas", 3)});
    parts.push_back(Part{PartSize{PartSize::Weight{1.0}}, door_leaf_zone(width, 3, "Haut", 1)});
    return standard_cabinets::column_on_new_cabinet("Colonne rangement", id, width, std::move(parts), material);
}

Zone door_leaf_zone(double cabinet_width, std::uint32_t id, std::string_view label, std::uint32_t shelves) {
    Door door;
    // Exactly 600 still gives a single door. The width is that of the whole cabinet, not of the
    // compartment.
    door.double_door = cabinet_width > 600;
    door.hinge_side = HingeSide::Right;
    Leaf leaf;
    leaf.front.value = door;
    leaf.mobile_shelves = shelves;
    return make_zone(id, translated(label), std::move(leaf));
}

Zone hanging_space_zone(bool double_rail) {
    Leaf leaf;
    // Without a height, the rail's position is left to be worked out elsewhere.
    leaf.rail = HangingRail{.height = std::nullopt, .double_rail = double_rail};
    return make_zone(2, translated("Penderie"), std::move(leaf));
}

Zone box_shelf_zone() { return make_zone(3, translated("Tablette à boîtes"), Leaf{}); }

// The root takes id 1, so the parts need others; the hanging space (2) and the box shelf (3) can
// share a stack, but two of the same kind would repeat an id.
Zone stacked_root_zone(std::vector<Part> parts) {
    Split split;
    split.axis = SplitAxis::Stacked;
    split.parts = std::move(parts);
    return make_zone(1, "Meuble", std::move(split));
}

Cabinet cabinet_with_root_zone(std::string name, std::uint32_t id, double width, double height, double depth,
                               double plinth, Zone root) {
    Cabinet c = new_cabinet(std::move(name), width, height, depth);
    c.id = id;
    c.plinth_elevation = plinth;
    c.root = std::move(root);
    return c;
}

}  // namespace vq

#include "templates/cabinet_templates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "construction/build_cabinet.h"
#include "materials/default_library.h"
#include "model/default_catalogue.h"

namespace vq {
namespace cabinet_templates_test {

MaterialLibrary library() {
    MaterialLibrary lib = default_material_library();
    lib.hardware = default_hardware_library();
    return lib;
}

const Leaf& leaf_of(const Zone& zone) { return std::get<Leaf>(zone.content); }
const Split& split_of(const Zone& zone) { return std::get<Split>(zone.content); }

TEST(CabinetTemplates, EveryTemplateBuildsWithoutError) {
    const MaterialLibrary lib = library();
    for (int k = 0; k < cabinet_template_count; ++k) {
        const auto kind = static_cast<CabinetTemplate>(k);
        const Cabinet c = cabinet_from_template(kind, 3, "Essai", 900, 2200, 580, 100);
        const CabinetBuild b = build_cabinet(c, lib, BuildSettings{});
        for (const BilanFinding& f : b.warnings) {
            EXPECT_NE(f.level, BilanLevel::Error) << cabinet_template_key(kind) << ": " << f.message;
        }
        EXPECT_GE(b.parts.size(), 5u) << cabinet_template_key(kind);
        EXPECT_EQ(c.name, "Essai");
        EXPECT_EQ(c.id, 3u);
    }
}

// Every template at the largest sizes a workshop makes is built (or refused
// for its own reasons) in a bounded time with a bounded part list; at a
// billion millimetres it is refused at once, naming the bound.
TEST(CabinetTemplates, LargestSizesBuildQuicklyAndAbsurdOnesAreRefused) {
    const MaterialLibrary lib = library();
    double slowest = 0;
    for (int k = 0; k < cabinet_template_count; ++k) {
        const auto kind = static_cast<CabinetTemplate>(k);
        const Cabinet largest = cabinet_from_template(kind, 3, "Essai", largest_cabinet_width,
                                                      largest_cabinet_height, largest_cabinet_depth, 100);
        const auto start = std::chrono::steady_clock::now();
        const CabinetBuild b = build_cabinet(largest, lib, BuildSettings{});
        slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        EXPECT_LT(b.parts.size(), 500u) << cabinet_template_key(kind);
        EXPECT_LT(b.warnings.size(), 200u) << cabinet_template_key(kind);

        const Cabinet absurd = cabinet_from_template(kind, 3, "Essai", 1e9, 1e9, 1e9, 100);
        const CabinetBuild refused = build_cabinet(absurd, lib, BuildSettings{});
        EXPECT_TRUE(refused.parts.empty()) << cabinet_template_key(kind);
        ASSERT_FALSE(refused.warnings.empty()) << cabinet_template_key(kind);
        EXPECT_NE(refused.warnings[0].message.find("6\u00a0000 mm"), std::string::npos) << refused.warnings[0].message;
    }
    // Milliseconds in an optimised build; the bound leaves room for a debug build on a busy machine.
    EXPECT_LT(slowest, 1.0);
    RecordProperty("slowest_seconds", std::to_string(slowest));
}

TEST(CabinetTemplates, SizesFollowTheTemplateRules) {
    // Doors become pairs above 500 mm.
    EXPECT_FALSE(
        std::get<Door>(
            leaf_of(cabinet_from_template(CabinetTemplate::base_doors, 1, "", 500, 820, 560, 100).root).front.value)
            .double_door);
    EXPECT_TRUE(
        std::get<Door>(
            leaf_of(cabinet_from_template(CabinetTemplate::base_doors, 1, "", 500.5, 820, 560, 100).root).front.value)
            .double_door);
    // Drawers: F = floor(2 × (820 − 100 − 3 − 6) / 3) / 2 = 237; runners 50 × floor(500 / 50) = 500 for D 560.
    const Cabinet drawers = cabinet_from_template(CabinetTemplate::base_drawers, 1, "", 600, 820, 560, 100);
    const auto& list = std::get<std::vector<Drawer>>(leaf_of(drawers.root).front.value);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_FALSE(list[0].front_height);
    EXPECT_EQ(list[1].front_height, 237);
    EXPECT_EQ(std::get<DrawerSystem::Prefab>(list[2].system.value).nominal_length, 500);
    struct Runner {
        double depth, length;
    };
    for (const Runner& r : {Runner{300, 250}, Runner{560, 500}, Runner{800, 650}}) {
        const Cabinet c = cabinet_from_template(CabinetTemplate::base_drawers, 1, "", 600, 820, r.depth, 100);
        const auto& d = std::get<std::vector<Drawer>>(leaf_of(c.root).front.value);
        EXPECT_EQ(std::get<DrawerSystem::Prefab>(d[0].system.value).nominal_length, r.length) << r.depth;
    }
    // Column: lower part floor((2200 − 100 − 38 − 19) × 0.55) = 1123.
    const Cabinet column = cabinet_from_template(CabinetTemplate::column, 1, "", 600, 2200, 560, 100);
    EXPECT_EQ(std::get<PartSize::Fixed>(split_of(column.root).parts[0].size.value).length, 1123);
    // Bookcase 1800 high on no plinth: floor(1762 / 300) − 1 = 4 shelves; a tiny one still gets one.
    EXPECT_EQ(leaf_of(cabinet_from_template(CabinetTemplate::bookcase, 1, "", 800, 1800, 300, 0).root).mobile_shelves,
              4u);
    EXPECT_EQ(leaf_of(cabinet_from_template(CabinetTemplate::bookcase, 1, "", 800, 30, 300, 0).root).mobile_shelves,
              1u);
    // Sloped: low side min(max(0.6 × 2000, 158), 1999) = 1200; H 150, P 100: 149.
    EXPECT_EQ(
        std::get<Roof::Slope>(cabinet_from_template(CabinetTemplate::sloped, 1, "", 600, 2000, 560, 100).roof.value)
            .low_height,
        1200);
    EXPECT_EQ(
        std::get<Roof::Slope>(cabinet_from_template(CabinetTemplate::sloped, 1, "", 600, 150, 560, 100).roof.value)
            .low_height,
        149);
    // Corner: depth becomes the width, arms min(560, 540).
    const Cabinet corner = cabinet_from_template(CabinetTemplate::corner, 1, "", 900, 820, 560, 100);
    EXPECT_EQ(corner.depth, 900);
    EXPECT_EQ(corner.corner->depth_a, 540);
    // Oven column 600 × 2250 on 150, D 600: m′ = 2062 − 633 = 1429, L = floor(max(min(642, 1279), 150)) = 642,
    // fronts floor((642 + 19) / 2 − 4) = 326 on 500 mm runners.
    const Cabinet oven = cabinet_from_template(CabinetTemplate::oven_column, 1, "", 600, 2250, 600, 150);
    const Split& parts = split_of(oven.root);
    EXPECT_EQ(std::get<PartSize::Fixed>(parts.parts[0].size.value).length, 642);
    const auto& oven_drawers = std::get<std::vector<Drawer>>(leaf_of(parts.parts[0].zone).front.value);
    EXPECT_EQ(oven_drawers[1].front_height, 326);
}

TEST(CabinetTemplates, SlidingWardrobeBays) {
    // W 1800, H 2200, P 100: k = 1, hat shelf floor(0.15 × 2062) = 309, shelves bay 843 with 4 shelves,
    // hanging bay (1800 − 38 − 19 − 843) = 900: no stiffener; two panels; split back.
    const Cabinet c = cabinet_from_template(CabinetTemplate::sliding_wardrobe, 1, "", 1800, 2200, 600, 100);
    const Split& root = split_of(c.root);
    ASSERT_EQ(root.parts.size(), 2u);
    EXPECT_EQ(std::get<PartSize::Fixed>(split_of(root.parts[0].zone).parts[1].size.value).length, 309);
    EXPECT_EQ(std::get<PartSize::Fixed>(root.parts[1].size.value).length, 843);
    EXPECT_EQ(leaf_of(root.parts[1].zone).mobile_shelves, 4u);
    EXPECT_EQ(root.sliding->panels, 2u);
    EXPECT_FALSE(c.separators.shelf_stiffener);
    EXPECT_TRUE(c.back_split);
    struct Case {
        double width;
        std::size_t parts;
        bool split_back;
    };
    for (const Case& k : {Case{1200, 0, false}, Case{1200.5, 2, true}, Case{2400, 2, true}, Case{2401, 3, true}}) {
        const Cabinet w = cabinet_from_template(CabinetTemplate::sliding_wardrobe, 1, "", k.width, 2200, 600, 100);
        const Split& s = split_of(w.root);
        if (k.parts == 0) {
            // The root is the hanging zone itself: hanging space with its rail under the hat shelf.
            ASSERT_EQ(s.parts.size(), 2u);
            EXPECT_TRUE(leaf_of(s.parts[0].zone).rail) << k.width;
        } else {
            EXPECT_EQ(s.parts.size(), k.parts) << k.width;
        }
        EXPECT_EQ(w.back_split, k.split_back) << k.width;
    }
}

TEST(CabinetTemplates, KeysLabelsAndSmallerRules) {
    const std::vector<std::pair<std::string_view, std::string_view>> names{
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
    };
    ASSERT_EQ(names.size(), static_cast<std::size_t>(cabinet_template_count));
    for (std::size_t k = 0; k < names.size(); ++k) {
        const auto kind = static_cast<CabinetTemplate>(k);
        EXPECT_EQ(cabinet_template_key(kind), names[k].first);
        EXPECT_EQ(cabinet_template_label(kind), names[k].second);
    }

    // Two bays: single doors, hinged left then right, whatever the width.
    const Cabinet bays = cabinet_from_template(CabinetTemplate::base_two_bays, 1, "", 1200, 820, 560, 100);
    const Split& split = split_of(bays.root);
    ASSERT_EQ(split.parts.size(), 2u);
    EXPECT_EQ(split.axis, SplitAxis::SideBySide);
    const Door& left = std::get<Door>(leaf_of(split.parts[0].zone).front.value);
    const Door& right = std::get<Door>(leaf_of(split.parts[1].zone).front.value);
    EXPECT_FALSE(left.double_door || right.double_door);
    EXPECT_EQ(left.hinge_side, HingeSide::Left);
    EXPECT_EQ(right.hinge_side, HingeSide::Right);

    // The shelves' use: dishes in a wall unit, books in a bookcase, unset elsewhere.
    EXPECT_EQ(cabinet_from_template(CabinetTemplate::wall, 1, "", 600, 720, 350, 0).separators.shelf_load,
              ShelfLoad::Dishes);
    EXPECT_EQ(cabinet_from_template(CabinetTemplate::bookcase, 1, "", 600, 1800, 300, 0).separators.shelf_load,
              ShelfLoad::Books);
    EXPECT_FALSE(cabinet_from_template(CabinetTemplate::base_doors, 1, "", 600, 820, 560, 100).separators.shelf_load);

    // Oven column: 1170 above the plinth leaves m′ = 1132 − 633 = 499, a plain door cabinet; 1171 makes the niche.
    const Cabinet low = cabinet_from_template(CabinetTemplate::oven_column, 1, "", 600, 1270, 560, 100);
    EXPECT_TRUE(std::holds_alternative<Door>(leaf_of(low.root).front.value));
    const Cabinet tall = cabinet_from_template(CabinetTemplate::oven_column, 1, "", 600, 1271, 560, 100);
    EXPECT_EQ(split_of(tall.root).parts.size(), 3u);

    EXPECT_TRUE(equal_drawers(2, 2, 560, 300, 19).empty());
    EXPECT_TRUE(equal_drawers(3, 1, 560, 300, 19).empty());
}

}  // namespace cabinet_templates_test
}  // namespace vq

#include "construction/build_cabinet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "construction/construction_steps.h"
#include "construction/part_making.h"
#include "model/default_catalogue.h"

#include "../no_break_space.h"
#include "construction_test_support.h"

namespace vq {
namespace build_cabinet_test {

using construction_test_support::drillings;
using construction_test_support::expect_box;
using construction_test_support::panel;
using construction_test_support::part;

MaterialLibrary library() {
    MaterialLibrary lib;
    lib.panels = {panel("Mélaminé blanc 19mm", 19), panel("Mélaminé blanc 8mm", 8), panel("Façade 19", 19),
                  panel("Mélaminé blanc 16mm", 16)};
    lib.hardware = default_hardware_library();
    lib.edge_matching.auto_match = false;
    return lib;
}

// 600 × 820 × 580 on a 100 mm plinth, carcass in 19 mm, a grooved back of 8 mm
// whose groove depth comes from the material (19 mm melamine: 8 mm, less the
// 0.5 mm play: the back enters 7.5 mm), the default cam lock on every joint.
Cabinet base_cabinet() {
    Cabinet c;
    c.id = 5;
    c.name = "Bas";
    c.width = 600;
    c.height = 820;
    c.depth = 580;
    c.plinth_elevation = 100;
    c.front_recess = 19;
    c.materials.body = "Mélaminé blanc 19mm";
    c.materials.back = "Mélaminé blanc 8mm";
    c.materials.faces = "Façade 19";
    c.materials.drawer_inner = "Mélaminé blanc 19mm";
    c.edges.body_front = "Chant 1";
    c.edges.faces = "Chant 2";
    c.back.value = BackStyle::Grooved{10, 0.5, 10, true};
    c.root.id = 1;
    c.root.label = "Meuble";
    return c;
}

Cabinet door_cabinet() {
    Cabinet c = base_cabinet();
    Leaf leaf;
    leaf.mobile_shelves = 1;
    Door door;
    door.double_door = true;
    leaf.front.value = door;
    c.root.content = leaf;
    return c;
}

Cabinet drawer_cabinet() {
    Cabinet c = base_cabinet();
    Leaf leaf;
    leaf.front.value = std::vector<Drawer>(2);  // automatic fronts, prefabricated boxes
    c.root.content = leaf;
    return c;
}

BuildSettings french() { return {Language::French, 0}; }

TEST(BuildCabinetDoors, CarcassBackShelfAndDoors) {
    const CabinetBuild b = build_cabinet(door_cabinet(), library(), french());
    for (const BilanFinding& f : b.warnings) ADD_FAILURE() << f.message;
    // Carcass depth D = 580 − 19 (the overlay door stands in front of it).
    std::vector<std::string> ids;
    for (const BuiltPart& p : b.parts) ids.push_back(p.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"5/joue-gauche", "5/joue-droite", "5/socle", "5/toit", "5/fond",
                                             "5/z1/etagere1", "5/z1/porte1", "5/z1/porte2"}));
    expect_box(part(b, "5/joue-gauche"), {0, 100, 0}, {19, 820, 561});
    expect_box(part(b, "5/joue-droite"), {581, 100, 0}, {600, 820, 561});
    expect_box(part(b, "5/socle"), {19, 100, 0}, {581, 119, 561});
    expect_box(part(b, "5/toit"), {19, 801, 0}, {581, 820, 561});
    // Back: 7.5 mm into each groove: x 19 − 7.5 .. 581 + 7.5, y 119 − 7.5 .. 801 + 7.5, z 10 .. 18.
    const BuiltPart& back = part(b, "5/fond");
    expect_box(back, {11.5, 111.5, 10}, {588.5, 808.5, 18});
    EXPECT_EQ(back.length, 697);
    EXPECT_EQ(back.width, 577);
    // Groove of the left side: from 119 − 7.5 − 100 = 11.5 to 801 + 7.5 − 100 = 708.5 along its
    // length, 10 − 0.25 across, 8 + 0.5 wide, 7.5 + 0.5 deep, on the inner face (its normal is +X: face 0).
    const auto& side = part(b, "5/joue-gauche");
    EXPECT_EQ(std::get<AreaMachining>(side.machining.front()),
              (AreaMachining{"Rainure de fond", 11.5, 9.75, 697, 8.5, 8, 0, 0}));
    EXPECT_EQ(side.edges.droite, "Chant 1");
    EXPECT_FALSE(side.edges.haut);
    // The bottom's groove runs its whole length (19 − 7.5 − 19 < 0); its normal is −Y, the inner face is face 1.
    EXPECT_EQ(std::get<AreaMachining>(part(b, "5/socle").machining.front()),
              (AreaMachining{"Rainure de fond", 0, 9.75, 562, 8.5, 8, 0, 1}));
    // One mobile shelf in 682 mm: gaps of (682 − 19) / 2 = 331.5; play 1 mm per side; depth 18 .. 561 − 10.
    const BuiltPart& shelf = part(b, "5/z1/etagere1");
    expect_box(shelf, {20, 450.5, 18}, {580, 469.5, 551});
    EXPECT_EQ(shelf.role, PartRole::MobileShelf);
    EXPECT_EQ(shelf.zone, 1u);
    // Overlay doors, gap 3: x 19 − 19 + 3 = 3 to 597, y 103 to 817; leaves (594 − 3) / 2 = 295.5 wide.
    expect_box(part(b, "5/z1/porte1"), {3, 103, 561}, {298.5, 817, 580});
    expect_box(part(b, "5/z1/porte2"), {301.5, 103, 561}, {597, 817, 580});
    EXPECT_EQ(part(b, "5/z1/porte1").hinge_side, 0);
    EXPECT_EQ(part(b, "5/z1/porte2").hinge_side, 1);
    EXPECT_EQ(part(b, "5/z1/porte2").edges, (EdgeBands{"Chant 2", "Chant 2", "Chant 2", "Chant 2"}));
    // Four joints (each side holds the bottom and the top), 561 mm long: the default rule
    // 80 / 80 / 235 gives k = ceil(401 / 235) = 2 steps: 80, 280.5 and 481.
    // Hinges: the rule 80 / 80 / 750 over the 714 mm leaves gives 80 and 634; the chart asks 2 (714 ≤ 900,
    // 714 × 295.5 × 19 × 650e-9 + 0.2 = 2.8 kg ≤ 6), so two per leaf, each plate with two screws.
    EXPECT_EQ(b.hardware, (std::vector<HardwareLine>{{"Excentrique Ø15 + tige, perçage à 34 mm", 12},
                                                     {"Charnière à cuvette Ø35", 4},
                                                     {"Vis système Ø6,3", 8},
                                                     {"Taquet d'étagère Ø5", 4},
                                                     {"Vérin de pied réglable 100–150 mm", 4},
                                                     {"Clip de plinthe", 4},
                                                     {"Poignée barre 128 mm", 2}}));
    // Cups 22.5 mm from the hinged edge: the right leaf's at 295.5 − 22.5. Then the library's default
    // handle, a vertical bar of centres 128, 35 mm from the opening edge (x 298.5 − 35 = 263.5, or
    // 301.5 + 35), as high as it goes on a base unit: centre 817 − 35 − 64 = 718, holes at 654 and 782,
    // through the door from its front face (its normal is −Z: face 1).
    const std::string hinge = "Charnière à cuvette Ø35";
    const std::string bar = "Poignée barre 128 mm";
    EXPECT_EQ(drillings(part(b, "5/z1/porte1")), (std::vector<Drilling>{{hinge, 80, 22.5, 19, 35, 13, 0},
                                                                        {hinge, 634, 22.5, 19, 35, 13, 0},
                                                                        {bar, 551, 260.5, 0, 5, 19, 1},
                                                                        {bar, 679, 260.5, 0, 5, 19, 1}}));
    EXPECT_EQ(drillings(part(b, "5/z1/porte2")), (std::vector<Drilling>{{hinge, 80, 273, 19, 35, 13, 0},
                                                                        {hinge, 634, 273, 19, 35, 13, 0},
                                                                        {bar, 551, 35, 0, 5, 19, 1},
                                                                        {bar, 679, 35, 0, 5, 19, 1}}));
    // Its mark runs (160 − 128) / 2 beyond the holes.
    ASSERT_EQ(b.handles.size(), 2u);
    EXPECT_EQ(b.handles[0], (HandleMark{"5/z1/porte1",
                                        {263.5, 638, 580},
                                        {263.5, 798, 580},
                                        30,
                                        160,
                                        HandleKind::Bar,
                                        HandleFinish::BrushedSteel}));
    // In the left side (origin (0, 100, 0), u up, v towards the front): the bottom joint at
    // mid-thickness 109.5 (u 9.5) and the top joint at 810.5 (u 710.5), on the face turned to the inside.
    std::vector<Drilling> expected;
    for (double u : {9.5, 710.5}) {
        for (double v : {80.0, 280.5, 481.0}) {
            expected.push_back({"Excentrique Ø15 + tige, perçage à 34 mm", u, v, 19, 5, 12, 0});
        }
    }
    // Then the hinge plates: 37 mm behind the carcass front (z 524), 16 mm below and above each hinge at
    // y 103 + 80 and 103 + 634 (u 67, 99, 621, 653); the door covers 16 mm of the side: the plain name.
    for (double u : {67, 99, 621, 653}) expected.push_back({hinge, u, 524, 19, 5, 10, 0});
    // Then the shelf pins, 4 mm under the shelf (y 446.5), 37 mm from its front (z 551) and rear (z 18).
    for (double v : {514, 55}) expected.push_back({"Taquet d'étagère Ø5", 346.5, v, 19, 5, 9, 0});
    EXPECT_EQ(drillings(side), expected);
    // The right side's plates are on its face 1 (its normal +X points away from the door).
    const std::vector<Drilling> right = drillings(part(b, "5/joue-droite"));
    ASSERT_EQ(right.size(), 12u);
    EXPECT_EQ(right[6], (Drilling{hinge, 67, 524, 0, 5, 10, 1}));
    // In the bottom (origin (19, 119, 0), normal −Y): the left end (edge 2) gets the Ø8 × 34 holes at
    // mid-thickness 9.5, and the housing 34 mm in from the joint (u = 53 − 19), 19 / 2 + 4.5 = 14 deep,
    // in its lower face (face 0, the normal pointing down).
    const std::vector<Drilling> bottom = drillings(part(b, "5/socle"));
    ASSERT_EQ(bottom.size(), 16u);
    EXPECT_EQ(bottom[0], (Drilling{"Excentrique Ø15 + tige, perçage à 34 mm", 0, 80, 9.5, 8, 34, 2}));
    EXPECT_EQ(bottom[1], (Drilling{"Excentrique Ø15 + tige, perçage à 34 mm", 34, 80, 19, 15, 14, 0}));
    EXPECT_EQ(bottom[6], (Drilling{"Excentrique Ø15 + tige, perçage à 34 mm", 562, 80, 9.5, 8, 34, 3}));
    EXPECT_EQ(bottom[7], (Drilling{"Excentrique Ø15 + tige, perçage à 34 mm", 528, 80, 19, 15, 14, 0}));
    // Standing on a 100 mm plinth, 600 wide and 820 high: 4 feet, in rows 50 mm inside the bottom's depth
    // edges (z 50 and 511), 50 mm inside its ends (x 69 and 531), drilled from below (the bottom's face 0).
    const std::string foot = "Vérin de pied réglable 100–150 mm";
    EXPECT_EQ(std::vector<Drilling>(bottom.begin() + 12, bottom.end()),
              (std::vector<Drilling>{{foot, 50, 50, 19, 10, 12, 0},
                                     {foot, 512, 50, 19, 10, 12, 0},
                                     {foot, 50, 511, 19, 10, 12, 0},
                                     {foot, 512, 511, 19, 10, 12, 0}}));
    EXPECT_EQ(b.shelf_side_play, 1);
    EXPECT_EQ(b.cabinet_id, 5u);
}

TEST(BuildCabinetDrawers, FrontsAndMetalBoxes) {
    const CabinetBuild b = build_cabinet(drawer_cabinet(), library(), french());
    for (const BilanFinding& f : b.warnings) ADD_FAILURE() << f.message;
    // Fronts: A = (801 + 19 − 1.5) − (119 − 19 + 1.5) = 717, one gap of 3: two automatic fronts of 357.
    expect_box(part(b, "5/z1/tiroir1/facade"), {1.5, 101.5, 561}, {598.5, 458.5, 580});
    expect_box(part(b, "5/z1/tiroir2/facade"), {1.5, 461.5, 561}, {598.5, 818.5, 580});
    EXPECT_EQ(part(b, "5/z1/tiroir1/facade").label, "Façade tiroir 1");
    // Runner depth 561 − 2 − 18 − 5 = 536: 500 mm runners; side height: the largest of the metal
    // system's heights up to 357 − 50: 199. Box under the first front: w = 562, bw = 562 − 2 × 13 = 536,
    // bottom 562 − 75 = 487, back 562 − 87 = 475, bottom length 500 − 24 = 476, metal sides
    // (536 − 487) / 2 = 24.5 thick; yb = max(101.5 + 20, 119 + 9) = 128; box front 561 − 2 = 559.
    const BuiltPart& left = part(b, "5/z1/tiroir1/cote-g");
    expect_box(left, {32, 128, 59}, {56.5, 329.5, 559});
    EXPECT_TRUE(left.excluded);
    EXPECT_EQ(left.label, "Côté métal [D, G] du Tiroir 500 [1]");
    expect_box(part(b, "5/z1/tiroir1/cote-d"), {543.5, 128, 59}, {568, 329.5, 559});
    expect_box(part(b, "5/z1/tiroir1/fond"), {56.5, 128, 83}, {543.5, 144, 559});
    const BuiltPart& back = part(b, "5/z1/tiroir1/dos");
    expect_box(back, {62.5, 128, 67}, {537.5, 327, 83});
    expect_box(part(b, "5/z1/tiroir1/contre-face"), {62.5, 144, 543}, {537.5, 329.5, 559});
    // Bracket holes in the back (H 199 ≥ 100: rows 22 and 54 below its top), 9 mm from its ends,
    // in its front face (normal +Z: face 0), Ø3 × min(16 / 2, 8).
    const std::string bracket = "Fixation sur les pattes du coffre métal";
    EXPECT_EQ(drillings(back), (std::vector<Drilling>{{bracket, 9, 177, 16, 3, 8, 0},
                                                      {bracket, 9, 145, 16, 3, 8, 0},
                                                      {bracket, 466, 177, 16, 3, 8, 0},
                                                      {bracket, 466, 145, 16, 3, 8, 0}}));
    // Second box: yb = 461.5 + 20.
    expect_box(part(b, "5/z1/tiroir2/cote-g"), {32, 481.5, 59}, {56.5, 683, 559});
    // Runners: the metal box 500 long takes the 500 runner, screws 37, 261 and 453 behind the carcass
    // front (z 524, 300, 108), 24 above the box bottom (y 152); in the left side (origin (0, 100, 0)) at u 52.
    const std::string runner = "Coulisses de tiroir (paire)";
    const std::vector<Drilling> side = drillings(part(b, "5/joue-gauche"));
    ASSERT_EQ(side.size(), 12u);
    EXPECT_EQ(side[6], (Drilling{runner, 52, 524, 19, 5, 10, 0}));
    EXPECT_EQ(side[8], (Drilling{runner, 52, 108, 19, 5, 10, 0}));
    EXPECT_EQ(side[9], (Drilling{runner, 405.5, 524, 19, 5, 10, 0}));
    // Front holes 15.5 mm in from the carcass faces (v 19 + 15.5 − 1.5 = 33 and 581 − 15.5 − 1.5 = 564), the
    // back being 199 high: 47.5 and 79.5 above the box bottom (u 128 + 47.5 − 101.5 = 74, and 106).
    // Then the handle: one bar in the middle of the 597 wide front, 30 below its top (y 428.5), holes at
    // x 236 and 364 (v 234.5 and 362.5 from the front's left edge, u 428.5 − 101.5 = 327).
    const std::string bar = "Poignée barre 128 mm";
    EXPECT_EQ(drillings(part(b, "5/z1/tiroir1/facade")), (std::vector<Drilling>{{runner, 74, 33, 19, 10, 12, 0},
                                                                                {runner, 106, 33, 19, 10, 12, 0},
                                                                                {runner, 74, 564, 19, 10, 12, 0},
                                                                                {runner, 106, 564, 19, 10, 12, 0},
                                                                                {bar, 327, 234.5, 0, 5, 19, 1},
                                                                                {bar, 327, 362.5, 0, 5, 19, 1}}));
    // Bottom screws per box: max(ceil(475 / 200) + 1, 2) = 4.
    EXPECT_EQ(b.hardware, (std::vector<HardwareLine>{{"Excentrique Ø15 + tige, perçage à 34 mm", 12},
                                                     {"Vis système Ø6,3", 12},
                                                     {runner, 2},
                                                     {"Vérin de pied réglable 100–150 mm", 4},
                                                     {"Clip de plinthe", 4},
                                                     {bar, 2},
                                                     {"Côtés de coffre métal (paire)", 2},
                                                     {"Fixations de façade de coffre métal (paire)", 2},
                                                     {"Fixations de dos en panneau de coffre métal (paire)", 2},
                                                     {"Vis de fond de tiroir Ø3,5×16", 8}}));
}

TEST(BuildCabinetTall, SystemRowsHingesOnTheGridAndAntiTip) {
    // 600 × 2100 × 580 on a 100 mm plinth, a pair of doors, three mobile shelves, System 32 rows
    // (pitch 32, 37 mm from the carcass front and back, first hole 64 above the bay bottom, Ø5 × 13).
    Cabinet c = door_cabinet();
    c.height = 2100;
    std::get<Leaf>(c.root.content).mobile_shelves = 3;
    c.fittings.system32 = System32{32, 37, 37, 64, 5, 13};
    const CabinetBuild b = build_cabinet(c, library(), french());
    // Only the anti-tip warning: 2100 > 1500; handled, offering "fixed to another unit".
    ASSERT_EQ(b.warnings.size(), 1u);
    EXPECT_EQ(b.warnings[0].rule, "fixation_murale");
    EXPECT_TRUE(b.warnings[0].handled);
    // Leaves 103 .. 2097 (1994 high), 295.5 wide, 7.5 kg: the rule 80 / 80 / 750 gives 80 .. 1914 with
    // 4 places, the chart 4 (≤ 2000 high); the middle ones on the 32 mm grid from 80: 688 and 1296.
    // Then on System 32: grid origin on the door 100 + 16 − 103 = 13, each hinge to the nearest grid line:
    // 77, 685, 1293, 1901 (70 mm clear of the door's ends).
    const std::string hinge = "Charnière à cuvette Ø35";
    std::vector<double> cups;
    for (const Drilling& d : drillings(part(b, "5/z1/porte1"))) {
        if (d.label == hinge) cups.push_back(d.u);
    }
    EXPECT_EQ(cups, (std::vector<double>{77, 685, 1293, 1901}));
    // Rows in the bay 119 .. 2081 from the first grid line at or above 119 + 64 (196) up to 2081 − 64:
    // 196 .. 1988, 57 heights, front (z 524) and rear (z 37) rows on each side.
    const std::vector<Drilling> side = drillings(part(b, "5/joue-gauche"));
    const auto count = [&](std::string_view label) {
        return std::count_if(side.begin(), side.end(), [&](const Drilling& d) { return d.label == label; });
    };
    EXPECT_EQ(count("Système 32"), 114);
    // The plates land on the grid (16 mm either side of 103 + position); the ones on a row hole are the
    // same hole, and the shallower plate hole gives way: only 164 and 2020 (u 64 and 1920) stay.
    std::vector<double> plates;
    for (const Drilling& d : side) {
        if (d.label == hinge) plates.push_back(d.u);
    }
    EXPECT_EQ(plates, (std::vector<double>{64, 1920}));
    // System 32 carries the pins: 4 per shelf, no pin hole. Six feet (2100 ≥ 1500), the anti-tip bracket
    // with two wall screws, the handles 1000 above the floor.
    EXPECT_EQ(b.hardware, (std::vector<HardwareLine>{{"Excentrique Ø15 + tige, perçage à 34 mm", 12},
                                                     {hinge, 8},
                                                     {"Vis système Ø6,3", 16},
                                                     {"Taquet d'étagère Ø5", 12},
                                                     {"Vérin de pied réglable 100–150 mm", 6},
                                                     {"Clip de plinthe", 6},
                                                     {"Équerre anti-basculement + cheville", 1},
                                                     {"Vis de fixation murale + cheville", 2},
                                                     {"Poignée barre 128 mm", 2}}));
    EXPECT_EQ(b.handles[0].min[1], 1000 - 64 - 16);
}

TEST(BuildCabinetChecks, CarcassErrorsStopBeforeAnyPart) {
    struct Case {
        const char* what;
        void (*edit)(Cabinet&, MaterialLibrary&);
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases{
        {"body of thickness 0",
         [](Cabinet&, MaterialLibrary& l) { l.panels[0].thickness = 0; },
         // The groove depth from a 0 mm panel is 0: the overlap 0 − 0.5 is refused too.
         {"L'épaisseur du matériau de corps doit être positive.",
          "Paramètres du fond rainuré invalides (retrait, jeu et pénétration doivent être positifs)."}},
        {"38 wide",
         [](Cabinet& c, MaterialLibrary&) { c.width = 38; },
         {"La largeur (38 mm) doit dépasser deux épaisseurs de panneau (38 mm)."}},
        {"width not a number",
         [](Cabinet& c, MaterialLibrary&) { c.width = std::numeric_limits<double>::quiet_NaN(); },
         {"La largeur n'est pas un nombre."}},
        {"endless height, plinth not a number",
         [](Cabinet& c, MaterialLibrary&) {
             c.height = std::numeric_limits<double>::infinity();
             c.plinth_elevation = std::numeric_limits<double>::quiet_NaN();
         },
         {"La hauteur est infinie.", "L'élévation (plinthe) n'est pas un nombre."}},
        {"depth endless below zero, front recess not a number",
         [](Cabinet& c, MaterialLibrary&) {
             c.depth = -std::numeric_limits<double>::infinity();
             c.front_recess = std::numeric_limits<double>::quiet_NaN();
         },
         {"La profondeur est infinie.", "Le retrait de façade n'est pas un nombre."}},
        {"endless width, plinth and front recess",
         [](Cabinet& c, MaterialLibrary&) {
             c.width = std::numeric_limits<double>::infinity();
             c.plinth_elevation = std::numeric_limits<double>::infinity();
             c.front_recess = -std::numeric_limits<double>::infinity();
         },
         {"La largeur est infinie.", "L'élévation (plinthe) est infinie.", "Le retrait de façade est infini."}},
        {"a thousandth over the largest width",
         [](Cabinet& c, MaterialLibrary&) { c.width = 6000.001; },
         {test::nbsp("La largeur (6_000,001 mm) dépasse 6_000 mm, la plus grande largeur de meuble qu'un atelier "
                     "fabrique.")}},
        {"a billion millimetres wide",
         [](Cabinet& c, MaterialLibrary&) { c.width = 1e9; },
         {test::nbsp("La largeur (1_000_000_000 mm) dépasse 6_000 mm, la plus grande largeur de meuble qu'un atelier "
                     "fabrique.")}},
        {"just over the largest height and depth",
         [](Cabinet& c, MaterialLibrary&) {
             c.height = 4000.5;
             c.depth = 2001;
         },
         {test::nbsp("La hauteur (4_000,5 mm) dépasse 4_000 mm, la plus grande hauteur de meuble qu'un atelier "
                     "fabrique."),
          test::nbsp("La profondeur (2_001 mm) dépasse 2_000 mm, la plus grande profondeur de meuble qu'un atelier "
                     "fabrique.")}},
        {"a front recess that deepens the carcass past the largest depth",
         [](Cabinet& c, MaterialLibrary&) { c.front_recess = -1500; },
         {test::nbsp("La profondeur du caisson (2_080 mm, retrait de façade déduit) dépasse 2_000 mm, la plus grande "
                     "profondeur de meuble qu'un atelier fabrique.")}},
        {"negative plinth, low carcass",
         [](Cabinet& c, MaterialLibrary&) {
             c.plinth_elevation = -1;
             c.height = 36.5;
         },
         {"La hauteur du caisson (37.5 mm, hors plinthe) doit dépasser deux épaisseurs de panneau (38 mm).",
          "L'élévation (plinthe) ne peut pas être négative."}},
        {"mitre under a slope, low side too low",
         [](Cabinet& c, MaterialLibrary&) {
             c.height = 720;
             c.priority = CarcassPriority::Mitre;
             c.roof.value = Roof::Slope{RoofLowSide::Left, 157};
         },
         {"Le style V (onglets) n'est pas disponible avec un toit incliné.",
          "Hauteur du côté bas invalide (157 mm) : elle doit être comprise entre 158 mm et la hauteur du meuble "
          "(720 mm)."}},
        {"low side at full height",
         [](Cabinet& c, MaterialLibrary&) {
             c.roof.value = Roof::Slope{RoofLowSide::Back, 820};
         },
         {"Hauteur du côté bas invalide (820 mm) : elle doit être comprise entre 158 mm et la hauteur du meuble "
          "(820 mm)."}},
        {"recess as deep as the cabinet",
         [](Cabinet& c, MaterialLibrary&) { c.front_recess = 580; },
         {"La profondeur (580 mm) est inférieure au retrait de façade (580 mm).",
          "Le fond rainuré ne tient pas dans la profondeur du caisson."}},
        {"bad groove parameters",
         [](Cabinet& c, MaterialLibrary&) {
             c.back.value = BackStyle::Grooved{10, -0.1, 5, false};
         },
         {"Paramètres du fond rainuré invalides (retrait, jeu et pénétration doivent être positifs)."}},
        {"groove as deep as the side",
         [](Cabinet& c, MaterialLibrary&) {
             c.back.value = BackStyle::Grooved{10, 0.5, 19, false};
         },
         {"La pénétration du fond (19 mm) doit rester inférieure à l'épaisseur du panneau (19 mm)."}},
    };
    for (const Case& k : cases) {
        Cabinet c = door_cabinet();
        MaterialLibrary lib = library();
        k.edit(c, lib);
        const CabinetBuild b = build_cabinet(c, lib, french());
        std::vector<std::string> messages;
        for (const BilanFinding& f : b.warnings) {
            messages.push_back(f.message);
            EXPECT_EQ(f.level, BilanLevel::Error) << k.what;
            EXPECT_EQ(f.object_id, 5u);
            EXPECT_FALSE(f.zone);
            EXPECT_TRUE(f.rule.empty());
        }
        EXPECT_EQ(messages, k.messages) << k.what;
        EXPECT_TRUE(b.parts.empty()) << k.what;
        EXPECT_TRUE(b.hardware.empty()) << k.what;
    }
}

TEST(BuildCabinetChecks, JustAboveTheLimitsBuilds) {
    // 38.5 wide against two 19 mm panels; a low side of 158 = 100 + 38 + 20 under a 720 high roof.
    Cabinet c = door_cabinet();
    c.width = 38.5;
    c.height = 720;
    c.roof.value = Roof::Slope{RoofLowSide::Left, 158};
    c.back.value = BackStyle::None{};
    const CabinetBuild b = build_cabinet(c, library(), french());
    for (const BilanFinding& f : b.warnings) {
        EXPECT_FALSE(f.message.starts_with("La largeur") || f.message.starts_with("Hauteur du côté bas")) << f.message;
    }
    EXPECT_EQ(part(b, "5/toit").bevels.size(), 2u);
}

TEST(BuildCabinetChecks, ThinGrooveWallIsAWarning) {
    // T = 16, overlap 8, play 1: 7 mm left behind the groove.
    Cabinet c = door_cabinet();
    MaterialLibrary lib = library();
    lib.panels[0].thickness = 16;
    c.back.value = BackStyle::Grooved{10, 1, 8, false};
    const CabinetBuild b = build_cabinet(c, lib, french());
    ASSERT_FALSE(b.warnings.empty());
    EXPECT_EQ(b.warnings.front().message,
              "Rainure de fond de 9 mm dans des joues de 16 mm : il reste 7 mm de matière (minimum 8 mm). Réduisez "
              "la profondeur de rainure à 8 mm ou prenez des joues plus épaisses.");
    EXPECT_EQ(b.warnings.front().level, BilanLevel::Warning);
    EXPECT_FALSE(b.parts.empty());
}

TEST(BuildCabinetBacks, GrooveDepthFromTheBodyMaterial) {
    struct Case {
        double thickness;
        PanelKind kind;
        std::optional<double> own_depth;
        double depth;
    };
    for (const Case& k : {Case{19, PanelKind::Melamine, std::nullopt, 8}, Case{16, PanelKind::Melamine, std::nullopt, 7},
                          Case{12, PanelKind::Melamine, std::nullopt, 6}, Case{18, PanelKind::Mdf, std::nullopt, 9},
                          Case{22, PanelKind::Wood, std::nullopt, 10}, Case{19, PanelKind::Mdf, 6.5, 6.5},
                          Case{19, PanelKind::Mdf, 0, 9},
                          Case{19, PanelKind::Mdf, std::numeric_limits<double>::quiet_NaN(), 9}}) {
        MaterialLibrary lib = library();
        lib.panels[0].thickness = k.thickness;
        lib.panels[0].kind = k.kind;
        lib.panels[0].groove_depth = k.own_depth;
        EXPECT_EQ(groove_depth_of(lib, "Mélaminé blanc 19mm"), k.depth) << k.thickness;
    }
    EXPECT_EQ(groove_depth_of(library(), "Inconnu"), 8);
    // From the material, the stored overlap is not read: 8 − 0.5.
    Cabinet c = base_cabinet();
    c.back.value = BackStyle::Grooved{10, 0.5, 99, true};
    EXPECT_EQ(std::get<BackStyle::Grooved>(effective_back(c, library()).value).overlap, 7.5);
}

TEST(BuildCabinetBacks, GroovedBackOfTheWorkedExample) {
    // 600 × 720 on 100, body 19, setback 10, overlap 8, back 8: x 11..589, y 111..709, z 10..18.
    Cabinet c = base_cabinet();
    c.height = 720;
    c.back.value = BackStyle::Grooved{0, 0, 8, false};
    std::get<BackStyle::Grooved>(c.back.value).setback = 10;
    const CabinetBuild b = build_cabinet(c, library(), french());
    expect_box(part(b, "5/fond"), {11, 111, 10}, {589, 709, 18});
    // T = 16, overlap 6, play 1: 9 mm left, no warning; a setback of 0 is accepted.
    MaterialLibrary lib = library();
    lib.panels[0].thickness = 16;
    c.back.value = BackStyle::Grooved{0, 1, 6, false};
    EXPECT_TRUE(build_cabinet(c, lib, french()).warnings.empty());
    // A setback that is not a number is refused like a negative one.
    c.back.value = BackStyle::Grooved{std::numeric_limits<double>::quiet_NaN(), 1, 6, false};
    const CabinetBuild refused = build_cabinet(c, lib, french());
    ASSERT_EQ(refused.warnings.size(), 1u);
    EXPECT_EQ(refused.warnings[0].message,
              "Paramètres du fond rainuré invalides (retrait, jeu et pénétration doivent être positifs).");
}

TEST(BuildCabinetCarcass, PriorityDecidesWhoRunsThrough) {
    // W 600, H 720, P 100, T 19, no front: carcass 560 deep.
    struct Case {
        CarcassPriority priority;
        double side_y0, side_y1, across_x0, across_x1;
        std::vector<std::uint8_t> mitred;
    };
    for (const Case& k : {Case{CarcassPriority::SidesOver, 100, 720, 19, 581, {}},
                          Case{CarcassPriority::TopBottomOver, 119, 701, 0, 600, {}},
                          Case{CarcassPriority::Mitre, 100, 720, 0, 600, {0, 1}}}) {
        Cabinet c = base_cabinet();
        c.height = 720;
        c.depth = 560;
        c.priority = k.priority;
        c.back.value = BackStyle::None{};
        const CabinetBuild b = build_cabinet(c, library(), french());
        expect_box(part(b, "5/joue-gauche"), {0, k.side_y0, 0}, {19, k.side_y1, 560});
        expect_box(part(b, "5/joue-droite"), {581, k.side_y0, 0}, {600, k.side_y1, 560});
        expect_box(part(b, "5/socle"), {k.across_x0, 100, 0}, {k.across_x1, 119, 560});
        expect_box(part(b, "5/toit"), {k.across_x0, 701, 0}, {k.across_x1, 720, 560});
        for (const BuiltPart& p : b.parts) EXPECT_EQ(p.mitred_edges, k.mitred) << p.id;
    }
}

TEST(BuildCabinetCarcass, MissingMaterialsAndShelfPlay) {
    // Materials the library lacks: 19 mm by default, no grain, not excluded, the cabinet's oversize.
    Cabinet c = door_cabinet();
    c.materials.body = "Inconnu";
    c.cut_oversize = 2;
    const CabinetBuild b = build_cabinet(c, library(), french());
    const BuiltPart& side = part(b, "5/joue-gauche");
    EXPECT_EQ(side.thickness, 19);
    EXPECT_EQ(side.grain, 0);
    EXPECT_FALSE(side.excluded);
    EXPECT_EQ(side.cut_oversize, 2);
    // The play of mobile shelves per side, limited to 0..5, 1 when not a number.
    struct Case {
        std::optional<double> stored;
        double play;
    };
    for (const Case& k :
         {Case{8, 5}, Case{-2, 0}, Case{std::numeric_limits<double>::quiet_NaN(), 1}, Case{std::nullopt, 1}}) {
        Cabinet d = door_cabinet();
        d.separators.mobile_side_play = k.stored;
        EXPECT_EQ(build_cabinet(d, library(), french()).shelf_side_play, k.play);
    }
}

TEST(BuildCabinetCarcass, AppliedBackMovesTheCarcassForward) {
    Cabinet c = door_cabinet();
    c.back.value = BackStyle::Applied{};
    const CabinetBuild b = build_cabinet(c, library(), french());
    expect_box(part(b, "5/fond"), {0, 100, 0}, {600, 820, 8});
    expect_box(part(b, "5/joue-gauche"), {0, 100, 8}, {19, 820, 561});
}

TEST(BuildCabinetBacks, RebatedAndSlopedBacks) {
    // Rebates 6 deep with 0.5 play: the back x 19 − 6 .. 581 + 6, y 119 − 6 .. 801 + 6, z 0 .. 8.
    Cabinet c = door_cabinet();
    c.back.value = BackStyle::Rebated{6, 0.5};
    CabinetBuild b = build_cabinet(c, library(), french());
    expect_box(part(b, "5/fond"), {13, 113, 0}, {587, 807, 8});
    // The side's rebate runs from the bottom's top face (119 − 100 up its length) over 801 − 119; the
    // bottom's over its whole length; 8.5 wide from the rear edge, 6.5 deep.
    EXPECT_EQ(std::get<AreaMachining>(part(b, "5/joue-gauche").machining.front()),
              (AreaMachining{"Feuillure de fond", 19, 0, 682, 8.5, 6.5, 1, 0}));
    EXPECT_EQ(std::get<AreaMachining>(part(b, "5/socle").machining.front()),
              (AreaMachining{"Feuillure de fond", 0, 0, 562, 8.5, 6.5, 1, 1}));

    // An applied back under a roof falling to 520 on the left: a trapezoid 420 high at x 0, 720 at x 600.
    c.back.value = BackStyle::Applied{};
    c.roof.value = Roof::Slope{RoofLowSide::Left, 520};
    b = build_cabinet(c, library(), french());
    EXPECT_EQ(part(b, "5/fond").outline,
              (std::vector<std::pair<double, double>>{{420, 0}, {720, 600}, {0, 600}, {0, 0}}));
    // Such a back is not split in two.
    c.back_split = true;
    b = build_cabinet(c, library(), french());
    EXPECT_EQ(part(b, "5/fond").role, PartRole::Back);
    EXPECT_TRUE(std::any_of(b.warnings.begin(), b.warnings.end(), [](const BilanFinding& f) {
        return f.message == "Fond découpé (toit incliné) : il ne peut pas être partagé en deux automatiquement." &&
               !f.zone && !f.fix;
    }));
}

TEST(BuildCabinetCarcass, SlopedRoofs) {
    // 600 × 820 on 100, no front (D = 580), no back, low side at 520: rise 300.
    Cabinet c = base_cabinet();
    c.back.value = BackStyle::None{};
    c.roof.value = Roof::Slope{RoofLowSide::Left, 520};
    CabinetBuild b = build_cabinet(c, library(), french());
    // Sloping to the left: the sides are rectangles, the left one cut at the roof over x = 0 .. 19:
    // 520 + 300 × 0 = 520; the right one at 520 + 300 × 581 / 600 = 810.5.
    EXPECT_FALSE(part(b, "5/joue-gauche").outline);
    expect_box(part(b, "5/joue-gauche"), {0, 100, 0}, {19, 520, 580});
    EXPECT_NEAR(part_bounds(part(b, "5/joue-droite")).max[1], 810.5, 1e-9);
    // The top runs from (19, 529.5) to (581, 810.5) on the roof; bevels atan(300 / 600) on its ends.
    const BuiltPart& top = part(b, "5/toit");
    EXPECT_NEAR(top.length, std::hypot(562, 281), 1e-9);
    EXPECT_EQ(top.bevels, (std::vector<std::pair<std::uint8_t, double>>{{0, 26.565}, {1, 26.565}}));
    EXPECT_LT(top.length_axis[1], 0.5);
    EXPECT_GT(top.length_axis[1], 0);

    c.roof.value = Roof::Slope{RoofLowSide::Back, 520};
    b = build_cabinet(c, library(), french());
    // Sloping to the back: each side's rear is lower: (520 − 100, 0), (820 − 100, 580), (0, 580), (0, 0).
    EXPECT_EQ(part(b, "5/joue-gauche").outline,
              (std::vector<std::pair<double, double>>{{420, 0}, {720, 580}, {0, 580}, {0, 0}}));
    EXPECT_EQ(part(b, "5/toit").bevels.front().first, 2);
}

TEST(BuildCabinetDivision, StackedWeightsFixedShelvesAndIds) {
    // Root space y 119 .. 719 (600 high): three equal parts with 19 mm fixed shelves:
    // available 562, shares 187.5, 187.5, 187; shelves at 119 + 187.5 and 119 + 394.
    Cabinet c = base_cabinet();
    c.height = 738;
    c.id = 7;
    Split split;
    split.axis = SplitAxis::Stacked;
    for (std::uint32_t id : {2u, 3u, 4u})
        split.parts.push_back(Part{PartSize{PartSize::Weight{1}}, Zone{id, "P", Leaf{}}});
    c.root.content = split;
    const CabinetBuild b = build_cabinet(c, library(), french());
    EXPECT_TRUE(b.warnings.empty());
    expect_box(part(b, "7/z1/etagere-fixe1"), {19, 306.5, 18}, {581, 325.5, 580});
    expect_box(part(b, "7/z1/etagere-fixe2"), {19, 513, 18}, {581, 532, 580});
    EXPECT_EQ(part(b, "7/z1/etagere-fixe1").zone, 1u);
    // The shelves are screwed to both sides: 2 joints each, 562 mm deep, 3 cam locks each; plus the carcass.
    EXPECT_EQ(b.hardware.front().quantity, 4u * 3 + 4 * 3);
}

// A back thicker or set further in than the rear clearance allows for:
// the fixed shelf, the upright and the mobile shelves start at its front
// face instead of being cut through it.
TEST(BuildCabinetDivision, TheInteriorStartsInFrontOfTheBack) {
    struct Case {
        const char* back;
        double setback;
        double rear;  // z where the fixed shelf, upright and mobile shelves begin
    };
    const Case cases[] = {
        {"Mélaminé blanc 8mm", 10, 18},   // the default clearance, right at the back
        {"Mélaminé blanc 16mm", 10, 26},  // 8 mm through it before
        {"Mélaminé blanc 8mm", 60, 68},   // 50 mm behind it before
    };
    for (const Case& k : cases) {
        Cabinet c = base_cabinet();
        c.materials.back = k.back;
        c.back.value = BackStyle::Grooved{k.setback, 0.5, 10, true};
        Leaf shelves;
        shelves.mobile_shelves = 1;
        Split columns;
        columns.axis = SplitAxis::SideBySide;
        columns.parts.push_back(Part{PartSize{PartSize::Weight{1}}, Zone{3, "G", shelves}});
        columns.parts.push_back(Part{PartSize{PartSize::Weight{1}}, Zone{4, "D", Leaf{}}});
        Split rows;
        rows.axis = SplitAxis::Stacked;
        rows.parts.push_back(Part{PartSize{PartSize::Weight{1}}, Zone{2, "Bas", columns}});
        rows.parts.push_back(Part{PartSize{PartSize::Weight{1}}, Zone{5, "Haut", Leaf{}}});
        c.root.content = rows;
        const CabinetBuild b = build_cabinet(c, library(), french());
        const double back_front = part_bounds(part(b, "5/fond")).max[2];
        EXPECT_NEAR(back_front, k.setback + (k.back == std::string("Mélaminé blanc 8mm") ? 8 : 16), 1e-9);
        std::size_t inside = 0;
        for (const BuiltPart& p : b.parts) {
            if (p.role != PartRole::FixedShelf && p.role != PartRole::Upright && p.role != PartRole::MobileShelf) {
                continue;
            }
            ++inside;
            EXPECT_NEAR(part_bounds(p).min[2], k.rear, 1e-9) << p.id << " behind a back from " << k.setback;
        }
        EXPECT_EQ(inside, 3u) << k.back;
    }
}

TEST(BuildCabinetDivision, FixedSizesThatDoNotFit) {
    // Side by side in 570 mm (W = 608) with a 19 mm upright: available 551.
    struct Case {
        double second;
        std::string message;
        double upright_x;
    };
    const std::vector<Case> cases{
        {250, "« Meuble » : 1.00 mm restant ont été ajoutés à la dernière partie.", 19 + 300},
        {251.3, "", 19 + 300},
        {252, "Les parties de « Meuble » demandent 552.0 mm mais seuls 551.0 mm sont disponibles.", 19},
    };
    for (const Case& k : cases) {
        Cabinet c = base_cabinet();
        c.width = 608;
        Split split;
        split.parts.push_back(Part{PartSize{PartSize::Fixed{300}}, Zone{2, "A", Leaf{}}});
        split.parts.push_back(Part{PartSize{PartSize::Fixed{k.second}}, Zone{3, "B", Leaf{}}});
        c.root.content = split;
        const CabinetBuild b = build_cabinet(c, library(), french());
        std::string first = b.warnings.empty() ? "" : b.warnings.front().message;
        EXPECT_EQ(first, k.message) << k.second;
        EXPECT_NEAR(part_bounds(part(b, "5/z1/montant1")).min[0], k.upright_x, 1e-9) << k.second;
    }
}

TEST(BuildCabinetDivision, UprightUnderASlopedRoof) {
    // Cabinet 7, 600 × 820 on 100, open (D = 580), dividers z 18 .. 580 (562 deep). Zones 2 and 3 share
    // 562 − 19 = 543: the upright at x 290.5 .. 309.5, from y 119.
    Cabinet c = base_cabinet();
    c.id = 7;
    c.back.value = BackStyle::None{};
    Split split;
    split.parts.push_back(Part{PartSize{}, Zone{2, "A", Leaf{1, std::nullopt, LeafFront{}, false, std::nullopt}}});
    split.parts.push_back(Part{PartSize{}, Zone{3, "B", Leaf{}}});
    c.root.content = split;
    // Falling to 520 at the front: the underside for 19 mm is 520 + 300 (1 − z / 580) − 19 √(1 + (300 / 580)²).
    c.roof.value = Roof::Slope{RoofLowSide::Front, 520};
    CabinetBuild b = build_cabinet(c, library(), french());
    const double factor = std::sqrt(1 + std::pow(300.0 / 580, 2));
    const double rear = 520 + 300 * (1 - 18.0 / 580) - 19 * factor;
    const double front = 520 - 19 * factor;
    const BuiltPart& upright = part(b, "7/z1/montant1");
    expect_box(upright, {290.5, 119, 18}, {309.5, rear, 580});
    ASSERT_TRUE(upright.outline);
    ASSERT_EQ(upright.outline->size(), 4u);
    EXPECT_NEAR((*upright.outline)[0].first, rear - 119, 1e-9);
    EXPECT_NEAR((*upright.outline)[1].first, front - 119, 1e-9);
    EXPECT_EQ((*upright.outline)[1].second, 562);
    EXPECT_TRUE(std::any_of(b.parts.begin(), b.parts.end(), [](const BuiltPart& p) {
        return p.id.starts_with("7/z1/z2/");
    }));
    // Falling to the left: a rectangle cut at its left face, 520 + 300 × 290.5 / 600 − 19 √1.25.
    c.roof.value = Roof::Slope{RoofLowSide::Left, 520};
    b = build_cabinet(c, library(), french());
    EXPECT_FALSE(part(b, "7/z1/montant1").outline);
    EXPECT_NEAR(part_bounds(part(b, "7/z1/montant1")).max[1], 520 + 145.25 - 19 * std::sqrt(1.25), 1e-9);
}

TEST(BuildCabinetDivision, SplitBackAtTheUprightOrWithARail) {
    // 900 wide, upright of zone parts 281 + 19 + 562: its centre at 19 + 281 + 9.5 = 309.5.
    Cabinet c = base_cabinet();
    c.width = 900;
    c.back_split = true;
    Split split;
    split.parts.push_back(Part{PartSize{PartSize::Fixed{281}}, Zone{2, "A", Leaf{}}});
    split.parts.push_back(Part{PartSize{PartSize::Weight{1}}, Zone{3, "B", Leaf{}}});
    c.root.content = split;
    CabinetBuild b = build_cabinet(c, library(), french());
    // Back x 11.5 .. 888.5 split at the upright's centre.
    expect_box(part(b, "5/fond-gauche"), {11.5, 111.5, 10}, {309.5, 808.5, 18});
    expect_box(part(b, "5/fond-droit"), {309.5, 111.5, 10}, {888.5, 808.5, 18});
    EXPECT_TRUE(b.warnings.empty());

    // Upright 50 mm from the left: too near the edge; split in the middle (450) with a rail.
    std::get<Split>(c.root.content).parts[0].size.value = PartSize::Fixed{31 - 19};
    b = build_cabinet(c, library(), french());
    expect_box(part(b, "5/fond-gauche"), {11.5, 111.5, 10}, {450, 808.5, 18});
    expect_box(part(b, "5/traverse-fond"), {410, 119, 18}, {490, 801, 37});
    ASSERT_EQ(b.warnings.size(), 1u);
    EXPECT_EQ(b.warnings[0].zone, 1u);
    EXPECT_EQ(b.warnings[0].fix, (BilanFix{.kind = FixAction::CentreUpright}));
}

}  // namespace build_cabinet_test
}  // namespace vq

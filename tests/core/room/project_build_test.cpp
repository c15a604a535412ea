/*
 * Builds a sample kitchen into items and checks their order, ids, sizes, machining, hardware and
 * texts against figures worked out by hand. The shared project comes fresh from `kitchen()`, so a
 * test may edit its copy without touching the others. Items are then looked up by id, where
 * plinths are offset by 1,000,000, panels by 2,000,000 and appliances by 3,000,000. The last test
 * keeps one memo through a chain of edits and counts how many cabinets are built again. Many
 * figures hang on the kitchen's dimensions, so a change there moves expectations in several tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "construction/build_cabinet.h"
#include "construction/free_part_helpers.h"
#include "format/language.h"
#include "i18n/translate.h"
#include "materials/default_library.h"
#include "model/default_catalogue.h"
#include "room/project_build.h"
#include "templates/cabinet_templates.h"

namespace vq {
namespace project_build_test {

// The default material is a 19 mm board; a caller that wants another thickness passes the matching
// material too, as the 38 mm worktops do.
SimplePanel panel(std::uint32_t id, std::string name, double length, double width, double thickness,
                  Orientation orientation, V3 position, std::string material = "Mélaminé blanc 19mm") {
    SimplePanel p = new_simple_panel(id, name, material, length, width, thickness, orientation);
    p.position = position;
    return p;
}

// The shaped boards all stand at the same spot, x = 4000, clear of the row of cabinets. Only the
// shape differs between them, so a difference in the built board comes from it.
SimplePanel shaped(std::uint32_t id, PanelShape shape) {
    SimplePanel p = panel(id, "Forme " + std::to_string(id), 600, 400, 19, Orientation::FrontY, {4000, 0, 0});
    p.shape = std::move(shape);
    return p;
}

// Leaves the board's own shape and structure as `panel` made them, so the hardware and oversize
// checked later come from the finition and the two dimensions.
SimplePanel finishing(std::uint32_t id, Finition finition, double length, double width) {
    SimplePanel p = panel(id, "Finition " + std::to_string(id), length, width, 19, Orientation::FrontY, {0, 1500, 0});
    p.finition = std::move(finition);
    return p;
}

// Three base units along x with a dishwasher between the second and the third,
// two worktop pieces meeting at x = 1200 with a hob on the first, a plinth run
// along the fronts and round the end, free panels of every shape and structure
// and two finishing parts.
Project kitchen() {
    Project project;
    project.library = default_material_library();
    project.library.hardware = default_hardware_library();
    PanelMaterial plinth_board;
    plinth_board.name = "Plinthe 16mm";
    plinth_board.thickness = 16;
    plinth_board.sheet = {2800, 2070};
    project.library.panels.push_back(plinth_board);
    // 2800 less 15 at both ends is 2770, so the 3000 mm run of the plinth has to be cut in two
    // while the 500 mm return stays whole.
    project.nesting.trim = 15;  // usable plinth length 2770

    project.cabinets = {cabinet_from_template(CabinetTemplate::base_doors, 1, "Bas 1", 600, 820, 560, 100),
                        cabinet_from_template(CabinetTemplate::base_drawers, 2, "Bas 2", 600, 820, 560, 100),
                        cabinet_from_template(CabinetTemplate::base_doors, 3, "Bas 3", 600, 820, 560, 100)};
    // The first unit stays at x = 0. With the others at 600 and 1800, the stretch from 1200 to
    // 1800 is free for the 600 mm dishwasher.
    project.cabinets[1].placement.position.x = 600;
    project.cabinets[2].placement.position.x = 1800;

    Plinth plinth;
    plinth.id = 10;
    plinth.name = "Plinthe";
    plinth.material = "Plinthe 16mm";
    plinth.height = 100;
    plinth.thickness = 16;
    // The list closing the first segment holds the places where a joint may fall, here the edges
    // of the units. The return needs no joint and lists none.
    plinth.segments = {{0, 500, 3000, 500, false, {600, 1200, 1800, 2400}}, {3000, 500, 3000, 0, false, {}}};
    project.plinths = {plinth};

    const std::string worktop = "Plan de travail stratifié bois 38mm";
    // The pieces span x 0 to 1200 and 1200 to 2400 at the same height and depth, so they share a
    // whole 620 mm edge, which is what gives them a joint.
    project.panels = {
        panel(20, "Plan de travail 1", 1200, 620, 38, Orientation::HorizontalX, {0, 870, 0}, worktop),
        panel(21, "Plan de travail 2", 1200, 620, 38, Orientation::HorizontalX, {1200, 870, 0}, worktop),
        shaped(22, {PanelShape::Rect{}}),
        shaped(23, {PanelShape::CornerCut{1, 100, 50}}),
        shaped(24, {PanelShape::Chamfer{2, 100, 50}}),
        shaped(25, {PanelShape::Trapezoid{300}}),
        shaped(26, {PanelShape::Notch{300, 100, 50}}),
        shaped(27, {PanelShape::Polygon{{{0, 0}, {600, 0}, {300, 400}}}}),
        shaped(28, {ShapeSpec{{CornerTreatment{CornerTreatment::Radius{20}}, {}, {}, {}},
                              {{PanelEdge::Droite, 300, 100, 30}},
                              {{Cutout::Circle{300, 200, 35}}}}}),
        shaped(29, {PanelShape::Notch{0, 100, 50}}),  // refused: the board is still made
    };
    // The frame members are 60 wide, the top rail gets 80 more, and the 6 mm infill enters the
    // frame by 10 on each side.
    SimplePanel framed = panel(30, "Porte vitrée", 700, 400, 19, Orientation::FrontY, {5000, 0, 0});
    framed.structure = {PanelStructure::Frame{60, 60, false, 80, Infill{"MDF brut 6mm", 6, 10}}};
    // Three bars 40 wide inside a border 30 wide.
    SimplePanel barred = panel(31, "Claustra", 1000, 400, 19, Orientation::FrontY, {6000, 0, 0});
    barred.structure = {PanelStructure::Bars{3, 40, 30, true}};
    project.panels.push_back(framed);
    project.panels.push_back(barred);
    project.panels.push_back(finishing(32, Finition{SorteFinition::Corniche, 0, {}, true}, 2400, 80));
    // The sockets are given by their centres and cut 68 mm wide. One at u = 30 would begin at 30 −
    // 34 = −4, off the board, while (34, 34) begins exactly on the corner.
    project.panels.push_back(finishing(33, Finition{SorteFinition::Credence, 10, {{30, 100}, {34, 34}}, false}, 1200, 600));

    Appliance dishwasher;
    dishwasher.id = 1;
    dishwasher.kind = ApplianceKind::Dishwasher;
    dishwasher.name = "Lave-vaisselle";
    dishwasher.width = 600;
    dishwasher.depth = 560;
    dishwasher.height = 815;
    dishwasher.position = {1200, 0, 0};
    // This integration is what gives the dishwasher a furniture front, and so an item of its own.
    dishwasher.integration = Integration::ToutIntegrable;
    Appliance hob;
    hob.id = 2;
    hob.kind = ApplianceKind::Hob;
    hob.name = "Plaque";
    hob.width = 600;
    hob.depth = 520;
    hob.height = 50;
    // 908 is the worktop's 870 plus its 38 mm. From x = 100 to 700 the hob lies wholly on the
    // first piece, so the second gets no cut-out.
    hob.position = {100, 908, 40};
    hob.cutout = std::pair{560.0, 490.0};
    // A flush hob needs a rebate around its cut-out, which adds a second machining to the worktop.
    hob.flush = true;
    project.appliances = {dishwasher, hob};
    return project;
}

// The reference points into `items`, so the caller must keep that vector alive in a variable and
// not pass a temporary.
const CabinetBuild& item(const std::vector<CabinetBuild>& items, std::uint32_t id) {
    const auto found = std::find_if(items.begin(), items.end(), [&](const CabinetBuild& i) { return i.cabinet_id == id; });
    if (found == items.end()) ADD_FAILURE() << "no item " << id;
    return *found;
}

// Keeps the order of the parts, so comparing the ids also fixes which part each later index means.
std::vector<std::string> part_ids(const CabinetBuild& item) {
    std::vector<std::string> ids;
    for (const BuiltPart& part : item.parts) ids.push_back(part.id);
    return ids;
}

TEST(ProjectBuild, WholeKitchenBuildsEveryItemInOrder) {
    const Project project = kitchen();
    const BuildSettings settings{Language::French, 0};
    const std::vector<CabinetBuild> items = build_item_parts(project, settings);

    std::vector<std::uint32_t> ids;
    for (const CabinetBuild& i : items) ids.push_back(i.cabinet_id);
    // Cabinets come first, then plinths, panels and appliances, each in project order. The hob has
    // no item because it only machines the worktop, and the refused shape 29 still has one.
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{1, 2, 3, 1000010, 2000020, 2000021, 2000022, 2000023, 2000024, 2000025,
                                               2000026, 2000027, 2000028, 2000029, 2000030, 2000031, 2000032, 2000033,
                                               3000001}));

    // Cabinets are exactly what cabinet construction makes of them.
    for (std::size_t c = 0; c < 3; ++c) EXPECT_EQ(items[c], build_cabinet(project.cabinets[c], project.library, settings));

    // Plinth: 3000 mm along the fronts in two (1200 + 1800 ties 1800 + 1200; the earlier joint stays), 500 round the end.
    const CabinetBuild& plinth = item(items, 1000010);
    // A segment cut into pieces gets a second number in its ids; one left whole does not.
    EXPECT_EQ(part_ids(plinth),
              (std::vector<std::string>{"1000010/segment1-1", "1000010/segment1-2", "1000010/segment2"}));
    EXPECT_EQ(plinth.parts[0].length, 1200);
    EXPECT_EQ(plinth.parts[1].length, 1800);
    EXPECT_EQ(plinth.parts[2].length, 500);
    // Labels count pieces through the whole plinth, not per segment: two from the first segment
    // make this one the third.
    EXPECT_EQ(plinth.parts[2].label, "Plinthe 3");

    // Every solid shape gives its one board; the refused notch gives its board and an error.
    for (std::uint32_t id = 22; id <= 29; ++id) {
        const CabinetBuild& board = item(items, 2000000 + id);
        EXPECT_EQ(part_ids(board), (std::vector<std::string>{std::to_string(2000000 + id) + "/panneau"})) << id;
        // A plain rectangle has no outline, and neither does the refused notch, whose board falls
        // back to the rectangle.
        EXPECT_EQ(board.parts[0].outline.has_value(), id != 22 && id != 29) << id;
        EXPECT_EQ(board.warnings.size(), id == 29 ? 1u : 0u) << id;
    }
    EXPECT_EQ(item(items, 2000028).parts[0].machining.size(), 1u);  // the round hole
    // Ten in all. The round hole is machining and adds nothing to the contour.
    EXPECT_EQ(item(items, 2000028).parts[0].contour.size(), 3u + 3 + 4);  // arc, three corners, the notch

    const CabinetBuild& framed = item(items, 2000030);
    EXPECT_EQ(part_ids(framed), (std::vector<std::string>{"2000030/montant-g", "2000030/montant-d", "2000030/traverse-b",
                                                          "2000030/traverse-h", "2000030/remplissage"}));
    // The top rail is the common 60 plus its extra 80.
    EXPECT_EQ(framed.parts[3].width, 140);
    // That is 520: the height less the 80 extra and two 60 mm rails, plus 10 mm of entry at both
    // ends.
    EXPECT_EQ(framed.parts[4].length, 700 - 80 - 120 + 20);
    EXPECT_EQ(framed.parts[4].thickness, 6);

    const CabinetBuild& barred = item(items, 2000031);
    EXPECT_EQ(barred.parts.size(), 7u);  // four border members and three bars
    // Bars across 30…370: gaps (340 − 120) / 4 = 55, bars at 85, 180, 275 along V = +X from x = 6000.
    EXPECT_EQ(barred.parts[4].origin[0], 6085);
    EXPECT_EQ(barred.parts[6].origin[0], 6275);
    // The bars run between the border members: 1000 − 2 × 30.
    EXPECT_EQ(barred.parts[4].length, 940);

    // The dishwasher front: from 0 + 100 + 3 to 820 − 3, in front of the appliance.
    const CabinetBuild& front = item(items, 3000001);
    ASSERT_EQ(front.parts.size(), 1u);
    EXPECT_EQ(front.parts[0].id, "3000001/panneau");
    // 817 − 103 = 714. The height follows the 820 mm units beside it, not the appliance's own 815.
    EXPECT_EQ(front.parts[0].length, 714);
    EXPECT_EQ(front.parts[0].width, 600);
    // The front matches the faces of "Bas 2", the unit that ends at x = 1200 where the dishwasher
    // begins.
    EXPECT_EQ(front.parts[0].material, project.cabinets[1].materials.faces);
    // The origin is one board thickness in front of the appliance's depth of 560, and 103 is the
    // plinth height plus the 3 mm gap.
    EXPECT_EQ(front.parts[0].origin, (std::array<double, 3>{1200, 103, 560 + front.parts[0].thickness}));
}

TEST(ProjectBuild, WorktopGetsItsCutoutThenItsJoint) {
    const std::vector<CabinetBuild> items = build_item_parts(kitchen(), {Language::French, 0});
    const CabinetBuild& first = item(items, 2000020);
    // The order is part of what is checked: the entries are read by index, and `std::get` throws
    // if an entry is of another kind.
    const auto& machining = first.parts[0].machining;
    // Cut-out and rebate of the hob, then three pockets and two biscuit slots of the joint at x = 1200.
    ASSERT_EQ(machining.size(), 7u);
    const auto& cutout = std::get<AreaMachining>(machining[0]);
    EXPECT_EQ(cutout.label, "Découpe Plaque");
    // The 560 mm cut-out is centred in the 600 mm hob: 100 + (600 − 560) / 2 = 120. Across the
    // depth, 40 + (520 − 490) / 2 = 55.
    EXPECT_EQ(cutout.start_u, 120);
    EXPECT_EQ(cutout.start_v, 55);
    EXPECT_EQ(std::get<AreaMachining>(machining[1]).label, "Feuillure Plaque");
    // The 620 mm joint: bolts at 150, 310 and 470, pockets 42.5 mm back on each side.
    for (std::size_t k = 0; k < 3; ++k) {
        const auto& pocket = std::get<AreaMachining>(machining[2 + k]);
        // The start is the pocket's near edge, 32.5 before its centre, giving 1125. Across the
        // joint it starts 17.5 before the bolt, as in 150 − 17.5 = 132.5.
        EXPECT_EQ(pocket.start_u, 1200 - 42.5 - 32.5);
        EXPECT_EQ(pocket.start_v, std::vector<double>({132.5, 292.5, 452.5})[k]);
    }
    // The biscuits sit midway between bolts: (150 + 310) / 2 = 230 and (310 + 470) / 2 = 390.
    EXPECT_EQ(std::get<AngledMachining>(machining[5]).v, 230);
    EXPECT_EQ(std::get<AngledMachining>(machining[6]).v, 390);
    EXPECT_EQ(first.hardware, (std::vector<HardwareLine>{{"Lamelle d'assemblage n° 20", 2},
                                                         {"Boulon de serrage de plan de travail", 3}}));
    EXPECT_TRUE(first.warnings.empty());  // the cut-out lies 55 mm from the back edge
    // Three pockets and two slots, without the hob's two machinings. The joint's bolts and
    // biscuits are listed on the first piece alone, or they would be counted twice.
    EXPECT_EQ(item(items, 2000021).parts[0].machining.size(), 5u);
    EXPECT_TRUE(item(items, 2000021).hardware.empty());
}

TEST(ProjectBuild, FinishingPartsGetHardwareOversizeAndSockets) {
    const LanguageOverride french(Language::French);
    const std::vector<CabinetBuild> items = build_item_parts(kitchen(), {Language::French, 0});
    // A 2400 mm lit cornice: ceil(2400 / 600) + 1 brackets, 2400 mm of strip, one power supply.
    EXPECT_EQ(item(items, 2000032).hardware,
              (std::vector<HardwareLine>{{"Équerre de corniche", 5}, {"Ruban lumineux", 2400},
                                         {"Alimentation de ruban lumineux", 1}}));
    // A 1200 × 600 backsplash: ceil(6 × 0.72) = 5 plugs; the socket at (30, 100) does not fit, (34, 34) is cut at (0, 0).
    const CabinetBuild& backsplash = item(items, 2000033);
    EXPECT_EQ(backsplash.hardware, (std::vector<HardwareLine>{{"Cheville et vis de crédence", 5}}));
    // One machining for two sockets: the one that does not fit is left out and does not stop the
    // other.
    ASSERT_EQ(backsplash.parts[0].machining.size(), 1u);
    const auto& socket = std::get<AreaMachining>(backsplash.parts[0].machining[0]);
    EXPECT_EQ(socket.label, "Découpe de prise 68 mm");
    EXPECT_EQ(socket.kind, 3);
    EXPECT_EQ(socket.start_u, 0);
    EXPECT_EQ(socket.start_v, 0);
    EXPECT_EQ(socket.extent_u, 68);
    EXPECT_EQ(backsplash.parts[0].cut_oversize, 10);
    EXPECT_EQ(backsplash.parts[0].site_oversize, 10);
    EXPECT_EQ(item(items, 2000032).parts[0].cut_oversize, 0);
}

struct HardwareCase {
    const char* what;
    Finition finition;
    double length;
    double width;
    std::vector<HardwareLine> hardware;
};

TEST(ProjectBuild, FinishingHardwareByKind) {
    // 2401 mm is just past four spans of 600, so it takes one bracket more than 2400 would. Strip
    // length rounds up, 1000.5 to 1001, and counts too large for 32 bits stop at 4294967295
    // instead of wrapping.
    const std::vector<HardwareCase> cases = {
        {"filler", {SorteFinition::Fileur, 0, {}, false}, 720, 50, {{"Tasseau de fixation de fileur", 2}}},
        {"end panel 720 × 560", {SorteFinition::Joue, 0, {}, false}, 720, 560,
         {{"Vis de fixation de joue de finition", 4}}},
        {"cornice 2401 mm", {SorteFinition::Corniche, 0, {}, false}, 2401, 80, {{"Équerre de corniche", 6}}},
        {"lit light rail of 1000.5 mm", {SorteFinition::CacheLumiere, 0, {}, true}, 1000.5, 60,
         {{"Équerre de corniche", 3}, {"Ruban lumineux", 1001}, {"Alimentation de ruban lumineux", 1}}},
        {"return plinth", {SorteFinition::RetourPlinthe, 0, {}, false}, 560, 100, {{"Clip de plinthe", 2}}},
        {"endless cornice", {SorteFinition::Corniche, 0, {}, true}, 1e300, 80,
         {{"Équerre de corniche", 4294967295u}, {"Ruban lumineux", 4294967295u}, {"Alimentation de ruban lumineux", 1}}},
    };
    for (const HardwareCase& c : cases) {
        Project project;
        // Two equal parts in one project show that neither takes over the other's count, unlike a
        // worktop joint, which puts its hardware on one piece.
        project.panels = {finishing(5, c.finition, c.length, c.width), finishing(6, c.finition, c.length, c.width)};
        const std::vector<CabinetBuild> items = build_item_parts(project, {Language::French, 0});
        ASSERT_EQ(items.size(), 2u) << c.what;
        // Each part counts on its own item.
        EXPECT_EQ(items[0].hardware, c.hardware) << c.what;
        EXPECT_EQ(items[1].hardware, c.hardware) << c.what;
    }
}

TEST(ProjectBuild, EmptyProjectAndCabinetsOnly) {
    EXPECT_TRUE(build_item_parts(Project{}).empty());
    const Project project = kitchen();
    // Plinths, panels and appliances are left out here, though the project has them.
    const std::vector<CabinetBuild> cabinets = build_cabinet_items(project, {Language::French, 0});
    ASSERT_EQ(cabinets.size(), 3u);
    EXPECT_EQ(cabinets[2].cabinet_id, 3u);
}

TEST(ProjectBuild, TextsFollowTheSettingsNotTheInterfaceLanguage) {
    const Project project = kitchen();
    const Language saved = interface_language();
    // The interface language is set against the one asked for, so a text that followed the
    // interface would come out in English and differ.
    set_interface_language(Language::English);
    std::vector<CabinetBuild> on_thread;
    std::thread worker([&] { on_thread = build_item_parts(project, {Language::French, 0}); });
    // `on_thread` is written by the worker, so it may be read only after the join.
    worker.join();
    const std::vector<CabinetBuild> here = build_item_parts(project, {Language::French, 0});
    EXPECT_EQ(current_language(), Language::English);  // the build's language does not outlive it
    // The setting is shared by the whole process, so it is put back for the tests that follow.
    set_interface_language(saved);
    EXPECT_EQ(on_thread, here);
    EXPECT_EQ(item(here, 2000022).name, "Panneaux simples");
    EXPECT_EQ(item(here, 2000030).parts[0].label, "Porte vitrée – Montant gauche");
    const std::vector<CabinetBuild> english = build_item_parts(project, {Language::English, 0});
    EXPECT_EQ(item(english, 2000022).name, translate("Panneaux simples", Language::English));
    // Without this, a text missing from the translations and returned as it is could pass the line
    // above.
    EXPECT_NE(item(english, 2000022).name, "Panneaux simples");
}

// A refresh after each edit builds the whole project: through the memo, a
// cabinet that is as it was, under the same library and settings, keeps its
// item and only the others are built, with the same items as a build of
// everything.
TEST(ProjectBuild, AnEditOfOneCabinetBuildsThatCabinetAlone) {
    Project project = kitchen();
    const BuildSettings settings{Language::French, 0};
    // `cabinets_built` adds up over the memo's whole life, so a build that reuses everything
    // leaves it at 3.
    CabinetBuildMemo memo;
    EXPECT_EQ(build_item_parts(project, settings, memo), build_item_parts(project, settings));
    EXPECT_EQ(memo.cabinets_built, 3u);
    EXPECT_EQ(build_item_parts(project, settings, memo), build_item_parts(project, settings));
    EXPECT_EQ(memo.cabinets_built, 3u) << "nothing changed";

    struct Case {
        const char* edit;
        std::function<void(Project&)> apply;
        BuildSettings settings;
        std::uint64_t built;
    };
    // The cases run in order on one project and one memo, each starting from what the last one
    // left. The third and fourth belong together, and the last keeps the rounding at 2 so that
    // only the language changes.
    const std::vector<Case> cases = {
        {"one cabinet wider", [](Project& p) { p.cabinets[1].width += 50; }, settings, 1},
        {"one cabinet moved", [](Project& p) { p.cabinets[0].placement.position.x -= 100; }, settings, 1},
        {"a cabinet deleted", [](Project& p) { p.cabinets.erase(p.cabinets.begin()); }, settings, 0},
        {"a cabinet added with the id of the deleted one",
         [](Project& p) {
             // The unit has the id of the deleted one but another name, so it must be built: a
             // match on the id alone would return an outdated item.
             p.cabinets.insert(p.cabinets.begin(), kitchen().cabinets[0]);
             p.cabinets[0].name = "Remis";
         },
         settings, 1},
        {"two cabinets swapped", [](Project& p) { std::swap(p.cabinets[0], p.cabinets[2]); }, settings, 0},
        {"a board of the library dearer", [](Project& p) { p.library.panels[0].price_per_m2 += 1; }, settings, 3},
        {"lengths rounded otherwise", [](Project&) {}, {Language::French, 2}, 3},
        {"texts in English", [](Project&) {}, {Language::English, 2}, 3},
    };
    for (const Case& c : cases) {
        c.apply(project);
        // Read before the build below, since the count wanted is what this edit alone added.
        const std::uint64_t before = memo.cabinets_built;
        EXPECT_EQ(build_item_parts(project, c.settings, memo), build_item_parts(project, c.settings)) << c.edit;
        EXPECT_EQ(memo.cabinets_built - before, c.built) << c.edit;
    }
}

}  // namespace project_build_test
}  // namespace vq

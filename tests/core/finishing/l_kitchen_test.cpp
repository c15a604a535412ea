// An L-shaped kitchen worked through by hand: five base units along the north
// wall, two along the west wall, a tall unit 50 mm beyond the first run, a hob,
// a sink and a window over the first run.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../no_break_space.h"
#include "construction/free_part_helpers.h"
#include "finishing/finition_parts.h"
#include "finishing/plinths.h"
#include "finishing/regeneration.h"
#include "finishing/signatures.h"
#include "finishing/worktops.h"
#include "model/item_ids.h"
#include "room/placement_scans.h"
#include "room/project_build.h"
#include "room/row_refresh.h"

namespace vq {
namespace l_kitchen_test {

using test::nbsp;

const std::string worktop_board = "Plan de travail stratifié bois 38mm";

Cabinet cabinet(std::uint32_t id, double x, double z, double rotation, double height = 870, double depth = 560) {
    Cabinet c;
    c.id = id;
    c.width = 600;
    c.depth = depth;
    c.height = height;
    c.plinth_elevation = 100;
    c.placement.position = {x, 0, z};
    c.placement.rotation_y_deg = rotation;
    c.materials.faces = "Façade blanche 19mm";
    c.materials.plinth = "Mélaminé gris clair 19mm";
    return c;
}

PanelMaterial material(std::string name, double thickness, double length, double width) {
    PanelMaterial m;
    m.name = std::move(name);
    m.thickness = thickness;
    m.sheet = {length, width};
    return m;
}

Project l_kitchen() {
    Project p;
    p.room = Room{};
    p.room->width = 4000;
    p.room->depth = 3000;
    p.room->height = 2500;
    p.room->openings = {{OpeningKind::Window, 0, 1200, 1000, 1000, 1100, {}, false, false}};
    // North run A: x 0..3000, facing +z. West run B, turned 90° (facing +x): x 0..560, z 560..1760.
    for (std::uint32_t i = 0; i < 5; ++i) p.cabinets.push_back(cabinet(i + 1, 600.0 * i, 0, 0));
    p.cabinets.push_back(cabinet(6, 0, 1160, 90));
    p.cabinets.push_back(cabinet(7, 0, 1760, 90));
    // Tall unit T: x 3050..3650, 600 deep, 2100 high.
    p.cabinets.push_back(cabinet(8, 3050, 0, 0, 2100, 600));

    Appliance hob;
    hob.id = 1;
    hob.kind = ApplianceKind::Hob;
    hob.width = 600;
    hob.depth = 520;
    hob.height = 50;
    hob.cutout = {{560, 490}};
    hob.position = {1200, 860, 20};  // cut-out x 1220..1780, z 35..525
    Appliance sink;
    sink.id = 2;
    sink.kind = ApplianceKind::Sink;
    sink.width = 560;
    sink.depth = 500;
    sink.height = 200;
    sink.cutout = {{560, 480}};
    sink.rotation_y_deg = 90;
    sink.position = {20, 700, 1740};  // x 20..520, z 1180..1740; cut-out x 30..510, z 1180..1740
    p.appliances = {hob, sink};

    p.library.panels = {material(worktop_board, 38, 0, 0), material("Façade blanche 19mm", 19, 2800, 2070),
                        material("Crédence stratifiée 10mm", 10, 3050, 1300)};
    EdgeMaterial band;
    band.name = "Chant bois";
    band.thickness = 1;
    p.library.edges = {band};
    p.plan_travail.longueur_panneau = 2000;
    p.finitions.materiau_credence = "Crédence stratifiée 10mm";
    return p;
}

const SimplePanel& named(const Project& project, std::string_view name) {
    for (const SimplePanel& p : project.panels) {
        if (p.name == name) return p;
    }
    ADD_FAILURE() << "no panel named " << name;
    return project.panels.front();
}

// Fields that generation sets, identifiers left out.
bool same_content(const SimplePanel& a, const SimplePanel& b) {
    SimplePanel x = a;
    x.id = b.id;
    return x == b;
}

TEST(LShapedKitchen, WorktopsFinishingPartsAndPlinths) {
    Project project = l_kitchen();
    const WorktopOutcome worktops = generate_worktops(project, worktop_board, 20, 0);

    // Run A is stretched to the tall unit: x 0..3050. With S = 2000 it is cut at 600 (the junctions 1200 and
    // 1800 fall within 100 mm of the hob's cut-out, and 2400 would leave more than a sheet), then at 2400.
    ASSERT_EQ(worktops.pieces, 4u);
    EXPECT_EQ(worktops.messages,
              (std::vector<std::string>{
                  nbsp("Plan de travail de 3_050 mm plus long qu'un panneau de 2_000 mm : joint placé à 600 mm, sur un "
                       "caisson."),
                  nbsp("Plan de travail de 3_050 mm plus long qu'un panneau de 2_000 mm : joint placé à 2_400 mm, sur "
                       "un caisson.")}));
    struct Piece {
        std::string name;
        V3 position;
        double length;
        double width;
        EdgeBands edges;
    };
    const std::optional<std::string> band = "Chant bois";
    const Piece expected[] = {
        // Against the west wall, then against the other parts: only the front (z max, droite) is banded.
        {"Plan de travail 1", {0, 870, 0}, 600, 580, {std::nullopt, std::nullopt, std::nullopt, band}},
        {"Plan de travail 2", {600, 870, 0}, 1800, 580, {std::nullopt, std::nullopt, std::nullopt, band}},
        {"Plan de travail 3", {2400, 870, 0}, 650, 580, {std::nullopt, std::nullopt, std::nullopt, band}},
        // Run B: the longer run A passes through the corner, B starts at its front edge z = 580. Front at x max
        // (haut) and its free end z = 1760 (droite) are banded.
        {"Plan de travail 4", {0, 870, 580}, 580, 1180, {band, std::nullopt, std::nullopt, band}},
    };
    ASSERT_EQ(project.panels.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const SimplePanel& p = project.panels[i];
        EXPECT_EQ(p.name, expected[i].name);
        EXPECT_EQ(p.id, i + 1);
        EXPECT_EQ(p.position, expected[i].position) << p.name;
        EXPECT_EQ(p.length, expected[i].length) << p.name;
        EXPECT_EQ(p.width, expected[i].width) << p.name;
        EXPECT_EQ(p.edges, expected[i].edges) << p.name;
        EXPECT_EQ(p.thickness, 38);
        EXPECT_EQ(p.auto_signature, worktop_signature(project.cabinets, project.appliances));
    }

    // The hob's cut-out lies in piece 2; hob and sink are seated on the worktop top (908).
    std::vector<std::vector<BuiltPart>> built;
    for (const SimplePanel& p : project.panels) {
        BuiltPart part;
        part.role = PartRole::FreePanelPart;
        part.origin = {p.position.x, p.position.y + p.thickness, p.position.z};
        part.length_axis = {1, 0, 0};
        part.width_axis = {0, 0, 1};
        part.length = p.length;
        part.width = p.width;
        part.thickness = p.thickness;
        built.push_back({part});
    }
    std::vector<PlacedParts> elements;
    for (const auto& parts : built) elements.push_back({parts, {0, 0, 0}, 0});
    EXPECT_EQ(find_supporting_worktop(project.appliances[0], elements), (std::pair<std::size_t, std::size_t>{1, 0}));
    EXPECT_EQ(find_supporting_worktop(project.appliances[1], elements), (std::pair<std::size_t, std::size_t>{3, 0}));
    EXPECT_TRUE(seat_hobs_and_sinks(project, flat_panel_parts(build_item_parts(project))));
    EXPECT_DOUBLE_EQ(project.appliances[0].position.y, 864);  // 908 + 6 − 50
    EXPECT_DOUBLE_EQ(project.appliances[1].position.y, 712);  // 908 + 4 − 200

    const FinitionParts summary = apply_finishing_settings(project);
    EXPECT_EQ(summary.corners_without_filler, 1u);  // run B's start touches the front of run A
    EXPECT_TRUE(summary.notices.empty());
    const std::size_t counts[] = {2, 2, 1, 0, 4, 0};
    for (int k = 0; k < sorte_finition_count; ++k) EXPECT_EQ(summary.counts[k].second, counts[k]) << k;

    ASSERT_EQ(project.panels.size(), 13u);
    // Generation order: run A (end filler, three backsplash pieces around the window), run B (end panel,
    // backsplash), the tall run (start filler, end panel, cornice).
    const std::vector<std::string> names = {"Fileur 1",    "Crédence 1",         "Crédence 2", "Crédence 3",
                                            "Joue de finition 1", "Crédence 4", "Fileur 2",   "Joue de finition 2",
                                            "Corniche"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(project.panels[4 + i].name, names[i]);
        EXPECT_EQ(project.panels[4 + i].id, 5 + i);
    }
    struct Part {
        std::string name;
        Orientation orientation;
        V3 position;
        double length;
        double width;
        double thickness;
    };
    const Part parts[] = {
        // 50 mm gap from run A to the tall unit: 19 mm thick against the front line 560, plinth to top.
        {"Fileur 1", Orientation::FrontY, {3000, 100, 541}, 770, 50, 19},
        // Backsplash on the worktop (908), 600 high; under the window (sill 1100) only 192.
        {"Crédence 1", Orientation::FrontY, {0, 908, 0}, 600, 1200, 10},
        {"Crédence 2", Orientation::FrontY, {1200, 908, 0}, 192, 1000, 10},
        {"Crédence 3", Orientation::FrontY, {2200, 908, 0}, 600, 850, 10},
        // Free end of run B, down to the floor, across the run.
        {"Joue de finition 1", Orientation::FrontY, {0, 0, 1760}, 870, 560, 19},
        {"Crédence 4", Orientation::SideY, {0, 908, 560}, 600, 1200, 10},
        // The tall unit's start faces the same gap; its front line is 600.
        {"Fileur 2", Orientation::FrontY, {3000, 100, 581}, 2000, 50, 19},
        {"Joue de finition 2", Orientation::SideY, {3650, 0, 0}, 2100, 600, 19},
        // Over the tall unit and its end panel, 20 mm beyond its front.
        {"Corniche", Orientation::HorizontalX, {3050, 2100, 0}, 619, 620, 19},
    };
    for (const Part& part : parts) {
        const SimplePanel& p = named(project, part.name);
        EXPECT_EQ(p.orientation, part.orientation) << part.name;
        EXPECT_EQ(p.position, part.position) << part.name;
        EXPECT_NEAR(p.length, part.length, 1e-9) << part.name;
        EXPECT_NEAR(p.width, part.width, 1e-9) << part.name;
        EXPECT_EQ(p.thickness, part.thickness) << part.name;
    }
    EXPECT_EQ(named(project, "Fileur 1").finition->surcote, 10);
    // Sockets: span 0..3050 in three (1016.67 apart): 508.33, 1525 (under the window, too low: dropped), 2541.67.
    const auto& first_sockets = named(project, "Crédence 1").finition->prises;
    ASSERT_EQ(first_sockets.size(), 1u);
    EXPECT_NEAR(first_sockets[0].second, 3050.0 / 6, 1e-9);
    EXPECT_EQ(first_sockets[0].first, 150);
    EXPECT_TRUE(named(project, "Crédence 2").finition->prises.empty());
    ASSERT_EQ(named(project, "Crédence 3").finition->prises.size(), 1u);
    EXPECT_NEAR(named(project, "Crédence 3").finition->prises[0].second, 3050.0 * 5 / 6 - 2200, 1e-9);
    EXPECT_EQ(named(project, "Crédence 4").finition->prises, (std::vector<std::pair<double, double>>{{150, 600}}));

    // Plinths: run B (along z) first, then run A, then the tall unit's own line 550.
    const std::optional<Plinth> plinth =
        generate_plinths(next_item_id(project), project.cabinets, "Mélaminé gris clair 19mm", 19, 50);
    ASSERT_TRUE(plinth);
    EXPECT_EQ(plinth->id, 14u);
    EXPECT_EQ(plinth->height, 100);
    ASSERT_EQ(plinth->segments.size(), 3u);
    EXPECT_EQ(plinth->segments[0], (PlinthSegment{510, 560, 510, 1760, false, {600}}));
    EXPECT_EQ(plinth->segments[1], (PlinthSegment{0, 510, 3000, 510, false, {600, 1200, 1800, 2400}}));
    EXPECT_EQ(plinth->segments[2], (PlinthSegment{3050, 550, 3650, 550, false, {}}));
}

TEST(LShapedKitchen, MovingTheTallUnitChangesOnlyWhatDependsOnIt) {
    Project project = l_kitchen();
    generate_worktops(project, worktop_board, 20, 0);
    apply_finishing_settings(project);
    project.plinths = {*generate_plinths(14, project.cabinets, "Mélaminé gris clair 19mm", 19, 50)};
    EXPECT_TRUE(regenerate_row_accessories(project).changed);  // seats the hob and the sink
    EXPECT_FALSE(regenerate_row_accessories(project).changed);  // then nothing is left to do
    const Project before = project;

    project.cabinets[7].placement.position.x += 20;  // the tall unit, now 70 mm from run A
    const RowRefresh refresh = regenerate_row_accessories(project);
    EXPECT_TRUE(refresh.changed);
    EXPECT_TRUE(refresh.replaced_edits.empty());

    // A tall unit is not in the worktop signature: the pieces stay as they were, ids included.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(project.panels[i], before.panels[i]);
    // The finishing parts along the gap, the tall unit and the socket spacing of run A change; the rest
    // comes back the same.
    const std::vector<std::string> unchanged = {"Crédence 2", "Joue de finition 1", "Crédence 4"};
    const std::vector<std::string> changed = {"Fileur 1", "Crédence 1", "Crédence 3", "Fileur 2",
                                              "Joue de finition 2", "Corniche"};
    for (const std::string& name : unchanged) EXPECT_TRUE(same_content(named(project, name), named(before, name))) << name;
    for (const std::string& name : changed) EXPECT_FALSE(same_content(named(project, name), named(before, name))) << name;
    EXPECT_NEAR(named(project, "Fileur 1").width, 70, 1e-9);
    EXPECT_EQ(named(project, "Corniche").position.x, 3070);
    EXPECT_EQ(project.appliances, before.appliances);

    // The plinth is outdated, and only the tall unit's segment moves when it is made again.
    EXPECT_NE(project.plinths[0].signature, plinth_signature(project.cabinets));
    const Plinth again = *generate_plinths(14, project.cabinets, "Mélaminé gris clair 19mm", 19, 50);
    EXPECT_EQ(again.segments[0], before.plinths[0].segments[0]);
    EXPECT_EQ(again.segments[1], before.plinths[0].segments[1]);
    EXPECT_EQ(again.segments[2], (PlinthSegment{3070, 550, 3670, 550, false, {}}));

    // Moving a base unit of run B changes the worktop signature: the worktops are regenerated too.
    project.cabinets[6].placement.position.z += 10;
    EXPECT_TRUE(regenerate_row_accessories(project).changed);
    const SimplePanel& run_b = *std::find_if(project.panels.begin(), project.panels.end(), [](const SimplePanel& p) {
        return p.auto_signature != 0 && p.position.z == 580;
    });
    EXPECT_EQ(run_b.width, 1190);
}

}  // namespace l_kitchen_test
}  // namespace vq

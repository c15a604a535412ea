/*
 * Checks what happens to a kitchen when its finishing parts are made again: hobs and sinks are set
 * back on the worktop, the settings are applied, unknown materials are noted, and hand edits are
 * found. The tests start from the shared kitchen fixture or from a small row of base units, change
 * one thing and compare the project or the returned findings. Seating reads the worktop from built
 * parts, so parts are built from the project before they are passed in. Hand edits are looked for
 * by comparing generated pieces with the stored plan_travail settings.
 */
#include "finishing/regeneration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "room/placement_scans.h"
#include "room/project_build.h"
#include "worktop_kitchen.h"

namespace vq {
namespace regeneration_test {

using worktop_kitchen::base;
using worktop_kitchen::kitchen;

// Seating moves the appliance's top, while position.y is its bottom, hence the + 50 for the
// height. A plain hob ends 6 mm above the worktop (914), a flush one level with it (908), a sink 4
// mm above (912). The first case starts with its top at 878 and rises 36 mm. The return value has
// to say exactly whether y changed.
TEST(RowRegeneration, HobsAndSinksSeatOnTheWorktop) {
    struct Case {
        ApplianceKind kind;
        bool flush;
        double y;
        double expected_top;
    };
    // The worktop's top is at 870 + 38 = 908.
    const Case cases[] = {
        {ApplianceKind::Hob, false, 908 - 30 - 50, 914},
        {ApplianceKind::Hob, true, 908 - 30 - 50, 908},
        {ApplianceKind::Sink, false, 600, 912},
        {ApplianceKind::Hob, false, 908 + 401 - 50 + 6, 908 + 401 + 6},  // over 400 mm away: left alone
        {ApplianceKind::Hob, false, 914.005 - 50, 914.005},               // within 0.01 mm: no change
    };
    for (const Case& c : cases) {
        Project project = kitchen();
        Appliance a;
        a.kind = c.kind;
        a.flush = c.flush;
        a.width = 600;
        a.depth = 500;
        a.height = 50;
        a.position = {300, c.y, 40};
        project.appliances = {a};
        const bool moved = seat_hobs_and_sinks(project, flat_panel_parts(build_item_parts(project)));
        EXPECT_NEAR(project.appliances[0].position.y + 50, c.expected_top, 1e-9) << c.y;
        EXPECT_EQ(moved, project.appliances[0].position.y != c.y);
    }
    // A centre exactly on a worktop's edge is held by it.
    Project edge = kitchen();
    Appliance hob;
    hob.kind = ApplianceKind::Hob;
    hob.width = 600;
    hob.height = 50;
    hob.depth = 500;
    hob.position = {900, 860, 330};  // centre (1200, 580): the worktop's front right corner
    edge.appliances = {hob};
    EXPECT_TRUE(seat_hobs_and_sinks(edge, flat_panel_parts(build_item_parts(edge))));
    // The top goes from 910 to 914, so y becomes 914 − 50 = 864. The parts outline counts its own
    // border as inside.
    EXPECT_EQ(edge.appliances[0].position.y, 864);
}

TEST(RowRegeneration, FinishingSettingsAndMissingMaterials) {
    Project project = kitchen();
    project.finitions.credence = false;
    const FinitionParts summary = apply_finishing_settings(project);
    EXPECT_TRUE(project.finitions.actif);
    EXPECT_TRUE(summary.parts.empty());
    // Counts are read by position, so entry 1 has to stay the end panels' entry. They are counted
    // although the summary carries no parts.
    EXPECT_EQ(summary.counts[1].second, 2u);  // two end panels, none in the summary's parts
    EXPECT_EQ(project.panels.size(), 3u);

    // A name found in the library adds nothing, and an unknown one is listed a single time however
    // often it is asked for.
    std::vector<std::string> missing;
    note_missing_panel_material(project.library.panels, missing, "Plan de travail stratifié bois 38mm");
    note_missing_panel_material(project.library.panels, missing, "Blanc 19mm");
    note_missing_panel_material(project.library.panels, missing, "Blanc 19mm");
    EXPECT_EQ(missing, (std::vector<std::string>{"Blanc 19mm"}));
    std::vector<std::string> bands;
    note_missing_edge_band(project.library.edges, bands, "Chant blanc");
    EXPECT_EQ(bands, (std::vector<std::string>{"Chant blanc"}));
}

// A worktop piece changed by hand is named as it is replaced, whichever
// language made it and whichever regenerates it; one left as made is not.
TEST(RowRegeneration, AWorktopChangedByHandIsToldInEveryLanguage) {
    const Language interface = interface_language();
    for (const Language made_in : {Language::French, Language::German}) {
        set_interface_language(made_in);
        Project project = kitchen();
        Project edited = project;
        // A non-zero auto_signature marks a generated piece. The edit below leaves that mark
        // alone, so the shortened piece still counts as generated and can be compared.
        auto piece = std::ranges::find_if(edited.panels, [](const SimplePanel& p) { return p.auto_signature != 0; });
        ASSERT_NE(piece, edited.panels.end());
        piece->length -= 100;
        for (int l = 0; l < language_count; ++l) {
            set_interface_language(static_cast<Language>(l));
            EXPECT_TRUE(worktop_hand_edits(project, project.plan_travail).empty()) << l;
            const std::vector<BilanFinding> edits = worktop_hand_edits(edited, edited.plan_travail);
            ASSERT_EQ(edits.size(), 1u) << static_cast<int>(made_in) << " then " << l;
            EXPECT_NE(edits[0].message.find(piece->name), std::string::npos) << edits[0].message;
        }
    }
    set_interface_language(interface);
}

// Of three pieces made in one material, the first one changed by hand is
// the one told, whichever piece it is.
TEST(RowRegeneration, TheWorktopPieceChangedByHandIsTheOneTold) {
    Project project;
    // The units stand 1000 apart and give three separate worktop pieces, which the count below
    // confirms before any is changed.
    project.cabinets = {base(1, 0), base(2, 1000), base(3, 2000)};
    PanelMaterial top;
    top.name = "Plan de travail stratifié bois 38mm";
    top.thickness = 38;
    // Same thickness as the first material, so the name is the sole difference a changed piece
    // shows.
    PanelMaterial other = top;
    other.name = "Plan de travail chêne 38mm";
    project.library.panels = {top, other};
    generate_worktops(project, top.name, 20, 0);
    std::vector<std::size_t> pieces;
    for (std::size_t i = 0; i < project.panels.size(); ++i) {
        if (project.panels[i].auto_signature != 0) pieces.push_back(i);
    }
    ASSERT_EQ(pieces.size(), 3u);
    for (const std::size_t changed : pieces) {
        Project edited = project;
        edited.panels[changed].material = other.name;
        const std::vector<BilanFinding> edits = worktop_hand_edits(edited, edited.plan_travail);
        ASSERT_EQ(edits.size(), 1u) << changed;
        // The quotation marks are part of the search, so a longer name that merely contains this
        // one does not match.
        EXPECT_NE(edits[0].message.find("« " + edited.panels[changed].name + " »"), std::string::npos)
            << edits[0].message;
    }
}

}  // namespace regeneration_test
}  // namespace vq

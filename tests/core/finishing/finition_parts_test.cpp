#include "finishing/finition_parts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "../no_break_space.h"
#include "finishing/layout_helpers.h"
#include "finishing/worktops.h"
#include "kitchen_fixtures.h"

namespace vq {
namespace finition_parts_test {

using test::nbsp;

Cabinet unit(std::uint32_t id, double x, double y, double height, double width = 600) {
    Cabinet c;
    c.id = id;
    c.width = width;
    c.depth = 560;
    c.height = height;
    c.plinth_elevation = y < 300 ? 100 : 0;
    c.placement.position = {x, y, 0};
    c.materials.faces = "Façade blanche 19mm";
    c.materials.plinth = "Plinthe 16mm";
    return c;
}

Project room_project(double width, std::vector<Cabinet> cabinets) {
    Project project;
    project.room = Room{};
    project.room->width = width;
    project.room->depth = 3000;
    project.room->height = 2500;
    project.cabinets = std::move(cabinets);
    PanelMaterial faces;
    faces.name = "Façade blanche 19mm";
    faces.thickness = 19;
    faces.sheet = {2800, 2070};
    PanelMaterial splash;
    splash.name = "Crédence 10mm";
    splash.thickness = 10;
    splash.sheet = {4100, 1300};
    project.library.panels = {faces, splash};
    project.finitions.materiau_credence = "Crédence 10mm";
    return project;
}

std::vector<SimplePanel> of_kind(const FinitionParts& result, SorteFinition kind) {
    std::vector<SimplePanel> found;
    for (const SimplePanel& p : result.parts) {
        if (p.finition->sorte == kind) found.push_back(p);
    }
    return found;
}

TEST(FinitionParts, RunEndsByDistanceToTheWall) {
    struct Case {
        double gap;
        std::size_t fillers;
        std::size_t panels;
        std::size_t return_plinths;
    };
    const Case cases[] = {{9.9, 0, 0, 0}, {10, 1, 0, 0}, {150, 1, 0, 0}, {150.1, 0, 1, 1}};
    for (const Case& c : cases) {
        // The run stands against the wall at x = 0; its right end is `gap` from the east wall.
        Project project = room_project(1200 + c.gap, {unit(1, 0, 0, 870), unit(2, 600, 0, 870)});
        project.finitions.joue_au_sol = false;
        project.finitions.credence = false;
        const FinitionParts result = compute_finition_parts(project);
        EXPECT_EQ(of_kind(result, SorteFinition::Fileur).size(), c.fillers) << c.gap;
        EXPECT_EQ(of_kind(result, SorteFinition::Joue).size(), c.panels) << c.gap;
        EXPECT_EQ(of_kind(result, SorteFinition::RetourPlinthe).size(), c.return_plinths) << c.gap;
        if (c.fillers == 1) {
            const SimplePanel filler = of_kind(result, SorteFinition::Fileur)[0];
            EXPECT_EQ(filler.name, "Fileur");
            EXPECT_EQ(filler.orientation, Orientation::FrontY);
            EXPECT_NEAR(filler.width, c.gap, 1e-9);
            EXPECT_EQ(filler.length, 770);  // from the plinth (100) to the run's top (870)
            EXPECT_EQ(filler.position, (V3{1200, 100, 541}));  // 19 thick, flush with the front at 560
            EXPECT_EQ(filler.finition->surcote, 10);
        }
    }
}

// A washing machine with its back to a run's end, 50 mm away, or a dryer
// facing it 600 mm away: the run's end touches the room the appliance asks
// for, so no filler, end panel or worktop lengthened reaches into it.
TEST(FinitionParts, RunEndsKeepOutOfAnAppliancesRoom) {
    Appliance washer = default_appliance(1, ApplianceKind::WashingMachine);
    washer.position = {1250, 0, 600};
    washer.rotation_y_deg = 90;  // x 1250..1850, its back clearance x 1200..1250
    Appliance dryer = default_appliance(1, ApplianceKind::Dryer);
    dryer.position = {2400, 0, 0};
    dryer.rotation_y_deg = 270;  // x 1800..2400, its door's clearance x 1200..1800
    for (const Appliance& a : {washer, dryer}) {
        Project project = room_project(4000, {unit(1, 0, 0, 870), unit(2, 600, 0, 870)});
        project.appliances = {a};
        project.finitions.actif = true;
        generate_worktops(project, "Plan de travail", 20, 0);
        ASSERT_TRUE(regenerate_finitions(project)) << a.name;
        std::size_t backsplashes = 0;
        for (const SimplePanel& p : project.panels) {
            const double x_end = p.position.x + (p.orientation == Orientation::SideY ? p.thickness
                                                 : p.orientation == Orientation::HorizontalX ? p.length
                                                                                             : p.width);
            EXPECT_LE(x_end, 1200) << a.name << ": " << p.name;
            backsplashes += p.finition && p.finition->sorte == SorteFinition::Credence;
        }
        EXPECT_EQ(backsplashes, 1u) << a.name;
    }
}

TEST(FinitionParts, FillerFollowsASlopingTop) {
    // A 50 mm gap at the right end of a unit whose top falls to 500 mm on one side: the filler stops at the
    // unit's height where they meet (x = 600, the unit's right edge).
    struct Case {
        RoofLowSide low;
        double length;
    };
    for (const Case c : {Case{RoofLowSide::Right, 400}, Case{RoofLowSide::Left, 770}}) {
        Cabinet sloped = unit(1, 0, 0, 870);
        sloped.roof.value = Roof::Slope{c.low, 500};
        Project project = room_project(650, {sloped});
        project.finitions.credence = false;
        const std::vector<SimplePanel> fillers = of_kind(compute_finition_parts(project), SorteFinition::Fileur);
        ASSERT_EQ(fillers.size(), 1u) << static_cast<int>(c.low);
        EXPECT_NEAR(fillers[0].length, c.length, 1e-9) << static_cast<int>(c.low);  // from the plinth at 100
    }
}

// Two runs whose ends face each other across a 100 mm gap: one filler closes
// it, as high as the taller side asks; a neighbour whose front stands
// elsewhere keeps its own filler, flush with its own front.
TEST(FinitionParts, OneFillerPerGapBetweenRuns) {
    struct Case {
        const char* neighbour;
        double height;
        double depth;
        std::size_t fillers;
        double length;  // of the first filler, from the plinth at 100
    };
    const Case cases[] = {{"base", 870, 560, 1, 770}, {"tall", 2100, 560, 1, 2000}, {"deeper", 870, 900, 2, 770}};
    for (const Case& c : cases) {
        Cabinet neighbour = unit(2, 700, 0, c.height);
        neighbour.depth = c.depth;
        Project project = room_project(5000, {unit(1, 0, 0, 870), neighbour});
        project.finitions.credence = false;
        const std::vector<SimplePanel> fillers = of_kind(compute_finition_parts(project), SorteFinition::Fileur);
        ASSERT_EQ(fillers.size(), c.fillers) << c.neighbour;
        EXPECT_EQ(fillers[0].name, c.fillers == 1 ? "Fileur" : "Fileur 1") << c.neighbour;
        EXPECT_EQ(fillers[0].position, (V3{600, 100, 541})) << c.neighbour;
        EXPECT_EQ(fillers[0].width, 100) << c.neighbour;
        EXPECT_EQ(fillers[0].length, c.length) << c.neighbour;
        if (c.fillers == 2) {
            EXPECT_EQ(fillers[1].position, (V3{600, 100, 881}));
        }
    }
}

// A tall run of a unit 2100 high, one whose top slopes down to 1500 on its
// left and one 1900 high: each flat top carries a cornice at its own height,
// the sloping one none; each end panel is as high as the unit it dresses.
TEST(FinitionParts, CornicesRestOnTheUnitsTops) {
    Cabinet sloped = unit(2, 2600, 0, 2100);
    sloped.roof.value = Roof::Slope{RoofLowSide::Left, 1500};
    Project project = room_project(5000, {unit(1, 2000, 0, 2100), sloped, unit(3, 3200, 0, 1900)});
    project.finitions.credence = false;
    const FinitionParts result = compute_finition_parts(project);
    const std::vector<SimplePanel> cornices = of_kind(result, SorteFinition::Corniche);
    ASSERT_EQ(cornices.size(), 2u);
    EXPECT_EQ(cornices[0].position, (V3{1981, 2100, 0}));  // over its end panel too
    EXPECT_EQ(cornices[0].length, 619);
    EXPECT_EQ(cornices[1].position, (V3{3200, 1900, 0}));
    EXPECT_EQ(cornices[1].length, 619);
    EXPECT_EQ(cornices[1].width, 580);
    const std::vector<SimplePanel> panels = of_kind(result, SorteFinition::Joue);
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(panels[0].length, 2100);
    EXPECT_EQ(panels[1].length, 1900);
}

// A unit standing alone whose top falls from 2000 to 1200 towards its back
// or its front: its side is 2000 high at one edge, and the end panels on
// both sides cover it whole (with a flat top, or one falling sideways, the
// panel stops at the unit's own height at that end).
TEST(FinitionParts, EndPanelsCoverASideWhoseTopSlopesAcrossIt) {
    struct Case {
        RoofLowSide low;
        double left, right;  // heights of the two panels, from the floor
    };
    const Case cases[] = {{RoofLowSide::Back, 2000, 2000},
                          {RoofLowSide::Front, 2000, 2000},
                          {RoofLowSide::Left, 1200, 2000},
                          {RoofLowSide::Right, 2000, 1200}};
    for (const Case& c : cases) {
        Cabinet sloped = unit(1, 1800, 0, 2000, 800);
        sloped.roof.value = Roof::Slope{c.low, 1200};
        Project project = room_project(3000, {sloped});
        project.finitions.credence = false;
        const std::vector<SimplePanel> panels = of_kind(compute_finition_parts(project), SorteFinition::Joue);
        ASSERT_EQ(panels.size(), 2u) << static_cast<int>(c.low);
        EXPECT_EQ(panels[0].length, c.left) << static_cast<int>(c.low);
        EXPECT_EQ(panels[1].length, c.right) << static_cast<int>(c.low);
    }
}

// A wall run whose last unit, over a hood, hangs higher than the others:
// the end panel and the filler beside it start at that unit's bottom, not
// at the lowest bottom of the run.
TEST(FinitionParts, WallRunEndsFollowAHigherEndUnit) {
    struct Case {
        double x;  // of the first unit; the wall is at 0
        SorteFinition kind;
        double along;  // where the part beside the high unit starts
    };
    const Case cases[] = {{0, SorteFinition::Joue, 1800}, {50, SorteFinition::Fileur, 1850}};
    for (const Case& c : cases) {
        Cabinet high = unit(3, c.x + 1200, 1810, 360);
        high.depth = 350;
        std::vector<Cabinet> units = {unit(1, c.x + 600, 1450, 720), unit(2, c.x, 1450, 720), high};
        units[0].depth = units[1].depth = 350;
        // The run's far end is free when it starts against the wall, 50 mm from
        // the east wall (a filler) when it starts 50 mm from the west one.
        Project project = room_project(c.x == 0 ? 5000 : 1900, units);
        project.finitions.credence = false;
        bool found = false;
        for (const SimplePanel& p : of_kind(compute_finition_parts(project), c.kind)) {
            if (p.position.x != c.along) continue;
            found = true;
            EXPECT_EQ(p.position.y, 1810) << p.name;
            EXPECT_EQ(p.length, 360) << p.name;
        }
        EXPECT_TRUE(found) << c.along;
    }
}

TEST(FinitionParts, EndPanelsReturnPlinthsAndLevels) {
    // Free standing in the middle of a room: both ends are free.
    Project project = room_project(5000, {unit(1, 2000, 0, 870)});
    project.finitions.credence = false;
    project.finitions.joue_au_sol = false;
    FinitionParts result = compute_finition_parts(project);
    auto panels = of_kind(result, SorteFinition::Joue);
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(panels[0].name, "Joue de finition 1");
    EXPECT_EQ(panels[0].position, (V3{1981, 100, 0}));  // 19 mm outwards, from the plinth up
    EXPECT_EQ(panels[0].length, 770);
    const auto plinths = of_kind(result, SorteFinition::RetourPlinthe);
    ASSERT_EQ(plinths.size(), 2u);
    EXPECT_EQ(plinths[0].position, (V3{2000, 0, 0}));  // 16 mm inside, 50 mm behind the front
    EXPECT_EQ(plinths[0].width, 510);
    EXPECT_EQ(plinths[0].length, 100);
    EXPECT_EQ(result.counts[0], (std::pair{SorteFinition::Fileur, std::size_t{0}}));
    EXPECT_EQ(result.counts[1], (std::pair{SorteFinition::Joue, std::size_t{2}}));

    project.finitions.joue_au_sol = true;  // panels to the floor, no return plinth
    result = compute_finition_parts(project);
    EXPECT_EQ(of_kind(result, SorteFinition::Joue)[0].position.y, 0);
    EXPECT_TRUE(of_kind(result, SorteFinition::RetourPlinthe).empty());

    struct Thickness {
        double setting;
        double used;
    };
    for (const Thickness t : {Thickness{100, 60}, Thickness{1, 3}}) {
        project.finitions.epaisseur_joue = t.setting;
        EXPECT_EQ(of_kind(compute_finition_parts(project), SorteFinition::Joue)[0].thickness, t.used);
    }

    struct Level {
        double y;
        double height;
        std::size_t cornices;
        std::size_t light_rails;
        std::size_t return_plinths;
    };
    project.finitions.epaisseur_joue = 19;
    project.finitions.cache_lumiere = true;
    project.finitions.joue_au_sol = false;
    for (const Level l : {Level{0, 870, 0, 0, 2}, Level{0, 2100, 1, 0, 2}, Level{1450, 700, 1, 1, 0}}) {
        project.cabinets = {unit(1, 2000, l.y, l.height)};
        result = compute_finition_parts(project);
        EXPECT_EQ(of_kind(result, SorteFinition::Corniche).size(), l.cornices) << l.y << " " << l.height;
        EXPECT_EQ(of_kind(result, SorteFinition::CacheLumiere).size(), l.light_rails) << l.height;
        EXPECT_EQ(of_kind(result, SorteFinition::RetourPlinthe).size(), l.return_plinths) << l.height;
        for (const SimplePanel& p : of_kind(result, SorteFinition::Joue)) EXPECT_EQ(p.position.y, l.y + (l.y < 300 ? 100 : 0));
    }
    // A wall run's cornice spans its end panels and overhangs the front; its light rail hangs below it.
    const SimplePanel cornice = of_kind(result, SorteFinition::Corniche)[0];
    EXPECT_EQ(cornice.position, (V3{1981, 2150, 0}));
    EXPECT_EQ(cornice.length, 638);
    EXPECT_EQ(cornice.width, 580);
    const SimplePanel rail = of_kind(result, SorteFinition::CacheLumiere)[0];
    EXPECT_EQ(rail.position, (V3{1981, 1410, 541}));
    EXPECT_TRUE(rail.finition->lumineux);
}

TEST(FinitionParts, Backsplash) {
    // Four base units against the north wall, wall to wall (2400 mm).
    std::vector<Cabinet> base;
    for (std::uint32_t i = 0; i < 4; ++i) base.push_back(unit(i + 1, 600.0 * i, 0, 870));
    Project project = room_project(2400, base);
    FinitionParts result = compute_finition_parts(project);
    auto splash = of_kind(result, SorteFinition::Credence);
    ASSERT_EQ(splash.size(), 1u);
    EXPECT_EQ(splash[0].position, (V3{0, 870, 0}));
    EXPECT_EQ(splash[0].length, 600);  // no wall unit above: the default height
    EXPECT_EQ(splash[0].width, 2400);
    EXPECT_EQ(splash[0].thickness, 10);
    using Sockets = std::vector<std::pair<double, double>>;
    EXPECT_EQ(splash[0].finition->prises, (Sockets{{150, 600}, {150, 1800}}));

    // A worktop joint at 620 mm moves the first socket to 561 mm.
    const SimplePanel top = test::flat_board("Plan de travail 1", {0, 870, 0}, 620, 580, 38);
    SimplePanel second = top;
    second.position.x = 620;
    second.length = 1780;
    project.panels = {top, second};
    splash = of_kind(compute_finition_parts(project), SorteFinition::Credence);
    ASSERT_FALSE(splash.empty());
    EXPECT_EQ(splash[0].position.y, 908);  // on the worktop
    EXPECT_EQ(splash[0].finition->prises.front(), (std::pair{150.0, 561.0}));
    project.panels.clear();

    // A spacing so small that the sockets would be past counting gives ten
    // thousand places, still spread over the whole length: those whose box
    // stands within the backsplash are kept, from either end.
    for (const double spacing : {0.01, 1e-300}) {
        project.finitions.ecart_prises = spacing;
        splash = of_kind(compute_finition_parts(project), SorteFinition::Credence);
        ASSERT_FALSE(splash.empty());
        const Sockets& many = splash[0].finition->prises;
        EXPECT_EQ(many.size(), 9716u) << spacing;
        ASSERT_FALSE(many.empty()) << spacing;
        EXPECT_NEAR(many.front().second, 34.2, 1e-6) << spacing;
        EXPECT_NEAR(many.back().second, 2400 - 34.2, 1e-6) << spacing;
    }

    project.finitions.ecart_prises = 0;
    EXPECT_TRUE(of_kind(compute_finition_parts(project), SorteFinition::Credence)[0].finition->prises.empty());

    // Wall units 99 mm above the worktop leave no room.
    Project low = project;
    for (std::uint32_t i = 0; i < 4; ++i) low.cabinets.push_back(unit(10 + i, 600.0 * i, 969, 700));
    EXPECT_TRUE(of_kind(compute_finition_parts(low), SorteFinition::Credence).empty());

    // A window from 120 mm to 1000 mm with its sill at 1000: under it the splash is 130 mm high, and the
    // 120 mm strip by the wall is not made.
    project.room->openings = {{OpeningKind::Window, 0, 120, 880, 1000, 1000, {}, false, false}};
    result = compute_finition_parts(project);
    splash = of_kind(result, SorteFinition::Credence);
    ASSERT_EQ(splash.size(), 2u);
    EXPECT_EQ(splash[0].position.x, 120);
    EXPECT_EQ(splash[0].length, 130);
    EXPECT_EQ(splash[1].position.x, 1000);
    EXPECT_EQ(splash[1].length, 600);
    EXPECT_EQ(splash[0].name, "Crédence 1");
    ASSERT_EQ(result.notices.size(), 1u);
    EXPECT_EQ(result.notices[0],
              "Crédence : morceau de 120 mm entre deux ouvertures non posé (moins de 150 mm) : à finir au joint ou à "
              "la peinture.");

    // Without a room there is no wall to stand against.
    project.room.reset();
    EXPECT_TRUE(of_kind(compute_finition_parts(project), SorteFinition::Credence).empty());
}

// Two base runs along one wall, their fronts 40 mm apart (a deep unit, then
// standard ones), and a sink set into the second run 50 mm from the first
// run's end: the first run's backsplash may reach a tall item close by, but
// not into the second run's own backsplash, or the wall between them would
// get two boards.
TEST(FinitionParts, BacksplashesOfRunsSideBySideMeetWithoutOverlapping) {
    Cabinet deep = unit(1, 0, 0, 870, 900);
    deep.depth = 600;
    Project project = room_project(2400, {deep, unit(2, 900, 0, 870), unit(3, 1500, 0, 870)});
    project.appliances = {test::appliance(ApplianceKind::Sink, 500, 450, 200, {950, 700, 40})};
    const FinitionParts result = compute_finition_parts(project);
    std::vector<SimplePanel> splash = of_kind(result, SorteFinition::Credence);
    ASSERT_GE(splash.size(), 2u);
    std::sort(splash.begin(), splash.end(),
              [](const SimplePanel& a, const SimplePanel& b) { return a.position.x < b.position.x; });
    double covered = 0;
    for (std::size_t i = 0; i < splash.size(); ++i) {
        covered += splash[i].width;
        if (i == 0) continue;
        EXPECT_GE(splash[i].position.x, splash[i - 1].position.x + splash[i - 1].width - 1e-9)
            << splash[i - 1].name << " runs over " << splash[i].name;
    }
    EXPECT_NEAR(covered, 2100, 1e-9);
}

TEST(FinitionParts, RegenerationIsIdempotentAndReportsHandEdits) {
    Project project = room_project(5000, {unit(1, 2000, 0, 870), unit(2, 2600, 0, 870)});
    SimplePanel top = test::flat_board("Plan de travail", {2000, 870, 0}, 1200, 580, 38);
    top.id = 4;
    project.panels = {top};
    project.finitions.credence = false;
    EXPECT_TRUE(regenerate_finitions(project));
    std::vector<std::uint32_t> ids;
    for (const SimplePanel& p : project.panels) ids.push_back(p.id);
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{4, 5, 6}));  // the worktop, then two end panels
    EXPECT_FALSE(regenerate_finitions(project));
    EXPECT_EQ(project.panels[1].id, 5u);

    // A hand edit of a generated part is replaced, and said so.
    project.panels[1].material = "Chêne massif 19mm";
    std::vector<BilanFinding> notes;
    EXPECT_TRUE(regenerate_finitions(project, &notes));
    EXPECT_EQ(project.panels[2].material, "Façade blanche 19mm");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].object_id, 2'000'005u);
    EXPECT_EQ(notes[0].level, BilanLevel::Warning);

    // A worktop piece stopping 80 mm short of the wall is lengthened to it.
    Project against_wall = room_project(1280, {unit(1, 0, 0, 870), unit(2, 600, 0, 870)});
    top.position.x = 0;
    against_wall.panels = {top};
    against_wall.finitions.credence = false;
    EXPECT_TRUE(regenerate_finitions(against_wall));
    EXPECT_EQ(against_wall.panels[0].length, 1280);
    // The gap then holds a filler as well.
    EXPECT_EQ(against_wall.panels.back().finition->sorte, SorteFinition::Fileur);
}

// Parts made in one language are the parts the same layout makes in another:
// opened in another language, the project keeps them, their identifiers and
// the names they were saved with. A part named by hand is still replaced.
TEST(FinitionParts, PartsMadeInAnotherLanguageAreKept) {
    const Language interface_before = interface_language();
    Project project = room_project(5000, {unit(1, 2000, 0, 870), unit(2, 2600, 0, 870)});
    project.finitions.credence = false;
    set_interface_language(Language::French);
    EXPECT_TRUE(regenerate_finitions(project));
    ASSERT_EQ(project.panels.size(), 2u);
    ASSERT_EQ(project.panels[0].name, "Joue de finition 1");
    const std::vector<SimplePanel> made = project.panels;
    for (const Language language : {Language::English, Language::German, Language::French}) {
        set_interface_language(language);
        EXPECT_FALSE(regenerate_finitions(project)) << static_cast<int>(language);
        ASSERT_EQ(project.panels.size(), made.size());
        for (std::size_t i = 0; i < made.size(); ++i) {
            EXPECT_EQ(project.panels[i].id, made[i].id);
            EXPECT_EQ(project.panels[i].name, made[i].name);
        }
    }
    set_interface_language(Language::English);
    project.panels[1].name = "Joue de finition 7";
    EXPECT_TRUE(regenerate_finitions(project));
    EXPECT_EQ(project.panels[1].name, "Finishing end panel 2");
    set_interface_language(interface_before);
}

// The assistant's call in another language than the window's generates parts
// named in the window's language, as the plinths and worktops are.
TEST(FinitionParts, ACallInAnotherLanguageNamesThePartsInTheInterfaceLanguage) {
    const Language interface_before = interface_language();
    set_interface_language(Language::French);
    Project project = room_project(5000, {unit(1, 2000, 0, 870), unit(2, 2600, 0, 870)});
    project.finitions.credence = false;
    {
        const LanguageOverride call(Language::English);
        EXPECT_TRUE(regenerate_finitions(project));
    }
    set_interface_language(interface_before);
    ASSERT_EQ(project.panels.size(), 2u);
    EXPECT_EQ(project.panels[0].name, "Joue de finition 1");
    EXPECT_EQ(project.panels[1].name, "Joue de finition 2");
}

TEST(FinitionParts, DegenerateRoomsGiveNoNaN) {
    Project project = room_project(0, {unit(1, 0, 0, 870), unit(2, 0, 0, 870), unit(3, 100, 0, 0, 0)});
    project.room->outline = {{0, 0}, {0, 0}, {1000, 0}};
    const FinitionParts result = compute_finition_parts(project);
    for (const SimplePanel& p : result.parts) {
        EXPECT_TRUE(std::isfinite(p.length) && std::isfinite(p.width) && std::isfinite(p.position.y)) << p.name;
    }
}

}  // namespace finition_parts_test
}  // namespace vq

#include "bilan/checks_finishing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "checks_fixtures.h"

namespace vq::checks_finishing_test {

using namespace checks_fixtures;

// Room 4000 × 3000 with a window in the north wall, x 1500 to 2500, sill at
// 900 (950 once corrected). Along the north wall "Bas 1" to "Bas 3" (x 0 to
// 1800, front at z = 560): the start touches the west wall; the end at 1800
// is free and has no end panel (one from 1800 once corrected). Along the
// west wall "Bas 4", turned 90°, z 560 to 1160 (610 to 1210 corrected): its
// start runs into the front of "Bas 1" (a gap of 50 once corrected); its end
// has its end panel. A 38 mm worktop over the north run from 870: its top
// 908 rises above the sill over x 1500 to 1800, where "Bas 3" stands alone.
// "Crédence cuisine" from x 0 to 1800 (1500 corrected) at 908 to 1508 runs
// across the window; the generated "Crédence générée" is 22 thick (20.5).
Project finishing_kitchen(bool corrected) {
    Project p;
    Room room = rectangle_room(4000, 3000);
    room.openings = {Opening{.kind = OpeningKind::Window, .wall = 0, .offset = 1500, .width = 1000, .height = 1100,
                             .sill = corrected ? 950.0 : 900.0, .color = {}}};
    p.room = room;
    const double west_z = corrected ? 1210 : 1160;
    p.cabinets = {cabinet(1, "Bas 1", {0, 0, 0}), cabinet(2, "Bas 2", {600, 0, 0}), cabinet(3, "Bas 3", {1200, 0, 0}),
                  cabinet(4, "Bas 4", {0, 0, west_z}, 600, 560, 870, 90)};
    p.panels.push_back(free_item(1, "Plan", Orientation::HorizontalX, {0, 870, 0}, 1800, 600, 38));
    p.panels.push_back(free_item(2, "Crédence cuisine", Orientation::FrontY, {0, 908, 0}, 600, corrected ? 1500 : 1800, 10));
    p.panels.push_back(free_item(3, "Crédence générée", Orientation::FrontY, {0, 908, 0}, 600, 1000,
                            corrected ? 20.5 : 22, SorteFinition::Credence));
    p.panels.push_back(free_item(4, "Joue Bas 4", Orientation::FrontY, {0, 0, west_z}, 870, 560, 19, SorteFinition::Joue));
    if (corrected) p.panels.push_back(free_item(5, "Joue Bas 3", Orientation::SideY, {1800, 0, 0}, 870, 560, 19, SorteFinition::Joue));
    return p;
}

TEST(ChecksFinishing, KitchenFindingsAndCorrected) {
    const std::vector<BilanFinding> found = check_finishing(finishing_kitchen(false));
    struct Expected {
        const char* rule;
        std::uint32_t object_id;
        std::vector<std::uint32_t> ids;
        BilanLevel level;
        const char* message;
    };
    const std::vector<Expected> expected = {
        {"bout_sans_joue", 3, {3}, BilanLevel::Warning,
         "Bas 3 : bout de rangée visible sans joue de finition (le côté du caisson et ses perçages restent apparents). "
         "Ajoutez une joue de 19 mm dans le décor des façades."},
        {"angle_sans_fileur", 4, {4}, BilanLevel::Info,
         "Bas 4 : angle sans fileur, les portes et poignées des deux rangées se heurtent à l'ouverture. Laissez 50 mm "
         "dans l'angle et posez un fileur."},
        {"plan_sous_allege", 3, {3}, BilanLevel::Error,
         "Bas 3 : le dessus du plan de travail (908 mm) dépasse l'allège de la fenêtre du mur nord (900 mm). Le plan et "
         "la crédence passeraient devant le vitrage. Baissez le plan sous l'allège, ou déplacez les meubles hors de la "
         "fenêtre."},
        {"credence_devant_ouverture", 2'000'002, {}, BilanLevel::Warning,
         "« Crédence cuisine » passe devant une ouverture du mur nord : arrêtez la crédence sous l'allège ou "
         "découpez-la autour de l'ouverture (Générer les finitions le fait)."},
        {"credence_epaisse", 2'000'003, {}, BilanLevel::Warning,
         "« Crédence générée » est débitée en 22 mm dans « Chêne » : une crédence se fait en 20 mm au plus. Aucun "
         "panneau du même décor n'existe dans cette épaisseur : choisissez un matériau de crédence (Finitions générées "
         "› Matériau de la crédence)."},
    };
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(expected[i].rule);
        EXPECT_EQ(found[i].rule, expected[i].rule);
        EXPECT_EQ(found[i].object_id, std::optional<std::uint32_t>(expected[i].object_id));
        EXPECT_EQ(found[i].ids, expected[i].ids);
        EXPECT_EQ(found[i].level, expected[i].level);
        EXPECT_EQ(found[i].message, expected[i].message);
        const bool generates = found[i].rule == "bout_sans_joue";
        EXPECT_EQ(found[i].fix, generates ? std::optional(BilanFix{.kind = FixAction::GenerateFinishes}) : std::nullopt);
    }
    for (const BilanFinding& f : check_finishing(finishing_kitchen(true))) ADD_FAILURE() << f.message;
}

// One cabinet 600 wide from x = 1000, its end panel (if any) from `panel_x`.
TEST(ChecksFinishing, RunEndsOfALoneCabinet) {
    struct Case {
        const char* name;
        bool room;
        double x;
        std::optional<double> panel_x;  // an end panel 19 thick beyond the end at 1600
        std::vector<BilanLevel> levels;
    };
    const Case cases[] = {
        {"no room: both ends, information", false, 1000, std::nullopt, {BilanLevel::Info, BilanLevel::Info}},
        {"room, nothing near: warnings", true, 1000, std::nullopt, {BilanLevel::Warning, BilanLevel::Warning}},
        {"150 from the wall: a gap", true, 150, std::nullopt, {BilanLevel::Warning}},
        {"150.5 from the wall: free", true, 150.5, std::nullopt, {BilanLevel::Warning, BilanLevel::Warning}},
        {"9.9 from the wall: touching", true, 9.9, std::nullopt, {BilanLevel::Warning}},
        {"end panel 1 short still finishes", true, 1000, 1601, {BilanLevel::Warning}},
        {"end panel 1.1 short does not", true, 1000, 1601.1, {BilanLevel::Warning, BilanLevel::Warning}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project p;
        if (c.room) p.room = rectangle_room(4000, 3000);
        p.cabinets = {cabinet(1, "Bas", {c.x, 0, 0})};
        if (c.panel_x) p.panels.push_back(free_item(1, "Joue", Orientation::SideY, {*c.panel_x, 0, 0}, 870, 560, 19, SorteFinition::Joue));
        std::vector<BilanLevel> levels;
        for (const BilanFinding& f : check_finishing(p)) {
            EXPECT_EQ(f.rule, "bout_sans_joue");
            levels.push_back(f.level);
        }
        EXPECT_EQ(levels, c.levels);
    }
}

TEST(ChecksFinishing, WhichPanelsCountAsBacksplashes) {
    struct Case {
        const char* name;
        SimplePanel panel;
        bool found;
    };
    // The north run's back line is z = 0; the window spans x 1500 to 2500 from 900.
    const Case cases[] = {
        {"named in English", free_item(1, "Backsplash", Orientation::FrontY, {0, 908, 0}, 600, 1800, 10), true},
        {"unnamed, 41 deep", free_item(1, "Panneau", Orientation::FrontY, {0, 908, 0}, 600, 1800, 41), false},
        {"unnamed, 20 deep, 20 in front, from 900", free_item(1, "Panneau", Orientation::FrontY, {0, 900, 20}, 600, 1800, 20), true},
        {"unnamed from 1200 with no worktop there", free_item(1, "Panneau", Orientation::FrontY, {0, 1200, 20}, 600, 1800, 20), false},
        {"lying 25 thick", free_item(1, "Crédence", Orientation::HorizontalX, {1400, 1000, 0}, 600, 30, 25), false},
        {"lying 24.9 thick", free_item(1, "Crédence", Orientation::HorizontalX, {1400, 1000, 0}, 600, 30, 24.9), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project p;
        Room room = rectangle_room(4000, 3000);
        room.openings = {Opening{.kind = OpeningKind::Window, .wall = 0, .offset = 1500, .width = 1000,
                                 .height = 1100, .sill = 900, .color = {}}};
        p.room = room;
        p.cabinets = {cabinet(1, "Bas 1", {0, 0, 0}), cabinet(2, "Bas 2", {600, 0, 0}), cabinet(3, "Bas 3", {1200, 0, 0})};
        p.panels = {c.panel};
        std::size_t count = 0;
        for (const BilanFinding& f : check_finishing(p)) count += f.rule == "credence_devant_ouverture";
        EXPECT_EQ(count, c.found ? 1u : 0u);
    }
}

// An unnamed standing panel from 1200 counts when a worktop piece over the run
// has its top within 5 mm of its bottom: 1162 + 38 = 1200 does, 1156 + 38 does not.
TEST(ChecksFinishing, HighPanelRestingOnAWorktop) {
    for (const auto& [worktop_y, expected] : {std::pair{1162.0, 1u}, std::pair{1156.0, 0u}}) {
        SCOPED_TRACE(worktop_y);
        Project p;
        Room room = rectangle_room(4000, 3000);
        room.openings = {Opening{.kind = OpeningKind::Window, .wall = 0, .offset = 1500, .width = 1000,
                                 .height = 1100, .sill = 900, .color = {}}};
        p.room = room;
        p.cabinets = {cabinet(1, "Bas 1", {0, 0, 0}), cabinet(2, "Bas 2", {600, 0, 0}), cabinet(3, "Bas 3", {1200, 0, 0})};
        p.panels = {free_item(1, "Plan", Orientation::HorizontalX, {0, worktop_y, 0}, 1800, 600, 38),
                    free_item(2, "Panneau", Orientation::FrontY, {0, 1200, 20}, 600, 1800, 20)};
        std::size_t count = 0;
        for (const BilanFinding& f : check_finishing(p)) count += f.rule == "credence_devant_ouverture";
        EXPECT_EQ(count, expected);
    }
}

// The north run x 0 to 1800 under a 38 mm worktop from 870: its top is 908.
// The window spans x 900 to 1500, 300 over "Bas B" (600 to 1200) and 300 over
// "Bas C" (1200 to 1800); on that tie the later cabinet of the list is named.
TEST(ChecksFinishing, WorktopAgainstTheSill) {
    struct Case {
        double sill;
        const char* named;  // none: no finding
    };
    const Case cases[] = {{0, nullptr}, {907.5, nullptr}, {907.4, "Bas B"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sill);
        Project p;
        Room room = rectangle_room(4000, 3000);
        room.openings = {Opening{.kind = OpeningKind::Window, .wall = 0, .offset = 900, .width = 600, .height = 1100,
                                 .sill = c.sill, .color = {}}};
        p.room = room;
        p.cabinets = {cabinet(1, "Bas A", {0, 0, 0}), cabinet(3, "Bas C", {1200, 0, 0}), cabinet(2, "Bas B", {600, 0, 0})};
        p.panels = {free_item(1, "Plan", Orientation::HorizontalX, {0, 870, 0}, 1800, 600, 38)};
        std::vector<BilanFinding> found = check_finishing(p);
        std::erase_if(found, [](const BilanFinding& f) { return f.rule != "plan_sous_allege"; });
        if (!c.named) {
            EXPECT_TRUE(found.empty());
            continue;
        }
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].object_id, std::optional<std::uint32_t>(2));
        EXPECT_TRUE(found[0].message.starts_with("Bas B : le dessus du plan de travail (908 mm) dépasse l'allège de la "
                                                 "fenêtre du mur nord (907 mm)."));
    }
}

// 20.5 mm is allowed; 20.6 is named with its own thickness and the limit 20.
// A backsplash across two windows gives one finding.
TEST(ChecksFinishing, BacksplashThicknessAndOpeningsCrossed) {
    Project p;
    Room room = rectangle_room(4000, 3000);
    const Opening window{.kind = OpeningKind::Window, .wall = 0, .offset = 200, .width = 300, .height = 1100,
                         .sill = 1000, .color = {}};
    Opening second = window;
    second.offset = 1200;
    room.openings = {window, second};
    p.room = room;
    p.cabinets = {cabinet(1, "Bas 1", {0, 0, 0}), cabinet(2, "Bas 2", {600, 0, 0}), cabinet(3, "Bas 3", {1200, 0, 0})};
    for (const double thickness : {20.5, 20.6}) {
        p.panels = {free_item(1, "Crédence", Orientation::FrontY, {0, 908, 0}, 600, 1800, thickness, SorteFinition::Credence)};
        std::vector<std::string> rules;
        std::string thick_message;
        for (const BilanFinding& f : check_finishing(p)) {
            if (f.rule == "credence_epaisse") thick_message = f.message;
            if (f.rule != "bout_sans_joue") rules.push_back(f.rule);
        }
        if (thickness == 20.5) {
            EXPECT_EQ(rules, std::vector<std::string>{"credence_devant_ouverture"});
        } else {
            EXPECT_EQ(rules, (std::vector<std::string>{"credence_devant_ouverture", "credence_epaisse"}));
            EXPECT_TRUE(thick_message.starts_with(
                "« Crédence » est débitée en 20,6 mm dans « Chêne » : une crédence se fait en 20 mm au plus."));
        }
    }
}

TEST(ChecksFinishing, UnusableSizesDoNotStopTheCheck) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const double bad : {nan, inf, -inf, 0.0, -600.0}) {
        SCOPED_TRACE(bad);
        Project p = finishing_kitchen(false);
        p.room->openings.push_back(Opening{.kind = OpeningKind::Window, .wall = 9, .offset = bad, .width = bad,
                                           .height = bad, .sill = bad, .color = {}});
        p.cabinets.push_back(cabinet(7, "Bizarre", {bad, bad, bad}, bad, bad, bad, bad));
        p.panels.push_back(free_item(7, "Crédence", Orientation::FrontY, {bad, bad, bad}, bad, bad, bad,
                                     SorteFinition::Credence));
        p.panels.push_back(free_item(8, "Joue", Orientation::SideY, {bad, 0, 0}, bad, 560, bad, SorteFinition::Joue));
        p.finitions.epaisseur_joue = bad;
        const std::vector<BilanFinding> found = check_finishing(p);
        // The sound kitchen still shows its generated backsplash cut 22 thick.
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const BilanFinding& f) {
            return f.rule == "credence_epaisse" && f.object_id == std::optional<std::uint32_t>(2'000'003);
        }));
    }
    EXPECT_TRUE(check_finishing(Project{}).empty());
}

}  // namespace vq::checks_finishing_test

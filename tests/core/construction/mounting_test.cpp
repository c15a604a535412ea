/*
 * Runs the fittings pass on a minimal carcass and checks the feet, hangers, anti-tip brackets,
 * dampers and hole conflicts it produces. A fixture holds a cabinet and the default hardware
 * library; a test adjusts them, builds a few box parts and calls apply_fittings, which fills a
 * hardware tally and leaves drillings and warnings in the BuildState. The mounting tests go
 * through the fixture's run, while the damper and drilling tests assemble their own parts so that
 * they can set the machining before the pass. Expectations match catalogue names, French messages
 * and drilling lists exactly, so a change of wording or order shows up here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "construction/fittings.h"
#include "construction/part_making.h"
#include "model/default_catalogue.h"

#include "construction_test_support.h"

namespace vq {
namespace mounting_test {

using construction_test_support::no_mounting;

// Looked up by exact equality in the tally, accents and en dash included, so these must stay
// identical to the names in the default hardware library.
constexpr const char* kFoot = "Vérin de pied réglable 100–150 mm";
constexpr const char* kBracket = "Équerre anti-basculement + cheville";

struct Fixture {
    Cabinet cabinet;
    MaterialLibrary library;
    Fixture(double width, double height, double depth, double y) {
        cabinet.id = 8;
        cabinet.name = "Colonne";
        cabinet.width = width;
        cabinet.height = height;
        cabinet.depth = depth;
        cabinet.plinth_elevation = 100;
        cabinet.placement.position.y = y;
        // With no fastener and no hinge set, the tallies and drillings below come down to mounting
        // hardware, which lets a test compare a part's whole drilling list.
        cabinet.fittings.fastener.reset();
        cabinet.fittings.hinge.reset();
        library.hardware = default_hardware_library();
    }
    // Sides and bottom of the cabinet's size; runs the pass.
    BuildState run(std::vector<HardwareLine>& tally) {
        // The height is used as the elevation of the top, not as a length: with the plinth at 100,
        // a cabinet of 720 gets sides from y 100 to 720, so 620 long. The parts are added in a
        // fixed order that the tests index: 0 is the left side, 1 the right side, 2 the bottom.
        BuildState s(cabinet, library, BuildSettings{});
        const double w = cabinet.width, h = cabinet.height, d = cabinet.depth, p = cabinet.plinth_elevation;
        add_box_part(s, "g", "G", PartRole::LeftSide, std::nullopt, "", {{0, p, 0}, {19, h, d}}, 1, true, 2, {});
        add_box_part(s, "d", "D", PartRole::RightSide, std::nullopt, "", {{w - 19, p, 0}, {w, h, d}}, 1, true, 2, {});
        add_box_part(s, "s", "S", PartRole::Bottom, std::nullopt, "", {{19, p, 0}, {w - 19, p + 19, d}}, 0, true, 2,
                     {});
        apply_fittings(s, tally);
        return s;
    }
};

// Reads the first line with that name and gives 0 when there is none, so a missing line and a line
// of quantity 0 look the same to the callers.
std::uint32_t quantity(const std::vector<HardwareLine>& tally, std::string_view name) {
    const auto it = std::find_if(tally.begin(), tally.end(), [&](const HardwareLine& l) { return l.name == name; });
    return it == tally.end() ? 0 : it->quantity;
}

TEST(Mounting, StandingOrHungFeetAndAntiTip) {
    struct Case {
        const char* what;
        double width, height, depth, y;
        std::uint32_t feet;
        bool anti_tip;
        bool hung;
    };
    // Each row moves one rule across its limit. Feet go from 4 to 6 above 1000 wide, and the tall
    // rows take two more: 600 × 1500 gives 4 + 2 = 6, and 1200 × 2000 gives 6 + 2 = 8. The
    // anti-tip rule compares strictly, so 1200 high for 600 deep passes while 1400 does not. A
    // unit placed at 1400 hangs only if it is low enough, and a hung unit has neither feet nor
    // bracket.
    const std::vector<Case> cases{
        {"wall unit", 600, 900, 600, 1400, 0, false, true},
        {"same on the floor", 600, 900, 600, 0, 4, false, false},
        {"at 299 it stands", 600, 900, 600, 299, 4, false, false},
        {"slender: 900 > 2 × 350", 600, 900, 350, 0, 4, true, false},
        {"1500 high is never hung", 600, 1500, 600, 1400, 6, true, false},
        {"1000 wide: 4 feet", 1000, 720, 600, 0, 4, false, false},
        {"1001 wide: 6 feet", 1001, 720, 600, 0, 6, false, false},
        {"1200 wide, 2000 high: 8 feet", 1200, 2000, 600, 0, 8, true, false},
        {"1400 > 2 × 600", 600, 1400, 600, 0, 4, true, false},  // 1400 above 1200
        {"1200 is not above 2 × 600", 600, 1200, 600, 0, 4, false, false},
        {"1100 for 600 deep", 600, 1100, 600, 0, 4, false, false},
    };
    for (const Case& c : cases) {
        Fixture f(c.width, c.height, c.depth, c.y);
        std::vector<HardwareLine> tally;
        const BuildState s = f.run(tally);
        EXPECT_EQ(quantity(tally, kFoot), c.feet) << c.what;
        // Plinth clips follow the feet one for one, down to 0 on a hung unit.
        EXPECT_EQ(quantity(tally, "Clip de plinthe"), c.feet) << c.what;
        EXPECT_EQ(quantity(tally, kBracket), c.anti_tip ? 1u : 0u) << c.what;
        EXPECT_EQ(quantity(tally, "Suspente réglable (paire)"), c.hung ? 1u : 0u) << c.what;
        // The bracket in the tally and the warning must come together: one without the other would
        // leave either an unexplained item or a demand with no hardware behind it.
        const bool warned = std::any_of(s.warnings.begin(), s.warnings.end(),
                                        [](const BilanFinding& w) { return w.rule == "fixation_murale"; });
        EXPECT_EQ(warned, c.anti_tip) << c.what;
    }
    // The anti-tip warning: handled, offering "fixed to another unit".
    Fixture f(600, 2000, 600, 0);
    std::vector<HardwareLine> tally;
    const BuildState s = f.run(tally);
    // An assertion rather than an expectation, because the lines below index the first warning and
    // would read past the end of an empty list.
    ASSERT_EQ(s.warnings.size(), 1u);
    // Lengths in messages group their thousands with a non-breaking space, written as an escape
    // here because it would look like an ordinary space in the source.
    EXPECT_EQ(s.warnings[0].message,
              "Colonne de 2\u00a0000 mm de haut pour 600 mm de profondeur : fixation murale anti-basculement "
              "obligatoire (équerre, vis et cheville ajoutées au devis). Si le meuble est fixé à un autre meuble, "
              "cliquez sur « Fixé à un autre meuble ».");
    EXPECT_TRUE(s.warnings[0].handled);
    EXPECT_EQ(s.warnings[0].fix, (BilanFix{.kind = FixAction::FixedToOtherUnit}));
    EXPECT_EQ(quantity(tally, "Vis de fixation murale + cheville"), 2u);
}

TEST(Mounting, HangersRailAndReserve) {
    struct Case {
        const char* what;
        double width;
        BackStyle back;
        std::uint32_t rail_screws;
        double hole_z;
        bool warned;
    };
    // The hole depth position depends on the back: 15 with an applied back, 28 with this grooved
    // one, 40 with none. Only the applied back, which leaves no reserve, brings a warning, yet its
    // hangers are still counted and drilled.
    const std::vector<Case> cases{
        {"applied back: reserve 0", 600, BackStyle{BackStyle::Applied{}}, 2, 15, true},
        {"no back", 1000, BackStyle{BackStyle::None{}}, 3, 40, false},
        {"grooved 18 back", 300, BackStyle{BackStyle::Grooved{18, 0.5, 8, false}}, 2, 28, false},
    };
    for (const Case& c : cases) {
        Fixture f(c.width, 720, 350, 1400);
        f.cabinet.back = c.back;
        std::vector<HardwareLine> tally;
        const BuildState s = f.run(tally);
        // The rail is tallied in millimetres of cabinet width, not in pieces: 600 wide gives a
        // quantity of 600.
        EXPECT_EQ(quantity(tally, "Rail de suspension"), static_cast<std::uint32_t>(c.width)) << c.what;
        EXPECT_EQ(quantity(tally, "Vis + cheville de rail"), c.rail_screws) << c.what;
        EXPECT_EQ(quantity(tally, "Caches de suspente (paire)"), 1u) << c.what;
        // Left side (origin (0, 100, 0), u up, v towards the front): 30 and 62 below its top at 720.
        std::vector<Drilling> holes;
        // std::get throws on any other kind of machining, so this also fails the test if the side
        // carries something besides drillings.
        for (const Machining& m : s.parts[0].machining) holes.push_back(std::get<Drilling>(m));
        // The side starts at y 100 and ends at 720, so its top is at u 620: 620 − 30 = 590 and 620
        // − 62 = 558. Level 19 with face 0 is the side's inner surface, at x = 19. The upper hole
        // comes first, and the comparison depends on that order.
        EXPECT_EQ(holes, (std::vector<Drilling>{{"Suspente réglable (paire)", 590, c.hole_z, 19, 5, 10, 0},
                                                {"Suspente réglable (paire)", 558, c.hole_z, 19, 5, 10, 0}}))
            << c.what;
        EXPECT_EQ(s.warnings.size(), c.warned ? 1u : 0u) << c.what;
    }
    // Without hangers in the catalogue: nothing at all.
    Fixture f(600, 720, 350, 1400);
    // The unit still sits at 1400 and would hang, so this shows that the rail, its screws and the
    // covers depend on the hangers being available and are not added on their own.
    std::erase_if(f.library.hardware.accessories,
                  [](const AccessoryDef& a) { return a.name == "Suspente réglable (paire)"; });
    std::vector<HardwareLine> tally;
    const BuildState s = f.run(tally);
    EXPECT_TRUE(tally.empty());
    EXPECT_TRUE(s.parts[0].machining.empty());
}

TEST(Mounting, FootHolesReserveTextAndThresholds) {
    // Bottom x 19 .. 581, z 0 .. 600 (origin (19, 119, 0), its normal down: face 0 looks down): two rows
    // 50 mm inside its depth edges, two feet each from 50 mm inside its ends: u 50 and 512, v 50 and 550.
    Fixture f(600, 720, 600, 0);
    std::vector<HardwareLine> tally;
    const BuildState s = f.run(tally);
    std::vector<Drilling> feet;
    // The bottom is 581 − 19 = 562 long, so the far foot sits at 562 − 50 = 512. Level 19 is
    // measured down from y 119 and lands on the underside at y 100, where the feet attach. The
    // rows form the outer loop because the expected list must follow the order of the pass: both
    // feet of one row, then the next.
    for (double v : {50, 550}) {
        for (double u : {50, 512}) feet.push_back({kFoot, u, v, 19, 10, 12, 0});
    }
    EXPECT_EQ(construction_test_support::drillings(s.parts[2]), feet);

    // No plinth: no foot, yet the anti-tip rule still applies.
    Fixture flat(600, 2000, 600, 0);
    flat.cabinet.plinth_elevation = 0;
    // The tally is shared by several runs from here on. Since quantity stops at the first match, a
    // line left from an earlier run could be read as the new result.
    tally.clear();
    flat.run(tally);
    EXPECT_EQ(quantity(tally, kFoot), 0u);
    EXPECT_EQ(quantity(tally, kBracket), 1u);

    // One threshold that is not usable brings back all three defaults: 1400 > 2 × 600 again.
    for (double bad : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        Fixture t(600, 1400, 600, 0);
        t.library.hardware.seuils_fixation = SeuilsFixation{5000, 10, bad};
        tally.clear();
        t.run(tally);
        EXPECT_EQ(quantity(tally, kBracket), 1u) << bad;
    }
    Fixture kept(600, 1400, 600, 0);
    // The first two values are the same as in the loop and the third is now usable, so the custom
    // set applies and the bracket goes. That ties the return to the defaults to the bad third
    // value alone.
    kept.library.hardware.seuils_fixation = SeuilsFixation{5000, 10, 400};
    tally.clear();
    kept.run(tally);
    EXPECT_EQ(quantity(tally, kBracket), 0u);

    // The reserve warning of an applied back.
    Fixture hung(600, 720, 350, 1400);
    hung.cabinet.back.value = BackStyle::Applied{};
    tally.clear();
    const BuildState h = hung.run(tally);
    ASSERT_EQ(h.warnings.size(), 1u);
    EXPECT_EQ(h.warnings[0].message,
              "Suspentes : réserve derrière le fond de 0 mm, il faut au moins 10 mm pour les loger. Passez le fond "
              "en rainure avec un retrait de 10 mm ou choisissez la fixation directe par vis.");
    // Unlike the anti-tip warning, this one carries no rule name, no fix to offer and no handled
    // mark: the user has to change the back or the fixing.
    EXPECT_TRUE(h.warnings[0].rule.empty());
    EXPECT_FALSE(h.warnings[0].fix);
    EXPECT_FALSE(h.warnings[0].handled);
}

TEST(Mounting, AddedDampersPerDoor) {
    Fixture f(1200, 2000, 600, 0);
    // Feet and hanging are switched off, leaving the dampers as the mounting hardware under test.
    f.cabinet.fittings.mounting = Mounting{FeetKind::NoFeet, HangingKind::NoHanging, DamperKind::Added, false};
    BuildState s(f.cabinet, f.library, BuildSettings{});
    // The two heights sit on either side of the limit, which belongs to the single damper. Ids
    // built from the part count keep the doors distinct.
    for (double h : {1600.0, 1601.0}) {
        add_box_part(s, "p" + std::to_string(s.parts.size()), "P", PartRole::Door, std::nullopt, "",
                     {{0, 0, 600}, {500, h, 619}}, 1, true, 0, {});
    }
    add_box_part(s, "t", "T", PartRole::DrawerFront, std::nullopt, "", {{0, 0, 600}, {500, 300, 619}}, 1, true, 0, {});
    std::vector<HardwareLine> tally;
    apply_fittings(s, tally);
    // 1 for the door of 1600, 2 for the one above; drawer fronts take none.
    EXPECT_EQ(quantity(tally, "Amortisseur de porte"), 3u);
}

TEST(DrillingChecks, MergeRowsAndReportMeetings) {
    Fixture f(600, 720, 500, 0);
    f.cabinet.fittings.mounting = no_mounting();
    f.cabinet.fittings.system32 = System32{32, 37, 37, 1000, 5, 13};  // rows out of reach: only the merge runs
    BuildState s(f.cabinet, f.library, BuildSettings{});
    add_box_part(s, "m", "Montant", PartRole::Upright, 3, "", {{300, 0, 0}, {319, 700, 500}}, 1, true, 2, {});
    // Replaces whatever machining the part had, and has to happen before apply_fittings. The part
    // is 19 thick and 1 mm must stay between opposite holes, so two depths may total 18. "Autre"
    // faces a row hole of 13 and is left with 18 − 13 = 5, after which the two no longer meet.
    s.parts[0].machining = {
        Drilling{"Système 32", 100, 100, 19, 5, 13, 0},
        Drilling{"Taquet", 100, 100, 19, 5, 9, 0},  // shallower, same place: dropped
        Drilling{"Autre", 200, 100, 0, 5, 10, 1},   // 10 + 13 > 18 over a row hole: cut to 5
        Drilling{"Système 32", 200, 100, 19, 5, 13, 0},
        Drilling{"Cuvette", 400, 100, 19, 35, 13, 0},
        Drilling{"Vis", 400, 100, 19, 5, 10, 0},  // inside the cup: they meet
    };
    std::vector<HardwareLine> tally;
    apply_fittings(s, tally);
    const auto& m = s.parts[0].machining;
    // Six holes went in and the shallower duplicate went out, which moves "Autre" from index 2 to
    // index 1.
    ASSERT_EQ(m.size(), 5u);
    EXPECT_EQ(std::get<Drilling>(m[1]).label, "Autre");
    EXPECT_EQ(std::get<Drilling>(m[1]).depth, 5);
    ASSERT_EQ(s.warnings.size(), 1u);
    EXPECT_EQ(s.warnings[0].message,
              "« Montant » : 1 rencontre(s) entre perçages (par exemple « Cuvette » et « Vis »). "
              "Décalez-les ou réduisez leur profondeur avant de percer.");
    EXPECT_EQ(s.warnings[0].rule, "percages_se_rencontrent");
    // The zone of the warning is the one given to the part when it was added.
    EXPECT_EQ(s.warnings[0].zone, 3u);
}

TEST(DrillingChecks, WhenHolesMeetAndWhatTheMergeKeeps) {
    struct Case {
        const char* what;
        std::vector<Machining> holes;
        std::uint32_t meetings;  // 0: no warning
    };
    // On one face, two holes meet when their centres are closer than the sum of their radii, here
    // 2.5 + 2.5 = 5, and touching at exactly 5 is accepted. From opposite faces the depths count:
    // 9 + 9 = 18 fits in 19 less 1 mm, 9 + 9.5 does not. Identical holes are not a meeting. At
    // 100, 102 and 104 the outer two are still only 4 apart, hence three pairs.
    const std::vector<Case> cases{
        {"4.999 apart", {Drilling{"a", 100, 100, 19, 5, 10, 0}, Drilling{"b", 104.999, 100, 19, 5, 10, 0}}, 1},
        {"5 apart", {Drilling{"a", 100, 100, 19, 5, 10, 0}, Drilling{"b", 105, 100, 19, 5, 10, 0}}, 0},
        {"9 + 9 from both faces", {Drilling{"a", 100, 100, 19, 5, 9, 0}, Drilling{"b", 100, 100, 0, 5, 9, 1}}, 0},
        {"9 + 9.5 from both faces", {Drilling{"a", 100, 100, 19, 5, 9, 0}, Drilling{"b", 100, 100, 0, 5, 9.5, 1}},
         1},
        {"the same hole twice", {Drilling{"a", 100, 100, 19, 5, 10, 0}, Drilling{"b", 100, 100, 19, 5, 10, 0}}, 0},
        {"three pairs",
         {Drilling{"a", 100, 100, 19, 5, 10, 0}, Drilling{"b", 102, 100, 19, 5, 10, 0},
          Drilling{"c", 104, 100, 19, 5, 10, 0}},
         3},
    };
    for (const Case& k : cases) {
        Fixture f(600, 720, 500, 0);
        f.cabinet.fittings.mounting = no_mounting();
        BuildState s(f.cabinet, f.library, BuildSettings{});
        add_box_part(s, "m", "Montant", PartRole::Upright, 3, "", {{300, 0, 0}, {319, 700, 500}}, 1, true, 2, {});
        s.parts[0].machining = k.holes;
        std::vector<HardwareLine> tally;
        apply_fittings(s, tally);
        EXPECT_EQ(s.parts[0].machining, k.holes) << k.what;  // without System 32 rows nothing is merged
        if (k.meetings == 0) {
            EXPECT_TRUE(s.warnings.empty()) << k.what;
        } else {
            ASSERT_EQ(s.warnings.size(), 1u) << k.what;
            EXPECT_EQ(s.warnings[0].message, "« Montant » : " + std::to_string(k.meetings) +
                                                 " rencontre(s) entre perçages (par exemple « a » et « b »). "
                                                 "Décalez-les ou réduisez leur profondeur avant de percer.")
                << k.what;
        }
    }

    // With rows: equal depths drop the later hole; a hole over a 17.5 deep row hole keeps 1 mm.
    Fixture f(600, 720, 500, 0);
    f.cabinet.fittings.mounting = no_mounting();
    f.cabinet.fittings.system32 = System32{32, 37, 37, 1000, 5, 13};
    BuildState s(f.cabinet, f.library, BuildSettings{});
    add_box_part(s, "m", "Montant", PartRole::Upright, 3, "", {{300, 0, 0}, {319, 700, 500}}, 1, true, 2, {});
    // In the first pair it is the row hole that goes, since position in the list settles equal
    // depths, not the label. In the second, 18 − 17.5 would leave 0.5, so the floor of 1 mm
    // applies. The deeper row hole itself is not shortened.
    s.parts[0].machining = {
        Drilling{"Taquet", 100, 100, 19, 5, 13, 0},
        Drilling{"Système 32", 100, 100, 19, 5, 13, 0},
        Drilling{"Autre", 300, 100, 0, 5, 10, 1},
        Drilling{"Système 32", 300, 100, 19, 5, 17.5, 0},
    };
    std::vector<HardwareLine> tally;
    apply_fittings(s, tally);
    EXPECT_EQ(s.parts[0].machining, (std::vector<Machining>{Drilling{"Taquet", 100, 100, 19, 5, 13, 0},
                                                            Drilling{"Autre", 300, 100, 0, 5, 1, 1},
                                                            Drilling{"Système 32", 300, 100, 19, 5, 17.5, 0}}));
}

}  // namespace mounting_test
}  // namespace vq

#include "construction/fittings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "construction/drilling.h"
#include "construction/part_making.h"
#include "model/default_catalogue.h"

#include "construction_test_support.h"

namespace vq {
namespace fittings_test {

using construction_test_support::drillings;
using construction_test_support::no_mounting;

constexpr const char* kCam = "Excentrique Ø15 + tige, perçage à 34 mm";

struct Fixture {
    Cabinet cabinet;
    MaterialLibrary library;
    Fixture() {
        cabinet.id = 2;
        cabinet.width = 600;
        cabinet.height = 900;
        library.hardware = default_hardware_library();
        // Only the step under test: no feet, hanging or anti-tip hardware.
        cabinet.fittings.mounting = no_mounting();
    }
    BuildState state() { return BuildState(cabinet, library, BuildSettings{}); }
};

TEST(FittingsPositions, PlacementRules) {
    using R = PlacementRule;
    struct Case {
        R rule;
        double length;
        std::vector<double> expected;
    };
    const R standard{R::MaxDistance{80, 80, 235}};
    const std::vector<Case> cases{
        {standard, 600, {80, 300, 520}},
        {standard, 395, {80, 315}},
        {standard, 160, {80}},
        {standard, 150, {37.5, 112.5}},  // fallback: e = max(150 / 4, 30)
        {standard, 90, {45}},            // fallback: the middle
        {standard, 39, {}},
        {R{R::Fixed{50, 50, 100}}, 420, {50, 150, 250, 350}},
        {R{R::Multiple{50, 100, 100}}, 420, {50, 150, 250}},  // 350 lies beyond 420 − 100
        {R{R::Fixed{50, 50, 0.5}}, 420, {105, 315}},          // a step below 1 places nothing: the fallback pair
        {R{R::Unique{RuleOrigin::Center, 0}}, 300, {150}},
        {R{R::Unique{RuleOrigin::End, 400}}, 300, {150}},  // out of the run, then the middle
        {R{R::Unique{RuleOrigin::Start, 40}}, 30, {}},     // none, and too short for the middle
    };
    for (const Case& c : cases) EXPECT_EQ(fastener_positions(c.rule, c.length), c.expected) << c.length;
    EXPECT_TRUE(placement_positions(R{R::Unique{RuleOrigin::End, 400}}, 300).empty());
}

TEST(FittingsPositions, FastenerRuleOnlyUnderTheDefaultRule) {
    FastenerDef dowels;
    dowels.rule = PlacementRule{PlacementRule::MaxDistance{80, 80, 96}};
    FittingStyle style = default_fitting_style();
    EXPECT_EQ(effective_fastener_rule(style, dowels), *dowels.rule);
    style.fastener_rule.value = PlacementRule::MaxDistance{80, 80, 234};
    EXPECT_EQ(effective_fastener_rule(style, dowels), style.fastener_rule);
    EXPECT_EQ(alignment_dowel_positions({80, 300, 520}, 600), (std::vector<double>{112, 268, 488}));
}

TEST(FittingsJoints, CamLockBetweenASideAndAFixedShelf) {
    // Left side x 0..19; fixed shelf from x 19, y 400..419, z 0..560: the side holds the shelf,
    // plane 19, length along Z (L 560: 80, 280, 480), mid-thickness 409.5.
    Fixture f;
    f.cabinet.fittings.fastener = kCam;
    f.cabinet.fittings.alignment_dowel = true;
    BuildState s = f.state();
    add_box_part(s, "joue-gauche", "Joue gauche", PartRole::LeftSide, std::nullopt, "", {{0, 0, 0}, {19, 900, 560}}, 1,
                 true, 2, {});
    add_box_part(s, "etagere", "Étagère", PartRole::FixedShelf, 1, "", {{19, 400, 0}, {400, 419, 560}}, 0, true, 2, {});
    std::vector<HardwareLine> tally;
    apply_fittings(s, tally);
    EXPECT_TRUE(s.warnings.empty());
    const std::string dowel = "Tourillon d'alignement Ø8×30";
    // Side: Ø5 × 12 facing the shelf (its normal +X: face 0), then the dowels at 112, 248, 448 (Ø8 × 12).
    std::vector<Drilling> side;
    for (double z : {80, 280, 480}) side.push_back({kCam, 409.5, z, 19, 5, 12, 0});
    for (double z : {112, 248, 448}) side.push_back({dowel, 409.5, z, 19, 8, 12, 0});
    EXPECT_EQ(drillings(s.parts[0]), side);
    // Shelf (origin (19, 419, 0), normal −Y): its left end (edge 2) Ø8 × 34 at 9.5 across its thickness,
    // the housing at x 53 (u 34), 9.5 + 4.5 = 14 deep, in its lower face (face 0); then the dowel holes.
    std::vector<Drilling> shelf;
    for (double z : {80, 280, 480}) {
        shelf.push_back({kCam, 0, z, 9.5, 8, 34, 2});
        shelf.push_back({kCam, 34, z, 19, 15, 14, 0});
    }
    for (double z : {112, 248, 448}) shelf.push_back({dowel, 0, z, 9.5, 8, 20, 2});
    EXPECT_EQ(drillings(s.parts[1]), shelf);
    EXPECT_EQ(tally, (std::vector<HardwareLine>{{kCam, 3}, {dowel, 3}}));
}

TEST(FittingsJoints, SecondJointMovesOffTheHolesOfTheFirst) {
    // An upright 19 thick with a shelf on each face at the same height: the 12 mm holes from both
    // faces would meet (24 > 18), so the second joint moves 8 mm towards the middle: 88, 272, 472.
    Fixture f;
    f.cabinet.fittings.fastener = kCam;
    BuildState s = f.state();
    add_box_part(s, "montant", "Montant", PartRole::Upright, 1, "", {{300, 0, 0}, {319, 900, 560}}, 1, true, 2, {});
    add_box_part(s, "a", "A", PartRole::FixedShelf, 1, "", {{19, 400, 0}, {300, 419, 560}}, 0, true, 2, {});
    add_box_part(s, "b", "B", PartRole::FixedShelf, 1, "", {{319, 400, 0}, {581, 419, 560}}, 0, true, 2, {});
    std::vector<HardwareLine> tally;
    apply_fittings(s, tally);
    std::vector<double> first, second;
    for (const Drilling& d : drillings(s.parts[0])) (d.face == 1 ? first : second).push_back(d.v);
    EXPECT_EQ(first, (std::vector<double>{80, 280, 480}));
    EXPECT_EQ(second, (std::vector<double>{88, 272, 472}));
}

TEST(FittingsJoints, HousingDepthAndShortContacts) {
    struct Case {
        double thickness;
        std::optional<double> beyond;
        double depth;
        double drilled;
        bool warned;
    };
    const std::vector<Case> cases{
        {16, 2, 0, 10, false},
        {16, 12, 0, 14, true},
        {15, std::nullopt, 13, 13, false},
        {15, std::nullopt, 14, 13, true},
        {2.5, std::nullopt, 0.6, 1, true},
    };
    for (const Case& k : cases) {
        Fixture f;
        FastenerDef fastener{
            "Essai", std::nullopt, "", 0, 0, {FastenerOp{FastenerOp::NonPriorityFace{10, k.depth, 34, k.beyond}}}};
        f.library.hardware.fasteners = {fastener};
        f.cabinet.fittings.fastener = "Essai";
        BuildState s = f.state();
        add_box_part(s, "joue", "Joue", PartRole::LeftSide, std::nullopt, "", {{0, 0, 0}, {19, 900, 560}}, 1, true, 2,
                     {});
        add_box_part(s, "e", "E", PartRole::FixedShelf, 1, "", {{19, 400, 0}, {400, 400 + k.thickness, 560}}, 0, true,
                     2, {});
        std::vector<HardwareLine> tally;
        apply_fittings(s, tally);
        const std::vector<Drilling> holes = drillings(s.parts[1]);
        ASSERT_EQ(holes.size(), 3u);
        EXPECT_EQ(holes[0].depth, k.drilled) << k.thickness;
        // One warning per hole when the housing is too deep.
        EXPECT_EQ(s.warnings.size(), k.warned ? 3u : 0u) << k.thickness;
        if (k.warned) {
            EXPECT_EQ(s.warnings[0].rule, "logement_fond_mince");
        }
    }

    // A 39 mm contact takes no fastener: an error, no drilling, no tally.
    Fixture f;
    f.cabinet.fittings.fastener = kCam;
    BuildState s = f.state();
    add_box_part(s, "joue", "Joue", PartRole::LeftSide, std::nullopt, "", {{0, 0, 0}, {19, 900, 560}}, 1, true, 2, {});
    add_box_part(s, "e", "Étagère", PartRole::FixedShelf, 1, "", {{19, 400, 0}, {400, 419, 39}}, 0, true, 2, {});
    std::vector<HardwareLine> tally;
    apply_fittings(s, tally);
    ASSERT_EQ(s.warnings.size(), 1u);
    EXPECT_EQ(s.warnings[0].message, "« Joue » et « Étagère » ne se touchent que sur 39 mm : trop court pour « " +
                                         std::string(kCam) +
                                         " » (minimum 40 mm). Agrandissez une pièce ou assemblez-les autrement.");
    EXPECT_EQ(s.warnings[0].rule, "contact_trop_court");
    EXPECT_EQ(s.warnings[0].level, BilanLevel::Error);
    EXPECT_TRUE(tally.empty());
}

TEST(FittingsJoints, ThroughScrewThinPartAndNarrowContact) {
    // The assembly screw drills right through the side from its outer face (x 0: face 1, level 0)
    // and adds a cover cap per screw.
    const std::string screw = "Vis d'assemblage Ø7×50";
    Fixture f;
    f.cabinet.fittings.fastener = screw;
    BuildState s = f.state();
    add_box_part(s, "joue", "Joue", PartRole::LeftSide, std::nullopt, "", {{0, 0, 0}, {19, 900, 560}}, 1, true, 2, {});
    add_box_part(s, "e", "E", PartRole::FixedShelf, 1, "", {{19, 400, 0}, {400, 419, 560}}, 0, true, 2, {});
    std::vector<HardwareLine> tally;
    apply_fittings(s, tally);
    std::vector<Drilling> side;
    for (double z : {80, 280, 480}) side.push_back({screw, 409.5, z, 0, 7, 19, 1});
    EXPECT_EQ(drillings(s.parts[0]), side);
    EXPECT_EQ(tally, (std::vector<HardwareLine>{{screw, 3}, {"Cache de vis d'assemblage", 3}}));

    // A shelf 19 wide for 19 thick: the thin-part error with its zone, then its 19 mm contact is too short.
    Fixture thin;
    thin.cabinet.fittings.fastener = kCam;
    BuildState t = thin.state();
    add_box_part(t, "joue", "Joue", PartRole::LeftSide, std::nullopt, "", {{0, 0, 0}, {19, 900, 560}}, 1, true, 2, {});
    add_box_part(t, "e", "E", PartRole::FixedShelf, 4, "", {{19, 400, 0}, {400, 419, 19}}, 0, true, 2, {});
    tally.clear();
    apply_fittings(t, tally);
    ASSERT_EQ(t.warnings.size(), 2u);
    EXPECT_EQ(t.warnings[0].message, "« E » ne fait que 19 mm de large pour 19 mm d'épaisseur : « " +
                                         std::string(kCam) +
                                         " » ne peut pas l'assembler. Agrandissez le meuble ou réduisez le retrait de "
                                         "façade.");
    EXPECT_EQ(t.warnings[0].rule, "contact_trop_court");
    EXPECT_EQ(t.warnings[0].zone, 4u);
    EXPECT_EQ(t.warnings[0].level, BilanLevel::Error);
    EXPECT_FALSE(t.warnings[1].zone);

    // A shelf that overlaps the side's depth by 0.9 mm only forms no joint.
    Fixture narrow;
    narrow.cabinet.fittings.fastener = kCam;
    BuildState n = narrow.state();
    add_box_part(n, "joue", "Joue", PartRole::LeftSide, std::nullopt, "", {{0, 0, 0}, {19, 900, 560}}, 1, true, 2, {});
    add_box_part(n, "e", "E", PartRole::FixedShelf, 1, "", {{19, 400, 559.1}, {400, 419, 900}}, 0, true, 2, {});
    tally.clear();
    apply_fittings(n, tally);
    EXPECT_TRUE(tally.empty());
    EXPECT_TRUE(n.warnings.empty());
}

TEST(FittingsJoints, NoFastenerNoJoint) {
    // Parts 0.02 mm apart do not meet (0.019 mm apart they do); a fastener name differing in case is not found.
    struct Case {
        std::string name;
        double gap;
        bool joined;
    };
    for (const auto& [name, gap, joined] :
         std::vector<Case>{{kCam, 0.02, false}, {kCam, 0.019, true}, {"excentrique", 0, false}}) {
        Fixture f;
        f.cabinet.fittings.fastener = name;
        BuildState s = f.state();
        add_box_part(s, "joue", "Joue", PartRole::LeftSide, std::nullopt, "", {{0, 0, 0}, {19, 900, 560}}, 1, true, 2,
                     {});
        add_box_part(s, "e", "E", PartRole::FixedShelf, 1, "", {{19 + gap, 400, 0}, {400, 419, 560}}, 0, true, 2, {});
        std::vector<HardwareLine> tally;
        apply_fittings(s, tally);
        EXPECT_EQ(tally.empty(), !joined) << name << gap;
        EXPECT_EQ(s.parts[0].machining.empty(), !joined) << name << gap;
    }
}

TEST(FittingsDrillingQueries, Collisions) {
    BuiltPart p;
    p.thickness = 19;
    p.length = 500;
    p.width = 500;
    p.machining = {Drilling{"a", 100, 100, 19, 5, 9, 0}, Drilling{"edge", 0, 50, 9.5, 8, 20, 2}};
    struct Case {
        std::uint8_t face;
        double u, diameter, depth;
        bool collides;
    };
    const std::vector<Case> cases{
        {1, 100, 5, 9, false},                           // 9 + 9 = 18, not above 19 − 1
        {1, 100, 5, 10, true},  {0, 100, 5, 30, false},  // the same hole again
        {0, 100.5, 5, 5, true}, {0, 105, 5, 5, false},   // touching circles
    };
    for (const Case& c : cases)
        EXPECT_EQ(drilling_collides(p, c.face, c.u, 100, c.diameter, c.depth), c.collides) << c.u;
    EXPECT_EQ(collect_face_drillings(p.machining).size(), 1u);
    std::vector<BuiltPart> parts(3, p);
    parts[1].role = PartRole::LeftSide;
    parts[1].mitred_edges = {0, 1};
    parts[2].role = PartRole::RightSide;
    EXPECT_EQ(parts_with_mitred_edges(parts, 0, 3, {PartRole::LeftSide, PartRole::RightSide}),
              (std::vector<std::size_t>{1}));
    EXPECT_TRUE(parts_with_mitred_edges(parts, 1, 1, {PartRole::LeftSide}).empty());
}

}  // namespace fittings_test
}  // namespace vq

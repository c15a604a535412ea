/*
 * Runs upgrade_fixing_drillings on small hardware libraries and checks both of its results: the
 * library changed in place and the list of corrections that tells the user what was read and what
 * was kept. A record is picked by its exact name, then judged by its drillings or its cup depth.
 * Earlier values are replaced by the built-in ones, built-in values pass silently, and other
 * fastener drillings are kept but reported. The helpers build the earlier records, and the fixture
 * holds the language in which the corrections are written.
 */
#include "hardware/fixing_upgrade.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fastener_fixtures.h"
#include "format/language.h"
#include "model/default_catalogue.h"

namespace vq {
namespace fixing_upgrade_test {

using test::butting_face_hole;
using test::edge_hole;
using test::face_hole;
using test::fastener;
using test::max_distance;

// The names are matched character by character, so the case, the Ø and the × must stay exactly as
// written here.
const std::string dowels = "Tourillons Ø8×30";
const std::string cam_lock = "Excentrique Ø15 + tige, perçage à 34 mm";
const std::string screw = "Vis d'assemblage Ø7×50";
const std::string cup_hinge = "Charnière à cuvette Ø35";

// The spacing rule that upgraded dowels must end up with; the corrections write its last value as
// "96 mm maxi entre deux".
const PlacementRule dowel_rule = max_distance(80, 80, 96);

// Records as an earlier version shipped them.
FastenerDef earlier_dowels() { return fastener(dowels, dowel_rule, 0.02, 0.3, {face_hole(8, 12), edge_hole(8, 18)}); }
FastenerDef earlier_cam_lock() {
    return fastener(cam_lock, std::nullopt, 0.37, 0.5,
                    {face_hole(5, 12), edge_hole(8, 34), butting_face_hole(15, 13, 34)});
}
FastenerDef earlier_screw() {
    return fastener(screw, std::nullopt, 0.12, 0.3, {face_hole(7, 6, /*outer=*/true), edge_hole(5, 40)});
}

// Leaves the other fields at their defaults, since the upgrade is tested here on the name and the
// cup depth.
HingeDef hinge(const std::string& name, double cup_depth) {
    HingeDef hinge;
    hinge.name = name;
    hinge.cup_depth = cup_depth;
    return hinge;
}

// The drillings of the built-in fastener of that name.
std::vector<FastenerOp> built_in_ops(const std::string& name) {
    // A missing name records a failure and gives an empty list, so the calling test goes on and
    // its own comparison fails as well.
    for (const FastenerDef& f : default_hardware_library().fasteners) {
        if (f.name == name) return f.ops;
    }
    ADD_FAILURE() << "no built-in fastener " << name;
    return {};
}

class FixingUpgrade : public ::testing::Test {
protected:
    // The corrections are compared as French text, so the language is held for the whole test. An
    // override opened in a test body nests inside this one and ends before it.
    LanguageOverride french_{Language::French};
};

TEST_F(FixingUpgrade, EarlierDowelsTakeTheBuiltInDrillingsAndRule) {
    HardwareLibrary library;
    library.fasteners = {earlier_dowels()};
    // The earlier drillings alone make the record an earlier one: a rule of its own does not
    // protect it and is replaced too.
    library.fasteners[0].rule = PlacementRule{PlacementRule::Fixed{.first = 10, .last = 10, .step = 32}};

    const std::vector<Correction> corrections = upgrade_fixing_drillings(library);

    EXPECT_EQ(library.fasteners[0].ops, (std::vector<FastenerOp>{face_hole(8, 12), edge_hole(8, 20)}));
    EXPECT_EQ(library.fasteners[0].rule, dowel_rule);
    EXPECT_EQ(library.fasteners[0].unit_price, 0.02);
    // The text read lists the drillings without the rule that was replaced, while the text kept
    // adds the new spacing. The edge hole going from 18 to 20 is the one drilling that changes.
    EXPECT_EQ(corrections, (std::vector<Correction>{{.object = "Tourillons Ø8×30",
                                                     .field = "Perçages de la fixation",
                                                     .read = "Ø8 × 12 ; Ø8 × 18",
                                                     .kept = "Ø8 × 12 ; Ø8 × 20 ; 96 mm maxi entre deux"}}));
}

TEST_F(FixingUpgrade, EarlierCamLockAndScrewLoseTheirRule) {
    HardwareLibrary library;
    library.fasteners = {earlier_cam_lock(), earlier_screw()};
    // Both records get a rule that they were not shipped with, to show that the upgrade clears it
    // rather than merely leaving an empty one empty.
    library.fasteners[0].rule = dowel_rule;
    library.fasteners[1].rule = PlacementRule{PlacementRule::Unique{.from = RuleOrigin::Center, .distance = 0}};

    const std::vector<Correction> corrections = upgrade_fixing_drillings(library);

    EXPECT_EQ(library.fasteners[0].ops, built_in_ops(cam_lock));
    EXPECT_EQ(library.fasteners[1].ops, built_in_ops(screw));
    EXPECT_FALSE(library.fasteners[0].rule.has_value());
    EXPECT_FALSE(library.fasteners[1].rule.has_value());
    // One drilling changes in each record: the cam lock's depth of 13 becomes half the thickness
    // plus 4.5, and the screw's hole 6 deep becomes a through hole. With no rule left, no spacing
    // follows the drillings.
    EXPECT_EQ(corrections, (std::vector<Correction>{
                               {cam_lock, "Perçages de la fixation", "Ø5 × 12 ; Ø8 × 34 ; Ø15 × 13",
                                "Ø5 × 12 ; Ø8 × 34 ; Ø15 × (demi-épaisseur + 4,5)"},
                               {screw, "Perçages de la fixation", "Ø7 × 6 ; Ø5 × 40", "Ø7 traversant ; Ø5 × 40"},
                           }));
}

TEST_F(FixingUpgrade, BuiltInDrillingsAreLeftAloneWhateverTheRule) {
    HardwareLibrary library = default_hardware_library();
    // A rule unlike the shipped one must neither cause a correction nor be reset while the
    // drillings are the built-in ones.
    library.fasteners[0].rule = PlacementRule{PlacementRule::Fixed{.first = 10, .last = 10, .step = 32}};
    const HardwareLibrary before = library;
    EXPECT_TRUE(upgrade_fixing_drillings(library).empty());
    EXPECT_EQ(library, before);
}

TEST_F(FixingUpgrade, DrillingsSetByTheUserAreKeptAndReported) {
    FastenerDef spread = earlier_dowels();
    // A depth of 22 is neither the earlier 18 nor the built-in 20, so it counts as the user's own.
    // The copy below is taken after this change and keeps it.
    std::get<FastenerOp::EdgeHole>(spread.ops[1].value).depth = 22;
    spread.rule = max_distance(50, 50, 120);
    FastenerDef unspread = spread;
    unspread.rule.reset();
    FastenerDef extra = earlier_screw();  // the earlier drillings and one more
    // The first two drillings still match the earlier screw, so comparing just those would wrongly
    // replace the list; the number of drillings has to agree as well.
    extra.ops.push_back(edge_hole(5, 10));

    HardwareLibrary library;
    library.fasteners = {spread, unspread, extra};
    const HardwareLibrary before = library;
    const std::vector<Correction> corrections = upgrade_fixing_drillings(library);

    EXPECT_EQ(library, before);
    const std::string check = "Perçages de la fixation : cotes réglées conservées, à vérifier";
    // Nothing changes in the library, so both texts give the same drillings; the last one adds the
    // spacing where the record has a rule.
    EXPECT_EQ(corrections, (std::vector<Correction>{
                               {dowels, check, "Ø8 × 12 ; Ø8 × 22", "Ø8 × 12 ; Ø8 × 22 ; 120 mm maxi entre deux"},
                               {dowels, check, "Ø8 × 12 ; Ø8 × 22", "Ø8 × 12 ; Ø8 × 22"},
                               {screw, check, "Ø7 × 6 ; Ø5 × 40 ; Ø5 × 10", "Ø7 × 6 ; Ø5 × 40 ; Ø5 × 10"},
                           }));
}

TEST_F(FixingUpgrade, OnlyExactNamesAreLookedAt) {
    HardwareLibrary library;
    // A lower-case first letter, a trailing space, a Latin x for the × and a name cut short. The
    // drillings are the earlier ones, so the name alone keeps these records from being upgraded.
    for (const char* name : {"tourillons Ø8×30", "Tourillons Ø8×30 ", "Tourillons Ø8x30", "Vis d'assemblage Ø7×5"}) {
        FastenerDef renamed = earlier_dowels();
        renamed.name = name;
        library.fasteners.push_back(renamed);
    }
    const HardwareLibrary before = library;
    EXPECT_TRUE(upgrade_fixing_drillings(library).empty());
    EXPECT_EQ(library, before);
}

TEST_F(FixingUpgrade, SameNamedFastenersAreEachHandled) {
    FastenerDef changed = earlier_dowels();
    std::get<FastenerOp::PriorityFace>(changed.ops[0].value).depth = 10;
    HardwareLibrary library;
    // The changed record stands between two earlier ones, so a search that stopped at the first
    // match, or at the first record it kept, would miss the last.
    library.fasteners = {earlier_dowels(), changed, earlier_dowels()};

    const std::vector<Correction> corrections = upgrade_fixing_drillings(library);

    // The entries are indexed below, so a wrong count must end the test here.
    ASSERT_EQ(corrections.size(), 3u);
    EXPECT_EQ(library.fasteners[0].ops, built_in_ops(dowels));
    EXPECT_EQ(library.fasteners[1], changed);
    EXPECT_EQ(library.fasteners[2].ops, built_in_ops(dowels));
    EXPECT_EQ(corrections[0].field, "Perçages de la fixation");
    EXPECT_EQ(corrections[1].field, "Perçages de la fixation : cotes réglées conservées, à vérifier");
    EXPECT_EQ(corrections[2].field, "Perçages de la fixation");
}

TEST_F(FixingUpgrade, OnlyTheStandardHingeWithTheEarlierCupIsDeepened) {
    struct Case {
        std::string name;
        double cup_depth;
        double expected;
    };
    const double nan = std::nan("");
    // The cup counts as the earlier one within 1e-6 of 12.5: a difference of 0.0000009 is deepened
    // to 13, one of 0.0000011 is left as it is.
    const Case cases[] = {
        {cup_hinge, 12.5, 13},
        {cup_hinge, 12.5 + 0.0000009, 13},
        {cup_hinge, 12.5 - 0.0000009, 13},
        {cup_hinge, 12.5 + 0.0000011, 12.5 + 0.0000011},
        {cup_hinge, 12.6, 12.6},
        {cup_hinge, 13, 13},
        {"Charnière à cuvette Ø35, ouverture 95°", 12.5, 12.5},
        {"charnière à cuvette Ø35", 12.5, 12.5},
    };
    for (const Case& c : cases) {
        HardwareLibrary library;
        // The other built-in hinges stay in the library, so the expected corrections also show
        // that none of them is touched.
        library.hinges = default_hardware_library().hinges;
        library.hinges[0].name = c.name;
        library.hinges[0].cup_depth = c.cup_depth;
        const std::vector<Correction> corrections = upgrade_fixing_drillings(library);
        EXPECT_EQ(library.hinges[0].cup_depth, c.expected) << c.name << " " << c.cup_depth;
        if (c.expected != c.cup_depth) {
            // The depth read is rounded for display: 12.5 + 0.0000009 also appears as "12,5".
            EXPECT_EQ(corrections, (std::vector<Correction>{{cup_hinge, "Profondeur de la cuvette", "12,5", "13"}}));
        } else {
            EXPECT_TRUE(corrections.empty()) << c.name << " " << c.cup_depth;
        }
    }

    // NaN is tested apart from the table because it never compares equal to an expected value.
    HardwareLibrary library;
    library.hinges = {hinge(cup_hinge, nan)};
    EXPECT_TRUE(upgrade_fixing_drillings(library).empty());
    EXPECT_TRUE(std::isnan(library.hinges[0].cup_depth));
}

TEST_F(FixingUpgrade, FastenersFirstThenHingesInTheCurrentLanguage) {
    HardwareLibrary library;
    library.hinges = {hinge(cup_hinge, 12.5)};
    // Set after the hinges yet reported before them: the order of the corrections does not follow
    // the order in which the test fills the library.
    library.fasteners = {earlier_cam_lock()};

    const LanguageOverride english(Language::English);
    const std::vector<Correction> corrections = upgrade_fixing_drillings(library);

    ASSERT_EQ(corrections.size(), 2u);
    EXPECT_EQ(corrections[0].field, "Fastener drillings");
    EXPECT_EQ(corrections[0].kept, "Ø5 × 12 ; Ø8 × 34 ; Ø15 × (half thickness + 4.5)");
    // The hinge is found by its stored French name, but the correction gives its name in English,
    // with a decimal point.
    EXPECT_EQ(corrections[1], (Correction{"Concealed hinge Ø35", "Hinge cup depth", "12.5", "13"}));
}

TEST_F(FixingUpgrade, NothingToUpgradeGivesNoCorrection) {
    HardwareLibrary empty;
    EXPECT_TRUE(upgrade_fixing_drillings(empty).empty());
    EXPECT_EQ(empty, HardwareLibrary{});

    // A second run over an upgraded library finds nothing left to do.
    HardwareLibrary library;
    library.fasteners = {earlier_dowels(), earlier_cam_lock(), earlier_screw()};
    library.hinges = {hinge(cup_hinge, 12.5)};
    // Three fasteners and one hinge give four corrections. The second run finds the built-in
    // values written by the first and stays silent.
    EXPECT_EQ(upgrade_fixing_drillings(library).size(), 4u);
    EXPECT_TRUE(upgrade_fixing_drillings(library).empty());
}

}  // namespace
}  // namespace vq

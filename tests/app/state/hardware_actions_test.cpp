// The hardware library page and the fittings section of a cabinet, driven
// without a window: list requests, in-use refusals, renames that carry their
// references, step tables, placement rules and the runner of a cabinet.

#include "app/state/hardware_actions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "finishing/layout_helpers.h"
#include "format/language.h"
#include "model/default_catalogue.h"
#include "model/hardware_defaults.h"
#include "examples/demo_kitchens.h"
#include "export/csv/cut_list_csv.h"
#include "nesting/cut_list.h"
#include "room/project_build.h"

namespace vq {
namespace hardware_actions_test {


// Both values are row indices as they stood when the frame began; nullopt means that button was
// not clicked.
ListRequests requests(std::optional<std::size_t> duplicate, std::optional<std::size_t> remove) {
    ListRequests r;
    r.duplicate = duplicate;
    r.remove = remove;
    return r;
}

// Callers take only the content of the returned zone and put it in a cabinet root or in a part of
// a split.
Zone leaf_zone(LeafFront front) {
    Leaf leaf;
    leaf.front = std::move(front);
    Zone zone;
    zone.content = leaf;
    return zone;
}

Door door_with_hinge(std::string hinge) {
    Door door;
    door.hinge = std::move(hinge);
    return door;
}

Sliding sliding_on(std::string track) {
    Sliding sliding;
    sliding.track = std::move(track);
    return sliding;
}

// The pointer to member picks which of the four fittings receives the name. The others are cleared
// first, so a default name cannot pass for a use of the entry under test.
Cabinet cabinet_with(std::optional<std::string> FittingStyle::*field, std::string name) {
    Cabinet cabinet;
    cabinet.fittings.fastener.reset();
    cabinet.fittings.hinge.reset();
    cabinet.fittings.shelf_pin.reset();
    cabinet.fittings.runner.reset();
    cabinet.fittings.*field = std::move(name);
    return cabinet;
}

// A cabinet whose interior is a stack of two wooden drawers on `system`.
Cabinet drawer_cabinet(std::optional<std::string> system, std::optional<std::string> runner) {
    Cabinet cabinet;
    cabinet.fittings.runner = std::move(runner);
    Drawer drawer;
    drawer.system.value = DrawerSystem::Built{16, 8, 120, 10};
    // The drawer names a drawer system, and that system in turn names a runner. The cabinet's own
    // runner, set above, is a separate reference, and the tests play one against the other.
    drawer.slide_system = std::move(system);
    cabinet.root.content = leaf_zone(LeafFront{std::vector<Drawer>{drawer, drawer}}).content;
    return cabinet;
}

// The pointers lead into the cabinet's own drawers, so they hold only until its content is
// replaced. Calling this on a cabinet whose root is not a leaf of drawers throws from std::get.
std::vector<const Drawer*> drawers_of(const Cabinet& cabinet) {
    std::vector<const Drawer*> drawers;
    for (const Drawer& d : std::get<std::vector<Drawer>>(std::get<Leaf>(cabinet.root.content).front.value)) {
        drawers.push_back(&d);
    }
    return drawers;
}

template <typename Def>
std::vector<std::string> names(const std::vector<Def>& list) {
    std::vector<std::string> out;
    for (const Def& def : list) out.push_back(def.name);
    return out;
}

// Only the name is set. The definition type has to be given by the caller, since it cannot be
// deduced from the list of names.
template <typename Def>
std::vector<Def> named(std::initializer_list<const char*> list) {
    std::vector<Def> out;
    for (const char* name : list) {
        Def def;
        def.name = name;
        out.push_back(def);
    }
    return out;
}

// Refusals, copy suffixes and number formats are compared as French text, so the language is held
// for the whole of each test. A test that needs English nests a second override in a narrower
// scope.
class HardwareActions : public ::testing::Test {
protected:
    LanguageOverride french{Language::French};
};

TEST_F(HardwareActions, ANameIsInUseInAnyOfTheFourFittingsOrADoorsHinge) {
    Cabinet with_door;
    with_door.root.content = leaf_zone(LeafFront{door_with_hinge("Charnière X")}).content;
    // The hinge name sits in the runner field on purpose: the search compares names and does not
    // ask which family a field belongs to.
    const std::vector<Cabinet> cabinets{cabinet_with(&FittingStyle::runner, "Charnière A"), with_door};
    EXPECT_TRUE(hardware_name_in_use("Charnière A", cabinets)) << "any family's field counts";
    EXPECT_TRUE(hardware_name_in_use("Charnière X", cabinets));
    EXPECT_FALSE(hardware_name_in_use("Charnière a", cabinets)) << "byte for byte";
    EXPECT_FALSE(hardware_name_in_use("Charnière A", {}));

    std::vector<HingeDef> hinges = named<HingeDef>({"Charnière A", "Charnière B"});
    // The refusal must leave the list as it was, which the next check confirms. The wording
    // follows the type of the list, here hinges.
    EXPECT_EQ(apply_list_requests(hinges, requests(std::nullopt, 0), cabinets), "Cette charnière est utilisée par un meuble.");
    EXPECT_EQ(names(hinges), (std::vector<std::string>{"Charnière A", "Charnière B"}));
}

TEST_F(HardwareActions, DuplicateComesBeforeDeleteInTheSameFrame) {
    std::vector<FastenerDef> fasteners = named<FastenerDef>({"Vis", "Tourillon", "Excentrique"});
    // A price on the row to be copied shows that a duplicate carries the whole entry, not just its
    // name.
    fasteners[2].unit_price = 0.42;
    // Row 2 duplicated and row 1 deleted by clicks of one frame.
    EXPECT_EQ(apply_list_requests(fasteners, requests(2, 1), {}), std::nullopt);
    // The copy goes to the end, so index 1 still means "Tourillon" when the removal runs. Removing
    // first would shift "Excentrique" to index 1 and leave index 2 past the end, with nothing to
    // copy.
    EXPECT_EQ(names(fasteners), (std::vector<std::string>{"Vis", "Excentrique", "Excentrique (copie)"}));
    EXPECT_EQ(fasteners[2].unit_price, 0.42);

    // A second copy of the same entry bears the same name; indices past the end are ignored.
    apply_list_requests(fasteners, requests(1, 7), {});
    EXPECT_EQ(names(fasteners), (std::vector<std::string>{"Vis", "Excentrique", "Excentrique (copie)",
                                                           "Excentrique (copie)"}));
    // A cleared name still duplicates.
    fasteners[0].name.clear();
    apply_list_requests(fasteners, requests(0, std::nullopt), {});
    EXPECT_EQ(fasteners.back().name, " (copie)");
}

TEST_F(HardwareActions, EveryUnusedEntryCanGoDownToAnEmptyList) {
    std::vector<ShelfPinDef> pins = named<ShelfPinDef>({"Taquet"});
    // These lists may become empty, unlike the drawer systems, which must keep one of each kind.
    EXPECT_EQ(apply_list_requests(pins, requests(std::nullopt, 0), {}), std::nullopt);
    EXPECT_TRUE(pins.empty());
}

TEST_F(HardwareActions, ARunnerInUseIsNotDeletedAndItsRenameFollowsEverywhere) {
    Project project;
    project.library.hardware = default_hardware_library();
    // A reference into the project, so the later checks see the names as the rename leaves them.
    HardwareLibrary& hardware = project.library.hardware;
    const std::size_t index = 1;
    // The index is tied to the default library's order; the test stops here if another runner
    // stands in that place.
    ASSERT_EQ(hardware.runners[index].name, "Coulisses à billes (paire)");
    project.cabinets = {cabinet_with(&FittingStyle::runner, "Coulisses à billes (paire)")};

    // Comparing the whole project catches a refusal that has already changed something before it
    // returns.
    const Project before = project;
    EXPECT_EQ(apply_list_requests(hardware.runners, requests(std::nullopt, index), project.cabinets),
              "Cette coulisse est utilisée par un meuble.");
    EXPECT_EQ(project, before);

    // The result has three outcomes: true when the name changed, false when there was nothing to
    // do, and an error text when the name is refused.
    ASSERT_EQ(rename_hardware_entry(project, HardwareFamily::Runner, index, "Coulisses Blum (paire)"), true);
    EXPECT_EQ(project.cabinets[0].fittings.runner, "Coulisses Blum (paire)");
    EXPECT_EQ(hardware.drawer_systems[0].runner, "Coulisses Blum (paire)") << "the ball-bearing system's runner";
    EXPECT_EQ(apply_list_requests(hardware.runners, requests(std::nullopt, index), project.cabinets),
              "Cette coulisse est utilisée par un meuble.")
        << "still in use under its new name";
}

TEST_F(HardwareActions, RenamesReachDoorsAndSlidingKitsButNotASharedName) {
    Project project;
    // Two entries with one name make it unclear which of them a cabinet means, and the two renames
    // below settle how that is handled.
    project.library.hardware.hinges = named<HingeDef>({"Charnière", "Charnière"});
    project.library.hardware.sliding = named<SlidingDef>({"Kit"});
    Cabinet cabinet = cabinet_with(&FittingStyle::hinge, "Charnière");
    Split split;
    // Sliding kits are referenced from two places, the split itself and a leaf inside it. The
    // rename has to walk down the zones to reach the second one, as it does for the hinge of the
    // door.
    split.sliding = sliding_on("Kit");
    split.parts.resize(2);
    split.parts[0].zone.content = leaf_zone(LeafFront{door_with_hinge("Charnière")}).content;
    split.parts[1].zone.content = leaf_zone(LeafFront{sliding_on("Kit")}).content;
    cabinet.root.content = split;
    project.cabinets = {cabinet};

    // The other entry still bears the name: the cabinet keeps finding it.
    ASSERT_EQ(rename_hardware_entry(project, HardwareFamily::Hinge, 0, "Charnière 110°"), true);
    EXPECT_EQ(project.cabinets[0].fittings.hinge, "Charnière");
    // No hinge is called "Charnière" once this one is renamed, so the references now follow, on
    // the cabinet and on its door alike. Had they stayed, they would name an entry that no longer
    // exists.
    ASSERT_EQ(rename_hardware_entry(project, HardwareFamily::Hinge, 1, "Charnière 95°"), true);
    EXPECT_EQ(project.cabinets[0].fittings.hinge, "Charnière 95°");
    // This reference is read again after the next rename, so the test counts on names being
    // changed in place rather than on the cabinet content being rebuilt.
    const Split& renamed = std::get<Split>(project.cabinets[0].root.content);
    EXPECT_EQ(std::get<Door>(std::get<Leaf>(renamed.parts[0].zone.content).front.value).hinge, "Charnière 95°");

    ASSERT_EQ(rename_hardware_entry(project, HardwareFamily::Sliding, 0, "Kit alu"), true);
    EXPECT_EQ(renamed.sliding->track, "Kit alu");
    EXPECT_EQ(std::get<Sliding>(std::get<Leaf>(renamed.parts[1].zone.content).front.value).track, "Kit alu");

    // Index 3 is past the single kit, and the second call gives the name the kit already has. Both
    // return false and leave the project equal to this copy.
    const Project before = project;
    EXPECT_EQ(rename_hardware_entry(project, HardwareFamily::Sliding, 3, "Kit bois"), false);
    EXPECT_EQ(rename_hardware_entry(project, HardwareFamily::Sliding, 0, "Kit alu"), false);
    EXPECT_EQ(project, before);
}

TEST_F(HardwareActions, ARenameOntoAnotherEntrysNameIsRefused) {
    // Two hinges, each used by its own cabinet: renaming the second onto the
    // first one's name would leave both cabinets finding the first hinge.
    Project project;
    project.library.hardware.hinges = named<HingeDef>({"Charnière A", "Charnière B"});
    // A runner with the same name as a hinge is allowed: names have to differ only within one
    // family.
    project.library.hardware.runners = named<RunnerDef>({"Charnière A"});
    project.cabinets = {cabinet_with(&FittingStyle::hinge, "Charnière A"),
                        cabinet_with(&FittingStyle::hinge, "Charnière B")};
    const Project before = project;
    EXPECT_EQ(rename_hardware_entry(project, HardwareFamily::Hinge, 1, "Charnière A"),
              std::unexpected(std::string("« Charnière A » existe déjà.")));
    EXPECT_EQ(project.library.hardware.hinges[1].name, "Charnière B");
    EXPECT_EQ(project.cabinets[1].fittings.hinge, "Charnière B");
    EXPECT_EQ(project, before);
    {
        // The message is worded at the time of the call, so the inner override changes both the
        // text and the style of the quotation marks.
        LanguageOverride english{Language::English};
        EXPECT_EQ(rename_hardware_entry(project, HardwareFamily::Hinge, 0, "Charnière B"),
                  std::unexpected(std::string("“Charnière B” already exists.")));
    }

    // Another family's entry of that name is no obstacle.
    EXPECT_EQ(rename_hardware_entry(project, HardwareFamily::Runner, 0, "Charnière B"), true);
}

TEST_F(HardwareActions, DrawerSystemsKeepOneOfEachKindAndTheirDrawersSystem) {
    std::vector<DrawerSystemDef> systems = default_drawer_systems();
    // What remains is the wooden box at index 0 and the metal box at index 1, each the last of its
    // kind. No cabinet is passed below, so the refusals can come only from that rule.
    systems.erase(systems.begin() + 1);  // one wooden box, one metal box
    const std::string last = "Gardez au moins un système de chaque type (coffre métal, coffre bois).";
    EXPECT_EQ(apply_list_requests(systems, requests(std::nullopt, 0), {}), last);
    EXPECT_EQ(apply_list_requests(systems, requests(std::nullopt, 1), {}), last);

    // With a second wooden system in the list, neither is the last of its kind. Index 0 is then
    // held back only by the drawer that names it, while the copy at index 2 can go.
    EXPECT_EQ(apply_list_requests(systems, requests(0, std::nullopt), {}), std::nullopt);
    ASSERT_EQ(systems.size(), 3u);
    EXPECT_EQ(systems[2].name, "Coulisse à billes (copie)");
    const std::vector<Cabinet> cabinets{drawer_cabinet("Coulisse à billes", std::nullopt)};
    EXPECT_EQ(apply_list_requests(systems, requests(std::nullopt, 0), cabinets), "Ce système de tiroir est utilisé par un meuble.");
    EXPECT_EQ(apply_list_requests(systems, requests(std::nullopt, 2), cabinets), std::nullopt);
    EXPECT_EQ(apply_list_requests(systems, requests(std::nullopt, 0), {}), last) << "the one left is again the last of its kind";

    // The suffix follows the language at the moment of copying; index 1 is the metal box.
    LanguageOverride english{Language::English};
    apply_list_requests(systems, requests(1, std::nullopt), {});
    EXPECT_NE(systems.back().name, "Coffre métal préfabriqué (copie)");
    EXPECT_TRUE(systems.back().name.ends_with(" (copy)")) << systems.back().name;
}

TEST_F(HardwareActions, TierListsAddSortAndKeepTheirLastTier) {
    const HingeChart chart = default_hinge_chart();
    struct Case {
        std::vector<HingeTier> tiers;
        double min, max;
        HingeTier added;
    };
    // An added tier takes the last threshold times 1.25 and one more hinge: 2400 with 5 gives 3000
    // with 6. The result is held to the limits, so 3600 would give 4500 and stops at 4000, and a
    // count of 20 does not grow. An empty list starts from the minimum, 100 giving 125 with 3
    // hinges.
    const Case cases[] = {
        {chart.by_height, 100, 4000, {3000, 6}},
        {chart.by_weight, 1, 100, {27.5, 6}},
        {{{3600, 7}}, 100, 4000, {4000, 8}},
        {{}, 100, 4000, {125, 3}},
        {{}, 1, 100, {1.25, 3}},
        {{{3800, 20}}, 100, 4000, {4000, 20}},
    };
    for (const Case& c : cases) {
        std::vector<HingeTier> tiers = c.tiers;
        finish_tier_list(tiers, std::nullopt, true, c.min, c.max);
        ASSERT_EQ(tiers.size(), c.tiers.size() + 1);
        EXPECT_EQ(tiers.back(), c.added);
    }

    // Asking to remove the only tier changes nothing, so a chart that has tiers cannot be emptied
    // this way.
    std::vector<HingeTier> one{{900, 2}};
    finish_tier_list(one, 0, false, 100, 4000);
    EXPECT_EQ(one, (std::vector<HingeTier>{{900, 2}}));

    std::vector<HingeTier> dragged = chart.by_height;
    // Sorting goes by threshold alone and each count travels with its tier, so 2500 with 4 hinges
    // ends up after 2400 with 5. The counts are not put back in rising order.
    dragged[2].first = 2500;  // 2000 → 4 dragged past 2400 → 5
    finish_tier_list(dragged, std::nullopt, false, 100, 4000);
    EXPECT_EQ(dragged, (std::vector<HingeTier>{{900, 2}, {1600, 3}, {2400, 5}, {2500, 4}}));
    finish_tier_list(dragged, 1, false, 100, 4000);
    EXPECT_EQ(dragged, (std::vector<HingeTier>{{900, 2}, {2400, 5}, {2500, 4}}));
}

TEST_F(HardwareActions, SpanRowsAddSortAndKeepTheirLastRow) {
    const ShelfSpanTable table = default_shelf_span_table();
    std::vector<SpanRow> particle = table.particle;
    finish_span_rows(particle, std::nullopt, true);
    EXPECT_EQ(particle.back(), (SpanRow{28, {1150, 1050, 950}}));
    std::vector<SpanRow> glass = table.glass;
    finish_span_rows(glass, std::nullopt, true);
    EXPECT_EQ(glass.back(), (SpanRow{11, {600, 450, 350}}));
    // Removal and addition are asked together on an empty list: the outcome is the one starting
    // row, 19 with its three spans. The next call cannot remove it, since it is the last.
    std::vector<SpanRow> empty;
    finish_span_rows(empty, 0, true);
    EXPECT_EQ(empty, (std::vector<SpanRow>{{19, {800, 700, 600}}}));
    finish_span_rows(empty, 0, false);
    EXPECT_EQ(empty.size(), 1u);

    std::vector<SpanRow> moved = table.particle;
    // The 16 mm row becomes 20 and passes the 19 mm one. Its spans of 800, 700 and 600 move with
    // it, because the row is sorted as a whole.
    moved[0].thickness = 20;
    finish_span_rows(moved, std::nullopt, false);
    EXPECT_EQ(moved[0].thickness, 19);
    EXPECT_EQ(moved[1], (SpanRow{20, {800, 700, 600}}));
}

// The field being dragged must stay with its own tier or row when the sort
// moves it, or the drag goes on editing the neighbour that took its place.
TEST_F(HardwareActions, SortingTellsWhereTheDraggedEntryWent) {
    const HingeChart chart = default_hinge_chart();
    struct Case {
        double threshold;                   // given to the tier at index 0 (900 → 2)
        std::optional<std::size_t> remove;  // also asked in the same frame
        std::optional<std::size_t> place;   // where that tier is found afterwards
    };
    // Removal is applied before the sort. In the fourth case the thresholds 1700, 1600, 2000, 2400
    // lose 1600 first, so 1700 is already in order and stays at index 0. Without the removal the
    // same 1700 moves to index 1.
    const Case cases[] = {
        {1000, std::nullopt, 0},  // not past its neighbour: stays
        {1700, std::nullopt, 1},  // past 1600
        {3000, std::nullopt, 3},  // past every tier
        {1700, 1, 0},             // 1600 removed first: nothing left to pass but 2000
        {1700, 0, std::nullopt},  // the dragged tier itself removed
    };
    for (const Case& c : cases) {
        std::vector<HingeTier> tiers = chart.by_height;
        tiers[0].first = c.threshold;
        // The last argument is the index of the dragged tier before the sort, and the result is
        // its index afterwards. It is empty when that tier was removed, or when no tier was being
        // dragged, as in the call without this argument below.
        const std::optional<std::size_t> place = finish_tier_list(tiers, c.remove, false, 100, 4000, 0);
        EXPECT_EQ(place, c.place) << c.threshold;
        if (place) {
            EXPECT_EQ(tiers[*place], (HingeTier{c.threshold, 2u})) << c.threshold;
        }
    }
    std::vector<HingeTier> untouched = chart.by_height;
    EXPECT_EQ(finish_tier_list(untouched, std::nullopt, false, 100, 4000), std::nullopt);

    std::vector<SpanRow> rows = default_shelf_span_table().particle;
    // The order becomes 19, 22, 24, which puts the dragged row at index 2 with its own spans.
    rows[0].thickness = 24;  // 16 mm dragged past 19 and 22
    EXPECT_EQ(finish_span_rows(rows, std::nullopt, false, 0), std::optional<std::size_t>(2));
    EXPECT_EQ(rows[1], (SpanRow{22, {1050, 950, 850}}));
    EXPECT_EQ(rows[2], (SpanRow{24, {800, 700, 600}}));
}

TEST_F(HardwareActions, ChoosingARuleKindStartsFromItsOwnValues) {
    // Numbers that differ from the starting values of this kind, so that keeping them can be told
    // from resetting them. After a passage through Multiple, Fixed comes back as 80, 80, 128: the
    // earlier 37, 37, 32 is not remembered.
    PlacementRule rule{PlacementRule::Fixed{37, 37, 32}};
    choose_rule_kind(rule, RuleKind::Fixed);
    EXPECT_EQ(rule, (PlacementRule{PlacementRule::Fixed{37, 37, 32}})) << "the same kind keeps its numbers";
    choose_rule_kind(rule, RuleKind::Multiple);
    EXPECT_EQ(rule, (PlacementRule{PlacementRule::Multiple{32, 32, 32}}));
    choose_rule_kind(rule, RuleKind::Fixed);
    EXPECT_EQ(rule, (PlacementRule{PlacementRule::Fixed{80, 80, 128}}));
    choose_rule_kind(rule, RuleKind::MaxDistance);
    EXPECT_EQ(rule, (PlacementRule{PlacementRule::MaxDistance{80, 80, 235}}));
    choose_rule_kind(rule, RuleKind::Unique);
    EXPECT_EQ(rule, (PlacementRule{PlacementRule::Unique{RuleOrigin::Center, 0}}));
    EXPECT_EQ(rule_kind(rule), RuleKind::Unique);
}

TEST_F(HardwareActions, NumberListsReadTheWorkshopsWay) {
    struct Case {
        const char* text;
        std::optional<std::vector<double>> list;
    };
    // Semicolons separate, the comma is the decimal mark, and plain or no-break spaces inside a
    // number are dropped, so "1 200" is one value. Order and repeats are kept. Items that are
    // unreadable, not positive or not finite are skipped, and if none is left the answer is
    // nullopt rather than an empty list, which lets a caller tell bad input apart.
    const Case cases[] = {
        {"250 ; 300 ; 350,5", std::vector<double>{250, 300, 350.5}},
        {"1 200", std::vector<double>{1200}},
        {"1\u00A0200;400", std::vector<double>{1200, 400}},
        {"400 ; 300 ; 400", std::vector<double>{400, 300, 400}},
        {"abc ; 250 ; x", std::vector<double>{250}},
        {"abc", std::nullopt},
        {"0 ; -5", std::nullopt},
        {"", std::nullopt},
        {"inf ; nan", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_number_list(c.text), c.list) << c.text;
    // Writing uses the same separator and decimal comma as reading, so the text can be parsed back
    // to the same numbers.
    EXPECT_EQ(number_list_text(std::vector<double>{250, 350.5}), "250 ; 350,5");
}

TEST_F(HardwareActions, DrawerSystemDefaults) {
    EXPECT_EQ(default_max_load("Coulisse à billes"), 45);
    EXPECT_EQ(default_max_load("Coffre métal préfabriqué"), 30);
    EXPECT_EQ(default_max_load("Coulisse invisible sous tiroir"), 30);
    // The load is looked up by the exact name, so a copy is not recognised and gets 0.
    EXPECT_EQ(default_max_load("Coulisse à billes (copie)"), 0);
    const UndermountPrep prep = default_undermount_prep();
    EXPECT_EQ((std::array{prep.notch_width, prep.notch_height, prep.hook_diameter, prep.hook_depth, prep.hook_edge,
                          prep.hook_height, prep.under_bottom_clearance, prep.top_clearance, prep.screw_above_bottom,
                          prep.max_side_thickness}),
              (std::array{33.0, 13.0, 6.0, 10.0, 7.0, 11.0, 27.5, 7.0, 9.5, 16.0}));
}

TEST_F(HardwareActions, KitchenThresholdsConsistency) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double SeuilsImplantation::*field;
        double value;
        bool consistent;
    };
    // Each case changes one threshold and leaves the others at their defaults, so the answer
    // depends on how the new value sits with its neighbours. Zero ventilation is accepted and a
    // negative one is not. The NaN row matters because ordered comparisons with NaN are false: a
    // check that only looks for values in the wrong order would let it through.
    const Case cases[] = {
        {&SeuilsImplantation::hotte_min, 800, false},   {&SeuilsImplantation::hotte_min, 750, true},
        {&SeuilsImplantation::triangle_min, 7000, true}, {&SeuilsImplantation::triangle_max, 3999, false},
        {&SeuilsImplantation::ventilation_sous_plaque, -1, false},
        {&SeuilsImplantation::ventilation_sous_plaque, 0, true}, {&SeuilsImplantation::evier_eau_max, nan, false},
    };
    for (const Case& c : cases) {
        SeuilsImplantation s;
        s.*c.field = c.value;
        EXPECT_EQ(layout_thresholds_consistent(s), c.consistent) << c.value;
    }
}

TEST_F(HardwareActions, ACabinetHangsFrom300mmWhenLowerThan1500) {
    struct Case {
        double base, height;
        bool hangs;
    };
    // The lower limit is included and the upper one is not: 300 hangs and 299 does not, 1499 hangs
    // and 1500 does not. An elevation that is not a number counts as not hanging.
    const Case cases[] = {{300, 1499, true}, {299, 1499, false}, {300, 1500, false},
                          {std::numeric_limits<double>::quiet_NaN(), 700, false}};
    for (const Case& c : cases) {
        Cabinet cabinet;
        cabinet.placement.position.y = c.base;
        cabinet.height = c.height;
        EXPECT_EQ(cabinet_hangs(cabinet), c.hangs) << c.base << " " << c.height;
    }
}

TEST_F(HardwareActions, TheRunnerOfACabinetWithDrawersGoesThroughItsDrawerSystems) {
    const HardwareLibrary hardware = default_hardware_library();
    Cabinet cabinet = drawer_cabinet("Coulisse à billes", "Coulisses de tiroir (paire)");
    // The two references disagree on purpose. What is shown comes from the drawers' system, since
    // that is what the drawers are built on.
    EXPECT_EQ(runner_shown(cabinet, hardware).runner, "Coulisses à billes (paire)") << "the system's, not the cabinet's";
    EXPECT_TRUE(runner_shown(cabinet, hardware).drawer_form);

    // The choice works backwards: it finds the drawer system that uses this runner and writes that
    // system on every drawer, then notes the runner on the cabinet too.
    EXPECT_EQ(choose_cabinet_runner(cabinet, hardware, "Coulisses invisibles à amortisseur (paire)"), std::nullopt);
    for (const Drawer* drawer : drawers_of(cabinet)) EXPECT_EQ(drawer->slide_system, "Coulisse invisible sous tiroir");
    EXPECT_EQ(cabinet.fittings.runner, "Coulisses invisibles à amortisseur (paire)");

    const Cabinet before = cabinet;
    // The name is checked before anything is written, so a refusal leaves the cabinet equal to the
    // copy above.
    EXPECT_EQ(choose_cabinet_runner(cabinet, hardware, "Coulisse fantôme"),
              "Coulisse « Coulisse fantôme » absente de la quincaillerie du projet.");
    EXPECT_EQ(cabinet, before);

    // Clearing the choice empties only the cabinet's own field. The drawers keep their system, so
    // the same runner is still shown.
    EXPECT_EQ(choose_cabinet_runner(cabinet, hardware, std::nullopt), std::nullopt);
    EXPECT_EQ(cabinet.fittings.runner, std::nullopt);
    for (const Drawer* drawer : drawers_of(cabinet)) EXPECT_EQ(drawer->slide_system, "Coulisse invisible sous tiroir");
    EXPECT_EQ(runner_shown(cabinet, hardware).runner, "Coulisses invisibles à amortisseur (paire)");

    // Without drawers there is no system to look up, so the name is stored as given, even when the
    // library does not have it.
    Cabinet plain = cabinet_with(&FittingStyle::runner, "Coulisses de tiroir (paire)");
    EXPECT_FALSE(runner_shown(plain, hardware).drawer_form);
    EXPECT_EQ(choose_cabinet_runner(plain, hardware, "Coulisse fantôme"), std::nullopt) << "no drawers: no check";
    EXPECT_EQ(plain.fittings.runner, "Coulisse fantôme");
}

TEST_F(HardwareActions, ARunnerNoSystemTakesLeavesTheDrawers) {
    HardwareLibrary hardware = default_hardware_library();
    // This runner is in the library, so the missing-name refusal does not apply; what it lacks is
    // a drawer system that uses it.
    hardware.runners.push_back(named<RunnerDef>({"Coulisse orpheline"}).front());
    // Systems that name no runner are given one, so none is left blank when a system for the
    // orphan is sought.
    for (DrawerSystemDef& system : hardware.drawer_systems) {
        if (!system.runner) system.runner = "Coulisses de tiroir (paire)";
    }
    Cabinet cabinet = drawer_cabinet("Coulisse à billes", std::nullopt);
    const Cabinet before = cabinet;
    const std::optional<std::string> message = choose_cabinet_runner(cabinet, hardware, "Coulisse orpheline");
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->starts_with("Aucun système de tiroir n'utilise la coulisse « Coulisse orpheline »"));
    EXPECT_EQ(cabinet, before);
}

TEST_F(HardwareActions, System32StartsFromItsValuesEachTime) {
    FittingStyle fittings;
    // Switching off discards the whole set of values. The pitch of 64 is therefore gone when it is
    // switched on again, and 32 comes back.
    set_system32(fittings, true);
    fittings.system32->pitch = 64;
    set_system32(fittings, false);
    EXPECT_FALSE(fittings.system32);
    set_system32(fittings, true);
    EXPECT_EQ(fittings.system32, (System32{32, 37, 37, 32, 5, 12}));
}

}  // namespace hardware_actions_test
}  // namespace vq

namespace vq {
namespace hardware_actions_test {

// Runs the full chain from project to cabinet builds, cut list and CSV text, so a test can see
// whether a change of fitting reaches the parts to be cut.
std::string cut_list_text(const Project& project) {
    const std::vector<CabinetBuild> builds = build_cabinet_items(project);
    std::vector<CutListItem> items;
    for (const CabinetBuild& build : builds) items.push_back({build.name, build.parts});
    return cut_list_csv(build_cut_list(items), CsvOptions{});
}

TEST_F(HardwareActions, SwitchingTheRunnerRebuildsTheDrawerBoxesOfTheCutList) {
    Project project = new_named_project("Tiroirs");
    project.cabinets = {example_drawer_base(1)};
    // A copy, not a reference: the runner is chosen on a cabinet of the project while the library
    // is passed alongside it.
    const HardwareLibrary hardware = project.library.hardware;
    ASSERT_EQ(runner_shown(project.cabinets[0], hardware).runner, "Coulisses de tiroir (paire)");
    // This text has to be taken before the runner changes, since the choice below alters the
    // cabinet itself.
    const std::string metal_boxes = cut_list_text(project);

    EXPECT_EQ(choose_cabinet_runner(project.cabinets[0], hardware, "Coulisses à billes (paire)"), std::nullopt);
    const std::string wooden_boxes = cut_list_text(project);
    // The wooden box has drawer sides to cut and the metal one does not, so this label appears
    // only after the switch. The whole list is printed on failure.
    EXPECT_EQ(metal_boxes.find("Côté [D, G] du Tiroir"), std::string::npos) << metal_boxes;
    EXPECT_NE(wooden_boxes.find("Côté [D, G] du Tiroir"), std::string::npos) << wooden_boxes;
}

}  // namespace hardware_actions_test
}  // namespace vq

namespace vq {
namespace hardware_actions_test {

TEST_F(HardwareActions, FittingRowsFollowTheCabinetAndTheUserLevel) {
    Cabinet standing;
    // At 1400 up and 700 high this cabinet meets the hanging rule of 300 and 1500. The mitre, the
    // sloped roof and the 32 system each bring out one more row.
    Cabinet mitred_wall;
    mitred_wall.priority = CarcassPriority::Mitre;
    mitred_wall.roof.value = Roof::Slope{};
    mitred_wall.placement.position.y = 1400;
    mitred_wall.height = 700;
    set_system32(mitred_wall.fittings, true);
    struct Case {
        const Cabinet* cabinet;
        bool pro;
        FittingRows rows;
    };
    // In these cases feet and hanging exclude each other, and the pin row gives way to the 32
    // system. The first two differ only in the user level, which adds the door pilots. Designated
    // initialisers must follow the declaration order of the fields, so a new field goes in at its
    // own place.
    const Case cases[] = {
        {&standing, false, {.mitre = false, .slope = false, .pin_row = true, .system32 = false, .hanging = false,
                            .feet = true, .door_pilots = false}},
        {&standing, true, {.mitre = false, .slope = false, .pin_row = true, .system32 = false, .hanging = false,
                           .feet = true, .door_pilots = true}},
        {&mitred_wall, false, {.mitre = true, .slope = true, .pin_row = false, .system32 = true, .hanging = true,
                               .feet = false, .door_pilots = false}},
    };
    for (const Case& c : cases) EXPECT_EQ(fitting_rows(*c.cabinet, c.pro), c.rows);
}

}  // namespace hardware_actions_test
}  // namespace vq

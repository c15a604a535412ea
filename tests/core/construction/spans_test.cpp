/*
 * Runs the shelf span check and the sheet fit check on hand-placed boxes and compares the warnings
 * they leave: their number, level, text and proposed fixes. Fixture supplies a cabinet with one
 * leaf behind a door, a one-board library and a span table whose limit the test picks, so a single
 * number decides whether a shelf passes. The shelf tests put parts in a BuildState and read its
 * warnings after check_shelf_spans. The sheet test copies the parts into a CabinetBuild, because
 * check_sheet_fit takes that and leaves its warnings there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "construction/construction_steps.h"
#include "construction/part_making.h"
#include "model/default_catalogue.h"

namespace vq {
namespace spans_test {

// A test may still change cabinet or library after construction, as the drawer case does, since
// shelves() makes its BuildState from them only when called.
struct Fixture {
    Cabinet cabinet;
    MaterialLibrary library;
    explicit Fixture(double limit) {
        cabinet.id = 5;
        Leaf leaf;
        leaf.front.value = Door{};
        cabinet.root = Zone{1, "M", leaf};
        PanelMaterial board;
        board.name = "Mélaminé blanc 19mm";
        board.thickness = 19;
        board.sheet = {2800, 2070};
        library.panels = {board};
        // Replaces the whole hardware library, so it must come before the span table and the ratio
        // are set on it.
        library.hardware = default_hardware_library();
        // One row: 19 mm shelves carry `limit` for every use.
        library.hardware.shelf_spans.particle = {SpanRow{19, {limit, limit, limit}}};
        // A span beyond limit × 1.1 is an error, one between the limit and that a warning.
        library.hardware.shelf_spans.error_ratio = 1.1;
    }
    BuildState shelves(std::vector<double> widths, PartRole role = PartRole::MobileShelf) {
        BuildState s(cabinet, library, BuildSettings{});
        for (double w : widths) {
            // The box starts at x 19, so w is exactly its width, and y 300 to 319 matches the 19
            // mm row. The part count gives each shelf its own id, and zone 1 ties it to the leaf
            // whose front decides the fixes.
            add_box_part(s, "e" + std::to_string(s.parts.size()), "Étagère", role, 1, "Mélaminé blanc 19mm",
                         {{19, 300, 18}, {19 + w, 319, 500}}, 0, true, 2, {});
        }
        check_shelf_spans(s);
        return s;
    }
};

TEST(ShelfSpans, LimitsLevelsAndFixes) {
    // A mobile shelf 562 wide with 1 mm play per side spans 564.
    EXPECT_TRUE(Fixture(564.04).shelves({562}).warnings.empty());
    const BuildState over = Fixture(563.9).shelves({562});
    ASSERT_EQ(over.warnings.size(), 1u);
    EXPECT_EQ(over.warnings[0].message,
              "Étagère de 564 mm en Mélaminé blanc 19mm, usage linge, objets légers : portée "
              "maximale 563,9 mm (flèche L/200). Ajoutez un montant central, un raidisseur, "
              "ou passez à un panneau plus épais.");
    // 564 exceeds 563.9 but stays below 563.9 × 1.1 = 620.29.
    EXPECT_EQ(over.warnings[0].level, BilanLevel::Warning);
    EXPECT_TRUE(over.warnings[0].handled);
    // Behind a door: a centre upright first, then a stiffener (no thicker board in the table).
    EXPECT_EQ(over.warnings[0].fix, (BilanFix{.kind = FixAction::CentreUpright}));
    EXPECT_EQ(over.warnings[0].more_fixes, (std::vector<BilanFix>{{.kind = FixAction::ShelfStiffener}}));

    // Fixed shelves span their width: 800 over 700 × 1.1 is an error, 750 a warning; two alike give one.
    EXPECT_EQ(Fixture(700).shelves({800}, PartRole::FixedShelf).warnings[0].level, BilanLevel::Error);
    // The two shelves differ only by id, so one warning shows that like shelves are reported
    // together.
    const BuildState twice = Fixture(700).shelves({750, 750}, PartRole::FixedShelf);
    ASSERT_EQ(twice.warnings.size(), 1u);
    EXPECT_EQ(twice.warnings[0].level, BilanLevel::Warning);

    // Behind drawers: no centre upright.
    Fixture drawers(500);
    // The new root keeps zone number 1, which the shelves refer to; only the front changes.
    Leaf leaf;
    leaf.front.value = std::vector<Drawer>(1);
    drawers.cabinet.root = Zone{1, "M", leaf};
    EXPECT_EQ(drawers.shelves({562}).warnings[0].fix, (BilanFix{.kind = FixAction::ShelfStiffener}));
}

TEST(ShelfSpans, ThickerShelvesOffered) {
    // 16 mm shelves spanning 652 (650 + 2 × 1 play); rows 16: 500, 19: 600, 22: 700.
    struct Case {
        std::vector<std::string> boards;
        std::optional<std::int32_t> proposed;
    };
    // The span of 652 lies above the 600 of the 19 mm row and below the 700 of the 22 mm row.
    const std::vector<Case> cases{
        {{"Chêne maison 16mm", "Chêne maison 19mm", "Chêne maison 22mm"}, 22},  // the first that carries it
        {{"Chêne maison 16mm", "Chêne maison 19mm"}, 19},  // none carries it: the thickest that exists
        {{"Chêne maison 16mm"}, std::nullopt},             // a decor the market does not sell either
    };
    for (const Case& c : cases) {
        Fixture f(0);
        f.library.panels.clear();
        for (const std::string& name : c.boards) {
            PanelMaterial p;
            p.name = name;
            // The last four bytes of a name are like "16mm", so the two taken are the digits. A
            // new case needs a two-digit thickness with no space before the unit.
            p.thickness = std::stod(name.substr(name.size() - 4, 2));
            f.library.panels.push_back(p);
        }
        f.library.pricing.region = MarketRegion::France;
        f.library.hardware.shelf_spans.particle = {SpanRow{16, {500, 500, 500}}, SpanRow{19, {600, 600, 600}},
                                                   SpanRow{22, {700, 700, 700}}};
        BuildState s(f.cabinet, f.library, BuildSettings{});
        add_box_part(s, "e", "Étagère", PartRole::MobileShelf, 1, "Chêne maison 16mm", {{19, 300, 18}, {669, 316, 500}},
                     0, true, 2, {});
        check_shelf_spans(s);
        ASSERT_EQ(s.warnings.size(), 1u);
        // Stays empty when no thickness fix is offered, which is what the last case expects. The
        // search covers more_fixes, as the first fix behind a door is the centre upright.
        std::optional<std::int32_t> proposed;
        for (const BilanFix& fix : s.warnings[0].more_fixes) {
            if (fix.kind == FixAction::ShelfThickness) proposed = fix.value1;
        }
        EXPECT_EQ(proposed, c.proposed) << c.boards.size();
    }
}

TEST(SheetFit, GrainDecidesHowAPartLies) {
    struct Case {
        const char* what;
        double length, width;
        // 0 is no grain, 1 runs along the length and 2 across it. Grain must follow the 2800 side
        // of the sheet, so with 2 the 2600 length would have to fit within 2070.
        std::uint8_t grain;
        // Empty when the part fits and no warning is expected.
        std::string message;
    };
    const std::vector<Case> cases{
        {"grain along, fits lengthwise", 2600, 600, 1, ""},
        {"grain across must lie turned", 2600, 600, 2,
         "Fond 2\u00a0600 × 600 en Mélaminé blanc 19mm fil horizontal : ne tient pas sur un panneau 2\u00a0800 × "
         "2\u00a0070. Partagez la pièce en deux, choisissez un autre format de panneau ou changez le sens du fil."},
        {"no grain, fits", 2100, 1900, 0, ""},
        {"no grain, too large", 2100, 2100, 0,
         "Fond 2\u00a0100 × 2\u00a0100 en Mélaminé blanc 19mm sans fil : ne tient pas sur un panneau 2\u00a0800 × "
         "2\u00a0070. Partagez la pièce en deux, choisissez un autre format de panneau ou changez le sens du fil."},
        {"half millimetres", 2800.3, 500, 1,
         "Fond 2\u00a0800,5 × 500 en Mélaminé blanc 19mm fil vertical : ne tient pas sur un panneau 2\u00a0800 × "
         "2\u00a0070. Partagez la pièce en deux, choisissez un autre format de panneau ou changez le sens du fil."},
    };
    for (const Case& c : cases) {
        Fixture f(1000);
        BuildState s(f.cabinet, f.library, BuildSettings{});
        // A back: length up (+Y), width across (+X).
        add_box_part(s, "fond", "Fond", PartRole::Back, std::nullopt, "Mélaminé blanc 19mm",
                     {{0, 0, 0}, {c.width, c.length, 19}}, 1, true, 0, {});
        // Must be set before the parts are copied into b, or the check would see the grain that
        // add_box_part gave.
        s.parts[0].grain = c.grain;
        CabinetBuild b;
        b.parts = s.parts;
        check_sheet_fit(b, f.cabinet, f.library, BuildSettings{});
        ASSERT_EQ(b.warnings.size(), c.message.empty() ? 0u : 1u) << c.what;
        if (c.message.empty()) continue;
        EXPECT_EQ(b.warnings[0].message, c.message) << c.what;
        EXPECT_EQ(b.warnings[0].level, BilanLevel::Error);
        // A back not split and without outline: "Fond en deux parties" first.
        EXPECT_EQ(b.warnings[0].fix, (BilanFix{.kind = FixAction::TwoPartBack})) << c.what;
    }
}

}  // namespace spans_test
}  // namespace vq

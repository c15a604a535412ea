/*
 * Merges a supplier's library file into the user's material library, converting its prices to the
 * library's currency. Materials are matched by exact name; a match is replaced or skipped
 * according to the options, and the rest is appended. The options are, in order, an exchange rate,
 * whether to replace known names, whether to take the hardware and whether to take the machining
 * prices. The report gives the price factor used and the counts of what was added, replaced and
 * skipped.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "costing/library_merge.h"

namespace library_merge_test {

vq::PanelMaterial panel(std::string name, double price, bool excluded = false) {
    vq::PanelMaterial p;
    p.name = std::move(name);
    p.price_per_m2 = price;
    p.excluded = excluded;
    p.thickness = 19;
    return p;
}

vq::EdgeMaterial edge(std::string name, double price) {
    vq::EdgeMaterial e;
    e.name = std::move(name);
    e.price_per_m = price;
    return e;
}

// Built afresh on each call, so a test can compare a merged file with a new copy to see that it
// was left alone. It holds values that must not reach the library: the panel's excluded flag and
// the altered ecart_vis_rail.
vq::LibraryFile usd_file() {
    vq::LibraryFile file;
    file.currency = vq::Currency::Usd;
    file.panels = {panel("Noyer", 45, true)};
    file.edges = {edge("Chant noyer", 2.4)};
    vq::HardwareLibrary hw;
    vq::HingeDef hinge;
    hinge.name = "Charnière US";
    hinge.unit_price = 3.3;
    hinge.machining_price = 1.1;
    hw.hinges.push_back(hinge);
    vq::SlidingDef kit;
    kit.name = "Coulissant";
    kit.unit_price = 11;
    hw.sliding.push_back(kit);
    hw.seuils_fixation.ecart_vis_rail = 999;
    file.hardware = hw;
    file.machining = vq::MachiningPrices{0.11, 0.22, 0.33};
    return file;
}

TEST(LibraryMergeCurrency, IndicativeFactorOrGivenRate) {
    vq::MaterialLibrary library;  // in euros
    const vq::LibraryFile file = usd_file();
    const vq::LibraryMergeReport report = vq::merge_library_file(library, file, {std::nullopt, false, true, true});
    // With no rate given the indicative one applies, 1.1 dollars to the euro, so dollar prices are
    // divided by 1.1.
    EXPECT_DOUBLE_EQ(report.price_factor, 1.0 / 1.1);
    ASSERT_EQ(library.panels.size(), 1u);
    EXPECT_EQ(library.panels[0].price_per_m2, 40.91);  // 45 / 1.1 = 40.909…
    // Excluding a material is the library owner's choice: the file's flag is dropped, while the
    // thickness is taken over.
    EXPECT_FALSE(library.panels[0].excluded);
    EXPECT_EQ(library.panels[0].thickness, 19);
    EXPECT_EQ(library.edges[0].price_per_m, 2.182);                          // 2.4 / 1.1 = 2.1818…
    EXPECT_DOUBLE_EQ(library.hardware.hinges.back().unit_price, 3.3 / 1.1);  // not rounded
    EXPECT_DOUBLE_EQ(library.hardware.hinges.back().machining_price, 1.1 / 1.1);
    EXPECT_DOUBLE_EQ(library.hardware.sliding.back().unit_price, 11 / 1.1);
    EXPECT_DOUBLE_EQ(library.machining.calibrage_per_m, 0.33 / 1.1);
    // Only the hinge and the sliding kit are merged from the hardware; the fixing thresholds stay
    // the library's own.
    EXPECT_EQ(library.hardware.seuils_fixation.ecart_vis_rail, vq::SeuilsFixation{}.ecart_vis_rail);
    EXPECT_EQ(report.hardware_added, 2u);
    EXPECT_EQ(file, usd_file());  // the file is never changed

    vq::MaterialLibrary at_two;
    vq::LibraryFile cheap = file;
    cheap.panels[0].price_per_m2 = 10.004;
    EXPECT_EQ(vq::merge_library_file(at_two, cheap, {2.0, false, false, false}).price_factor, 2);
    // 10.004 × 2 = 20.008, rounded to two decimals after the conversion.
    EXPECT_EQ(at_two.panels[0].price_per_m2, 20.01);
    EXPECT_TRUE(at_two.hardware.hinges.empty());
    EXPECT_EQ(at_two.machining, vq::MachiningPrices{});
}

TEST(LibraryMergeCurrency, SameCurrencyIgnoresTheRate) {
    vq::MaterialLibrary library;
    vq::LibraryFile file;
    file.panels = {panel("Blanc", 12.345)};
    file.edges = {edge("Chant", 0.12345)};
    file.machining = vq::MachiningPrices{0.12345, 0.2, 0.3};
    // File and library are both in euros, so the rate of 3 has no effect and the factor stays 1.
    const auto report = vq::merge_library_file(library, file, {3.0, true, false, true});
    EXPECT_EQ(report.price_factor, 1);
    // Rounding applies even without a conversion: two decimals for panels, three for edges, none
    // for machining prices.
    EXPECT_EQ(library.panels[0].price_per_m2, 12.35);
    EXPECT_EQ(library.edges[0].price_per_m, 0.123);
    EXPECT_EQ(library.machining.groove_per_m, 0.12345);
}

TEST(LibraryMergeNames, AddReplaceSkip) {
    vq::MaterialLibrary base;
    base.panels = {panel("Blanc", 10, true), panel("Gris", 11)};
    base.edges = {edge("Chant", 1)};
    vq::LibraryFile file;
    // Case and trailing spaces matter, so "blanc" and "Blanc " are new names beside "Blanc". The
    // second "Neuf" meets the first, which this same merge has just added.
    file.panels = {panel("Gris", 20), panel("blanc", 30), panel("Blanc ", 31), panel("Neuf", 40), panel("Neuf", 41)};
    file.edges = {edge("Chant", 2), edge("Autre", 3)};
    file.machining = vq::MachiningPrices{1, 2, 3};

    vq::MaterialLibrary replaced = base;
    const auto r = vq::merge_library_file(replaced, file, {std::nullopt, true, false, true});
    // Added, replaced, skipped: "blanc", "Blanc " and the first "Neuf" are added, "Gris" and the
    // second "Neuf" replace.
    EXPECT_EQ(r.panels, (vq::MergeCounts{3, 2, 0}));
    EXPECT_EQ(r.edges, (vq::MergeCounts{1, 1, 0}));
    ASSERT_EQ(replaced.panels.size(), 5u);
    EXPECT_EQ(replaced.panels[1].name, "Gris");  // replaced in place
    EXPECT_EQ(replaced.panels[1].price_per_m2, 20);
    EXPECT_EQ(replaced.panels[4].price_per_m2, 41);  // the second copy replaced the first
    EXPECT_EQ(replaced.edges[0].price_per_m, 2);

    vq::MaterialLibrary kept = base;
    const auto s = vq::merge_library_file(kept, file, {std::nullopt, false, false, true});
    // The same two matches are now skipped, so the first "Neuf" keeps its price of 40.
    EXPECT_EQ(s.panels, (vq::MergeCounts{3, 0, 2}));
    EXPECT_EQ(s.edges, (vq::MergeCounts{1, 0, 1}));
    EXPECT_EQ(kept.panels[0], base.panels[0]);  // still excluded, its own price
    EXPECT_EQ(kept.panels[1], base.panels[1]);
    EXPECT_EQ(kept.panels[4].price_per_m2, 40);
    // Machining prices have no name to match, so the replace option does not protect them; only
    // the last option does.
    EXPECT_EQ(kept.machining, (vq::MachiningPrices{1, 2, 3}));  // replaced all the same

    // A dry run on a copy reports what the real run does.
    vq::MaterialLibrary copy = base;
    // The copy starts from the same base as kept, so the whole report must be equal, not just the
    // counts.
    EXPECT_EQ(vq::merge_library_file(copy, file, {std::nullopt, false, false, true}), s);
}

TEST(LibraryMergeNames, HardwareAndEmptyFiles) {
    vq::MaterialLibrary library;
    vq::HingeDef known;
    known.name = "Charnière US";
    known.unit_price = 7;
    library.hardware.hinges.push_back(known);
    const vq::LibraryFile file = usd_file();
    // A given rate of 1 overrides the indicative one, so the hinge's 3.3 arrives unconverted
    // although the file is in dollars.
    const auto report = vq::merge_library_file(library, file, {1.0, true, true, false});
    EXPECT_EQ(report.hardware_added, 1u);  // the sliding kit; the hinge was replaced
    EXPECT_EQ(library.hardware.hinges.size(), 1u);
    EXPECT_EQ(library.hardware.hinges[0].unit_price, 3.3);

    vq::MaterialLibrary untouched = library;
    const auto none = vq::merge_library_file(untouched, vq::LibraryFile{}, {std::nullopt, true, true, true});
    // With every option on, a file without materials still gives a default report and leaves the
    // library equal to its copy.
    EXPECT_EQ(none, vq::LibraryMergeReport{});
    EXPECT_EQ(untouched, library);
}

// A supplier's spreadsheet of 100,000 references: the materials window counts
// the outcome of its merge at every frame while the preview is open, so the
// merge must take a moment, not a search through the library per material.
TEST(LibraryMergeNames, AHundredThousandMaterialsMergeAtOnce) {
    vq::MaterialLibrary library;
    // One known name of each kind, placed so that the file's sixth entry has to find it.
    library.panels = {panel("Réf 5", 1)};
    library.edges = {edge("Chant 5", 1)};
    vq::LibraryFile file;
    for (int i = 0; i < 100'000; ++i) {
        file.panels.push_back(panel("Réf " + std::to_string(i), 2));
        file.edges.push_back(edge("Chant " + std::to_string(i), 2));
    }
    file.panels.push_back(panel("Réf 7", 3));  // a second line of one name

    // Only the merge is timed, as the file is already built. Comparing each name with all those
    // before it would take about 5 thousand million comparisons, far beyond the limit.
    const auto start = std::chrono::steady_clock::now();
    const auto report = vq::merge_library_file(library, file, {std::nullopt, true, false, false});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 5.0);
    // The two replacements are "Réf 5", known beforehand, and the second "Réf 7"; the other 99,999
    // lines are additions.
    EXPECT_EQ(report.panels, (vq::MergeCounts{99'999, 2, 0}));
    EXPECT_EQ(report.edges, (vq::MergeCounts{99'999, 1, 0}));
    ASSERT_EQ(library.panels.size(), 100'000u);
    EXPECT_EQ(library.panels[0].name, "Réf 5");  // replaced where it stood
    EXPECT_EQ(library.panels[0].price_per_m2, 2);
    // "Réf 5" holds index 0, so 0 to 4 move to indexes 1 to 5, and from 6 on the index equals the
    // number again.
    EXPECT_EQ(library.panels[7].name, "Réf 7");
    EXPECT_EQ(library.panels[7].price_per_m2, 3);
    EXPECT_EQ(library.edges[0].price_per_m, 2);
}

}  // namespace library_merge_test

/*
 * Each test builds small lists of fasteners and cabinets, runs a migration step over them, then
 * compares the data and the returned corrections with what is expected. rename_cam_fastener edits
 * its two lists in place, so the assertions read the same vectors that were passed in, and a
 * second run needs its inputs rebuilt. system32_origin_corrections is checked by its returned list
 * alone.
 */
#include "project/fixing_migrations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "format/language.h"
#include "migration_fixtures.h"

namespace vq {
namespace fixing_migrations_test {

constexpr const char* former = "Excentrique Ø15 + tourillon Ø8";
constexpr const char* current = "Excentrique Ø15 + tige, perçage à 34 mm";

FastenerDef fastener(std::string name, double price = 0.37) {
    return test::named_item<FastenerDef>(std::move(name), price);
}

Cabinet choosing(std::string name, std::optional<std::string> chosen) {
    Cabinet c = test::cabinet(std::move(name));
    c.fittings.fastener = std::move(chosen);
    return c;
}

std::vector<std::string> names_of(const std::vector<FastenerDef>& fasteners) {
    std::vector<std::string> names;
    for (const FastenerDef& f : fasteners) names.push_back(f.name);
    return names;
}

TEST(RenameCamFastener, TheFormerNameTakesTheCurrentOne) {
    // Two entries share the former name; the second one's price of 1 shows that a rename leaves
    // the price as it was.
    std::vector<FastenerDef> fasteners{fastener("Tourillons Ø8×30"), fastener(former), fastener(former, 1)};
    std::vector<Cabinet> cabinets{choosing("A", former), choosing("B", "Tourillons Ø8×30"), choosing("C", {})};

    const std::vector<Correction> corrections = rename_cam_fastener(fasteners, cabinets);

    EXPECT_EQ(names_of(fasteners), (std::vector<std::string>{"Tourillons Ø8×30", current, current}));
    EXPECT_EQ(fasteners[2].unit_price, 1);
    EXPECT_EQ(cabinets[0].fittings.fastener, current);
    EXPECT_EQ(cabinets[1].fittings.fastener, "Tourillons Ø8×30");
    EXPECT_FALSE(cabinets[2].fittings.fastener);
    // Two fasteners were renamed and one cabinet followed, yet a single correction comes back, and
    // its object is already the current name.
    EXPECT_EQ(corrections, (std::vector<Correction>{{current, "Désignation de la fixation", former, current}}));
}

TEST(RenameCamFastener, WithBothNamesOnlyTheCabinetsFollow) {
    // Renaming here would leave two entries called by the current name, so the list stays as it is
    // and only the cabinet's reference moves.
    std::vector<FastenerDef> fasteners{fastener(former), fastener(current)};
    std::vector<Cabinet> cabinets{choosing("A", former)};
    EXPECT_TRUE(rename_cam_fastener(fasteners, cabinets).empty());
    EXPECT_EQ(names_of(fasteners), (std::vector<std::string>{former, current}));
    EXPECT_EQ(cabinets[0].fittings.fastener, current);

    // No fastener of either name: the cabinets' choice alone changes, silently.
    std::vector<FastenerDef> none;
    // The first call already rewrote the cabinet's choice, so it is set back to the former name
    // before the second.
    cabinets = {choosing("A", former)};
    EXPECT_TRUE(rename_cam_fastener(none, cabinets).empty());
    EXPECT_EQ(cabinets[0].fittings.fastener, current);
}

TEST(RenameCamFastener, NamesInTheCurrentLanguage) {
    const LanguageOverride english(Language::English);
    std::vector<FastenerDef> fasteners{fastener(former)};
    std::vector<Cabinet> cabinets;
    const std::vector<Correction> corrections = rename_cam_fastener(fasteners, cabinets);
    ASSERT_EQ(corrections.size(), 1u);
    EXPECT_NE(corrections[0].field, "Désignation de la fixation");
    EXPECT_EQ(fasteners[0].name, current);  // the stored name stays French
}

TEST(System32OriginCorrections, OnePerCabinetWithAGridInOrder) {
    std::vector<Cabinet> cabinets{test::cabinet("A"), test::cabinet("B"), test::cabinet("C")};
    cabinets[0].fittings.system32 = System32{.pitch = 32};
    // Cleared explicitly so that B has no grid whatever a default cabinet starts with; the
    // expected list then goes from A to C.
    cabinets[1].fittings.system32.reset();
    cabinets[2].fittings.system32 = System32{.pitch = 32};
    EXPECT_EQ(system32_origin_corrections(cabinets),
              (std::vector<Correction>{{"A", "Grille de perçage de 32 mm", "comptée du bas de chaque zone",
                                        "commune au meuble, depuis le bas de la joue"},
                                       {"C", "Grille de perçage de 32 mm", "comptée du bas de chaque zone",
                                        "commune au meuble, depuis le bas de la joue"}}));
}

}  // namespace
}  // namespace vq

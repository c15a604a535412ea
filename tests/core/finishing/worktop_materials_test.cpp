/*
 * Checks the choice of worktop boards, thin companion panels, edge bands and larger sheets, then
 * the numbering of compartments inside a cabinet. The material tests build small libraries in
 * memory and compare the names returned, so the order of the boards in a list is often part of the
 * case. The numbering tests hang zones with chosen ids under a cabinet's root, ask for the next
 * id, and follow a counter through the splitting of a compartment in two.
 */
#include <gtest/gtest.h>

#include <vector>

#include "finishing/compartment_ids.h"
#include "finishing/worktop_materials.h"

namespace vq {
namespace worktop_materials_test {

// Boards made with the defaults share colour, category and a 2800 x 2070 sheet, so they differ by
// name and thickness alone until a test changes something.
PanelMaterial board(std::string name, double thickness, Rgb color = {0.5f, 0.4f, 0.3f}, std::string category = "A",
                    bool excluded = false) {
    PanelMaterial m;
    m.name = std::move(name);
    m.thickness = thickness;
    m.color = color;
    m.category = std::move(category);
    m.excluded = excluded;
    m.sheet = {2800, 2070};
    return m;
}

TEST(WorktopMaterials, DefaultWorktop) {
    struct Case {
        std::vector<PanelMaterial> panels;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases = {
        // The reference board wins even when excluded.
        {{board("Chêne 19mm", 19), board("Plan de travail stratifié bois 38mm", 38, {}, "A", true)},
         "Plan de travail stratifié bois 38mm"},
        {{board("Blanc 19mm", 19), board("Gris 19mm", 19)}, "Blanc 19mm"},
        // No usable thick board: the first panel, whatever it is.
        {{board("Exclu 40mm", 40, {}, "A", true), board("Blanc 19mm", 19)}, "Exclu 40mm"},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(default_worktop_material(c.panels), c.expected);
    // A library with a 40 mm board: the stand-in scoring picks a thick one.
    const std::vector<PanelMaterial> thick = {board("Blanc 19mm", 19), board("Chêne 40mm", 40)};
    EXPECT_EQ(default_worktop_material(thick), "Chêne 40mm");
}

TEST(WorktopMaterials, ThinCompanion) {
    const Rgb oak{0.6f, 0.45f, 0.3f};
    const std::vector<PanelMaterial> panels = {board("Chêne 38mm", 38, oak), board("Chêne 19mm", 19, oak),
                                               board("Chêne 10mm", 10, oak), board("Chêne autre 10mm", 10, oak, "B"),
                                               board("Blanc 10mm", 10, {1, 1, 1})};
    // Two 10 mm boards have the oak colour; the one in the same category "A" as the 38 mm board is
    // expected.
    EXPECT_EQ(thin_companion_panel(panels, "Chêne 38mm"), "Chêne 10mm");
    const std::vector<PanelMaterial> other_category = {board("Chêne 38mm", 38, oak), board("Chêne 19mm", 19, oak),
                                                       board("Chêne autre 10mm", 10, oak, "B")};
    // With the 10 mm board in category "B" only, the 19 mm board of category "A" comes before the
    // thinner one.
    EXPECT_EQ(thin_companion_panel(other_category, "Chêne 38mm"), "Chêne 19mm");
    // A 19 mm board is its own companion, even with a matching 10 mm board in the list.
    EXPECT_EQ(thin_companion_panel(panels, "Chêne 19mm"), "Chêne 19mm");
    // An unknown name comes back unchanged rather than empty.
    EXPECT_EQ(thin_companion_panel(panels, "Inconnu"), "Inconnu");
}

TEST(WorktopMaterials, NearestBandAndSameDecor) {
    const PanelMaterial oak = board("Chêne 19mm", 19);
    EdgeMaterial thin;
    thin.name = "0.8";
    thin.thickness = 0.8;
    thin.color = oak.color;
    EdgeMaterial regular = thin;
    regular.name = "1";
    regular.thickness = 1;
    const std::vector<EdgeMaterial> bands = {thin, regular};
    // Both bands have the board's exact colour, so colour cannot decide: the 1 mm band is expected
    // although the 0.8 mm one is listed first.
    EXPECT_EQ(nearest_material_by_colour(bands, oak)->name, "1");
    EXPECT_FALSE(nearest_material_by_colour({}, oak));

    PanelMaterial larger = board("Chêne 19mm grand format", 19);
    larger.sheet = {4100, 1300};
    PanelMaterial other_thickness = board("Chêne 22mm", 22);
    other_thickness.sheet = {4100, 2070};
    // The 22 mm board stands before the large 19 mm one and its sheet would also hold 3500 x 1200,
    // so a search that ignored thickness could return it.
    const std::vector<PanelMaterial> panels = {oak, other_thickness, larger};
    EXPECT_EQ(same_decor_in_thickness(panels, {}, oak.name, 3500, 1200, false)->name, "Chêne 19mm grand format");
    EXPECT_FALSE(same_decor_in_thickness(panels, {}, oak.name, 1200, 3500, true));  // grain: only as given
    // Without grain the piece may be turned: 1200 x 3500 becomes 3500 x 1200, which fits in 4100 x
    // 1300.
    EXPECT_EQ(same_decor_in_thickness(panels, {}, oak.name, 1200, 3500, false)->name, "Chêne 19mm grand format");
    EXPECT_FALSE(same_decor_in_thickness(panels, {}, oak.name, 5000, 600, false));
    PanelMaterial catalogue_board = board("Chêne 19mm 5 m", 19);
    catalogue_board.sheet = {5600, 2070};
    const std::vector<PanelMaterial> catalogue = {catalogue_board};
    // No project sheet reaches 5000, so the answer comes from the second list, whose 5600 sheet
    // does.
    EXPECT_EQ(same_decor_in_thickness(panels, catalogue, oak.name, 5000, 600, false)->name, "Chêne 19mm 5 m");
}

Zone leaf_zone(std::uint32_t id) {
    Zone z;
    z.id = id;
    return z;
}

// The next id never repeats one of the tree: ids at the top of the unsigned
// range count as the negative numbers they are when compared signed.
TEST(CompartmentIds, TheNextIdIsFreeWhateverTheIdsRead) {
    const std::vector<std::pair<std::vector<std::uint32_t>, std::uint32_t>> cases{
        {{1, 7}, 8u},
        {{1, 4294967295u}, 2u},
        {{1, 2147483647u}, 2147483648u},
        {{1, 2147483647u, 4294967295u}, 2147483648u},
        // The lowest free id, 1, would count up into 2: the widest run of
        // free ids starts above 2147483647.
        {{0, 2, 2147483647u, 4294967295u}, 2147483648u},
        {{0, 2, 2147483647u, 3000000000u, 4294967295u}, 3u},
    };
    for (const auto& [ids, next] : cases) {
        Cabinet cabinet;
        cabinet.root.id = ids.front();
        Split split;
        // The first id goes to the root and the others to its direct parts.
        for (std::size_t i = 1; i < ids.size(); ++i) split.parts.push_back(Part{{}, leaf_zone(ids[i])});
        cabinet.root.content = split;
        EXPECT_EQ(next_interior_node_id(cabinet), next) << ids.back();
        // A split into three counts up from it into ids none of the zones holds.
        for (std::uint32_t taken = next; taken < next + 3; ++taken) {
            EXPECT_EQ(std::ranges::count(ids, taken), 0) << taken;
        }
    }
}

TEST(CompartmentIds, NextIdAndSplitInTwo) {
    Cabinet cabinet;
    cabinet.root.id = 1;
    Split split;
    split.parts = {Part{{}, leaf_zone(2)}, Part{{}, leaf_zone(7)}};
    cabinet.root.content = split;
    EXPECT_EQ(next_interior_node_id(cabinet), 8u);

    std::uint32_t counter = 8;
    const std::vector<Part> halves = split_in_two_parts("A", Leaf{}, counter);
    // Stops the test here on a wrong count, before the halves are indexed.
    ASSERT_EQ(halves.size(), 2u);
    EXPECT_EQ(halves[0].zone.label, "A 1");
    EXPECT_EQ(halves[0].zone.id, 8u);
    EXPECT_EQ(halves[1].zone.label, "A 2");
    EXPECT_EQ(halves[1].zone.id, 9u);
    EXPECT_EQ(counter, 10u);

    // The assignment resets the counter and passes that same variable on. Each half receives its
    // own renumbered copy of the split: 8 with parts 9 and 10, then 11 with parts 12 and 13, which
    // leaves the counter at 14.
    const std::vector<Part> nested = split_in_two_parts("B", split, counter = 8);
    EXPECT_EQ(nested[0].zone.id, 8u);
    EXPECT_EQ(std::get<Split>(nested[0].zone.content).parts[1].zone.id, 10u);
    EXPECT_EQ(nested[1].zone.id, 11u);
    EXPECT_EQ(counter, 14u);
}

}  // namespace worktop_materials_test
}  // namespace vq

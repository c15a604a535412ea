/*
 * Checks the operator texts for saw cuts: the one-line description from describe_saw_cut and the
 * list of hints from saw_cut_handling_advice. The cuts are built by hand through one helper, so no
 * sheet layout or cut planning is involved. Whole French strings are compared, so wording,
 * rounding and the order of the hints all count.
 */
#include "nesting/saw_instructions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../no_break_space.h"
#include "format/language.h"

namespace vq {
namespace saw_instructions_test {

// The line is {x0, y0, x1, y1}. put_back and upper_part keep their defaults here; tests that need
// them set them afterwards.
SawCut cut(std::uint32_t level, std::array<double, 4> line, double setting, bool table_saw = false,
           SawEdge edge = SawEdge::Left) {
    SawCut c;
    c.level = level;
    c.line = line;
    c.setting = setting;
    c.table_saw = table_saw;
    c.reference_edge = edge;
    return c;
}

TEST(SawCutDescriptions, KindSettingAndEdge) {
    struct Case {
        SawCut cut;
        std::string text;
    };
    // Level 0 reads as a trim on both saws; above it, equal x values make the cut vertical or "En
    // travers", equal y values horizontal or "En long". Settings round to a tenth and drop a zero
    // decimal: 599.96 gives 600, 1234.56 gives 1234,6, and −0.04 gives 0 without a minus sign.
    const std::vector<Case> cases = {
        {cut(0, {10, 0, 10, 610}, 10), "Rognage, à 10 mm de la butée gauche"},
        // The top trim of a sheet 610 wide trimmed by 10: 610 − 10 above the support.
        {cut(0, {10, 10, 2790, 10}, 600), "Rognage, à 600 mm au-dessus de l'appui"},
        {cut(1, {500, 0, 500, 600}, 599.96), "Coupe verticale, à 600 mm de la butée gauche"},
        {cut(2, {0, 300, 900, 300}, -0.04), "Coupe horizontale, à 0 mm au-dessus de l'appui"},
        {cut(1, {300, 0, 300, 600}, 1234.56, true, SawEdge::Right),
         test::nbsp("En travers, à 1_234,6 mm du bord droit")},
        {cut(2, {0, 300, 900, 300}, 300, true, SawEdge::Bottom), "En long, à 300 mm du bord bas"},
        {cut(0, {0, 10, 900, 10}, 10, true, SawEdge::Top), "Rognage, à 10 mm du bord haut"},
    };
    for (const Case& c : cases) EXPECT_EQ(describe_saw_cut(c.cut), c.text);

    // Must follow the loop, which expects French. Case 4 is picked by position, so a row inserted
    // before it would change the cut checked here.
    LanguageOverride english(Language::English);
    EXPECT_EQ(describe_saw_cut(cases[4].cut).find("right edge") != std::string::npos, true);
}

TEST(SawCutAdvice, PutBackWedgeAndLift) {
    // A 2800 mm line with an upper part would otherwise earn both the wedge and the lift hint;
    // level 0 suppresses them.
    SawCut trim = cut(0, {0, 10, 2800, 10}, 2060);
    trim.upper_part = std::pair{2800.0, 10.0};
    EXPECT_TRUE(saw_cut_handling_advice(trim, 11.4).empty());

    SawCut vertical = cut(1, {500, 0, 500, 2070}, 500);
    EXPECT_TRUE(saw_cut_handling_advice(vertical, 11.4).empty());
    vertical.put_back = true;
    EXPECT_EQ(saw_cut_handling_advice(vertical, 11.4),
              (std::vector<std::string>{"Reposez ce morceau sur l'appui, contre la butée."}));

    // The wedge hint starts at exactly 900 mm and concerns horizontal lines: the 2070 mm vertical
    // cut above gets none.
    EXPECT_TRUE(saw_cut_handling_advice(cut(1, {0, 300, 899.9, 300}, 10), 11.4).empty());
    EXPECT_EQ(saw_cut_handling_advice(cut(1, {0, 300, 900, 300}, 10), 11.4),
              (std::vector<std::string>{"Calez le trait tous les 900 mm environ."}));

    // 11.4 kg/m² × 0.8 × 0.6 m = 5.472 kg; 300 × 250 mm weighs 0.855 kg.
    SawCut lifted = cut(2, {0, 600, 800, 600}, 100);
    lifted.upper_part = std::pair{800.0, 600.0};
    EXPECT_EQ(saw_cut_handling_advice(lifted, 11.4),
              (std::vector<std::string>{"Soulevez la partie haute (800 × 600 mm, environ 5 kg)."}));
    // With a weight per m² of 0, the size is still given but the mass is left out.
    EXPECT_EQ(saw_cut_handling_advice(lifted, 0),
              (std::vector<std::string>{"Soulevez la partie haute (800 × 600 mm)."}));
    // The 0.855 kg piece shows no mass, rather than "environ 1 kg".
    lifted.upper_part = std::pair{300.0, 250.0};
    EXPECT_EQ(saw_cut_handling_advice(lifted, 11.4),
              (std::vector<std::string>{"Soulevez la partie haute (300 × 250 mm)."}));

    // All three hints together, in fixed order; 11.4 × 1.2 × 0.6 = 8.208 kg is shown as 8.
    SawCut all = cut(2, {0, 600, 1200, 600}, 100);
    all.put_back = true;
    all.upper_part = std::pair{1200.0, 600.0};
    EXPECT_EQ(saw_cut_handling_advice(all, 11.4),
              (std::vector<std::string>{"Reposez ce morceau sur l'appui, contre la butée.",
                                        "Calez le trait tous les 900 mm environ.",
                                        test::nbsp("Soulevez la partie haute (1_200 × 600 mm, environ 8 kg).")}));
}

}  // namespace saw_instructions_test
}  // namespace vq

/*
 * Builds one-panel projects and cut-list rows, then checks which rows the notice lists, the French
 * sentence it yields and the panel length taken for worktops. A row finds its sheet through the
 * material text alone, and both helpers default to "Blanc": changing that word in one of them
 * unlinks the rows from the panel.
 */
#include <gtest/gtest.h>

#include "costing/oversize_notice.h"
#include "model/project.h"

namespace oversize_notice_test {

vq::Project project_with_sheet(double trim, double length = 2800, double width = 2070) {
    vq::Project project;
    vq::PanelMaterial panel;
    panel.name = "Blanc";
    panel.sheet = {length, width};
    project.library.panels.push_back(panel);
    project.nesting.trim = trim;
    return project;
}

vq::CutListRow row(std::string name, double length, double width, std::uint8_t grain = 0,
                   std::string material = "Blanc") {
    vq::CutListRow r;
    r.name = std::move(name);
    r.material = std::move(material);
    r.cut_length = length;
    r.cut_width = width;
    r.grain = grain;
    return r;
}

TEST(OversizeNotice, RowsThatFitNoWay) {
    struct Case {
        double trim;
        vq::CutListRow row;
        bool listed;
    };
    // Trim comes off both ends and 0.5 mm is tolerated: 2800 − 2 × 10 + 0.5 = 2780.5. With grain 1
    // the width of 2500 has to fit in 2070 and does not; grain 0 may also be turned, and grain 2
    // is tried turned alone. A material that is not in the library has no sheet to compare with,
    // so its row is not listed.
    const Case cases[] = {
        {10, row("Joue", 2800, 600), true},   // usable 2780.5 × 2050.5
        {0, row("Joue", 2800, 600), false},   // 2800 ≤ 2800.5
        {-5, row("Joue", 2800, 600), false},  // a negative trim counts 0
        {0, row("Fond", 2000, 2500, 1), true},
        {0, row("Fond", 2000, 2500, 0), false},
        {0, row("Fond", 2000, 2500, 2), false},
        {0, row("Joue", 2400, 1000, 2), true},  // turned: 2400 > 2070.5
        {0, row("Joue", 3000, 600, 0, "Inconnu"), false},
    };
    for (const Case& c : cases) {
        const vq::Project project = project_with_sheet(c.trim);
        EXPECT_EQ(vq::oversize_parts_notice(project, std::span(&c.row, 1)).has_value(), c.listed)
            << c.row.name << " " << c.row.cut_length << " × " << c.row.cut_width << " grain " << int(c.row.grain);
    }
    // 5000 exceeds both sides of the sheet, so the flag alone keeps this row out.
    vq::CutListRow excluded = row("Verre", 5000, 600);
    excluded.excluded = true;
    EXPECT_FALSE(vq::oversize_parts_notice(project_with_sheet(0), std::span(&excluded, 1)));
}

TEST(OversizeNotice, OneSentenceForAllRows) {
    // "Tablette" fits and must be absent from the sentence. Sizes are shown in whole millimetres:
    // 2900.5 gives 2 901 and 600.4 gives 600.
    const vq::CutListRow rows[] = {row("Joue", 2900.5, 600.4), row("Tablette", 500, 300), row("Fond", 3100, 2100)};
    const auto notice = vq::oversize_parts_notice(project_with_sheet(10), rows);
    ASSERT_TRUE(notice);
    EXPECT_EQ(
        *notice,
        "Pièces plus grandes que leur panneau, chiffrées au m² sans place dans les plans de coupe : "
        "« Joue » 2\u00a0901 × 600, « Fond » 3\u00a0100 × 2\u00a0100. Voir le bilan (Couper en plusieurs panneaux).");
}

TEST(OversizeNotice, WorktopPanelLength) {
    struct Case {
        double setting;
        double trim;
        bool recut;
        double recut_oversize;
        const char* material;
        double length;
    };
    // The smaller of the setting and the usable sheet length wins: 3050 − 2 × 10 = 3030. A recut
    // takes its oversize off both ends too, 3030 − 2 × 4 = 3022, but 25 costs no more than 10 per
    // end would: 3010. Without a known panel the setting stands.
    const Case cases[] = {
        {4100, 10, false, 0, "Blanc", 3030}, {4100, 10, true, 25, "Blanc", 3010},   {4100, 10, true, 4, "Blanc", 3022},
        {2000, 10, false, 0, "Blanc", 2000}, {4100, 10, false, 0, "Inconnu", 4100},
    };
    for (const Case& c : cases) {
        vq::Project project = project_with_sheet(c.trim, 1300, 3050);  // the longer side counts
        project.plan_travail.longueur_panneau = c.setting;
        project.library.panels[0].recut = c.recut;
        project.library.recut_oversize = c.recut_oversize;
        EXPECT_EQ(vq::worktop_panel_length(project, c.material), c.length) << c.recut_oversize;
    }
    // One side of 0 makes the sheet unusable although the other is 3050, so the setting is
    // returned.
    vq::Project flat = project_with_sheet(10, 0, 3050);
    flat.plan_travail.longueur_panneau = 4100;
    EXPECT_EQ(vq::worktop_panel_length(flat, "Blanc"), 4100);
}

}  // namespace oversize_notice_test

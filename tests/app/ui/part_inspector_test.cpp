#include <gtest/gtest.h>

#include <imgui.h>

#include "app/ui/drawn_texts.h"
#include "app/ui/headless_ui.h"
#include "app/ui/part_inspector.h"
#include "format/language.h"

namespace part_inspector_test {

using namespace vq;

BuiltPart part(double length, double width, double thickness) {
    BuiltPart p;
    p.material = "Mélaminé blanc 19mm";
    p.length = length;
    p.width = width;
    p.thickness = thickness;
    return p;
}

std::vector<std::string> labels(const std::vector<PartInfoRow>& rows) {
    std::vector<std::string> out;
    for (const PartInfoRow& row : rows) out.push_back(row.label);
    return out;
}

TEST(PartInspector, APlainPartShowsEightRows) {
    const LanguageOverride french(Language::French);
    BuiltPart p = part(720, 560, 19);
    p.edges.haut = "Chant blanc";
    p.origin = {1200.5, 0, 35};
    const std::vector<PartInfoRow> rows = part_inspector_rows(p);
    EXPECT_EQ(labels(rows), (std::vector<std::string>{"Dimensions finales (après coupe)", "Matériau", "Sens du fil",
                                                      "Chant haut", "Chant bas", "Chant gauche", "Chant droit",
                                                      "Position (X, Y, Z)"}));
    EXPECT_EQ(rows[0].value, "720 × 560 × 19 mm");
    EXPECT_EQ(rows[2].value, "Sans");
    EXPECT_EQ(rows[3].value, "Chant blanc");
    EXPECT_EQ(rows[5].value, "—");
    EXPECT_EQ(rows[7].value, "1\u00a0200,5, 0, 35");  // the decimal comma and the commas between coordinates

    // A bought-in part's material is shown without the marker of internal materials.
    p.material = "zz-Côté de coffre métal";
    EXPECT_EQ(part_inspector_rows(p)[1].value, "Côté de coffre métal");
}

TEST(PartInspector, OversizeAndRecutRowsWithTheirCutSize) {
    const LanguageOverride french(Language::French);
    BuiltPart p = part(720, 560, 19);
    p.cut_oversize = 2;
    p.recut_oversize = 1;
    p.grain = 2;
    const std::vector<PartInfoRow> rows = part_inspector_rows(p);
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[1].value, "724 × 564 mm (surcote 2)");
    EXPECT_EQ(rows[2].value, "recoupe : +2 mm");
    EXPECT_EQ(rows[2].hover,
              "Débit 724 × 564 mm : 1 mm par côté ajoutés pour recouper la pièce aux cotes finies après placage.");
    EXPECT_EQ(rows[4].value, "Dans la largeur (2e cote)");

    // A negative oversize still shows its row; a negative recut margin hides its own.
    p.cut_oversize = -1;
    p.recut_oversize = -1;
    EXPECT_EQ(labels(part_inspector_rows(p))[1], "Dimensions de coupe (avec marge)");
    EXPECT_EQ(part_inspector_rows(p).size(), 9u);
}

// A shaped part's cut size comes from its outline, its first row from its nominal sizes.
TEST(PartInspector, AShapedPartCutsFromItsOutline) {
    const LanguageOverride french(Language::French);
    BuiltPart p = part(800, 500, 19);
    p.outline = std::vector<std::pair<double, double>>{{0, 0}, {600, 0}, {600, 300}, {0, 300}};
    p.cut_oversize = 4;
    const std::vector<PartInfoRow> rows = part_inspector_rows(p);
    EXPECT_EQ(rows[0].value, "800 × 500 × 19 mm");
    EXPECT_EQ(rows[1].value, "604 × 304 mm (surcote 4)");
}

// In a properties panel 300 wide, a label longer than its column ("Finished
// dimensions (after cutting)") wraps instead of being cut by the values.
TEST(PartInspector, LongLabelsWrapInThePanelsWidth) {
    const LanguageOverride english(Language::English);
    test::HeadlessUi ui(Theme::Light, test::Fonts::Interface);
    // With an oversize of 2.5 mm, the cut size with its allowance is longer
    // than the value column.
    BuiltPart p = part(719.6, 539.05, 19);
    p.cut_oversize = 2.5;
    ui.idle([&] {
        ImGui::BeginChild("panneau", ImVec2(300, 500));
        if (ImGui::BeginTable("pinfo", 2, ImGuiTableFlags_RowBg)) {
            show_part_inspector(p);
            ImGui::EndTable();
        }
        ImGui::EndChild();
    });
    std::string drawn;
    for (const DrawnText& text : drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
        EXPECT_FALSE(text.cut_sideways) << text.text;
        drawn += text.text + " ";
    }
    EXPECT_NE(drawn.find("cutting)"), std::string::npos) << drawn;
}

}  // namespace part_inspector_test

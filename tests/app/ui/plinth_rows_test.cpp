/*
 * Checks the editing of a plinth's segments at three levels: the length text alone, the requests
 * carried out on a session, and the widgets drawn headless. The widgets only report what was
 * pressed, through the variables handed to them, and carrying out such requests is tested apart
 * from drawing. Tests that compare texts or look a button up by its caption set French first.
 */
#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <optional>

#include "app/session/session.h"
#include "app/ui/drawn_texts.h"
#include "app/ui/headless_ui.h"
#include "app/ui/item_finder.h"
#include "app/ui/plinth_rows.h"
#include "format/language.h"
#include "model/bilan_finding.h"

namespace plinth_rows_test {

using namespace vq;

TEST(PlinthSegments, TheLengthIsTakenAlongThePlanAxes) {
    const LanguageOverride french(Language::French);
    EXPECT_EQ(plinth_segment_length_text(new_plinth_segment()), "= 600 mm");
    // The two axis distances are added, 300 + 400 = 700, where the straight line would give 500.
    // Below, a negative start still gives a positive length.
    EXPECT_EQ(plinth_segment_length_text({0, 0, 300, 400, true, {}}), "= 700 mm");
    EXPECT_EQ(plinth_segment_length_text({-2500, 0, 0, 0, false, {}}), "= 2\u00a0500 mm");  // thousands grouped
}

struct PlinthView : ::testing::Test {
    void SetUp() override {
        Plinth plinth;
        plinth.id = 1;
        plinth.name = "Plinthe";
        plinth.height = 100;
        plinth.thickness = 16;
        // Three segments end to end with different starts, so that x0 tells which ones remain
        // after a removal.
        plinth.segments = {{0, 500, 600, 500, false, {}}, {600, 500, 900, 500, false, {}}, {900, 500, 900, 0, false, {}}};
        session.project.plinths.push_back(plinth);
        session.selection = kPlinthIdBase + 1;
    }
    Session session;
};

TEST_F(PlinthView, ARemovedSegmentLeavesTheOthersInOrderThenTheDeletionRuns) {
    carry_out_plinth_requests(session, 0, {.remove_segment = 0, .rebuild = false, .erase = false});
    ASSERT_EQ(session.project.plinths[0].segments.size(), 2u);
    EXPECT_EQ(session.project.plinths[0].segments[0].x0, 600);
    // An empty optional asks for no removal, whereas 0 above is a valid index, that of the first
    // segment.
    carry_out_plinth_requests(session, 0, {.remove_segment = {}, .rebuild = false, .erase = true});
    EXPECT_TRUE(session.project.plinths.empty());
    EXPECT_FALSE(session.selection);
}

// The buttons drawn headless: "Ajouter un tronçon" three times gives three identical segments.
TEST_F(PlinthView, AddingSegmentsFromTheButtonRow) {
    const LanguageOverride french(Language::French);
    test::HeadlessUi ui;
    std::vector<PlinthSegment> segments;
    bool rebuild = false, erase = false;
    // Captures by reference, so every frame drawn during the clicks works on the same list and
    // flags.
    const auto draw = [&] { plinth_segment_actions(segments, rebuild, erase); };
    const ImGuiID add = test::top_level_id(ui, "Ajouter un tronçon");
    const auto at = test::find_item(ui, draw, add);
    ASSERT_TRUE(at);
    for (int i = 0; i < 3; ++i) ui.click(*at, draw);
    EXPECT_EQ(segments, std::vector<PlinthSegment>(3, new_plinth_segment()));
    // Pins the default itself, since the comparison above would hold for whatever
    // new_plinth_segment() returns.
    EXPECT_EQ(segments[0], (PlinthSegment{0, 500, 600, 500, false, {}}));
    EXPECT_FALSE(rebuild);
    EXPECT_FALSE(erase);
}

// A segment's row in a panel narrower than the row: its pieces go on to
// further lines, every text whole within the panel, which has nothing to
// scroll sideways to.
TEST(PlinthSegments, ARowWrapsWithinANarrowPanel) {
    const LanguageOverride french(Language::French);
    test::HeadlessUi ui(Theme::Light, test::Fonts::Interface);
    ImGui::GetIO().DisplaySize = ImVec2(800, 600);
    PlinthSegment segment{0, 500, 1800, 500, false, {}};
    std::optional<std::size_t> remove;
    const ImVec2 panel(310, 300);
    // The toolkit works out a window's content size from what the frame before laid out, so a
    // single frame would not give the measures read below.
    ui.idle(
        [&] {
            ImGui::SetNextWindowPos(ImVec2(0, 0));
            ImGui::SetNextWindowSize(panel);
            // The flag lets a sideways scrollbar appear at all; without it the ScrollbarX check
            // would pass even for a row that is too wide.
            ImGui::Begin("##panneau", nullptr, ImGuiWindowFlags_HorizontalScrollbar);
            plinth_segment_row(0, segment, remove);
            ImGui::End();
        },
        3);
    const ImGuiWindow* window = ImGui::FindWindowByName("##panneau");
    ASSERT_NE(window, nullptr);
    EXPECT_LE(window->ContentSize.x, window->InnerRect.GetWidth()) << "the row runs past the panel";
    EXPECT_FALSE(window->ScrollbarX);
    // Counts the length, the board side and the removal mark, so that the loop cannot pass because
    // nothing was drawn.
    int found = 0;
    for (const DrawnText& text : drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
        EXPECT_LE(text.max.x, window->InnerRect.Max.x) << text.text;
        EXPECT_FALSE(text.cut_sideways) << text.text;
        found += text.text == "= 1 800 mm" || text.text == "planche côté +" || text.text == "✖" ? 1 : 0;
    }
    EXPECT_EQ(found, 3);
}

}  // namespace plinth_rows_test

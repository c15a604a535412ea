#include <gtest/gtest.h>

#include "app/session/session.h"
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
    const auto draw = [&] { plinth_segment_actions(segments, rebuild, erase); };
    const ImGuiID add = test::top_level_id(ui, "Ajouter un tronçon");
    const auto at = test::find_item(ui, draw, add);
    ASSERT_TRUE(at);
    for (int i = 0; i < 3; ++i) ui.click(*at, draw);
    EXPECT_EQ(segments, std::vector<PlinthSegment>(3, new_plinth_segment()));
    EXPECT_EQ(segments[0], (PlinthSegment{0, 500, 600, 500, false, {}}));
    EXPECT_FALSE(rebuild);
    EXPECT_FALSE(erase);
}

}  // namespace plinth_rows_test

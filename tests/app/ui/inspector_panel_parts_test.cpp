#include <gtest/gtest.h>

#include "app/session/session.h"
#include "app/ui/inspector_panel_parts.h"
#include "model/bilan_finding.h"

namespace inspector_panel_parts_test {

using namespace vq;

// A card's click selects what its finding is about, alone: the selected parts,
// appliance and decor object are dropped.
TEST(FindingTarget, TheCardSelectsTheItemItsZoneOrTheAppliance) {
    Session session;
    session.selected_parts = {"4/joue-gauche", "4/dessus", "4/fond"};
    session.selected_decor = 5;
    select_finding_target(session, 7, 3);
    EXPECT_EQ(session.selection, 7u);
    EXPECT_EQ(session.selected_zone, 3u);
    EXPECT_TRUE(session.selected_parts.empty());
    EXPECT_FALSE(session.selected_decor);

    select_finding_target(session, std::nullopt, std::nullopt);  // a finding about nothing
    EXPECT_FALSE(session.selection);
    EXPECT_FALSE(session.selected_zone);

    select_finding_target(session, kApplianceIdBase + 12, std::nullopt);
    EXPECT_FALSE(session.selection);
    EXPECT_EQ(session.selected_appliance, 12u);

    select_finding_target(session, kPlinthIdBase + 1, 3);  // a plinth has no zone
    EXPECT_EQ(session.selection, kPlinthIdBase + 1);
    EXPECT_FALSE(session.selected_zone);
    EXPECT_FALSE(session.selected_appliance);
}

}  // namespace inspector_panel_parts_test

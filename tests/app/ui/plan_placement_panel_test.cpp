#include "app/ui/plan_placement_panel.h"

#include <gtest/gtest.h>

#include "app/session/session_fixture.h"
#include "model/project.h"
#include "room/room_model.h"

namespace plan_placement_panel_test {

TEST(QuarterTurns, StayWithinAFullTurn) {
    EXPECT_DOUBLE_EQ(vq::quarter_turn(300, true), 30);
    EXPECT_DOUBLE_EQ(vq::quarter_turn(0, false), 270);
    EXPECT_DOUBLE_EQ(vq::quarter_turn(45, false), 315);
    EXPECT_DOUBLE_EQ(vq::quarter_turn(-90, true), 0);
}

class Placement : public vq::test::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        session.project.room = vq::room_from_template(vq::RoomTemplate::Kitchen);
        session.project.room->openings.clear();
        double x = 0;
        for (const double width : {600.0, 800.0, 450.0}) {
            vq::Cabinet cabinet;
            cabinet.id = static_cast<std::uint32_t>(session.project.cabinets.size() + 1);
            cabinet.width = width;
            cabinet.depth = 580;
            cabinet.height = 720;
            cabinet.placement.position = {x, cabinet.id == 3 ? 1400.0 : 0.0, 0};
            x += width;
            session.project.cabinets.push_back(cabinet);
        }
        session.history = vq::History(session.project, [this] { return now; });
        vq::refresh_after_edit(session);
    }
};

TEST_F(Placement, AllCabinetsLineUpAlongAWallFromItsLeftEnd) {
    vq::arrange_all_cabinets(session, 1);  // the east wall, from (3600, 0) downwards
    const auto& cabinets = session.project.cabinets;
    EXPECT_DOUBLE_EQ(cabinets[0].placement.position.z, 0);
    EXPECT_DOUBLE_EQ(cabinets[1].placement.position.z, 600);
    EXPECT_DOUBLE_EQ(cabinets[2].placement.position.z, 1400);
    for (const vq::Cabinet& cabinet : cabinets) {
        EXPECT_DOUBLE_EQ(cabinet.placement.position.x, 3600);
        EXPECT_DOUBLE_EQ(cabinet.placement.rotation_y_deg, 270);
    }
    EXPECT_DOUBLE_EQ(cabinets[2].placement.position.y, 1400);  // a wall unit keeps its height
    EXPECT_EQ(session.status_line, "3 meuble(s) rangé(s) le long du mur Est.");
}

TEST_F(Placement, AnApplianceFromTheMenuIsAStepOfItsOwn) {
    session.project.cabinets.pop_back();  // the wall unit would stand over a fridge at the row's end
    vq::commit_edit(session);
    wait(5);
    session.project.cabinets[0].name = "Changé";  // an edit not recorded yet
    const auto refusal = vq::add_appliance_from_menu(session, vq::ApplianceKind::Fridge);
    ASSERT_FALSE(refusal) << refusal->message;
    ASSERT_EQ(session.project.appliances.size(), 1u);
    EXPECT_EQ(session.selected_appliance, session.project.appliances[0].id);
    EXPECT_NE(session.status_line.find("Appareil ajouté"), std::string::npos);
    vq::commit_edit(session);
    EXPECT_EQ(session.history.undo_steps().size(), 3u);  // the removal, the renaming, the fridge
}

TEST_F(Placement, ARefusedApplianceCanStillBeAddedAtARowEnd) {
    const vq::Project before = session.project;
    const auto refusal = vq::add_appliance_from_menu(session, vq::ApplianceKind::FridgeBuiltIn);
    ASSERT_TRUE(refusal);  // no column to take it
    EXPECT_FALSE(refusal->message.empty());
    EXPECT_TRUE(session.project.appliances.empty());
    const std::uint32_t id = vq::add_appliance_at_row_end(session, vq::ApplianceKind::FridgeBuiltIn);
    ASSERT_EQ(session.project.appliances.size(), 1u);
    EXPECT_EQ(session.project.appliances[0].id, id);
    EXPECT_EQ(session.selected_appliance, id);
}

}  // namespace plan_placement_panel_test

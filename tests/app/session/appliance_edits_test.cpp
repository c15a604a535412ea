/*
 * Checks the edits made to appliances at two levels. Changing the kind and switching the cutout
 * work on a lone Appliance value, so those tests need nothing from the session. The wall buttons
 * are read from the project's room, and the row actions go through the session: they find the
 * appliance by its id, change the project's list and move the selection. Expected names are the
 * French labels, except where a test switches the language.
 */
#include "app/session/appliance_edits.h"

#include <gtest/gtest.h>

#include "app/session/project_files.h"
#include "app/session/session_fixture.h"
#include "finishing/layout_helpers.h"

namespace vq {
namespace appliance_edits_test {

class ApplianceEdits : public test::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        new_project(session);
    }
    // The reference is into the project's own list, so treat it as good only until the next
    // appliance is added or removed. The tests fetch the element again after an action.
    Appliance& add(ApplianceKind kind, std::uint32_t id) {
        session.project.appliances.push_back(default_appliance(id, kind));
        return session.project.appliances.back();
    }
};

TEST_F(ApplianceEdits, KindChangeResetsTheKindsValuesAndKeepsPlace) {
    Appliance dishwasher = default_appliance(4, ApplianceKind::Dishwasher);
    // This is the French label of the kind, so a change of kind may replace it. Every other field
    // set here differs from what the oven must end up with, apart from the position and rotation,
    // which have to survive.
    dishwasher.name = "Lave-vaisselle";
    dishwasher.position = {1200, 15, 30};
    dishwasher.rotation_y_deg = 90;
    dishwasher.price = 450;
    dishwasher.purchase_price = 300;
    dishwasher.supplied = true;
    dishwasher.flush = true;
    Appliance same = dishwasher;
    change_appliance_kind(same, ApplianceKind::Dishwasher);
    EXPECT_EQ(same, dishwasher) << "the current kind changes nothing";

    Appliance oven = dishwasher;
    change_appliance_kind(oven, ApplianceKind::Oven);
    const Appliance defaults = default_appliance(4, ApplianceKind::Oven);
    EXPECT_EQ(oven.name, "Four encastrable");
    EXPECT_EQ(oven.width, defaults.width);
    EXPECT_EQ(oven.clearance, defaults.clearance);
    EXPECT_EQ(oven.color, defaults.color);
    EXPECT_EQ(oven.position, dishwasher.position);
    EXPECT_EQ(oven.rotation_y_deg, 90);
    EXPECT_EQ(oven.price, 0);
    EXPECT_EQ(oven.purchase_price, 0);
    EXPECT_FALSE(oven.supplied);
    EXPECT_FALSE(oven.flush);
    EXPECT_EQ(oven.integration, Integration::Encastrable);

    Appliance named = dishwasher;
    // The trailing space is the whole point: the name no longer equals the label exactly, so it
    // counts as typed and is kept.
    named.name = "Lave-vaisselle ";
    change_appliance_kind(named, ApplianceKind::Hob);
    EXPECT_EQ(named.name, "Lave-vaisselle ") << "a name the user typed stays";
    EXPECT_EQ(named.cutout, (std::optional<std::pair<double, double>>{{560, 490}}));
    change_appliance_kind(named, ApplianceKind::Dishwasher);
    EXPECT_EQ(named.integration, Integration::SemiIntegrable);

    {
        const LanguageOverride english(Language::English);
        Appliance other = dishwasher;
        change_appliance_kind(other, ApplianceKind::Oven);
        EXPECT_EQ(other.name, "Lave-vaisselle") << "the French label is no label in English";
    }
}

TEST_F(ApplianceEdits, CutoutStandardSizesAndWallButtons) {
    Appliance hob = default_appliance(1, ApplianceKind::Hob);
    // A size unlike the default one: switching the cutout off and on again must give 560 x 490,
    // which shows that the old 700 x 400 is not remembered.
    hob.cutout = {{700, 400}};
    set_appliance_cutout(hob, false);
    EXPECT_FALSE(hob.cutout);
    set_appliance_cutout(hob, true);
    EXPECT_EQ(hob.cutout, (std::optional<std::pair<double, double>>{{560, 490}}));
    EXPECT_EQ(standard_appliance_sizes(ApplianceKind::Dishwasher).size(), 3u);
    EXPECT_EQ(standard_appliance_sizes(ApplianceKind::Oven).back().height, 455);
    EXPECT_TRUE(standard_appliance_sizes(ApplianceKind::Fridge).empty());

    // The new project has no room, hence no walls to offer. A default Room gives four, named by
    // compass point.
    EXPECT_TRUE(appliance_wall_buttons(session.project).empty());
    session.project.room = Room{};
    const auto four = appliance_wall_buttons(session.project);
    ASSERT_EQ(four.size(), 4u);
    EXPECT_EQ(four[0].second, "Nord");
    EXPECT_EQ(four[3].second, "Ouest");
    // An L-shaped room, 3000 x 2500 with a 1000 x 1500 corner missing. Six points make six walls,
    // numbered from M1 while the index starts at 0, so index 5 is "M6".
    session.project.room->outline = {{0, 0}, {3000, 0}, {3000, 1000}, {2000, 1000}, {2000, 2500}, {0, 2500}};
    const auto six = appliance_wall_buttons(session.project);
    ASSERT_EQ(six.size(), 6u);
    EXPECT_EQ(six[5], (std::pair<std::uint16_t, std::string>{5, "M6"}));
}

TEST_F(ApplianceEdits, ActionsOfTheLastRow) {
    add(ApplianceKind::Fridge, 1);
    add(ApplianceKind::Fridge, 2);
    // Id 7 leaves a gap after 1 and 2, and the hob sits at index 2. This tells an id from an
    // index, and the copy's id 8 from the first free number, 3.
    Appliance& hob = add(ApplianceKind::Hob, 7);
    hob.name = "Plaque";
    hob.cutout.reset();
    hob.width = 800;
    hob.price = 300;
    hob.position = {1000, 900, 0};
    apply_appliance_action(session, 7, {ApplianceAction::Kind::ResetDefaults});
    const Appliance& reset = session.project.appliances[2];
    // The reset brings back the kind's width and cutout, but leaves what belongs to this one
    // appliance: its name, price and place.
    EXPECT_EQ(reset.width, 590);
    EXPECT_EQ(reset.cutout, (std::optional<std::pair<double, double>>{{560, 490}}));
    EXPECT_EQ(reset.name, "Plaque");
    EXPECT_EQ(reset.price, 300);
    EXPECT_EQ(reset.position, (V3{1000, 900, 0}));

    apply_appliance_action(session, 7, {ApplianceAction::Kind::Duplicate});
    ASSERT_EQ(session.project.appliances.size(), 4u);
    const Appliance& copy = session.project.appliances.back();
    EXPECT_EQ(copy.id, 8u);
    EXPECT_EQ(copy.name, "Plaque (copie)");
    EXPECT_EQ(session.selected_appliance, 8u);
    // Proposed 20 mm beside it (x = 1610), then snapped: it may close up against the original, never overlap it.
    EXPECT_GE(copy.position.x, 1000 + 590 - 0.5);
    // The bounds come to 1589.5 and 1615: half a millimetre of tolerance below contact at 1590,
    // and 5 mm above the proposed 1610.
    EXPECT_LE(copy.position.x, 1000 + 590 + 20 + 5);
    EXPECT_DOUBLE_EQ(copy.position.z, 0);

    // The copy is the selected appliance, so deleting it must also clear the selection, with no
    // neighbour selected instead.
    apply_appliance_action(session, 8, {ApplianceAction::Kind::Delete});
    EXPECT_EQ(session.project.appliances.size(), 3u);
    EXPECT_FALSE(session.selected_appliance);
}

}  // namespace appliance_edits_test
}  // namespace vq

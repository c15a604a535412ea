/*
 * Checks edits to decor objects already in the project: scaling to a height, changing the look of
 * mesh parts, and the push, duplicate and delete actions. Every test starts with one committed
 * lamp, 500 mm high and made of two parts, whose number is kept in id. Part edits act on the
 * stored model, so they reach all objects that share it, while actions act on one object by its
 * number.
 */
#include "app/session/decor_edits.h"

#include <gtest/gtest.h>

#include "app/session/decor_additions.h"
#include "app/session/project_files.h"
#include "app/session/session_fixture.h"
#include "room/decor_mesh.h"

namespace vq {
namespace decor_edits_test {

class DecorEdits : public test::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        new_project(session);
        DecorMesh mesh = box_mesh("Pied", Rgb{0.2f, 0.2f, 0.2f}, DecorSurface::Matte, {0, 0, 0}, {300, 400, 100});
        merge_decor_mesh(mesh, box_mesh("Abat-jour", Rgb{1, 1, 1}, DecorSurface::Satin, {0, 400, 0}, {300, 500, 100}));
        id = add_decor_object(session, "Lampe", "lampe.obj", std::move(mesh), false).id;
        commit_edit(session);
    }
    // The last object in the list, which is the fixture's lamp only until another is added or
    // duplicated; id keeps naming the lamp.
    DecorObject& object() { return session.project.decor.back(); }
    std::uint32_t id = 0;
};

TEST_F(DecorEdits, HeightSetsTheScaleAndPartEditsMakeANewMesh) {
    // Scale 1.5 gives a height of 600, so 300 needs 1.5 × 300 / 600 = 0.75. A current height of 0
    // cannot be divided by and leaves the scale as it was.
    EXPECT_DOUBLE_EQ(decor_scale_for_height(1.5, 600, 300), 0.75);
    EXPECT_DOUBLE_EQ(decor_scale_for_height(1.5, 0, 300), 1.5);

    const std::uint32_t model = object().model;
    ASSERT_TRUE(add_decor_object(session, "Lampe 2", "lampe.obj", DecorMesh(*session.project.decor_models[0].mesh), false).added);
    const auto before = session.project.decor_models[0].mesh;
    // The mesh has parts 0 and 1 only, so the edit for part 9 must be passed over without
    // disturbing the other.
    const std::vector<DecorPartEdit> edits{{1, Rgb{0, 0, 1}, DecorSurface::Glass}, {9, Rgb{}, DecorSurface::Light}};
    apply_decor_part_edits(session.project, model, edits);
    const auto& after = *session.project.decor_models[0].mesh;
    EXPECT_EQ(after.parts[1].color, (Rgb{0, 0, 1}));
    EXPECT_EQ(after.parts[1].surface, DecorSurface::Glass);
    EXPECT_EQ(before->parts[1].surface, DecorSurface::Satin) << "the undo snapshots keep the old look";
    EXPECT_EQ(session.project.decor_models.size(), 1u) << "both objects show the change";
}

TEST_F(DecorEdits, ActionsPushDuplicateAndDelete) {
    Room room;
    room.width = 4000;
    room.depth = 3000;
    session.project.room = room;
    object().position = {1500, 0, 200};
    object().rotation_y_deg = 30;
    apply_decor_actions(session, id, {true, false, false});
    EXPECT_NEAR(object().rotation_y_deg, 0, 1e-9) << "along the north wall";
    EXPECT_NEAR(object().position.z, 0, 1e-9);
    ASSERT_FALSE(session.notices.empty());
    EXPECT_EQ(session.notices.back(), "Plaqué contre : Mur nord (fond)");

    object().rotation_y_deg = 90;
    apply_decor_actions(session, id, {false, true, false});
    ASSERT_EQ(session.project.decor.size(), 2u);
    const DecorObject& copy = session.project.decor.back();
    EXPECT_EQ(session.selected_decor, copy.id);
    // The copy goes one width and a 50 mm gap along the object's own x axis, 300 + 50 = 350, and a
    // turn of 90° points that axis towards -z.
    EXPECT_NEAR(copy.position.z, session.project.decor.front().position.z - 350, 1e-9);

    // Kept by value, since deleting the object ends the reference copy.
    const std::uint32_t copy_id = copy.id;
    apply_decor_actions(session, copy_id, {false, false, true});
    apply_decor_actions(session, id, {false, false, true});
    EXPECT_TRUE(session.project.decor.empty());
    EXPECT_TRUE(session.project.decor_models.empty()) << "a model no object shows goes with the last object";
    EXPECT_FALSE(session.selected_decor);
}

}  // namespace decor_edits_test
}  // namespace vq

// The camera of a still image: the named views' starting cameras, the points
// that frame the items or the whole scene, and the 3-D view's own camera.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/session/project_files.h"
#include "app/state/app.h"
#include "app/state/image_camera.h"
#include "examples/demo_kitchens.h"

namespace vq {
namespace image_camera_test {

// Raw bytes are cast to ImageView so that 200 can be tried beside the small values; it must give
// the same angles as 6 and 7, not an undefined camera. The pitch of 1.553343 is 89 degrees, just
// short of a quarter turn (1.570796).
TEST(ImageViewCamera, EachViewStartsFromItsAnglesFourMetresAway) {
    const struct {
        std::uint8_t view;
        float yaw, pitch;
    } cases[] = {
        {0, 0, 0},           {1, 3.14159265f, 0}, {2, -1.5707963f, 0}, {3, 1.5707963f, 0},
        {4, 0, 1.553343f},   {5, 0, -1.553343f},  {6, 0.6f, 0.45f},     {7, 0.6f, 0.45f},
        {200, 0.6f, 0.45f},
    };
    // The view is printed as an int because a std::uint8_t would stream as a character.
    for (const auto& c : cases) {
        const OrbitCamera camera = image_view_camera(static_cast<ImageView>(c.view));
        EXPECT_FLOAT_EQ(camera.yaw, c.yaw) << int{c.view};
        EXPECT_FLOAT_EQ(camera.pitch, c.pitch) << int{c.view};
        // Lengths are in millimetres with y upwards: the target is half a metre above the origin
        // and the distance of 4000 is the four metres of the test's name.
        EXPECT_EQ(camera.target, (Vec3f{0, 500, 0}));
        EXPECT_EQ(camera.distance, 4000);
        EXPECT_FLOAT_EQ(camera.fov_y, 0.6605947f);
        EXPECT_EQ(camera.projection, CameraProjection::Perspective);
    }
}

class ImageCamera : public ::testing::Test {
protected:
    // A failed assertion here makes the test body be skipped, so the tests may dereference the
    // room and index cabinets 0 and 1 without checking again.
    void SetUp() override {
        replace_open_project(app, demo_kitchen_in_room(), std::nullopt, "Prêt.");
        ASSERT_TRUE(app.project.room);
        ASSERT_GE(app.project.cabinets.size(), 2u);
    }
    App app;
};

TEST_F(ImageCamera, ItemsGiveTheirPartsCornersWhateverTheMenusHide) {
    const std::uint32_t first = app.project.cabinets[0].id, second = app.project.cabinets[1].id;
    const std::vector<std::uint32_t> one{first}, both{first, second};
    // Points come as eight corners per box, hence the multiple of 8 below; more than 8 means that
    // one cabinet contributes several parts, not one bounding box.
    const auto points = framing_points(app, one);
    ASSERT_TRUE(points);
    EXPECT_GT(points->size(), 8u);
    EXPECT_EQ(points->size() % 8, 0u);
    EXPECT_GT(framing_points(app, both)->size(), points->size());
    // These change what the 3-D view shows, even hiding the cabinet asked for. The framing must
    // match the points taken before, so an image does not depend on the state of the menus.
    app.view.show_fronts = false;
    app.view.show_backs = false;
    app.view.explode = 1;
    app.hidden_items.insert(first);
    EXPECT_EQ(framing_points(app, one)->size(), points->size());
    EXPECT_EQ(*framing_points(app, one), *points);

    // One known id does not rescue the request: the unknown one fails it as a whole, and the
    // camera function passes on the same message.
    const std::vector<std::uint32_t> missing{first, 4242};
    EXPECT_EQ(framing_points(app, missing).error(), "Meuble 4242 introuvable.");
    EXPECT_EQ(view_camera_for_image(app, ImageView::Front, missing, 1.5f).error(), "Meuble 4242 introuvable.");
}

TEST_F(ImageCamera, TheWholeSceneLeavesTheWallsAndCeilingOut) {
    const auto points = framing_points(app, {});
    ASSERT_TRUE(points);
    // Walls or a ceiling among the points would bring the highest one up to the room's height; it
    // has to stay more than 1 mm below.
    const float top = std::ranges::max(*points, {}, &Vec3f::y).y;
    EXPECT_LT(top, static_cast<float>(app.project.room->height) - 1);
    // An empty project is framed on the scene's bounds.
    replace_open_project(app, Project{}, std::nullopt, "Prêt.");
    const auto empty = framing_points(app, {});
    ASSERT_TRUE(empty);
    // The bounds come as two points, so code that reads framing points must not count on groups of
    // eight.
    EXPECT_EQ(empty->size(), 2u);
}

TEST_F(ImageCamera, TheCurrentViewIsTheViewsCameraOnceShown) {
    // These values differ from the iso view's 0.6 and the starting distance of 4000, so the
    // results show which camera was used.
    app.camera.yaw = 1.2f;
    app.camera.pitch = 0.3f;
    app.camera.distance = 12345;
    const std::vector<std::uint32_t> one{app.project.cabinets[0].id};
    // Before the 3-D view was shown: the iso view, framed.
    const auto before = view_camera_for_image(app, ImageView::Current, {}, 1.5f);
    ASSERT_TRUE(before);
    EXPECT_FLOAT_EQ(before->yaw, 0.6f);
    EXPECT_NE(before->distance, 4000);
    app.view.view_shown = true;
    EXPECT_EQ(*view_camera_for_image(app, ImageView::Current, {}, 1.5f), app.camera);
    // With items given, the current view keeps its angles and the distance is computed again, so
    // it drops well below 12345; without items the camera is returned unchanged.
    const auto framed = view_camera_for_image(app, ImageView::Current, one, 1.5f);
    ASSERT_TRUE(framed);
    EXPECT_EQ(framed->yaw, 1.2f);
    EXPECT_EQ(framed->pitch, 0.3f);
    EXPECT_LT(framed->distance, 12345);
    // Named views never take the 3-D view's angles.
    EXPECT_EQ(view_camera_for_image(app, ImageView::Top, one, 1.5f)->pitch, 1.553343f);
    // An aspect of 0 frames as 0.05.
    EXPECT_EQ(*view_camera_for_image(app, ImageView::Front, one, 0), *view_camera_for_image(app, ImageView::Front, one, 0.05f));
}

}  // namespace image_camera_test
}  // namespace vq

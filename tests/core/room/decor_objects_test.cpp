/*
 * Exercises how a project keeps decor models and the objects that show them. Adding a mesh yields
 * a model id, placing that id appends an object that refers to it, and duplication, removal and
 * size lookup all follow this link. Projects are built in memory, with box meshes from block()
 * whose size is known in advance. An object may refer to a model id the project does not hold:
 * placing refuses such an id, while duplication and size lookup count it as 100 mm wide.
 */
#include "room/decor_objects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "room/decor_mesh.h"

namespace vq {
namespace decor_objects_test {

// One corner sits at the origin, so the extents of the mesh are exactly the arguments, in mm. The
// part name is a parameter because it takes part in the comparison of models.
DecorMesh block(float width, float height = 100, float depth = 100, const char* part = "Bloc") {
    return box_mesh(part, {0.5f, 0.5f, 0.5f}, DecorSurface::Matte, {0, 0, 0}, {width, height, depth});
}

TEST(DecorModels, IdenticalMeshIsKeptOnce) {
    Project project;
    // Only the mesh decides a match: the second call has another name and source, yet gets id 1
    // back and leaves the first entry's texts alone.
    EXPECT_EQ(add_decor_model(project, "Vase importé", "vase.obj", block(400)), 1u);
    EXPECT_EQ(add_decor_model(project, "Autre nom", "copie.obj", block(400)), 1u);
    ASSERT_EQ(project.decor_models.size(), 1u);
    EXPECT_EQ(project.decor_models[0].name, "Vase importé");
    EXPECT_EQ(project.decor_models[0].source, "vase.obj");
    // A part name alone makes another model; so does a NaN, which never matches itself.
    EXPECT_EQ(add_decor_model(project, "B", "b", block(400, 100, 100, "Autre")), 2u);
    // The same mesh goes in twice, so ids 3 and 4 depend on comparing floats by value; a bytewise
    // comparison would find the first copy and return 3 again.
    DecorMesh with_nan = block(400);
    with_nan.positions[0][0] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(add_decor_model(project, "C", "c", with_nan), 3u);
    EXPECT_EQ(add_decor_model(project, "C", "c", with_nan), 4u);
}

TEST(DecorObjects, IdsAndNames) {
    Project project;
    const std::uint32_t model = add_decor_model(project, "Chaise", "chair", block(450));
    // A refused placement uses up no id: the next one still gets 1.
    EXPECT_FALSE(place_decor_model(project, 99, {}).has_value());
    EXPECT_EQ(place_decor_model(project, model, {1, 2, 3}), 1u);
    // The ids are now 1, 7, 2 in list order. The next id is the largest plus one, 8; the last plus
    // one would give 3, and the count plus one would give 4.
    project.decor.push_back(DecorObject{7, model, "Chaise", {}, 0, 1, false});
    project.decor.push_back(DecorObject{2, model, "Chaise", {}, 0, 1, false});
    const auto id = place_decor_model(project, model, {10, 0, 20});
    EXPECT_EQ(id, 8u);
    EXPECT_EQ(project.decor.back(), (DecorObject{8, model, "Chaise", {10, 0, 20}, 0, 1, false}));
}

TEST(DecorObjects, DuplicateStepsAlongTheWidthAxis) {
    struct Case {
        const char* what;
        bool with_model;
        double scale;
        double rotation;
        V3 expected;
    };
    // The step is the scaled width plus 50 mm, so a copy stands 50 mm clear of its source.
    const Case cases[] = {
        // 400 × 0.5 + 50 = 250 along (cos 90°, −sin 90°) = (0, −1).
        {"400 mm model at half scale, turned 90°", true, 0.5, 90, {1000, 300, 2000 - 250}},
        {"unturned", true, 1, 0, {1000 + 450, 300, 2000}},
        // A missing model counts 100 mm wide: 2 × 100 + 50.
        {"missing model", false, 2, 0, {1000 + 250, 300, 2000}},
    };
    for (const Case& c : cases) {
        Project project;
        // The model is added in every case; the missing one is an object that refers to id 42
        // instead.
        const std::uint32_t model = add_decor_model(project, "M", "m", block(400));
        project.decor.push_back(
            DecorObject{5, c.with_model ? model : 42, "Objet", {1000, 300, 2000}, c.rotation, c.scale, true});
        const auto copy = duplicate_decor_object(project, 5);
        // Stops here on failure, since decor.back() below would be the source object, or a wrong
        // copy.
        ASSERT_EQ(copy, 6u) << c.what;
        const DecorObject& made = project.decor.back();
        // x and z pass through the sine and cosine of the angle, which are not exact at 90°, hence
        // the tolerance; the height takes no part in the step.
        EXPECT_NEAR(made.position.x, c.expected.x, 1e-9) << c.what;
        EXPECT_EQ(made.position.y, c.expected.y) << c.what;
        EXPECT_NEAR(made.position.z, c.expected.z, 1e-9) << c.what;
        EXPECT_EQ(made.scale, c.scale);
        EXPECT_TRUE(made.hidden);
        EXPECT_EQ(made.name, "Objet");
    }
    Project empty;
    EXPECT_FALSE(duplicate_decor_object(empty, 1).has_value());
}

// A scale read from a file can be so large that the step is infinite; a copy
// placed there would hold a position that no save accepts.
TEST(DecorObjects, NoCopyWhenTheStepIsNotFinite) {
    Project project;
    const std::uint32_t model = add_decor_model(project, "M", "m", block(400));
    // The scale itself is finite, but 400 × 1e308 exceeds the largest double (about 1.8e308), so
    // the step overflows to infinity.
    project.decor.push_back(DecorObject{5, model, "Objet", {1000, 0, 2000}, 0, 1e308, false});
    EXPECT_FALSE(duplicate_decor_object(project, 5).has_value());
    EXPECT_EQ(project.decor.size(), 1u);
}

TEST(DecorObjects, RemovalDropsUnusedModelsAndReportsEveryChange) {
    Project project;
    const std::uint32_t vase = add_decor_model(project, "Vase", "vase", block(170));
    const std::uint32_t rug = add_decor_model(project, "Tapis", "rug", block(2000));
    const auto first = *place_decor_model(project, vase, {});
    const auto second = *place_decor_model(project, vase, {});
    const auto carpet = *place_decor_model(project, rug, {});

    EXPECT_TRUE(remove_decor_object(project, first));
    EXPECT_EQ(project.decor_models.size(), 2u);  // the vase still shows once
    EXPECT_TRUE(remove_decor_object(project, carpet));
    ASSERT_EQ(project.decor_models.size(), 1u);
    EXPECT_EQ(project.decor_models[0].id, vase);
    EXPECT_FALSE(remove_decor_object(project, 77));  // nothing to remove, nothing left over
    EXPECT_EQ(project.decor.size(), 1u);
    EXPECT_EQ(project.decor[0].id, second);

    // A model that no object shows (left by an add) goes with any removal, and
    // that change is reported so that it is not lost from the undo history.
    Project orphans;
    add_decor_model(orphans, "Seul", "seul", block(10));
    // No object has id 1, so the true result comes from dropping the model alone; the second call
    // finds neither and returns false.
    EXPECT_TRUE(remove_decor_object(orphans, 1));
    EXPECT_TRUE(orphans.decor_models.empty());
    EXPECT_FALSE(remove_decor_object(orphans, 1));
}

TEST(DecorObjects, ModelSize) {
    Project project;
    const std::uint32_t model = add_decor_model(project, "M", "m", block(400, 300, 200));
    project.decor_models.push_back(DecorModel{9, "Vide", "", std::make_shared<const DecorMesh>()});
    // 400 × 300 × 200 at half scale gives 200 × 150 × 100. Model 9 exists but has no vertices, so
    // its size is zero; id 5 is not in the list and counts as a 100 mm cube, doubled by the scale.
    EXPECT_EQ(decor_model_size(project.decor_models, model, 0.5), (V3{200, 150, 100}));
    EXPECT_EQ(decor_model_size(project.decor_models, 9, 2), (V3{0, 0, 0}));
    EXPECT_EQ(decor_model_size(project.decor_models, 5, 2), (V3{200, 200, 200}));
}

}  // namespace decor_objects_test
}  // namespace vq

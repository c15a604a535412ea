/*
 * Checks how decor objects enter a project, either straight from a mesh or through a model file
 * and its import window. Tests start from a new project and read the outcome from the shared
 * session: objects, stored models, selection, notices and undo history. An import runs in a fixed
 * order: the file is read into session.pending_decor_import, a preview is computed from its
 * editable unit, height and up axis, and finish_decor_import then adds the object, leaves the
 * import waiting or drops it. An object's position is its low corner, not its centre.
 */
#include "app/session/decor_additions.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/session/project_files.h"
#include "app/session/session_fixture.h"
#include "core/room/room_fixtures.h"
#include "project/open_project.h"
#include "project/project_writer.h"
#include "room/decor_objects.h"
#include "room/decor_builtin.h"
#include "room/decor_mesh.h"

namespace vq {
namespace decor_additions_test {

class DecorAdditions : public test::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        new_project(session);
    }

    std::filesystem::path model_file(const std::string& name, const std::string& text) {
        const auto path = scratch.path() / name;
        // Binary mode keeps line ends and zero bytes as given. The temporary stream closes at the
        // end of the statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // A box of the given extents in file units.
    static DecorMesh box(float x, float y, float z) {
        return box_mesh("A", Rgb{1, 0, 0}, DecorSurface::Matte, {0, 0, 0}, {x, y, z});
    }
};

TEST_F(DecorAdditions, HangingObjectTouchesTheCeilingAndIdenticalMeshesShareAModel) {
    session.project.room = room_fixtures::plain_room(4000, 3000);
    const AddedDecor lamp = add_decor_object(session, "Suspension lumineuse", "pendant_lamp", box(200, 400, 200), true);
    ASSERT_TRUE(lamp.added);
    const DecorObject& hung = session.project.decor.back();
    // With its top at the 2500 mm ceiling, the 400 mm lamp has its base at 2500 - 400 = 2100.
    EXPECT_DOUBLE_EQ(hung.position.y, 2100);
    EXPECT_EQ(session.selected_decor, lamp.id);
    EXPECT_EQ(session.status_line, "Objet de décor ajouté : Suspension lumineuse");

    // Hung from the ceiling it would start at 2500 - 3000 = -500, below the floor, so the height
    // is held at 0.
    const AddedDecor tall = add_decor_object(session, "Mât", "mat", box(200, 3000, 200), true);
    EXPECT_DOUBLE_EQ(session.project.decor.back().position.y, 0) << "taller than the room: on the floor";
    add_decor_object(session, "Vase", "vase", box(200, 400, 200), false);
    // The vase has the lamp's mesh under another name and source: sharing goes by the mesh's
    // content, so three objects use two models.
    EXPECT_EQ(session.project.decor_models.size(), 2u) << "the same mesh is stored once";
    EXPECT_EQ(session.project.decor.back().model, session.project.decor.front().model);
    EXPECT_NE(tall.id, lamp.id);
}

// The new object alone is selected: the cabinet, compartment and parts
// selected before are let go, so the properties panel shows the object.
TEST_F(DecorAdditions, TheNewObjectAloneIsSelected) {
    session.selection = 7;
    session.selected_zone = 2;
    session.selected_parts = {"c7-cote-gauche"};
    session.selected_appliance = 4;
    const AddedDecor vase = add_decor_object(session, "Vase", "vase", box(200, 400, 100), false);
    ASSERT_TRUE(vase.added);
    EXPECT_EQ(session.selected_decor, vase.id);
    EXPECT_FALSE(session.selection);
    EXPECT_FALSE(session.selected_zone);
    EXPECT_TRUE(session.selected_parts.empty());
    EXPECT_FALSE(session.selected_appliance);
}

TEST_F(DecorAdditions, WithoutRoomTheObjectIsCentredOnTheViewTarget) {
    session.camera.target = {1000, 0, 500};
    ASSERT_TRUE(add_decor_object(session, "Vase", "vase", box(200, 400, 100), false).added);
    const DecorObject& vase = session.project.decor.back();
    // Half the extents come off the target: 1000 - 200 / 2 = 900 here, and 500 - 100 / 2 = 450 for
    // z.
    EXPECT_DOUBLE_EQ(vase.position.x, 900);
    EXPECT_DOUBLE_EQ(vase.position.z, 450);
}

TEST_F(DecorAdditions, AdditionIsAnUndoStepOfItsOwn) {
    session.project.name = "Cuisine";
    commit_edit(session);
    session.project.info.client_name = "Dupont";  // a change just before, within the merge window
    commit_edit(session);
    add_decor_object(session, "Vase", "vase", box(200, 400, 100), false);
    commit_edit(session);
    // One undo must take back the vase alone. Had the addition merged with the edit just before
    // it, the client name would go too.
    ASSERT_TRUE(undo_edit(session));
    EXPECT_TRUE(session.project.decor.empty());
    EXPECT_EQ(session.project.info.client_name, "Dupont");
}

TEST_F(DecorAdditions, ImportWindowRoad) {
    // A model 0.6 × 2 × 0.3 units: in metres 600 × 2000 × 300 mm, in millimetres far too small.
    const auto path = model_file(
        "armoire_haute.obj",
        "v 0 0 0\nv 0.6 0 0\nv 0.6 2 0\nv 0 2 0.3\nf 1 2 3\nf 1 3 4\n");
    import_decor_model_file(session, path);
    ASSERT_TRUE(session.pending_decor_import);
    // Edits through this reference stand for the window's fields. It points into the optional, so
    // it must not be used once finish_decor_import has emptied that.
    PendingDecorImport& pending = *session.pending_decor_import;
    EXPECT_EQ(pending.name, "armoire haute");
    EXPECT_EQ(pending.unit, ModelUnit::Metre);
    DecorImportPreview preview = decor_import_preview(pending);
    EXPECT_EQ(preview.triangles, 2u);
    EXPECT_EQ(preview.parts, 1u);
    EXPECT_FLOAT_EQ(preview.size[0], 600);
    EXPECT_FLOAT_EQ(preview.size[1], 2000);
    EXPECT_FLOAT_EQ(preview.size[2], 300);
    EXPECT_FALSE(preview.unusual);
    pending.unit = ModelUnit::Millimetre;
    EXPECT_TRUE(decor_import_preview(pending).unusual);
    pending.unit = ModelUnit::Metre;
    // The height sets one scale for all three axes: 1000 / 2000 = 0.5, so the width goes from 600
    // to 300.
    pending.height = 1000;
    EXPECT_FLOAT_EQ(decor_import_preview(pending).size[0], 300);
    pending.z_up = true;
    preview = decor_import_preview(pending);
    EXPECT_FLOAT_EQ(preview.size[1], 1000) << "Z is the height";
    // With Z up, the 300 mm side is the one brought to 1000, and the file's Y becomes the depth:
    // 2000 × 1000 / 300 ≈ 6666.67.
    EXPECT_NEAR(preview.size[2], 2000 * 1000 / 300.0f, 0.01);

    // Neither confirmed nor closed: it waits.
    pending.z_up = false;
    pending.name = "  ";
    // The first flag confirms and the last says the window is still open: false with true keeps
    // the import pending, true adds the object, and false with false, as in the next test, drops
    // it.
    finish_decor_import(session, false, false, true);
    ASSERT_TRUE(session.pending_decor_import);
    finish_decor_import(session, true, true, true);
    EXPECT_FALSE(session.pending_decor_import);
    ASSERT_EQ(session.project.decor.size(), 1u);
    EXPECT_EQ(session.project.decor[0].name, "armoire haute") << "a blank name falls back to the model's";
    // Unit and height are worked into the stored mesh itself, so it measures 1000 mm high, not the
    // file's 2 units.
    const auto extents = decor_mesh_extents(*session.project.decor_models.at(0).mesh);
    EXPECT_NEAR(extents[1], 1000, 1e-3);
    EXPECT_NEAR(extents[0], 300, 1e-3);
}

TEST_F(DecorAdditions, ImportFailuresAreNoticesAndClosingDropsTheImport) {
    import_decor_model_file(session, model_file("plan.dxf", "0\nSECTION\n"));
    EXPECT_FALSE(session.pending_decor_import);
    ASSERT_EQ(session.notices.size(), 1u);
    EXPECT_EQ(session.notices[0],
              NoticeText("Format non pris en charge : .dxf (formats acceptés : OBJ, STL, glTF, GLB, "
                         "PLY)",
                         NoticeKind::failure));

    // A binary STL file announcing two triangles and holding one is a failure.
    std::string truncated(80, ' ');
    // A binary STL has an 80-byte header, a four-byte little-endian count and 50 bytes a triangle:
    // two need 184 bytes, and 134 are written. The explicit length 4 is needed because a plain
    // literal would end at its first zero byte.
    truncated += std::string("\x02\0\0\0", 4) + std::string(50, '\0');
    import_decor_model_file(session, model_file("coupe.stl", truncated));
    EXPECT_FALSE(session.pending_decor_import);
    ASSERT_EQ(session.notices.size(), 2u);
    EXPECT_TRUE(session.notices[1].text.starts_with("Fichier STL tronqué : 2 triangles annoncés, 1 présents"))
        << session.notices[1];
    EXPECT_EQ(session.notices[1].kind, NoticeKind::failure);

    // Dropped files reach the import.
    session.files_to_open.push_back({model_file("vase.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n")});
    open_files_to_open(session);
    ASSERT_TRUE(session.pending_decor_import);
    finish_decor_import(session, false, false, false);
    EXPECT_FALSE(session.pending_decor_import);
    EXPECT_TRUE(session.project.decor.empty());

    // A model whose every triangle is degenerate once read: the notice, nothing added.
    import_decor_model_file(session, model_file("flat.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"));
    ASSERT_TRUE(session.pending_decor_import);
    // The file itself passes the import and the mesh is spoilt afterwards: naming vertex 0 twice
    // leaves a triangle without area, so the refusal has to come from finish_decor_import.
    session.pending_decor_import->model.mesh.parts[0].indices = {0, 0, 1};
    finish_decor_import(session, true, false, true);
    EXPECT_TRUE(session.project.decor.empty());
    EXPECT_EQ(session.notices.back(),
              NoticeText("Le fichier ne contient aucune face affichable.", NoticeKind::failure));
}

// A model drawn in millimetres and read as metres spans kilometres; the
// height the user asks for brings it back to size, and the object is added
// at the size the window showed. Without a height it stays refused.
TEST_F(DecorAdditions, AModelBroughtToItsHeightIsCheckedAtTheSizeItIsAddedAt) {
    const auto path = model_file("grand.obj", "v 0 0 0\nv 2400 0 0\nv 2400 1800 0\nv 0 1800 600\nf 1 2 3\nf 1 3 4\n");
    // The project carries over between the passes: the first adds the one object, and the pass
    // without a height must leave the count at one, so the order matters.
    for (const double height : {900.0, 0.0}) {
        import_decor_model_file(session, path);
        ASSERT_TRUE(session.pending_decor_import);
        PendingDecorImport& pending = *session.pending_decor_import;
        pending.unit = ModelUnit::Metre;
        pending.height = height;
        const DecorImportPreview preview = decor_import_preview(pending);
        finish_decor_import(session, true, false, true);
        if (height > 0) {
            // Read as metres the model is 1,800,000 mm high. The scale 900 / 1,800,000 = 1/2000
            // brings the width from 2,400,000 to 1200 and the depth from 600,000 to 300.
            EXPECT_FLOAT_EQ(preview.size[0], 1200);
            ASSERT_EQ(session.project.decor.size(), 1u) << session.notices.back();
            const auto extents = decor_mesh_extents(*session.project.decor_models.at(0).mesh);
            EXPECT_NEAR(extents[0], preview.size[0], 1e-2);
            EXPECT_NEAR(extents[1], 900, 1e-2);
            EXPECT_NEAR(extents[2], preview.size[2], 1e-2);
        } else {
            EXPECT_EQ(session.project.decor.size(), 1u) << "nothing more is added";
            EXPECT_EQ(session.notices.back().kind, NoticeKind::failure);
            EXPECT_TRUE(session.notices.back().text.starts_with("Modèle 3D invalide")) << session.notices.back();
        }
    }
}

// A model wider than 200 m (the import takes up to a kilometre) centred on the
// room, and its copies set side by side, stand where the project file keeps a
// position, as a typed one does (±100 m): the saved project opens again as it
// was, without "Valeurs corrigées à l'ouverture" moving the objects.
TEST_F(DecorAdditions, AVeryWideObjectAndItsCopiesAreSavedWhereTheyReopen) {
    session.project.room = room_fixtures::plain_room(4200, 3100);
    // Centred in the 4200 mm room, the low corner would lie at 2100 - 499,500 = -497,400, far
    // below the -100,000 limit, so the addition has to bring it into range.
    const AddedDecor wide = add_decor_object(session, "Large", "large", box(999000, 100, 100), false);
    ASSERT_TRUE(wide.added);
    ASSERT_TRUE(duplicate_decor_object(session.project, wide.id));
    // The last copy stands at the back of the list, so this copies the copy. A step of a whole
    // width from anywhere in the range passes the upper limit, which tries the bound on duplicates
    // too.
    ASSERT_TRUE(duplicate_decor_object(session.project, session.project.decor.back().id));
    ASSERT_EQ(session.project.decor.size(), 3u);
    for (const DecorObject& object : session.project.decor) {
        for (const double coordinate : {object.position.x, object.position.y, object.position.z}) {
            EXPECT_GE(coordinate, -100000) << object.id;
            EXPECT_LE(coordinate, 100000) << object.id;
        }
    }
    const std::filesystem::path file = scratch.path() / "large.quorde";
    ASSERT_TRUE(write_project(session.project, file));
    const CoreResult<Project> reopened = parse_project_file(file);
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(reopened->open_corrections.empty());
    ASSERT_EQ(reopened->decor.size(), 3u);
    // Compared exactly, without a tolerance: positions have to come through writing and reading
    // unrounded.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(reopened->decor[i].position, session.project.decor[i].position) << i;
}

}  // namespace decor_additions_test
}  // namespace vq

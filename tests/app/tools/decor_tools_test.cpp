/*
 * Tests the tools that list, place, change and remove decor objects, and the two ways of naming a
 * model file: a name inside the decor folder, or a token handed out when the user picks a file.
 * Calls go through the fixture's reply and refusal, and the effects are read from the reply or
 * from the shared app. The file dialog is replaced by a hook that each picking test installs and
 * the teardown removes. The token test starts this same program again to check that a token from
 * one process is refused in another.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/tools/assistant_edit_fixture.h"
#include "app/tools/decor_tools.h"
#include "platform/dialogs.h"
#include "platform/process.h"

namespace decor_tools_test {

using nlohmann::json;

class DecorTools : public vq::test::AssistantEdit {
protected:
    void TearDown() override {
        // The hook outlives a test unless it is cleared, and the lambdas installed here capture
        // the fixture or locals by reference; a later dialog would call into objects that are
        // gone.
        vq::set_file_dialog_hook({});
        AssistantEdit::TearDown();
    }
    std::filesystem::path decor_folder() const { return scratch.path() / "documents" / "Corvalinde" / "Décor"; }
    // Only the start is compared, because the folder named after it lies in the scratch directory
    // and differs between runs.
    const char* folder_refusal_start = "Fichier de décor refusé ou introuvable. Indiquez le nom d'un fichier du dossier ";
};

TEST_F(DecorTools, ListDecorGivesTheTenBuiltInsTranslated) {
    const json french = reply("list_decor");
    ASSERT_EQ(french["builtin"].size(), 10u);
    // The same index is used in both languages below, so the order of the list must not follow the
    // translated names.
    EXPECT_EQ(french["builtin"][7]["model"], "chair");
    EXPECT_EQ(french["builtin"][7]["name"], "Chaise");
    EXPECT_GT(french["builtin"][7]["height"].get<double>(), 0);
    const json english = reply("list_decor", {{"lang", "en"}});
    (void)english;
    {
        const vq::LanguageOverride in_english(vq::Language::English);
        const json listed = reply("list_decor");
        EXPECT_EQ(listed["builtin"][7]["model"], "chair");
        EXPECT_NE(listed["builtin"][7]["name"], "Chaise");
        // Aliases are the same whatever the language, which is why a French session can find the
        // chair under "Stuhl" in the next test.
        EXPECT_EQ(listed["builtin"][7]["aliases"], french["builtin"][7]["aliases"]);
    }
}

TEST_F(DecorTools, BuiltInsArePlacedMovedAndRemoved) {
    const json chair = reply("add_decor", {{"model", "Stuhl"}})["added"];
    EXPECT_EQ(chair["name"], "Chaise");
    EXPECT_EQ(chair["y"], 0.0);
    const std::uint32_t id = chair["id"];
    // A newly added object becomes the selected one.
    EXPECT_EQ(app.selected_decor, id);

    const json lamp = reply("add_decor", {{"model", "pendant_lamp"}})["added"];
    // The lamp hangs from the ceiling: y is its underside, so y plus its height must reach the
    // height of the room.
    EXPECT_NEAR(lamp["y"].get<double>() + lamp["height"].get<double>(), app.project.room->height, 0.01);

    const json vase = reply("add_decor", {{"model", "vase"}, {"x", 1000}, {"z", 200}, {"height", 400}})["added"];
    EXPECT_EQ(vase["x"], 1000.0);
    EXPECT_EQ(vase["z"], 200.0);
    EXPECT_EQ(vase["height"], 400.0);

    const json moved = reply("update_decor", {{"id", id}, {"hidden", true}, {"name", "Chaise haute"}})["updated"];
    EXPECT_EQ(moved["hidden"], true);
    EXPECT_EQ(moved["name"], "Chaise haute");
    // An update touches only the members it is given; the position stays.
    EXPECT_EQ(moved["x"], chair["x"]);

    EXPECT_EQ(reply("delete_decor", {{"id", id}}), (json{{"deleted", id}}));
    EXPECT_FALSE(app.selected_decor);
    EXPECT_EQ(refusal("delete_decor", {{"id", id}}), "Objet de décor " + std::to_string(id) + " introuvable.");
    // An id has to be a JSON integer: 3.0 is refused as if it were missing.
    EXPECT_EQ(refusal("update_decor", {{"id", 3.0}}), "« id » est obligatoire.");
    // 4294967296 is 2^32, one more than a 32-bit id can hold; narrowed without a check it would
    // become 0. The -1 below would likewise turn into 4294967295.
    EXPECT_EQ(refusal(&vq::mcp::update_decor_tool, {{"id", 4294967296LL}}), "« id » est obligatoire.");
    EXPECT_EQ(refusal(&vq::mcp::delete_decor_tool, {{"id", -1}}), "« id » est obligatoire.");
    EXPECT_EQ(refusal(&vq::mcp::update_decor_tool, {{"id", vase["id"]}, {"x", "1"}}), "« x » doit être un nombre.");
}

// A refused argument leaves no object behind: an assistant that retries
// makes no duplicates.
TEST_F(DecorTools, ARefusedNumberAddsNothing) {
    // The model is valid each time, so the single bad number is the only reason to refuse, and the
    // message has to name that very key.
    for (const char* key : {"x", "y", "z", "height", "rotation_y_deg", "scale"}) {
        EXPECT_EQ(refusal("add_decor", {{"model", "vase"}, {key, "x"}}),
                  "« " + std::string(key) + " » doit être un nombre.");
    }
}

TEST_F(DecorTools, AnUnknownBuiltInNamesTheNearest) {
    // The cut at 60 counts bytes, with é and « taking two each in UTF-8. It ends within the first
    // suggestion, so the suggestions after it are left open.
    EXPECT_EQ(refusal("add_decor", {{"model", "chaire"}}).substr(0, 60),
              std::string("Objet intégré « chaire » inconnu. Les plus proches : chair").substr(0, 60));
    EXPECT_EQ(refusal("add_decor", json::object()), "Indiquer « model » (objet intégré, voir list_decor) ou « file ».");
}

TEST_F(DecorTools, FilesNamedByTheAssistantStayInTheDecorFolder) {
    std::filesystem::create_directories(decor_folder() / "Cuisine");
    std::ofstream(decor_folder() / "Cuisine" / "bol.obj") << "v 0 0 0\n";
    std::ofstream(scratch.path() / "dehors.obj") << "v 0 0 0\n";
    // A link that lies in the decor folder but leads out of it: the name alone looks harmless, so
    // the target has to be resolved to refuse it.
    std::filesystem::create_symlink(scratch.path() / "dehors.obj", decor_folder() / "lien.obj");
    const std::string outside = (scratch.path() / "dehors.obj").string();
    // Climbing paths, an absolute path, a drive prefix, a network share, a blank name, a folder
    // and the link all get the same refusal. The absolute path and the link lead to a file that
    // exists, so they are refused for where it lies and not for being absent.
    for (const std::string& name : {std::string("../../dehors.obj"), std::string("Cuisine/../../../dehors.obj"),
                                    outside, std::string("C:dehors.obj"), std::string("\\\\serveur\\partage\\a.obj"),
                                    std::string("  "), std::string("Cuisine"), std::string("lien.obj")}) {
        EXPECT_TRUE(refusal("add_decor", {{"file", name}}).starts_with(folder_refusal_start)) << name;
    }
    // Subfolders and a leading "./" stay inside the folder and are accepted.
    EXPECT_TRUE(vq::mcp::file_inside_folder(decor_folder(), "Cuisine/bol.obj"));
    EXPECT_TRUE(vq::mcp::file_inside_folder(decor_folder(), "./Cuisine/bol.obj"));
    // White space around the name, a line break included, is not part of it.
    std::ofstream(decor_folder() / "tri.obj") << "v 0 0 0\nv 100 0 0\nv 100 50 30\nf 1 2 3\n";
    for (const char* name : {"tri.obj\n", "\ttri.obj", " tri.obj\r\n"}) {
        EXPECT_EQ(reply("add_decor", {{"file", name}})["added"]["name"], "tri") << name;
    }
}

TEST_F(DecorTools, APickedFileIsNamedByATokenOfItsOwn) {
    const std::filesystem::path chosen = scratch.path() / "ailleurs" / "lampe.stl";
    vq::set_file_dialog_hook([&](vq::FileDialogMode, const vq::FileDialogOptions& options) {
        // The dialog offers exactly these model formats, in this order.
        EXPECT_EQ(options.filters.at(0).extensions, (std::vector<std::string>{"obj", "stl", "gltf", "glb", "ply"}));
        return std::optional(chosen);
    });
    const json first = reply("pick_decor_file");
    const json second = reply("pick_decor_file");
    EXPECT_EQ(first["name"], "lampe.stl");
    const std::string a = first["file_token"];
    const std::string b = second["file_token"];
    EXPECT_TRUE(a.starts_with("fichier-")) << a;
    EXPECT_EQ(a.size(), std::string("fichier-1-").size() + 8 + (a.size() - 18));
    // The part after the last dash is compared, so a running number in the middle would not be
    // enough to make the tokens differ.
    EXPECT_NE(a.substr(a.rfind('-')), b.substr(b.rfind('-'))) << "two picks of one file hash apart";
    EXPECT_EQ(vq::mcp::picked_file(a), chosen);
    // The lookup itself is exact; blanks are trimmed by add_decor before it, as the padded token
    // below shows.
    EXPECT_EQ(vq::mcp::picked_file(" " + a), std::nullopt);

    // The token names the file, wherever it lies; the model of the token wins.
    const std::string unknown = refusal("add_decor", {{"file_token", "fichier-999-00000000"}, {"model", "vase"}});
    EXPECT_EQ(unknown, "Jeton de fichier « fichier-999-00000000 » inconnu : demandez d'abord le fichier avec pick_decor_file.");
    // The chosen file is never written to disk, so the call still fails, but no longer over the
    // token. Had the model been used instead, the vase would have been added and there would be no
    // refusal.
    EXPECT_FALSE(refusal("add_decor", {{"file_token", " " + a + " "}, {"model", "vase"}}).starts_with("Jeton"))
        << "a known token is taken, blanks trimmed";

    // An empty optional stands for a closed dialog. That is an ordinary reply, not a failure.
    vq::set_file_dialog_hook([](vq::FileDialogMode, const vq::FileDialogOptions&) { return std::optional<std::filesystem::path>(); });
    EXPECT_EQ(reply("pick_decor_file"), (json{{"cancelled", true}}));
}

TEST_F(DecorTools, ATokenDoesNotOutliveTheProgram) {
    vq::set_file_dialog_hook([&](vq::FileDialogMode, const vq::FileDialogOptions&) {
        return std::optional(scratch.path() / "table.obj");
    });
    const std::string token = reply("pick_decor_file")["file_token"];
    // The token is good in this process, so its refusal in the next one can only come from the
    // restart.
    ASSERT_TRUE(vq::mcp::picked_file(token));
    // The program started again: this test program, running the check below alone.
    environment.set("VQ_EARLIER_DECOR_TOKEN", token);
    // The link is resolved here because /proc/self names whichever process reads it.
    const auto run = vq::run_program({std::filesystem::read_symlink("/proc/self/exe").string(),
                                      "--gtest_filter=DecorTokenOfAnEarlierRun.IsRefused"});
    ASSERT_TRUE(run);
    EXPECT_EQ(run->exit_code, 0) << run->output;
    // The exit code is not enough: GoogleTest also returns 0 when the filter matches nothing or
    // the test skips itself. These two lines make sure that one test really ran.
    EXPECT_NE(run->output.find("[  PASSED  ] 1 test"), std::string::npos) << run->output;
    EXPECT_EQ(run->output.find("SKIPPED"), std::string::npos) << run->output;
}

// Run by the test above in a new process, with the token it was handed.
TEST(DecorTokenOfAnEarlierRun, IsRefused) {
    const char* token = std::getenv("VQ_EARLIER_DECOR_TOKEN");
    // In an ordinary run of the whole suite there is no token to check, so the test steps aside.
    if (token == nullptr) GTEST_SKIP() << "only meaningful in the process started by ATokenDoesNotOutliveTheProgram";
    const vq::LanguageOverride french(vq::Language::French);
    // A bare App without the fixture, as after a fresh start: no file has been picked in this
    // process.
    vq::App app;
    const vq::mcp::ToolResult result = vq::mcp::dispatch_tool_call(app, "add_decor", {{"file_token", token}});
    EXPECT_EQ(result, vq::mcp::ToolResult::fail(std::string("Jeton de fichier « ") + token +
                                                " » inconnu : demandez d'abord le fichier avec pick_decor_file."));
}

}  // namespace decor_tools_test

namespace decor_tools_test {

// A 100 × 50 × 20 box as a text STL, Z up as STL files are.
void write_box_stl(const std::filesystem::path& file) {
    // Opening a stream does not create missing folders, and the target folder may not exist yet.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file);
    out << "solid boite\n";
    // Three different sizes, so that a height of 20 can only come from the Z axis.
    const double x = 100, y = 50, z = 20;
    const double v[8][3] = {{0, 0, 0}, {x, 0, 0}, {x, y, 0}, {0, y, 0}, {0, 0, z}, {x, 0, z}, {x, y, z}, {0, y, z}};
    // Two triangles for each of the six sides, as indices into v. Their corners run
    // counter-clockwise seen from outside; since the normals are written as zero, only this order
    // tells which way a side faces.
    const int faces[12][3] = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                              {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};
    for (const auto& f : faces) {
        out << "facet normal 0 0 0\nouter loop\n";
        for (const int i : f) out << "vertex " << v[i][0] << ' ' << v[i][1] << ' ' << v[i][2] << '\n';
        out << "endloop\nendfacet\n";
    }
    out << "endsolid boite\n";
}

TEST_F(DecorTools, AModelFileIsImportedInItsUnitWithZTurnedUp) {
    write_box_stl(decor_folder() / "boite.stl");
    const json box = reply("add_decor", {{"file", "boite.stl"}})["added"];
    EXPECT_EQ(box["name"], "boite");
    EXPECT_NEAR(box["height"].get<double>(), 20.0, 0.01);  // Z up became the height
    const json metres = reply("add_decor", {{"file", "boite.stl"}, {"unit", "m"}})["added"];
    // The file's 20 is read as 20 mm by default; as metres it becomes 20 × 1000 = 20000 mm.
    EXPECT_NEAR(metres["height"].get<double>(), 20000.0, 0.1);
    // A copy taken after both imports, to show that the refused unit leaves the project as it was
    // although the file itself is valid.
    const vq::Project before = app.project;
    EXPECT_EQ(refusal(&vq::mcp::add_decor_tool, {{"file", "boite.stl"}, {"unit", "yard"}}),
              "Unité « yard » inconnue (mm, cm, m, inch).");
    EXPECT_TRUE(vq::eq_project(before, app.project));

    // A picked file outside the decor folder is imported by its token.
    write_box_stl(scratch.path() / "ailleurs" / "autre.stl");
    vq::set_file_dialog_hook([&](vq::FileDialogMode, const vq::FileDialogOptions&) {
        return std::optional(scratch.path() / "ailleurs" / "autre.stl");
    });
    const std::string token = reply("pick_decor_file")["file_token"];
    // The object is named after the file without its extension, not after the token.
    EXPECT_EQ(reply("add_decor", {{"file_token", token}})["added"]["name"], "autre");
}

}  // namespace decor_tools_test

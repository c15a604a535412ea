/*
 * Drives the assistant's open, save, list and create tools for project files and checks both the
 * text the caller gets and the state left in app. The fixture prepares two folders: Projets under
 * the documents root, where plain names resolve, and one outside that root, where a path is
 * accepted if it is a recent project. Files are put in place with saved, which bypasses the tools,
 * so app knows nothing of them until a tool opens or saves them. Tests then compare app.project,
 * its path, the recent list, the undo history or the session marker around a call. Many steps
 * build on the state left by the one before, so their order matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "app/shell/workshop_stock.h"
#include "app/tools/project_file_tools.h"
#include "app/tools/tool_fixture.h"
#include "project/project_writer.h"
#include "project/session_marker.h"
#include "regular_file.h"

namespace project_file_tools_test {

namespace fs = std::filesystem;
using nlohmann::json;

class ProjectFileTools : public vq::test::ToolTest {
protected:
    // The base set-up runs first, so the documents root read just below is the one it leaves in
    // force. Both folders are created here because the tests write straight into them.
    void SetUp() override {
        ToolTest::SetUp();
        // Links in the existing part of the path are resolved here, because resolve_project_path
        // returns resolved paths and the tests compare them exactly. With a temporary folder that
        // is itself a link, the raw path would not match.
        root = fs::weakly_canonical(vq::documents_root());
        fs::create_directories(root / "Projets");
        outside = fs::weakly_canonical(scratch.path()) / "ailleurs";
        fs::create_directories(outside);
    }
    // Writes a renamed copy of the open project. app.project, app.project_path and the recent list
    // stay as they were, so the file is a stranger to the session. A failed write is reported
    // without stopping the test, and the path is returned so that a caller can name and create the
    // file in one line.
    fs::path saved(const fs::path& path, const std::string& name = "Cuisine") {
        vq::Project project = app.project;
        project.name = name;
        EXPECT_TRUE(vq::write_project(project, path));
        return path;
    }
    // Builds the complete refusal text. The documents root appears as documents_root gives it, not
    // in the resolved form held in root, and path must be the one the tool shows, before any link
    // is followed.
    std::string refusal(const fs::path& path) {
        return "Chemin refusé : " + path.string() + " est hors du dossier " + vq::documents_root().string() +
               " et des projets récents.";
    }
    fs::path root;
    fs::path outside;
};

TEST_F(ProjectFileTools, PathsStayInsideTheDocumentsRootOrAreExactlyARecentProject) {
    // Spaces around the name are dropped, and a name without an extension gets .quorde.
    EXPECT_EQ(vq::mcp::resolve_project_path(app, "  Cuisine  ").value(), root / "Projets" / "Cuisine.quorde");
    // An extension already present is kept as it is, even when it is not .quorde.
    EXPECT_EQ(vq::mcp::resolve_project_path(app, "notes.txt").value(), root / "Projets" / "notes.txt");
    // A name whose single dot comes first has no extension for std::filesystem, so .cache becomes
    // .cache.quorde rather than staying bare.
    EXPECT_EQ(vq::mcp::resolve_project_path(app, ".cache").value(), root / "Projets" / ".cache.quorde");

    const fs::path recent = saved(outside / "Chez moi.quorde");
    // The file lies outside the root, so this entry alone makes it acceptable. The cases below
    // change its letter case or its name and are refused.
    app.settings.recent = {recent.string()};
    EXPECT_EQ(vq::mcp::resolve_project_path(app, recent.string()).value(), recent);

    // Two folder links, one leading out of the root and one staying inside, then two file links of
    // the same two kinds. Neither Nouveau.quorde nor B.quorde exists, so both file links dangle:
    // fs::exists is false for them, yet the resolver has to judge them by their target.
    fs::create_symlink(outside, root / "lien");
    fs::create_symlink(root / "Projets", root / "raccourci");
    fs::create_symlink(outside / "Nouveau.quorde", root / "Projets" / "piege.quorde");
    fs::create_symlink(root / "Projets" / "B.quorde", root / "Projets" / "vers B.quorde");
    // text is what the caller sends and shown is the path the message must quote: joined to the
    // projects folder when relative, completed with .quorde when it has no extension, and
    // otherwise left unresolved, with its ".." still in it.
    struct Case {
        std::string text;
        fs::path shown;
    };
    // The second case climbs out of Projets and straight back in: it would end inside the root,
    // yet the ".." is enough to have it refused. The fourth differs from the recent project by one
    // capital letter, which shows that the recent list is matched exactly.
    const Case refused[] = {
        {"../../ailleurs/Chez moi.quorde", root / "Projets" / "../../ailleurs/Chez moi.quorde"},
        {"../Projets/Cuisine.quorde", root / "Projets" / "../Projets/Cuisine.quorde"},
        {(root / "lien" / "Chez moi.quorde").string(), root / "lien" / "Chez moi.quorde"},
        {(outside / "chez moi.quorde").string(), outside / "chez moi.quorde"},
        {(outside / "Autre.quorde").string(), outside / "Autre.quorde"},
        {"/etc/passwd", "/etc/passwd.quorde"},
        {"piege", root / "Projets" / "piege.quorde"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.text);
        const auto resolved = vq::mcp::resolve_project_path(app, c.text);
        // The streamed value is evaluated when the assertion fails, that is when a path exists, so
        // reading it here does not touch an error result.
        ASSERT_FALSE(resolved) << resolved.value();
        EXPECT_EQ(resolved.error(), refusal(c.shown));
    }
    // A link whose target stays under the root is followed, and the caller gets the real location,
    // not the path through the link.
    EXPECT_EQ(vq::mcp::resolve_project_path(app, (root / "raccourci" / "A.quorde").string()).value(),
              root / "Projets" / "A.quorde");
    // The dangling link resolves to the file it would create, so a later save lands on B.quorde.
    EXPECT_EQ(vq::mcp::resolve_project_path(app, "vers B").value(), root / "Projets" / "B.quorde");
}

// The projects folder made a link to another disk: a name in it is taken as
// the save without a path takes it; a link inside it that leads elsewhere
// is still refused.
TEST_F(ProjectFileTools, AProjectsFolderLinkedElsewhereTakesNamesInIt) {
    const fs::path kept = outside / "projets";
    fs::create_directories(kept);
    // fs::remove deletes a folder only when it is empty, as Projets still is after SetUp. It has
    // to go before the link can take its name.
    fs::remove(root / "Projets");
    fs::create_directory_symlink(kept, root / "Projets");
    fs::create_symlink(outside / "Nouveau.quorde", kept / "piege.quorde");
    // The resolved path is outside root, yet it is accepted because the projects folder itself
    // leads there.
    EXPECT_EQ(vq::mcp::resolve_project_path(app, "Trois").value(), kept / "Trois.quorde");
    const auto trap = vq::mcp::resolve_project_path(app, "piege");
    ASSERT_FALSE(trap);
    EXPECT_EQ(trap.error(), refusal(root / "Projets" / "piege.quorde"));
}

// Three kinds of refusal in turn: a bad path, unsaved work, then a file that cannot be read. After
// the last two the open project must be the same as before the call.
TEST_F(ProjectFileTools, OpenRefusesBadPathsAndNeverDropsUnsavedWork) {
    const fs::path file = saved(root / "Projets" / "Cuisine.quorde");
    const fs::path recent = saved(outside / "Chez moi.quorde", "Chez moi");
    app.settings.recent = {recent.string()};
    fs::create_symlink(outside, root / "lien");
    // A null, a blank text and a number share one message, so a wrong type is told to the caller
    // as a missing path.
    for (const json& path : {json(nullptr), json("   "), json(12)}) {
        EXPECT_EQ(failure("open_project", {{"path", path}}), "path : chemin du projet .quorde attendu.");
    }
    // One path for each way out: climbing with "..", passing through a link, and a recent project
    // spelled in other letter case.
    for (const std::string& path : {std::string("../../ailleurs/Chez moi"), (root / "lien" / "Chez moi.quorde").string(),
                                    (outside / "CHEZ MOI.quorde").string()}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(failure("open_project", {{"path", path}}).starts_with("Chemin refusé : "));
    }

    // The field is changed in place without commit_edit, so at this moment the change is not in
    // the undo history. The refused call records it, which is why one step is expected below.
    app.project.info.notes = "travail en cours";
    const vq::Project before = app.project;
    EXPECT_EQ(failure("open_project", {{"path", "Cuisine"}}),
              "Le projet courant a des modifications non enregistrées : appelez save_project, ou rappelez "
              "open_project avec discard_changes = true.");
    EXPECT_TRUE(vq::eq_project(app.project, before));
    EXPECT_EQ(app.history.undo_steps().size(), 1u);  // the pending edit was recorded

    const json opened = reply("open_project", {{"path", "Cuisine"}, {"discard_changes", true}});
    EXPECT_EQ(opened["opened"], file.string());
    EXPECT_EQ(opened["cabinets"], 0);
    EXPECT_EQ(opened["modified"], false);
    EXPECT_EQ(opened["corrections_accepted"], false);
    EXPECT_EQ(app.project.name, "Cuisine");
    EXPECT_EQ(app.project_path, file);
    // No discard_changes is needed: the project opened just before has no change to save. The path
    // outside the root passes because it is in the recent list, and opening it puts it in front.
    EXPECT_EQ(reply("open_project", {{"path", recent.string()}})["opened"], recent.string());
    EXPECT_EQ(app.settings.recent.front(), recent.string());

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // tool reads it. The path is valid, which leaves the parsing as the cause of the failure.
    std::ofstream(root / "Projets" / "casse.quorde") << "{ pas du json";
    const vq::Project open = app.project;
    EXPECT_TRUE(failure("open_project", {{"path", "casse"}})
                    .starts_with("Ouverture impossible (" + (root / "Projets" / "casse.quorde").string() + ") : "));
    EXPECT_TRUE(vq::eq_project(app.project, open));
    EXPECT_EQ(app.project_path, recent);
}

// A file whose values are corrected, or whose generated pieces the opening
// makes again from its cabinets, opens unmodified: only corrections the
// caller accepts count as changes to save.
TEST_F(ProjectFileTools, AnOpenedFileIsModifiedOnlyByAcceptedCorrections) {
    // Two cabinets side by side, the second starting at x = 600 where the first ends, give the
    // worktop something to be generated from.
    reply("create_cabinet", {{"template", "base_doors"}, {"width", 600}});
    reply("create_cabinet", {{"template", "base_doors"}, {"width", 800}, {"x", 600}});
    reply("generate_worktop");
    const fs::path file = root / "Projets" / "Bornes.quorde";
    ASSERT_TRUE(vq::write_project(app.project, file));
    json document = json::parse(std::ifstream(file));
    // A width of 0 is corrected at opening and counts as the one correction expected below. The
    // worktop made again from the changed cabinets adds no entry to that list.
    document["cabinets"][0]["width"] = 0;
    std::ofstream(file) << document.dump(1);

    // Neither pass saves, so the second one reads the same faulty file and meets the same
    // correction. With accept false the project opens as unmodified, with accept true as modified.
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        const json opened =
            reply("open_project", {{"path", "Bornes"}, {"discard_changes", true}, {"accept_corrections", accept}});
        ASSERT_EQ(opened["corrections_at_open"].size(), 1u) << opened.dump();
        EXPECT_EQ(opened["corrections_accepted"], accept);
        EXPECT_EQ(opened["modified"], accept);
        EXPECT_EQ(vq::has_unsaved_changes(app), accept);
    }
}

// A number typed in the window and not yet confirmed is work that another
// project would take away, as an unsaved change is, though the project
// itself is as saved.
TEST_F(ProjectFileTools, OpenAndNewProjectKeepANumberBeingTypedUnlessToldToDiscard) {
    saved(root / "Projets" / "Cuisine.quorde");
    ASSERT_FALSE(vq::has_unsaved_changes(app));
    const std::string open_name = app.project.name;
    // has_unsaved_changes was false just above, so this flag alone must cause both refusals.
    app.number_typed = true;
    EXPECT_TRUE(failure("open_project", {{"path", "Cuisine"}})
                    .starts_with("Le projet courant a des modifications non enregistrées"));
    EXPECT_TRUE(failure("new_project", {{"name", "Neuf"}})
                    .starts_with("Le projet courant a des modifications non enregistrées"));
    EXPECT_EQ(app.project.name, open_name);
    EXPECT_EQ(reply("new_project", {{"name", "Neuf"}, {"discard_changes", true}})["created"], "Neuf");
    // discard_changes is passed again, so this step holds whether or not creating the project
    // cleared the flag.
    EXPECT_EQ(reply("open_project", {{"path", "Cuisine"}, {"discard_changes", true}})["cabinets"], 0);
    EXPECT_EQ(app.project.name, "Cuisine");
}

// Follows one project through several saves. A file may be written without overwrite when it does
// not exist yet or is already the current file, and any other existing file needs the caller's
// consent.
TEST_F(ProjectFileTools, SaveNeverReplacesAnotherFileUnasked) {
    // The colon and the slash each become an underscore in the file name, while the space stays.
    // Left alone, the slash would split the name into a folder and a file.
    app.project.name = "Cuisine: Martin/2";
    const fs::path named = root / "Projets" / "Cuisine_ Martin_2.quorde";
    EXPECT_EQ(reply("save_project"), json({{"saved", named.string()}}));
    EXPECT_TRUE(fs::is_regular_file(named));
    EXPECT_FALSE(vq::has_unsaved_changes(app));
    EXPECT_EQ(app.settings.recent.front(), named.string());
    app.project.info.notes = "suite";
    // The first save made this file the current one, so writing it again needs neither a path nor
    // overwrite.
    EXPECT_EQ(reply("save_project"), json({{"saved", named.string()}}));

    const fs::path other = saved(root / "Projets" / "Autre.quorde", "Autre");
    EXPECT_EQ(failure("save_project", {{"path", "Autre"}}),
              other.string() + " existe déjà : rappelez save_project avec overwrite = true pour le remplacer.");
    EXPECT_EQ(reply("save_project", {{"path", "Autre"}, {"overwrite", true}})["saved"], other.string());
    EXPECT_EQ(reply("save_project", {{"path", "Autre"}})["saved"], other.string());  // now the current file
    // The folders Sous and Dossier do not exist yet and are created by the save. Sous is used
    // again by the cases below.
    EXPECT_EQ(reply("save_project", {{"path", "Sous/Dossier/Neuf"}})["saved"],
              (root / "Projets" / "Sous" / "Dossier" / "Neuf.quorde").string());
    EXPECT_TRUE(failure("save_project", {{"path", (outside / "x.quorde").string()}}).starts_with("Chemin refusé"));
    // A path that names a folder names no project file: never a hidden
    // ".quorde" in it.
    for (const std::string& path :
         {std::string("Sous/"), std::string("."), (root / "Projets" / "Sous" / ".").string()}) {
        EXPECT_EQ(failure("save_project", {{"path", path}}), "path : chemin du projet .quorde attendu.") << path;
        EXPECT_EQ(failure("open_project", {{"path", path}}), "path : chemin du projet .quorde attendu.") << path;
    }
    // This one gets the refusal for a path, not the message for a missing name that the folder
    // paths above get.
    EXPECT_TRUE(failure("save_project", {{"path", "Sous/.."}}).starts_with("Chemin refusé : ")) << "a \"..\" last";
    // These are the two files that adding the extension to a bare folder path would have produced:
    // .quorde inside Sous, and "." followed by .quorde.
    EXPECT_FALSE(fs::exists(root / "Projets" / "Sous" / ".quorde"));
    EXPECT_FALSE(fs::exists(root / "Projets" / "..quorde"));

    // A project never saved whose name is taken in the projects folder.
    vq::new_project(app);
    app.project.name = "Autre";
    // overwrite counts for a file the caller has named. Here the name comes from the project, so
    // the existing file is kept even with overwrite set to true.
    EXPECT_EQ(failure("save_project", {{"overwrite", true}}),
              other.string() + " existe déjà : renommer le projet ou l'enregistrer depuis le menu Fichier.");
}

// The writer's refusal is a whole sentence: the reply gives it once, behind
// its own lead alone, and the file already there is kept.
TEST_F(ProjectFileTools, ARefusedSaveGivesTheWritersSentenceOnce) {
    const fs::path path = saved(root / "Projets" / "Cuisine.quorde");
    const std::string before = vq::read_regular_file(path).value_or("");
    // JSON has no way to write NaN, so the writer refuses the project and names the field that
    // holds it.
    app.project.library.edge_trim = std::numeric_limits<double>::quiet_NaN();
    // overwrite is true, so the existing file is no obstacle and the refusal has to come from the
    // writer.
    EXPECT_EQ(failure("save_project", {{"path", "Cuisine"}, {"overwrite", true}}),
              "Enregistrement impossible : Enregistrement refusé : la valeur de library.edge_trim n'est pas un "
              "nombre fini ; le fichier ne pourrait pas être relu. Corrigez cette valeur.");
    EXPECT_EQ(vq::read_regular_file(path).value_or(""), before);
}

// After a crash the start offers the last saved version of the file named in
// the session marker: a save by the assistant names its file there too.
TEST_F(ProjectFileTools, SaveNamesTheFileInTheSessionMarker) {
    // The session marker is kept in the backup folder, so the folder is set before anything is
    // written to it. The marker then starts with no project, and a path found later must come from
    // a save.
    app.backup_folder = scratch.path() / "secours";
    vq::set_session_project(*app.backup_folder, std::nullopt);
    // Reads the marker from disk again at each call. A missing marker gives the text "no marker"
    // and not an empty optional, which would look like a marker that names no project.
    const auto marked_project = [&] {
        const std::optional<vq::Drapeau> marker = vq::read_previous_session_marker(*app.backup_folder);
        EXPECT_TRUE(marker);
        return marker ? marker->projet : std::optional<std::string>("no marker");
    };
    const fs::path first = root / "Projets" / "Cuisine.quorde";
    app.project.name = "Cuisine";
    EXPECT_EQ(reply("save_project")["saved"], first.string());
    EXPECT_EQ(marked_project(), first.string());

    const fs::path second = root / "Projets" / "Variante.quorde";
    // Saving under a second name changes the current file, and the marker has to follow it.
    EXPECT_EQ(reply("save_project", {{"path", "Variante"}})["saved"], second.string());
    EXPECT_EQ(marked_project(), second.string());

    // A refused save leaves the marker as it was.
    EXPECT_TRUE(failure("save_project", {{"path", (outside / "x.quorde").string()}}).starts_with("Chemin refusé"));
    EXPECT_EQ(marked_project(), second.string());
}

// Unsaved work is given up in the session marker only when another project
// replaces it: after a file that does not open, it stays open and its
// backups stay offered after a crash.
TEST_F(ProjectFileTools, AnOpenThatFailsGivesUpNoWork) {
    app.backup_folder = scratch.path() / "secours";
    vq::set_session_project(*app.backup_folder, std::nullopt);
    // True when the marker on disk says the work was given up. A missing marker also gives false,
    // but the expectation before it then fails the test, so the two are not confused.
    const auto given_up = [&] {
        const std::optional<vq::Drapeau> marker = vq::read_previous_session_marker(*app.backup_folder);
        EXPECT_TRUE(marker);
        return marker && marker->abandon;
    };
    app.project.info.notes = "travail en cours";
    std::ofstream(root / "Projets" / "casse.quorde") << "{ pas du json";
    // discard_changes gets the call past the check for unsaved work, so it fails while reading the
    // file. Consent to discard is not enough to mark the work as given up.
    EXPECT_TRUE(
        failure("open_project", {{"path", "casse"}, {"discard_changes", true}}).starts_with("Ouverture impossible"));
    EXPECT_EQ(app.project.info.notes, "travail en cours");
    EXPECT_FALSE(given_up());
    saved(root / "Projets" / "Cuisine.quorde");
    EXPECT_EQ(reply("open_project", {{"path", "Cuisine"}, {"discard_changes", true}})["cabinets"], 0);
    EXPECT_TRUE(given_up());
}

TEST_F(ProjectFileTools, RecentProjectsAndTheProjectsFolderAreListed) {
    const fs::path a = saved(root / "Projets" / "A.quorde");
    // The upper-case extension still counts as a project file, unlike the text file and the folder
    // created next.
    const fs::path b = saved(root / "Projets" / "B.QUORDE");
    std::ofstream(root / "Projets" / "notes.txt") << "x";
    fs::create_directories(root / "Projets" / "dossier");
    // The list puts the newest file first. Moving A two hours back makes B certain to lead, where
    // two files written in quick succession could carry the same time.
    fs::last_write_time(a, fs::file_time_type::clock::now() - std::chrono::hours(2));
    app.settings.recent = {(outside / "perdu.quorde").string(), a.string()};
    const json listed = reply("list_recent_projects");
    // The whole object is compared, so a recent file that has vanished stays listed with a null
    // date and no further keys.
    EXPECT_EQ(listed["recent"][0], json({{"exists", false}, {"modified", nullptr}, {"path", app.settings.recent[0]}}));
    EXPECT_EQ(listed["recent"][1]["exists"], true);
    ASSERT_EQ(listed["projects"].size(), 2u);
    EXPECT_EQ(listed["projects"][0]["path"], b.string());
    EXPECT_EQ(listed["projects"][1]["path"], a.string());
    EXPECT_EQ(listed["projects_folder"], (vq::documents_root() / "Projets").string());
    EXPECT_EQ(listed["current"], nullptr);
}

TEST_F(ProjectFileTools, ANewProjectReplacesTheOpenOneOnlyWhenNothingIsLost) {
    const std::string name_text = "name : nom du projet attendu (1 à 120 caractères).";
    std::string accented;
    // Each of these letters takes two bytes in UTF-8, so the name is 120 characters but 240 bytes.
    // It is accepted further down, which shows that the limit counts characters.
    for (int i = 0; i < 120; ++i) accented += "é";
    for (const json& name : {json(nullptr), json("   "), json(std::string(121, 'a')), json(3)}) {
        EXPECT_EQ(failure("new_project", {{"name", name}}), name_text) << name;
    }
    EXPECT_EQ(failure("new_project", {{"name", "A"}, {"market", "de"}}), "Marché inconnu « de » : fr ou us.");
    EXPECT_EQ(failure("new_project", {{"name", "A"}, {"room_template", "Kitchen"}}),
              "Modèle inconnu « Kitchen » : kitchen, studio, bedroom ou garage.");

    const json garage = reply("new_project", {{"name", "  Atelier  "}, {"room_template", "garage"}});
    EXPECT_EQ(garage["created"], "Atelier");
    EXPECT_EQ(garage["market"], "fr");
    EXPECT_EQ(garage["currency"], "EUR");
    ASSERT_TRUE(app.project.room);
    EXPECT_EQ(app.project.room->width, 6000);
    EXPECT_EQ(app.project.room->depth, 3000);
    EXPECT_TRUE(garage["room"].is_object());

    app.project.info.notes = "à garder";
    // The text "true" is not the boolean true, so it does not count as consent.
    EXPECT_EQ(failure("new_project", {{"name", "B"}, {"discard_changes", "true"}}),
              "Le projet courant a des modifications non enregistrées : appelez save_project, ou rappelez new_project "
              "avec discard_changes = true.");
    EXPECT_EQ(app.project.name, "Atelier");
    const json american = reply("new_project", {{"name", accented}, {"market", "us"}, {"discard_changes", true}});
    EXPECT_EQ(american["market"], "us");
    EXPECT_EQ(american["currency"], "USD");
    EXPECT_EQ(american["room"], nullptr);
    // The history starts empty, so undo cannot bring back the project that was replaced.
    EXPECT_TRUE(app.history.undo_steps().empty());
    // A project just created has nothing to save, so the next one needs no discard_changes.
    EXPECT_TRUE(call("new_project", {{"name", "C"}}).ok());
}

// A new project made by the assistant starts like one made from the File
// menu: with the workshop's offcuts and the user's workshop values.
TEST_F(ProjectFileTools, ANewProjectTakesTheWorkshopOffcutsAndValues) {
    const vq::Offcut offcut{1, "Chêne massif", 1200, 300, "Rack B", "Chantier Dupont"};
    ASSERT_EQ(vq::save_offcut_stock(std::vector{offcut}), "Stock de l'atelier enregistré");
    app.settings.edge_trim = 7;
    ASSERT_TRUE(call("new_project", {{"name", "Atelier"}}).ok());
    EXPECT_EQ(app.project.nesting.stock, std::vector{offcut});
    EXPECT_EQ(app.project.library.edge_trim, 7);
    // Stock and settings are part of the project's starting state and do not count as an edit.
    EXPECT_FALSE(vq::has_unsaved_changes(app));
}

}  // namespace project_file_tools_test

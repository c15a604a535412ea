/*
 * Checks the life of a project file in a session: creating, opening, saving, saving under another
 * name, and replacing the open project by another. Tests drive the session with scripted dialog
 * answers, then look at its path, status line and unsaved state, and often at the bytes on disk. A
 * replacement asked for while work is unsaved is held as a pending action, with any files queued
 * for it, until the user's answer runs or drops it. Failures and cancels must leave the open
 * project, its unsaved state and existing files as they were.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "app/session/edit_commands.h"
#include "app/session/pending_actions.h"
#include "app/session/project_files.h"
#include "app/session/session_fixture.h"
#include "examples/demo_kitchens.h"
#include "project/open_project.h"

namespace project_files_test {

using vq::FileToOpen;
using vq::PendingAction;
using vq::UnsavedAnswer;
using vq::test::SessionTest;

// Tests begin on a new project that has no file and no unsaved work, so a first save has to ask
// for a name.
class ProjectFiles : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        vq::new_project(session);
    }
    // Changes the open project and records the change.
    void edit() {
        wait(1);
        // Appending makes each call differ from the last, so commit_edit has something to record
        // even when a test edits several times.
        session.project.info.notes += "x";
        // A fatal failure in a helper leaves only the helper; the calling test would go on.
        ASSERT_TRUE(vq::commit_edit(session));
    }
};

TEST(NewProjectDocument, IsEmptyAndInTheMarketAsked) {
    const vq::Project france = vq::new_project_document("Cuisine", vq::MarketRegion::France);
    EXPECT_EQ(france.name, "Cuisine");
    EXPECT_TRUE(france.cabinets.empty());
    // A new project has no room at all, rather than an empty one, while its material library is
    // already filled.
    EXPECT_FALSE(france.room);
    EXPECT_FALSE(france.library.panels.empty());
    EXPECT_EQ(france.library.pricing.currency, vq::Currency::Eur);
    const vq::Project usa = vq::new_project_document("Kitchen", vq::MarketRegion::Usa);
    EXPECT_EQ(usa.library.pricing.region, vq::MarketRegion::Usa);
    EXPECT_EQ(usa.library.pricing.currency, vq::Currency::Usd);
    // A new project has no earlier market to go back to.
    EXPECT_FALSE(usa.library.market_memo);
    EXPECT_TRUE(usa.library.market_origins.empty());
}

TEST(ProjectFileNames, KnownByTheirExtension) {
    // Case does not matter, and neither does a folder in front of the name.
    for (const char* name : {"a.quorde", "A.QUORDE", "b.gwproj", "c.vqproj", "/x/c.Quorde"}) {
        EXPECT_TRUE(vq::is_project_file(name)) << name;
    }
    // Only the last extension counts, so the temporary "a.quorde.tmp" is not taken for a project.
    // "quorde" alone is a name without an extension.
    for (const char* name : {"a.qdlib", "quorde", "a.quorde.tmp", "a.json"}) EXPECT_FALSE(vq::is_project_file(name));
}

TEST_F(ProjectFiles, ANewProjectTakesTheUsersWorkshopValues) {
    session.settings.recut_oversize = 2;
    session.settings.edge_trim = 0.5;
    session.settings.shelf_clearance = 3;
    // SetUp has already made a project with the earlier settings; this second one shows that the
    // values are read at creation.
    vq::new_project(session);
    EXPECT_EQ(session.project.name, "Nouveau projet");
    EXPECT_EQ(session.project.library.recut_oversize, 2);
    EXPECT_EQ(session.project.library.edge_trim, 0.5);
    EXPECT_EQ(session.project.library.shelf_clearance, 3);
    EXPECT_EQ(session.status_line, "Nouveau projet.");
    // Copying the workshop values is part of creation, not an edit: there is nothing to save and
    // nothing to undo.
    EXPECT_FALSE(vq::has_unsaved_changes(session));
    EXPECT_FALSE(session.history.can_undo());
}

TEST_F(ProjectFiles, OpenEditSaveAndReadBack) {
    const std::filesystem::path path = write_file(vq::demo_kitchen(), "Cuisine.quorde");
    const std::uint64_t revision = session.edit_counter;
    ASSERT_TRUE(vq::open_project_path(session, path));
    // The status line gives the name stored in the project, not the file's name, "Cuisine".
    EXPECT_EQ(session.status_line, "Projet ouvert : Cuisine de démonstration");
    EXPECT_EQ(session.project_path, path);
    // Opening raises the counter like an edit does, yet leaves the project without unsaved
    // changes: the two are tracked apart.
    EXPECT_GT(session.edit_counter, revision);
    EXPECT_FALSE(vq::has_unsaved_changes(session));
    // The builds and the cut list are ready as soon as the opening returns; the test makes no
    // further call to compute them.
    EXPECT_FALSE(session.builds.empty());
    EXPECT_FALSE(session.cut_list_rows.empty());
    EXPECT_EQ(session.settings.recent, std::vector<std::string>{path.string()});

    edit();
    EXPECT_TRUE(vq::has_unsaved_changes(session));
    ASSERT_TRUE(vq::save_project(session));
    EXPECT_EQ(session.status_line, "Enregistré : " + path.string());
    EXPECT_FALSE(vq::has_unsaved_changes(session));
    // Reading the file again shows that the edit reached the disk, which a cleared unsaved state
    // alone would not.
    const vq::CoreResult<vq::Project> read = vq::parse_project_file(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->info.notes, session.project.info.notes);
}

TEST_F(ProjectFiles, AFileThatDoesNotOpenLeavesTheProject) {
    const std::filesystem::path broken = scratch.path() / "Abîmé.quorde";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is opened as a project.
    std::ofstream(broken) << "{ pas du json";
    const vq::Project before = session.project;
    EXPECT_FALSE(vq::open_project_path(session, broken));
    EXPECT_TRUE(session.status_line.starts_with("Ouverture impossible : ")) << session.status_line;
    EXPECT_EQ(session.project, before);
    // A file that did not open is not added to the recent projects.
    EXPECT_TRUE(session.settings.recent.empty());
}

TEST_F(ProjectFiles, AFormerExtensionIsSavedBesideAsQuorde) {
    vq::Project old = vq::new_project_document("Ancien", vq::MarketRegion::France);
    const std::filesystem::path path = write_file(old, "Ancien.gwproj");
    // The bytes are taken before the project is opened, so the comparison at the end covers the
    // opening as well as the save.
    const std::string original = [&] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    ASSERT_TRUE(vq::open_project_path(session, path));
    edit();
    ASSERT_TRUE(vq::save_project(session));
    // The session moves to the new file, beside the old one and under the same stem; later saves
    // go there.
    EXPECT_EQ(session.project_path, scratch.path() / "Ancien.quorde");
    EXPECT_TRUE(std::filesystem::exists(scratch.path() / "Ancien.quorde"));
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), original);
}

// The file beside may be another project: the save dialog, which asks before
// replacing a file, is shown there rather than the file written over.
TEST_F(ProjectFiles, AFormerExtensionSavedWhereAnotherProjectStandsAsksForTheName) {
    const std::filesystem::path other = write_file(vq::demo_kitchen(), "Ancien.quorde");
    // Kept so that the end of the cancelled save can show the other project byte for byte
    // unchanged.
    const std::string other_bytes = vq::read_regular_file(other).value_or("");
    ASSERT_TRUE(vq::open_project_path(
        session, write_file(vq::new_project_document("Ancien", vq::MarketRegion::France), "Ancien.vqproj")));
    edit();
    // An empty answer stands for a cancelled dialog.
    answer_dialogs(std::nullopt);
    EXPECT_FALSE(vq::save_project(session));
    ASSERT_EQ(dialog_options.size(), 1u);
    EXPECT_EQ(dialog_modes[0], vq::FileDialogMode::SaveFile);
    // The dialog opens on the very file in the way, so accepting its proposal is what confirms the
    // replacement.
    EXPECT_EQ(dialog_options[0].start_folder, scratch.path());
    EXPECT_EQ(dialog_options[0].file_name, "Ancien.quorde");
    EXPECT_EQ(vq::read_regular_file(other).value_or(""), other_bytes);
    // A cancelled question counts as a save that did not happen: the edit is still unsaved.
    EXPECT_TRUE(vq::has_unsaved_changes(session));

    answer_dialogs(other);  // the user confirmed the replacement
    ASSERT_TRUE(vq::save_project(session));
    EXPECT_EQ(session.project_path, other);
    // The file held the demo kitchen before, so finding this name in it shows that it was
    // replaced.
    EXPECT_EQ(vq::parse_project_file(other)->name, "Ancien");
}

TEST_F(ProjectFiles, AFailedSaveChangesNothing) {
    // The parent folder does not exist and the save does not create it, which makes the write fail
    // whatever the user's rights.
    session.project_path = scratch.path() / "absent" / "Cuisine.quorde";
    edit();
    EXPECT_FALSE(vq::save_project(session));
    EXPECT_TRUE(session.status_line.starts_with("Enregistrement impossible : ")) << session.status_line;
    EXPECT_TRUE(vq::has_unsaved_changes(session));
}

// The refusals of the writer and of the reader are whole sentences: the
// status line shows each once, behind its own lead alone.
TEST_F(ProjectFiles, ARefusedSaveOrOpenShowsTheRefusalOnce) {
    const std::filesystem::path path = write_file(session.project, "Cuisine.quorde");
    const std::string saved = vq::read_regular_file(path).value_or("");
    ASSERT_TRUE(vq::open_project_path(session, path));
    // A value the file could not hold (a project too large for one file is
    // refused the same way, but costs the memory of its text).
    session.project.library.edge_trim = std::numeric_limits<double>::infinity();
    // The value was set directly, without being recorded: saving takes the project as it stands
    // and checks its numbers itself.
    EXPECT_FALSE(vq::save_project(session));
    EXPECT_EQ(session.status_line,
              "Enregistrement impossible : Enregistrement refusé : la valeur de library.edge_trim n'est pas un "
              "nombre fini ; le fichier ne pourrait pas être relu. Corrigez cette valeur.");
    // The refusal comes before the file is touched, so the last good version survives.
    EXPECT_EQ(vq::read_regular_file(path).value_or(""), saved);

    const std::filesystem::path large = scratch.path() / "Énorme.quorde";
    std::ofstream(large).close();
    // 250 × 2^20 bytes, over the limit of 200. Growing an empty file this way writes no data, so
    // on file systems with sparse files it costs almost no disk space.
    std::filesystem::resize_file(large, 250u << 20);
    EXPECT_FALSE(vq::open_project_path(session, large));
    EXPECT_EQ(session.status_line,
              "Ouverture impossible : Fichier de 250 Mo : un projet Corvalinde ne dépasse pas 200 Mo. Ce fichier "
              "n'est pas un projet ou il est endommagé.");
}

TEST_F(ProjectFiles, SaveAsAsksForTheNameAndACancelChangesNothing) {
    edit();
    answer_dialogs(std::nullopt);
    EXPECT_FALSE(vq::save_project(session));  // no file yet: asks
    ASSERT_EQ(dialog_modes.size(), 1u);
    EXPECT_EQ(dialog_modes[0], vq::FileDialogMode::SaveFile);
    EXPECT_EQ(dialog_options[0].file_name, "Nouveau projet.quorde");
    EXPECT_TRUE(vq::has_unsaved_changes(session));
    // A name too long for a file is proposed cut between two letters, with
    // room left for the temporary name it is first written under.
    const std::string saved_name = session.project.name;
    session.project.name.clear();
    // Each "é" takes two bytes in UTF-8, so the name is 300 bytes long. The proposal keeps 244,
    // which is 122 whole letters: with 7 for ".quorde" and 4 for ".tmp" that makes 255, the usual
    // limit for one file name.
    for (int i = 0; i < 150; ++i) session.project.name += "é";
    EXPECT_FALSE(vq::save_project_as(session));
    ASSERT_EQ(dialog_options.size(), 2u);
    EXPECT_EQ(dialog_options[1].file_name, session.project.name.substr(0, 244) + ".quorde");
    // The long name was never recorded in the history; putting the old one back leaves the project
    // as edit() made it.
    session.project.name = saved_name;
    // An answer naming a folder is no file to save: never a hidden
    // ".quorde" in it.
    answer_dialogs(scratch.path() / "Dossier" / "");
    std::filesystem::create_directory(scratch.path() / "Dossier");
    EXPECT_FALSE(vq::save_project_as(session));
    EXPECT_TRUE(session.status_line.starts_with("Enregistrement impossible : ")) << session.status_line;
    // Neither a project nor a temporary file may be left in the folder named by the answer.
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path() / "Dossier"));
    // The refused attempts gave the project no path, so a plain save would still ask.
    EXPECT_EQ(session.project_path, std::nullopt);
    EXPECT_TRUE(vq::has_unsaved_changes(session));

    answer_dialogs(scratch.path() / "Salon");
    ASSERT_TRUE(vq::save_project_as(session));
    // The extension is added to the name typed, and the path kept is the completed one.
    EXPECT_EQ(session.project_path, scratch.path() / "Salon.quorde");
    EXPECT_TRUE(std::filesystem::exists(scratch.path() / "Salon.quorde"));
    EXPECT_FALSE(vq::has_unsaved_changes(session));
}

// A name typed without ".quorde" where a project of that name stands: the
// dialog asked about the name typed, so it is shown on the project's file
// before that is replaced.
TEST_F(ProjectFiles, ANameTypedWithoutTheExtensionOverAnotherProjectAsksFirst) {
    const std::filesystem::path other = write_file(vq::demo_kitchen(), "Atelier.quorde");
    const std::string other_bytes = vq::read_regular_file(other).value_or("");
    edit();
    // The first answer is the name typed, the second cancels the question about the existing file.
    std::vector<std::optional<std::filesystem::path>> answers = {scratch.path() / "Atelier", std::nullopt};
    std::vector<std::string> names;
    // This hook gives a different answer to each dialog in turn. It refers to the local lists,
    // which must therefore outlive the saves below.
    vq::set_file_dialog_hook([&](vq::FileDialogMode, const vq::FileDialogOptions& options) {
        names.push_back(options.file_name);
        // Taking the front needs a list that is not empty: there must be one answer for each
        // dialog a save opens.
        std::optional<std::filesystem::path> answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    EXPECT_FALSE(vq::save_project_as(session));
    // The first proposal comes from the project's name, the second from the name typed with its
    // extension added.
    EXPECT_EQ(names, (std::vector<std::string>{"Nouveau projet.quorde", "Atelier.quorde"}));
    EXPECT_EQ(vq::read_regular_file(other).value_or(""), other_bytes);
    EXPECT_TRUE(vq::has_unsaved_changes(session));

    // The hook refers to this same list, so filling it again is enough for a second round.
    answers = {scratch.path() / "Atelier", other};  // the user confirmed the replacement
    ASSERT_TRUE(vq::save_project_as(session));
    EXPECT_EQ(session.project_path, other);
    EXPECT_NE(vq::read_regular_file(other).value_or(""), other_bytes);
}

TEST_F(ProjectFiles, FilesAreOpenedByTheirExtension) {
    std::vector<std::filesystem::path> models;
    session.importers.model = [&](vq::Session&, const std::filesystem::path& path) { models.push_back(path); };
    const std::filesystem::path project = write_file(vq::demo_kitchen(), "Cuisine.QUORDE");
    session.show_welcome = true;
    // One call takes a mixed list. The project is placed last, after the files that cannot be
    // opened, to show that these do not stop the ones behind them.
    vq::open_file_by_type(session, {{scratch.path() / "bois.qdlib", 0},
                                    {scratch.path() / "outil.qdext", 0},
                                    {scratch.path() / "vase.STL", 0},
                                    {scratch.path() / "plan.dwg", 0},
                                    {project, 0}});
    // The library is only held for import, and the materials window is opened to deal with it.
    EXPECT_EQ(session.pending_library_import, scratch.path() / "bois.qdlib");
    EXPECT_TRUE(session.materials_window_open);
    // The upper-case ".STL" is recognised like the project's ".QUORDE".
    EXPECT_EQ(models, std::vector<std::filesystem::path>{scratch.path() / "vase.STL"});
    // One notice for each file that found no taker. This test installs no extension importer, so
    // the package ends up here too.
    ASSERT_EQ(session.notices.size(), 2u);
    EXPECT_TRUE(session.notices[0].text.starts_with("outil.qdext : ")) << session.notices[0];
    EXPECT_TRUE(session.notices[1].text.starts_with("plan.dwg : type de fichier non pris en charge"))
        << session.notices[1];
    EXPECT_EQ(session.project_path, project);
    EXPECT_FALSE(session.show_welcome);
}

// The install question of a package is modal: the welcome screen must give
// way to it, or it would take every click out of sight.
TEST_F(ProjectFiles, AnExtensionPackageOpenedOverTheWelcomeScreenClosesIt) {
    std::vector<std::filesystem::path> packages;
    session.importers.extension = [&](vq::Session&, const std::filesystem::path& path) { packages.push_back(path); };
    session.show_welcome = true;
    vq::open_file_by_type(session, {{scratch.path() / "outil.qdext", 0}});
    EXPECT_EQ(packages, std::vector<std::filesystem::path>{scratch.path() / "outil.qdext"});
    // The screen closes although no project was opened: handing over the package is enough.
    EXPECT_FALSE(session.show_welcome);
}

TEST_F(ProjectFiles, QueuedProjectsWaitForTheAnswerAboutUnsavedWork) {
    const std::filesystem::path other = write_file(vq::demo_kitchen(), "Autre.quorde");
    edit();
    const vq::Project edited = session.project;
    // Queuing opens nothing by itself; the call that follows either opens the files or holds them
    // behind the question.
    session.files_to_open = {{other, 0}};
    vq::open_files_to_open(session);
    ASSERT_EQ(session.pending_action, PendingAction(PendingAction::Kind::OpenFiles));
    // While the question stands, the open project has not been touched.
    EXPECT_EQ(session.project, edited);

    // "Annuler" drops the files with the question: nothing asks again, and
    // nothing opens after a later save.
    vq::answer_unsaved_changes(session, UnsavedAnswer::Cancel, 5000);
    EXPECT_FALSE(session.pending_action);
    EXPECT_TRUE(session.files_to_open.empty());
    // Called again with an empty queue, it must not bring the question back, although the work is
    // still unsaved.
    vq::open_files_to_open(session);
    EXPECT_FALSE(session.pending_action);
    EXPECT_EQ(session.project, edited);

    session.files_to_open = {{other, 0}};
    vq::open_files_to_open(session);
    vq::answer_unsaved_changes(session, UnsavedAnswer::DontSave, 5000);
    EXPECT_EQ(session.project_path, other);
    // The queue is emptied once its files are opened, so a later call does not open them again.
    EXPECT_TRUE(session.files_to_open.empty());
    EXPECT_FALSE(vq::has_unsaved_changes(session));
}

// « Ne pas enregistrer » gives the work up for what replaces it: when nothing
// does (the file dialog cancelled, a file that does not open), the work stays
// on show and unsaved, and the next replacement asks about it again.
TEST_F(ProjectFiles, WorkGivenUpForAnOpeningThatReplacesNothingStaysUnsaved) {
    const std::filesystem::path damaged = scratch.path() / "Abîmé.quorde";
    std::ofstream(damaged) << "{ pas un projet";
    // Two ways for a replacement to fail: the dialog is cancelled, or the chosen file cannot be
    // read. In both, the question is asked and answered before the failure is known.
    for (const bool cancelled : {true, false}) {
        edit();
        const vq::Project edited = session.project;
        if (cancelled) {
            answer_dialogs(std::nullopt);
            vq::request_action(session, PendingAction(PendingAction::Kind::OpenProject));
        } else {
            vq::request_file_opening(session, damaged);
        }
        ASSERT_TRUE(session.pending_action) << cancelled;
        vq::answer_unsaved_changes(session, UnsavedAnswer::DontSave, 5000);
        EXPECT_EQ(session.project, edited) << cancelled;
        // Answering "Ne pas enregistrer" must not by itself mark the project as saved; that would
        // lose the work silently at the next replacement.
        EXPECT_TRUE(vq::has_unsaved_changes(session)) << cancelled;
        vq::request_action(session, PendingAction(PendingAction::Kind::NewProject));
        EXPECT_TRUE(session.pending_action) << cancelled;
        // Cancelling clears the question, so the second pass starts with no pending action.
        vq::answer_unsaved_changes(session, UnsavedAnswer::Cancel, 5000);
    }
}

// The question is asked once: a save cancelled drops the files with it, and
// an action given while it stands replaces the one held, files and all.
TEST_F(ProjectFiles, QueuedProjectsGoWithTheActionThatHeldThem) {
    const std::filesystem::path other = write_file(vq::demo_kitchen(), "Autre.quorde");
    edit();
    const vq::Project edited = session.project;
    answer_dialogs(std::nullopt);
    vq::request_file_opening(session, other);
    // The project has no file, so this save opens the dialog, whose empty answer cancels it; the
    // queued file goes with it.
    vq::answer_unsaved_changes(session, UnsavedAnswer::Save, 5000);
    EXPECT_TRUE(session.files_to_open.empty());
    vq::open_files_to_open(session);
    EXPECT_FALSE(session.pending_action);
    EXPECT_EQ(session.project, edited);

    vq::request_file_opening(session, other);
    // The newer action takes the place of the opening, and the file that was waiting for it must
    // not come back after the new project is made.
    vq::request_action(session, PendingAction(PendingAction::Kind::NewProject));
    EXPECT_TRUE(session.files_to_open.empty());
    vq::answer_unsaved_changes(session, UnsavedAnswer::DontSave, 5000);
    vq::open_files_to_open(session);
    // No path and the default name show that the new project ran and the queued file did not open.
    EXPECT_FALSE(session.project_path);
    EXPECT_EQ(session.project.name, "Nouveau projet");

    // Files given while the question stands for files join them.
    edit();
    // A second request made for files adds to the queue instead of replacing it. The same path
    // given twice is kept twice.
    vq::request_file_opening(session, other);
    vq::request_file_opening(session, other);
    EXPECT_EQ(session.files_to_open.size(), 2u);
}

TEST_F(ProjectFiles, SavingFirstRunsTheActionOnlyOnceSaved) {
    edit();
    answer_dialogs(std::nullopt);  // the save is cancelled: the action does not run
    vq::request_action(session, PendingAction(PendingAction::Kind::CloseProject));
    vq::answer_unsaved_changes(session, UnsavedAnswer::Save, 5000);
    EXPECT_FALSE(session.pending_action);
    // Closing a project brings up the welcome screen, so its absence shows that the close did not
    // run.
    EXPECT_FALSE(session.show_welcome);
    EXPECT_TRUE(vq::has_unsaved_changes(session));

    answer_dialogs(scratch.path() / "Gardé.quorde");
    // Asked again after the cancel: that answer had dropped the first request, not kept it
    // waiting.
    vq::request_action(session, PendingAction(PendingAction::Kind::CloseProject));
    vq::answer_unsaved_changes(session, UnsavedAnswer::Save, 5000);
    EXPECT_TRUE(std::filesystem::exists(scratch.path() / "Gardé.quorde"));
    EXPECT_TRUE(session.show_welcome);
    EXPECT_EQ(session.status_line, "Projet fermé.");
    // The saved file stays on disk, but the session lets go of its path.
    EXPECT_FALSE(session.project_path);

    // Without unsaved work the action runs at once.
    vq::request_action(session, PendingAction(PendingAction::Kind::Quit));
    // Quitting is only a request noted in the session. No question comes first, since the closed
    // project left nothing unsaved.
    EXPECT_TRUE(session.quit_requested);
}

TEST_F(ProjectFiles, WelcomeActionsThatNeedNoWindow) {
    session.show_welcome = true;
    // The number chooses the template; this one gives a single cabinet 820 high.
    vq::run_welcome_action(session, {vq::WelcomeAction::Kind::CabinetTemplate, 2});
    EXPECT_FALSE(session.show_welcome);
    ASSERT_EQ(session.project.cabinets.size(), 1u);
    EXPECT_EQ(session.project.cabinets[0].height, 820);

    vq::run_welcome_action(session, {vq::WelcomeAction::Kind::Example, 5});
    EXPECT_FALSE(session.project.cabinets.empty());
    // An example comes without a path, so saving it will ask for a name, and it does not count as
    // unsaved work until it is changed.
    EXPECT_FALSE(session.project_path);
    EXPECT_FALSE(vq::has_unsaved_changes(session));

    const vq::Project example = session.project;
    // Index 0 is already past the end of an empty list: the action does nothing and the example
    // stays.
    vq::run_welcome_action(session, {vq::WelcomeAction::Kind::OpenRecent, 0});  // no recent project
    EXPECT_EQ(session.project, example);
    const std::filesystem::path recent = write_file(vq::demo_kitchen(), "Récent.quorde");
    session.settings.recent = {recent.string()};
    vq::run_welcome_action(session, {vq::WelcomeAction::Kind::OpenRecent, 0});
    EXPECT_EQ(session.project_path, recent);

    answer_dialogs(std::nullopt);
    vq::run_welcome_action(session, {vq::WelcomeAction::Kind::OpenProject, 0});
    ASSERT_EQ(dialog_modes.size(), 1u);
    EXPECT_EQ(dialog_modes[0], vq::FileDialogMode::OpenFile);
    // The former extensions are offered beside the current one, so older projects can still be
    // chosen.
    EXPECT_EQ(dialog_options[0].filters[0].extensions, (std::vector<std::string>{"quorde", "gwproj", "vqproj"}));
    // The cancelled dialog leaves the recent project open.
    EXPECT_EQ(session.project_path, recent);

    vq::run_welcome_action(session, {vq::WelcomeAction::Kind::NewEmpty, 0});
    EXPECT_EQ(session.project.name, "Nouveau projet");
}

}  // namespace project_files_test

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <thread>

#include "app/app_test_files.h"
#include "app/frame/frame_update.h"
#include "app/mcp/mcp_test_support.h"
#include "app/plugins/command_run.h"
#include "app/plugins/package.h"
#include "app/session/recovery.h"
#include "app/state/app.h"
#include "app/state/render_window_state.h"
#include "error.h"
#include "platform/test_environment.h"
#include "project/backups.h"
#include "project/session_marker.h"

namespace frame_update_test {

using vq::test::ScopedEnvironment;
using vq::test::ScratchFolder;

class Frame : public ::testing::Test {
protected:
    void SetUp() override { environment.set("LOCALAPPDATA", scratch.path().string()); }
    std::filesystem::path project_file(const std::string& name) {
        return vq::test::write_named_project(scratch.path(), name);
    }
    ScratchFolder scratch{"frame"};
    ScopedEnvironment environment;
    vq::App app;
};

TEST_F(Frame, HandedOverFilesAreOpenedAndTheWindowAskedToTheFront) {
    const std::filesystem::path cuisine = project_file("Cuisine");
    vq::deliver_instance_message(*app.inbox, "[\"" + cuisine.string() + "\"]", {});
    vq::frame_update(app, 0);
    EXPECT_TRUE(app.bring_to_front);
    EXPECT_TRUE(app.files_to_open.empty());
    EXPECT_EQ(app.project.name, "Cuisine");
    EXPECT_EQ(app.project_path, cuisine);
    EXPECT_EQ(app.settings.recent, std::vector<std::string>{cuisine.string()});
    EXPECT_TRUE(app.notices.empty());
}

// The close's last look: the server stops, and a file handed over while the
// close was being decided keeps the window going to open it, unless the
// close leaves unsaved work behind.
// An extension package given at start, before anything of the extensions was
// drawn, opens the install prompt like one dropped on the window later.
TEST_F(Frame, AnExtensionPackageGivenAtStartAwaitsInstallation) {
    environment.set("VQ_EXTENSIONS_DIR", (scratch.path() / "extensions").string());
    const std::filesystem::path package = scratch.path() / "avis.qdext";
    std::ofstream(package, std::ios::binary) << vq::write_package(
        {{"extension.json", R"({"id": "avis", "name": "Avis"})"}});
    vq::deliver_instance_message(*app.inbox, "[\"" + package.string() + "\"]", {});
    vq::frame_update(app, 0);
    EXPECT_TRUE(app.notices.empty()) << app.notices.front();
    ASSERT_TRUE(app.extensions);
    ASSERT_TRUE(app.extensions->pending_install);
    EXPECT_EQ(app.extensions->pending_install->manifest.name, "Avis");
    EXPECT_EQ(app.extensions->pending_install->path, package);
}

TEST_F(Frame, AFileHandedOverWhileTheWindowClosesKeepsItOpenUnlessWorkWouldBeLeft) {
    const std::filesystem::path cuisine = project_file("Cuisine");
    ASSERT_TRUE(vq::start_app_instance_server(app, {}));
    for (const bool unsaved : {false, true}) {
        app.project.name = unsaved ? "Changé" : "Ouvert";
        if (!unsaved) app.saved_project = app.project;
        app.quit_requested = true;
        app.files_to_open.clear();
        const std::uint64_t handed_over = app.files_handed_over;
        EXPECT_FALSE(vq::files_left_to_open_at_close(app, handed_over)) << unsaved;  // nothing handed over
        EXPECT_EQ(app.instance_server, nullptr);
        vq::deliver_instance_message(*app.inbox, "[\"" + cuisine.string() + "\"]", {});
        EXPECT_EQ(vq::files_left_to_open_at_close(app, handed_over), !unsaved) << unsaved;
        EXPECT_EQ(app.quit_requested, unsaved);
        ASSERT_EQ(app.files_to_open.size(), 1u);
        EXPECT_EQ(app.files_to_open[0].path, cuisine);
    }
}

// The close and a later launch's file reach the window together: the frame
// opens the file before the close is decided. The window goes on to show
// it, as it would for a file still waiting; one opened earlier, before the
// frames the close answers, is the user's to close.
TEST_F(Frame, AFileOpenedInTheFramesOfTheCloseKeepsTheWindowOpen) {
    const std::filesystem::path cuisine = project_file("Cuisine");
    ASSERT_TRUE(vq::start_app_instance_server(app, {}));
    const std::uint64_t before = app.files_handed_over;
    vq::deliver_instance_message(*app.inbox, "[\"" + cuisine.string() + "\"]", {});
    vq::frame_update(app, 0);
    ASSERT_EQ(app.project.name, "Cuisine");
    ASSERT_TRUE(app.files_to_open.empty());
    app.quit_requested = true;
    EXPECT_FALSE(vq::files_left_to_open_at_close(app, app.files_handed_over));
    EXPECT_TRUE(vq::files_left_to_open_at_close(app, before));
    EXPECT_FALSE(app.quit_requested);
}

TEST_F(Frame, FilesThatDoNotOpenAreReportedAndLeaveTheProjectAlone) {
    const vq::LanguageOverride french(vq::Language::French);
    app.project.name = "Ouvert";
    app.saved_project = app.project;  // nothing unsaved to ask about
    const std::filesystem::path broken = scratch.path() / "Abimé.quorde";
    std::ofstream(broken) << "{ pas du json";
    app.files_to_open = {{scratch.path() / "plan.dwg", 0}, {broken, 0}};
    vq::frame_update(app, 0);
    EXPECT_EQ(app.project.name, "Ouvert");
    EXPECT_TRUE(app.files_to_open.empty());
    ASSERT_EQ(app.notices.size(), 1u);
    EXPECT_TRUE(app.notices[0].text.starts_with("plan.dwg : type de fichier non pris en charge")) << app.notices[0];
    EXPECT_TRUE(app.status_line.starts_with("Ouverture impossible : ")) << app.status_line;
    EXPECT_TRUE(app.settings.recent.empty());
}

// Handed over beside a project file while the open project has unsaved
// work, a file of another kind opens at once: only the project file waits
// for the question, and its "Annuler" drops that one alone.
TEST_F(Frame, HandedOverFilesOfOtherKindsDoNotWaitForTheUnsavedQuestion) {
    const vq::LanguageOverride french(vq::Language::French);
    const std::filesystem::path cuisine = project_file("Cuisine");
    const std::filesystem::path plan = scratch.path() / "plan.dwg";
    std::ofstream(plan) << "dessin";
    app.project.name = "Changé";  // unsaved
    vq::deliver_instance_message(*app.inbox, "[\"" + cuisine.string() + "\", \"" + plan.string() + "\"]", {});
    vq::frame_update(app, 0);
    ASSERT_EQ(app.notices.size(), 1u);
    EXPECT_TRUE(app.notices[0].text.starts_with("plan.dwg : type de fichier non pris en charge")) << app.notices[0];
    ASSERT_TRUE(app.pending_action);
    EXPECT_EQ(app.pending_action->kind, vq::PendingAction::Kind::OpenFiles);
    EXPECT_EQ(app.files_to_open, (std::vector<vq::FileToOpen>{{cuisine, 0}}));
    EXPECT_EQ(app.project.name, "Changé");
}

// A scripted screenshot given a project file puts its scripted state once
// the project is open; a normal start, or a project that waits for the
// unsaved-changes question, applies nothing.
TEST_F(Frame, AScriptedScreenshotOfAGivenProjectAppliesItsVariablesOnceItIsOpen) {
    environment.set("VQ_WINDOW", "a_propos");
    environment.set("VQ_TAB", "face");
    const std::filesystem::path cuisine = project_file("Cuisine");
    const struct {
        bool screenshot, unsaved, applied;
    } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    for (const auto& c : cases) {
        vq::App state;
        if (c.screenshot) state.screenshot = "";
        state.project.name = "Démonstration";
        if (!c.unsaved) state.saved_project = state.project;
        vq::deliver_instance_message(*state.inbox, "[\"" + cuisine.string() + "\"]", {});
        vq::frame_update(state, 0);
        EXPECT_EQ(state.project.name, c.unsaved ? "Démonstration" : "Cuisine") << c.screenshot << c.unsaved;
        EXPECT_EQ(state.show_about_window, c.applied) << c.screenshot << c.unsaved;
        EXPECT_EQ(state.central_tab == vq::CentralTab::Front, c.applied) << c.screenshot << c.unsaved;
    }
}

TEST_F(Frame, WhatThePanelsChangedIsRecordedOnce) {
    const vq::LanguageOverride french(vq::Language::French);
    app.project.name = "Renommé";
    const std::uint64_t revision = app.edit_counter;
    vq::frame_update(app, 0);
    EXPECT_EQ(app.history.undo_steps().size(), 1u);
    EXPECT_EQ(app.history.undo_label(), "modifier le projet");
    EXPECT_EQ(app.edit_counter, revision + 1);
    vq::frame_update(app, 0);
    EXPECT_EQ(app.edit_counter, revision + 1);
}

TEST_F(Frame, TheSessionsOpenerTakesThePendingFilesWhenItIsPluggedIn) {
    std::vector<vq::FileToOpen> opened;
    app.hooks.open_files = [&](vq::App& state) {
        opened = std::move(state.files_to_open);
        state.files_to_open.clear();
    };
    vq::deliver_instance_message(*app.inbox, "[\"" + project_file("Salon").string() + "\"]", {});
    vq::frame_update(app, 0);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front().path.filename(), "Salon.quorde");
    EXPECT_EQ(app.project.name, "");
}

TEST_F(Frame, WorkPostedFromOtherThreadsRunsOnTheFrameInOrder) {
    int wakes = 0;
    app.work.set_wake([&] { ++wakes; });
    std::thread worker([&] {
        for (int i = 1; i <= 3; ++i) app.work.post([i](vq::App& state) { state.status_line += std::to_string(i); });
    });
    worker.join();
    EXPECT_EQ(wakes, 3);
    EXPECT_EQ(app.status_line, "");
    vq::frame_update(app, 0);
    EXPECT_EQ(app.status_line, "123");
    vq::frame_update(app, 0);
    EXPECT_EQ(app.status_line, "123");
}

TEST_F(Frame, AnAutomaticBackupFollowsAChangeAfterFortyFiveSeconds) {
    const std::filesystem::path backups = scratch.path() / "secours";
    app.backup_folder = backups;
    app.auto_backup = {app.edit_counter, 100.0};
    app.project.name = "Cuisine";

    // Unchanged: never a copy.
    EXPECT_FALSE(vq::run_automatic_backup(app, 200.0));
    ++app.edit_counter;
    EXPECT_DOUBLE_EQ(vq::seconds_until_frame_work(app, 120.0), 25.0);
    EXPECT_FALSE(vq::run_automatic_backup(app, 144.9));
    EXPECT_TRUE(vq::list_backup_copies(backups).empty());
    EXPECT_TRUE(vq::run_automatic_backup(app, 145.0));
    ASSERT_EQ(vq::list_backup_copies(backups).size(), 1u);
    EXPECT_EQ(vq::list_backup_copies(backups).front().reason, vq::BackupReason::Auto);
    EXPECT_EQ(app.auto_backup.counter, app.edit_counter);
    EXPECT_GT(vq::seconds_until_frame_work(app, 146.0), 1e6);

    // The next change waits 45 s from that copy.
    ++app.edit_counter;
    EXPECT_FALSE(vq::run_automatic_backup(app, 189.0));
    vq::frame_update(app, 190.0);
    EXPECT_EQ(vq::list_backup_copies(backups).size(), 2u);
}

// What moves the edit counter without changing the work (a language
// switch, a drag ending where it began) writes no copy: not of a project
// as its file holds it, nor again of work the last copy holds. A copy of
// the same work would push out the copies of real work, and offer after an
// interruption to restore what was never lost.
TEST_F(Frame, NoCopyOfWorkAlreadyKept) {
    const std::filesystem::path backups = scratch.path() / "secours";
    app.backup_folder = backups;
    app.auto_backup = {app.edit_counter, 0.0};
    ++app.edit_counter;
    EXPECT_FALSE(vq::run_automatic_backup(app, 100.0));
    EXPECT_TRUE(vq::list_backup_copies(backups).empty());
    EXPECT_GT(vq::seconds_until_frame_work(app, 100.0), 1e6);

    app.project.name = "Cuisine";
    vq::frame_update(app, 100.0);
    ASSERT_EQ(vq::list_backup_copies(backups).size(), 1u);
    ++app.edit_counter;
    vq::frame_update(app, 200.0);
    EXPECT_EQ(vq::list_backup_copies(backups).size(), 1u);
    // New work is copied as before.
    app.project.name = "Cuisine Martin";
    vq::frame_update(app, 300.0);
    EXPECT_EQ(vq::list_backup_copies(backups).size(), 2u);
}

// A restored project has no file and no copy of this session: a new
// interruption would offer nothing, the interrupted session's copy being
// older than this session.
TEST_F(Frame, ARestoredProjectIsBackedUpAgainAndOfferedAfterANewInterruption) {
    const vq::BackupAndJournalDirs folders{scratch.path() / "secours", scratch.path() / "journal"};
    const std::filesystem::path legacy = scratch.path() / "recuperation.quorde";
    ASSERT_TRUE(vq::store_session_marker(folders.backup, {1'000, std::nullopt, std::nullopt}));
    vq::Project lost;
    lost.name = "Perdu";
    ASSERT_TRUE(vq::write_backup_copy(folders.backup, lost, vq::BackupReason::Auto, 2'000));
    vq::start_session_recovery(app, folders, legacy, 10'000);
    app.auto_backup = {app.edit_counter, 100.0};
    ASSERT_TRUE(vq::restore_recovery(app));

    // Backed up at once as this session's own: the automatic backup has
    // nothing new to write, and an end without the normal one right after
    // the restore, before any automatic backup, loses nothing.
    EXPECT_FALSE(vq::run_automatic_backup(app, 145.0));
    // The window ends without its normal end: the next start offers the restored work.
    vq::Session next;
    vq::start_session_recovery(next, folders, legacy, vq::now_milliseconds());
    ASSERT_TRUE(next.recovery_offer);
    ASSERT_TRUE(vq::restore_recovery(next));
    EXPECT_EQ(next.project.name, "Perdu");
}

// A photo render that ends after the window last copied its progress (one of
// an empty project fails at once) is shown ended by the next frame: left to
// the next input, the window would go on showing it running, its message
// unseen.
TEST_F(Frame, ARenderThatEndedIsShownByTheNextFrameWithoutInput) {
    environment.set("VQ_RT_CPU", "1");
    app.view.view_rect = std::array<float, 4>{0, 0, 10, 10};
    app.render_window_open = true;
    vq::start_render_job(app, false);
    ASSERT_TRUE(app.render_window.job);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (vq::render_running(app.render_window) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(vq::render_running(app.render_window));
    EXPECT_EQ(vq::seconds_until_frame_work(app, 1000.0), 0.0);
    // Closed, the window has nothing to show of it.
    app.render_window_open = false;
    EXPECT_GT(vq::seconds_until_frame_work(app, 1000.0), 1e6);
    app.render_window_open = true;

    (void)vq::poll_render_job(app.render_window);
    ASSERT_TRUE(app.render_window.progress.finished);
    ASSERT_TRUE(app.render_window.progress.error);
    EXPECT_EQ(vq::error_message(*app.render_window.progress.error, vq::Language::French),
              "La scène est vide : rien à rendre.");
    EXPECT_GT(vq::seconds_until_frame_work(app, 1000.0), 1e6);
}

TEST_F(Frame, AWindowWithoutABackupFolderWritesNoCopy) {
    ++app.edit_counter;
    EXPECT_FALSE(vq::run_automatic_backup(app, 1000.0));
    EXPECT_GT(vq::seconds_until_frame_work(app, 1000.0), 1e6);
}

TEST_F(Frame, AFailedCopyIsTriedAgainLater) {
    // A file where the folder should be.
    std::ofstream(scratch.path() / "secours") << "";
    app.backup_folder = scratch.path() / "secours";
    app.project.name = "Cuisine";
    ++app.edit_counter;
    EXPECT_TRUE(vq::run_automatic_backup(app, 45.0));
    EXPECT_NE(app.auto_backup.counter, app.edit_counter);
    EXPECT_FALSE(vq::run_automatic_backup(app, 46.0));
    EXPECT_TRUE(vq::run_automatic_backup(app, 90.0));
}

TEST_F(Frame, OnlyTheFirstWindowStartsTheMcpServerAndAFailedStartIsNotRetried) {
    const vq::LanguageOverride french(vq::Language::French);
    app.mcp.enabled = true;
    app.mcp.port = vq::test::free_port();
    app.mcp.secondary_window = true;
    vq::run_mcp_server(app);
    EXPECT_EQ(app.mcp.server, nullptr);
    EXPECT_TRUE(app.mcp.start_failed);
    EXPECT_EQ(app.mcp.last_error, "Une autre fenêtre de Corvalinde est ouverte : elle seule fournit l'assistant IA. "
                                  "Cette fenêtre n'a pas de serveur IA.");
    EXPECT_LT(vq::test::connect_to(app.mcp.port), 0);
    vq::run_mcp_server(app);
    EXPECT_EQ(app.mcp.server, nullptr);

    // In the first window the frame starts it; a stop by the user holds.
    app.mcp.secondary_window = false;
    app.mcp.start_failed = false;
    app.mcp.last_error.clear();
    vq::run_mcp_server(app);
    ASSERT_NE(app.mcp.server, nullptr);
    const int connection = vq::test::connect_to(app.mcp.port);
    EXPECT_GE(connection, 0);
    if (connection >= 0) ::close(connection);
    app.mcp.enabled = false;
    vq::mcp::stop_mcp_server(app.mcp);
    vq::run_mcp_server(app);
    EXPECT_EQ(app.mcp.server, nullptr);
}

}  // namespace frame_update_test

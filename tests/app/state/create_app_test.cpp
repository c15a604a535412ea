/*
 * Runs the whole start-up through create_app and checks which project opens, whether the welcome
 * screen shows and what is written to disk. Settings, environment variables and files from earlier
 * runs are laid out first, since the start decides from them. The session marker links one start
 * to the next: a marker left behind, with a backup after it, leads to a recovery offer. The last
 * test builds the demonstration projects directly and checks their contents.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/shell/folders.h"
#include "app/state/app.h"
#include "app/state/create_app.h"
#include "app/state/demo_projects.h"
#include "format/display_steps.h"
#include "platform/folders.h"
#include "platform/test_environment.h"
#include "project/backups.h"
#include "project/session_marker.h"

namespace create_app_test {

namespace fs = std::filesystem;
using vq::test::ScopedEnvironment;
using vq::test::ScratchFolder;

class CreateApp : public ::testing::Test {
protected:
    // The saved French settings make the start independent of the machine's language, and the
    // three variables are cleared because they would change the project, the mode or the language
    // of the run.
    void SetUp() override {
        environment.set("LOCALAPPDATA", scratch.path().string());
        environment.set("QD_DOCUMENTS_DIR", (scratch.path() / "documents").string());
        for (const char* name : {"VQ_SHOT", "VQ_DEMO", "VQ_LANG"}) environment.unset(name);
        vq::Settings settings;
        settings.lang = vq::Language::French;
        vq::save_settings(settings);
    }
    // create_app changes these for the whole process, so they are put back for the tests that
    // follow.
    void TearDown() override {
        vq::set_documents_root(std::nullopt);
        vq::set_interface_language(vq::Language::French);
        vq::set_dimension_step(vq::DimStep::HalfMm);
        vq::set_cnc_step(vq::CncStep::TenthMm);
    }
    fs::path app_folder() const { return scratch.path() / "Corvalinde"; }
    fs::path marker() const { return app_folder() / "secours" / "session_ouverte"; }
    // Of the two times, 9'000'000 is the one that the session marker records.
    void create(vq::App& app, vq::StartupValues start = {}) { vq::create_app(app, start, 10.0, 9'000'000); }

    ScratchFolder scratch{"create-app"};
    ScopedEnvironment environment;
};

TEST_F(CreateApp, AFirstStartOpensANewProjectOnTheWelcomeScreen) {
    vq::App app;
    create(app);
    EXPECT_EQ(app.project.name, "Nouveau projet");
    EXPECT_FALSE(app.project_path);
    EXPECT_EQ(app.status_line, "Prêt.");
    EXPECT_FALSE(vq::has_unsaved_changes(app));
    EXPECT_TRUE(app.show_welcome);
    EXPECT_FALSE(app.recovery_offer);
    EXPECT_EQ(vq::read_previous_session_marker(marker().parent_path()),
              (vq::Drapeau{9'000'000, std::nullopt, std::nullopt}));
    // This file marks the first run as done, so that a later start is not taken for one.
    EXPECT_TRUE(fs::exists(app_folder() / "guide_vu"));
    // Nothing to migrate: both flags are recorded.
    EXPECT_TRUE(app.settings.folders_migrated);
    // Read back from disk, which shows that the flag was saved and not just set in memory.
    EXPECT_TRUE(vq::load_settings().ancien_nom_migre);
}

TEST_F(CreateApp, AnInterruptedSessionIsOfferedEvenWithoutTheWelcomeScreen) {
    vq::Settings settings = vq::load_settings();
    settings.show_home = false;
    vq::save_settings(settings);
    // Stands for an earlier run, so the welcome screen further down cannot be due to a first
    // start.
    std::ofstream(app_folder() / "guide_vu") << "1";
    {
        vq::App app;
        create(app);
        EXPECT_FALSE(app.show_welcome);  // neither a first run nor an offer
    }
    // That session never ended: its marker is still there, with a backup after it.
    vq::Project lost;
    lost.name = "perdu";
    // The order of the times matters: marker at 9'000'000, backup at 9'500'000, second start at
    // 9'900'000. A backup later than the marker is work that the interrupted session left behind.
    ASSERT_TRUE(vq::write_backup_copy(app_folder() / "secours", lost, vq::BackupReason::Auto, 9'500'000));
    vq::App app;
    vq::create_app(app, {}, 20.0, 9'900'000);
    ASSERT_TRUE(app.recovery_offer);
    ASSERT_TRUE(app.recovery_offer->offer.candidate);
    EXPECT_EQ(app.recovery_offer->offer.candidate->time, 9'500'000u);
    // The offer wins over show_home, which is still false in the saved settings.
    EXPECT_TRUE(app.show_welcome);
}

TEST_F(CreateApp, StartupFilesSkipTheWelcomeScreen) {
    vq::App app;
    // The file is never created here: its path among the start values is enough to skip the
    // screen.
    create(app, {false, {scratch.path() / "Cuisine.quorde"}, {}});
    EXPECT_FALSE(app.show_welcome);
}

TEST_F(CreateApp, ASecondWindowLeavesTheSessionMarkerAlone) {
    // A project in the outdated folder would make a first window offer the move, so its absence
    // below is due to the second window.
    fs::create_directories(app_folder() / "projets");
    std::ofstream(app_folder() / "projets" / "vieux.quorde") << "{}";
    vq::App app;
    create(app, {true, {}, {}});
    EXPECT_FALSE(fs::exists(marker()));
    EXPECT_FALSE(app.backup_folder);
    EXPECT_FALSE(app.folder_migration);
    EXPECT_FALSE(app.propose_file_association);
    EXPECT_FALSE(app.recovery_offer);
}

TEST_F(CreateApp, ScreenshotModeOpensTheDemonstrationKitchen) {
    environment.set("VQ_SHOT", "vue.png");
    vq::App app;
    create(app);
    EXPECT_EQ(app.project.name, "Cuisine de démonstration");
    EXPECT_EQ(app.screenshot, "vue.png");
    // A screenshot run must not leave a marker, which a later start could take for an interrupted
    // session, nor use up the first run.
    EXPECT_FALSE(fs::exists(marker()));
    EXPECT_FALSE(fs::exists(app_folder() / "guide_vu"));
}

TEST_F(CreateApp, TheDemonstrationAndLanguageOfTheEnvironment) {
    environment.set("VQ_DEMO", "formes");
    environment.set("VQ_LANG", "de");
    vq::App app;
    create(app);
    EXPECT_EQ(vq::interface_language(), vq::Language::German);
    EXPECT_EQ(app.project.name, vq::build_demo_project("formes", vq::MarketRegion::France)->name);

    environment.set("VQ_DEMO", "Formes");  // compared exactly
    environment.set("VQ_LANG", "xx");      // ignored
    // The language belongs to the process and the first App left it German, so it is put back
    // before the second start.
    vq::set_interface_language(vq::Language::French);
    vq::App other;
    create(other);
    EXPECT_EQ(vq::interface_language(), vq::Language::French);
    EXPECT_EQ(other.project.name, "Nouveau projet");
}

// The start-up notices are in the language of the run, which VQ_LANG gives
// over the one the settings keep.
TEST_F(CreateApp, TheStartNoticesAreInTheLanguageOfTheEnvironment) {
    vq::Settings settings;
    settings.lang = vq::Language::English;
    vq::save_settings(settings);
    environment.set("VQ_LANG", "fr");
    vq::StartupValues start;
    start.missing_startup_paths = {"absent.quorde"};
    vq::App app;
    create(app, start);
    EXPECT_EQ(vq::interface_language(), vq::Language::French);
    ASSERT_FALSE(app.notices.empty());
    EXPECT_TRUE(app.notices.front().text.starts_with("Fichier introuvable : absent.quorde"))
        << app.notices.front().text;
}

TEST_F(CreateApp, FilesOfOutdatedFoldersAreOfferedToMove) {
    fs::create_directories(app_folder() / "projets" / "client");
    std::ofstream(app_folder() / "projets" / "client" / "Salon.quorde") << "{}";
    std::ofstream(app_folder() / "projets" / "notes.txt") << "x";
    const fs::path former = scratch.path() / "documents" / "Garrowind" / "Rendus";
    fs::create_directories(former);
    std::ofstream(former / "vue.png") << "png";
    vq::App app;
    create(app);
    ASSERT_TRUE(app.folder_migration);
    const fs::path root = scratch.path() / "documents" / "Corvalinde";
    // The subfolder "client" is kept under the new root. The lists are compared in order: the
    // projects folder first, then the renders of the former documents folder.
    const std::vector<vq::FolderMove> expected = {
        {app_folder() / "projets" / "client" / "Salon.quorde", root / "Projets" / "client" / "Salon.quorde"},
        {app_folder() / "projets" / "notes.txt", root / "Projets" / "notes.txt"},
        {former / "vue.png", root / "Rendus" / "vue.png"},
    };
    EXPECT_EQ(app.folder_migration->moves, expected);
    // Only Salon.quorde counts as a project; notes.txt and vue.png are moved too but not counted.
    EXPECT_EQ(app.folder_migration->project_files, 1u);
    EXPECT_FALSE(app.settings.folders_migrated);  // asked again until the user answers
}

TEST(DemoProjects, EachValueBuildsItsProject) {
    const vq::LanguageOverride french(vq::Language::French);
    for (const char* wrong : {"l", "L ", "", "Vide"}) EXPECT_FALSE(vq::build_demo_project(wrong, vq::MarketRegion::France));

    const vq::Project l = *vq::build_demo_project("L", vq::MarketRegion::France);
    EXPECT_EQ(l.name, "Cuisine en L");
    ASSERT_EQ(l.cabinets.size(), 6u);
    EXPECT_EQ(l.cabinets[2].placement.position.x, 1750);
    EXPECT_EQ(l.cabinets[3].placement.rotation_y_deg, 90);
    ASSERT_EQ(l.plinths.size(), 1u);
    const vq::SimplePanel& end_panel = l.panels.back();
    EXPECT_EQ(end_panel.name, "Joue de finition");
    EXPECT_EQ(end_panel.position.x, 3100);
    // The end panel's id has to follow the largest one among the plinth and the other panels. The
    // loop stops one short of the end because the last panel is the end panel itself.
    std::uint32_t largest = l.plinths[0].id;
    for (std::size_t i = 0; i + 1 < l.panels.size(); ++i) largest = std::max(largest, l.panels[i].id);
    EXPECT_EQ(end_panel.id, largest + 1);
    EXPECT_GT(l.panels.size(), 1u);  // the worktop pieces

    const vq::Project deco = *vq::build_demo_project("deco", vq::MarketRegion::France);
    EXPECT_EQ(deco.name, "Cuisine décorée");
    EXPECT_FALSE(deco.decor.empty());
    EXPECT_EQ(deco.decor.back().rotation_y_deg, 180);

    const vq::Project drawn = *vq::build_demo_project("dessinee", vq::MarketRegion::France);
    ASSERT_TRUE(drawn.room);
    EXPECT_EQ(drawn.room->outline.size(), 7u);
    EXPECT_EQ(drawn.room->openings.size(), 3u);
    EXPECT_EQ(drawn.room->wall_colors.size(), 2u);

    const vq::Project samples = *vq::build_demo_project("materiaux", vq::MarketRegion::France);
    ASSERT_EQ(samples.cabinets.size(), 8u);
    EXPECT_EQ(samples.cabinets[6].materials.faces, "Verre fumé 6mm");
    // The samples stand in a row 620 apart, so the eighth, at index 7, is at 4340.
    EXPECT_EQ(samples.cabinets[7].placement.position.x, 620 * 7);
    EXPECT_EQ(samples.cabinets[7].name, "Meuble 8");

    // The market passed in has to reach the library's pricing, even for the project without
    // furniture.
    EXPECT_EQ(vq::build_demo_project("vide", vq::MarketRegion::Usa)->library.pricing.region, vq::MarketRegion::Usa);
    EXPECT_FALSE(vq::build_demo_project("piece", vq::MarketRegion::France)->cabinets.empty());
}

}  // namespace create_app_test

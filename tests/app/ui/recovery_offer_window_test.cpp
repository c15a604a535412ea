// The real program under a virtual display, started after a session that
// ended without closing: its marker names the last saved project, a file or
// a folder in its place, and the welcome screen's offer is read from the
// texts the window draws.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/ui/display_run.h"
#include "examples/demo_kitchens.h"
#include "platform/test_environment.h"
#include "project/backups.h"
#include "project/project_writer.h"

namespace recovery_offer_window_test {

// The saved project is offered to open again while it is a file; a folder
// left in its place is not: it was once offered, and opening it failed.
TEST(RecoveryOfferWindow, TheLastSavedProjectIsOfferedOnlyWhileItIsAFile) {
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "a folder" : "a file");
        vq::test::ScratchFolder work{folder ? "recovery_offer_folder" : "recovery_offer_file"};
        vq::test::ScopedEnvironment environment;
        vq::test::use_settled_user(environment, work.path(), false);
        const std::filesystem::path saved = work.path() / "Cuisine.quorde";
        if (folder) {
            std::filesystem::create_directories(saved);
        } else {
            ASSERT_TRUE(vq::write_project(vq::test::full_project(), saved));
        }
        const std::filesystem::path backups = work.path() / "app" / "Corvalinde" / "secours";
        std::filesystem::create_directories(backups);
        std::ofstream(backups / "session_ouverte") << R"({"debut":5,"projet":")" << saved.string() << R"("})";
        const std::map<std::string, std::string> values = vq::test::run_under_display(
            work.path(), vq::test::design_program(), {"Xvfb", "xdotool"}, vq::test::drawn_texts_prelude, R"sh(
open_focused
drawn "Conception"; rest
[ -n "$(starting "Ouvrir la dernière version enregistrée")" ] && echo "offered=yes"
end_run
)sh");
        ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
        EXPECT_EQ(vq::test::value_of(values, "offered"), folder ? "" : "yes");
    }
}

// A new project chosen on the welcome screen while it offers the work of an
// interrupted session: the offer goes on in the window "Récupération", its
// « Restaurer » there to be answered, rather than being dropped unseen.
TEST(RecoveryOfferWindow, ANewProjectChosenBesideTheOfferLeavesItInItsWindow) {
    vq::test::ScratchFolder work{"recovery_offer_new"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_settled_user(environment, work.path(), false);
    const std::filesystem::path backups = work.path() / "app" / "Corvalinde" / "secours";
    std::filesystem::create_directories(backups);
    std::ofstream(backups / "session_ouverte") << R"({"debut":5})";
    vq::Project lost = vq::demo_kitchen();
    lost.name = "Travail perdu";
    ASSERT_TRUE(vq::write_backup_copy(backups, lost, vq::BackupReason::Auto, 2'000));
    const std::map<std::string, std::string> values = vq::test::run_under_display(
        work.path(), vq::test::design_program(), {"Xvfb", "xdotool"}, vq::test::drawn_texts_prelude, R"sh(
open_focused
drawn "Restaurer" && echo "offered=yes"
# The card "Projet vide", by its line of its own (the tree behind the
# welcome screen names the empty project alike).
click_on "Une page blanche : ajoutez vos meubles un par un."; aside; rest
[ -z "$(window "##vq_accueil")" ] && echo "welcome=closed"
[ -n "$(window "Récupération")" ] && echo "window=shown"
[ -n "$(starting "Restaurer")" ] && echo "still_offered=yes"
end_run
)sh");
    ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    ASSERT_EQ(vq::test::value_of(values, "offered"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "welcome"), "closed");
    EXPECT_EQ(vq::test::value_of(values, "window"), "shown");
    EXPECT_EQ(vq::test::value_of(values, "still_offered"), "yes");
}

}  // namespace recovery_offer_window_test

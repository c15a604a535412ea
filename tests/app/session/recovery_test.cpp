/*
 * Checks what a session does at its start when the previous one did not end normally, and the
 * backup copies this relies on. A test sets up the remains of an earlier session (its marker,
 * backup copies, a crash report or a legacy file), then starts the recovery and looks at the
 * offer. The start puts its own marker in place of the one found, so a test that starts twice
 * leaves a new marker if it needs one. An offer lasts until it is restored, opened or dismissed;
 * times are passed in, which keeps ages and order fixed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <limits>

#include "app/session/pending_actions.h"
#include "app/session/project_files.h"
#include "app/session/recovery.h"
#include "app/session/session_fixture.h"
#include "examples/demo_kitchens.h"
#include "project/open_project.h"
#include "project/session_marker.h"

namespace recovery_test {

namespace fs = std::filesystem;
using vq::PendingAction;
using vq::test::SessionTest;

// Holds the folders a session writes to and the path of the legacy recovery file; tests fill them
// by hand before calling start.
class Recovery : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        folders = vq::backup_and_journal_dirs();
        // Created here because markers and copies are put in place before any recovery has
        // started.
        fs::create_directories(folders.backup);
        fs::create_directories(folders.journal);
        legacy = vq::app_data_dir() / "recuperation.quorde";
    }
    // The marker's values are, in order, the start of its session, its saved project if it had
    // one, and the time at which work was last given up.
    void leave_marker(const vq::Drapeau& marker) { ASSERT_TRUE(vq::store_session_marker(folders.backup, marker)); }
    // The copies share the same kitchen and differ by name, so the name found after a restore
    // tells which copy was loaded.
    vq::BackupCopy backup(const std::string& name, std::uint64_t time) {
        vq::Project project = vq::demo_kitchen();
        project.name = name;
        auto copy = vq::write_backup_copy(folders.backup, project, vq::BackupReason::Auto, time);
        // ASSERT_TRUE cannot be used here: it returns without a value, and this function has one
        // to return.
        EXPECT_TRUE(copy);
        return *copy;
    }
    void start(std::uint64_t now_ms) { vq::start_session_recovery(session, folders, legacy, now_ms); }

    vq::BackupAndJournalDirs folders;
    fs::path legacy;
};

TEST_F(Recovery, AStaleMarkerWithANewerBackupGivesTheOffer) {
    const fs::path saved = write_file(vq::demo_kitchen(), "Cuisine.quorde");
    // The session began at 1 000: the copy from 500 belongs to an earlier one, and the copy from 2
    // 000 is its own.
    leave_marker({1'000, saved.string(), std::nullopt});
    backup("avant", 500);  // older than the session: not offered
    const vq::BackupCopy newest = backup("perdu", 2'000);
    // The report's time is read from its file name, 3000; its content plays no part in the checks.
    std::ofstream(folders.journal / "erreur-3000.txt") << "crash";

    start(4'000'000);
    ASSERT_TRUE(session.recovery_offer);
    EXPECT_EQ(session.recovery_offer->offer.candidate, newest);
    ASSERT_TRUE(session.recovery_offer->offer.crash_report);
    EXPECT_EQ(session.recovery_offer->offer.crash_report->time, 3'000u);
    EXPECT_EQ(session.recovery_offer->offer.previous_project, saved);
    EXPECT_EQ(session.backup_folder, folders.backup);
    // This session's own marker now stands in the folder.
    EXPECT_EQ(vq::read_previous_session_marker(folders.backup), (vq::Drapeau{4'000'000, std::nullopt, std::nullopt}));

    const std::optional<vq::RecoveryNotice> notice = vq::recovery_notice(session, 4'000'000);
    ASSERT_TRUE(notice);
    // Even counted from the crash report at 3 000, 3 997 000 ms have passed, more than the 3 600
    // 000 of one hour and less than two.
    EXPECT_EQ(notice->headline, "Un projet n'a pas été enregistré (il y a 1 h).");
    EXPECT_EQ(notice->crash_line,
              "Le logiciel s'est arrêté sur une erreur interne. Journal : " + (folders.journal / "erreur-3000.txt").string());
    EXPECT_TRUE(notice->can_restore);
    // Possible because the marker names a saved file that still exists.
    EXPECT_TRUE(notice->can_open_saved);
    EXPECT_EQ(notice->dismiss_label, "Ignorer");

    session.show_welcome = true;
    ASSERT_TRUE(vq::restore_recovery(session));
    EXPECT_EQ(session.project.name, "perdu");
    // The restored work gets no path, although the saved project is known: a save asks for a name
    // rather than silently replacing the older version.
    EXPECT_FALSE(session.project_path);
    EXPECT_TRUE(vq::has_unsaved_changes(session));
    EXPECT_EQ(session.status_line, "Session interrompue restaurée (non enregistrée).");
    EXPECT_FALSE(session.recovery_offer);
    EXPECT_FALSE(session.show_welcome);
}

// Another project opened while the offer of an interrupted session shows on
// the welcome screen (a recent one, a new one) leaves the offer standing,
// now in the window "Récupération": only its own answers clear it, and the
// copy it offers would otherwise be lost to the pruning of the folder.
TEST_F(Recovery, OpeningAnotherProjectLeavesTheOfferInItsWindow) {
    const fs::path other = write_file(vq::demo_kitchen(), "Autre.quorde");
    leave_marker({1'000, std::nullopt, std::nullopt});
    const vq::BackupCopy lost = backup("perdu", 2'000);
    // The marker names no saved project, so the copy is all that is left of this work.
    start(10'000);
    ASSERT_TRUE(session.recovery_offer);
    session.show_welcome = true;
    ASSERT_TRUE(vq::open_project_path(session, other));
    ASSERT_TRUE(session.recovery_offer);
    EXPECT_EQ(session.recovery_offer->offer.candidate, lost);
    EXPECT_TRUE(session.recovery_in_window);
    // A second replacement does not clear the offer either; the dismissal below does.
    vq::new_project(session);
    ASSERT_TRUE(session.recovery_offer);
    vq::dismiss_recovery(session);
    EXPECT_FALSE(session.recovery_offer);
    EXPECT_FALSE(session.recovery_in_window);
}

// A write stopped by a kill leaves its temporary file: the start of the
// next session removes those of the folder's own names, and nothing else.
TEST_F(Recovery, TheStartRemovesTheTemporariesThatKilledWritesLeft) {
    const vq::BackupCopy copy = backup("gardé", 1'000);
    // Follows the pattern of a real copy, a time in 13 digits and a reason, with the suffix of an
    // unfinished write.
    const fs::path stale_copy = folders.backup / "secours-0000000002000-auto.quorde.tmp";
    const fs::path stale_marker = folders.backup / (std::string(vq::session_marker_name) + ".tmp");
    const fs::path other = folders.backup / "notes.txt.tmp";
    // Close to a copy's name, but with "x" where the time should be, so it is not recognised and
    // must stay.
    const fs::path unlike = folders.backup / "secours-x-auto.quorde.tmp";
    for (const fs::path& path : {stale_copy, stale_marker, other, unlike}) std::ofstream(path) << "{";
    start(3'000);
    EXPECT_FALSE(fs::exists(stale_copy));
    EXPECT_FALSE(fs::exists(stale_marker));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_TRUE(fs::exists(unlike));
    EXPECT_TRUE(fs::exists(copy.path));
}

TEST_F(Recovery, WorkGivenUpIsNotOffered) {
    // Work given up at 2 500 covers copies made up to then, so the one from 2 000 is not offered.
    leave_marker({1'000, std::nullopt, 2'500});
    backup("abandonné", 2'000);
    start(10'000);
    EXPECT_FALSE(session.recovery_offer);

    // Written again because the start above replaced the marker with its own. The copy from 3 000
    // was made after the work was given up, so it is offered.
    leave_marker({1'000, std::nullopt, 2'500});
    const vq::BackupCopy later = backup("repris", 3'000);
    start(20'000);
    ASSERT_TRUE(session.recovery_offer);
    EXPECT_EQ(session.recovery_offer->offer.candidate, later);
}

TEST_F(Recovery, ANormalEndLeavesNoMarkerAndNoOffer) {
    backup("fini", 2'000);
    // No marker is left here: a copy in the folder is not by itself a sign of an interrupted
    // session.
    start(10'000);
    EXPECT_FALSE(session.recovery_offer);
    EXPECT_FALSE(vq::recovery_notice(session, 10'000));
}

// Both answers replace the open project: unsaved work there is asked about
// first, as before every other command that replaces it.
TEST_F(Recovery, RestoringOrOpeningTheSavedVersionAsksAboutUnsavedWorkFirst) {
    const fs::path saved = write_file(vq::demo_kitchen(), "Cuisine.quorde");
    for (const PendingAction::Kind kind : {PendingAction::Kind::RestoreRecovery, PendingAction::Kind::OpenLastSaved}) {
        // Each pass rebuilds the interrupted session, since the previous one used up the offer and
        // replaced the marker.
        leave_marker({1'000, saved.string(), std::nullopt});
        backup("perdu", 2'000);
        start(10'000);
        ASSERT_TRUE(session.recovery_offer);
        // Set without being recorded: an edit still under way counts as unsaved work too.
        session.project.name = "Travail du jour";
        vq::request_action(session, PendingAction(kind));
        ASSERT_TRUE(session.pending_action);
        vq::answer_unsaved_changes(session, vq::UnsavedAnswer::Cancel, 20'000);
        EXPECT_EQ(session.project.name, "Travail du jour");
        // Cancelling keeps the offer as well as the work, so the same answer can be given again
        // below.
        ASSERT_TRUE(session.recovery_offer);
        vq::request_action(session, PendingAction(kind));
        vq::answer_unsaved_changes(session, vq::UnsavedAnswer::DontSave, 20'000);
        // The copy is named "perdu" while the saved file keeps the demo's own name, so the name
        // shows which of the two was opened.
        EXPECT_EQ(session.project.name,
                  kind == PendingAction::Kind::RestoreRecovery ? "perdu" : "Cuisine de démonstration");
        EXPECT_FALSE(session.recovery_offer);
    }
}

// Work given up for a file that then does not open stays on show, unsaved:
// an interruption after that offers it, although the answer marked every
// earlier backup copy as given up.
TEST_F(Recovery, WorkKeptByAnOpeningThatFailedIsOfferedAfterAnInterruption) {
    start(10'000);
    ASSERT_FALSE(session.recovery_offer);
    session.project.name = "Travail du jour";
    const fs::path damaged = scratch.path() / "Abîmé.quorde";
    std::ofstream(damaged) << "{ pas un projet";
    vq::request_file_opening(session, damaged);
    vq::answer_unsaved_changes(session, vq::UnsavedAnswer::DontSave, 20'000);
    ASSERT_EQ(session.project.name, "Travail du jour");

    // Nothing ended the first session, so its marker is still in the folder and this start treats
    // it as interrupted.
    start(30'000);
    ASSERT_TRUE(session.recovery_offer);
    ASSERT_TRUE(session.recovery_offer->offer.candidate);
    // The test writes no copy itself: the one found here was made by the session while it dealt
    // with the failed opening, after the project was renamed.
    EXPECT_EQ(vq::parse_project_file(session.recovery_offer->offer.candidate->path)->name, "Travail du jour");
}

TEST_F(Recovery, TheOpenSavedVersionAndDismissAnswers) {
    const fs::path saved = write_file(vq::demo_kitchen(), "Cuisine.quorde");
    leave_marker({1'000, saved.string(), std::nullopt});
    start(10'000);
    ASSERT_TRUE(session.recovery_offer);
    // At 70 000 both the earlier session's start (69 s ago) and this one's (60 s ago) give one
    // whole minute.
    const std::optional<vq::RecoveryNotice> notice = vq::recovery_notice(session, 70'000);
    ASSERT_TRUE(notice);
    // No copy was made, so there is nothing to restore; the saved file alone is enough for an
    // offer, and the last button then reads "Fermer".
    EXPECT_FALSE(notice->can_restore);
    EXPECT_EQ(notice->dismiss_label, "Fermer");
    EXPECT_EQ(notice->headline, "Un projet n'a pas été enregistré (il y a 1 min).");
    vq::open_last_saved_version(session);
    EXPECT_EQ(session.project_path, saved);
    EXPECT_FALSE(session.recovery_offer);

    leave_marker({1'000, saved.string(), std::nullopt});
    start(20'000);
    vq::dismiss_recovery(session);
    EXPECT_FALSE(session.recovery_offer);
}

TEST_F(Recovery, ALegacyRecoveryFileBecomesABackupAndTheOffer) {
    vq::Project project = vq::demo_kitchen();
    project.name = "ancienne récupération";
    ASSERT_TRUE(vq::write_project(project, legacy));
    start(50'000);
    // The file is removed once its content is in a backup copy, so the next start does not offer
    // it again.
    EXPECT_FALSE(fs::exists(legacy));
    ASSERT_TRUE(session.recovery_offer);
    ASSERT_TRUE(session.recovery_offer->offer.candidate);
    // The copy carries the time of this start, not that of the legacy file. The offer is made even
    // though no marker was left.
    EXPECT_EQ(session.recovery_offer->offer.candidate->time, 50'000u);
    ASSERT_TRUE(vq::restore_recovery(session));
    EXPECT_EQ(session.project.name, "ancienne récupération");
}

// An interrupted session that left a crash report but no copy of its own:
// the copy made from the legacy file is the one to restore.
TEST_F(Recovery, ALegacyFileIsTheCandidateWhenTheInterruptedSessionLeftNone) {
    leave_marker({1'000, std::nullopt, std::nullopt});
    std::ofstream(folders.journal / "erreur-3000.txt") << "crash";
    vq::Project project = vq::demo_kitchen();
    project.name = "ancienne récupération";
    ASSERT_TRUE(vq::write_project(project, legacy));
    start(50'000);
    ASSERT_TRUE(session.recovery_offer);
    ASSERT_TRUE(session.recovery_offer->offer.crash_report);
    ASSERT_TRUE(session.recovery_offer->offer.candidate);
    // The copy made at the start, 50 000, is later than the report at 3 000; both belong to the
    // same offer.
    EXPECT_EQ(session.recovery_offer->offer.candidate->time, 50'000u);
    ASSERT_TRUE(vq::restore_recovery(session));
    EXPECT_EQ(session.project.name, "ancienne récupération");
}

TEST_F(Recovery, AnUnreadableLegacyFileIsRemovedWithoutOffer) {
    std::ofstream(legacy) << "pas un projet";
    start(50'000);
    // Nothing can be recovered from it, so it is removed and no copy is made.
    EXPECT_FALSE(fs::exists(legacy));
    EXPECT_FALSE(session.recovery_offer);
    EXPECT_TRUE(vq::list_backup_copies(folders.backup).empty());
}

TEST_F(Recovery, ALegacyFileThatCannotBeCopiedIsKept) {
    ASSERT_TRUE(vq::write_project(vq::demo_kitchen(), legacy));
    if (::geteuid() == 0) {
        // The superuser writes into read-only folders: a file in the folder's
        // place stops the copy the same way.
        fs::remove_all(folders.backup);
        std::ofstream(folders.backup) << "occupé";
    } else {
        // Without write permission the folder can still be listed, but no file can be created in
        // it.
        fs::permissions(folders.backup, fs::perms::owner_read | fs::perms::owner_exec);
    }
    start(50'000);
    // Rights are given back before the checks, since files cannot be removed from a folder without
    // write permission when the scratch files are cleaned up.
    fs::permissions(folders.backup, fs::perms::owner_all);
    // The legacy file is the sole trace of that work, so it may go only after its copy has been
    // written.
    EXPECT_TRUE(fs::exists(legacy));
    EXPECT_FALSE(session.recovery_offer);
}

TEST_F(Recovery, AgesAreSaidInWholeUnits) {
    // Each unit is tried on both sides of its limit, and ages are rounded down. Hours run up to
    // 47, so days start at 2; 1 000 000 000 ms is 11.57 days and gives 11.
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "il y a moins d'une minute"}, {59'999, "il y a moins d'une minute"}, {60'000, "il y a 1 min"},
        {3'599'999, "il y a 59 min"},     {3'600'000, "il y a 1 h"},             {172'799'999, "il y a 47 h"},
        {172'800'000, "il y a 2 jours"},  {1'000'000'000, "il y a 11 jours"},
    };
    for (const auto& [age, text] : cases) EXPECT_EQ(vq::recovery_age_text(age), text) << age;
}

TEST_F(Recovery, BackupsBeforeARiskyOperation) {
    // Set by hand, because no recovery is started in this test and the backup needs a folder.
    session.backup_folder = folders.backup;
    vq::backup_before_operation(session, vq::BackupReason::Extension, 7'000);
    EXPECT_TRUE(vq::list_backup_copies(folders.backup).empty());  // a project without file

    session.project_path = write_file(session.project, "Projet.quorde");
    vq::backup_before_operation(session, vq::BackupReason::Extension, 7'000);
    const std::vector<vq::BackupCopy> copies = vq::list_backup_copies(folders.backup);
    ASSERT_EQ(copies.size(), 1u);
    // The time is padded to 13 digits, so 7 000 becomes 0000000007000 and copies sorted by name
    // are also sorted by time. The reason ends the name.
    EXPECT_EQ(copies[0].path.filename(), "secours-0000000007000-extension.quorde");

    // A path through a regular file cannot be created by any user, so this fails for the superuser
    // too.
    session.backup_folder = scratch.path() / "Projet.quorde" / "dessous";  // a file stands in the way
    vq::backup_before_operation(session, vq::BackupReason::Marche, 8'000);
    ASSERT_EQ(session.notices.size(), 1u);
    EXPECT_TRUE(session.notices[0].text.starts_with("Sauvegarde de secours impossible avant l'opération : "))
        << session.notices[0];

    // The writer's refusal is a whole sentence, shown once behind the lead.
    session.backup_folder = folders.backup;
    // An infinite value makes the writer refuse the project itself, this time with a folder that
    // works.
    session.project.library.edge_trim = std::numeric_limits<double>::infinity();
    vq::backup_before_operation(session, vq::BackupReason::Marche, 9'000);
    // Notices add up, so the first failure is still in the list and the new one comes second.
    ASSERT_EQ(session.notices.size(), 2u);
    EXPECT_EQ(session.notices[1].text,
              "Sauvegarde de secours impossible avant l'opération : Enregistrement refusé : la valeur de "
              "library.edge_trim n'est pas un nombre fini ; le fichier ne pourrait pas être relu. Corrigez cette "
              "valeur.");
}

TEST_F(Recovery, ACopyTheReaderRefusesIsNotRestoredAndSaysWhyOnce) {
    leave_marker({1'000, std::nullopt, std::nullopt});
    const vq::BackupCopy copy = backup("perdu", 2'000);
    start(4'000'000);
    ASSERT_TRUE(session.recovery_offer);
    session.project.name = "en cours";
    // Enlarged after the offer was made: the start saw a good copy, and the restore has to find
    // out for itself that it can no longer be read.
    fs::resize_file(copy.path, 250u << 20);
    EXPECT_FALSE(vq::restore_recovery(session));
    EXPECT_EQ(session.status_line,
              "Récupération impossible : Fichier de 250 Mo : un projet Corvalinde ne dépasse pas 200 Mo. Ce fichier "
              "n'est pas un projet ou il est endommagé.");
    // The copy is read before the open project is replaced, so a refusal leaves the current work
    // in place.
    EXPECT_EQ(session.project.name, "en cours");
}

}  // namespace recovery_test

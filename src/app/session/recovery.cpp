/*
 * Carries the work of an interrupted session over to the next one. At start, the previous marker,
 * the backup folder and any legacy file are turned into an offer held in `session.recovery_offer`.
 * The notice is computed afresh from that offer, and restoring, opening the saved version or
 * dismissing each take it away. Copies are written while the session runs or ends only if
 * `session.backup_folder` is set, which the start-up checks do.
 */
#include "app/session/recovery.h"

#include <algorithm>
#include <utility>

#include "app/session/project_files.h"
#include "format/language.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "project/open_project.h"
#include "project/session_marker.h"

namespace vq {

void backup_before_operation(Session& session, BackupReason reason, std::uint64_t now) {
    if (!session.backup_folder || !session.project_path) return;
    if (auto copy = write_backup_copy(*session.backup_folder, session.project, reason, now); !copy) {
        notify(session,
               translate_and_fill("Sauvegarde de secours impossible avant l'opération : {}",
                                  {error_message_text(copy.error())}),
               NoticeKind::failure);
    }
}

void start_session_recovery(Session& session, const BackupAndJournalDirs& folders,
                            const std::filesystem::path& legacy_file, std::uint64_t now) {
    session.backup_folder = folders.backup;
    remove_stale_backup_temporaries(folders.backup);
    // Must come before the new marker is stored in the same folder, or this session would read its
    // own marker as the previous one's.
    const std::optional<Drapeau> previous = read_previous_session_marker(folders.backup);
    (void)store_session_marker(folders.backup, Drapeau{now, std::nullopt, std::nullopt});
    std::optional<RecoveryOffer> offer;
    if (previous) {
        RecoveryOffer found = find_recovery_offer(*previous, folders.backup, folders.journal);
        if (found.candidate || found.crash_report || found.previous_project) offer = std::move(found);
    }
    // The legacy file's copy is what can be restored when the interrupted
    // session left no copy of its own, even when it left a crash report or
    // a saved project to name.
    if (std::optional<BackupCopy> adopted = adopt_old_recovery_file(legacy_file, folders.backup, now)) {
        // An empty offer is made just to carry the adopted copy; a copy left by the interrupted
        // session itself keeps its place.
        if (!offer) offer = RecoveryOffer{};
        if (!offer->candidate) offer->candidate = std::move(adopted);
    }
    if (offer) session.recovery_offer = Recovery{std::move(*offer), now};
}

// Unlike `backup_before_operation`, this also covers a project that has no file yet. The
// interrupted mark is set even when the copy could not be written.
void keep_unsaved_work_at_end(Session& session, std::uint64_t now) {
    if (!session.backup_folder || !has_unsaved_changes(session)) return;
    (void)write_backup_copy(*session.backup_folder, session.project, BackupReason::Auto, now);
    session.ends_interrupted = true;
}

// Each division drops the remainder, so 3 599 999 ms gives 59 min. Hours run up to 47: 172 800 000
// ms, which is 48 h, already reads "il y a 2 jours", so the plural form never meets a 1.
std::string recovery_age_text(std::uint64_t age_ms) {
    if (age_ms < 60'000) return std::string(translate("il y a moins d'une minute", current_language()));
    if (age_ms < 3'600'000) return translate_and_fill("il y a {} min", {std::to_string(age_ms / 60'000)});
    if (age_ms < 172'800'000) return translate_and_fill("il y a {} h", {std::to_string(age_ms / 3'600'000)});
    return translate_and_fill("il y a {} jours", {std::to_string(age_ms / 86'400'000)});
}

std::optional<RecoveryNotice> recovery_notice(const Session& session, std::uint64_t now) {
    if (!session.recovery_offer) return std::nullopt;
    const RecoveryOffer& offer = session.recovery_offer->offer;
    // The age of the last trace the session left: its backup, else its crash
    // report, else the moment the offer was made.
    std::uint64_t moment = session.recovery_offer->now;
    if (offer.candidate) {
        moment = offer.candidate->time;
    } else if (offer.crash_report) {
        moment = offer.crash_report->time;
    }
    RecoveryNotice notice;
    // The times are unsigned: for a trace dated after `now`, as when the clock was set back, the
    // subtraction would wrap to an enormous age. It counts as 0 instead.
    notice.headline =
        translate_and_fill("Un projet n'a pas été enregistré ({}).", {recovery_age_text(now > moment ? now - moment : 0)});
    if (offer.crash_report) {
        notice.crash_line = translate_and_fill("Le logiciel s'est arrêté sur une erreur interne. Journal : {}",
                                               {offer.crash_report->path.string()});
    }
    notice.can_restore = offer.candidate.has_value();
    notice.can_open_saved = offer.previous_project.has_value();
    notice.dismiss_label = translate(offer.candidate ? "Ignorer" : "Fermer", current_language());
    notice.dismiss_hint =
        translate("La sauvegarde reste dans le dossier de secours (5 dernières conservées).", current_language());
    return notice;
}

bool restore_recovery(Session& session) {
    if (!session.recovery_offer || !session.recovery_offer->offer.candidate) return false;
    // Copied, not referenced: the path lives in the offer, which the next line destroys.
    const std::filesystem::path path = session.recovery_offer->offer.candidate->path;
    session.recovery_offer.reset();
    session.recovery_in_window = false;
    session.show_welcome = false;
    CoreResult<Project> restored = parse_project_file(path);
    if (!restored) {
        set_status(session, translate_and_fill("Récupération impossible : {}", {error_message_text(restored.error())}),
                   NoticeKind::failure);
        return false;
    }
    replace_open_project(session, std::move(*restored), std::nullopt,
                         std::string(translate("Session interrompue restaurée (non enregistrée).", current_language())));
    // Must follow the replacement, which makes the project its own saved state and would leave the
    // restored work looking saved.
    session.modified = true;
    // The copy it came from belongs to the interrupted session, which a new
    // interruption no longer offers.
    back_up_open_work_now(session);
    return true;
}

void back_up_open_work_now(Session& session) {
    if (session.backup_folder && write_backup_copy(*session.backup_folder, session.project, BackupReason::Auto)) {
        session.auto_backup.counter = session.edit_counter;
        session.auto_backup.revision = session.history.revision();
    } else {
        // Without a backup folder, or when the copy fails, the counter steps back instead of
        // taking the edit counter's value: at 7 for both, it becomes 6, and the work still counts
        // as not backed up.
        --session.auto_backup.counter;
    }
}

void open_last_saved_version(Session& session) {
    if (!session.recovery_offer || !session.recovery_offer->offer.previous_project) return;
    const std::filesystem::path path = *session.recovery_offer->offer.previous_project;
    session.recovery_offer.reset();
    session.recovery_in_window = false;
    session.show_welcome = false;
    open_project_path(session, path);
}

void dismiss_recovery(Session& session) {
    session.recovery_offer.reset();
    session.recovery_in_window = false;
}

}  // namespace vq

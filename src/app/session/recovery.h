#pragma once
// Nothing of the user's work is lost to a crash or a risky operation: backup
// copies before such operations, the session marker read and rewritten at
// start, the offer to restore the work of an interrupted session, and its
// answers.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/session/session.h"
#include "app/shell/folders.h"
#include "project/backups.h"

namespace vq {

// Before a risky operation: when the window keeps a backup folder and the open
// project has a file, writes a backup copy of it named with the reason; a
// failure posts "Sauvegarde de secours impossible avant l'opération : {}".
// The caller goes on in every case.
void backup_before_operation(Session& session, BackupReason reason, std::uint64_t now = now_milliseconds());

// The start-up checks of the first window at `now` (milliseconds since 1970):
// the previous session's marker is read and a new one written; when the
// previous session did not end normally, the offer holds its newest backup
// not given up, its newest crash report and its project file when that still
// exists. A legacy recovery file that opens as a project becomes a backup
// copy (and the offer, when there is none yet) and is then deleted; one that
// does not open is deleted; one that cannot be copied is kept for the next
// start. The backup folder becomes the session's.
void start_session_recovery(Session& session, const BackupAndJournalDirs& folders,
                            const std::filesystem::path& legacy_file, std::uint64_t now);

// The window ends with unsaved changes that the user did not give up: on a
// termination signal, or on a second close request while the unsaved-changes
// question is still unanswered. In the first window the project is written
// as a backup copy (a failure is ignored) and the session ends interrupted,
// so that the next start offers the work back. Without unsaved changes (none
// made, saved, or given up with "Ne pas enregistrer") nothing happens.
void keep_unsaved_work_at_end(Session& session, std::uint64_t now = now_milliseconds());

// "il y a moins d'une minute", "il y a {} min", "il y a {} h", "il y a {} jours",
// translated, whole units.
std::string recovery_age_text(std::uint64_t age_ms);

// What the recovery notice shows.
struct RecoveryNotice {
    std::string headline;                   // "Un projet n'a pas été enregistré (il y a 3 min)."
    std::optional<std::string> crash_line;  // the crash report's path
    bool can_restore = false;               // "Restaurer"
    bool can_open_saved = false;            // "Ouvrir la dernière version enregistrée"
    std::string dismiss_label;              // "Ignorer", or "Fermer" without a backup
    std::string dismiss_hint;
};
// None when there is no offer.
std::optional<RecoveryNotice> recovery_notice(const Session& session, std::uint64_t now);

// "Restaurer": the backup becomes the open project, without file and unsaved
// ("Session interrompue restaurée (non enregistrée)." or "Récupération
// impossible : {}"); the offer is cleared and the welcome screen hidden.
// Whether it was restored.
bool restore_recovery(Session& session);
// The open project backed up at once as this session's own work, or else by
// the next automatic backup: for work that no backup copy written until now
// may stand for.
void back_up_open_work_now(Session& session);
// "Ouvrir la dernière version enregistrée": the session's project file opened.
void open_last_saved_version(Session& session);
// "Ignorer" / "Fermer": the offer is cleared; the backups stay.
void dismiss_recovery(Session& session);

}  // namespace vq

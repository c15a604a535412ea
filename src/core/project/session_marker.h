#pragma once
// The session marker: a small record in the backup folder that lives while
// the first window runs. Found at the next start, it tells that the previous
// session was interrupted, which project it had open, and which backup
// copies of that session may be offered for recovery.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "json/from.h"
#include "json/json_out.h"
#include "project/backups.h"
#include "project/core_error.h"

namespace vq {

struct Drapeau {
    std::uint64_t debut = 0;               // when the marker was first written in the session
    std::optional<std::string> projet;     // the open project's file; none for a project without file
    std::optional<std::uint64_t> abandon;  // unsaved work up to this moment was given up

    bool operator==(const Drapeau&) const = default;
};

// One crash report of the crash journal folder.
struct CrashReport {
    std::uint64_t time = 0;  // from its file name
    std::filesystem::path path;

    bool operator==(const CrashReport&) const = default;
};

// The marker's file in the backup folder.
inline constexpr std::string_view session_marker_name = "session_ouverte";

// Writes the marker as compact JSON to a temporary file of the folder (made
// with its parents when missing), then moves it over the marker. A project
// path that is not valid UTF-8 cannot be written as JSON: an empty marker is
// written in its place, which the next start reads as unparsable.
CoreResult<void> store_session_marker(const std::filesystem::path& folder, const Drapeau& marker);

// The marker's text, by the record readers' rules (object or array form).
JsonResult<Drapeau> parse_session_marker(std::string_view bytes);

// Records the open project's file (none for a project without file). Best
// effort: every failure is ignored.
void set_session_project(const std::filesystem::path& folder, const std::optional<std::filesystem::path>& project,
                         std::uint64_t now = now_milliseconds());

// Records that the user gives up the unsaved work of this session now: every
// backup copy written until now counts as given up. Best effort.
void write_session_marker(const std::filesystem::path& folder, std::uint64_t now = now_milliseconds());

// Deletes the marker at the normal exit; a failure is ignored.
void remove_session_marker(const std::filesystem::path& folder);

// At start-up, before a new marker is written: the marker that the previous
// session left, none when there is no marker file. A marker that cannot be
// read or parsed counts as a session that began at 0, so that every backup
// copy may be offered.
std::optional<Drapeau> read_previous_session_marker(const std::filesystem::path& folder);

// One entry of the crash journal folder when it is a crash report
// ("erreur-<milliseconds>.txt") written at or after `threshold`.
std::optional<CrashReport> crash_report_since(const std::filesystem::directory_entry& entry, std::uint64_t threshold);

// What the start-up can offer after an interrupted session.
struct RecoveryOffer {
    std::optional<BackupCopy> candidate;                    // the newest copy of that session not given up
    std::optional<std::filesystem::path> previous_project;  // its project file, when it still exists
    std::optional<CrashReport> crash_report;                // its latest crash report

    bool operator==(const RecoveryOffer&) const = default;
};

// The offer that the previous session's marker gives, from the copies of the
// backup folder and the reports of the crash journal folder.
RecoveryOffer find_recovery_offer(const Drapeau& previous, const std::filesystem::path& backup_folder,
                                  const std::filesystem::path& journal_folder);

}  // namespace vq

namespace vq::json {

bool read_value(ValueIn& in, Drapeau& out);
// Keys in the order `debut`, `projet`, `abandon`; a missing value as null.
void write_value(JsonOut& out, const Drapeau& in);

}  // namespace vq::json

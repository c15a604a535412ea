#pragma once
// The rolling backup copies of the open project in the backup folder: whole
// project files named after the moment they were written and the reason, of
// which the five newest are kept, so that work can be restored after an
// interrupted session or a risky operation.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "project/core_error.h"

namespace vq {

struct Project;

// A moment as stored in file names and the session marker: milliseconds
// since 1 January 1970 UTC; a clock that reads earlier gives 0.
std::uint64_t milliseconds_since_1970(std::chrono::system_clock::time_point moment);
std::uint64_t now_milliseconds();

// The moment written in a backup or crash report name: an optional "+" then
// decimal digits (leading zeros allowed) of at most 64 bits; none otherwise.
std::optional<std::uint64_t> moment_from_text(std::string_view text);

// Why a copy was written, as the word in its name.
enum class BackupReason : std::uint8_t { Auto, Marche, Remplacement, Extension, Panique, Devise };

// "auto", "marche", "remplacement", "extension", "panique", "devise".
std::string_view backup_reason_word(BackupReason reason);

struct BackupCopy {
    std::filesystem::path path;
    std::uint64_t time = 0;  // milliseconds since 1970, from the file name
    BackupReason reason = BackupReason::Auto;

    bool operator==(const BackupCopy&) const = default;
};

// How many copies the folder keeps, all reasons together.
inline constexpr std::size_t kept_backup_copies = 5;

// Writes the project as "secours-<time>-<reason>.quorde" (the time zero-padded
// to 13 digits) through a temporary file, then deletes every copy beyond the
// five newest. The time is `now`, raised above the newest existing copy so
// that each copy is strictly later than the others even when the clock went
// back. Errors: creating the folder, or writing the project (nothing is then
// pruned); failures to delete old copies are ignored.
CoreResult<BackupCopy> write_backup_copy(const std::filesystem::path& folder, const Project& project,
                                         BackupReason reason, std::uint64_t now = now_milliseconds());

// The copies in the folder, newest first (equal times in the folder's order).
// Other files, temporary files and unreadable names are left out; a missing
// or unreadable folder gives none.
std::vector<BackupCopy> list_backup_copies(const std::filesystem::path& folder);

// Removes what writes into the folder leave when the program is stopped
// during them: the temporary file of a copy ("secours-….quorde.tmp") or of
// the session marker. Other files stay. Only the window that writes the
// copies calls it, at its start, when none of its own writes can be running.
void remove_stale_backup_temporaries(const std::filesystem::path& folder);

// The recovery file that earlier versions left in the application folder,
// turned into an `auto` copy when it opens as a project; the file is deleted
// either way. None when there was no such file or it could not be kept.
std::optional<BackupCopy> adopt_old_recovery_file(const std::filesystem::path& recovery_file,
                                                  const std::filesystem::path& folder,
                                                  std::uint64_t now = now_milliseconds());

}  // namespace vq

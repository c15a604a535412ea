/*
 * Keeps a rolling set of project files in a folder, with the file names as the sole record of when
 * and why each was written. `copy_name` builds a name and `copy_of_path` reads it back, so the two
 * must agree: a name the reader refuses is neither listed nor pruned. Writing a copy lists the
 * folder to pick a time, saves the project, then lists again to prune. Nothing is remembered
 * between calls; the folder is read afresh each time.
 */
#include "project/backups.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "json/utf8.h"
#include "project/open_project.h"
#include "project/project_writer.h"
#include "project/session_marker.h"

namespace vq {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view copy_prefix = "secours-";
constexpr std::string_view copy_suffix = ".quorde";

// Indexed by the value of `BackupReason`, so the order here must stay that of the enum.
constexpr std::string_view reason_words[] = {"auto", "marche", "remplacement", "extension", "panique", "devise"};

// "secours-", the time zero-padded to 13 digits, "-", the reason, ".quorde".
std::string copy_name(std::uint64_t time, BackupReason reason) {
    // Time 1234 with reason `Auto` gives "secours-0000000001234-auto.quorde". A time of more than
    // 13 digits is written whole, never cut.
    std::string digits = std::to_string(time);
    if (digits.size() < 13) digits.insert(0, 13 - digits.size(), '0');
    std::string name(copy_prefix);
    name += digits;
    name += '-';
    name += backup_reason_word(reason);
    name += copy_suffix;
    return name;
}

// Any word but the four others, "auto" included, stands for `auto`.
BackupReason reason_of_word(std::string_view word) {
    // Starts at 1 because index 0, "auto", is already the fallback below.
    for (std::size_t i = 1; i < std::size(reason_words); ++i) {
        if (word == reason_words[i]) return static_cast<BackupReason>(i);
    }
    return BackupReason::Auto;
}

std::optional<BackupCopy> copy_of_path(const fs::path& path) {
    const std::string name = path.filename().string();
    // The length test keeps prefix and suffix from sharing characters, and the subtraction below
    // from wrapping: a name needs at least 8 + 7 = 15 bytes.
    if (!is_valid_utf8(name) || name.size() < copy_prefix.size() + copy_suffix.size() ||
        !name.starts_with(copy_prefix) || !name.ends_with(copy_suffix)) {
        return std::nullopt;
    }
    const std::string_view middle =
        std::string_view(name).substr(copy_prefix.size(), name.size() - copy_prefix.size() - copy_suffix.size());
    // The first dash ends the time, so later ones belong to the reason: "5-x-y" reads as time 5
    // and the unknown word "x-y", hence `Auto`.
    const std::size_t dash = middle.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const auto time = moment_from_text(middle.substr(0, dash));
    if (!time) return std::nullopt;
    return BackupCopy{path, *time, reason_of_word(middle.substr(dash + 1))};
}

}  // namespace

std::uint64_t milliseconds_since_1970(std::chrono::system_clock::time_point moment) {
    const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count();
    // Clamped before the cast, since a negative count would wrap to a huge unsigned time.
    return since < 0 ? 0 : static_cast<std::uint64_t>(since);
}

std::uint64_t now_milliseconds() { return milliseconds_since_1970(std::chrono::system_clock::now()); }

std::optional<std::uint64_t> moment_from_text(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, as the product itself could wrap. With `value` at
        // 1844674407370955161, a digit 5 just reaches UINT64_MAX and passes; a digit 6 is refused.
        if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

std::string_view backup_reason_word(BackupReason reason) { return reason_words[static_cast<std::size_t>(reason)]; }

CoreResult<BackupCopy> write_backup_copy(const fs::path& folder, const Project& project, BackupReason reason,
                                         std::uint64_t now) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return std::unexpected(CoreError{CoreError::Io{error, "création du dossier des sauvegardes"}});

    std::uint64_t time = now;
    // The list is newest first, so its front holds the highest time. With `now` at 1000 and a
    // newest copy at 1500, the new one gets 1501.
    if (const auto existing = list_backup_copies(folder); !existing.empty()) {
        time = std::max(now, existing.front().time + 1);
    }
    BackupCopy copy{folder / copy_name(time, reason), time, reason};
    if (auto written = write_project(project, copy.path); !written) return std::unexpected(std::move(written.error()));

    // Listed again so that the new copy counts among those kept. Its time is above the earlier
    // ones, which puts it at the front, out of reach of the pruning.
    const auto copies = list_backup_copies(folder);
    FilesFreedLater oldest;
    for (std::size_t i = kept_backup_copies; i < copies.size(); ++i) {
        oldest.hold(copies[i].path);
        // A copy that can't be deleted stays listed, so the next write tries it again.
        std::error_code ignored;
        fs::remove(copies[i].path, ignored);
    }
    return copy;
}

std::vector<BackupCopy> list_backup_copies(const fs::path& folder) {
    std::vector<BackupCopy> copies;
    std::error_code error;
    // A failed opening or step sets `error` and ends the loop; what was found before it is still
    // returned.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (auto copy = copy_of_path(it->path())) copies.push_back(std::move(*copy));
    }
    std::ranges::stable_sort(copies, std::ranges::greater{}, &BackupCopy::time);
    return copies;
}

void remove_stale_backup_temporaries(const fs::path& folder) {
    constexpr std::string_view temporary_suffix = ".tmp";
    // Gathered first and deleted afterwards, because removing entries during the walk could affect
    // what the iterator still visits.
    std::vector<fs::path> stale;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        const std::string name = path.filename().string();
        if (!name.ends_with(temporary_suffix)) continue;
        // Without ".tmp" the name must pass the same test as a finished copy, or be the session
        // marker's: "notes.tmp" is left alone.
        const fs::path written = path.parent_path() / name.substr(0, name.size() - temporary_suffix.size());
        if (written.filename() == session_marker_name || copy_of_path(written)) {
            stale.push_back(path);
        }
    }
    for (const fs::path& path : stale) {
        std::error_code ignored;
        fs::remove(path, ignored);
    }
}

std::optional<BackupCopy> adopt_old_recovery_file(const fs::path& recovery_file, const fs::path& folder,
                                                  std::uint64_t now) {
    std::error_code error;
    // The link itself is looked at, not its target, so a dangling link counts as present. A status
    // that can't be read counts as absent.
    if (!fs::exists(fs::symlink_status(recovery_file, error))) return std::nullopt;
    std::optional<BackupCopy> adopted;
    bool keep_file = false;
    if (auto project = parse_project_file(recovery_file)) {
        if (auto copy = write_backup_copy(folder, *project, BackupReason::Auto, now)) {
            adopted = std::move(*copy);
        } else {
            // The file is the only trace of that work until a copy holds it.
            keep_file = true;
        }
    }
    // Reached with the file either saved as a copy or unreadable as a project; a failed removal
    // doesn't change the result.
    if (!keep_file) fs::remove(recovery_file, error);
    return adopted;
}

}  // namespace vq

/*
 * Keeps a small JSON marker in a folder while a session is open, and works out from a marker left
 * behind what can be offered for recovery. Updates read the marker on disk, change one member and
 * store it again, so the start time and the other members carry over. At a later start,
 * `read_previous_session_marker` tells whether a marker remained, and `find_recovery_offer` uses
 * its times to choose a backup copy, a crash report and the project to open again.
 */
#include "project/session_marker.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "json/record.h"
#include "json/utf8.h"
#include "regular_file.h"

namespace vq::json {

namespace {

constexpr auto drapeau_fields =
    record<Drapeau>("Drapeau", required<&Drapeau::debut>("debut"), optional<&Drapeau::projet>("projet"),
                    optional<&Drapeau::abandon>("abandon"));

}  // namespace

bool read_value(ValueIn& in, Drapeau& out) { return drapeau_fields.read(in, out); }
void write_value(JsonOut& out, const Drapeau& in) { drapeau_fields.write(out, in); }

}  // namespace vq::json

namespace vq {

namespace {

namespace fs = std::filesystem;

CoreError io_error(std::error_code code) { return CoreError{CoreError::Io{code}}; }

// The compact JSON of the marker; none when the path cannot be JSON text.
std::optional<std::string> marker_text(const Drapeau& marker) {
    // A path may hold bytes that are not UTF-8, which JSON text cannot carry; `projet` is the one
    // member checked for it.
    if (marker.projet && !is_valid_utf8(*marker.projet)) return std::nullopt;
    json::JsonOut out(json::JsonOut::Layout::Compact);
    json::write_value(out, marker);
    return out.take();
}

// A marker is a line of JSON: a larger file is no marker.
constexpr std::uint64_t marker_size_limit = 1 << 20;

// Only a regular file: a folder in the marker's place would end the program
// at its start, a FIFO would hold it there.
std::optional<std::string> read_whole_file(const fs::path& path) { return regular_file_text(path, marker_size_limit); }

// The marker on disk, or a fresh one when there is none that can be read.
Drapeau current_marker(const fs::path& folder, std::uint64_t now) {
    // Keeping the stored `debut` matters: it is the lower limit for copies and reports later, and
    // taking `now` at each update would leave out those made earlier in the session.
    if (const auto bytes = read_whole_file(folder / session_marker_name)) {
        if (auto marker = parse_session_marker(*bytes)) return std::move(*marker);
    }
    return Drapeau{.debut = now, .projet = std::nullopt, .abandon = std::nullopt};
}

}  // namespace

CoreResult<void> store_session_marker(const fs::path& folder, const Drapeau& marker) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return std::unexpected(io_error(error));

    // Without a text, an empty file is stored. It does not parse, but its presence still tells the
    // next start that a marker remained.
    const std::string text = marker_text(marker).value_or(std::string());
    const fs::path target = folder / session_marker_name;
    fs::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) return std::unexpected(io_error(std::error_code(errno, std::system_category())));
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closed before the check, since buffered bytes may reach the disk only now and a full
        // disk would show here. The rename must not put a short file over the good marker.
        file.close();
        if (!file) return std::unexpected(io_error(std::make_error_code(std::errc::io_error)));
    }
    fs::rename(temporary, target, error);
    if (error) return std::unexpected(io_error(error));
    return {};
}

JsonResult<Drapeau> parse_session_marker(std::string_view bytes) { return json::from_text<Drapeau>(bytes); }

void set_session_project(const fs::path& folder, const std::optional<fs::path>& project, std::uint64_t now) {
    Drapeau marker = current_marker(folder, now);
    marker.projet = project ? std::optional<std::string>(project->string()) : std::nullopt;
    (void)store_session_marker(folder, marker);
}

// Records in `abandon` the moment up to which copies are no longer offered. The newest copy counts
// as well, in case the clock went back: with `now` at 1000 and a copy at 1200, `abandon` is 1200,
// and that copy is passed over. The front of the list is taken as the newest.
void write_session_marker(const fs::path& folder, std::uint64_t now) {
    Drapeau marker = current_marker(folder, now);
    const auto copies = list_backup_copies(folder);
    const std::uint64_t newest = copies.empty() ? 0 : copies.front().time;
    marker.abandon = std::max(now, newest);
    (void)store_session_marker(folder, marker);
}

void remove_session_marker(const fs::path& folder) {
    std::error_code ignored;
    fs::remove(folder / session_marker_name, ignored);
}

std::optional<Drapeau> read_previous_session_marker(const fs::path& folder) {
    const fs::path path = folder / session_marker_name;
    std::error_code error;
    // The link itself is looked at, so a dangling link counts as a marker. A marker that is there
    // but cannot be read gives a default `Drapeau` rather than none, which keeps the two cases
    // apart for the caller.
    if (fs::symlink_status(path, error).type() == fs::file_type::not_found) return std::nullopt;
    if (const auto bytes = read_whole_file(path)) {
        if (auto marker = parse_session_marker(*bytes)) return std::move(*marker);
    }
    return Drapeau{};
}

std::optional<CrashReport> crash_report_since(const fs::directory_entry& entry, std::uint64_t threshold) {
    const std::string name = entry.path().filename().string();
    constexpr std::string_view prefix = "erreur-";
    constexpr std::string_view suffix = ".txt";
    // The length test comes first so that prefix and suffix cannot overlap and the moment between
    // them is not empty: "erreur-.txt", 11 characters, is refused.
    if (!is_valid_utf8(name) || name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix)) {
        return std::nullopt;
    }
    const auto time =
        moment_from_text(std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - suffix.size()));
    if (!time || *time < threshold) return std::nullopt;
    return CrashReport{*time, entry.path()};
}

RecoveryOffer find_recovery_offer(const Drapeau& previous, const fs::path& backup_folder,
                                  const fs::path& journal_folder) {
    RecoveryOffer offer;
    for (BackupCopy& copy : list_backup_copies(backup_folder)) {
        // With `debut` 100 and `abandon` 200, a copy at 250 is offered, while those at 200 and 90
        // are not. The loop stops at the first copy that passes.
        if (copy.time < previous.debut) continue;
        if (previous.abandon && copy.time <= *previous.abandon) continue;
        offer.candidate = std::move(copy);
        break;
    }

    std::error_code error;
    // Directory order is unspecified, so the latest report is found by comparing times. A folder
    // that cannot be opened or read further ends the loop without an exception, keeping what was
    // found.
    for (fs::directory_iterator it(journal_folder, error), end; !error && it != end; it.increment(error)) {
        auto report = crash_report_since(*it, previous.debut);
        if (report && (!offer.crash_report || report->time > offer.crash_report->time)) {
            offer.crash_report = std::move(report);
        }
    }

    if (previous.projet) {
        const fs::path project(*previous.projet);
        std::error_code missing;
        // A file to open again, not a folder or a device of that name.
        if (fs::is_regular_file(project, missing)) offer.previous_project = project;
    }
    return offer;
}

}  // namespace vq

#pragma once
// The user's preferences, kept in "settings.json" of the application folder:
// one record held by the application state, read at start and written whole
// after every change.
//
// Reading never fails: whatever is missing, of the wrong type or out of range
// takes its default, key by key. What could not be read is not thrown away
// either: a file that does not read as a JSON object is kept aside as
// "settings.json.illisible" and the settings come from "settings.json.bak"
// when it reads, else from the defaults; either way the quote numbering goes
// on past every number either copy holds, and no save of that run replaces
// the ".bak". An unreadable company, numbering or journal entry is written
// back as it was read as long as nobody changes the value that stands in for
// it. A save goes through a temporary file and a rename, the previous file
// kept as "settings.json.bak".

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "format/display_steps.h"
#include "format/language.h"
#include "model/company_profile.h"
#include "model/enums_market.h"
#include "model/quote_numbering.h"
#include "project/core_error.h"

namespace vq {

struct FileCalls;
class StagedFile;

enum class Theme : std::uint8_t { System = 0, Light = 1, Dark = 2 };
enum class UserLevel : std::uint8_t { Amateur = 0, Pro = 1 };

// A journal entry that could not be read, as compact JSON, with the number of
// readable entries that stood before it in the file.
struct KeptJournalEntry {
    std::size_t position = 0;
    std::string json;

    bool operator==(const KeptJournalEntry&) const = default;
};

// The parts of the file that could not be read, kept to be written back.
struct UnreadSettings {
    // The file did not read: no JSON object, or a read failure other than a
    // missing file. The record came from its ".bak" when that read
    // (`from_backup`), else from the defaults.
    bool file = false;
    bool from_backup = false;
    std::vector<std::filesystem::path> kept;  // copies of the bytes that did not read

    std::optional<std::string> company;    // compact JSON of the unreadable `company`
    std::optional<std::string> numbering;  // compact JSON of the unreadable `numbering`
    QuoteNumbering numbering_read_as;      // what stood in for it when it was read
    std::vector<KeptJournalEntry> journal;
    // A `quote_journal` that was no list, as compact JSON: it stands for no
    // entry, and is written back in its place while no quote is recorded.
    std::optional<std::string> journal_whole;

    // The keys of the records that could not be read, in file order.
    std::vector<std::string_view> keys() const;
    bool operator==(const UnreadSettings&) const = default;
};

struct Settings {
    Language lang = Language::English;
    Theme theme = Theme::System;
    MarketRegion region = MarketRegion::France;  // market of new projects
    bool show_home = true;
    std::vector<std::string> recent;  // project paths, most recent first
    UserLevel niveau = UserLevel::Amateur;
    double recut_oversize = 0;   // mm, 0 to 10
    double edge_trim = 0;        // mm, 0 to 1
    double shelf_clearance = 1;  // mm, 0 to 5
    bool allow_multi = false;    // every launch opens its own window
    bool assoc_asked = false;
    DimStep dim_step = DimStep::HalfMm;
    CncStep cnc_step = CncStep::TenthMm;
    std::optional<std::filesystem::path> user_root;  // never an empty path
    bool folders_migrated = false;
    bool ancien_nom_migre = false;
    CompanyProfile company;
    QuoteNumbering numbering;
    std::vector<AccountingEntry> quote_journal;  // in order of issue

    UnreadSettings unread;

    bool operator==(const Settings&) const = default;
};

inline constexpr std::size_t max_recent_projects = 10;

// The language of the user's locale (LC_ALL, LC_MESSAGES, LANG, the first
// set), English when it is none of the six.
Language system_language();

// The settings of a missing file: the system's language, the market of the
// United States only for English with "_US" in LANG.
Settings default_settings();

// "settings.json" in the application folder (created when missing).
std::filesystem::path settings_path();

// The settings of the parsed file, by the rules above; a value that is not
// an object gives the defaults.
Settings settings_from_value(const nlohmann::json& value);

// Reads the settings file; never fails. A file that does not read is kept
// aside (under "<file>.illisible", or "<file> (2).illisible"… when an older
// copy of other bytes is there), and so is its ".bak" when that does not
// read either; the numbering fields and quote numbers found in their texts
// carry the numbering on.
Settings load_settings();
Settings load_settings_from(const std::filesystem::path& file);

// Carries the numbering on past every quote number under its prefix that
// the text holds, at the start of a field (a JSON string, a CSV cell).
void carry_numbering_past_text(QuoteNumbering& numbering, std::string_view text);

// Carries the numbering on past the quote numbers of the journal's CSV
// exports: files that `accounting_csv` wrote, in `folder` and in its
// sub-folders down to `levels` below it.
void carry_numbering_past_exports(QuoteNumbering& numbering, const std::filesystem::path& folder, int levels);

// The start-up notice of settings that did not read wholly: which file, where
// its settings came from, where the copies are kept, or which records of it
// could not be read; none when everything read.
std::optional<std::string> unread_settings_notice(const Settings& settings, const std::filesystem::path& file);

// The text of the file: all nineteen keys in ascending byte order at every
// level, two spaces of indentation, whole numbers as 1.0, no final line break.
std::string settings_text(const Settings& settings);

// Writes the settings file, keeping the previous one as "settings.json.bak"
// (not while the record stands in for a file that did not read: the ".bak"
// is then the last copy that did). Failures are dropped: the record in
// memory keeps its values.
//
// Another window of the user may have given quote numbers out since this one
// read the file: under the lock the quote export takes, the journal and
// numbering of the file as it is now are taken into the record first (see
// `take_journal_from_file`), so that a save for a theme or a recent file
// never takes an issued quote out of the journal or a number back.
void save_settings(Settings& settings);
// The company and numbering an edit of them started from.
struct SettingsEdit {
    QuoteNumbering numbering;
    CompanyProfile company;
};
// The same after an edit of the company or the numbering: what the edit
// changed from `before` (the company as a whole, each field of the
// numbering) is written as the user or the assistant set it, the rest as the
// file holds it now, the journal taken in all the same.
void save_settings_after_numbering_edit(Settings& settings, const SettingsEdit& before);
// Both, at `file`: `edit` is the start of an edit, none for another save.
void save_settings_with_other_windows(const std::filesystem::path& file, Settings& settings,
                                      const std::optional<SettingsEdit>& edit);

// The journal, numbering and company of the file read now, taken into the
// settings: the file's entries in its order, then those of `settings` whose
// number it lacks. Each window writes its edits of the company and the
// numbering, and the numbers it issues, as they are made: the file's
// company and numbering are taken (the numbering unless this record's has
// gone further, a save of it having failed), except what `edit` started
// from and the edit changed. A file that did not read gives only its journal.
void take_journal_from_file(Settings& settings, const Settings& file, const SettingsEdit* edit = nullptr);
// The same from the settings file at `file`, read now; nothing while there is
// none (no window has written one yet).
void take_from_settings_file(Settings& settings, const std::filesystem::path& file, const SettingsEdit* edit = nullptr);
// The same at `file`, with the failure returned; `calls` replace the system
// calls of the write (tests make each step fail).
CoreResult<void> save_settings_to(const std::filesystem::path& file, const Settings& settings);
CoreResult<void> save_settings_to(const std::filesystem::path& file, const Settings& settings, const FileCalls& calls);

// A save of the settings in two steps: the new file written and flushed
// beside the old one (`StagedFile`), then put in its place, the previous file
// kept as `save_settings_to` keeps it. What must reach the disk before the
// settings change can be written meanwhile. Dropped before being put in
// place, it leaves the file as it was.
class StagedSettings {
public:
    StagedSettings(std::unique_ptr<StagedFile> file, std::filesystem::path path, bool keep_previous);
    StagedSettings(StagedSettings&&) noexcept;
    StagedSettings& operator=(StagedSettings&&) = delete;
    ~StagedSettings();

    CoreResult<void> put_in_place();

private:
    std::unique_ptr<StagedFile> file_;
    std::filesystem::path path_;
    bool keep_previous_;
};

// The first step of `save_settings_to`, with its refusals.
CoreResult<StagedSettings> stage_settings(const std::filesystem::path& file, const Settings& settings,
                                          const FileCalls& calls);

// Records `path` at the top of the recent projects (an entry equal to it,
// byte for byte, is removed first; at most ten are kept), then saves.
void add_recent_project(Settings& settings, const std::filesystem::path& path);
// The same without the save.
void put_recent_project(Settings& settings, const std::filesystem::path& path);

// The numbering that stands in for an unreadable one: each of its fields
// that still reads, and a counter that goes on after the highest number of
// the journal under that prefix, so that no issued number is given again.
QuoteNumbering salvaged_numbering(const nlohmann::json& value, const std::vector<AccountingEntry>& journal);

// Makes the settings the process's own: interface language, rounding steps
// and documents root.
void apply_settings(const Settings& settings);

// The interface language of a start: the settings' one, unless VQ_LANG
// names a language, which then wins.
void use_start_language(const Settings& settings);

}  // namespace vq

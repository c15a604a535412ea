#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <tuple>
#include <unordered_set>

#include "app/shell/folders.h"
#include "app/shell/settings.h"
#include "json/text_reader.h"
#include "json/write.h"
#include "model/company_json.h"
#include "platform/crash_hook.h"
#include "platform/file_lock.h"
#include "platform/folders.h"
#include "project/project_writer.h"

namespace vq {

namespace settings_write {

using json::JsonOut;

void write_kept(JsonOut& out, const std::string& compact) {
    // A value kept from the file, written back through the writer so that
    // its members stand in key order like the rest.
    auto tree = parse_json_text(compact);
    if (tree) {
        json::write_json_value(out, *tree);
    } else {
        out.null();
    }
}

// A business record, or the value the file held in its place while what
// stands in for it is unchanged.
template <class T>
void write_record_or_kept(JsonOut& out, const T& current, const std::optional<std::string>& kept, const T& read_as) {
    if (kept && current == read_as) {
        write_kept(out, *kept);
    } else {
        json::write_value(out, current);
    }
}

constexpr std::string_view language_codes[] = {"fr", "en", "es", "de", "it", "pt"};
constexpr std::string_view theme_names[] = {"system", "light", "dark"};
constexpr std::string_view dim_step_texts[] = {"0.5", "0.1", "1"};

// The earlier backup, losing its name, is held by `earlier`.
void keep_previous_file(const std::filesystem::path& file, FilesFreedLater& earlier) {
    std::filesystem::path backup = file;
    backup += ".bak";
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return;
    // A second name for the file as it is: the rename that follows gives the
    // new text a file of its own and leaves this one untouched. A settings
    // file that is a link to another is named in its target's stead: a second
    // name for the link itself would read as the new text.
    earlier.hold(backup);
    unlink(backup.c_str());
    if (linkat(AT_FDCWD, file.c_str(), AT_FDCWD, backup.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        std::filesystem::copy_file(file, backup, std::filesystem::copy_options::overwrite_existing, error);
    }
}

}  // namespace settings_write

std::string settings_text(const Settings& settings) {
    using namespace settings_write;
    JsonOut out(JsonOut::Layout::Indented, 2048);
    out.begin_object();
    out.plain_key("allow_multi");
    out.boolean(settings.allow_multi);
    out.plain_key("ancien_nom_migre");
    out.boolean(settings.ancien_nom_migre);
    out.plain_key("assoc_asked");
    out.boolean(settings.assoc_asked);
    out.plain_key("cnc_step");
    out.plain_string(settings.cnc_step == CncStep::HundredthMm ? "0.01" : "0.1");
    out.plain_key("company");
    write_record_or_kept(out, settings.company, settings.unread.company, CompanyProfile{});
    out.plain_key("dim_step");
    out.plain_string(dim_step_texts[std::min<std::size_t>(static_cast<std::size_t>(settings.dim_step), 2)]);
    out.plain_key("edge_trim");
    out.f64(settings.edge_trim);
    out.plain_key("folders_migrated");
    out.boolean(settings.folders_migrated);
    out.plain_key("lang");
    out.plain_string(language_codes[std::min<std::size_t>(static_cast<std::size_t>(settings.lang), 5)]);
    out.plain_key("niveau");
    out.plain_string(settings.niveau == UserLevel::Pro ? "pro" : "amateur");
    out.plain_key("numbering");
    write_record_or_kept(out, settings.numbering, settings.unread.numbering, settings.unread.numbering_read_as);
    out.plain_key("quote_journal");
    // Written into a list, a journal that was no list would read back as an
    // entry of its own: an accounting export would list a quote never issued.
    if (settings.unread.journal_whole && settings.quote_journal.empty() && settings.unread.journal.empty()) {
        write_kept(out, *settings.unread.journal_whole);
    } else {
        out.begin_array();
        // Unreadable entries go back where they stood among the readable ones.
        auto kept = settings.unread.journal.begin();
        const auto kept_end = settings.unread.journal.end();
        for (std::size_t i = 0; i <= settings.quote_journal.size(); ++i) {
            for (; kept != kept_end && (kept->position <= i || i == settings.quote_journal.size()); ++kept) {
                write_kept(out, kept->json);
            }
            if (i < settings.quote_journal.size()) json::write_value(out, settings.quote_journal[i]);
        }
        out.end_array();
    }
    out.plain_key("recent");
    json::write_value(out, settings.recent);
    out.plain_key("recut_oversize");
    out.f64(settings.recut_oversize);
    out.plain_key("region");
    out.plain_string(settings.region == MarketRegion::Usa ? "us" : "fr");
    out.plain_key("shelf_clearance");
    out.f64(settings.shelf_clearance);
    out.plain_key("show_home");
    out.boolean(settings.show_home);
    out.plain_key("theme");
    out.plain_string(theme_names[std::min<std::size_t>(static_cast<std::size_t>(settings.theme), 2)]);
    out.plain_key("user_root");
    if (settings.user_root && !settings.user_root->empty()) {
        out.string(settings.user_root->string());
    } else {
        out.null();
    }
    out.end_object();
    return out.take();
}

StagedSettings::StagedSettings(std::unique_ptr<StagedFile> file, std::filesystem::path path, bool keep_previous)
    : file_(std::move(file)), path_(std::move(path)), keep_previous_(keep_previous) {}

StagedSettings::StagedSettings(StagedSettings&&) noexcept = default;

StagedSettings::~StagedSettings() = default;

CoreResult<void> StagedSettings::put_in_place() {
    // The earlier backup is let go of once the new file and its folder are on
    // the disk: freeing its blocks meanwhile would hold up those flushes.
    FilesFreedLater earlier_backup;
    if (keep_previous_) settings_write::keep_previous_file(path_, earlier_backup);
    // A folder that could not be flushed leaves the settings saved all the same.
    auto saved = file_->put_in_place();
    if (!saved) return std::unexpected(std::move(saved.error()));
    return {};
}

CoreResult<StagedSettings> stage_settings(const std::filesystem::path& file, const Settings& settings,
                                          const FileCalls& calls) {
    // A settings file made read-only stays as it is: the rename would
    // replace it all the same.
    if (access(file.c_str(), F_OK) == 0 && access(file.c_str(), W_OK) != 0) {
        return std::unexpected(CoreError{
            CoreError::Io{std::error_code(EACCES, std::generic_category()), "écriture du fichier des réglages"}});
    }
    auto staged = stage_file(settings_text(settings), file, calls);
    if (!staged) return std::unexpected(std::move(staged.error()));
    // A record standing in for a file that did not read keeps the ".bak" as
    // it is: the last copy that read, or one the defaults must not replace.
    return StagedSettings(std::make_unique<StagedFile>(std::move(*staged)), file, !settings.unread.file);
}

CoreResult<void> save_settings_to(const std::filesystem::path& file, const Settings& settings, const FileCalls& calls) {
    auto staged = stage_settings(file, settings, calls);
    if (!staged) return std::unexpected(std::move(staged.error()));
    return staged->put_in_place();
}

CoreResult<void> save_settings_to(const std::filesystem::path& file, const Settings& settings) {
    return save_settings_to(file, settings, system_file_calls());
}

void take_journal_from_file(Settings& settings, const Settings& file, const SettingsEdit* edit) {
    // Numbers are distinct within a journal: an entry of that number in the
    // file is the same quote, possibly recorded again since by another window.
    // Looked up by number: a journal of a workshop's years holds many
    // thousand quotes, and every save of the settings merges it.
    std::vector<AccountingEntry> journal = file.quote_journal;
    std::unordered_set<std::string> numbers;
    std::vector<std::size_t> unnumbered;
    for (std::size_t i = 0; i < journal.size(); ++i) {
        if (journal[i].number.empty()) {
            unnumbered.push_back(i);
        } else {
            numbers.insert(journal[i].number);
        }
    }
    for (AccountingEntry& entry : settings.quote_journal) {
        if (entry.number.empty()) {
            if (std::ranges::any_of(unnumbered, [&](std::size_t i) { return journal[i] == entry; })) continue;
            unnumbered.push_back(journal.size());
        } else if (!numbers.insert(entry.number).second) {
            continue;
        }
        journal.push_back(std::move(entry));
    }
    std::vector<KeptJournalEntry> kept = file.unread.journal;
    std::unordered_set<std::string> kept_texts;
    for (const KeptJournalEntry& k : kept) kept_texts.insert(k.json);
    for (KeptJournalEntry& entry : settings.unread.journal) {
        if (!kept_texts.insert(entry.json).second) continue;
        kept.push_back({journal.size(), std::move(entry.json)});
    }
    settings.quote_journal = std::move(journal);
    settings.unread.journal = std::move(kept);
    settings.unread.journal_whole = file.unread.journal_whole;

    if (file.unread.file) return;
    const auto progress = [](const QuoteNumbering& n) { return std::make_tuple(n.year, n.next); };
    if (!edit || edit->company == settings.company) {
        settings.company = file.company;
        settings.unread.company = file.unread.company;
    }
    if (!edit) {
        if (progress(file.numbering) >= progress(settings.numbering)) {
            settings.numbering = file.numbering;
            settings.unread.numbering = file.unread.numbering;
            settings.unread.numbering_read_as = file.unread.numbering_read_as;
        }
        return;
    }
    // The counter another window moved on is kept unless the edit set it:
    // two windows must not give out one number.
    const QuoteNumbering& before = edit->numbering;
    const QuoteNumbering& edited = settings.numbering;
    QuoteNumbering numbering = file.numbering;
    if (progress(before) > progress(numbering)) std::tie(numbering.year, numbering.next) = progress(before);
    if (edited.prefix != before.prefix) numbering.prefix = edited.prefix;
    if (edited.digits != before.digits) numbering.digits = edited.digits;
    if (progress(edited) != progress(before)) std::tie(numbering.year, numbering.next) = progress(edited);
    settings.numbering = numbering;
    // A numbering the file could not read is written back as it was while
    // nothing of it changed.
    settings.unread.numbering = file.unread.numbering;
    settings.unread.numbering_read_as = file.unread.numbering_read_as;
}

void take_from_settings_file(Settings& settings, const std::filesystem::path& file, const SettingsEdit* edit) {
    std::error_code error;
    if (!std::filesystem::exists(file, error) && !error) return;
    take_journal_from_file(settings, load_settings_from(file), edit);
}

void save_settings_with_other_windows(const std::filesystem::path& file, Settings& settings,
                                      const std::optional<SettingsEdit>& edit) {
    std::filesystem::path lock_path = file;
    lock_path += ".lock";
    const FileLock lock = lock_file(lock_path);
    take_from_settings_file(settings, file, edit ? &*edit : nullptr);
    // A failed save is dropped: the record in memory keeps the change.
    (void)save_settings_to(file, settings);
}

void save_settings(Settings& settings) { save_settings_with_other_windows(settings_path(), settings, std::nullopt); }

void save_settings_after_numbering_edit(Settings& settings, const SettingsEdit& before) {
    save_settings_with_other_windows(settings_path(), settings, before);
}

void put_recent_project(Settings& settings, const std::filesystem::path& path) {
    const std::string text = path.string();
    std::erase(settings.recent, text);
    settings.recent.insert(settings.recent.begin(), text);
    if (settings.recent.size() > max_recent_projects) settings.recent.resize(max_recent_projects);
}

void add_recent_project(Settings& settings, const std::filesystem::path& path) {
    put_recent_project(settings, path);
    save_settings(settings);
}

void use_start_language(const Settings& settings) {
    set_interface_language(settings.lang);
    const char* code = std::getenv("VQ_LANG");
    if (code == nullptr || *code == '\0') return;
    if (const std::optional<Language> language = parse_language_code(code)) set_interface_language(*language);
}

void apply_settings(const Settings& settings) {
    set_interface_language(settings.lang);
    set_dimension_step(settings.dim_step);
    set_cnc_step(settings.cnc_step);
    set_documents_root(settings.user_root);
    set_crash_report_folder(backup_and_journal_dirs().journal);
}

}  // namespace vq

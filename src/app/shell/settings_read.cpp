#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/shell/settings.h"
#include "export/csv/accounting_csv.h"
#include "format/text_ops.h"
#include "format/unicode.h"
#include "i18n/placeholders.h"
#include "json/text_reader.h"
#include "model/company_json.h"
#include "model/domain_labels.h"
#include "platform/folders.h"
#include "platform/text_file.h"
#include "regular_file.h"

namespace vq {

namespace settings_read {

using Json = nlohmann::json;

std::optional<std::string> environment_text(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

MarketRegion region_rule(Language language) {
    const auto lang = environment_text("LANG");
    if (language == Language::English && lang && lang->find("_US") != std::string::npos) return MarketRegion::Usa;
    return MarketRegion::France;
}

const Json* member(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

bool boolean_or(const Json& object, const char* key, bool fallback) {
    const Json* value = member(object, key);
    return value != nullptr && value->is_boolean() ? value->get<bool>() : fallback;
}

double number_within(const Json& object, const char* key, double low, double high, double fallback) {
    const Json* value = member(object, key);
    if (value == nullptr || !value->is_number()) return fallback;
    const double number = value->get<double>();
    return number >= low && number <= high ? number : fallback;
}

std::optional<std::string> text_of(const Json& object, const char* key) {
    const Json* value = member(object, key);
    if (value == nullptr || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

// A record read by its own rules from a copy of the value (the reading
// consumes what it reads).
template <class T>
std::optional<T> record_of(const Json& value) {
    auto read = vq::json::from_value<T>(nlohmann::json(value));
    if (!read) return std::nullopt;
    return std::move(*read);
}

// The year and counter of a journal number formed under `prefix`
// ("D-2025-0007", or "2025-0007" without a prefix); a suffix after the
// counter is allowed.
std::optional<std::pair<std::int32_t, std::uint32_t>> numbered(std::string_view number, std::string_view prefix) {
    if (!prefix.empty()) {
        if (!number.starts_with(prefix) || number.size() <= prefix.size() || number[prefix.size()] != '-') {
            return std::nullopt;
        }
        number.remove_prefix(prefix.size() + 1);
    }
    auto digits = [&](std::uint64_t limit) -> std::optional<std::uint64_t> {
        std::uint64_t value = 0;
        std::size_t count = 0;
        while (count < number.size() && number[count] >= '0' && number[count] <= '9') {
            value = value * 10 + static_cast<std::uint64_t>(number[count] - '0');
            if (value > limit) return std::nullopt;
            ++count;
        }
        if (count == 0) return std::nullopt;
        number.remove_prefix(count);
        return value;
    };
    const auto year = digits(2147483647);
    if (!year || number.empty() || number.front() != '-') return std::nullopt;
    number.remove_prefix(1);
    const auto counter = digits(4294967295u);
    if (!counter) return std::nullopt;
    return std::pair{static_cast<std::int32_t>(*year), static_cast<std::uint32_t>(*counter)};
}

// The numbering goes on after a number given out in `year`.
void carry_past(QuoteNumbering& numbering, std::int32_t year, std::uint32_t counter) {
    const std::uint32_t after = counter == 4294967295u ? counter : counter + 1;
    if (year > numbering.year) {
        numbering.year = year;
        numbering.next = after;
    } else if (year == numbering.year && std::max<std::uint32_t>(numbering.next, 1) < after) {
        numbering.next = after;
    }
}

// Settings files above this are not read: a journal of thousands of quotes
// takes a few megabytes.
constexpr std::uint64_t settings_size_limit = std::uint64_t{64} << 20;

// A copy of the settings as found: missing, not readable (with its bytes
// when they could be read), or its JSON object.
struct SettingsCopy {
    bool missing = false;
    bool not_read = false;  // there, but too large to read or refused by the system
    std::optional<std::string> bytes;
    std::optional<Json> object;
};

SettingsCopy read_settings_copy(const std::filesystem::path& path) {
    SettingsCopy copy;
    auto bytes = read_regular_file(path, settings_size_limit);
    if (!bytes) {
        copy.missing = bytes.error().error == std::errc::no_such_file_or_directory;
        copy.not_read = !copy.missing;
        return copy;
    }
    // A file edited in Notepad begins with the UTF-8 byte-order mark, which is
    // no part of the JSON text.
    if (auto parsed = parse_json_text(without_byte_order_mark(*bytes)); parsed && parsed->is_object()) {
        copy.object = std::move(*parsed);
    } else {
        copy.bytes = std::move(*bytes);
    }
    return copy;
}

// The n-th place beside `file` for a copy that did not read:
// "<file>.illisible", then "<file> (2).illisible" and on (99 at most).
std::filesystem::path aside_place(const std::filesystem::path& file, int n) {
    if (n == 1) return std::filesystem::path(file) += ".illisible";
    return file.parent_path() / (file.filename().string() + " (" + std::to_string(n) + ").illisible");
}
constexpr int aside_places = 99;

// Keeps the bytes of a copy that did not read beside it, before any save can
// replace it: at "<file>.illisible", else, when that holds other bytes (an
// older unreadable copy), at the first "<file> (n).illisible" free or
// holding the same bytes. Where they are kept.
std::filesystem::path keep_aside(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::path aside = aside_place(file, 1);
    for (int n = 2; n <= aside_places; ++n) {
        const auto found = read_regular_file(aside, bytes.size());
        if (found && *found == bytes) return aside;
        if (!found && found.error().error == std::errc::no_such_file_or_directory) break;
        aside = aside_place(file, n);
    }
    replace_text_file(aside, bytes);
    return aside;
}

// Moves a copy that could not be read at all aside, whole, to the first
// of those places that is free, before any save can replace it. Where it
// went; none when it could not be moved.
std::optional<std::filesystem::path> move_aside(const std::filesystem::path& file) {
    std::filesystem::path aside = aside_place(file, 1);
    std::error_code error;
    for (int n = 2; n <= aside_places &&
                    std::filesystem::symlink_status(aside, error).type() != std::filesystem::file_type::not_found;
         ++n) {
        aside = aside_place(file, n);
    }
    std::filesystem::rename(file, aside, error);
    if (error) return std::nullopt;
    return aside;
}

constexpr std::size_t piece_overlap = std::size_t{64} << 10;

// Calls `each(text, last)` on the text of the file piece by piece, each piece
// beginning with the last `piece_overlap` bytes of the one before, so that
// a short record (a quote number, the numbering) that begins before those
// bytes lies whole in its piece: a file too large to read whole is still
// read through.
// Only a regular file is read: what was moved aside may be a FIFO, or a
// link to one, that would hold the start.
template <class Each>
void read_in_pieces(const std::filesystem::path& path, Each&& each) {
    constexpr std::size_t piece = std::size_t{8} << 20;
    const auto file = open_regular_file(path);
    if (!file) return;
    std::string text;
    for (;;) {
        const std::size_t kept = text.size() > piece_overlap ? piece_overlap : text.size();
        text.erase(0, text.size() - kept);
        text.resize(kept + piece);
        std::size_t got = 0;
        while (got < piece) {
            const ssize_t read = ::read(file->descriptor(), text.data() + kept + got, piece - got);
            if (read < 0 && errno == EINTR) continue;
            if (read <= 0) break;
            got += static_cast<std::size_t>(read);
        }
        text.resize(kept + got);
        if (got == 0) break;
        each(std::string_view(text), got < piece);
        if (got < piece) break;
    }
}

// The JSON scalar written after the first member `key` of a text that does
// not read as a whole; none when there is no such member or no scalar.
std::optional<Json> member_in_text(std::string_view text, std::string_view key) {
    const std::string quoted = "\"" + std::string(key) + "\"";
    for (std::size_t at = text.find(quoted); at != std::string_view::npos; at = text.find(quoted, at + 1)) {
        std::string_view rest = text.substr(at + quoted.size());
        const auto skip_space = [&] {
            while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\n' || rest.front() == '\r' ||
                                     rest.front() == '\t')) {
                rest.remove_prefix(1);
            }
        };
        skip_space();
        if (rest.empty() || rest.front() != ':') continue;
        rest.remove_prefix(1);
        skip_space();
        std::size_t end = 0;
        if (!rest.empty() && rest.front() == '"') {
            end = 1;
            while (end < rest.size() && rest[end] != '"') end += rest[end] == '\\' ? 2 : 1;
            ++end;
        } else {
            end = rest.find_first_of(",}] \n\r\t");
        }
        auto value = parse_json_text(rest.substr(0, std::min(end, rest.size())));
        if (value) return std::move(*value);
    }
    return std::nullopt;
}

// The numbering fields that a text which does not read still shows; none
// when it shows none.
std::optional<QuoteNumbering> numbering_in_text(std::string_view text) {
    Json found = Json::object();
    for (const char* key : {"prefix", "year", "next", "digits"}) {
        if (auto value = member_in_text(text, key)) found[key] = std::move(*value);
    }
    if (found.empty()) return std::nullopt;
    return salvaged_numbering(found, {});
}

}  // namespace settings_read

std::vector<std::string_view> UnreadSettings::keys() const {
    std::vector<std::string_view> out;
    if (company) out.push_back("company");
    if (numbering) out.push_back("numbering");
    if (!journal.empty() || journal_whole) out.push_back("quote_journal");
    return out;
}

Language system_language() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const auto value = settings_read::environment_text(name);
        if (!value) continue;
        // "fr_FR.UTF-8", "de_DE@euro": the language and region only.
        const std::string locale = value->substr(0, value->find_first_of(".@"));
        return parse_language_code(locale).value_or(Language::English);
    }
    return Language::English;
}

Settings default_settings() {
    Settings settings;
    settings.lang = system_language();
    settings.region = settings_read::region_rule(settings.lang);
    return settings;
}

std::filesystem::path settings_path() { return app_data_dir() / "settings.json"; }

QuoteNumbering salvaged_numbering(const nlohmann::json& value, const std::vector<AccountingEntry>& journal) {
    using settings_read::record_of;
    QuoteNumbering numbering;
    // Each field that still reads on its own, by key or by place.
    auto field = [&](const char* key, std::size_t index) -> const nlohmann::json* {
        if (value.is_object()) return settings_read::member(value, key);
        if (value.is_array() && index < value.size()) return &value[index];
        return nullptr;
    };
    if (const auto* prefix = field("prefix", 0)) numbering.prefix = record_of<std::string>(*prefix).value_or("D");
    if (const auto* year = field("year", 1)) numbering.year = record_of<std::int32_t>(*year).value_or(0);
    if (const auto* next = field("next", 2)) numbering.next = record_of<std::uint32_t>(*next).value_or(1);
    if (const auto* digits = field("digits", 3)) numbering.digits = record_of<std::uint8_t>(*digits).value_or(4);

    const std::string prefix(trim_white_space(numbering.prefix));
    for (const AccountingEntry& entry : journal) {
        if (const auto issued = settings_read::numbered(entry.number, prefix)) {
            settings_read::carry_past(numbering, issued->first, issued->second);
        }
    }
    return numbering;
}

Settings settings_from_value(const nlohmann::json& value) {
    using namespace settings_read;
    Settings settings = default_settings();
    if (!value.is_object()) return settings;

    if (auto lang = text_of(value, "lang")) {
        if (auto parsed = parse_language_code(*lang)) settings.lang = *parsed;
    }
    const auto theme = text_of(value, "theme");
    settings.theme = theme == "dark" ? Theme::Dark : theme == "light" ? Theme::Light : Theme::System;
    settings.region = region_rule(settings.lang);
    if (auto region = text_of(value, "region")) {
        if (auto parsed = parse_region_code(*region)) settings.region = *parsed;
    }
    settings.show_home = boolean_or(value, "show_home", true);
    if (const Json* recent = member(value, "recent"); recent != nullptr && recent->is_array()) {
        for (const Json& entry : *recent) {
            if (entry.is_string()) settings.recent.push_back(entry.get<std::string>());
        }
    }
    settings.niveau = text_of(value, "niveau") == "pro" ? UserLevel::Pro : UserLevel::Amateur;
    settings.recut_oversize = number_within(value, "recut_oversize", 0, 10, 0);
    settings.edge_trim = number_within(value, "edge_trim", 0, 1, 0);
    settings.shelf_clearance = number_within(value, "shelf_clearance", 0, 5, 1);
    settings.allow_multi = boolean_or(value, "allow_multi", false);
    settings.assoc_asked = boolean_or(value, "assoc_asked", false);
    settings.folders_migrated = boolean_or(value, "folders_migrated", false);
    settings.ancien_nom_migre = boolean_or(value, "ancien_nom_migre", false);
    const auto dim_step = text_of(value, "dim_step");
    settings.dim_step = dim_step == "0.1" ? DimStep::TenthMm : dim_step == "1" ? DimStep::OneMm : DimStep::HalfMm;
    settings.cnc_step = text_of(value, "cnc_step") == "0.01" ? CncStep::HundredthMm : CncStep::TenthMm;
    if (auto root = text_of(value, "user_root"); root && !root->empty()) settings.user_root = *root;

    // The business records: what cannot be read is kept to be written back.
    if (const Json* company = member(value, "company")) {
        if (auto read = record_of<CompanyProfile>(*company)) {
            settings.company = std::move(*read);
        } else {
            settings.unread.company = company->dump();
        }
    }
    if (const Json* journal = member(value, "quote_journal"); journal != nullptr && !journal->is_null()) {
        if (journal->is_array()) {
            for (const Json& entry : *journal) {
                if (auto read = record_of<AccountingEntry>(entry)) {
                    settings.quote_journal.push_back(std::move(*read));
                } else {
                    settings.unread.journal.push_back({settings.quote_journal.size(), entry.dump()});
                }
            }
        } else {
            settings.unread.journal_whole = journal->dump();
        }
    }
    if (const Json* numbering = member(value, "numbering")) {
        if (auto read = record_of<QuoteNumbering>(*numbering)) {
            settings.numbering = std::move(*read);
        } else {
            settings.numbering = salvaged_numbering(*numbering, settings.quote_journal);
            settings.unread.numbering = numbering->dump();
            settings.unread.numbering_read_as = settings.numbering;
        }
    }
    return settings;
}

void carry_numbering_past_text(QuoteNumbering& numbering, std::string_view text) {
    const std::string prefix(trim_white_space(numbering.prefix));
    const std::string lead = prefix.empty() ? std::string() : prefix + "-";
    // A number starts a field: what stands before it ends another.
    const auto starts_field = [&](std::size_t at) {
        return at == 0 || std::string_view("\"';,:[ \t\r\n\xBF").find(text[at - 1]) != std::string_view::npos;
    };
    for (std::size_t at = 0; at < text.size(); ++at) {
        at = lead.empty() ? text.find_first_of("0123456789", at) : text.find(lead, at);
        if (at == std::string_view::npos) break;
        if (!starts_field(at)) continue;
        if (const auto issued = settings_read::numbered(text.substr(at), prefix)) {
            settings_read::carry_past(numbering, issued->first, issued->second);
        }
    }
}

void carry_numbering_past_exports(QuoteNumbering& numbering, const std::filesystem::path& folder, int levels) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    // A folder of many files is not read through.
    for (std::size_t seen = 0; !error && it != fs::recursive_directory_iterator() && seen < 10'000;
         it.increment(error), ++seen) {
        if (it.depth() >= levels) it.disable_recursion_pending();
        const fs::path& path = it->path();
        if (to_lower_case(path.extension().string()) != ".csv") continue;
        const auto text = read_regular_file(path, settings_read::settings_size_limit);
        if (text && is_accounting_csv(*text)) carry_numbering_past_text(numbering, *text);
    }
}

Settings load_settings_from(const std::filesystem::path& file) {
    using namespace settings_read;
    const SettingsCopy found = read_settings_copy(file);
    if (found.object) return settings_from_value(*found.object);
    if (found.missing) return settings_from_value(Json());

    std::filesystem::path backup = file;
    backup += ".bak";
    const SettingsCopy previous = read_settings_copy(backup);
    Settings settings = settings_from_value(previous.object ? *previous.object : Json());
    settings.unread.file = true;
    settings.unread.from_backup = previous.object.has_value();
    // Kept before any save can replace them: whatever they held can still be
    // looked at or mended by hand.
    if (found.bytes) settings.unread.kept.push_back(keep_aside(file, *found.bytes));
    if (previous.bytes) settings.unread.kept.push_back(keep_aside(backup, *previous.bytes));
    // A quote number is an accounting record: none that either copy may hold
    // is given again.
    const std::optional<std::string>* texts[] = {&found.bytes, &previous.bytes};
    if (!previous.object) {
        // The numbering as the first copy that still shows its fields has it.
        for (const std::optional<std::string>* bytes : texts) {
            if (!*bytes) continue;
            if (auto shown = numbering_in_text(**bytes)) {
                settings.numbering = std::move(*shown);
                break;
            }
        }
    }
    for (const std::optional<std::string>* bytes : texts) {
        if (*bytes) carry_numbering_past_text(settings.numbering, **bytes);
    }
    // A file too large to read whole (or refused) is moved aside as it is,
    // never written over, and its quote numbers are read through piece by
    // piece: none it holds is given again.
    if (found.not_read) {
        if (const std::optional<std::filesystem::path> moved = move_aside(file)) {
            settings.unread.kept.push_back(*moved);
            bool fields_found = previous.object.has_value();
            read_in_pieces(*moved, [&](std::string_view text, bool last) {
                // Fields that begin in the overlap are read whole with the next piece.
                const std::size_t key = text.find("\"numbering\"");
                if (!fields_found && key != std::string_view::npos && (last || key < text.size() - piece_overlap)) {
                    if (auto shown = numbering_in_text(text)) {
                        settings.numbering = std::move(*shown);
                        fields_found = true;
                    }
                }
                carry_numbering_past_text(settings.numbering, text);
            });
        }
    }
    return settings;
}

Settings load_settings() { return load_settings_from(settings_path()); }

std::optional<std::string> unread_settings_notice(const Settings& settings, const std::filesystem::path& file) {
    const UnreadSettings& unread = settings.unread;
    std::string text;
    if (unread.file) {
        std::filesystem::path backup = file;
        backup += ".bak";
        text = unread.from_backup
                   ? translate_and_fill("Réglages illisibles ({}) : réglages repris de la copie {}.",
                                        {file.string(), backup.string()})
                   : translate_and_fill("Réglages illisibles ({}) : réglages par défaut, numérotation des devis "
                                        "poursuivie après le plus haut numéro trouvé.",
                                        {file.string()});
        if (!unread.kept.empty()) {
            std::vector<std::string> kept;
            for (const std::filesystem::path& path : unread.kept) kept.push_back(path.string());
            text += " " + translate_and_fill("Copie conservée : {}", {join_with_separator(kept, ", ")});
        }
        return text;
    }
    const std::vector<std::string_view> keys = unread.keys();
    if (keys.empty()) return std::nullopt;
    return translate_and_fill("Réglages : {} illisible(s) dans {}, conservé(s) tel(s) quel(s) dans le fichier.",
                              {join_with_separator(keys, ", "), file.string()});
}

}  // namespace vq

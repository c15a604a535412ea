#include <cstdlib>
#include <nlohmann/json.hpp>

#include "app/shell/settings.h"
#include "format/unicode.h"
#include "json/text_reader.h"
#include "model/company_json.h"
#include "model/domain_labels.h"
#include "platform/folders.h"
#include "platform/text_file.h"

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

}  // namespace settings_read

std::vector<std::string_view> UnreadSettings::keys() const {
    std::vector<std::string_view> out;
    if (company) out.push_back("company");
    if (numbering) out.push_back("numbering");
    if (!journal.empty()) out.push_back("quote_journal");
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
        const auto issued = settings_read::numbered(entry.number, prefix);
        if (!issued) continue;
        const auto [year, counter] = *issued;
        const std::uint32_t after = counter == 4294967295u ? counter : counter + 1;
        if (year > numbering.year) {
            numbering.year = year;
            numbering.next = after;
        } else if (year == numbering.year && std::max<std::uint32_t>(numbering.next, 1) < after) {
            numbering.next = after;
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
            settings.unread.journal.push_back({0, journal->dump()});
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

Settings load_settings_from(const std::filesystem::path& file) {
    const auto bytes = read_text_file(file);
    if (!bytes) return settings_from_value(nlohmann::json());
    auto parsed = parse_json_text(*bytes);
    if (parsed && parsed->is_object()) return settings_from_value(*parsed);
    // Kept aside before any save replaces it: whatever it held can still be
    // looked at or mended by hand.
    std::filesystem::path aside = file;
    aside += ".illisible";
    replace_text_file(aside, *bytes);
    Settings settings = settings_from_value(nlohmann::json());
    settings.unread.file = true;
    return settings;
}

Settings load_settings() { return load_settings_from(settings_path()); }

}  // namespace vq

/*
 * Carries out the assistant's requests on the project's materials library: finding and adding
 * market panels, changing currency or market, swapping materials for market equivalents, and
 * writing or reading library files. The tools take JSON arguments and work on the shared
 * app.project; a missing required argument ends the call with a French message, while several
 * ill-typed optional ones are passed over. A tool that changes the project calls break_merge on
 * the history, makes the change, then ends with commit_edit, and the market switch and the
 * replacement take a backup before changing anything. Search, preview and export leave the project
 * as it was. File names from the arguments pass through library_file_path before the disk is read
 * or written.
 */
#include "app/tools/library_tools.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/tools/edit_steps.h"
#include "app/session/pricing_actions.h"
#include "app/session/recovery.h"
#include "app/shell/document_exports.h"
#include "app/shell/folders.h"
#include "app/state/app.h"
#include "app/state/materials_actions.h"
#include "app/tools/utf8_text.h"
#include "app/tools/layout_arguments.h"
#include "costing/library_merge.h"
#include "format/unicode.h"
#include "i18n/correction_texts.h"
#include "i18n/placeholders.h"
#include "i18n/rejection_messages.h"
#include "materials/catalogue_values.h"
#include "materials/library_prices.h"
#include "materials/library_updates.h"
#include "materials/market_catalogue.h"
#include "materials/market_equivalents.h"
#include "materials/market_switch.h"
#include "materials/materials_csv.h"
#include "model/currency_code.h"
#include "model/domain_labels.h"
#include "platform/folders.h"
#include "project/backups.h"
#include "project/library_exchange.h"
#include "project/numeric_ranges.h"
#include "project/project_writer.h"

namespace vq::mcp {

namespace library_tools_detail {

using nlohmann::json;

// Two-way choice: a region other than Usa is reported as "fr", so a further MarketRegion value
// would need its own branch here.
const char* region_code(MarketRegion region) { return region == MarketRegion::Usa ? "us" : "fr"; }

// Has no default case, so a compiler can warn when a new PriceSource is left out. Unknown, and a
// value outside the enumeration, both end at the final return.
std::string_view price_source_word(PriceSource source) {
    switch (source) {
        case PriceSource::Observed:
            return "observed";
        case PriceSource::Estimated:
            return "estimated";
        case PriceSource::Unknown:
            break;
    }
    return "unknown";
}

// The market of a `region` argument, the project's when it is absent or no text.
std::expected<MarketRegion, std::string> market_arg(const Project& project, const json& arguments) {
    const json* region = member_of(arguments, "region");
    // A region of another JSON type falls back to the project's market just as a missing one does.
    // A text that names no market fails below instead, so a misspelt region is not quietly
    // answered with the wrong market's prices.
    if (region == nullptr || !region->is_string()) return project.library.pricing.region;
    const std::string& text = region->get_ref<const std::string&>();
    if (const auto market = parse_region_code(text)) return *market;
    return std::unexpected(fill_placeholders("Marché inconnu « {} » : fr ou us.", {text}));
}

// A `rate` argument: absent gives none; anything but a positive finite number fails.
std::expected<std::optional<double>, std::string> rate_arg(const json& arguments) {
    const json* rate = member_of(arguments, "rate");
    if (rate == nullptr) return std::optional<double>{};
    // The type is tested first because get<double> throws on a text. Writing !(rate > 0) rather
    // than rate <= 0 also catches NaN, for which both comparisons are false; isfinite then rules
    // out infinity.
    if (!rate->is_number() || !(rate->get<double>() > 0) || !std::isfinite(rate->get<double>())) {
        return std::unexpected("« rate » doit être un nombre positif.");
    }
    return std::optional<double>(rate->get<double>());
}

// Strict about type: the text "false" or the number 0 is not a boolean, so the caller gets its
// default just as if the key were absent.
bool bool_member(const json& arguments, std::string_view key, bool otherwise) {
    const json* value = member_of(arguments, key);
    return value != nullptr && value->is_boolean() ? value->get<bool>() : otherwise;
}

json color_json(const Rgb& color) { return json::array({color.r, color.g, color.b}); }

std::filesystem::path libraries_folder() {
    return documents_root() / std::string(user_subfolder_name(DialogKind::Libraries));
}

// The file of that plain name in the "Bibliothèques" folder, with the
// extension once; names with a folder part or ".." are refused, and so is a
// name whose existing file lies outside the folder (a symbolic link).
std::expected<std::filesystem::path, std::string> library_file_path(std::string_view name,
                                                                    std::string_view extension) {
    // The refusal text comes from the helper and is passed on as it is; the checks further down
    // share one message of their own.
    if (auto refusal = control_character_refusal(name, true)) return std::unexpected(std::move(*refusal));
    const std::string refusal = "« file » doit être un simple nom de fichier (sans dossier).";
    // The test for ".." looks anywhere in the name, so "a..b" is refused as well as "../a". The
    // colon and the backslash are refused along with the slash, whatever the platform, so one name
    // is treated alike everywhere.
    if (name.find_first_of("/:\\") != std::string_view::npos || name.find("..") != std::string_view::npos) {
        return std::unexpected(refusal);
    }
    // The loop takes off repeated extensions before one is put back: with "qdlib", both "stock"
    // and "stock.qdlib.qdlib" end as "stock.qdlib". It has to run before safe_file_name, which
    // receives the bare name.
    const std::string suffix = "." + std::string(extension);
    while (name.ends_with(suffix)) name.remove_suffix(suffix.size());
    const std::filesystem::path folder = libraries_folder();
    const std::filesystem::path path = folder / (safe_file_name(name) + suffix);
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose target is missing still counts as
    // existing and has its place checked; a plain exists would report it as absent. A name with
    // nothing behind it yet passes, which export needs to create a new file. The error_code
    // overload keeps a file system failure from throwing.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, error)) && !path_is_within(path, folder)) {
        return std::unexpected(refusal);
    }
    return path;
}

// Shared by the panel and edge parts of the import reply, so both carry the same three keys.
json counts_json(const MergeCounts& counts) {
    return {{"added", counts.added}, {"replaced", counts.replaced}, {"skipped", counts.skipped}};
}


ToolResult search_catalogue_tool(App& app, json& arguments) {
    const Project& project = app.project;
    const auto market = market_arg(project, arguments);
    if (!market) return ToolResult::fail(market.error());
    const json* query_arg = member_of(arguments, "query");
    // Lower-cased once here, then compared with each lower-cased panel name, so letter case does
    // not matter. A missing or non-text query becomes empty, which switches this filter off.
    const std::string query = query_arg && query_arg->is_string() ? to_lower_case(query_arg->get<std::string>()) : "";
    const json* category_arg = member_of(arguments, "category");
    // Unlike the query, the category has to equal the entry's group exactly, letter case included.
    // An empty text is still a filter here, since the optional then holds a value.
    const std::optional<std::string> category =
        category_arg && category_arg->is_string() ? std::optional(category_arg->get<std::string>()) : std::nullopt;
    std::optional<PanelKind> kind;
    if (const json* kind_arg = member_of(arguments, "kind"); kind_arg && kind_arg->is_string()) {
        // An unknown kind fails rather than matching nothing, so the caller can tell a wrong word
        // from an empty result. A kind that is no text is ignored.
        kind = parse_panel_kind(kind_arg->get_ref<const std::string&>());
        if (!kind) {
            return ToolResult::fail(
                fill_placeholders("Nature inconnue « {} ».", {kind_arg->get_ref<const std::string&>()}));
        }
    }
    std::uint64_t max = 40;
    if (const json* max_arg = member_of(arguments, "max"); max_arg && max_arg->is_number_integer()) {
        // A negative number keeps the default of 40. The unsigned test comes first because a value
        // above the int64 range would turn negative in the signed read and be mistaken for one
        // below zero. A number written as 5.0 is a float in JSON and never gets here.
        if (max_arg->is_number_unsigned() || max_arg->get<std::int64_t>() >= 0) max = max_arg->get<std::uint64_t>();
    }

    const Currency market_currency_value = market_currency(*market);
    const std::string currency(currency_code(market_currency_value));
    json rows = json::array();
    std::uint64_t total = 0;
    for (const CatalogueEntry& entry : market_panel_catalogue(*market)) {
        const PanelMaterial& panel = entry.material;
        if (!query.empty() && to_lower_case(panel.name).find(query) == std::string::npos) continue;
        if (category && entry.group != *category) continue;
        if (kind && panel.kind != *kind) continue;
        // Goes on instead of stopping, because total must count the matches that are not listed
        // too. With max 2 and five matches, rows are made while total is 0 and 1, then counting
        // runs on: shown is 2 and total_matches is 5. A max of 0 gives the count alone.
        if (total++ >= max) continue;
        // Rounded to cents because it is a converted figure for display. The row also carries the
        // catalogue's own price, unrounded, whose currency is the "currency" of the row.
        const double converted =
            round_to_cents(catalogue_price_in(project.library.pricing.currency, *market, panel.price_per_m2));
        rows.push_back({{"category", entry.group},
                        {"currency", currency},
                        {"in_library", find_panel_material(project.library.panels, panel.name) != nullptr},
                        {"kind", std::string(panel_kind_keyword(panel.kind))},
                        {"name", panel.name},
                        {"price_in_project_currency", number_or_null(converted)},
                        {"price_per_m2", panel.price_per_m2},
                        {"price_source", std::string(price_source_word(panel.price_source))},
                        {"sheet_mm", json::array({number_or_null(panel.sheet[0]), number_or_null(panel.sheet[1])})},
                        {"thickness_mm", number_or_null(panel.thickness)}});
    }
    // Counted before the reply is built, since moving rows into it leaves an empty value behind
    // whose size would be 0.
    const std::size_t shown = rows.size();
    return tool_result_json({{"currency", currency},
                             {"materials", std::move(rows)},
                             {"price_date", "2026-10"},
                             {"region", region_code(*market)},
                             {"shown", shown},
                             {"total_matches", total}});
}

ToolResult add_from_catalogue_tool(App& app, json& arguments) {
    Project& project = app.project;
    const auto market = market_arg(project, arguments);
    if (!market) return ToolResult::fail(market.error());
    const json* names_arg = member_of(arguments, "names");
    if (names_arg == nullptr || !names_arg->is_array()) return ToolResult::fail("« names » (liste) est obligatoire.");
    std::vector<std::string> names;
    for (const json& item : *names_arg) {
        // Items that are no text are dropped without a message, so a list such as [1, null] ends
        // up refused below as empty.
        if (item.is_string()) names.push_back(item.get<std::string>());
    }
    if (names.empty()) return ToolResult::fail("« names » est vide.");

    // The list is held in a local for the whole loop, as the iterators found below point into it.
    const std::vector<CatalogueEntry> catalogue = market_panel_catalogue(*market);
    // All the refusals of this tool lie above. From here a name that cannot be added is sorted
    // into one of the reply's lists, and the other names still go through.
    app.history.break_merge();
    json added = json::array();
    json already = json::array();
    json unknown = json::array();
    for (const std::string& name : names) {
        // The name must match exactly, letter case included, whereas the catalogue search ignores
        // case. The names given in the search results are the ones to pass here.
        const auto entry = std::ranges::find_if(catalogue, [&](const CatalogueEntry& e) { return e.material.name == name; });
        if (entry == catalogue.end()) {
            // The catalogue is tested before the library, so a material the library holds but this
            // market does not offer is reported as unknown, not as already present.
            unknown.push_back(name);
        } else if (find_panel_material(project.library.panels, name)) {
            // A panel already in the library is left alone, which keeps the price and settings it
            // has there. The lookup runs afresh for each name, so it takes in what earlier turns
            // of the loop have added.
            already.push_back(name);
        } else {
            upsert_panel_material(project.library, *market, entry->material);
            added.push_back(name);
        }
    }
    // Runs even when nothing was added and the reply lists just known or unknown names.
    commit_edit(app);
    return tool_result_json(
        {{"added", std::move(added)}, {"already_in_library", std::move(already)}, {"unknown", std::move(unknown)}});
}

ToolResult set_currency_tool(App& app, json& arguments) {
    MaterialLibrary& library = app.project.library;
    const json* currency_arg = member_of(arguments, "currency");
    if (currency_arg == nullptr || !currency_arg->is_string()) return ToolResult::fail("« currency » est obligatoire.");
    const std::string& text = currency_arg->get_ref<const std::string&>();
    const std::optional<Currency> currency = parse_currency_code(text);
    if (!currency) {
        return ToolResult::fail(fill_placeholders("Devise inconnue « {} » : EUR, USD, GBP, CAD, AUD ou CHF.", {text}));
    }
    const bool convert = bool_member(arguments, "convert", true);
    const auto given_rate = rate_arg(arguments);
    // Checked even when the rate will not be used, with convert false or the currency unchanged,
    // so a bad rate ends the call before anything is altered.
    if (!given_rate) return ToolResult::fail(given_rate.error());

    app.history.break_merge();
    json rate = nullptr;
    // A copy, not a reference: the code below changes the library's currency and the starting one
    // must stay known for the comparison and the ratio.
    const Currency current = library.pricing.currency;
    if (*currency != current) {
        if (convert) {
            // A given rate wins. Otherwise the factor is the new currency's table entry divided by
            // the current one's: entries of 1.2 and 1.0 would give 1.2, and the way back 1.0 /
            // 1.2, about 0.83. The table is indexed by the enumeration's value, so its order must
            // follow Currency.
            const double used = given_rate->value_or(indicative_rates[static_cast<std::size_t>(*currency)] /
                                                     indicative_rates[static_cast<std::size_t>(current)]);
            // Asked before convert_project_prices, so that a refused rate leaves the prices and
            // the currency as they were.
            if (auto refusal = currency_conversion_refusal(library, *currency, used)) {
                return ToolResult::fail(std::move(*refusal));
            }
            convert_project_prices(app.project, *currency, used);
            // Set on this path alone; the reply's "converted" is worked out from whether rate is
            // still null.
            rate = used;
        } else {
            // Without conversion the figures stay and just their currency changes: a price of 100
            // in EUR becomes 100 in USD. The price entry, which holds a currency and rate of its
            // own, is dropped at the same time.
            library.price_entry.reset();
            library.pricing.currency = *currency;
        }
    }
    // Stored whichever path was taken, even when the currency did not change. A text of blanks is
    // trimmed to nothing and so clears the date.
    if (const json* date = member_of(arguments, "rate_date"); date && date->is_string()) {
        library.pricing.rate_date = std::string(trim_white_space(date->get_ref<const std::string&>()));
    }
    // Read after the change, so it shows the entry as the conversion left it, and null when there
    // is none.
    json entry = nullptr;
    if (library.price_entry) {
        entry = {{"currency", std::string(currency_code(library.price_entry->currency))},
                 {"rate", number_or_null(library.price_entry->rate)}};
    }
    // Copied before the commit, like the entry above, so that the reply describes the state this
    // tool produced.
    const std::string rate_date = library.pricing.rate_date;
    commit_edit(app);
    // The braced list is evaluated in order, so rate is tested here before it is moved out further
    // down. Placed after that move, the test would see null and report false.
    return tool_result_json({{"converted", !rate.is_null()},
                             {"currency", std::string(currency_code(*currency))},
                             {"entry", std::move(entry)},
                             {"rate", std::move(rate)},
                             {"rate_date", rate_date}});
}

ToolResult switch_market_tool(App& app, json& arguments) {
    const json* region_arg = member_of(arguments, "region");
    // The region is required here, while the search falls back on the project's market: with that
    // fallback, a call that forgot it would switch to the market already in use.
    if (region_arg == nullptr || !region_arg->is_string()) return ToolResult::fail("« region » est obligatoire.");
    const std::optional<MarketRegion> market = parse_region_code(region_arg->get_ref<const std::string&>());
    if (!market) return ToolResult::fail("Marché inconnu : fr ou us.");
    // An absent rate stays an empty optional and is handed on as such to both the refusal check
    // and the change, so the two judge the same values.
    const auto rate = rate_arg(arguments);
    if (!rate) return ToolResult::fail(rate.error());
    const bool catalogue_prices = bool_member(arguments, "catalogue_prices", false);

    // A rate that takes a price beyond what a saved project keeps changes nothing.
    if (auto refusal = market_switch_refusal(app.project, *market, *rate, catalogue_prices)) {
        return ToolResult::fail(std::move(*refusal));
    }
    app.history.break_merge();
    // The backup has to come before change_market to hold the project as it was, and after the
    // refusal check so that a refused call makes none.
    backup_before_operation(app, BackupReason::Marche);
    const MarketSwitchResult result = change_market(app.project, *market, *rate, catalogue_prices);
    const PricingSettings& pricing = app.project.library.pricing;
    // Built after the change and before the commit. The currency and VAT are therefore those now
    // in force, while "from" and "to" come from the result of the switch.
    json reply = {{"currency", std::string(currency_code(pricing.currency))},
                  {"region", region_code(*market)},
                  {"result",
                   {{"catalogue_prices", result.catalogue_prices},
                    {"from", region_code(result.from)},
                    {"rate", number_or_null(result.rate)},
                    {"restored", result.restored},
                    {"to", region_code(result.to)}}},
                  {"vat_pct", number_or_null(pricing.vat_pct)}};
    commit_edit(app);
    return tool_result_json(reply);
}

ToolResult replace_with_market_equivalents_tool(App& app, json& arguments) {
    Project& project = app.project;
    const MarketRegion market = project.library.pricing.region;
    // Worked out anew on every call, the applying one included. If the project was edited after a
    // preview, the lines applied follow the project as it now stands, not the list shown earlier.
    std::vector<MarketEquivalent> lines = propose_market_equivalents(project, market);
    // Filters by the name being replaced. An empty list therefore leaves no line at all, while a
    // missing "only" keeps them all; a name that matches no line is passed over in silence.
    if (const json* only = member_of(arguments, "only"); only && only->is_array()) {
        std::vector<std::string> wanted;
        for (const json& item : *only) {
            if (item.is_string()) wanted.push_back(item.get<std::string>());
        }
        std::erase_if(lines, [&](const MarketEquivalent& line) { return std::ranges::find(wanted, line.from) == wanted.end(); });
    }
    const json* preview_arg = member_of(arguments, "preview");
    // Applying takes an explicit false. A missing preview, the text "false" or the number 0 all
    // give a preview, so a malformed call cannot change the project.
    const bool preview = !(preview_arg && preview_arg->is_boolean() && !preview_arg->get<bool>());
    if (preview) {
        json rows = json::array();
        for (const MarketEquivalent& line : lines) {
            json row = {{"edge", line.edge},
                        {"from", line.from},
                        {"from_color", color_json(line.from_color)},
                        {"from_price", number_or_null(line.from_price)},
                        {"from_thickness", number_or_null(line.from_thickness)},
                        {"restore", line.restore},
                        {"to", line.to},
                        {"to_color", color_json(line.to_color)},
                        {"to_price", number_or_null(line.to_price)},
                        {"to_thickness", number_or_null(line.to_thickness)},
                        {"uses", line.uses}};
            // The key is left out when there is nothing to warn about, so a reader of the reply
            // must not count on its presence.
            if (!line.warnings.empty()) row["warnings"] = line.warnings;
            rows.push_back(std::move(row));
        }
        return tool_result_json({{"lines", std::move(rows)}, {"preview", true}, {"region", region_code(market)}});
    }
    const bool force = bool_member(arguments, "force", false);
    app.history.break_merge();
    // Comes after the preview has returned, so looking at the proposals makes no backup, and
    // before the lines are applied.
    backup_before_operation(app, BackupReason::Remplacement);
    const MarketApplyResult result = apply_market_equivalents(project, market, lines, force);
    commit_edit(app);
    return tool_result_json(
        {{"applied", result.applied}, {"preview", false}, {"refused", result.refused}, {"region", region_code(market)}});
}

ToolResult export_library_tool(App& app, json& arguments) {
    const json* file = member_of(arguments, "file");
    if (file == nullptr || !file->is_string()) return ToolResult::fail("« file » est obligatoire.");
    const json* format_arg = member_of(arguments, "format");
    const std::string format = format_arg && format_arg->is_string() ? format_arg->get<std::string>() : "qdlib";
    // Affects the qdlib format alone, where the one flag is passed for both of the last two
    // options. The two CSV branches do not look at it.
    const bool hardware = bool_member(arguments, "include_hardware", true);
    const MaterialLibrary& library = app.project.library;
    // The whole text is prepared in memory before the path is worked out, so an unknown format or
    // a failed conversion creates neither folder nor file.
    std::string content;
    if (format == "qdlib") {
        auto text = write_library_file(make_library_file(library, app.project.name, hardware, hardware));
        if (!text) return ToolResult::fail(error_message_text(text.error()));
        content = std::move(*text);
    } else if (format == "panels_csv") {
        std::vector<PanelMaterial> panels;
        // Panels marked excluded are left out of this CSV. The qdlib branch hands over the library
        // whole, and the edge CSV takes the full list of bands.
        std::ranges::copy_if(library.panels, std::back_inserter(panels), [](const PanelMaterial& p) { return !p.excluded; });
        content = panels_to_csv(panels, false);
    } else if (format == "edges_csv") {
        content = edge_bands_to_csv(library.edges, false);
    } else {
        return ToolResult::fail(fill_placeholders("Format « {} » inconnu : qdlib, panels_csv ou edges_csv.", {format}));
    }
    // An unknown format has already returned above, so what is not qdlib here is one of the two
    // CSV formats.
    const auto path = library_file_path(file->get_ref<const std::string&>(), format == "qdlib" ? "qdlib" : "csv");
    if (!path) return ToolResult::fail(path.error());
    std::error_code error;
    // A folder that already exists is no error for create_directories, so this serves the first
    // export and the later ones alike.
    std::filesystem::create_directories(path->parent_path(), error);
    if (error) return ToolResult::fail(fill_placeholders("Dossier illisible : {}", {error.message()}));
    if (auto written = replace_file(content, *path); !written) {
        return ToolResult::fail(fill_placeholders("Écriture impossible : {}", {error_message_text(written.error())}));
    }
    // The size is that of the text in bytes, not in characters. The path is the final one, which
    // may differ from the name asked for once the extension and safe_file_name have been applied.
    return tool_result_json({{"bytes", content.size()}, {"written", path->string()}});
}

ToolResult import_library_tool(App& app, json& arguments) {
    const json* file = member_of(arguments, "file");
    if (file == nullptr || !file->is_string()) return ToolResult::fail("« file » est obligatoire.");
    bool overwrite = false;
    if (const json* mode = member_of(arguments, "mode"); mode && mode->is_string()) {
        const std::string& text = mode->get_ref<const std::string&>();
        // A mode given as text must be one of the two words. With none given, overwrite stays
        // false, which is what "keep" means.
        if (text != "keep" && text != "overwrite") {
            return ToolResult::fail(fill_placeholders("Mode inconnu « {} » : keep ou overwrite.", {text}));
        }
        overwrite = text == "overwrite";
    }
    std::optional<double> rate;
    if (const json* given = member_of(arguments, "rate"); given && given->is_number()) {
        const double value = given->get<double>();
        // More lenient than rate_arg: a rate of 0 or -2 does not fail the call but counts as not
        // given, so the options below get no rate from it.
        if (std::isfinite(value) && value > 0) rate = value;
    }
    const bool hardware = bool_member(arguments, "include_hardware", true);
    const std::string& name = file->get_ref<const std::string&>();
    // The ending of the name decides how the file is read, not its content. A bare "stock" is
    // looked up as "stock.qdlib", so a CSV has to be named with its extension.
    const bool csv = to_lower_case(name).ends_with(".csv");
    const auto path = library_file_path(name, csv ? "csv" : "qdlib");
    if (!path) return ToolResult::fail(path.error());

    std::expected<std::string, std::error_code> read = read_file_bytes(*path);
    if (!read) {
        return ToolResult::fail(fill_placeholders("Lecture impossible ({}) : {}", {path->string(), read.error().message()}));
    }
    std::string bytes = std::move(*read);

    MaterialLibrary& library = app.project.library;
    // The file is first read in full into this local value. The project's library is not touched
    // until the merge, so a failure on the way leaves it unchanged.
    LibraryFile imported;
    json corrections = json::array();
    if (csv) {
        // Read as the materials window reads it: a spreadsheet's eight-bit file is
        // Windows-1252, whose apostrophes, dashes and euro sign Latin-1 lacks.
        const std::expected<std::string, std::string> decoded = decode_csv_bytes(bytes);
        if (!decoded) return ToolResult::fail(decoded.error());
        const std::string& text = *decoded;
        // Only the header line is lower-cased and searched. With no line break, find gives npos
        // and substr returns the whole text, so a file of one line works too.
        const std::string first_line = to_lower_case(text.substr(0, text.find('\n')));
        std::vector<PanelMaterial> panels;
        std::vector<EdgeMaterial> edges;
        std::vector<std::string> messages;
        // The column name tells the two layouts apart: a header with price_per_m2 holds panels,
        // and any other header is tried as edge bands.
        if (first_line.find("price_per_m2") != std::string::npos) {
            PanelCsvImport read = import_panels_csv(text);
            panels = std::move(read.panels);
            messages = std::move(read.messages);
        } else {
            EdgeCsvImport read = import_edge_bands_csv(text);
            edges = std::move(read.edges);
            messages = std::move(read.messages);
        }
        // One of the two lists is empty by construction, so this means the reader that ran found
        // no usable row. Its first message, when there is one, explains why.
        if (panels.empty() && edges.empty()) {
            return ToolResult::fail(messages.empty() ? std::string("Aucune ligne exploitable.") : messages.front());
        }
        // The current library serves as the frame for what a CSV does not carry. Both lists are
        // then replaced, one of them by an empty list, so that the library's own materials are not
        // merged back into it.
        imported = make_library_file(library, "", false, false);
        imported.panels = std::move(panels);
        imported.edges = std::move(edges);
    } else {
        // The bytes are moved in because nothing reads them afterwards. Corrections come from this
        // branch alone, so a CSV import reports an empty list of them.
        auto read = import_library_file(std::move(bytes));
        if (!read) return ToolResult::fail(std::move(read.error()));
        imported = std::move(read->file);
        for (const Correction& correction : read->corrections) corrections.push_back(correction_to_json(correction));
    }

    // With equal currencies the factor is 1.0 and a given rate is ignored: EUR into EUR with rate
    // 1.1 still uses 1.0. With different ones the given rate is used, or none, and the refusal
    // check and the merge receive the same options.
    const LibraryMergeOptions options{imported.currency == library.pricing.currency ? std::optional(1.0) : rate,
                                      overwrite, hardware, hardware};
    // A rate that takes a price beyond what a saved project keeps imports nothing.
    if (auto refusal = library_import_refusal(library, imported, options)) return ToolResult::fail(std::move(*refusal));
    app.history.break_merge();
    // Changes the library in place. The counts and the price factor of the reply are taken from
    // its report, not worked out again here.
    const LibraryMergeReport report = merge_library_file(library, imported, options);
    commit_edit(app);
    return tool_result_json({{"corrections_at_open", std::move(corrections)},
                             {"edges", counts_json(report.edges)},
                             {"file", path->string()},
                             {"file_currency", std::string(currency_code(imported.currency))},
                             {"hardware_added", report.hardware_added},
                             {"panels", counts_json(report.panels)},
                             {"price_factor", report.price_factor}});
}

}  // namespace library_tools_detail

// These are the functions the header declares. They share their names with the ones that do the
// work, so the namespace must be written out: an unqualified call here would find the function
// itself and recurse without end.
ToolResult search_catalogue_tool(App& app, nlohmann::json& arguments) { return library_tools_detail::search_catalogue_tool(app, arguments); }
ToolResult add_from_catalogue_tool(App& app, nlohmann::json& arguments) { return library_tools_detail::add_from_catalogue_tool(app, arguments); }
ToolResult set_currency_tool(App& app, nlohmann::json& arguments) { return library_tools_detail::set_currency_tool(app, arguments); }
ToolResult switch_market_tool(App& app, nlohmann::json& arguments) { return library_tools_detail::switch_market_tool(app, arguments); }
ToolResult replace_with_market_equivalents_tool(App& app, nlohmann::json& arguments) { return library_tools_detail::replace_with_market_equivalents_tool(app, arguments); }
ToolResult export_library_tool(App& app, nlohmann::json& arguments) { return library_tools_detail::export_library_tool(app, arguments); }
ToolResult import_library_tool(App& app, nlohmann::json& arguments) { return library_tools_detail::import_library_tool(app, arguments); }

}  // namespace vq::mcp

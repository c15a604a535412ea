/*
 * Prices the open project for the assistant and edits the settings a quote depends on: terms,
 * pricing, labor rates, company details and numbering. Arguments are read one by one, checked
 * against their bounds and written through pointers to the settings, then the quote is computed
 * from the project, its builds and its cut list. get_quote_tool and set_labor_rates_tool change
 * the project itself, while set_company_tool changes the application's settings and saves them.
 * Amounts are kept as whole cents during the computation and become decimal numbers only when the
 * JSON reply is built.
 */
#include "app/tools/quote_tools.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/company_logo_load.h"
#include "app/shell/folders.h"
#include "app/shell/quote_issue.h"
#include "app/state/app.h"
#include "app/tools/layout_arguments.h"
#include "costing/compute_quote.h"
#include "costing/labor.h"
#include "costing/money.h"
#include "costing/offer.h"
#include "costing/oversize_notice.h"
#include "costing/quote_totals.h"
#include "format/dates.h"
#include "format/unicode.h"
#include "i18n/placeholders.h"
#include "i18n/rejection_messages.h"
#include "i18n/translate.h"
#include "model/company_json.h"
#include "platform/folders.h"

namespace vq::mcp {

namespace quote_tools_detail {

using nlohmann::json;

// The order must follow the LaborPost enum. The position is used both ways: labor_breakdown_json
// goes from post to code, and set_labor_rates_tool from code to post. "drawers" sits at index 6,
// so it stands for the post of value 6.
constexpr std::array<std::string_view, 14> labor_post_codes = {
    "cutting",  "edging",       "machining",       "assembly_base",   "assembly_wall",
    "assembly_tall", "drawers", "doors",           "handles",         "installation",
    "worktop_cutouts", "worktop_fitting", "worktop_joints", "delivery"};

// In the order of PanelMode, as get_quote_tool casts the position found to the enum and indexes
// the list with the enum again for its reply.
constexpr std::array<std::string_view, 3> panel_mode_names = {"whole_sheets", "area", "whole_sheets_resale"};
// Indexed by the group of an offer line, so a new group needs its name at the same position.
constexpr std::array<std::string_view, 8> offer_group_names = {"cabinets", "worktops",     "finishes", "appliances",
                                                               "hardware", "labor", "installation", "delivery"};

// Turns whole cents into a decimal amount: 12345 gives 123.45. Meant for the reply only, since
// sums made on such doubles could drift by a cent.
json cents_value(std::int64_t cents) { return static_cast<double>(cents) / 100; }

// Rounds to two decimals for display; the computation keeps the full value.
json rounded_2(double value) { return number_or_null(round_half_away(value, 0.01)); }

// Amounts arrive already computed for each line. The quantity is rounded here for reading, so
// quantity times unit price may differ slightly from the total shown.
json quote_lines_json(std::span<const CostLine> lines) {
    // Started as an array so that an empty list of lines is written as [] and not as null.
    json out = json::array();
    for (const CostLine& line : lines) {
        out.push_back({{"label", line.label},
                       {"quantity", rounded_2(line.quantity)},
                       {"unit", line.unit},
                       {"unit_price", number_or_null(line.unit_price)},
                       {"total", cents_value(line.amount_cents)},
                       {"note", line.detail}});
    }
    return out;
}

// Adds first and rounds once at the end: three lines of 0.004 hours give 0.012, then 0.01, whereas
// rounding each line first would give 0.
double labor_hours(std::span<const LaborLine> lines) {
    double hours = 0;
    for (const LaborLine& line : lines) hours += line.hours;
    return round_half_away(hours, 0.01);
}

// A numeric argument of `get_quote`: none when absent or null; refused with
// the number text when not a number, with `range_text` when out of bounds.
std::expected<std::optional<double>, std::string> bounded(const json& arguments, const BoundedSetting& rule,
                                                          std::string_view range_text) {
    // One test covers two outcomes that return unchanged: a value that is not a number, carrying
    // its error, and an absent argument, carrying an empty optional. Callers must therefore test
    // the result first and the optional second.
    auto value = opt_number_arg(arguments, rule.key);
    if (!value || !*value) return value;
    // The text, the key, the value and both bounds go together. A text with bounds written out,
    // such as the one for percentages, has to agree with the rule's low and high.
    auto checked = number_in_range(range_text, rule.key, **value, rule.low, rule.high);
    if (!checked) return std::unexpected(checked.error());
    return value;
}

// Every text field given as a string replaces its field.
void take_texts(const json& arguments, std::initializer_list<std::pair<const char*, std::string*>> fields,
                bool trim) {
    // Fields whose key is absent or not a string keep their value. An empty string is a string, so
    // it clears its field.
    for (const auto& [key, field] : fields) {
        const json* value = member_of(arguments, key);
        if (value == nullptr || !value->is_string()) continue;
        const std::string& text = value->get_ref<const std::string&>();
        *field = trim ? std::string(trim_white_space(text)) : text;
    }
}

// Works on the path as written; once resolved, a ".." would no longer be visible.
bool has_parent_component(const std::filesystem::path& path) {
    for (const auto& part : path) {
        if (part == "..") return true;
    }
    return false;
}

// Whether the path, its links resolved, lies inside the folder.
bool lies_within(const std::filesystem::path& path, const std::filesystem::path& folder) {
    // Any failure to resolve either path answers false, so a doubt ends in a refusal. The two
    // resolutions share one error variable, tested after each.
    std::error_code error;
    const std::filesystem::path inside = std::filesystem::weakly_canonical(path, error);
    if (error) return false;
    const std::filesystem::path root = std::filesystem::weakly_canonical(folder, error);
    if (error) return false;
    // Walks both paths component by component until they differ or one ends. The path is inside
    // when the folder's components were all matched: /docs/img/logo.png passes for /docs, but
    // /docs2/logo.png stops at the differing name.
    auto [root_end, inside_end] = std::mismatch(root.begin(), root.end(), inside.begin(), inside.end());
    return root_end == root.end();
}

}  // namespace quote_tools_detail

using quote_tools_detail::json;

// Taken in UTC, so around New Year the year can differ from the one on the user's clock.
std::int32_t current_utc_year() { return static_cast<std::int32_t>(utc_today().year); }

// Shared by the quote and the labor rates replies, which thus describe a post in the same form.
// auto_quantity is the counted value and quantity the one in use, with forced beside them to tell
// whether the user imposed it.
json labor_breakdown_json(std::span<const LaborLine> lines) {
    using namespace quote_tools_detail;
    json out = json::array();
    for (const LaborLine& line : lines) {
        // The remainder keeps the index inside the array whatever value the post holds.
        out.push_back({{"post", labor_post_codes[static_cast<std::size_t>(line.post) % labor_post_codes.size()]},
                       {"label", line.label},
                       {"auto_quantity", rounded_2(line.counted_qty)},
                       {"quantity", rounded_2(line.quantity)},
                       {"forced", line.forced},
                       {"unit", line.unit},
                       {"minutes_per_unit", number_or_null(line.minutes)},
                       {"hours", rounded_2(line.hours)},
                       {"rate", number_or_null(line.rate)},
                       {"amount", cents_value(line.amount_cents)}});
    }
    return out;
}

// Gathers the offer's figures with the terms, client and company details they are printed with. It
// reads the app and changes nothing: next_number is shown, not taken. The reply also holds cost,
// purchase and margin, which concern the seller and not the client.
json customer_quote_to_value(const App& app, const Offer& offer) {
    using namespace quote_tools_detail;
    const Project& project = app.project;
    const QuoteTerms& terms = project.info.quote;
    json lines = json::array();
    for (const OfferLine& line : offer.lines) {
        // Detail lines are left out of this list; the totals below come from the offer itself and
        // not from a sum of the lines kept.
        if (line.is_detail) continue;
        lines.push_back({{"amount_ht", cents_value(line.amount_ht)},
                         {"detail", line.detail},
                         {"group", offer_group_names[static_cast<std::size_t>(line.group) % offer_group_names.size()]},
                         {"label", line.label},
                         {"vat_pct", number_or_null(line.vat_pct)}});
    }
    json vat = json::array();
    for (const VatBreakdown& rate : offer.vat) {
        vat.push_back({{"amount", cents_value(rate.amount)}, {"base", cents_value(rate.base)},
                       {"rate", number_or_null(rate.rate)}});
    }
    // The margin is given against cost, to one decimal: a cost of 120000 cents and a margin of
    // 45000 give 0.375, times 1000 is 375, divided by 10 is 37.5. Against the selling price it
    // would be lower, hence margin_basis in the reply. A cost of 0 gives 0 and avoids the
    // division.
    const double margin_pct =
        offer.cost == 0 ? 0.0
                        : std::round(static_cast<double>(offer.margin) / static_cast<double>(offer.cost) * 1000) / 10;
    return {{"balance", cents_value(offer.balance)},
            {"client",
             {{"billing_address", project.info.client_address},
              {"name", project.info.client_name},
              {"site_address", project.info.site_address}}},
            {"company_missing", trim_white_space(app.settings.company.name).empty()},
            {"cost", cents_value(offer.cost)},
            {"date", terms.date},
            {"deposit", cents_value(offer.deposit)},
            {"deposit_pct", number_or_null(terms.deposit_pct)},
            {"discount", cents_value(offer.discount)},
            {"discount_pct", number_or_null(terms.discount_pct)},
            {"labor_vat_pct", terms.labor_vat_pct ? number_or_null(*terms.labor_vat_pct) : json()},
            {"lead_time", terms.lead_time},
            {"lines", std::move(lines)},
            {"margin", cents_value(offer.margin)},
            {"margin_basis", "cost"},
            {"margin_pct", number_or_null(margin_pct)},
            {"next_number", next_quote_number(app.settings.numbering, current_utc_year())},
            {"number", terms.number.empty() ? json() : json(terms.number)},
            {"presentation", terms.presentation == QuotePresentation::detailed ? "detailed" : "flat"},
            {"purchase", cents_value(offer.purchase)},
            {"subtotal_ht", cents_value(offer.subtotal_ht)},
            {"total_ht", cents_value(offer.total_ht)},
            {"total_ttc", cents_value(offer.total_ttc)},
            {"validity_days", terms.validity_days},
            {"vat", std::move(vat)},
            {"vat_total", cents_value(offer.vat_total)}};
}

// Both a reader and an editor: the arguments that are present change the project's terms and
// pricing, then the whole quote is computed and returned. Called without arguments, it changes
// none of these settings.
ToolResult get_quote_tool(App& app, json& arguments) {
    using namespace quote_tools_detail;
    QuoteTerms& terms = app.project.info.quote;
    PricingSettings& pricing = app.project.library.pricing;

    // Checked first, so that an unknown mode is refused before any term is written, but applied
    // only with the other pricing settings further down.
    std::optional<PanelMode> panel_mode;
    // A mode that is not a string is passed over as if it were absent, while an unknown string is
    // an error.
    if (const json* mode = member_of(arguments, "panel_mode"); mode != nullptr && mode->is_string()) {
        const std::string& text = mode->get_ref<const std::string&>();
        const auto found = std::ranges::find(panel_mode_names, std::string_view(text));
        if (found == panel_mode_names.end()) {
            return ToolResult::fail(
                fill_placeholders("Mode « {} » inconnu : whole_sheets, area ou whole_sheets_resale.", {text}));
        }
        panel_mode = static_cast<PanelMode>(found - panel_mode_names.begin());
    }

    // The quote terms are written one by one as they pass.
    constexpr std::string_view percent_range = "{} = {} : valeur admise de 0 à 100 %.";
    // Each rule carries its key, its bounds and a pointer to the field it fills, so one loop does
    // for both percentages.
    for (const BoundedSetting& rule : {BoundedSetting{"discount_pct", 0, 100, &terms.discount_pct},
                                       BoundedSetting{"deposit_pct", 0, 100, &terms.deposit_pct}}) {
        auto value = bounded(arguments, rule, percent_range);
        if (!value) return ToolResult::fail(value.error());
        if (*value) *rule.field = **value;
    }
    // The declaration in the if keeps days in reach of the else branch. The first branch handles a
    // value that is not a number, the second one that is present; an absent value enters neither.
    if (auto days = opt_number_arg(arguments, "validity_days"); !days) {
        return ToolResult::fail(days.error());
    } else if (*days) {
        // Written as a negated range so that a NaN, for which every comparison is false, would be
        // refused too.
        if (!(**days >= 1 && **days <= 365)) {
            return ToolResult::fail(fill_placeholders("validity_days = {} : de 1 à 365 jours.", {message_number(**days)}));
        }
        // Rounded to whole days after the check: 30.5 becomes 31. The result still fits, as a
        // value within 1 to 365 cannot round out of that range.
        terms.validity_days = static_cast<std::uint32_t>(std::round(**days));
    }
    // Unlike the other numbers, null has a meaning here: it removes the separate labor rate so
    // that the general one applies. An absent key leaves the rate as it was.
    if (const json* labor_vat = member_of(arguments, "labor_vat_pct")) {
        if (labor_vat->is_null()) {
            terms.labor_vat_pct.reset();
        } else if (labor_vat->is_number() && labor_vat->get<double>() >= 0 && labor_vat->get<double>() <= 30) {
            terms.labor_vat_pct = labor_vat->get<double>();
        } else {
            // The value is printed with dump because it may be of any JSON type, including text or
            // an object.
            return ToolResult::fail(fill_placeholders(
                "labor_vat_pct = {} : taux de 0 à 30 %, ou null pour le taux général.", {labor_vat->dump()}));
        }
    }
    if (const json* shown = member_of(arguments, "presentation"); shown != nullptr && shown->is_string()) {
        const std::string& text = shown->get_ref<const std::string&>();
        if (text != "flat" && text != "detailed") {
            return ToolResult::fail(fill_placeholders("presentation « {} » inconnue : flat ou detailed.", {text}));
        }
        terms.presentation = text == "flat" ? QuotePresentation::flat : QuotePresentation::detailed;
    }
    // The last argument is false, so the texts are stored as given, with their line breaks and
    // outer spaces.
    take_texts(arguments,
               {{"lead_time", &terms.lead_time},
                {"conditions", &terms.conditions},
                {"client_name", &app.project.info.client_name},
                {"billing_address", &app.project.info.client_address},
                {"site_address", &app.project.info.site_address}},
               false);
    // Needs the boolean true. Numbering touches the settings as well as the project, which is why
    // it takes the path of the settings file.
    if (const json* renew = member_of(arguments, "new_number"); renew != nullptr && renew->is_boolean() &&
                                                                      renew->get<bool>()) {
        // Another window may have numbered a quote since this one read the settings.
        renumber_quote(app.settings, settings_path(), app.project, today_iso_date(), true);
    }

    // The pricing settings are written together once all of them passed.
    const BoundedSetting pricing_rules[] = {
        {"waste_pct", 0, 100, &pricing.waste_pct},
        {"margin_pct", -90, 500, &pricing.margin_pct},
        {"vat_pct", 0, 30, &pricing.vat_pct},
        {"offcut_reuse_pct", 0, 100, &pricing.offcut_reuse_pct},
        {"edge_overlength_mm", 0, 300, &pricing.edge_overlength_mm},
        {"edge_roll_m", 0, 500, &pricing.edge_roll_m},
    };
    // Values wait here with the fields they belong to until the loop is over. If the last rule
    // refuses its value, the earlier ones have not yet touched the pricing.
    std::vector<std::pair<double*, double>> pricing_values;
    for (const BoundedSetting& rule : pricing_rules) {
        auto value = bounded(arguments, rule, "{} = {} : valeur admise de {} à {}.");
        if (!value) return ToolResult::fail(value.error());
        if (*value) pricing_values.emplace_back(rule.field, **value);
    }
    // Nothing below this point can refuse an argument, so the mode and the waiting values are
    // applied together.
    if (panel_mode) pricing.panel_mode = *panel_mode;
    for (const auto& [field, value] : pricing_values) *field = value;

    // Must follow the last write and precede the quote, which reads app.builds and
    // app.cut_list_rows as this call leaves them.
    commit_edit(app);

    // The cut list the refresh made for these builds: a large project's takes
    // a good part of the quote to make again.
    const QuotedOffer quoted = quote_and_offer(app.project, app.builds, app.cut_list_rows);
    // A reference into quoted, which has to stay alive until the reply is built.
    const QuoteCosting& costing = quoted.costing;
    const std::int64_t panels = cost_lines_total(costing.panel_lines);
    const std::int64_t edges = cost_lines_total(costing.edge_lines);
    const std::int64_t hardware = cost_lines_total(costing.hardware_lines);
    const std::int64_t fittings = cost_lines_total(costing.fitting_lines);
    const std::int64_t machining = cost_lines_total(costing.machining_lines);
    const std::int64_t labor = labor_lines_total(costing.labor_lines);
    const std::int64_t total = quote_cost_total(costing);
    // Material is what remains of the cost once labor is taken out, raised by its own margin. With
    // a total of 1000.00, labor at 300.00 and a margin of 30 %, it is 700.00 × 1.3 = 910.00. Cents
    // are divided by 100 first because round_cents takes an amount in currency units and returns
    // cents.
    const std::int64_t material_selling =
        round_cents((costing.margin_pct / 100 + 1) * (static_cast<double>(sub_cents(total, labor)) / 100));
    // Labor has a margin of its own: 300.00 at 20 % sells for 360.00.
    const std::int64_t labor_selling =
        round_cents((costing.labor_margin_pct / 100 + 1) * (static_cast<double>(labor) / 100));
    // Comes from the shared costing function and not from adding the two selling figures above,
    // which serve only to show the split.
    const std::int64_t selling = quote_price_total(costing);
    // A tax that is not finite is 0: the total is then the selling total alone.
    const std::int64_t vat = sale_tax_cents(selling, costing.vat_pct);
    // The cents helpers are used for sums and differences of amounts throughout, in place of bare
    // operators on the integers.
    const std::int64_t total_ttc = add_cents(selling, vat);
    const std::optional<std::string> oversize = oversize_parts_notice(app.project, app.cut_list_rows);

    // Notices that do not apply are written as null, so the keys stay present. "fees" is the sum
    // of two amounts also listed separately, fittings and machining: 40.00 and 60.00 give 100.00,
    // which must not be added to them again. The warning appears only when the price is strictly
    // below cost; selling at cost gives none.
    json reply = {
        {"customer_quote", customer_quote_to_value(app, quoted.offer)},
        {"edges", quote_lines_json(costing.edge_lines)},
        {"hardware", quote_lines_json(costing.hardware_lines)},
        {"labor", labor_breakdown_json(costing.labor_lines)},
        {"labor_margin_pct", number_or_null(costing.labor_margin_pct)},
        {"machining", quote_lines_json(costing.machining_lines)},
        {"oversize_warning", oversize ? json(*oversize) : json()},
        {"panels", quote_lines_json(costing.panel_lines)},
        {"pricing",
         {{"panel_mode", panel_mode_names[static_cast<std::size_t>(pricing.panel_mode) % panel_mode_names.size()]},
          {"waste_pct", number_or_null(pricing.waste_pct)},
          {"margin_pct", number_or_null(pricing.margin_pct)},
          {"vat_pct", number_or_null(pricing.vat_pct)},
          {"offcut_reuse_pct", number_or_null(pricing.offcut_reuse_pct)},
          {"edge_overlength_mm", number_or_null(pricing.edge_overlength_mm)},
          {"edge_roll_m", number_or_null(pricing.edge_roll_m)}}},
        {"totals",
         {{"panels", cents_value(panels)},
          {"edges", cents_value(edges)},
          {"hardware", cents_value(hardware)},
          {"hardware_machining", cents_value(fittings)},
          {"machining", cents_value(machining)},
          {"total", cents_value(total)},
          {"purchase_cost", cents_value(quote_purchase_total(costing))},
          {"fees", cents_value(add_cents(fittings, machining))},
          {"labor", cents_value(labor)},
          {"labor_hours", labor_hours(costing.labor_lines)},
          {"material_selling", cents_value(material_selling)},
          {"labor_selling", cents_value(labor_selling)},
          {"selling_ht", cents_value(selling)},
          {"margin", cents_value(sub_cents(selling, total))},
          {"vat", cents_value(vat)},
          {"total_ttc", cents_value(total_ttc)}}},
        {"warning", selling < total ? json(translate("Prix de vente inférieur au coût de revient (marge négative).",
                                                      current_language()))
                                     : json()},
    };
    return tool_result_json(reply);
}

// All changes are made on a separate LaborSettings and moved into the project once every argument
// has passed, so a refusal anywhere leaves the project's rates as they were.
ToolResult set_labor_rates_tool(App& app, json& arguments) {
    using namespace quote_tools_detail;
    const json* reset = member_of(arguments, "reset");
    // With reset = true the work starts from the preset of the project's currency, otherwise from
    // the current rates. The other arguments are applied on top, so one call can reset everything
    // and then set a single rate.
    LaborSettings work = reset != nullptr && reset->is_boolean() && reset->get<bool>()
                             ? pricing_preset(app.project.library.pricing.currency)
                             : app.project.library.pricing.labor;
    // The pointers lead into work, not into the project. The margin may go down to -90 %, which
    // sells labor at a tenth of its cost, while rates and delivery charges cannot be negative.
    const BoundedSetting rules[] = {
        {"workshop_rate", 0, 10000, &work.workshop_rate},
        {"site_rate", 0, 10000, &work.site_rate},
        {"margin_pct", -90, 500, &work.margin_pct},
        {"delivery_flat", 0, 100000, &work.delivery_flat},
        {"delivery_per_km", 0, 1000, &work.delivery_per_km},
    };
    for (const BoundedSetting& rule : rules) {
        auto value = bounded(arguments, rule, "{} = {} : valeur admise de {} à {}.");
        if (!value) return ToolResult::fail(value.error());
        if (*value) *rule.field = **value;
    }
    if (const json* posts = member_of(arguments, "posts")) {
        if (!posts->is_object()) {
            return ToolResult::fail("« posts » doit être un objet { code: { enabled, minutes, quantity } }.");
        }
        for (auto member = posts->begin(); member != posts->end(); ++member) {
            const std::string& key = member.key();
            // Spaces round a code are ignored for the search, while the messages show the key as
            // it was given.
            const auto found = std::ranges::find(labor_post_codes, trim_white_space(key));
            if (found == labor_post_codes.end()) {
                std::string codes;
                // The list of valid codes is built from the table, so the message follows any
                // change made to it.
                for (const std::string_view code : labor_post_codes) {
                    if (!codes.empty()) codes += ", ";
                    codes += code;
                }
                return ToolResult::fail(fill_placeholders("Poste « {} » inconnu : {}.", {key, codes}));
            }
            // A reference into work.posts: the assignments below write straight into the settings
            // being prepared.
            LaborPostSetting& setting =
                labour_post_setting(work.posts, static_cast<LaborPost>(found - labor_post_codes.begin()));
            const json& value = member.value();
            // An entry that is not an object changes nothing, though its code has already been
            // checked.
            if (!value.is_object()) continue;
            // Here null is refused like any other value that is not a boolean; to leave the switch
            // as it is, the key must be absent.
            if (const auto enabled = value.find("enabled"); enabled != value.end()) {
                if (!enabled->is_boolean()) {
                    return ToolResult::fail(fill_placeholders("{}.enabled doit valoir true ou false.", {key}));
                }
                setting.enabled = enabled->get<bool>();
            }
            // For minutes, null means the same as absent: the present duration is kept.
            if (const auto minutes = value.find("minutes"); minutes != value.end() && !minutes->is_null()) {
                if (!minutes->is_number()) return ToolResult::fail("« minutes » doit être un nombre.");
                const double m = minutes->get<double>();
                if (!(m >= 0 && m <= 10000)) {
                    return ToolResult::fail(fill_placeholders("{}.minutes = {} : valeur admise de 0 à 10000.",
                                                              {key, message_number(m)}));
                }
                setting.minutes = m;
            }
            // For quantity, null has its own effect: it drops the forced value so that the counted
            // one applies again. Zero is different, as it forces the quantity to 0.
            if (const auto quantity = value.find("quantity"); quantity != value.end()) {
                if (quantity->is_null()) {
                    setting.forced_qty.reset();
                } else if (!quantity->is_number()) {
                    return ToolResult::fail("« quantity » doit être un nombre.");
                } else {
                    const double q = quantity->get<double>();
                    if (!(q >= 0 && q <= 100000)) {
                        return ToolResult::fail(fill_placeholders("{}.quantity = {} : valeur admise de 0 à 100000.",
                                                                  {key, message_number(q)}));
                    }
                    setting.forced_qty = q;
                }
            }
        }
    }

    // work is moved from here, and the pointers in rules still lead into it, so neither may be
    // read afterwards.
    app.project.library.pricing.labor = std::move(work);
    // The counter and the refresh depend on record answering true; when it does not, the builds
    // and the cut list are left as they are.
    if (app.history.record(app.project)) {
        ++app.edit_counter;
        refresh_after_edit(app);
    }

    // Read back from the project, since work no longer holds the values.
    const LaborSettings& stored = app.project.library.pricing.labor;
    // Computed after the refresh, so the reply prices the builds and cut list that go with the new
    // rates.
    const QuoteCosting costing = compute_quote(app.project, app.builds, app.cut_list_rows);
    const std::int64_t labor = labor_lines_total(costing.labor_lines);
    // The same calculation as labor_selling in get_quote_tool, from cents to units and then raised
    // by the margin: 25000 cents at 20 % give 300.00. The result is tested below before it is
    // turned into cents, a value that is not finite being shown as 0.
    const double selling = static_cast<double>(labor) / 100 * (1 + stored.margin_pct / 100);
    return tool_result_json({
        {"delivery_flat", number_or_null(stored.delivery_flat)},
        {"delivery_per_km", number_or_null(stored.delivery_per_km)},
        {"labor", labor_breakdown_json(costing.labor_lines)},
        {"labor_hours", labor_hours(costing.labor_lines)},
        {"labor_selling", std::isfinite(selling) ? cents_value(round_cents(selling)) : json(0)},
        {"labor_total", cents_value(labor)},
        {"margin_pct", number_or_null(stored.margin_pct)},
        {"selling_ht", cents_value(quote_price_total(costing))},
        {"site_rate", number_or_null(stored.site_rate)},
        {"workshop_rate", number_or_null(stored.workshop_rate)},
    });
}

// Works on references to the live settings, and the save at the end is the only point where they
// are handed over for writing. Each refusal returns before it.
ToolResult set_company_tool(App& app, json& arguments) {
    using namespace quote_tools_detail;
    CompanyProfile& company = app.settings.company;
    QuoteNumbering& numbering = app.settings.numbering;
    // Must be built before the first change: it is what the save compares or merges the edited
    // numbering and company with.
    const SettingsEdit before{numbering, company};

    if (const json* logo = member_of(arguments, "logo_path"); logo != nullptr && logo->is_string()) {
        if (auto refusal = control_character_refusal(logo->get_ref<const std::string&>(), true)) {
            return ToolResult::fail(std::move(*refusal));
        }
        const std::string path(trim_white_space(logo->get_ref<const std::string&>()));
        // An empty path skips the folder test, having no file to locate.
        if (!path.empty() && to_lower_case(path) != to_lower_case(company.logo_path)) {
            const std::filesystem::path root = documents_root();
            if (has_parent_component(path) || !lies_within(path, root)) {
                // The folder as the user finds it on this system, its separators unchanged.
                const std::string shown = root.string();
                // The root is passed as a value for the placeholder and not joined to the
                // sentence, so the sentence can be looked up as a whole for translation.
                return ToolResult::fail(fill_placeholders(
                    translate("Logo refusé : l'assistant ne lit que les images du dossier {}. Copiez-y le logo, ou "
                              "choisissez-le dans Options → Entreprise.",
                              current_language()),
                    {shown}));
            }
        }
        // The image is loaded before its path is stored, so a file that cannot be used leaves the
        // former logo in place.
        if (auto refusal = company_logo_load(path).error) return ToolResult::fail(std::move(*refusal));
        company.logo_path = path;
    }
    // Trimmed here, unlike the quote's texts: these are mostly short identifiers and names.
    // quote_prefix is the one entry that goes to the numbering and not to the company.
    take_texts(arguments,
               {{"name", &company.name},
                {"address", &company.address},
                {"phone", &company.phone},
                {"email", &company.email},
                {"siret", &company.siret},
                {"vat_number", &company.vat_number},
                {"registry", &company.registry},
                {"insurance", &company.insurance},
                {"iban", &company.iban},
                {"ein", &company.ein},
                {"license", &company.license},
                {"quote_prefix", &numbering.prefix}},
               true);
    if (auto digits = opt_number_arg(arguments, "quote_digits"); !digits) {
        return ToolResult::fail(digits.error());
    } else if (*digits) {
        // Checked while still a double, because converting a value too large for the small integer
        // type would be undefined.
        if (!(**digits >= 1 && **digits <= 9)) {
            return ToolResult::fail(
                fill_placeholders("quote_digits = {} : de 1 à 9 chiffres.", {message_number(**digits)}));
        }
        // The conversion drops the fraction: 4.8 gives 4 digits.
        numbering.digits = static_cast<std::uint8_t>(**digits);
    }
    if (auto next = opt_number_arg(arguments, "quote_next"); !next) {
        return ToolResult::fail(next.error());
    } else if (*next) {
        if (!(**next >= 1 && **next <= 999999)) {
            return ToolResult::fail(fill_placeholders("quote_next = {} : de 1 à 999 999.", {message_number(**next)}));
        }
        // Also cut to a whole number, so 12.9 makes 12 the next one.
        numbering.next = static_cast<std::uint32_t>(**next);
    }
    save_settings_after_numbering_edit(app.settings, before);
    // Shows the number the next quote would get with the settings just saved, so the effect of a
    // new prefix, width or counter can be seen at once.
    return tool_result_json({{"company", company_profile_to_value(company)},
                             {"next_quote_number", next_quote_number(numbering, current_utc_year())}});
}

}  // namespace vq::mcp

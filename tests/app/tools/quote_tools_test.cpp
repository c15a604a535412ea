/*
 * Checks the quote, labour rate and company tools through their replies, their refusals and what
 * they write to the project and the settings. Amounts are turned into whole cents and compared
 * with totals worked out again here in integers, so a rounding difference of one cent shows. A
 * tool is reached in two ways: reply goes through the dispatcher by tool name, while refusal and
 * two direct calls hand the arguments to the handler, past the dispatcher's own checks. The tests
 * also pin down how much of a refused call stays written, which differs from one tool to another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/state/app.h"
#include "app/tools/dispatcher.h"
#include "app/tools/quote_tools.h"
#include "app/tools/tool_fixture.h"
#include "costing/compute_quote.h"
#include "examples/demo_kitchens.h"
#include "format/language.h"
#include "platform/folders.h"
#include "platform/test_environment.h"
#include "raytrace/image/render_png.h"

namespace quote_tools_test {

using nlohmann::json;
using vq::mcp::ToolResult;

class QuoteTools : public vq::test::ToolTest {
protected:
    // The documents root is moved under the scratch folder after the base set-up, so this value is
    // the one in force. The logo test needs it there to have a known place just outside the root.
    void SetUp() override {
        ToolTest::SetUp();
        std::filesystem::create_directories(scratch.path() / "documents");
        vq::set_documents_root(scratch.path() / "documents");
    }

    // The kitchen is committed as an edit of its own, so a step count taken after this call does
    // not include loading it.
    void open_demo_kitchen() {
        app.project = vq::demo_kitchen_in_room();
        vq::commit_edit(app);
    }
    // The failure text of the handler itself, behind the dispatcher's own checks.
    std::string refusal(vq::mcp::ToolResult (*handler)(vq::App&, json&), json arguments) {
        // The handler takes its arguments by non-const reference. They were passed to this helper
        // by value, so whatever it does to them stays away from the caller's table of cases.
        const ToolResult result = handler(app, arguments);
        EXPECT_EQ(result.kind, ToolResult::Kind::Failure) << arguments.dump();
        return result.failure;
    }
};

// Cents of a reply amount, which carries at most two decimals.
std::int64_t cents(const json& amount) { return std::llround(amount.get<double>() * 100); }

// cents × (100 + pct) / 100 with pct a decimal of at most six places, rounded
// to the cent with a half going to the even cent, in exact integer arithmetic.
std::int64_t apply_percent(std::int64_t amount, double pct, bool add_hundred) {
    // The percentage is counted in millionths, so 33.335 becomes 33,335,000 and 100 % is
    // 100,000,000. Rounding to the nearest integer removes the binary error of the double. The
    // 128-bit type is needed because at a factor of 133,335,000 a 64-bit product would overflow
    // from about 69 billion cents.
    const __int128 scaled_pct = std::llround(pct * 1'000'000);
    const __int128 factor = (add_hundred ? 100'000'000 : 0) + scaled_pct;
    const __int128 numerator = static_cast<__int128>(amount) * factor;
    const __int128 denominator = 100'000'000;
    __int128 quotient = numerator / denominator;
    __int128 remainder = numerator % denominator;
    // Division in C++ truncates toward zero, so a negative amount leaves a negative remainder.
    // This moves the quotient down to the floor: -150,000,000 gives -1 and -50,000,000, then -2
    // and 50,000,000. The rounding below can then treat both signs alike.
    if (remainder < 0) {
        remainder += denominator;
        quotient -= 1;
    }
    // The remainder is doubled so that the half is compared without a fraction. At 1 %, 50 cents
    // give quotient 0 with an exact half and stay at 0, while 150 cents give quotient 1 with an
    // exact half and go up to 2.
    if (2 * remainder > denominator || (2 * remainder == denominator && quotient % 2 != 0)) quotient += 1;
    return static_cast<std::int64_t>(quotient);
}

// Rebuilds each total of the reply from the cost lines, so the reply is checked against the sums
// and the rounding and not against fixed amounts.
TEST_F(QuoteTools, TotalsInCentsEqualTheCostingRecomputedExactly) {
    open_demo_kitchen();
    const json quote = reply("get_quote", {{"margin_pct", 33.335}, {"vat_pct", 5.5}});
    // Computed after the call, because get_quote has written the margin and the VAT rate into the
    // project, and with the builds that the app holds at that point.
    const vq::QuoteCosting costing = vq::compute_quote(app.project, app.builds);
    // Without this check an empty costing would let the comparisons pass as zero against zero.
    ASSERT_FALSE(costing.panel_lines.empty());

    // Serves the five lists that share the CostLine type. Labour lines have a type of their own
    // and are added up separately below.
    auto sum = [](const std::vector<vq::CostLine>& lines) {
        std::int64_t total = 0;
        for (const vq::CostLine& line : lines) total += line.amount_cents;
        return total;
    };
    std::int64_t labor = 0;
    for (const vq::LaborLine& line : costing.labor_lines) labor += line.amount_cents;
    const std::int64_t panels = sum(costing.panel_lines), edges = sum(costing.edge_lines),
                       hardware = sum(costing.hardware_lines), fittings = sum(costing.fitting_lines),
                       machining = sum(costing.machining_lines);
    const std::int64_t total = panels + edges + hardware + fittings + machining + labor;
    // The requested margin applies to everything except labour, which has its own margin. The two
    // results are rounded to the cent before they are added, so the selling price can differ by a
    // cent from one rounding of the whole.
    const std::int64_t material_selling = apply_percent(total - labor, 33.335, true);
    const std::int64_t labor_selling = apply_percent(labor, costing.labor_margin_pct, true);
    const std::int64_t selling = material_selling + labor_selling;
    // With add_hundred false the function returns the tax alone and not the amount including it.
    // It is taken on the selling price already rounded.
    const std::int64_t vat = apply_percent(selling, 5.5, false);

    const json& totals = quote["totals"];
    EXPECT_EQ(cents(totals["panels"]), panels);
    EXPECT_EQ(cents(totals["edges"]), edges);
    EXPECT_EQ(cents(totals["hardware"]), hardware);
    EXPECT_EQ(cents(totals["hardware_machining"]), fittings);
    EXPECT_EQ(cents(totals["machining"]), machining);
    EXPECT_EQ(cents(totals["labor"]), labor);
    EXPECT_EQ(cents(totals["total"]), total);
    // Purchases and fees split the cost without labour in two: panels, edges and hardware are
    // bought, while the fitting and machining lines are fees.
    EXPECT_EQ(cents(totals["purchase_cost"]), panels + edges + hardware);
    EXPECT_EQ(cents(totals["fees"]), fittings + machining);
    EXPECT_EQ(cents(totals["material_selling"]), material_selling);
    EXPECT_EQ(cents(totals["labor_selling"]), labor_selling);
    EXPECT_EQ(cents(totals["selling_ht"]), selling);
    EXPECT_EQ(cents(totals["margin"]), selling - total);
    EXPECT_EQ(cents(totals["vat"]), vat);
    EXPECT_EQ(cents(totals["total_ttc"]), selling + vat);
    EXPECT_EQ(quote["warning"], nullptr);
    EXPECT_EQ(quote["pricing"]["margin_pct"], 33.34);  // two decimals in the reply
    // The rounding to 33.34 touches the reply alone. The project keeps the third decimal, and the
    // totals above were computed with it.
    EXPECT_EQ(app.project.library.pricing.margin_pct, 33.335);

    // The customer quote's own relations hold on the same project.
    const json& customer = quote["customer_quote"];
    // These are checked as relations between the reply's own amounts, so they hold whatever the
    // kitchen costs: tax added to the net price, deposit taken from the full price, cost taken
    // from the net price.
    EXPECT_EQ(cents(customer["total_ttc"]), cents(customer["total_ht"]) + cents(customer["vat_total"]));
    EXPECT_EQ(cents(customer["balance"]), cents(customer["total_ttc"]) - cents(customer["deposit"]));
    EXPECT_EQ(cents(customer["margin"]), cents(customer["total_ht"]) - cents(customer["cost"]));

    // Selling below cost gives the warning.
    EXPECT_EQ(reply("get_quote", {{"margin_pct", -90}})["warning"],
              "Prix de vente inférieur au coût de revient (marge négative).");
}

// The quote costs the cut list the last refresh made of the builds rather
// than making it again at each call: a cut list the refresh has not made
// yet (here none) is not seen, the next refresh's is.
TEST_F(QuoteTools, TheQuoteCostsTheCutListOfTheLastRefresh) {
    open_demo_kitchen();
    const json quote = reply("get_quote", json::object());
    ASSERT_FALSE(quote["panels"].empty());
    ASSERT_FALSE(quote["edges"].empty());
    // Emptied by hand to stand for a cut list that no refresh has made yet. The project and its
    // builds are untouched.
    app.cut_list_rows.clear();
    const json without_rows = reply("get_quote", json::object());
    EXPECT_EQ(without_rows["panels"], json::array());
    EXPECT_EQ(without_rows["edges"], json::array());
    // Hardware does not come from the cut list, so its lines are the same as before.
    EXPECT_EQ(without_rows["hardware"], quote["hardware"]);
    vq::refresh_after_edit(app);
    // The whole reply is compared, which shows that the refresh rebuilds the rows completely and
    // that the two calls in between left nothing behind.
    EXPECT_EQ(reply("get_quote", json::object()), quote);
}

// Walks through the order in which get_quote checks and writes its settings, then makes one
// accepted call that sets several of them at once.
TEST_F(QuoteTools, SettingsAreWrittenInOrderAndARefusalKeepsWhatCameBefore) {
    open_demo_kitchen();
    const std::size_t steps = app.history.undo_steps().size();
    const vq::Project before = app.project;
    reply("get_quote", json::object());
    // Asking for a quote without any setting is a plain reading and must not add an undo step.
    EXPECT_EQ(app.history.undo_steps().size(), steps);

    using vq::mcp::get_quote_tool;
    // The panel mode is checked before the discount is written, so the valid discount of 10 is
    // lost too and the project stays equal to the copy.
    EXPECT_EQ(refusal(get_quote_tool, {{"panel_mode", "surface"}, {"discount_pct", 10}}),
              "Mode « surface » inconnu : whole_sheets, area ou whole_sheets_resale.");
    EXPECT_TRUE(vq::eq_project(app.project, before));
    // Terms accepted before a refused presentation stay written.
    EXPECT_EQ(refusal(get_quote_tool, {{"discount_pct", 10}, {"presentation", "Detailed"}}),
              "presentation « Detailed » inconnue : flat ou detailed.");
    EXPECT_EQ(app.project.info.quote.discount_pct, 10);
    // A refused pricing value writes none of them, while the client's name is written.
    EXPECT_EQ(refusal(get_quote_tool, {{"client_name", "Dupont"}, {"waste_pct", 5}, {"vat_pct", 35}}),
              "vat_pct = 35 : valeur admise de 0 à 30.");
    EXPECT_EQ(app.project.info.client_name, "Dupont");
    EXPECT_EQ(app.project.library.pricing.waste_pct, before.library.pricing.waste_pct);
    // Texts where numbers are wanted are not converted, not even "10". The numeric cases lie just
    // past a bound, such as 100.5 for a maximum of 100 and 0 days for a minimum of 1.
    const std::pair<json, std::string> refused[] = {
        {{{"discount_pct", "10"}}, "« discount_pct » doit être un nombre."},
        {{{"deposit_pct", 100.5}}, "deposit_pct = 100.5 : valeur admise de 0 à 100 %."},
        {{{"validity_days", 0}}, "validity_days = 0 : de 1 à 365 jours."},
        {{{"labor_vat_pct", "5.5"}}, "labor_vat_pct = \"5.5\" : taux de 0 à 30 %, ou null pour le taux général."},
        {{{"margin_pct", -91}}, "margin_pct = -91 : valeur admise de -90 à 500."},
    };
    for (const auto& [arguments, text] : refused) EXPECT_EQ(refusal(get_quote_tool, arguments), text);

    // Prefix, year, next number and digit count, in that order: with the current year, 7 on three
    // digits gives DEV, the year and 007.
    app.settings.numbering = {"DEV", vq::mcp::current_utc_year(), 7, 3};
    now += 5;  // a step of its own
    // Through the handler: the dispatcher takes only whole days.
    json arguments = {{"panel_mode", "area"},
                                           {"validity_days", 44.5},
                                           {"labor_vat_pct", 10},
                                           {"presentation", "detailed"},
                                           {"billing_address", "1 rue du Port"},
                                           {"new_number", true},
                                           {"panel_mode_ignored", 2}};
    // The last argument is a key the tool does not know. The call still succeeds, so the handler
    // passes over it.
    const ToolResult result = get_quote_tool(app, arguments);
    ASSERT_TRUE(result.ok()) << result.failure;
    const json quote = json::parse(result.contents.at(0).text);
    EXPECT_EQ(app.project.library.pricing.panel_mode, vq::PanelMode::AreaWithWaste);
    // The half day rounds up: 44.5 becomes 45, where rounding to the even number would give 44.
    EXPECT_EQ(app.project.info.quote.validity_days, 45u);
    const std::string year = std::to_string(vq::mcp::current_utc_year());
    EXPECT_EQ(app.project.info.quote.number, "DEV-" + year + "-007");
    const json& customer = quote["customer_quote"];
    EXPECT_EQ(customer["number"], "DEV-" + year + "-007");
    // Taking 007 for this quote moves the counter on, so the reply already announces 008.
    EXPECT_EQ(customer["next_number"], "DEV-" + year + "-008");
    EXPECT_EQ(customer["client"]["billing_address"], "1 rue du Port");
    EXPECT_EQ(customer["labor_vat_pct"], 10);
    EXPECT_EQ(customer["presentation"], "detailed");
    EXPECT_EQ(customer["margin_basis"], "cost");
    EXPECT_EQ(customer["company_missing"], true);
    EXPECT_EQ(quote["pricing"]["panel_mode"], "area");
    // steps was read near the start of the test, so the fields kept from the refused calls and all
    // the settings of this call add up to a single undo step.
    EXPECT_EQ(app.history.undo_steps().size(), steps + 1);

    // null removes the separate rate for labour, which then follows the general one. It is a valid
    // value here, unlike the text "5.5" refused above.
    reply("get_quote", {{"labor_vat_pct", nullptr}});
    EXPECT_FALSE(app.project.info.quote.labor_vat_pct);
}

TEST_F(QuoteTools, TheCustomerQuoteOfAnEmptyProject) {
    // The stored year is last year's, so the stored next number, 7, is not continued: the next
    // quote of the current year starts again at 001.
    app.settings.numbering = {"", vq::mcp::current_utc_year() - 1, 7, 3};
    // A company name made of spaces counts as missing.
    app.settings.company.name = "  ";
    const json customer = reply("get_quote", json::object())["customer_quote"];
    EXPECT_EQ(customer["number"], nullptr);
    EXPECT_EQ(customer["date"], "");
    // Nothing is sold in an empty project, so there is no price to take a ratio of, and the reply
    // gives 0.
    EXPECT_EQ(customer["margin_pct"], 0);
    EXPECT_EQ(customer["labor_vat_pct"], nullptr);
    EXPECT_EQ(customer["lines"], json::array());
    EXPECT_EQ(customer["company_missing"], true);
    EXPECT_EQ(customer["next_number"], std::to_string(vq::mcp::current_utc_year()) + "-001");
}

TEST_F(QuoteTools, LabourRatesAndPosts) {
    open_demo_kitchen();
    // The reset comes before the other values of the same call, so the workshop rate of 60
    // survives it while the site rate and the delivery show their defaults.
    json rates = reply("set_labor_rates", {{"reset", true}, {"workshop_rate", 60}});
    EXPECT_EQ(rates["workshop_rate"], 60);
    EXPECT_EQ(rates["site_rate"], 50);
    EXPECT_EQ(rates["delivery_flat"], 80);
    ASSERT_FALSE(rates["labor"].empty());
    std::int64_t total = 0;
    for (const json& line : rates["labor"]) total += cents(line["amount"]);
    // The total must equal the sum of the amounts as shown, each already in whole cents, so a
    // reader adding up the lines finds the same figure.
    EXPECT_EQ(cents(rates["labor_total"]), total);

    // The currency is set directly on the project. The defaults restored by the next reset depend
    // on it: the site rate goes from 50 to 55 and the flat delivery from 80 to 88.
    app.project.library.pricing.currency = vq::Currency::Usd;
    rates = reply("set_labor_rates", {{"reset", true}});
    EXPECT_EQ(rates["site_rate"], 55);
    EXPECT_EQ(rates["delivery_flat"], 88);
    EXPECT_EQ(rates["delivery_per_km"], 0.66);

    const vq::Project before = app.project;
    using vq::mcp::set_labor_rates_tool;
    // Post codes are matched with their letter case, so "Doors" is unknown. In the case with two
    // posts the message is about cutting although edging is written first: json stores object keys
    // in sorted order, so the order in the source plays no part.
    const std::pair<json, std::string> refused[] = {
        {{{"margin_pct", -90.5}}, "margin_pct = -90.5 : valeur admise de -90 à 500."},
        {{{"workshop_rate", "60"}}, "« workshop_rate » doit être un nombre."},
        {{{"posts", nullptr}}, "« posts » doit être un objet { code: { enabled, minutes, quantity } }."},
        {{{"posts", json::array()}}, "« posts » doit être un objet { code: { enabled, minutes, quantity } }."},
        {{{"posts", {{"Doors", {{"minutes", 3}}}}}},
         "Poste « Doors » inconnu : cutting, edging, machining, assembly_base, assembly_wall, assembly_tall, drawers, "
         "doors, handles, installation, worktop_cutouts, worktop_fitting, worktop_joints, delivery."},
        {{{"posts", {{"edging", {{"minutes", 10001}}}, {"cutting", {{"enabled", nullptr}}}}}},
         "cutting.enabled doit valoir true ou false."},
        {{{"posts", {{"doors", {{"quantity", -1}}}}}}, "doors.quantity = -1 : valeur admise de 0 à 100000."},
    };
    for (const auto& [arguments, text] : refused) {
        EXPECT_EQ(refusal(set_labor_rates_tool, arguments), text) << arguments.dump();
        // Unlike get_quote, this tool keeps nothing from a refused call, so one copy of the
        // project serves for all the cases.
        EXPECT_TRUE(vq::eq_project(app.project, before));
    }

    // Spaces around a post code are dropped. A quantity of 0 and enabled set to false both take
    // the post out of the labour lines.
    rates = reply("set_labor_rates", {{"posts", {{" doors ", {{"quantity", 0}}}, {"handles", {{"enabled", false}}}}}});
    for (const json& line : rates["labor"]) {
        EXPECT_NE(line["post"], "doors");
        EXPECT_NE(line["post"], "handles");
    }
    // Zero is stored as a forced quantity, which is not the same as having none. The null sent
    // next removes it, and the quantity is no longer forced.
    EXPECT_EQ(app.project.library.pricing.labor.posts.at(vq::LaborPost::doors).forced_qty, 0.0);
    reply("set_labor_rates", {{"posts", {{"doors", {{"quantity", nullptr}}}}}});
    EXPECT_FALSE(app.project.library.pricing.labor.posts.at(vq::LaborPost::doors).forced_qty);

    // The same values again record nothing.
    const std::size_t steps = app.history.undo_steps().size();
    reply("set_labor_rates", {{"workshop_rate", app.project.library.pricing.labor.workshop_rate}});
    EXPECT_EQ(app.history.undo_steps().size(), steps);
}

TEST_F(QuoteTools, CompanyDataAndQuoteNumbering) {
    app.settings.numbering = {"", vq::mcp::current_utc_year(), 7, 4};
    // Through the handler: the dispatcher takes only whole digit counts.
    json arguments = {{"name", "  Atelier Bois  "}, {"phone", 612345678}, {"quote_prefix", " DEV "}, {"quote_digits", 3.9}};
    // The phone is given as a number and is not turned into text, so it stays blank without an
    // error. The digit count of 3.9 is cut down to 3, whereas get_quote rounds its validity days.
    const ToolResult result = vq::mcp::set_company_tool(app, arguments);
    ASSERT_TRUE(result.ok()) << result.failure;
    const json company = json::parse(result.contents.at(0).text);
    EXPECT_EQ(company["company"]["name"], "Atelier Bois");
    EXPECT_EQ(company["company"]["phone"], "");
    EXPECT_EQ(company["next_quote_number"], "DEV-" + std::to_string(vq::mcp::current_utc_year()) + "-007");
    EXPECT_EQ(app.settings.numbering.digits, 3);
    // The settings are on disk as soon as the call returns, with no separate save.
    EXPECT_TRUE(std::filesystem::exists(vq::settings_path()));

    using vq::mcp::set_company_tool;
    EXPECT_EQ(refusal(set_company_tool, {{"quote_digits", 10}}), "quote_digits = 10 : de 1 à 9 chiffres.");
    EXPECT_EQ(refusal(set_company_tool, {{"quote_next", 1000000}}), "quote_next = 1000000 : de 1 à 999 999.");

    // The logo: outside the documents folder, or climbing out of it, it is refused.
    const std::filesystem::path root = scratch.path() / "documents";
    // One message serves the three cases below: a file beside the documents folder, a path
    // climbing out with "..", and a path through a link.
    const std::string outside = "Logo refusé : l'assistant ne lit que les images du dossier " + root.string() +
                                ". Copiez-y le logo, ou choisissez-le dans Options → Entreprise.";
    EXPECT_EQ(refusal(set_company_tool, {{"logo_path", (scratch.path() / "logo.png").string()}}), outside);
    EXPECT_EQ(refusal(set_company_tool, {{"logo_path", (root / ".." / "logo.png").string()}}), outside);
    // Read as text, the path through this link lies under the documents folder. It is refused
    // because the link is followed before the place is judged.
    std::filesystem::create_symlink(scratch.path(), root / "outside");
    EXPECT_EQ(refusal(set_company_tool, {{"logo_path", (root / "outside" / "logo.png").string()}}), outside);
    // The loader's refusals, as the settings window and the quote say them: the
    // extension lower-cased, and a JPEG under a .png name unreadable.
    const std::string gif = (root / "logo.GIF").string();
    // No file of this name has been written, so the extension is judged before anything is read.
    // The message shows the extension in lower case but the path as given.
    EXPECT_EQ(refusal(set_company_tool, {{"logo_path", gif}}),
              "Logo " + gif + " : format « .gif » non pris en charge, choisissez une image PNG ou JPG.");
    std::ofstream(root / "logo.png") << "not an image";
    const std::string png = (root / "logo.png").string();
    EXPECT_EQ(refusal(set_company_tool, {{"logo_path", png}}),
              "Logo " + png + " illisible : choisissez une image PNG ou JPG.");
    vq::RenderImage photo;
    photo.width = 8;
    photo.height = 8;
    photo.rgba.assign(8 * 8 * 4, 200);
    ASSERT_TRUE(vq::write_render_png(photo, root / "photo.jpg"));
    const std::string jpeg = (root / "photo.png").string();
    // Renaming changes the name and not the bytes, so the extension passes and the refusal has to
    // come from reading the content.
    std::filesystem::rename(root / "photo.jpg", jpeg);
    EXPECT_EQ(refusal(set_company_tool, {{"logo_path", jpeg}}),
              "Logo " + jpeg + " illisible : choisissez une image PNG ou JPG.");
    // None of the refused logos above has replaced the stored path.
    EXPECT_EQ(app.settings.company.logo_path, "");
    EXPECT_EQ(reply("set_company", {{"logo_path", ""}})["company"]["logo_path"], "");
}

}  // namespace quote_tools_test

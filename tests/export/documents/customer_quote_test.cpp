/*
 * Renders customer quotes to PDF bytes and reads them back as joined text lines, as positioned
 * text runs, or through outside readers such as pdftotext and qpdf. Most tests pass a small
 * hand-made offer through quote(), so layout and wording are checked apart from the costing; the
 * last one takes a real kitchen through compute_quote and build_offer_lines. Two vertical scales
 * are in use: text runs measure y up from the bottom of the page, the word boxes of bbox_words
 * down from its top. Expected wording is French, so each test sets the language first.
 */
#include "export/documents/customer_quote.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "costing/compute_quote.h"
#include "costing/offer.h"
#include "export/documents/kitchen_plans.h"
#include "export/documents/page_lines.h"
#include "export/pdf/content_runs.h"
#include "export/pdf/pdf_readers.h"
#include "format/language.h"
#include "model/project.h"

namespace vq {
namespace customer_quote_test {

using page_lines::has_line;
using page_lines::joined;

// Amounts are whole cents: 80000 prints as 800,00. A detail line is informative, printed in
// parentheses and left out of its category's total.
OfferLine offer_line(std::string label, std::int64_t cents, OfferGroup group, bool detail = false) {
    OfferLine line;
    line.label = std::move(label);
    line.amount_ht = cents;
    line.vat_pct = 20;
    line.group = group;
    line.is_detail = detail;
    return line;
}

// 1 000.00 of cabinets, a worktop, an informative line; 20 % VAT.
Offer small_offer(std::int64_t discount = 0) {
    Offer offer;
    offer.lines = {offer_line("Bas 60", 80000, OfferGroup::cabinets),
                   offer_line("Panneaux", 30000, OfferGroup::cabinets, true),
                   offer_line("Plan chêne", 20000, OfferGroup::worktops),
                   offer_line("Poignées fournies", 1500, OfferGroup::hardware, true)};
    // Must match the lines above by hand: only the two that are not details count, 80000 + 20000.
    offer.subtotal_ht = 100000;
    offer.discount = discount;
    offer.total_ht = offer.subtotal_ht - discount;
    // With a discount of 5000 the base is 95000, the VAT 19000 and the total 114000 cents; every
    // division here is exact.
    offer.vat = {{20, offer.total_ht, offer.total_ht / 5}};
    offer.vat_total = offer.total_ht / 5;
    offer.total_ttc = offer.total_ht + offer.vat_total;
    offer.deposit = offer.total_ttc * 3 / 10;
    // Taken as the difference, so deposit and balance always add up to the total.
    offer.balance = offer.total_ttc - offer.deposit;
    return offer;
}

Project quoted_project() {
    Project project;
    project.name = "Cuisine Martin";
    project.info.client_name = "M. Martin";
    // The empty line in the middle is deliberate: the address test measures the gap it leaves.
    project.info.client_address = "3 rue des Lilas\n\n75011 Paris";
    project.info.quote.number = "D-2024-0007";
    project.info.quote.date = "2024-01-31";
    project.info.quote.validity_days = 30;
    return project;
}

// Fills in both the French and the American identifiers, so that the market alone decides which of
// them a quote prints.
CompanyProfile company() {
    CompanyProfile c;
    c.name = "Menuiserie Roux";
    c.address = "12 rue du Bois\n69000 Lyon";
    c.siret = "123 456 789 00012";
    c.ein = "12-3456789";
    c.license = "CSLB 1234";
    c.iban = "FR76 1234";
    return c;
}

std::string quote(const Project& project, const Offer& offer, const std::optional<LogoImage>& logo = std::nullopt,
                  const CompanyProfile& profile = company()) {
    // The date given here is the date of the day, which shows only when the project's quote has no
    // date of its own.
    return customer_quote_pdf(DocumentContext{project, {}, {}, "07/03/2025"}, profile, logo, offer);
}

TEST(CustomerQuotePdf, LinesByCategoryAndTotals) {
    LanguageOverride french(Language::French);
    const auto lines = page_lines::file_lines(quote(quoted_project(), small_offer()));
    // Cells of one printed line are joined by " | ". Quincaillerie totals 0,00 because its only
    // line is a detail, and Meubles leaves out the 300,00 of Panneaux. Lines are indented by three
    // no-break spaces, details by six.
    const std::vector<std::string> expected{
        "Désignation | Détail | Montant HT (€)",
        "Meubles | 800,00",
        "\u00A0\u00A0\u00A0Bas 60 | 800,00",
        "\u00A0\u00A0\u00A0\u00A0\u00A0\u00A0· Panneaux | (300,00)",
        "Plans de travail | 200,00",
        "\u00A0\u00A0\u00A0Plan chêne | 200,00",
        "Quincaillerie | 0,00",
        "\u00A0\u00A0\u00A0\u00A0\u00A0\u00A0· Poignées fournies | (15,00)",
        "Montant (€)",
        "Total HT | 1\u00A0000,00",
        "TVA 20 % sur 1\u00A0000,00 € | 200,00",
        "Total TTC | 1\u00A0200,00",
        "Acompte à la commande (30 %) | 360,00",
        "Solde à la livraison | 840,00",
    };
    const std::size_t first = page_lines::index_of(lines, expected.front());
    ASSERT_LT(first + expected.size(), lines.size()) << joined(lines);
    // Compares one unbroken stretch of lines, so an extra or misplaced line inside the table fails
    // as well as a wrong amount.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + first, lines.begin() + first + expected.size()), expected)
        << joined(lines);

    const auto discounted = page_lines::file_lines(quote(quoted_project(), small_offer(5000)));
    EXPECT_TRUE(has_line(discounted, "Total HT avant remise | 1\u00A0000,00")) << joined(discounted);
    // The percentage is not worked out from the amounts, since 50,00 off 1 000,00 would be 5 %; it
    // shows 0 because only the offer carries the discount here, not the project.
    EXPECT_TRUE(has_line(discounted, "Remise (0 %) | -50,00")) << joined(discounted);
}

TEST(CustomerQuotePdf, DatesAndValidityInEachMarket) {
    LanguageOverride french(Language::French);
    Project project = quoted_project();
    // 2024 is a leap year: 30 days from 31 January pass through 29 February and end on 1 March.
    EXPECT_TRUE(has_line(page_lines::file_lines(quote(project, small_offer())),
                         "Date : 31/01/2024 · Valable jusqu'au : 01/03/2024 (30 jours)"));
    // The market sets the order of day and month, while the words stay in the chosen language.
    project.library.pricing.region = MarketRegion::Usa;
    EXPECT_TRUE(has_line(page_lines::file_lines(quote(project, small_offer())),
                         "Date : 01/31/2024 · Valable jusqu'au : 03/01/2024 (30 jours)"));
    project.library.pricing.region = MarketRegion::France;
    // 2100 is divisible by 100 but not by 400, so it has no 29 February and the next day is 1
    // March.
    project.info.quote.date = "2100-02-28";
    project.info.quote.validity_days = 1;
    EXPECT_TRUE(has_line(page_lines::file_lines(quote(project, small_offer())),
                         "Date : 28/02/2100 · Valable jusqu'au : 01/03/2100 (1 jours)"));
    // Text that is no date is printed as typed, and the end of validity stays blank because
    // nothing can be counted from it.
    project.info.quote.date = "demain";
    EXPECT_TRUE(has_line(page_lines::file_lines(quote(project, small_offer())),
                         "Date : demain · Valable jusqu'au : (1 jours)"));
    // No date of its own: the date of the day.
    project.info.quote.date = "";
    // validity_days is still 1 from above, so the end falls on the next day.
    EXPECT_TRUE(page_lines::has_line_starting(page_lines::file_lines(quote(project, small_offer())),
                                              "Date : 07/03/2025 · Valable jusqu'au : 08/03/2025"));
}

TEST(CustomerQuotePdf, CompanyLinesAndClausesFollowTheMarket) {
    LanguageOverride french(Language::French);
    Project project = quoted_project();
    const auto french_lines = page_lines::file_lines(quote(project, small_offer()));
    for (const char* line : {"Menuiserie Roux", "12 rue du Bois", "69000 Lyon", "SIRET : 123 456 789 00012",
                             "IBAN : FR76 1234"}) {
        // Only the start of a line is compared, so whatever else the page sets on the same line
        // does not matter.
        EXPECT_TRUE(page_lines::has_line_starting(french_lines, line)) << line << "\n" << joined(french_lines);
    }
    EXPECT_FALSE(page_lines::has_line_starting(french_lines, "EIN"));
    EXPECT_TRUE(page_lines::has_line_starting(french_lines, "Pénalités de retard"));
    EXPECT_TRUE(page_lines::has_line_starting(french_lines, "Menuiserie Roux — 31/01/2024"));

    project.library.pricing.region = MarketRegion::Usa;
    // A currency that does not belong to the market shows that the two are independent: the VAT
    // line below must say CHF in an American quote.
    project.library.pricing.currency = Currency::Chf;
    const auto us_lines = page_lines::file_lines(quote(project, small_offer()));
    EXPECT_TRUE(page_lines::has_line_starting(us_lines, "EIN : 12-3456789"));
    EXPECT_TRUE(page_lines::has_line_starting(us_lines, "Licence : CSLB 1234"));
    EXPECT_FALSE(page_lines::has_line_starting(us_lines, "SIRET"));
    EXPECT_FALSE(page_lines::has_line_starting(us_lines, "Pénalités de retard"));
    EXPECT_TRUE(has_line(us_lines, "TVA 20 % sur 1\u00A0000,00 CHF | 200,00")) << joined(us_lines);
}

TEST(CustomerQuotePdf, AddressLinesAndBlankCompany) {
    LanguageOverride french(Language::French);
    const std::string pdf = quote(quoted_project(), small_offer(), std::nullopt, CompanyProfile{});
    const auto runs = content_runs::text_runs(pdf);
    // Gives the baseline of the first run with exactly this text, or -1 when there is none.
    const auto y_of = [&](std::string_view text) {
        for (const auto& run : runs) {
            if (run.text == text) return run.y;
        }
        return -1.0;
    };
    // The blank line of the address keeps its 11.5 pt.
    ASSERT_GT(y_of("3 rue des Lilas"), 0);
    // PDF y grows upwards, so the earlier line has the larger value. Two steps of 11.5 pt make 23;
    // had the blank line been dropped, the gap would be 11.5.
    EXPECT_NEAR(y_of("3 rue des Lilas") - y_of("75011 Paris"), 23, 1e-6);
    const auto lines = page_lines::file_lines(pdf);
    // Without a company name the footer starts straight at the date, with no dash before it.
    EXPECT_TRUE(has_line(lines, "31/01/2024 | 1 / 1")) << joined(lines);
    const auto info = pdf_readers::pdfinfo(pdf_readers::write_scratch("blank.pdf", pdf));
    // The author comes out empty along with the company name, while the title still carries the
    // quote number.
    EXPECT_EQ(pdf_readers::info_field(info.output, "Author"), "");
    EXPECT_EQ(pdf_readers::info_field(info.output, "Title"), "Devis D-2024-0007");
}

// Terms, lead time and addresses pasted with tabs: the words are set one
// space apart, as the reader reads them, never run together.
TEST(CustomerQuotePdf, WordsPartedByAnyWhiteSpaceStayApart) {
    LanguageOverride french(Language::French);
    Project project = quoted_project();
    // The escape is \t followed by "rue", so the address holds 3, a tab, then rue.
    project.info.client_address = "3\true des Lilas";
    project.info.quote.lead_time = "Six\tsemaines";
    // CR LF separates two printed lines, while a run of tabs within a line counts as a single
    // space.
    project.info.quote.conditions = "Acompte :\t30 % à la commande.\r\nSolde\t\tà la livraison.";
    const std::string pdf = quote(project, small_offer());
    const auto lines = page_lines::file_lines(pdf);
    for (const std::string_view line : {"3 rue des Lilas", "Six semaines", "Acompte : 30 % à la commande.",
                                        "Solde à la livraison."})
        EXPECT_TRUE(has_line(lines, line)) << line << "\n" << joined(lines);
    // A second, independent reader must find the spaces too, as it infers words from their
    // positions on the page.
    const auto text = pdf_readers::pdftotext_layout(pdf_readers::write_scratch("tabs.pdf", pdf));
    EXPECT_NE(text.output.find("Six semaines"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("Solde à la livraison."), std::string::npos) << text.output;
}

// A word wider than its block, a building's name in the address or a long
// reference in the terms, is printed whole on its own line, running past the
// block: cut, the customer would sign for words that are not there.
TEST(CustomerQuotePdf, AWordWiderThanItsBlockIsPrintedWhole) {
    LanguageOverride french(Language::French);
    Project project = quoted_project();
    const std::string building = "Résidence-des-Grands-Chênes-Bâtiment-C-Escalier-B-Porte-12345";
    // The distinct ending "fin" makes a cut tail visible, which a plain run of X would show only
    // by its length.
    const std::string reference = "Réf." + std::string(400, 'X') + "fin";
    project.info.client_address = "12 rue X\n" + building;
    project.info.quote.conditions = "Début " + reference + " suite";
    const auto lines = page_lines::file_lines(quote(project, small_offer()));
    // The neighbours of the long word are expected alone on their lines: it neither joins the line
    // before it nor lets the next word follow it.
    for (const std::string& line :
         {std::string("12 rue X"), building, std::string("Début"), reference, std::string("suite")})
        EXPECT_TRUE(has_line(lines, line)) << line << "\n" << joined(lines);
}

// Long names stay in their own column of the letterhead, cut with "…", as
// the reader places their words: the client's off the page's right edge, the
// company's and its address line under the client's column; and the
// reference line beside the acceptance box stops short of the box.
TEST(CustomerQuotePdf, LongNamesStayWithinTheirColumn) {
    ASSERT_TRUE(pdf_readers::reader_available("pdftotext"));
    LanguageOverride french(Language::French);
    Project project = quoted_project();
    project.info.client_name = "Société Civile Immobilière Les Jardins de Montmorency-sur-Loire";
    CompanyProfile profile = company();
    profile.name = "Atelier de Menuiserie et d'Agencement Intérieur Roux-Delacroix";
    profile.address = "Zone artisanale des Grands Champs, bâtiment C, 1250 route de Villefranche, 69400 Gleizé";
    const auto path =
        pdf_readers::write_scratch("long-names.pdf", quote(project, small_offer(), std::nullopt, profile));
    // Only the first page is read here, the one that holds the letterhead.
    const pdf_readers::BboxRead read = pdf_readers::bbox_words(path, 1, 1);
    ASSERT_EQ(read.status, 0);
    ASSERT_EQ(read.page_widths.size(), 1u);
    // Half of the A4 width of 595.28 pt, and the right edge less a 36 pt margin.
    const double middle = 297.64, right = 595.28 - 36;
    // Joins, in the reader's order, the words that start on the given side of the middle and lie
    // wholly between top and bottom.
    const auto line_of = [&](bool left, double top, double bottom) {
        std::string line;
        for (const pdf_readers::BboxWord& word : read.words) {
            if ((word.x_min < middle) != left || word.y_min < top || word.y_max > bottom) continue;
            line += (line.empty() ? "" : " ") + word.text;
        }
        return line;
    };
    for (const pdf_readers::BboxWord& word : read.words) {
        if (word.y_max <= 46 || word.y_min > 130) continue;  // the running header; the flow below
        // The extra 0.01 absorbs the rounding of the reader's coordinates.
        EXPECT_LE(word.x_max, right + 0.01) << word.text;
        if (word.x_min < middle) {
            EXPECT_LE(word.x_max, middle + 0.01) << word.text;
        }
    }
    // The client at 86, the company at 74, its address line at 86.5.
    const std::string client = line_of(false, 75, 90), company_name = line_of(true, 60, 78);
    // Both the beginning and the "…" are checked: the name must be shortened at its end, not
    // dropped or replaced.
    EXPECT_TRUE(client.find("Société Civile Immobilière") != std::string::npos && client.ends_with("…")) << client;
    EXPECT_TRUE(company_name.starts_with("Atelier de Menuiserie") && company_name.ends_with("…")) << company_name;

    // The acceptance box may stand on a later page, so this time every page is read; the file can
    // be removed only after that.
    const pdf_readers::BboxRead all = pdf_readers::bbox_words(path);
    std::filesystem::remove(path);
    const auto box = std::find_if(all.words.begin(), all.words.end(),
                                  [](const pdf_readers::BboxWord& word) { return word.text == "Bon"; });
    // The box position is read through this iterator below, so a missing title must stop the test.
    ASSERT_NE(box, all.words.end());
    // The box is 250 pt wide and ends at the right margin, so it starts at 309.28; the reference
    // line must end 10 pt before that, at 299.28.
    const double box_left = 595.28 - 36 - 250;
    std::string reference;
    for (const pdf_readers::BboxWord& word : all.words) {
        // Keeps the words on the box's page that start left of it and whose bottoms lie within 1.5
        // pt of the title's, that is, on the same printed line.
        if (word.page != box->page || word.x_min >= box_left || std::abs(word.y_max - box->y_max) > 1.5) continue;
        EXPECT_LE(word.x_max, box_left - 10 + 0.01) << word.text;
        reference += (reference.empty() ? "" : " ") + word.text;
    }
    EXPECT_TRUE(reference.starts_with("Devis N° D-2024-0007 — Société") && reference.ends_with("…")) << reference;
}

TEST(CustomerQuotePdf, LogoFitsItsBoxAndMovesTheCompanyName) {
    LanguageOverride french(Language::French);
    const auto with_logo = [&](std::uint32_t w, std::uint32_t h) {
        // Three bytes per pixel; the width is widened to size_t first so that the product is not
        // computed in 32 bits.
        return quote(quoted_project(), small_offer(), LogoImage{std::string(std::size_t{w} * h * 3, '\x80'), w, h});
    };
    const std::string wide = with_logo(1000, 100);
    // The logo is scaled to fit 140 × 60 pt with its proportions kept: 1000 × 100 gives 140 × 14.
    // Its top is 62 pt below the page's top, so its lower edge is at 841.89 - 62 - 14 = 765.89.
    EXPECT_NE(wide.find("q 140 0 0 14 36 765.89 cm /Im1 Do Q"), std::string::npos);
    const auto name = content_runs::runs_of(wide, "Menuiserie Roux");
    ASSERT_FALSE(name.empty());
    // The name's baseline is 94 pt from the top, 18 pt under the logo's lower edge at 62 + 14 =
    // 76.
    EXPECT_NEAR(name.front().y, 841.89 - 94, 1e-6);
    // Here the height is the limit: 100 × 1000 shrinks to 6 × 60, with its lower edge at 841.89 -
    // 62 - 60 = 719.89.
    EXPECT_NE(with_logo(100, 1000).find("q 6 0 0 60 36 719.89 cm /Im1 Do Q"), std::string::npos);
    const auto check = pdf_readers::qpdf_check(pdf_readers::write_scratch("logo.pdf", wide));
    EXPECT_EQ(check.status, 0) << check.output;
}

TEST(CustomerQuotePdf, AcceptanceBoxFitsItsPageOrOpensANewOne) {
    LanguageOverride french(Language::French);
    Project project = quoted_project();
    constexpr double page_height = 841.89;
    bool moved = false;
    // Longer and longer terms push the box down the page, then onto the next.
    for (int n = 0; n < 60; ++n) {
        const std::string pdf = quote(project, small_offer());
        const auto box = content_runs::runs_of(pdf, "Bon pour accord");
        ASSERT_EQ(box.size(), 1u);
        // Turns the title's baseline, measured from the bottom, into the distance from the page's
        // top to the box's top, which lies 16 pt above that baseline.
        const double top = page_height - box.front().y - 16;
        // The box is 110 pt high and must end above the 40 pt bottom margin.
        EXPECT_LE(top + 110, page_height - 40 + 1e-9) << n;
        const auto reference = content_runs::runs_of(pdf, "Devis N° D-2024-0007 — M. Martin");
        ASSERT_EQ(reference.size(), 1u);
        // The reference line shares the title's baseline, so the two must move together.
        EXPECT_EQ(reference.front().y, box.front().y);
        // At 62 pt the box stands at the very top of a page's content, which happens only once it
        // has opened a new page.
        moved = moved || std::abs(top - 62) < 1e-9;
        // Added after the checks, so the first round has no extra terms and the last one has 59
        // lines of them.
        project.info.quote.conditions += "Ligne de conditions générales numéro " + std::to_string(n) + "\n";
    }
    // Without this the loop could pass with the box never leaving the first page.
    EXPECT_TRUE(moved);
}

// The example kitchen's quote as the customer gets it, read by qpdf and by
// pdftotext; its totals checked with exact decimals by Python.
TEST(CustomerQuotePdf, ExampleKitchenTotalsAddUpInTheReadersText) {
    LanguageOverride french(Language::French);
    const auto& kitchen = kitchen_plans::line_kitchen();
    // A copy, because the kitchen is reached through a const reference and the quote settings
    // below have to be changed.
    Project project = kitchen.project;
    project.info.client_name = "M. Martin";
    project.info.quote.number = "D-2025-0001";
    project.info.quote.date = "2025-03-07";
    project.info.quote.discount_pct = 7.5;
    project.info.quote.deposit_pct = 33;
    // A labour rate of its own splits the VAT into two lines, which both the offer check below and
    // the script require.
    project.info.quote.labor_vat_pct = 10;
    const Offer offer = build_offer_lines(project, kitchen.items, compute_quote(project, kitchen.items));
    ASSERT_EQ(offer.vat.size(), 2u);
    const std::string pdf = customer_quote_pdf(DocumentContext{project, kitchen.items, kitchen.rows, "07/03/2025"},
                                               company(), std::nullopt, offer);
    ASSERT_TRUE(pdf_readers::reader_available("qpdf"));
    ASSERT_TRUE(pdf_readers::reader_available("pdftotext"));
    const auto path = pdf_readers::write_scratch("kitchen_quote.pdf", pdf);
    const auto check = pdf_readers::qpdf_check(path);
    EXPECT_EQ(check.status, 0) << check.output;
    const auto text = pdf_readers::pdftotext_layout(path);
    ASSERT_EQ(text.status, 0);
    const auto text_path = pdf_readers::write_scratch("kitchen_quote.txt", text.output);
    // Each label must be found exactly once, followed by at least two spaces and an amount ending
    // the line; "Total HT avant remise" therefore does not count as "Total HT". Spaces are
    // stripped and the comma becomes a point before Decimal reads the amount. The deposit is
    // rounded half to even: 33 % of 0.50 is 0.165, which gives 0.16.
    const std::string script =
        "import re, sys\n"
        "from decimal import Decimal, ROUND_HALF_EVEN\n"
        "text = open(sys.argv[1], encoding='utf-8').read()\n"
        "def amount(s):\n"
        "    return Decimal(s.replace('\\u00a0', '').replace(' ', '').replace(',', '.'))\n"
        "num = r'(-?[0-9][0-9\\u00a0 ]*,[0-9]{2})\\s*$'\n"
        "def one(label):\n"
        "    found = re.findall(r'^\\s*' + label + r'\\s{2,}' + num, text, re.M)\n"
        "    assert len(found) == 1, (label, found)\n"
        "    return amount(found[0])\n"
        "ht = one('Total HT')\n"
        "ttc = one('Total TTC')\n"
        "vats = [amount(v) for v in re.findall(r'^\\s*TVA [0-9,]+ % sur .*?\\s{2,}' + num, text, re.M)]\n"
        "assert len(vats) == 2, vats\n"
        "assert ttc == ht + sum(vats), (ht, vats, ttc)\n"
        "pct = Decimal(re.search(r'Acompte à la commande \\(([0-9,]+) %\\)', text).group(1).replace(',', '.'))\n"
        "deposit = one(r'Acompte à la commande \\([0-9,]+ %\\)')\n"
        "expected = (ttc * pct / 100).quantize(Decimal('0.01'), rounding=ROUND_HALF_EVEN)\n"
        "assert deposit == expected, (deposit, expected)\n"
        "assert one('Solde à la livraison') == ttc - deposit\n"
        "print('ok', ht, vats, ttc, deposit)\n";
    const auto script_path = pdf_readers::write_scratch("totals.py", script);
    const auto run = pdf_readers::run_reader("python3", {script_path.string(), text_path.string()});
    EXPECT_EQ(run.status, 0) << run.output << "\n" << text.output;
    // The script prints this after its last assertion, so it shows that all of them were reached.
    EXPECT_TRUE(run.output.starts_with("ok ")) << run.output;
}

}  // namespace customer_quote_test
}  // namespace vq

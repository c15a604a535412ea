/*
 * Lays out an already computed offer as a PDF for signature, on one `PdfDocument` whose `cursor_y`
 * carries the flow from block to block. `customer_quote_pdf` settles the number, date, company
 * name, currency and market, opens a page and draws the letterhead straight onto it. The
 * letterhead hands back the height where the flow resumes; the tables, terms and acceptance box
 * then follow in reading order, each starting from the cursor the one before left. Totals, tax,
 * deposit and balance are taken from the offer as they stand; the sums made here are those of the
 * category rows.
 */
#include "export/documents/customer_quote.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "costing/quote_terms.h"
#include "export/documents/header_block.h"
#include "export/documents/priced_document.h"
#include "export/pdf/flow.h"
#include "export/pdf/page_drawing.h"
#include "export/pdf/pdf_writer.h"
#include "export/pdf/rgb_image.h"
#include "export/pdf/table.h"
#include "format/dates.h"
#include "format/number.h"
#include "format/text_ops.h"
#include "format/unicode.h"
#include "i18n/context.h"
#include "model/project.h"

namespace vq {

namespace customer_quote {

constexpr Rgb black{0, 0, 0};
constexpr Rgb grey{0.45f, 0.45f, 0.45f};
// The order in which `lines_table` prints the categories, and also its filter: an offer line whose
// group is not listed here would be left off the table while the offer's totals still count it. A
// new `OfferGroup` value therefore needs an entry here as well as a label in `offer_group_label`.
constexpr std::array<OfferGroup, 8> groups_in_order{OfferGroup::cabinets,   OfferGroup::worktops,
                                                    OfferGroup::finishes,   OfferGroup::appliances,
                                                    OfferGroup::hardware,   OfferGroup::labor,
                                                    OfferGroup::installation, OfferGroup::delivery};

// The lines of a text (a carriage return before a line feed dropped, no
// empty line after a final line feed), each wrapped to the width in the
// regular font; no line for an empty text. The words of a line are parted by
// any white space, a tab pasted with the terms included, and set one space
// apart: the font draws no tab. A word wider than the width is kept whole:
// an address's or a clause's words are what the customer signs for.
std::vector<std::string> text_lines(std::string_view text, double size, double width) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    for (const std::string_view line : typed_lines(text)) {
        // The line is rebuilt from its words before wrapping, so a run of several spaces or a tab
        // between two words ends up as one space.
        std::string words;
        for (const std::string_view word : pdf::white_space_words(line)) {
            if (!words.empty()) words += ' ';
            words += word;
        }
        for (std::string& piece : pdf::wrap_lines(pdf::PdfFont::Regular, size, words, width, pdf::WideWord::overflow))
            lines.push_back(std::move(piece));
    }
    return lines;
}

// Company lines in the order of the market; a value on several lines gives
// one line each, none blank.
std::vector<std::string> company_lines(const CompanyProfile& company, bool us_market) {
    // Two passes: the labelled lines are gathered first in the market's order, then cut at their
    // line feeds. A label thus stands on the first line of its value alone, and an address typed
    // as "A", an empty line and "B" gives the two lines "A" and "B".
    std::vector<std::string> labelled;
    push_labelled_line(labelled, "{}", company.address);
    push_labelled_line(labelled, "Tél. {}", company.phone);
    push_labelled_line(labelled, "{}", company.email);
    if (us_market) {
        push_labelled_line(labelled, "EIN : {}", company.ein);
        push_labelled_line(labelled, "Licence : {}", company.license);
    } else {
        push_labelled_line(labelled, "SIRET : {}", company.siret);
        push_labelled_line(labelled, "TVA intracommunautaire : {}", company.vat_number);
        push_labelled_line(labelled, "{}", company.registry);
        push_labelled_line(labelled, "Assurance décennale : {}", company.insurance);
    }
    push_labelled_line(labelled, "IBAN : {}", company.iban);
    std::vector<std::string> lines;
    for (const std::string& line : labelled) {
        for (std::string_view piece : split_text(line, "\n")) {
            piece = trim_white_space(piece);
            if (!piece.empty()) lines.emplace_back(piece);
        }
    }
    return lines;
}

// The last day of validity, counted by adding the days to the quote's date: a quote dated the 5th
// and valid for 10 days runs to the 15th. A date that cannot be parsed, or a sum that gives no
// date, returns an empty string instead of failing.
std::string validity_text(std::string_view date_source, std::uint32_t days, bool us_market) {
    const std::optional<CalendarDate> date = parse_date(date_source);
    if (!date) return {};
    const std::optional<CalendarDate> until = add_days(*date, days);
    if (!until) return {};
    return format_date_text(format_date(until->year, until->month, until->day), us_market);
}

// The letterhead on the left, the client on the right; returns where the
// flow goes on.
double draw_letterhead(pdf::PdfDocument& document, const DocumentContext& context, const CompanyProfile& company,
                       std::string_view company_name, const std::optional<LogoImage>& logo, bool us_market) {
    pdf::PdfPage& page = document.current;
    const double margin = document.margin_left;
    const double top = document.margin_top;
    // The two columns keep their own heights. The left one starts below the logo when there is
    // one, the client's column starts at the top margin in either case.
    double y_left = top;
    // A zero width or height would divide by zero in the scale below. When the pixels give no
    // image, `y_left` stays at the top, so no gap is left for the missing logo.
    if (logo && logo->width != 0 && logo->height != 0) {
        if (std::optional<pdf::PdfImage> image = pdf::pdf_rgb_image(logo->rgb, logo->width, logo->height)) {
            // The smaller of the two ratios fits the logo in a 140 × 60 pt box and keeps its
            // proportions. A 700 × 200 logo gets min(0.2, 0.3) = 0.2 and is drawn 140 × 40; a 70 ×
            // 20 one gets 2 and is enlarged to the same size.
            const double scale = std::min(140.0 / logo->width, 60.0 / logo->height);
            const double height = logo->height * scale;
            pdf::page_image(page, margin, top, logo->width * scale, height, std::move(*image));
            y_left = top + height + 6;
        }
    }
    // The client's column begins 10 pt right of the middle of the content. With a page of 595 and
    // margins of 40 that is 515 / 2 + 40 + 10 = 307.5, which leaves the left column 257.5 wide,
    // half the content.
    const double x_right = (document.page_width - 2 * margin) * 0.5 + margin + 10;
    const double right = document.page_width - margin;
    // The names and the company's lines are single lines, cut with "…" at
    // their column's edge: a long company name or address line would run
    // under the client's column, a long client name off the page.
    const double left_width = x_right - 10 - margin;
    pdf::page_text(page, margin, y_left + 12, 12, pdf::PdfFont::Bold,
                   pdf::wrap_text(pdf::PdfFont::Bold, 12, company_name, left_width), black, pdf::TextAlign::Left);
    y_left += 16;
    for (const std::string& line : company_lines(company, us_market)) {
        pdf::page_text(page, margin, y_left + 8.5, 8.5, pdf::PdfFont::Regular,
                       pdf::wrap_text(pdf::PdfFont::Regular, 8.5, line, left_width), black, pdf::TextAlign::Left);
        y_left += 11;
    }

    pdf::page_text(page, x_right, top + 9, 9, pdf::PdfFont::Bold, document_text("Client"), grey, pdf::TextAlign::Left);
    pdf::page_text(page, x_right, top + 13 + 11, 11, pdf::PdfFont::Bold,
                   pdf::wrap_text(pdf::PdfFont::Bold, 11, context.project.info.client_name, right - x_right), black,
                   pdf::TextAlign::Left);
    // `labelled_block` moves `y_right` on by itself and leaves it alone for a blank address, so
    // the site address closes up under the client's name when no billing address is given.
    double y_right = top + 13 + 15;
    labelled_block(x_right, right, document, y_right, document_text("Adresse de facturation"),
                   context.project.info.client_address);
    labelled_block(x_right, right, document, y_right, document_text("Adresse du chantier"),
                   context.project.info.site_address);
    // The flow resumes under the longer of the two columns, so that the heading overlaps neither.
    return std::max(y_left, y_right) + 10;
}

// Each category gives one sum row followed by its lines. The offer's lines are read twice per
// category: once for the sum, which has to be known before its row is pushed, and once for the
// rows.
void lines_table(pdf::PdfDocument& document, const Offer& offer, Currency currency) {
    const pdf::TableColumn columns[] = {
        {document_text("Désignation"), 250, 0},
        {document_text("Détail"), 150, 0},
        {priced_text("Montant HT (€)", currency), 95, 1},
    };
    std::vector<pdf::TableRow> rows;
    // Indices into `rows` of the category rows, handed to `flow_table` beside the rows. Each is
    // taken just before its row is pushed; pushing first would mark the line after it.
    std::vector<std::size_t> category_rows;
    for (const OfferGroup group : groups_in_order) {
        std::int64_t sum = 0;
        bool any = false;
        for (const OfferLine& line : offer.lines) {
            if (line.group != group) continue;
            any = true;
            // A detail line is a share of the line it belongs to and is left out of the sum. A
            // line of 1000.00 with details of 600.00 and 400.00 makes a category of 1000.00, not
            // 2000.00. Detail amounts are printed in brackets for the same reason.
            if (!line.is_detail) sum = add_cents(sum, line.amount_ht);
        }
        // A category without lines gets no row at all, not a row of zero.
        if (!any) continue;
        category_rows.push_back(rows.size());
        rows.push_back({offer_group_label(group), "", amount_text(sum)});
        // The offer's own order is kept within the category, so a detail appears under its line as
        // long as the offer lists it right after that line.
        for (const OfferLine& line : offer.lines) {
            if (line.group != group) continue;
            // No-break spaces: the table's wrapping drops ordinary spaces at
            // the start of a cell.
            if (line.is_detail) {
                rows.push_back({fill_placeholders("\u00A0\u00A0\u00A0\u00A0\u00A0\u00A0\u00B7 {}", {line.label}),
                                line.detail, fill_placeholders("({})", {amount_text(line.amount_ht)})});
            } else {
                rows.push_back({fill_placeholders("\u00A0\u00A0\u00A0{}", {line.label}), line.detail,
                                amount_text(line.amount_ht)});
            }
        }
    }
    pdf::flow_table(document, columns, rows, category_rows);
}

// The amounts come from the offer but the discount and deposit percentages are printed from the
// terms, so the offer must have been computed with these same terms for the two to agree.
void totals_table(pdf::PdfDocument& document, const Offer& offer, const QuoteTerms& terms, Currency currency) {
    const pdf::TableColumn columns[] = {
        {"", 300, 0},
        {priced_text("Montant (€)", currency), 95, 1},
    };
    std::vector<pdf::TableRow> rows;
    std::vector<std::size_t> emphasised;
    // Without a discount the total before it would merely repeat the total after it, so both rows
    // are left out. The discount is written behind a minus sign added here, since the offer holds
    // the amount taken off.
    if (offer.discount != 0) {
        rows.push_back({document_text("Total HT avant remise"), amount_text(offer.subtotal_ht)});
        rows.push_back({translate_and_fill("Remise ({} %)", {format_number(terms.discount_pct)}),
                        fill_placeholders("-{}", {amount_text(offer.discount)})});
    }
    // The positions of the emphasised rows depend on what came before, so they are read from the
    // row count. With a discount and one tax rate they are 2 and 4; without a discount, 0 and 2.
    emphasised.push_back(rows.size());
    rows.push_back({document_text("Total HT"), amount_text(offer.total_ht)});
    // One row per entry of the tax breakdown, each with the base it applies to; an empty breakdown
    // leaves the total before tax directly above the total with tax.
    for (const VatBreakdown& share : offer.vat) {
        rows.push_back(
            {priced_fill("TVA {} % sur {} €", currency, {format_number(share.rate), amount_text(share.base)}),
             amount_text(share.amount)});
    }
    emphasised.push_back(rows.size());
    rows.push_back({document_text("Total TTC"), amount_text(offer.total_ttc)});
    rows.push_back({translate_and_fill("Acompte à la commande ({} %)", {format_number(terms.deposit_pct)}),
                    amount_text(offer.deposit)});
    rows.push_back({document_text("Solde à la livraison"), amount_text(offer.balance)});
    pdf::flow_table(document, columns, rows, emphasised);
}

// The box is 100 pt high and 250 wide, set against the right margin, with the quote's reference to
// its left. It is kept whole on one page: the place for it is settled first, and only then is
// anything drawn.
void acceptance_box(pdf::PdfDocument& document, std::string_view number, std::string_view client_name) {
    double y = document.cursor_y + 8;
    // With no page open the cursor belongs to no page, so the box starts from the top margin once
    // `flow_room_check` has run.
    if (!document.page_open) {
        pdf::flow_room_check(document, 0);
        // Below, the 110 pt asked for are the box and a 10 pt gap. With `y` at 700 on a page 842
        // high and a bottom margin of 40, 810 exceeds 802 and the box moves to the next page.
        y = document.margin_top;
    } else if (y + 110 > document.page_height - document.margin_bottom) {
        pdf::flow_break_page(document);
        y = document.margin_top;
    }
    pdf::PdfPage& page = document.current;
    const double x0 = document.page_width - document.margin_left - 250;
    const Point2 corners[] = {{x0, y}, {x0 + 250, y}, {x0 + 250, y + 100}, {x0, y + 100}};
    pdf::page_polyline(page, corners, std::nullopt, pdf::PdfStroke{black, 0.8}, true);
    const double x = x0 + 8;
    pdf::page_text(page, x, y + 16, 10, pdf::PdfFont::Bold, document_text("Bon pour accord"), black,
                   pdf::TextAlign::Left);
    pdf::page_text(page, x, y + 32, 8, pdf::PdfFont::Regular,
                   document_text("Mention manuscrite « Bon pour accord », date et signature"), grey,
                   pdf::TextAlign::Left);
    pdf::page_text(page, x, y + 52, 9, pdf::PdfFont::Regular, document_text("Date :"), black, pdf::TextAlign::Left);
    pdf::page_text(page, x, y + 70, 9, pdf::PdfFont::Regular, document_text("Signature :"), black,
                   pdf::TextAlign::Left);
    // Without a client name the reference ends at the number, so that no dash is left hanging.
    const std::string reference = client_name.empty()
                                      ? translate_and_fill("Devis N° {}", {number})
                                      : translate_and_fill("Devis N° {} — {}", {number, client_name});
    // A long client name is cut before the box rather than written over
    // the words the client signs under.
    pdf::page_text(page, document.margin_left, y + 16, 9, pdf::PdfFont::Regular,
                   pdf::wrap_text(pdf::PdfFont::Regular, 9, reference, x0 - 10 - document.margin_left), black,
                   pdf::TextAlign::Left);
    document.cursor_y = y + 110;
}

}  // namespace customer_quote

std::string offer_group_label(OfferGroup group) {
    // There is no default case, which lets the compiler point out an enumerator that was
    // forgotten. Cabinets leave the switch and share the last return with a value outside the
    // enumeration, so the function returns a label in every case.
    switch (group) {
        case OfferGroup::cabinets:
            break;
        case OfferGroup::worktops:
            return document_text("Plans de travail");
        case OfferGroup::finishes:
            return std::string(translate_in_context("devis", "Finitions"));
        case OfferGroup::appliances:
            return document_text("Électroménager");
        case OfferGroup::hardware:
            return document_text("Quincaillerie");
        case OfferGroup::labor:
            return document_text("Main-d'œuvre");
        case OfferGroup::installation:
            return document_text("Pose");
        case OfferGroup::delivery:
            return document_text("Livraison");
    }
    return document_text("Meubles");
}

void labelled_block(double x, double right, pdf::PdfDocument& document, double& y, std::string_view label,
                    std::string_view value) {
    // Returning before `y` is touched keeps a blank value from leaving a gap in the column.
    if (trim_white_space(value).empty()) return;
    pdf::page_text(document.current, x, y + 8, 8, pdf::PdfFont::Bold, label, customer_quote::grey,
                   pdf::TextAlign::Left);
    // The block takes 11 pt for the label, 11.5 for each line and 3 after them: a value of two
    // lines moves `y` by 37. There is no room check, so the caller must place the block where the
    // page has room for it.
    y += 11;
    for (const std::string& line : customer_quote::text_lines(value, 9, right - x)) {
        pdf::page_text(document.current, x, y + 9, 9, pdf::PdfFont::Regular, line, customer_quote::black,
                       pdf::TextAlign::Left);
        y += 11.5;
    }
    y += 3;
}

void flow_text_block(pdf::PdfDocument& document, std::string_view text, double size) {
    const double width = document.page_width - 2 * document.margin_left;
    for (const std::string& line : customer_quote::text_lines(text, size, width)) {
        // The room is checked before each line is drawn, since a page break changes both the
        // current page and the cursor that the next call reads. A line of size 9 asks for 13 pt
        // and then advances the cursor by 12.
        pdf::flow_room_check(document, size + 4);
        pdf::page_text(document.current, document.margin_left, document.cursor_y + size, size, pdf::PdfFont::Regular,
                       line, customer_quote::black, pdf::TextAlign::Left);
        document.cursor_y += size + 3;
    }
}

std::string customer_quote_pdf(const DocumentContext& context, const CompanyProfile& company,
                               const std::optional<LogoImage>& logo, const Offer& offer) {
    const Project& project = context.project;
    const QuoteTerms& terms = project.info.quote;
    const Currency currency = project.library.pricing.currency;
    const bool us_market = project.library.pricing.region == MarketRegion::Usa;

    const std::string number(trim_white_space(terms.number));
    // The date typed in the terms comes first, and the context's date stands in when it is blank.
    // `date_source` stays in its source form because `validity_text` has to parse it; `date_shown`
    // is the form for the reader.
    std::string date_source(trim_white_space(terms.date));
    if (date_source.empty()) date_source = context.date_text;
    const std::string date_shown = format_date_text(date_source, us_market);
    // The company profile's name comes first, the project's own company field second. Both may be
    // blank, and then the header below is the date alone, without a dash.
    std::string company_name(trim_white_space(company.name));
    if (company_name.empty()) company_name = trim_white_space(project.info.company);

    std::string first_header =
        company_name.empty() ? date_shown : fill_placeholders("{} — {}", {company_name, date_shown});
    pdf::PdfDocument document =
        pdf::pdf_new_document(company_name, translate_and_fill("Devis {}", {number}), pdf::a4_short_side,
                              pdf::a4_long_side, std::move(first_header), doc_header_lines(context).header_title);
    // A page must be open before the letterhead, which draws on the current page by position and
    // not through the flow. Its result then replaces the cursor, so that the heading starts below
    // both columns.
    pdf::flow_new_page(document, pdf::a4_short_side, pdf::a4_long_side);

    document.cursor_y = customer_quote::draw_letterhead(document, context, company, company_name, logo, us_market);

    pdf::flow_heading(document, translate_and_fill("Devis N° {}", {number}));
    pdf::flow_paragraph(document,
                        translate_and_fill("Date : {} · Valable jusqu'au : {} ({} jours)",
                                           {date_shown,
                                            customer_quote::validity_text(date_source, terms.validity_days, us_market),
                                            std::to_string(terms.validity_days)}),
                        9.5);
    pdf::flow_paragraph(document, translate_and_fill("Projet : {}", {project.name}), 9.5);

    customer_quote::lines_table(document, offer, currency);
    customer_quote::totals_table(document, offer, terms, currency);

    const std::string_view lead_time = trim_white_space(terms.lead_time);
    // The lead time is trimmed first, so a field holding nothing but white space drops its title
    // along with its text.
    if (!lead_time.empty()) {
        pdf::flow_line(document, document_text("Délais"));
        flow_text_block(document, lead_time, 9);
    }
    pdf::flow_line(document, document_text("Conditions générales"));
    const std::string_view conditions = trim_white_space(terms.conditions);
    // Blank terms are replaced by the default ones, so the title above is never left without a
    // text by an empty field.
    flow_text_block(document, conditions.empty() ? default_quote_terms() : std::string(conditions), 8.5);
    if (!us_market) {
        // The clauses pass through `localise_currency_symbol`, so that an amount quoted in them
        // follows the currency of the tables.
        for (const std::string& clause : late_payment_clauses())
            flow_text_block(document, localise_currency_symbol(clause, currency), 8);
    }

    // The box comes last so that the signature stands after all the terms it accepts.
    customer_quote::acceptance_box(document, number, trim_white_space(project.info.client_name));
    return pdf::pdf_render_document(std::move(document));
}

}  // namespace vq

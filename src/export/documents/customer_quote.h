#pragma once
// The quote handed to the customer for signature: the company's letterhead
// and logo, the client and site addresses, number, date and validity, the
// priced lines by category, the totals with discount, tax per rate, deposit
// and balance, lead time, terms, the legal clauses of the French market and
// an acceptance box. The offer is computed by the caller and only laid out
// here.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "costing/offer.h"
#include "export/documents/document_context.h"
#include "export/pdf/document.h"
#include "model/company_profile.h"

namespace vq {

// A decoded logo: 8-bit RGB pixels, three bytes each, rows top to bottom.
struct LogoImage {
    std::string rgb;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The label printed on the row of a category of the offer.
std::string offer_group_label(OfferGroup group);

// The whole PDF file "Devis {number}" in A4 portrait, amounts in the
// currency of the project's pricing; the US market shows the EIN and licence
// in place of the French company lines and leaves the legal clauses out.
// Never fails: missing data leaves its line or block out.
std::string customer_quote_pdf(const DocumentContext& context, const CompanyProfile& company,
                               const std::optional<LogoImage>& logo, const Offer& offer);

// Draws a small grey label and, under it, the value wrapped to the column
// from `x` to `right`, one line per line of the value; moves `y` past them.
// Nothing for a blank value.
void labelled_block(double x, double right, pdf::PdfDocument& document, double& y, std::string_view label,
                    std::string_view value);

// The text at the left margin, one line per line of the text wrapped to the
// content width, breaking pages between lines.
void flow_text_block(pdf::PdfDocument& document, std::string_view text, double size);

}  // namespace vq

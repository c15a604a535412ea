#pragma once
// What the priced documents share: their A4 portrait document opened on its
// first page, a French text in the current language with the symbol of the
// document's currency in place of each "€", and amounts in whole cents as
// the tables write them.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "costing/money.h"
#include "export/documents/document_context.h"
#include "export/documents/document_text.h"
#include "export/pdf/document.h"
#include "i18n/placeholders.h"
#include "model/currency_symbol.h"
#include "model/enums_market.h"

namespace vq {

// A document with the page headers of the context, the project's company as
// author and this title, its first A4 portrait page open.
pdf::PdfDocument portrait_document(const DocumentContext& context, std::string_view title);

inline std::string priced_text(std::string_view french, Currency currency) {
    return localise_currency_symbol(document_text(french), currency);
}

// The same, filled with the values before the symbol is put in.
inline std::string priced_fill(std::string_view french, Currency currency,
                               std::initializer_list<std::string_view> values) {
    return localise_currency_symbol(translate_and_fill(french, values), currency);
}

// Two decimals and the language's separators, no symbol: 85000 → "850,00".
inline std::string amount_text(std::int64_t cents) { return format_cents(cents); }

}  // namespace vq

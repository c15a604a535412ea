#pragma once
// The hash of every production document of a project, written as a user's
// export writes them (FNV-1a of each file), for the tests that hold the
// documents to the bytes they have always had.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "costing/compute_quote.h"
#include "costing/offer.h"
#include "export/documents/customer_quote.h"
#include "export/documents/cut_list_and_plans.h"
#include "export/documents/cutting_plans.h"
#include "export/documents/piece_sheet_documents.h"
#include "export/documents/quote_document.h"
#include "export/documents/shopping_list.h"
#include "export/documents/workshop_file.h"
#include "format/language.h"
#include "model/project.h"
#include "nesting/cut_list.h"
#include "nesting/nest_parts.h"
#include "room/project_build.h"
#include "../../core/bytes_digest.h"

namespace vq::document_hashes {

using test::fnv1a;

inline CompanyProfile workshop() {
    CompanyProfile c;
    c.name = "Menuiserie Roux";
    c.address = "12 rue du Bois\n69000 Lyon";
    c.siret = "123 456 789 00012";
    c.iban = "FR76 1234";
    return c;
}

// Each document's hash, in the order the export writes them: cut list and
// plans, the three quotes, the customer quote, the piece sheets, the cutting
// plans, both shopping lists, the workshop file and one piece's sheet. The
// documents share one set of drawn sheets, as one export does.
inline std::vector<std::uint64_t> document_hashes(const Project& project) {
    const LanguageOverride french(Language::French);
    const std::vector<CabinetBuild> items = build_item_parts(project);
    std::vector<CutListItem> views;
    for (const CabinetBuild& item : items) views.push_back({item.name, item.parts});
    const std::vector<CutListRow> rows = build_cut_list(views);
    const std::vector<NestingResult> plans = nest_parts(rows, project.library.panels, project.nesting);
    DrawnSheetPages drawn;
    const DocumentContext context{project, items, rows, "17/12/2026", &drawn};
    const Offer offer = build_offer_lines(project, items, compute_quote(project, items));
    const std::vector<std::string> documents{
        cut_list_and_plans_pdf(context),
        quote_pdf(context, QuoteDetailLevel::Detailed),
        quote_pdf(context, QuoteDetailLevel::Simplified),
        quote_pdf(context, QuoteDetailLevel::Minimal),
        customer_quote_pdf(context, workshop(), std::nullopt, offer),
        workshop_sheets_pdf(context),
        cutting_plans_pdf(context, plans, project.nesting),
        shopping_list_pdf(context, true),
        shopping_list_pdf(context, false),
        workshop_file_pdf(context, plans, project.nesting),
        rows.empty() ? std::string() : piece_sheets_pdf(context, rows.front().part_ids.front()).value_or(""),
    };
    std::vector<std::uint64_t> hashes;
    for (const std::string& document : documents) hashes.push_back(fnv1a(document));
    // Alone, without sheets drawn for another document, the same bytes.
    const DocumentContext alone{project, items, rows, "17/12/2026"};
    EXPECT_EQ(cut_list_and_plans_pdf(alone), documents[0]);
    EXPECT_EQ(workshop_file_pdf(alone, plans, project.nesting), documents[9]);
    return hashes;
}

}  // namespace vq::document_hashes

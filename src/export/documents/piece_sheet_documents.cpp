#include "export/documents/piece_sheet_documents.h"

#include <cstdint>
#include <iterator>
#include <type_traits>
#include <vector>

#include "export/documents/document_text.h"
#include "export/documents/header_block.h"
#include "export/documents/machining_table.h"
#include "export/documents/part_sheet.h"
#include "export/pdf/flow.h"
#include "export/pdf/pdf_writer.h"
#include "i18n/placeholders.h"
#include "model/cabinet_build.h"
#include "model/project.h"
#include "nesting/cut_list.h"
#include "parallel.h"

namespace vq {

namespace piece_sheet_documents_detail {

// Each sheet from a new portrait page, dated for the print.
void print_sheets(pdf::PdfDocument& document, std::vector<PieceSheet>&& sheets, const std::string& date_text) {
    for (PieceSheet& sheet : sheets) {
        sheet.info.date_text = date_text;
        pdf::flow_new_page(document, pdf::a4_short_side, pdf::a4_long_side);
        machining_table(document, sheet.info, sheet.part);
    }
}

pdf::PdfDocument sheets_document(const DocumentContext& context, std::string_view title) {
    const DocHeaderLines header = doc_header_lines(context);
    return pdf::pdf_new_document(context.project.info.company, title, pdf::a4_short_side, pdf::a4_long_side,
                                 header.header_info, header.header_title);
}

}  // namespace piece_sheet_documents_detail

std::optional<std::string> piece_sheets_pdf(const DocumentContext& context, std::string_view part_id) {
    namespace d = piece_sheet_documents_detail;
    std::optional<PieceSheet> sheet =
        build_piece_sheets(context.project, context.built_items, context.cut_list, part_id);
    if (!sheet) return std::nullopt;
    pdf::PdfDocument document = d::sheets_document(context, context.project.name + " — " + sheet->info.label);
    std::vector<PieceSheet> one;
    one.push_back(std::move(*sheet));
    d::print_sheets(document, std::move(one), context.date_text);
    return pdf::pdf_render_document(std::move(document));
}

namespace piece_sheet_documents_detail {

void print_item_sheets(pdf::PdfDocument& document, const DocumentContext& context, const CabinetBuild& item,
                       const PartRowIndex& index) {
    print_sheets(document, item_piece_sheets_of(context.project, item, context.cut_list, index), context.date_text);
}

// The item's sheets drawn on pages of their own, with the document's margins.
DrawnSheetPages::Drawn draw_apart(const pdf::PdfDocument& document, const DocumentContext& context,
                                  const CabinetBuild& item, const PartRowIndex& index) {
    pdf::PdfDocument apart;
    apart.margin_left = document.margin_left;
    apart.margin_top = document.margin_top;
    apart.margin_bottom = document.margin_bottom;
    print_item_sheets(apart, context, item, index);
    DrawnSheetPages::Drawn drawn{std::move(apart.pages), apart.cursor_y, apart.margin_left, apart.margin_top,
                                 apart.margin_bottom};
    if (apart.page_open) drawn.pages.push_back(std::move(apart.current));
    return drawn;
}

// Continues the document with the drawn pages, as drawing them there would.
template <typename Drawn>
void append_drawn(pdf::PdfDocument& document, Drawn&& drawn) {
    if (drawn.pages.empty()) return;
    if (document.page_open) document.pages.push_back(std::move(document.current));
    if constexpr (std::is_const_v<std::remove_reference_t<Drawn>>) {
        document.pages.insert(document.pages.end(), drawn.pages.begin(), drawn.pages.end() - 1);
        document.current = drawn.pages.back();
    } else {
        document.pages.insert(document.pages.end(), std::make_move_iterator(drawn.pages.begin()),
                              std::make_move_iterator(drawn.pages.end() - 1));
        document.current = std::move(drawn.pages.back());
    }
    document.page_width = document.current.width;
    document.page_height = document.current.height;
    document.page_open = true;
    document.cursor_y = drawn.cursor_y;
}

// Every built item's sheets not drawn yet, each drawn apart on the machine's
// threads (in the calling thread's language), then kept in `drawn`.
void draw_every_item(const pdf::PdfDocument& document, const DocumentContext& context, DrawnSheetPages& drawn,
                     const PartRowIndex& index) {
    std::vector<const CabinetBuild*> missing;
    for (const CabinetBuild& item : context.built_items) {
        if (!item.parts.empty() && !drawn.by_item.contains(&item)) missing.push_back(&item);
    }
    std::vector<DrawnSheetPages::Drawn> pages(missing.size());
    for_each_index_in_parallel(missing.size(), 2, [&](std::size_t i) {
        pages[i] = draw_apart(document, context, *missing[i], index);
    });
    for (std::size_t i = 0; i < missing.size(); ++i) drawn.by_item.emplace(missing[i], std::move(pages[i]));
}

void item_sheets(pdf::PdfDocument& document, const DocumentContext& context, const CabinetBuild& item,
                 const PartRowIndex& index) {
    if (item.parts.empty()) return;
    if (context.drawn_sheets == nullptr) return print_item_sheets(document, context, item, index);
    auto& by_item = context.drawn_sheets->by_item;
    auto found = by_item.find(&item);
    if (found == by_item.end()) {
        // The documents ask for every item's sheets in turn: they are drawn
        // side by side at the first one.
        draw_every_item(document, context, *context.drawn_sheets, index);
        found = by_item.find(&item);
        if (found == by_item.end()) found = by_item.emplace(&item, draw_apart(document, context, item, index)).first;
    }
    const DrawnSheetPages::Drawn& drawn = found->second;
    if (drawn.margin_left != document.margin_left || drawn.margin_top != document.margin_top ||
        drawn.margin_bottom != document.margin_bottom) {
        return print_item_sheets(document, context, item, index);
    }
    if (!context.drawn_sheets->one_document) return append_drawn(document, drawn);
    // Taken out: were the item asked for again, it would be drawn again.
    append_drawn(document, std::move(by_item.extract(found).mapped()));
}

}  // namespace piece_sheet_documents_detail

void item_piece_sheets(pdf::PdfDocument& document, const DocumentContext& context, const CabinetBuild& item) {
    if (item.parts.empty()) return;
    piece_sheet_documents_detail::item_sheets(document, context, item, part_row_index(context.cut_list));
}

DocumentContext sharing_drawn_sheets(const DocumentContext& context, DrawnSheetPages& pages) {
    if (context.drawn_sheets != nullptr) return context;
    pages.one_document = true;
    return {context.project, context.built_items, context.cut_list, context.date_text, &pages};
}

std::string workshop_sheets_pdf(const DocumentContext& given) {
    namespace d = piece_sheet_documents_detail;
    DrawnSheetPages pages;
    const DocumentContext context = sharing_drawn_sheets(given, pages);
    pdf::PdfDocument document =
        d::sheets_document(context, fill_placeholders(document_text("{} — Fiches d'atelier"), {context.project.name}));
    const PartRowIndex index = part_row_index(context.cut_list);
    for (const CabinetBuild& item : context.built_items) d::item_sheets(document, context, item, index);
    return pdf::pdf_render_document(std::move(document));
}

}  // namespace vq

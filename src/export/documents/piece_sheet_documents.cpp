#include "export/documents/piece_sheet_documents.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "export/documents/document_text.h"
#include "export/documents/header_block.h"
#include "export/documents/machining_table.h"
#include "export/documents/part_sheet.h"
#include "export/pdf/drawn_pages.h"
#include "export/pdf/flow.h"
#include "export/pdf/pdf_writer.h"
#include "i18n/placeholders.h"
#include "model/cabinet_build.h"
#include "model/project.h"
#include "nesting/cut_list.h"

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

// The sheets of every built item not drawn yet, as pieces to draw apart.
struct ItemSheetDrawings {
    std::vector<const CabinetBuild*> items;
    std::vector<pdf::PageDrawing> drawings;  // one for each of `items`
};

ItemSheetDrawings item_sheet_drawings(const DocumentContext& context) {
    ItemSheetDrawings sheets;
    for (const CabinetBuild& item : context.built_items) {
        if (!item.parts.empty() && !context.drawn_sheets->by_item.contains(&item)) sheets.items.push_back(&item);
    }
    // The items with most parts first, so that the longest drawings are begun
    // before the short ones: the document takes each item's pages by the item.
    std::stable_sort(sheets.items.begin(), sheets.items.end(), [](const CabinetBuild* a, const CabinetBuild* b) {
        return a->parts.size() > b->parts.size();
    });
    const auto index = std::make_shared<const PartRowIndex>(part_row_index(context.cut_list));
    for (const CabinetBuild* item : sheets.items) {
        sheets.drawings.push_back([&context, item, index](pdf::PdfDocument& document) {
            print_item_sheets(document, context, *item, *index);
        });
    }
    return sheets;
}

// Every built item's sheets not drawn yet, each drawn apart on the machine's
// threads (in the calling thread's language), then kept in the context.
void draw_every_item(const pdf::PdfDocument& document, const DocumentContext& context) {
    draw_beside_item_sheets([] {}, document, context, {});
}

// The index of the cut list's rows is built only when sheets are drawn here:
// a document whose sheets were drawn beforehand only takes their pages.
void item_sheets(pdf::PdfDocument& document, const DocumentContext& context, const CabinetBuild& item,
                 const PartRowIndex* known_index) {
    if (item.parts.empty()) return;
    const auto print = [&](pdf::PdfDocument& on) {
        if (known_index != nullptr) return print_item_sheets(on, context, item, *known_index);
        print_item_sheets(on, context, item, part_row_index(context.cut_list));
    };
    if (context.drawn_sheets == nullptr) return print(document);
    auto& by_item = context.drawn_sheets->by_item;
    auto found = by_item.find(&item);
    if (found == by_item.end()) {
        // The documents ask for every item's sheets in turn: they are drawn
        // side by side at the first one.
        draw_every_item(document, context);
        found = by_item.find(&item);
        if (found == by_item.end()) found = by_item.emplace(&item, pdf::draw_apart(pdf::margins_of(document), print)).first;
    }
    const DrawnSheetPages::Drawn& drawn = found->second;
    if (drawn.margins != pdf::margins_of(document)) return print(document);
    if (!context.drawn_sheets->one_document) return pdf::append_drawn(document, drawn);
    // Taken out: were the item asked for again, it would be drawn again.
    pdf::append_drawn(document, std::move(by_item.extract(found).mapped()));
}

}  // namespace piece_sheet_documents_detail

void item_piece_sheets(pdf::PdfDocument& document, const DocumentContext& context, const CabinetBuild& item) {
    piece_sheet_documents_detail::item_sheets(document, context, item, nullptr);
}

std::vector<pdf::DrawnPages> draw_beside_item_sheets(const std::function<void()>& own, const pdf::PdfDocument& document,
                                                     const DocumentContext& context,
                                                     std::span<const pdf::PageDrawing> drawings) {
    namespace d = piece_sheet_documents_detail;
    const d::ItemSheetDrawings sheets =
        context.drawn_sheets == nullptr ? d::ItemSheetDrawings{} : d::item_sheet_drawings(context);
    std::vector<pdf::PageDrawing> all = sheets.drawings;
    all.insert(all.end(), drawings.begin(), drawings.end());
    std::vector<pdf::DrawnPages> drawn = pdf::draw_apart_beside(own, pdf::margins_of(document), all);
    for (std::size_t i = 0; i < sheets.items.size(); ++i)
        context.drawn_sheets->by_item.emplace(sheets.items[i], std::move(drawn[i]));
    drawn.erase(drawn.begin(), drawn.begin() + static_cast<std::ptrdiff_t>(sheets.items.size()));
    return drawn;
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
    for (const CabinetBuild& item : context.built_items) d::item_sheets(document, context, item, &index);
    return pdf::pdf_render_document(std::move(document));
}

}  // namespace vq

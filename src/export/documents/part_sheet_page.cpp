/*
 * Builds the complete drawing of one part sheet: the frame, header and table are drawn here, and
 * the sections below them come from functions that append to the same layout. `piece_sheet_page`
 * first gathers the drill groups, areas, details and angled joints, since what exists decides how
 * much room the views get. Each section then takes the y reached by the one before it, so the
 * order of the calls is the order down the page. Header and table share fixed coordinates, a mark
 * cell 46 points wide and a total height of 61, which must change together.
 */
#include "export/documents/part_sheet_page.h"

#include <string>
#include <string_view>
#include <utility>

#include "export/documents/document_text.h"
#include "export/documents/part_sheet.h"
#include "export/documents/part_sheet_sections.h"
#include "export/pdf/flow.h"
#include "format/lengths.h"
#include "format/number.h"
#include "format/text_ops.h"
#include "i18n/placeholders.h"

namespace vq {

namespace part_sheet_page {

using pdf::DrawItem;
using pdf::LineStyle;
using pdf::PdfFont;
using pdf::TextAlign;

// One table cell. `fraction` is its share of the width right of the mark cell, so the fractions of
// a row must add up to 1 for the row to end at the frame.
struct Cell {
    std::string label;
    std::string value;
    double fraction = 0;
};

void push_thin(std::vector<DrawItem>& items, double x1, double y1, double x2, double y2) {
    items.push_back({DrawItem::Line{x1, y1, x2, y2, sheet_black, LineStyle::Thin}});
}

void push_header(std::vector<DrawItem>& items, const PieceSheetInfo& info, double w) {
    DrawItem::Polyline frame;
    frame.points = {{0, 0}, {w, 0}, {w, 61}, {0, 61}};
    frame.colour = sheet_black;
    frame.closed = true;
    frame.style = pdf::style_byte(LineStyle::Solid);
    items.push_back({std::move(frame)});
    push_thin(items, 46, 0, 46, 61);
    items.push_back(sheet_text(document_text("Repère"), 23, 9, 6, PdfFont::Regular, sheet_grey35, TextAlign::Centre));
    items.push_back(
        sheet_text(std::to_string(info.mark_number), 23, 38, 20, PdfFont::Bold, sheet_black, TextAlign::Centre));
    const std::string title =
        info.variant_note ? fill_placeholders("{} — {}", {info.label, *info.variant_note}) : info.label;
    // The text starts 6 points right of the rule at 46, and `w - 58` keeps the same 6 points free
    // before the right edge.
    items.push_back(fitted_sheet_text(title, w - 58, 52, 14, 11, PdfFont::Bold, sheet_black));
    items.push_back(fitted_sheet_text(translate_and_fill("Meuble : {}", {info.cabinet_name}), w - 58, 52, 23.5, 7.5,
                                      PdfFont::Regular, sheet_grey35));
}

void push_table_row(std::vector<DrawItem>& items, std::span<const Cell> cells, double w, double top) {
    push_thin(items, 46, top, w, top);
    double x = 46;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& cell = cells[i];
        // For w = 546, a fraction of 0.07 gives a cell of 35 points, 30 of them for text.
        const double cw = cell.fraction * (w - 46);
        // The first cell has its left rule already, from the line `push_header` draws at 46.
        if (i > 0) push_thin(items, x, top, x, top + 17);
        items.push_back(fitted_sheet_text(cell.label, cw - 5, x + 3, top + 6.5, 5.5, PdfFont::Regular, sheet_grey35));
        const double natural = pdf::text_width(PdfFont::Bold, 7.5, cell.value);
        // A value too wide for its cell shrinks in proportion, with 1 % to spare, but not below 5
        // points: 80 points of text in 60 gives 7.5 × 60 / 80 × 0.99 ≈ 5.57. Testing `!(natural >
        // 0)` keeps an empty value at 7.5 and out of the division.
        const double size =
            natural <= cw - 5 || !(natural > 0) ? 7.5 : std::max(7.5 * (cw - 5) / natural * 0.99, 5.0);
        items.push_back(fitted_sheet_text(cell.value, cw - 5, x + 3, top + 14.5, size, PdfFont::Bold, sheet_black));
        x += cw;
    }
}

// Any value but 0 and 1 reads as across the width. The result is source text that `push_table`
// still passes through `document_text`.
std::string_view grain_text(std::uint8_t grain) {
    if (grain == 1) return "selon la longueur";
    if (grain == 0) return "sans";
    return "selon la largeur";
}

// The loop number is both the index into `edge_bands` and the `PartSide` value, so the two orders
// must agree. An edge without a band stays in the list, with a dash for its thickness.
std::string bands_text(const PieceSheetInfo& info) {
    std::vector<std::string> entries;
    for (std::uint8_t side = 0; side < 4; ++side) {
        const PieceSheetBand& band = info.edge_bands[side];
        const std::string thickness =
            band.band_name ? fill_placeholders("{} mm", {format_number(band.band_thickness)}) : std::string("—");
        entries.push_back(
            fill_placeholders("{} {}", {edge_direction_word(info, static_cast<PartSide>(side)), thickness}));
    }
    return join_with_separator(entries, " · ");
}

// Finished sizes come from the built part, cut sizes from the sheet's info.
void push_table(std::vector<DrawItem>& items, const PieceSheetInfo& info, const BuiltPart& part, double w) {
    const Cell row0[] = {
        {document_text("Matériau"), info.material, 0.27},
        {document_text("Ép."), format_number(part.thickness), 0.07},
        {document_text("Qté"), std::to_string(info.quantity), 0.06},
        {document_text("Finie (chants compris) L × l × ép."),
         fill_placeholders("{} × {} × {}", {format_rounded_length(part.length), format_rounded_length(part.width),
                                            format_number(part.thickness)}),
         0.26},
        {document_text("Débit L × l"),
         fill_placeholders("{} × {}", {format_rounded_length(info.cut_length), format_rounded_length(info.cut_width)}),
         0.18},
        {document_text("Fil"), document_text(grain_text(part.grain)), 0.16},
    };
    const Cell row1[] = {
        {document_text("Chants (épaisseur)"), bands_text(info), 0.42},
        {document_text("Recoupe"),
         info.recut_per_side > 0 ? translate_and_fill("+{} mm par côté", {format_number(info.recut_per_side)})
                                 : document_text("aucune"),
         0.14},
        {document_text("Projet"), info.project_text, 0.30},
        {document_text("Date"), info.date_text, 0.14},
    };
    // Rows are 17 points high: 27 to 44, then 44 to 61, the bottom of the header's frame.
    push_table_row(items, row0, w, 27);
    push_table_row(items, row1, w, 44);
}

}  // namespace part_sheet_page

PieceSheetLayout piece_sheet_page(const PieceSheetInfo& info, const BuiltPart& part, double width, double height) {
    PieceSheetLayout layout;
    layout.width = width;
    layout.drill_groups = drilling_groups(part);
    // Areas are numbered on from the drill groups, and angled joints on from both: with 3 groups
    // and 2 areas, the offsets passed are 3 and 5.
    layout.areas = machining_areas(part, layout.drill_groups.size());
    const SheetFaces faces = sheet_faces(layout.drill_groups, layout.areas);
    const std::vector<SheetView> views = sheet_views(part, layout.drill_groups, layout.areas, faces);

    part_sheet_page::push_header(layout.items, info, width);
    part_sheet_page::push_table(layout.items, info, part, width);

    // A detail points at its group or area inside the layout's vectors, so these must not grow or
    // be replaced until the details are drawn.
    const std::vector<SheetDetail> details = sheet_details(part, layout.drill_groups, layout.areas);
    const std::vector<InclinedOperation> inclined =
        inclined_operations(part, layout.drill_groups.size() + layout.areas.size());

    const ViewsRoom room{layout.drill_groups.size() + layout.areas.size(), !inclined.empty(), !details.empty()};
    double y = push_sheet_views(layout, info, part, views, height, room);
    if (!details.empty()) y = push_details_row(layout, part, details, y);
    // The first angled joint alone gets a section, however many the part has.
    if (!inclined.empty()) y = push_joint_section(layout, part, inclined.front(), y);
    push_legend_and_notes(layout, info, part, faces.face2, y);
    return layout;
}

}  // namespace vq

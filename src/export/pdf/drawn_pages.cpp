/*
 * Draws pieces of a document on throwaway documents that share only its margins, then splices
 * their pages in order. The last page of a piece becomes the document's open page, so later flow
 * continues on it.
 */
#include "export/pdf/drawn_pages.h"

#include <iterator>
#include <type_traits>
#include <utility>

namespace vq::pdf {

PageMargins margins_of(const PdfDocument& document) {
    return {document.margin_left, document.margin_top, document.margin_bottom};
}

DrawnPages draw_apart(const PageMargins& margins, const PageDrawing& draw) {
    // Page size stays 0 and the header lines blank here, so the drawing must open its page with a
    // size, as flow_new_page does.
    PdfDocument apart;
    apart.margin_left = margins.left;
    apart.margin_top = margins.top;
    apart.margin_bottom = margins.bottom;
    draw(apart);
    DrawnPages drawn{std::move(apart.pages), apart.cursor_y, margins};
    if (apart.page_open) drawn.pages.push_back(std::move(apart.current));
    return drawn;
}

namespace {

template <typename Drawn>
void append(PdfDocument& document, Drawn&& drawn) {
    // A piece that opened no page leaves the document, cursor included, untouched.
    if (drawn.pages.empty()) return;
    if (document.page_open) document.pages.push_back(std::move(document.current));
    if constexpr (std::is_const_v<std::remove_reference_t<Drawn>>) {
        // Of three drawn pages, two are closed here and the third becomes current.
        document.pages.insert(document.pages.end(), drawn.pages.begin(), drawn.pages.end() - 1);
        document.current = drawn.pages.back();
    } else {
        document.pages.insert(document.pages.end(), std::make_move_iterator(drawn.pages.begin()),
                              std::make_move_iterator(drawn.pages.end() - 1));
        document.current = std::move(drawn.pages.back());
    }
    // Later page breaks take their size from these fields.
    document.page_width = document.current.width;
    document.page_height = document.current.height;
    document.page_open = true;
    document.cursor_y = drawn.cursor_y;
}

}  // namespace

void append_drawn(PdfDocument& document, const DrawnPages& drawn) { append(document, drawn); }

void append_drawn(PdfDocument& document, DrawnPages&& drawn) { append(document, std::move(drawn)); }

void append_drawn_side_by_side(PdfDocument& document, std::span<const PageDrawing> drawings) {
    for (DrawnPages& drawn : draw_apart_beside([] {}, margins_of(document), drawings))
        append_drawn(document, std::move(drawn));
}

}  // namespace vq::pdf

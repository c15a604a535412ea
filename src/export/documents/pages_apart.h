#pragma once
// Pages drawn apart from the document that will hold them: work that starts
// on a new page draws the same there as in the document itself, so it can be
// drawn on another thread into a document of the same margins and appended.

#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

#include "export/pdf/document.h"

namespace vq {

struct PagesApart {
    std::vector<pdf::PdfPage> pages;  // every page drawn, the last one still open
    double cursor_y = 0;
};

// What `draw` draws into an empty document with the margins of `like`.
template <typename Draw>
PagesApart draw_pages_apart(const pdf::PdfDocument& like, const Draw& draw) {
    pdf::PdfDocument apart;
    apart.margin_left = like.margin_left;
    apart.margin_top = like.margin_top;
    apart.margin_bottom = like.margin_bottom;
    draw(apart);
    PagesApart drawn{std::move(apart.pages), apart.cursor_y};
    if (apart.page_open) drawn.pages.push_back(std::move(apart.current));
    return drawn;
}

// Continues the document with pages drawn apart (anything with `pages` and
// `cursor_y`), as drawing them there would; from an rvalue the pages are
// moved, else copied.
template <typename Drawn>
void append_pages_apart(pdf::PdfDocument& document, Drawn&& drawn) {
    if (drawn.pages.empty()) return;
    if (document.page_open) document.pages.push_back(std::move(document.current));
    if constexpr (std::is_const_v<std::remove_reference_t<Drawn>> || std::is_lvalue_reference_v<Drawn>) {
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

}  // namespace vq

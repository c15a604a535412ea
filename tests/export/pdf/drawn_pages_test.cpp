/*
 * Checks that pages drawn apart from a document, then appended, leave it exactly as if the drawing
 * had been made in it directly. Each test builds a reference by drawing in sequence, repeats the
 * work through `draw_apart`, `draw_apart_beside` or `append_drawn_side_by_side`, and compares the
 * two. Pieces drawn apart receive only the margins of the target document, and their pages must be
 * appended in the order of the drawings.
 */
#include "export/pdf/drawn_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "export/pdf/flow.h"

namespace vq::pdf {

namespace drawn_pages_test {

// The margins differ from the defaults of a new document (36, 62 and 40), so pages drawn apart
// with the defaults would not match.
PdfDocument portrait() {
    PdfDocument document = pdf_new_document("", "", a4_short_side, a4_long_side, "", "");
    document.margin_left = 40;
    document.margin_top = 70;
    document.margin_bottom = 50;
    return document;
}

// A piece as the documents draw them: a page of its own, whose text may run
// onto more pages.
PageDrawing piece(int number, int lines, bool landscape) {
    // Captures by value, because the returned drawing is run after `piece` has returned.
    return [=](PdfDocument& document) {
        if (landscape) {
            flow_new_page(document, a4_long_side, a4_short_side);
        } else {
            flow_new_page(document, a4_short_side, a4_long_side);
        }
        flow_heading(document, "Pièce " + std::to_string(number));
        for (int k = 0; k < lines; ++k) flow_paragraph(document, "ligne " + std::to_string(k), 9);
    };
}

void expect_same(const PdfDocument& got, const PdfDocument& expected) {
    // A differing page count ends the comparison here, before the loop could index past the
    // shorter list.
    ASSERT_EQ(got.pages.size(), expected.pages.size());
    for (std::size_t i = 0; i < got.pages.size(); ++i) {
        EXPECT_EQ(got.pages[i].content, expected.pages[i].content) << "page " << i;
        EXPECT_EQ(got.pages[i].width, expected.pages[i].width) << "page " << i;
        EXPECT_EQ(got.pages[i].height, expected.pages[i].height) << "page " << i;
    }
    // The last page stays in `current` until another one is begun, so it is compared apart from
    // `pages`. The cursor and page state matter too, as they decide where later text goes.
    EXPECT_EQ(got.current.content, expected.current.content);
    EXPECT_EQ(got.current.width, expected.current.width);
    EXPECT_EQ(got.page_width, expected.page_width);
    EXPECT_EQ(got.page_height, expected.page_height);
    EXPECT_EQ(got.page_open, expected.page_open);
    EXPECT_EQ(got.cursor_y, expected.cursor_y);
}

}  // namespace drawn_pages_test

TEST(DrawnPages, AppendedAsIfDrawnThere) {
    namespace t = drawn_pages_test;
    struct Case {
        const char* name;
        bool begun;  // the document has drawn on its first page already
        PageDrawing drawing;
    };
    const std::vector<Case> cases{
        {"one page on a document not begun", false, t::piece(1, 3, false)},
        {"one page after a page begun", true, t::piece(2, 3, false)},
        {"a landscape page running onto three more", true, t::piece(3, 150, true)},
        {"nothing drawn", true, [](PdfDocument&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdfDocument direct = t::portrait();
        if (c.begun) flow_heading(direct, "Avant");
        // Both copies are taken before the reference is drawn, so that all three start from the
        // same state, begun or not.
        PdfDocument copied = direct;
        PdfDocument moved = direct;
        c.drawing(direct);

        const DrawnPages drawn = draw_apart(margins_of(copied), c.drawing);
        EXPECT_EQ(drawn.margins, margins_of(direct));
        append_drawn(copied, drawn);
        t::expect_same(copied, direct);
        // Appends from a temporary, where the call above reads a named result that stays const;
        // both ways must give the same document.
        append_drawn(moved, draw_apart(margins_of(moved), c.drawing));
        t::expect_same(moved, direct);
    }
}

TEST(DrawnPages, SideBySideInTheirOrderWhileTheCallerDrawsItsOwn) {
    namespace t = drawn_pages_test;
    // Enough pieces for every helper the machine has, of unequal lengths.
    std::vector<PageDrawing> drawings;
    // Every seventh piece has 90 lines and the others 0 to 4, so short pieces can finish before
    // long ones begun earlier; the result must still follow the order of `drawings`. Every third
    // piece is landscape.
    for (int i = 0; i < 64; ++i) drawings.push_back(t::piece(i, i % 7 == 0 ? 90 : i % 5, i % 3 == 0));
    // At 13 points a line, 120 lines take 1560 points, so the caller's own part fills several
    // pages before the pieces follow.
    const auto own = [](PdfDocument& document) {
        for (int k = 0; k < 120; ++k) flow_paragraph(document, "liste " + std::to_string(k), 9);
    };

    PdfDocument direct = t::portrait();
    own(direct);
    for (const PageDrawing& drawing : drawings) drawing(direct);

    PdfDocument beside = t::portrait();
    const std::thread::id caller = std::this_thread::get_id();
    bool own_on_caller = false;
    std::vector<DrawnPages> drawn = draw_apart_beside(
        [&] {
            own(beside);
            // The caller's part must run on the calling thread: it writes to `beside` and this
            // flag without a lock.
            own_on_caller = std::this_thread::get_id() == caller;
        },
        margins_of(beside), drawings);
    EXPECT_TRUE(own_on_caller);
    ASSERT_EQ(drawn.size(), drawings.size());
    // Appending waits until the call has returned, when the caller's own pages are complete, and
    // goes through the results in order.
    for (DrawnPages& pages : drawn) append_drawn(beside, std::move(pages));
    t::expect_same(beside, direct);

    PdfDocument appended = t::portrait();
    own(appended);
    append_drawn_side_by_side(appended, drawings);
    t::expect_same(appended, direct);
}

}  // namespace vq::pdf

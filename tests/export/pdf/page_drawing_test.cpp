/*
 * Compares the content-stream text that each drawing function appends to a fresh page with the
 * exact operators expected. Callers measure y downwards from the top edge while PDF measures it
 * upwards from the bottom, so the expected y values are the page height minus the given y. Most
 * pages here are 100 pt high to keep that subtraction easy to read.
 */
#include "export/pdf/page_drawing.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq::pdf {

namespace page_drawing_test {

const Rgb black{0, 0, 0};

}  // namespace page_drawing_test

TEST(PageDash, WritesThePatternWithPhaseZero) {
    struct Case {
        std::vector<double> lengths;
        const char* line;
    };
    // The empty list must still write its brackets, since [] 0 d is how PDF returns to a solid
    // line after a dashed one.
    const Case cases[] = {{{}, "[] 0 d\n"}, {{3, 1.6}, "[3 1.6] 0 d\n"}, {{10, 2, 2, 2}, "[10 2 2 2] 0 d\n"}};
    for (const Case& c : cases) {
        PdfPage page{{}, {}, 595.28, 100};
        page_dash(page, c.lengths);
        EXPECT_EQ(page.content, c.line);
    }
}

TEST(PageLine, StrokesInPdfSpace) {
    PdfPage page{{}, {}, 595.28, 841.89};
    page_line(page, 36, 100, 100, 100, 0.8, Rgb{0.45f, 0.45f, 0.45f});
    // 841.89 - 100 = 741.89. Colours keep three decimals, while other numbers lose their trailing
    // zeros.
    EXPECT_EQ(page.content, "0.450 0.450 0.450 RG 0.8 w 36 741.89 m 100 741.89 l S\n");
}

TEST(PagePolyline, PaintsWithFillStrokeBothOrNeither) {
    const std::vector<Point2> two{{0, 0}, {10, 20}};
    const std::vector<Point2> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const PdfStroke stroke{page_drawing_test::black, 0.5};
    const Rgb red{1, 0, 0};
    struct Case {
        const std::vector<Point2>* points;
        std::optional<Rgb> fill;
        std::optional<PdfStroke> stroke;
        bool closed;
        const char* line;
    };
    // The last operator follows from what is given: S for a stroke, f for a fill, B for both, n
    // for neither. A closed path gets h just before it.
    const Case cases[] = {
        {&two, std::nullopt, stroke, false, "0.000 0.000 0.000 RG 0.5 w 0 100 m 10 80 l S\n"},
        {&square, red, std::nullopt, true, "1.000 0.000 0.000 rg 0 100 m 10 100 l 10 90 l 0 90 l h f\n"},
        {&square, red, stroke, true,
         "1.000 0.000 0.000 rg 0.000 0.000 0.000 RG 0.5 w 0 100 m 10 100 l 10 90 l 0 90 l h B\n"},
        {&two, std::nullopt, std::nullopt, false, "0 100 m 10 80 l n\n"},
    };
    for (const Case& c : cases) {
        PdfPage page{{}, {}, 595.28, 100};
        page_polyline(page, *c.points, c.fill, c.stroke, c.closed);
        EXPECT_EQ(page.content, c.line);
    }
    PdfPage page{{}, {}, 595.28, 100};
    const std::vector<Point2> one{{5, 5}};
    // One point or none makes no path, so nothing is written, not even the colours.
    page_polyline(page, one, red, stroke, true);
    page_polyline(page, {}, red, stroke, true);
    EXPECT_TRUE(page.content.empty());
}

TEST(PageCircle, FourBezierQuartersFromTheRightmostPoint) {
    PdfPage page{{}, {}, 595.28, 100};
    page_circle(page, 50, 50, 10, std::nullopt, PdfStroke{page_drawing_test::black, 1});
    // The control points lie about 0.552 of the radius from each quarter's ends: 10 gives 5.52,
    // hence 55.52 and 44.48.
    EXPECT_EQ(page.content,
              "0.000 0.000 0.000 RG 1 w 60 50 m 60 55.52 55.52 60 50 60 c 44.48 60 40 55.52 40 50 c 40 44.48 44.48 "
              "40 50 40 c 55.52 40 60 44.48 60 50 c h S\n");
    PdfPage filled{{}, {}, 595.28, 100};
    // A zero radius still writes the whole path, with every point collapsed onto the centre.
    page_circle(filled, 0, 100, 0, Rgb{1, 1, 1}, std::nullopt);
    EXPECT_EQ(filled.content,
              "1.000 1.000 1.000 rg 0 0 m 0 0 0 0 0 0 c 0 0 0 0 0 0 c 0 0 0 0 0 0 c 0 0 0 0 0 0 c h f\n");
}

TEST(PageFillRects, OnePathFilledOnce) {
    PdfPage page{{}, {}, 595.28, 100};
    const std::vector<PdfRect> rects{{10, 10, 5, 5}, {20, 10, 5, 5}};
    page_fill_rects(page, rects, page_drawing_test::black);
    // The re operator wants the lower left corner, so the height is subtracted too: 100 - 10 - 5 =
    // 85.
    EXPECT_EQ(page.content, "0.000 0.000 0.000 rg 10 85 5 5 re 20 85 5 5 re f\n");
    PdfPage empty{{}, {}, 595.28, 100};
    page_fill_rects(empty, {}, page_drawing_test::black);
    EXPECT_TRUE(empty.content.empty());
}

TEST(PageImage, NumbersTheImagesOfEachPage) {
    PdfPage first{{}, {}, 595.28, 100};
    PdfPage second{{}, {}, 595.28, 200};
    page_image(first, 0, 0, 10, 10, PdfImage{"a", 1, 1});
    page_image(second, 10, 20, 30, 40, PdfImage{"b", 2, 3});
    page_image(second, 10, 20, 30, 40, PdfImage{"c", 4, 5});
    // The matrix scales the unit square to the box and moves it to its lower left corner: 100 - 0
    // - 10 = 90 here, 200 - 20 - 40 = 140 on the second page. q and Q keep that matrix from
    // reaching later drawing.
    EXPECT_EQ(first.content, "q 10 0 0 10 0 90 cm /Im1 Do Q\n");
    EXPECT_EQ(second.content, "q 30 0 0 40 10 140 cm /Im1 Do Q\nq 30 0 0 40 10 140 cm /Im2 Do Q\n");
    ASSERT_EQ(second.images.size(), 2u);
    EXPECT_EQ(second.images[1].data, "c");
    EXPECT_EQ(second.images[1].width, 4u);
}

TEST(PageTextVertical, TurnsTheRunAndCentresItOnY) {
    // "0123456789" at 10 pt: 55.6 pt in either face, half 27.8.
    PdfPage page{{}, {}, 595.28, 595.28};
    page_text_vertical(page, 40, 300, 10, PdfFont::Bold, "0123456789", page_drawing_test::black);
    // The matrix 0 1 -1 0 makes the text run upwards, so it starts half its width below the
    // centre: 595.28 - 300 - 27.8 = 267.48.
    EXPECT_EQ(page.content, "BT /F2 10 Tf 0.000 0.000 0.000 rg 0 1 -1 0 40 267.48 Tm (0123456789) Tj ET\n");
    PdfPage empty{{}, {}, 595.28, 100};
    page_text_vertical(empty, 1, 2, 8, PdfFont::Regular, "", page_drawing_test::black);
    EXPECT_EQ(empty.content, "BT /F1 8 Tf 0.000 0.000 0.000 rg 0 1 -1 0 1 98 Tm () Tj ET\n");
}

}  // namespace vq::pdf

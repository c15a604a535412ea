/*
 * Turns lines, polygons, circles, rectangles, images and turned text into PDF operators appended
 * to a page's content string. Most output goes through append_written, which gets an upper bound
 * of bytes and a writer returning the end of what it wrote, so a bound must cover the longest
 * output of its writer. Vertical positions are flipped with page.height, because PDF counts y
 * upwards from the bottom. Paths with optional fill and stroke share two helpers: one writes
 * colours and width before the path, the other ends it with the matching operator.
 */
#include "export/pdf/page_drawing.h"

#include <charconv>
#include <utility>

namespace vq::pdf {

namespace page_drawing {

constexpr std::size_t point_room = 2 * pdf_number_room + 1;

char* write_point(char* at, double x, double y) {
    at = write_pdf_number(at, x);
    *at++ = ' ';
    return write_pdf_number(at, y);
}

// The 12 covers the fixed operator texts: " rg " and " RG " take 4 bytes each and " w " takes 3,
// 11 in all.
constexpr std::size_t paint_prefix_room = 2 * pdf_colour_room + pdf_number_room + 12;

char* write_paint_prefix(char* at, const std::optional<Rgb>& fill, const std::optional<PdfStroke>& stroke) {
    if (fill) {
        at = write_pdf_colour(at, *fill);
        at = write_pdf_text(at, " rg ");
    }
    if (stroke) {
        at = write_pdf_colour(at, stroke->colour);
        at = write_pdf_text(at, " RG ");
        at = write_pdf_number(at, stroke->width);
        at = write_pdf_text(at, " w ");
    }
    return at;
}

std::string_view paint_operator(const std::optional<Rgb>& fill, const std::optional<PdfStroke>& stroke) {
    if (fill && stroke) return "B\n";
    if (fill) return "f\n";
    if (stroke) return "S\n";
    // A path that is neither filled nor stroked still has to be ended, or it would run on into the
    // next operators.
    return "n\n";
}

}  // namespace page_drawing

void page_dash(PdfPage& page, std::span<const double> lengths) {
    // The fixed bytes are the opening bracket and the 6 of the closing text; each length adds its
    // number and at most one space.
    append_written(page.content, 8 + lengths.size() * (pdf_number_room + 1), [&](char* at) {
        *at++ = '[';
        for (std::size_t i = 0; i < lengths.size(); ++i) {
            if (i > 0) *at++ = ' ';
            at = write_pdf_number(at, lengths[i]);
        }
        return write_pdf_text(at, "] 0 d\n");
    });
}

void page_line(PdfPage& page, double x1, double y1, double x2, double y2, double width, const Rgb& colour) {
    append_written(page.content, pdf_colour_room + pdf_number_room + 2 * page_drawing::point_room + 20, [&](char* at) {
        at = write_pdf_colour(at, colour);
        at = write_pdf_text(at, " RG ");
        at = write_pdf_number(at, width);
        at = write_pdf_text(at, " w ");
        at = page_drawing::write_point(at, x1, page.height - y1);
        at = write_pdf_text(at, " m ");
        at = page_drawing::write_point(at, x2, page.height - y2);
        return write_pdf_text(at, " l S\n");
    });
}

namespace page_drawing {

// The points as given, or each moved by the offset (a point moved by zero
// is not the same number when a coordinate is -0).
template <bool shifted>
void polyline(PdfPage& page, std::span<const Point2> points, Point2 offset, const std::optional<Rgb>& fill,
              const std::optional<PdfStroke>& stroke, bool closed) {
    // Returns before the colours are written, so the graphics state stays as it was too.
    if (points.size() < 2) return;
    const auto write_at = [&](char* at, const Point2& p) {
        // The offset is added before the flip, so the rounding is that of a point the caller had
        // moved itself.
        if constexpr (shifted) return write_point(at, p.x + offset.x, page.height - (p.y + offset.y));
        return write_point(at, p.x, page.height - p.y);
    };
    std::string& out = page.content;
    append_written(out, paint_prefix_room + point_room + 3, [&](char* at) {
        at = write_paint_prefix(at, fill, stroke);
        at = write_at(at, points[0]);
        return write_pdf_text(at, " m ");
    });
    for (std::size_t i = 1; i < points.size(); ++i) {
        append_written(out, point_room + 3, [&](char* at) {
            at = write_at(at, points[i]);
            return write_pdf_text(at, " l ");
        });
    }
    append_written(out, 4, [&](char* at) {
        // The h joins the last point to the first, which matters to the stroke: a fill closes the
        // path by itself.
        if (closed) at = write_pdf_text(at, "h ");
        return write_pdf_text(at, paint_operator(fill, stroke));
    });
}

}  // namespace page_drawing

void page_polyline(PdfPage& page, std::span<const Point2> points, const std::optional<Rgb>& fill,
                   const std::optional<PdfStroke>& stroke, bool closed) {
    page_drawing::polyline<false>(page, points, Point2{0, 0}, fill, stroke, closed);
}

void page_polyline(PdfPage& page, std::span<const Point2> points, Point2 offset, const std::optional<Rgb>& fill,
                   const std::optional<PdfStroke>& stroke, bool closed) {
    page_drawing::polyline<true>(page, points, offset, fill, stroke, closed);
}

void page_circle(PdfPage& page, double cx, double cy, double r, const std::optional<Rgb>& fill,
                 const std::optional<PdfStroke>& stroke) {
    using page_drawing::write_point;
    // The distance of the control points along the tangents, by the usual factor for a quarter
    // circle. With r = 10, k is about 5.52, and the first curve runs from (a + 10, d) by way of (a
    // + 10, d + 5.52) and (a + 5.52, d + 10) to (a, d + 10).
    const double k = 0.55228475 * r;
    const double a = cx;
    const double d = page.height - cy;
    // Each row holds two control points and an end point, from which the next row starts; the last
    // row ends where the path began.
    const double curves[4][6] = {
        {a + r, d + k, a + k, d + r, a, d + r},
        {a - k, d + r, a - r, d + k, a - r, d},
        {a - r, d - k, a - k, d - r, a, d - r},
        {a + k, d - r, a + r, d - k, a + r, d},
    };
    append_written(page.content, page_drawing::paint_prefix_room + 13 * page_drawing::point_room + 40, [&](char* at) {
        at = page_drawing::write_paint_prefix(at, fill, stroke);
        at = write_point(at, a + r, d);
        at = write_pdf_text(at, " m ");
        for (const auto& c : curves) {
            for (int i = 0; i < 6; i += 2) {
                at = write_point(at, c[i], c[i + 1]);
                *at++ = ' ';
            }
            at = write_pdf_text(at, "c ");
        }
        at = write_pdf_text(at, "h ");
        return write_pdf_text(at, page_drawing::paint_operator(fill, stroke));
    });
}

void page_fill_rects(PdfPage& page, std::span<const PdfRect> rects, const Rgb& colour) {
    using page_drawing::point_room;
    using page_drawing::write_point;
    if (rects.empty()) return;
    std::string& out = page.content;
    append_written(out, pdf_colour_room + 4, [&](char* at) {
        at = write_pdf_colour(at, colour);
        return write_pdf_text(at, " rg ");
    });
    for (const PdfRect& r : rects) {
        append_written(out, 2 * point_room + 5, [&](char* at) {
            // The re operator takes the lower left corner, so the height is added before the flip:
            // on a page 800 high, a rectangle at y 100 with height 20 starts at 680.
            at = write_point(at, r.x, page.height - (r.y + r.height));
            *at++ = ' ';
            at = write_point(at, r.width, r.height);
            return write_pdf_text(at, " re ");
        });
    }
    out += "f\n";
}

void page_image(PdfPage& page, double x, double y, double width, double height, PdfImage image) {
    // Added first, so that images.size() below is already this image's number.
    page.images.push_back(std::move(image));
    append_written(page.content, 3 * pdf_number_room + pdf_number_room + 60, [&](char* at) {
        at = write_pdf_text(at, "q ");
        // The matrix scales the unit square an image fills to width by height and moves its lower
        // left corner into place; q and Q keep the scaling from later drawing.
        at = write_pdf_number(at, width);
        at = write_pdf_text(at, " 0 0 ");
        at = write_pdf_number(at, height);
        *at++ = ' ';
        at = page_drawing::write_point(at, x, page.height - (y + height));
        at = write_pdf_text(at, " cm /Im");
        at = std::to_chars(at, at + 24, page.images.size()).ptr;
        return write_pdf_text(at, " Do Q\n");
    });
}

void page_text_vertical(PdfPage& page, double x, double y, double size, PdfFont font, std::string_view text,
                        const Rgb& colour) {
    const double w = text_width(font, size, text);
    append_written(page.content, text_run_start_room + page_drawing::point_room + 16 + text_run_end_room(text),
                   [&](char* at) {
                       at = write_text_run_start(at, font, size, colour);
                       at = write_pdf_text(at, "0 1 -1 0 ");
                       // The run goes upwards from here, so it starts half its width below the
                       // middle: height 800, y 300 and w 40 give 480 to 520, around 500.
                       at = page_drawing::write_point(at, x, page.height - y - w / 2);
                       at = write_pdf_text(at, " Tm ");
                       return write_text_run_end(at, text);
                   });
}

}  // namespace vq::pdf

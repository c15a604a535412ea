#include "export/pdf/page_drawing.h"

#include <utility>

namespace vq::pdf {

namespace page_drawing {

void append_point(std::string& out, double x, double y) {
    append_pdf_number(out, x);
    out += ' ';
    append_pdf_number(out, y);
}

void append_paint_prefix(std::string& out, const std::optional<Rgb>& fill, const std::optional<PdfStroke>& stroke) {
    if (fill) {
        append_pdf_colour(out, *fill);
        out += " rg ";
    }
    if (stroke) {
        append_pdf_colour(out, stroke->colour);
        out += " RG ";
        append_pdf_number(out, stroke->width);
        out += " w ";
    }
}

void append_paint_operator(std::string& out, const std::optional<Rgb>& fill, const std::optional<PdfStroke>& stroke) {
    if (fill && stroke)
        out += "B\n";
    else if (fill)
        out += "f\n";
    else if (stroke)
        out += "S\n";
    else
        out += "n\n";
}

}  // namespace page_drawing

void page_dash(PdfPage& page, std::span<const double> lengths) {
    std::string& out = page.content;
    out += '[';
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        if (i > 0) out += ' ';
        append_pdf_number(out, lengths[i]);
    }
    out += "] 0 d\n";
}

void page_line(PdfPage& page, double x1, double y1, double x2, double y2, double width, const Rgb& colour) {
    std::string& out = page.content;
    append_pdf_colour(out, colour);
    out += " RG ";
    append_pdf_number(out, width);
    out += " w ";
    page_drawing::append_point(out, x1, page.height - y1);
    out += " m ";
    page_drawing::append_point(out, x2, page.height - y2);
    out += " l S\n";
}

void page_polyline(PdfPage& page, std::span<const Point2> points, const std::optional<Rgb>& fill,
                   const std::optional<PdfStroke>& stroke, bool closed) {
    if (points.size() < 2) return;
    std::string& out = page.content;
    page_drawing::append_paint_prefix(out, fill, stroke);
    page_drawing::append_point(out, points[0].x, page.height - points[0].y);
    out += " m ";
    for (std::size_t i = 1; i < points.size(); ++i) {
        page_drawing::append_point(out, points[i].x, page.height - points[i].y);
        out += " l ";
    }
    if (closed) out += "h ";
    page_drawing::append_paint_operator(out, fill, stroke);
}

void page_circle(PdfPage& page, double cx, double cy, double r, const std::optional<Rgb>& fill,
                 const std::optional<PdfStroke>& stroke) {
    std::string& out = page.content;
    const double k = 0.55228475 * r;
    const double a = cx;
    const double d = page.height - cy;
    page_drawing::append_paint_prefix(out, fill, stroke);
    page_drawing::append_point(out, a + r, d);
    out += " m ";
    const double curves[4][6] = {
        {a + r, d + k, a + k, d + r, a, d + r},
        {a - k, d + r, a - r, d + k, a - r, d},
        {a - r, d - k, a - k, d - r, a, d - r},
        {a + k, d - r, a + r, d - k, a + r, d},
    };
    for (const auto& c : curves) {
        for (int i = 0; i < 6; i += 2) {
            page_drawing::append_point(out, c[i], c[i + 1]);
            out += ' ';
        }
        out += "c ";
    }
    out += "h ";
    page_drawing::append_paint_operator(out, fill, stroke);
}

void page_fill_rects(PdfPage& page, std::span<const PdfRect> rects, const Rgb& colour) {
    if (rects.empty()) return;
    std::string& out = page.content;
    append_pdf_colour(out, colour);
    out += " rg ";
    for (const PdfRect& r : rects) {
        page_drawing::append_point(out, r.x, page.height - (r.y + r.height));
        out += ' ';
        page_drawing::append_point(out, r.width, r.height);
        out += " re ";
    }
    out += "f\n";
}

void page_image(PdfPage& page, double x, double y, double width, double height, PdfImage image) {
    page.images.push_back(std::move(image));
    std::string& out = page.content;
    out += "q ";
    append_pdf_number(out, width);
    out += " 0 0 ";
    append_pdf_number(out, height);
    out += ' ';
    page_drawing::append_point(out, x, page.height - (y + height));
    out += " cm /Im";
    out += std::to_string(page.images.size());
    out += " Do Q\n";
}

void page_text_vertical(PdfPage& page, double x, double y, double size, PdfFont font, std::string_view text,
                        const Rgb& colour) {
    const double w = text_width(font, size, text);
    std::string& out = page.content;
    append_text_run_start(out, font, size, colour);
    out += "0 1 -1 0 ";
    page_drawing::append_point(out, x, page.height - y - w / 2);
    out += " Tm ";
    append_text_run_end(out, text);
}

}  // namespace vq::pdf

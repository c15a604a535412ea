#pragma once
// The drawing vocabulary of a page besides plain text runs: dash patterns,
// lines, polylines and polygons, circles, filled rectangles, images and texts
// turned a quarter turn. Each operation appends whole operator lines to the
// page's content and reads nothing back. Positions are points from the page's
// top-left corner, y downwards. Only `page_image` saves and restores the
// graphics state; the dash pattern stays in force until the next `page_dash`.

#include <optional>
#include <span>

#include "export/pdf/document.h"
#include "geom/point.h"

namespace vq::pdf {

struct PdfStroke {
    Rgb colour;
    double width = 1;
};

// x, y of the top-left corner, then the size.
struct PdfRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// Lengths alternately drawn and skipped, phase 0; none gives the solid line.
void page_dash(PdfPage& page, std::span<const double> lengths);

void page_line(PdfPage& page, double x1, double y1, double x2, double y2, double width, const Rgb& colour);

// Nothing for fewer than two points. Painted with the fill, the stroke, both
// or neither (a path that paints nothing).
void page_polyline(PdfPage& page, std::span<const Point2> points, const std::optional<Rgb>& fill,
                   const std::optional<PdfStroke>& stroke, bool closed);
// The same with every point moved by `offset` first.
void page_polyline(PdfPage& page, std::span<const Point2> points, Point2 offset, const std::optional<Rgb>& fill,
                   const std::optional<PdfStroke>& stroke, bool closed);

// Four Bézier quarters from the rightmost point, counter-clockwise in PDF
// space; written for any radius.
void page_circle(PdfPage& page, double cx, double cy, double r, const std::optional<Rgb>& fill,
                 const std::optional<PdfStroke>& stroke);

// All rectangles as one path filled once; nothing for an empty list.
void page_fill_rects(PdfPage& page, std::span<const PdfRect> rects, const Rgb& colour);

// The page takes the image over and shows it as /Im{n}, n counting its images
// from 1, filling the box with its first row at the top.
void page_image(PdfPage& page, double x, double y, double width, double height, PdfImage image);

// A run reading upwards, its baseline the vertical line at x and its middle at y.
void page_text_vertical(PdfPage& page, double x, double y, double size, PdfFont font, std::string_view text,
                        const Rgb& colour);

}  // namespace vq::pdf

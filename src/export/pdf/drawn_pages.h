#pragma once
// Pages drawn apart from the document they go into. A piece of a document
// that begins on a new page draws what depends only on the document's
// margins, never on what came before it: such pieces can be drawn side by
// side on the machine's threads, then follow one another in their order.

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "export/pdf/document.h"
#include "parallel.h"

namespace vq::pdf {

struct PageMargins {
    double left = 0;
    double top = 0;
    double bottom = 0;

    bool operator==(const PageMargins&) const = default;
};

PageMargins margins_of(const PdfDocument& document);

struct DrawnPages {
    std::vector<PdfPage> pages;  // every page drawn, the last one still open
    double cursor_y = 0;
    PageMargins margins;
};

// A piece that begins with a new page of its own.
using PageDrawing = std::function<void(PdfDocument&)>;

// What `draw` puts on a document of those margins with no page yet.
DrawnPages draw_apart(const PageMargins& margins, const PageDrawing& draw);

// Continues the document with the drawn pages, as drawing them there would.
void append_drawn(PdfDocument& document, const DrawnPages& drawn);
void append_drawn(PdfDocument& document, DrawnPages&& drawn);

// A helper thread for every this many drawings: a drawing takes from some
// tens of microseconds (a plan page) to a millisecond (the sheets of a large
// cabinet), and waking a helper some hundreds on a busy machine.
inline constexpr std::size_t drawings_per_helper = 2;

// Every drawing drawn apart, side by side on the machine's threads while the
// calling thread does `own`, in the drawings' order. `own` may draw on the
// document the pieces go into, but not change its margins.
template <typename Own>
std::vector<DrawnPages> draw_apart_beside(const Own& own, const PageMargins& margins,
                                          std::span<const PageDrawing> drawings) {
    std::vector<DrawnPages> drawn(drawings.size());
    for_each_index_in_parallel_beside(own, drawings.size(), drawings_per_helper,
                                      [&](std::size_t i) { drawn[i] = draw_apart(margins, drawings[i]); });
    return drawn;
}

// The drawings drawn side by side and appended to the document in order.
void append_drawn_side_by_side(PdfDocument& document, std::span<const PageDrawing> drawings);

}  // namespace vq::pdf

#pragma once
// The running layout of a document: headings, sub-heading lines and wrapped
// paragraphs flow down the open page from the document's cursor, and a new
// page opens by itself when the next element would come closer to the bottom
// edge than the bottom margin. Also the fitting of texts into widths.

#include <string>
#include <string_view>
#include <vector>

#include "export/pdf/document.h"

namespace vq::pdf {

// Makes room for an element of height `reserve` at the cursor: opens the
// first page, or breaks to a new page when the element would pass the bottom
// margin (an element ending exactly on it stays).
void flow_room_check(PdfDocument& document, double reserve);

// Moves the open page to the closed ones and opens an empty page of the
// document's page size, the cursor at the top margin.
void flow_break_page(PdfDocument& document);

// Closes the open page (or discards what was drawn before any page was
// opened) and opens one of this size, which later page breaks keep.
// Returns the new cursor.
double flow_new_page(PdfDocument& document, double width, double height);

// A bold blue sub-heading line; returns the cursor after it.
double flow_line(PdfDocument& document, std::string_view text);

// A bold heading with a grey rule under it.
void flow_heading(PdfDocument& document, std::string_view text);

// The text wrapped to the column, line by line, breaking pages between lines.
void flow_paragraph(PdfDocument& document, std::string_view text, double size);

// The words of a text, parted by white space of any kind (spaces, tabs, line
// breaks, the no-break and typographic spaces…); no word is empty.
std::vector<std::string_view> white_space_words(std::string_view text);

// What becomes of a word wider than the width, alone on its line.
enum class WideWord {
    cut,       // cut with "…"
    overflow,  // kept whole, running past the width
};

// The lines a text is broken into at spaces to fit a width (at least one).
// A size such as "600 × 400" is never broken around its "×", and a word
// wider than the width stands alone, cut with "…" or kept whole.
std::vector<std::string> wrap_lines(PdfFont font, double size, std::string_view text, double width,
                                    WideWord wide = WideWord::cut);

// True when the text fits as it is and has no space at either end nor two
// in a row: `wrap_lines` then gives it unchanged as its one line.
bool fits_on_one_line(PdfFont font, double size, std::string_view text, double width);

// The text itself when it fits, else as much of its beginning as fits with
// "…" after it ("…" alone when nothing fits).
std::string wrap_text(PdfFont font, double size, std::string_view text, double width);

}  // namespace vq::pdf

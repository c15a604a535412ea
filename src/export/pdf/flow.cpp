#include "export/pdf/flow.h"

#include <utility>

#include "export/pdf/page_drawing.h"
#include "format/text_ops.h"
#include "format/unicode.h"

namespace vq::pdf {

namespace flow {

constexpr std::string_view ellipsis = "…";

// The text cut so that it fits once "…" is added, its own width known.
std::string cut_with_ellipsis(PdfFont font, double size, std::string_view text, double width) {
    const std::uint64_t ellipsis_units = char_width_units(font, U'…');
    std::uint64_t prefix_units = 0;
    std::size_t prefix_bytes = 0;
    std::string_view rest = text;
    while (!rest.empty()) {
        const CodePoint cp = decode_utf8(rest);
        const std::uint64_t with_char = prefix_units + char_width_units(font, cp.value);
        if (width_from_units(with_char + ellipsis_units, size) > width) break;
        prefix_units = with_char;
        prefix_bytes += cp.size;
        rest.remove_prefix(cp.size);
    }
    std::string out(text.substr(0, prefix_bytes));
    out += ellipsis;
    return out;
}

// The line as drawn: itself when its measured width fits, else cut.
std::string fitted_line(PdfFont font, double size, std::string line, std::uint64_t units, double width) {
    if (width_from_units(units, size) <= width) return line;
    return cut_with_ellipsis(font, size, line, width);
}

// A new page of a document takes room for about as much content as the page
// before it holds: pages of one document are much alike, and its buffer then
// grows without being copied again and again.
void reserve_like_last_page(PdfDocument& document) {
    if (document.pages.empty()) return;
    const std::size_t last = document.pages.back().content.size();
    document.current.content.reserve(last + last / 4);
}

}  // namespace flow

void flow_break_page(PdfDocument& document) {
    document.pages.push_back(std::move(document.current));
    document.current = PdfPage{};
    flow::reserve_like_last_page(document);
    document.current.width = document.page_width;
    document.current.height = document.page_height;
    document.cursor_y = document.margin_top;
}

void flow_room_check(PdfDocument& document, double reserve) {
    if (!document.page_open) {
        document.page_open = true;
        document.cursor_y = document.margin_top;
    } else if (document.cursor_y + reserve > document.page_height - document.margin_bottom) {
        flow_break_page(document);
    }
}

double flow_new_page(PdfDocument& document, double width, double height) {
    if (document.page_open) document.pages.push_back(std::move(document.current));
    document.current = PdfPage{};
    flow::reserve_like_last_page(document);
    document.current.width = width;
    document.current.height = height;
    document.page_width = width;
    document.page_height = height;
    document.page_open = true;
    document.cursor_y = document.margin_top;
    return document.cursor_y;
}

double flow_line(PdfDocument& document, std::string_view text) {
    flow_room_check(document, 24);
    document.cursor_y += 4;
    // Sub-headings carry names the user typed (cabinets, materials): one
    // that is too long for the column is cut, never run past the page edge.
    page_text(document.current, document.margin_left, document.cursor_y + 10, 10.5, PdfFont::Bold,
              wrap_text(PdfFont::Bold, 10.5, text, document.page_width - 2 * document.margin_left),
              Rgb{0.1f, 0.3f, 0.7f}, TextAlign::Left);
    document.cursor_y += 16;
    return document.cursor_y;
}

void flow_heading(PdfDocument& document, std::string_view text) {
    // A heading too long for the column goes on over further lines: after a
    // long material name or stock location come the sheet's size and
    // thickness, which the workshop reads there. Only a word wider than the
    // column is cut.
    const double width = document.page_width - 2 * document.margin_left;
    const std::vector<std::string> lines = text_width(PdfFont::Bold, 14, text) <= width
                                               ? std::vector<std::string>{std::string(text)}
                                               : wrap_lines(PdfFont::Bold, 14, text, width);
    flow_room_check(document, 34 + 18 * static_cast<double>(lines.size() - 1));
    document.cursor_y += 8;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) document.cursor_y += 18;
        page_text(document.current, document.margin_left, document.cursor_y + 12, 14, PdfFont::Bold, lines[i],
                  Rgb{0, 0, 0}, TextAlign::Left);
    }
    document.cursor_y += 20;
    page_line(document.current, document.margin_left, document.cursor_y, document.page_width - document.margin_left,
              document.cursor_y, 0.8, Rgb{0.45f, 0.45f, 0.45f});
    document.cursor_y += 6;
}

void flow_paragraph(PdfDocument& document, std::string_view text, double size) {
    const double width = document.page_width - 2 * document.margin_left;
    // A line feed (an address typed on several lines) starts a new line: the
    // font draws none, and the words on either side would run together.
    for (const std::string_view part : typed_lines(text)) {
        for (const std::string& line : wrap_lines(PdfFont::Regular, size, part, width)) {
            flow_room_check(document, size + 6);
            page_text(document.current, document.margin_left, document.cursor_y + size, size, PdfFont::Regular, line,
                      Rgb{0, 0, 0}, TextAlign::Left);
            document.cursor_y += size + 4;
        }
    }
}

bool fits_on_one_line(PdfFont font, double size, std::string_view text, double width) {
    // Pieces parted by single spaces, nothing before the first nor after the
    // last: the greedy filling joins them back into the text itself when the
    // whole fits, since a longer line is never narrower at a size that is
    // not negative.
    if (text.empty() || !(size >= 0) || text.front() == ' ' || text.back() == ' ') return false;
    if (text.find("  ") != std::string_view::npos) return false;
    return width_from_units(text_width_units(font, text), size) <= width;
}

std::vector<std::string_view> white_space_words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const CodePoint cp = decode_utf8(text.substr(at));
        // A malformed byte reads as itself: 0x85 or 0xA0 alone is no space.
        if (is_white_space(cp.value) && !(cp.size == 1 && cp.value >= 0x80)) {
            if (at > start) words.push_back(text.substr(start, at - start));
            start = at + cp.size;
        }
        at += cp.size;
    }
    if (at > start) words.push_back(text.substr(start, at - start));
    return words;
}

std::vector<std::string> wrap_lines(PdfFont font, double size, std::string_view text, double width, WideWord wide) {
    if (fits_on_one_line(font, size, text, width)) return {std::string(text)};
    // The pieces between spaces; a word is a run of pieces joined across a
    // "×" so that a size stays whole, written with single spaces.
    struct Piece {
        std::string_view text;
        std::uint64_t units = 0;
        bool joins_previous = false;
    };
    const std::uint64_t space_units = char_width_units(font, U' ');
    std::vector<Piece> pieces;
    bool previous_ends_with_times = false;
    for (std::size_t at = 0; at <= text.size();) {
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = text.substr(at, end - at);
        at = end + 1;
        if (piece.empty()) continue;
        const bool joins = !pieces.empty() && (previous_ends_with_times || piece.starts_with("×"));
        pieces.push_back({piece, text_width_units(font, piece), joins});
        previous_ends_with_times = piece.ends_with("×");
    }

    std::vector<std::string> lines;
    // The current line: pieces [first, end) and its width.
    std::size_t first = 0;
    std::size_t end = 0;
    std::uint64_t line_units = 0;
    const auto emit = [&] {
        std::string line;
        for (std::size_t k = first; k < end; ++k) {
            if (k > first) line += ' ';
            line += pieces[k].text;
        }
        lines.push_back(wide == WideWord::cut ? flow::fitted_line(font, size, std::move(line), line_units, width)
                                              : std::move(line));
    };
    for (std::size_t w = 0; w < pieces.size();) {
        std::size_t word_end = w + 1;
        std::uint64_t word_units = pieces[w].units;
        while (word_end < pieces.size() && pieces[word_end].joins_previous) {
            word_units += space_units + pieces[word_end].units;
            ++word_end;
        }
        if (first == end) {
            first = w;
            line_units = word_units;
        } else if (const std::uint64_t candidate = line_units + space_units + word_units;
                   width_from_units(candidate, size) <= width) {
            line_units = candidate;
        } else {
            emit();
            first = w;
            line_units = word_units;
        }
        end = word_end;
        w = word_end;
    }
    if (first != end || lines.empty()) emit();
    return lines;
}

std::string wrap_text(PdfFont font, double size, std::string_view text, double width) {
    if (text_width(font, size, text) <= width) return std::string(text);
    return flow::cut_with_ellipsis(font, size, text, width);
}

}  // namespace vq::pdf

#pragma once
// A one-row strip of widgets (tab buttons, toolbar buttons, sliders) that
// never runs out of its width: the pieces are measured before they are
// drawn, those that fit are drawn on the row in order, and the rest go, in
// the same order, into a menu behind a "»" button at the row's end. Every
// piece stays reachable and no piece is cut by the edge of the area.

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace vq {

struct RowPiece {
    float width = 0;  // as drawn on the row
    std::function<void()> draw;
    // Shown on the row or in the menu together with the piece after it
    // (a caption and its first button, a label and its slider).
    bool joins_next = false;
    // Drawn only on the row: a separator has no place in the menu.
    bool row_only = false;
};

// How many pieces, from the first, are drawn on a row `available` wide
// when pieces are `spacing` apart; when not all fit, room is kept for the
// "»" button `more_width` wide. A piece joined to the next is kept only
// with it.
std::size_t pieces_on_row(std::span<const RowPiece> pieces, float spacing, float available, float more_width);

// Draws the row at the cursor within the content region's width. `marked`
// is the piece shown as chosen (a selected tab): when it went into the menu,
// the "»" button is drawn as pressed. Returns the number of pieces on the row.
std::size_t overflow_row(std::string_view id, std::span<const RowPiece> pieces,
                         std::optional<std::size_t> marked = std::nullopt);

// Widths of the toolkit's widgets as the row will draw them, for the pieces.
float button_piece_width(std::string_view label);
float small_button_piece_width(std::string_view label);
float checkbox_piece_width(std::string_view label);
float text_piece_width(std::string_view text);

}  // namespace vq

#pragma once
// The names of the four sides of a rectangular free panel: by their own name
// (top, bottom, left, right as drawn) or by what they are on a horizontal
// panel seen from the front (long front or back side, short left or right
// side), and the reading of a side word typed by a user or sent by a tool.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/panel_shape.h"

namespace vq {

enum class SideKind : std::uint8_t { LongFront = 0, LongBack = 1, ShortLeft = 2, ShortRight = 3 };

// What a side is on a panel L long and W wide (a square panel counts as L ≥ W).
SideKind side_kind(PanelEdge edge, double length, double width);
// The side that is of that kind.
PanelEdge edge_of_side_kind(SideKind kind, double length, double width);

// The label of a kind ("long côté avant"...) in the current language.
std::string_view panel_edge_name(SideKind kind);
// The name of a side ("haut", "bas", "gauche", "droite") in the current
// language: static text, never empty.
std::string_view panel_side_name(PanelEdge edge);

// Trimmed, lower-cased, "-" and "_" as spaces, "cote" written "côté".
std::string normalise_side_word(std::string_view text);

// The side a word names on a panel L long and W wide: a kind by its key, its
// French label or its label in the current language; then top, bottom, left
// or right in French or English; then a side name in the current language.
std::optional<PanelEdge> parse_panel_side(std::string_view text, double length, double width);

}  // namespace vq

#pragma once
// Texts of machining and hardware: one line describing a groove, rebate,
// pocket or cut-out, and metric screw sizes rewritten as screw gauges and
// inch fractions for projects counted in imperial units.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vq {

// The kind of a path machining, in the order of the parts' area machinings.
enum class MillingKind : std::uint8_t { Groove, Rebate, Pocket, Through };

// "Rainure", "Feuillure", "Poche", "Découpe" (French source texts).
std::string_view milling_default_label(MillingKind kind);

// "<label> : largeur <w> mm, profondeur <d> mm" in the current language, the
// label being the kind's own when empty, the sizes at the display step.
std::string machining_description(MillingKind kind, std::string_view label, double width, double depth);

// A number of digits, "." and "," (read as ".") starting at `start`, which
// must be a digit; a final "." is left out. Its value and the index after it;
// none when nothing readable starts there.
std::optional<std::pair<double, std::size_t>> parse_number_at(std::u32string_view characters, std::size_t start);

// The length in inches to the nearest 1/denominator (a power of two), reduced:
// 1-3/16", 5/16", 2", 0".
std::string inch_fraction(double length_mm, std::uint32_t denominator);

// A copy of the text where every "Ø<d>×<l>" and "<d> x <l> mm" becomes a screw
// gauge "#8" (or "Ø" and the diameter in 32nds of an inch), " × " and the
// length in 16ths of an inch.
std::string imperial_hardware_text(std::string_view text);

}  // namespace vq

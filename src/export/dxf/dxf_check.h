#pragma once
// Reading a DXF text back the way a CAM program would, before a machining
// file is trusted: every problem that would make it unusable becomes a
// message in the current language (unreadable pairs, unbalanced sections, no
// end marker, units other than the millimetre, no version, undeclared layers,
// unreadable coordinates, degenerate circles, wrong vertex counts, arcs of
// more than half a turn, edge drillings of zero length or deeper than the
// part, open contours).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "geom/point.h"

namespace vq {

// One group of a DXF text: its code and its value.
struct DxfPair {
    std::int32_t code = 0;
    std::string_view value;

    bool operator==(const DxfPair&) const = default;
};

// The points of a polyline's groups: each group 10 that reads as a number
// followed by a group 20 that reads as a number. Values are read as they are,
// white space included.
std::vector<Point2> dxf_vertex_points(std::span<const DxfPair> pairs);

// The problems of the text, in the order found; empty when it passes.
std::vector<std::string> check_dxf(std::string_view text);

// The refusal of files the check found problems in: the French template
// translated into the current language as a whole, its "{}" filled with the
// problems joined by " ; ".
std::string check_refusal(std::string_view template_text, std::span<const std::string> problems);

}  // namespace vq

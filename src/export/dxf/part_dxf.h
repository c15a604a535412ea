#pragma once
// The CNC file of one part face: the panel outline, the cut contour, one
// entity per machining operation and one line per edge drilling, each on a
// layer whose name tells the CAM program the tool, depth and width:
//   PANNEAU_<material>                 panel outline (colour 2)
//   CONTOUR_E<thickness>_F1            cut contour (1)
//   PERCAGE.V_D<diameter>_P<depth>_F1  face drilling, up to 35.01 mm (5)
//   DECOUPE_E<thickness>_F1            through cut-out (4)
//   POCHE_P<depth>_F1                  pocket (3)
//   RAINURE_L<width>_P<depth>_F1       groove (6)
//   ONGLET                             tool axis of an inclined operation (1)
//   PERCAGE.H_D<diameter>_P<depth>_Z<height>_F1  edge drilling (5)
// The drawing shows the part a quarter turn round: a machining point (x, y)
// is drawn at X = y, Y = length − x. Curved sides given as chords are drawn
// back as true arcs.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "export/dxf/dxf_writer.h"
#include "export/machining/part_machining.h"

namespace vq {

// A run of outline points that lie on one circle.
struct ArcRun {
    Point2 centre;  // drawing coordinates
    double radius = 0;
    std::size_t end_index = 0;  // the last point of the run
    bool counter_clockwise = false;

    bool operator==(const ArcRun&) const = default;
};

// The entities of the record's file, in drawing order.
std::vector<DxfEntity> part_dxf_entities(const PartMachining& record);

// The whole text of the record's file. Never fails.
std::string part_dxf_text(const PartMachining& record);

// A closed outline (drawing points) as one entity: a Polyline when no arc is
// found, a Circle when arcs on one circle make all of it, else an LwPolyline
// whose bulges draw the arcs.
DxfEntity outline_entity(std::string layer, std::uint16_t colour, double depth, std::vector<Point2> outline);

// The arc that starts at point `start` of the closed list `points` (its first
// point repeated at the end): fresh, it spans three steps at least and its
// circle passes through the first three points; continuing `previous`, one
// step on that circle is enough. A run ends before a step that would take it
// past half a turn, and after the step that takes it within 0.001 of it.
std::optional<ArcRun> fit_arc(std::span<const Point2> points, std::size_t start,
                              const std::optional<ArcRun>& previous);

}  // namespace vq

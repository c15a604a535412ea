#pragma once
// The read-only production sheet of one manufactured part: finished size,
// cut size with its oversize, recut after veneering, material, grain, edge
// bands and position. Nothing in it edits the project.

#include <string>
#include <vector>

#include "model/built_part.h"

namespace vq {

// One row: its label (translated), its value and, for the recut row, its
// hover text.
struct PartInfoRow {
    std::string label;
    std::string value;
    std::string hover;

    bool operator==(const PartInfoRow&) const = default;
};

// The rows in their order; the cut size row only when the part has an
// oversize, the recut row only for a positive recut margin. The cut size
// starts from the outline's extent for a shaped part.
std::vector<PartInfoRow> part_inspector_rows(const BuiltPart& part);

// Draws the rows: into the current two-column table, or, inside a narrow
// inspector body, each as a label and an indented value line.
void show_part_inspector(const BuiltPart& part);

}  // namespace vq

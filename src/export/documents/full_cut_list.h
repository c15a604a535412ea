#pragma once
// The cut list as the workshop reads it while cutting and banding: a legend
// that gives every edge band a short code, then one table per material of
// the parts in finished dimensions (edge bands included), grouped under the
// name of their cabinet, with the code of the band on each side.

#include <map>
#include <span>
#include <string>

#include "export/pdf/document.h"

namespace vq {

struct CutListRow;

// Band name → code: the names of every row's bands (excluded materials
// included), in byte order, coded A to Z, then A2 to Z2, A3…
std::map<std::string, std::string> edge_band_codes(std::span<const CutListRow> rows);

// Appends the legend and the tables to the document's flow; nothing at all
// for no rows. Materials come in byte order of their names, each table
// headed with the thickness of its first row.
void full_cut_list(pdf::PdfDocument& document, std::span<const CutListRow> rows);

}  // namespace vq

#pragma once
// The part labels: one label for every physical piece of the cut list, 24 to
// an A4 page (3 columns of 8 cells of 170 × 88 pt), naming the project, the
// cabinet and the part, the banded sides, the finished sizes, the material
// and the piece's mark with its copy count; the coded kinds add a barcode or
// a QR code of the piece.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/documents/document_context.h"
#include "export/labels/label_code.h"

namespace vq {

// The PDF file "{project} — Étiquettes". Rows of excluded materials and rows
// of quantity 0 give no label; copies run from 1 to the row's quantity. With
// a sheets folder, each QR code links to its piece's sheet in the folder's
// "fiches"; without one it holds the piece's data. Never fails: without any
// label the document has one page with its header alone.
std::string labels_pdf(const DocumentContext& context, LabelKind kind,
                       const std::optional<std::filesystem::path>& sheets_folder);

// The text in bold 9 pt broken at white space into at most two lines no
// wider than `width`: a third line is dropped and the second ends in " …";
// a word too wide for a line is cut with "…".
std::vector<std::string> wrap_two_lines(std::string_view text, double width);

}  // namespace vq

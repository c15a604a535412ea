#pragma once
// QR codes of label texts: the module matrix of the smallest ordinary QR code
// (versions 1 to 40) that holds the text's UTF-8 bytes at error-correction
// level M: one segment in the most compact mode that holds every byte
// (digits, the 45 upper-case characters, or bytes), and the mask of the
// lowest penalty.

#include <optional>
#include <string_view>
#include <vector>

#include "export/labels/qr_layout.h"

namespace vq {

struct QrMatrix {
    int size = 0;               // modules on a side: 21 + 4 × (version − 1)
    std::vector<QrLine> rows;   // from the top; a dark module is a set bit
    int mask = 0;               // the mask pattern it is drawn with, 0 to 7

    bool at(int column, int row) const { return rows[static_cast<std::size_t>(row)].test(column); }
};

// None when even version 40 cannot hold the text at level M.
std::optional<QrMatrix> encode_qr(std::string_view text);

}  // namespace vq

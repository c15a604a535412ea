#pragma once
// QR codes of label texts: the module matrix of the smallest ordinary QR code
// (versions 1 to 40) that holds the text's UTF-8 bytes at error-correction
// level M. Segment modes and mask are the encoder's choice.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vq {

struct QrMatrix {
    int size = 0;            // modules on a side: 21 + 4 × (version − 1)
    std::vector<bool> dark;  // row by row, from the top-left module
    int mask = 0;            // the mask pattern it is drawn with, 0 to 7

    bool at(int column, int row) const { return dark[static_cast<std::size_t>(row) * size + column]; }
};

// None when even version 40 cannot hold the text at level M.
std::optional<QrMatrix> encode_qr(std::string_view text);

// The codes of many texts, in their order: each as `encode_qr` makes it, a
// helper thread taking a share for every 256 texts.
std::vector<std::optional<QrMatrix>> encode_qr_all(std::span<const std::string> texts);

}  // namespace vq

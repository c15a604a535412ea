#include "export/labels/qr_symbol.h"

#include <qrcodegen.hpp>

#include <algorithm>
#include <string>

#include "export/labels/qr_mask.h"
#include "parallel.h"

namespace vq {

std::optional<QrMatrix> encode_qr(std::string_view text) {
    using qrcodegen::QrCode;
    using qrcodegen::QrSegment;
    // The segmentation reads a C string: a text holding a zero byte goes
    // whole into one byte segment, so that nothing after it is lost.
    const std::string owned(text);
    const std::vector<QrSegment> segments =
        owned.find('\0') == std::string::npos
            ? QrSegment::makeSegments(owned.c_str())
            : std::vector<QrSegment>{QrSegment::makeBytes(std::vector<std::uint8_t>(owned.begin(), owned.end()))};
    try {
        // `encodeText` would raise the level when the symbol has room to spare;
        // the label asks for level M exactly. The library would draw and score
        // the whole symbol once per mask; it draws it once here, with the
        // first mask, and the masks are scored on rows of bits.
        const QrCode code = QrCode::encodeSegments(segments, QrCode::Ecc::MEDIUM, QrCode::MIN_VERSION,
                                                   QrCode::MAX_VERSION, 0, false);
        QrMatrix matrix;
        matrix.size = code.getSize();
        matrix.mask = code.getMask();
        matrix.dark.resize(static_cast<std::size_t>(matrix.size) * matrix.size);
        for (int y = 0; y < matrix.size; ++y) {
            for (int x = 0; x < matrix.size; ++x) {
                matrix.dark[static_cast<std::size_t>(y) * matrix.size + x] = code.getModule(x, y);
            }
        }
        return qr_with_best_mask(matrix);
    } catch (const qrcodegen::data_too_long&) {
        // The encoder reports a text too long for version 40 by throwing; the
        // label then goes without its symbol.
        return std::nullopt;
    }
}

std::vector<std::optional<QrMatrix>> encode_qr_all(std::span<const std::string> texts) {
    std::vector<std::optional<QrMatrix>> codes(texts.size());
    // A few codes are not worth a thread.
    // A few hundred codes are not worth a thread: on a busy machine, waiting
    // for the helpers took longer than the codes.
    for_each_index_in_parallel(texts.size(), 256, [&](std::size_t i) { codes[i] = encode_qr(texts[i]); });
    return codes;
}

}  // namespace vq

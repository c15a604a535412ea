#pragma once
// Symbols read back as a scanner reads them: libzbar on one grey picture (a
// label cell cut out of a rendered page, or a symbol drawn in memory), and
// zbarimg on whole pages rendered by pdftoppm.

#include <zbar.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "export/pdf/pdf_readers.h"

namespace vq::scanner {

struct Decoded {
    std::string type;  // "QR-Code", "CODE-128"
    std::string data;  // the bytes as encoded

    bool operator==(const Decoded&) const = default;
};

// One byte per pixel, rows from the top.
struct GreyPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

    // The part from (x, y), clipped to the picture.
    GreyPicture crop(int x, int y, int w, int h) const {
        GreyPicture part;
        x = std::max(0, x);
        y = std::max(0, y);
        part.width = std::max(0, std::min(w, width - x));
        part.height = std::max(0, std::min(h, height - y));
        part.pixels.reserve(static_cast<std::size_t>(part.width) * part.height);
        for (int r = 0; r < part.height; ++r) {
            const auto* row = pixels.data() + static_cast<std::size_t>(y + r) * width + x;
            part.pixels.insert(part.pixels.end(), row, row + part.width);
        }
        return part;
    }
};

// Every symbol libzbar finds, its data as raw bytes (no character-set guess).
inline std::vector<Decoded> scan(const GreyPicture& picture) {
    namespace z = ::zbar;
    std::vector<Decoded> found;
    if (picture.width == 0 || picture.height == 0) return found;
    std::unique_ptr<z::zbar_image_scanner_t, void (*)(z::zbar_image_scanner_t*)> scanner(
        z::zbar_image_scanner_create(), z::zbar_image_scanner_destroy);
    z::zbar_image_scanner_set_config(scanner.get(), z::ZBAR_NONE, z::ZBAR_CFG_ENABLE, 1);
    z::zbar_image_scanner_set_config(scanner.get(), z::ZBAR_QRCODE, z::ZBAR_CFG_BINARY, 1);
    std::unique_ptr<z::zbar_image_t, void (*)(z::zbar_image_t*)> image(z::zbar_image_create(),
                                                                       z::zbar_image_destroy);
    z::zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
    z::zbar_image_set_size(image.get(), static_cast<unsigned>(picture.width), static_cast<unsigned>(picture.height));
    z::zbar_image_set_data(image.get(), picture.pixels.data(), picture.pixels.size(), nullptr);
    if (z::zbar_scan_image(scanner.get(), image.get()) > 0) {
        for (const z::zbar_symbol_t* s = z::zbar_image_first_symbol(image.get()); s != nullptr;
             s = z::zbar_symbol_next(s)) {
            found.push_back({z::zbar_get_symbol_name(z::zbar_symbol_get_type(s)),
                             std::string(z::zbar_symbol_get_data(s), z::zbar_symbol_get_data_length(s))});
        }
    }
    return found;
}

inline GreyPicture read_pgm(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    GreyPicture picture;
    std::string magic;
    int max = 0;
    if (!(in >> magic >> picture.width >> picture.height >> max) || magic != "P5") return {};
    in.get();
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    in.read(reinterpret_cast<char*>(picture.pixels.data()), static_cast<std::streamsize>(picture.pixels.size()));
    return picture;
}

// Every page of the PDF rendered in grey at `dpi` by pdftoppm, as PGM files
// in the folder, in page order. `as_printed` renders without smoothing, as a
// printer does: a dot is black when the shape covers any part of it.
inline std::vector<std::filesystem::path> render_pages(const std::filesystem::path& pdf, int dpi,
                                                       const std::filesystem::path& folder, bool as_printed = false) {
    const std::string stem = "page" + std::to_string(dpi);
    std::vector<std::string> arguments{"-gray", "-r", std::to_string(dpi)};
    if (as_printed) arguments.insert(arguments.end(), {"-aa", "no", "-aaVector", "no"});
    arguments.insert(arguments.end(), {pdf.string(), (folder / stem).string()});
    pdf_readers::run_reader("pdftoppm", arguments);
    std::vector<std::filesystem::path> pages;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(stem + "-") && name.ends_with(".pgm")) pages.push_back(entry.path());
    }
    std::sort(pages.begin(), pages.end());
    return pages;
}

// zbarimg's reading of one picture file: one "type:data" line per symbol.
inline std::vector<Decoded> zbarimg(const std::filesystem::path& picture) {
    const pdf_readers::ReaderRun run = pdf_readers::run_reader("zbarimg", {"-q", "--nodbus", picture.string()});
    std::vector<Decoded> found;
    std::size_t at = 0;
    while (at < run.output.size()) {
        std::size_t end = run.output.find('\n', at);
        if (end == std::string::npos) end = run.output.size();
        const std::string line = run.output.substr(at, end - at);
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos) found.push_back({line.substr(0, colon), line.substr(colon + 1)});
        at = end + 1;
    }
    return found;
}

}  // namespace vq::scanner

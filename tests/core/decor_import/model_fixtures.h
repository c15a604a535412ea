#pragma once
// Model files built in the tests: little-endian binary data, a BMP picture,
// a GLB container and the translated form of an expected error.

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "error.h"
#include "format/base64.h"

namespace vq::model_fixtures {

inline void put_u32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

inline void put_u16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>(value >> 8));
}

inline void put_f32(std::string& out, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    put_u32(out, bits);
}

inline void put_floats(std::string& out, std::initializer_list<float> values) {
    for (const float v : values) put_f32(out, v);
}

// A 24-bit BMP of `width` × `height` pixels of one colour.
inline std::string bmp(int width, int height, std::array<std::uint8_t, 3> rgb) {
    const int row = (width * 3 + 3) / 4 * 4;
    std::string out = "BM";
    put_u32(out, static_cast<std::uint32_t>(54 + row * height));
    put_u32(out, 0);
    put_u32(out, 54);
    put_u32(out, 40);
    put_u32(out, static_cast<std::uint32_t>(width));
    put_u32(out, static_cast<std::uint32_t>(height));
    put_u16(out, 1);
    put_u16(out, 24);
    for (int i = 0; i < 6; ++i) put_u32(out, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) out += {static_cast<char>(rgb[2]), static_cast<char>(rgb[1]), static_cast<char>(rgb[0])};
        out.append(static_cast<std::size_t>(row - width * 3), '\0');
    }
    return out;
}

// A GLB container of the JSON text and the binary chunk, each padded to four bytes.
inline std::string glb(std::string json, std::string bin) {
    while (json.size() % 4) json.push_back(' ');
    while (bin.size() % 4) bin.push_back('\0');
    std::string out = "glTF";
    put_u32(out, 2);
    put_u32(out, static_cast<std::uint32_t>(12 + 8 + json.size() + (bin.empty() ? 0 : 8 + bin.size())));
    put_u32(out, static_cast<std::uint32_t>(json.size()));
    put_u32(out, 0x4E4F534A);
    out += json;
    if (!bin.empty()) {
        put_u32(out, static_cast<std::uint32_t>(bin.size()));
        put_u32(out, 0x004E4942);
        out += bin;
    }
    return out;
}

inline std::string data_uri(std::string_view bytes) {
    return "data:application/octet-stream;base64," + base64_encode(bytes);
}

}  // namespace vq::model_fixtures

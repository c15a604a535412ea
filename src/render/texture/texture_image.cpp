#include "render/texture/texture_image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "decor_import/model_colours.h"
#include "render/texture/png_decode.h"

namespace vq {

namespace {

// The four channels of one pixel, weighted and added together.
typedef float Pixel4 __attribute__((vector_size(16)));
typedef std::int32_t Int4 __attribute__((vector_size(16)));

// Along one axis, what each output pixel reads: `width` input pixels
// (clamped to the image, so that pixels beyond an edge repeat the edge) and
// their weights, which add up to 1. Every output pixel has the same number
// of taps, the unused ones weighing 0, so that the loops have a fixed length.
struct AxisTaps {
    int width = 0;
    std::vector<int> inputs;     // output pixel o reads inputs[o · width + k]
    std::vector<float> weights;  // with weights[o · width + k]
    int span = 1;                // the most input pixels, edge to edge, one output pixel reads
};

// The triangle (linear) filter from `in` pixels to `out`: output pixel o is
// centred at (o + 0.5) · in / out in the input, and the triangle reaches one
// input pixel on each side when enlarging, one output pixel (in / out input
// pixels) when reducing.
AxisTaps triangle_taps(int in, int out) {
    const double ratio = static_cast<double>(in) / out;
    const double radius = std::max(1.0, ratio);
    const auto range = [&](int o) {
        const double centre = (o + 0.5) * ratio;
        return std::pair{static_cast<int>(std::ceil(centre - radius - 0.5)),
                         static_cast<int>(std::floor(centre + radius - 0.5))};
    };
    AxisTaps taps;
    for (int o = 0; o < out; ++o) taps.width = std::max(taps.width, range(o).second - range(o).first + 1);
    taps.inputs.assign(static_cast<std::size_t>(out) * taps.width, 0);
    taps.weights.assign(static_cast<std::size_t>(out) * taps.width, 0.0f);
    std::vector<double> weights(static_cast<std::size_t>(taps.width));
    for (int o = 0; o < out; ++o) {
        const double centre = (o + 0.5) * ratio;
        const auto [lo, hi] = range(o);
        const std::size_t at = static_cast<std::size_t>(o) * taps.width;
        double total = 0;
        int low = in;
        int high = 0;
        for (int i = lo; i <= hi; ++i) {
            const double w = std::max(0.0, 1.0 - std::abs(i + 0.5 - centre) / radius);
            const int clamped = std::clamp(i, 0, in - 1);
            weights[static_cast<std::size_t>(i - lo)] = w;
            taps.inputs[at + static_cast<std::size_t>(i - lo)] = clamped;
            total += w;
            if (w > 0) low = std::min(low, clamped), high = std::max(high, clamped);
        }
        for (int k = 0; k <= hi - lo; ++k) {
            taps.weights[at + static_cast<std::size_t>(k)] = static_cast<float>(weights[static_cast<std::size_t>(k)] / total);
        }
        // Taps of no weight read the first useful pixel, so that they stay inside the rows the ring holds.
        for (int k = 0; k < taps.width; ++k) {
            if (taps.weights[at + static_cast<std::size_t>(k)] == 0.0f) taps.inputs[at + static_cast<std::size_t>(k)] = low;
        }
        taps.span = std::max(taps.span, high - low + 1);
    }
    return taps;
}

// One row filtered across: output pixel o of `out` from the pixels of
// `line`. `Width` is the taps' count when known, so that the sum unrolls,
// else 0.
template <int Width>
void filter_across(const AxisTaps& taps, const Pixel4* line, Pixel4* out, std::size_t count) {
    const auto width = static_cast<std::size_t>(Width > 0 ? Width : taps.width);
    const int* inputs = taps.inputs.data();
    const float* weights = taps.weights.data();
    for (std::size_t o = 0; o < count; ++o, inputs += width, weights += width) {
        Pixel4 sum{0, 0, 0, 0};
        for (std::size_t k = 0; k < width; ++k) sum += weights[k] * line[static_cast<std::size_t>(inputs[k])];
        out[o] = sum;
    }
}

// Added to every alpha before the colours are weighted by it, so that fully
// transparent pixels keep their colour instead of turning black; far below
// what an 8-bit channel can show.
constexpr float alpha_floor = 0x1p-80f;

// `pixels` (RGBA, `width` × `height`) resampled to `out_width` × `out_height`
// with the triangle filter in each direction, colours weighted by alpha.
// Rows are filtered across first, each once, into a ring holding the rows
// the current output row reads.
// Pixels of 1 to 4 channels (grey, grey and alpha, RGB, RGBA) as RGBA, the
// components of `unit` (the byte's value over 255), colours weighted by
// their alpha: grey gives its value to red, green and blue, and a picture
// without alpha is opaque.
template <int Channels>
void weighted_rgba_row(const std::uint8_t* source, std::size_t count, const std::array<float, 256>& unit, Pixel4* out) {
    for (std::size_t x = 0; x < count; ++x, source += Channels) {
        const float grey = unit[source[0]];
        const float alpha = (Channels % 2 == 0 ? unit[source[Channels - 1]] : 1.0f) + alpha_floor;
        if constexpr (Channels >= 3) out[x] = Pixel4{grey, unit[source[1]], unit[source[2]], 1.0f} * alpha;
        else out[x] = Pixel4{grey, grey, grey, 1.0f} * alpha;
    }
}

std::vector<std::uint8_t> resize_rgba_triangle(const std::uint8_t* pixels, int channels, int width, int height,
                                               int out_width, int out_height) {
    const AxisTaps across = triangle_taps(width, out_width);
    const AxisTaps down = triangle_taps(height, out_height);
    std::array<float, 256> unit{};
    for (int v = 0; v < 256; ++v) unit[static_cast<std::size_t>(v)] = static_cast<float>(v) / 255.0f;

    const auto row_width = static_cast<std::size_t>(out_width);
    std::vector<Pixel4> ring(row_width * static_cast<std::size_t>(down.span));
    std::vector<int> held(static_cast<std::size_t>(down.span), -1);
    std::vector<Pixel4> line(static_cast<std::size_t>(width));
    const auto filtered_row = [&](int y) -> const Pixel4* {
        const auto slot = static_cast<std::size_t>(y % down.span);
        Pixel4* out = &ring[slot * row_width];
        if (held[slot] == y) return out;
        held[slot] = y;
        const std::uint8_t* source =
            pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
        switch (channels) {
            case 1: weighted_rgba_row<1>(source, line.size(), unit, line.data()); break;
            case 2: weighted_rgba_row<2>(source, line.size(), unit, line.data()); break;
            case 3: weighted_rgba_row<3>(source, line.size(), unit, line.data()); break;
            default: weighted_rgba_row<4>(source, line.size(), unit, line.data()); break;
        }
        switch (across.width) {
            case 1: filter_across<1>(across, line.data(), out, row_width); break;
            case 2: filter_across<2>(across, line.data(), out, row_width); break;
            case 3: filter_across<3>(across, line.data(), out, row_width); break;
            case 4: filter_across<4>(across, line.data(), out, row_width); break;
            case 5: filter_across<5>(across, line.data(), out, row_width); break;
            default: filter_across<0>(across, line.data(), out, row_width); break;
        }
        return out;
    };

    std::vector<std::uint8_t> result(row_width * static_cast<std::size_t>(out_height) * 4);
    std::vector<Pixel4> sums(row_width);
    std::uint8_t* target = result.data();
    const Pixel4 zero{0, 0, 0, 0};
    const Pixel4 one{1, 1, 1, 1};
    for (int o = 0; o < out_height; ++o) {
        std::fill(sums.begin(), sums.end(), zero);
        const std::size_t at = static_cast<std::size_t>(o) * static_cast<std::size_t>(down.width);
        for (std::size_t k = at; k < at + static_cast<std::size_t>(down.width); ++k) {
            const float w = down.weights[k];
            if (w == 0.0f) continue;
            const Pixel4* row = filtered_row(down.inputs[k]);
            for (std::size_t x = 0; x < row_width; ++x) sums[x] += w * row[x];
        }
        for (const Pixel4& sum : sums) {
            const float alpha = sum[3];
            const float undo = alpha > 0 ? 1.0f / alpha : 0.0f;
            Pixel4 value = sum * Pixel4{undo, undo, undo, 0.0f} + Pixel4{0, 0, 0, alpha};
            value = value < zero ? zero : value;
            value = value > one ? one : value;
            const Int4 level = __builtin_convertvector(value * 255.0f + 0.5f, Int4);
            for (int c = 0; c < 4; ++c) *target++ = static_cast<std::uint8_t>(level[c]);
        }
    }
    return result;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> decode_texture_512(std::string_view bytes) {
    const std::uint8_t* pixels = nullptr;
    int channels = 4;
    int width = 0;
    int height = 0;
    std::optional<PngPixels> png = decode_plain_png(bytes);
    std::optional<DecodedImage> decoded;
    if (png) {
        pixels = png->pixels.data();
        channels = png->channels;
        width = png->width;
        height = png->height;
    } else {
        decoded = decode_image(bytes, 4);
        if (!decoded) return std::nullopt;
        pixels = decoded->pixels.get();
        width = decoded->width;
        height = decoded->height;
    }
    if (width != texture_side || height != texture_side) {
        return resize_rgba_triangle(pixels, channels, width, height, texture_side, texture_side);
    }
    if (channels == 4) return std::vector<std::uint8_t>(pixels, pixels + texture_byte_count);
    std::vector<std::uint8_t> out(texture_byte_count);
    for (std::size_t i = 0, at = 0; i < out.size(); i += 4, at += static_cast<std::size_t>(channels)) {
        const std::uint8_t grey = pixels[at];
        out[i] = grey;
        out[i + 1] = channels >= 3 ? pixels[at + 1] : grey;
        out[i + 2] = channels >= 3 ? pixels[at + 2] : grey;
        out[i + 3] = channels == 2 ? pixels[at + 1] : 255;
    }
    return out;
}

std::vector<std::vector<std::uint8_t>> texture_mip_chain(std::vector<std::uint8_t> image, int side) {
    std::vector<std::vector<std::uint8_t>> levels;
    if (side <= 0 || image.size() != static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4) return levels;
    levels.push_back(std::move(image));
    int s = side;
    while (s > 1) {
        const int next = std::max(1, s / 2);
        const std::vector<std::uint8_t>& above = levels.back();
        std::vector<std::uint8_t> level(static_cast<std::size_t>(next) * next * 4);
        const auto at = [&](int x, int y) {
            return (static_cast<std::size_t>(std::min(y, s - 1)) * static_cast<std::size_t>(s) +
                    static_cast<std::size_t>(std::min(x, s - 1))) * 4;
        };
        for (int y = 0; y < next; ++y) {
            for (int x = 0; x < next; ++x) {
                const std::uint8_t* a = &above[at(2 * x, 2 * y)];
                const std::uint8_t* b = &above[at(2 * x + 1, 2 * y)];
                const std::uint8_t* c = &above[at(2 * x, 2 * y + 1)];
                const std::uint8_t* d = &above[at(2 * x + 1, 2 * y + 1)];
                std::uint8_t* texel = &level[(static_cast<std::size_t>(y) * static_cast<std::size_t>(next) + static_cast<std::size_t>(x)) * 4];
                for (int k = 0; k < 4; ++k) texel[k] = static_cast<std::uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
            }
        }
        levels.push_back(std::move(level));
        s = next;
    }
    return levels;
}

}  // namespace vq

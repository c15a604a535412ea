/*
 * Turns table rows into full catalogue entries and supplies small conversions beside them: packed
 * colours to floats, thickness to text, rounding, and a price read from a piecewise linear curve.
 * The row conversions all end in the overload that takes a name; the others only pass on the row's
 * own name.
 */
#include "materials/catalogue_values.h"

#include <charconv>
#include <cmath>

#include "panic.h"

namespace vq {

namespace {

// Shift 16 takes red, 8 green and 0 blue; 0xFF8000 gives 1, about 0.502 and 0.
float channel(std::uint32_t rgb, int shift) { return static_cast<float>((rgb >> shift) & 0xFF) / 255.0f; }

}  // namespace

CatalogueEntry catalogue_entry(const PanelSpec& spec, std::string name) {
    PanelMaterial material;
    material.name = std::move(name);
    material.category = std::string(spec.group);
    material.thickness = spec.thickness;
    material.grain = spec.grain;
    material.price_per_m2 = spec.price;
    material.sheet = spec.sheet;
    material.color = rgb_from_hex(spec.rgb);
    material.kind = spec.kind;
    if (spec.rgb2) material.color2 = rgb_from_hex(*spec.rgb2);
    material.specular = spec.specular;
    material.opacity = spec.opacity;
    material.density = spec.density;
    material.pattern_scale = spec.pattern_scale;
    material.finish = spec.finish;
    material.note = std::string(spec.note);
    material.moisture_resistant = spec.moisture_resistant;
    material.price_source = spec.source;
    return {std::move(material), std::string(spec.group)};
}

CatalogueEntry catalogue_entry(const PanelSpec& spec) { return catalogue_entry(spec, std::string(spec.name)); }

Rgb rgb_from_hex(std::uint32_t rgb) { return {channel(rgb, 16), channel(rgb, 8), channel(rgb, 0)}; }

std::string thickness_text(double thickness) {
    char buffer[400];  // the longest fixed form of a double
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, thickness, std::chars_format::fixed);
    // to_chars writes no terminating zero, so the text's end comes from the returned pointer.
    return std::string(buffer, result.ptr);
}

double round_to_cents(double price) { return std::round(price * 100) / 100; }

double price_on_curve(std::span<const PricePoint> curve, double t) {
    if (curve.empty()) panic("price curve without points");
    if (t <= curve.front().thickness) return curve.front().price;
    for (std::size_t i = 1; i < curve.size(); ++i) {
        const PricePoint& low = curve[i - 1];
        const PricePoint& high = curve[i];
        // Here t lies above every earlier point, so the divisor is positive even when two points
        // share a thickness. Points (10 mm, 20) and (20 mm, 30) give 25 at t = 15.
        if (high.thickness >= t)
            return low.price + (high.price - low.price) * (t - low.thickness) / (high.thickness - low.thickness);
    }
    return curve.back().price;
}

void append_fixed(std::vector<CatalogueEntry>& entries, std::span<const PanelSpec> rows) {
    for (const PanelSpec& row : rows) entries.push_back(catalogue_entry(row));
}

}  // namespace vq

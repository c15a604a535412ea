#pragma once
// What the built-in sheet-material catalogues share: an entry written as a
// table row, colours written as 0xRRGGBB, thicknesses written into names and
// prices rounded to the cent.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "model/common.h"
#include "model/materials.h"

namespace vq {

// One catalogue row. A family of generated entries gives the values its
// entries share in one row and fills in name, thickness and price per entry.
struct PanelSpec {
    std::string_view name{};
    std::string_view group{};
    double thickness = 0;                 // mm
    double price = 0;                     // per m², stored as it is
    std::array<double, 2> sheet{};        // mm: length, then width
    std::uint32_t rgb = 0;                // 0xRRGGBB
    std::optional<std::uint32_t> rgb2{};  // second colour of the surface
    float specular = 0;
    float opacity = 1.0f;
    float density = 0;  // kg/m³
    bool grain = false;
    bool moisture_resistant = false;
    Finish finish = Finish::Satin;
    PanelKind kind = PanelKind::Melamine;
    PriceSource source = PriceSource::Observed;
    std::string_view note{};
    float pattern_scale = 1.0f;
};

// The entry of the row, under the given name; its `category` is its group.
// Reference, supplier and texture stay empty, no flag other than grain and
// moisture resistance is set.
CatalogueEntry catalogue_entry(const PanelSpec& spec, std::string name);
// The same under the row's own name.
CatalogueEntry catalogue_entry(const PanelSpec& spec);
// Appends one entry per row, each named by its own row.
void append_fixed(std::vector<CatalogueEntry>& entries, std::span<const PanelSpec> rows);

// Each byte divided by 255.
Rgb rgb_from_hex(std::uint32_t rgb);

// A whole thickness without decimals (16), any other in its shortest decimal
// form with a point (0.8), never with an exponent.
std::string thickness_text(double thickness);

// Rounded to two decimals, halves away from zero.
double round_to_cents(double price);

// A price at a thickness (mm); a price curve lists them by rising thickness.
struct PricePoint {
    double thickness;
    double price;
};

// The curve's price at thickness t: straight between the two points of the
// first segment whose upper thickness is not below t, flat before the first
// point and past the last. The curve must not be empty.
double price_on_curve(std::span<const PricePoint> curve, double t);

}  // namespace vq

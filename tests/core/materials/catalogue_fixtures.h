#pragma once
// What the panel catalogue tests share: the catalogue as a fixture lists it,
// one entry a line (name;price per m²;price source, '#' starts a comment),
// and the expected materials written out member by member.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "model/materials.h"

namespace vq::test {

struct ListedEntry {
    std::string name;
    double price;
    std::string source;
};

// `file` is relative to the fixtures folder.
inline std::vector<ListedEntry> listed_catalogue(const std::string& file) {
    std::ifstream in(std::string(VQ_FIXTURES_DIR) + "/" + file);
    EXPECT_TRUE(in.is_open()) << file;
    std::vector<ListedEntry> entries;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line.front() == '#') continue;
        const auto first = line.find(';');
        const auto second = line.find(';', first + 1);
        entries.push_back(
            {line.substr(0, first), std::stod(line.substr(first + 1, second - first - 1)), line.substr(second + 1)});
    }
    return entries;
}

inline std::string source_name(PriceSource source) {
    switch (source) {
        case PriceSource::Unknown:
            return "Unknown";
        case PriceSource::Observed:
            return "Observed";
        case PriceSource::Estimated:
            return "Estimated";
    }
    return "?";
}

// A colour written as 0xRRGGBB, each byte divided by 255.
inline Rgb hex(std::uint32_t rgb) {
    return {static_cast<float>(rgb >> 16 & 0xFF) / 255.0f, static_cast<float>(rgb >> 8 & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f};
}

inline const PanelMaterial& entry_named(const std::vector<CatalogueEntry>& catalogue, const std::string& name) {
    const auto found =
        std::ranges::find_if(catalogue, [&](const CatalogueEntry& e) { return e.material.name == name; });
    if (found == catalogue.end()) {
        ADD_FAILURE() << "missing " << name;
        static const PanelMaterial none;
        return none;
    }
    return found->material;
}

// A material as a catalogue builds it; the members not given keep the values
// every catalogue entry has.
inline PanelMaterial catalogue_material(std::string name, std::string category, double thickness, double price,
                                        std::array<double, 2> sheet, Rgb color, std::optional<Rgb> color2,
                                        float specular, float density, bool grain, Finish finish, PanelKind kind,
                                        PriceSource source) {
    PanelMaterial m;
    m.name = std::move(name);
    m.category = std::move(category);
    m.thickness = thickness;
    m.price_per_m2 = price;
    m.sheet = sheet;
    m.color = color;
    m.color2 = color2;
    m.specular = specular;
    m.density = density;
    m.grain = grain;
    m.finish = finish;
    m.kind = kind;
    m.price_source = source;
    return m;
}

}  // namespace vq::test

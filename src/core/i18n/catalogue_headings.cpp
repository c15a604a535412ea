#include "catalogue_headings.h"

#include <algorithm>

namespace vq {

namespace {
constexpr std::string_view headings[] = {
#include "catalogue_headings.inc"
};
}  // namespace

std::span<const std::string_view> catalogue_headings() { return headings; }

std::vector<std::string_view> catalogue_by_category(std::span<const PanelMaterial> catalogue) {
    std::vector<std::string_view> used;
    for (std::string_view heading : headings) {
        const bool in_use = std::any_of(catalogue.begin(), catalogue.end(),
                                        [&](const PanelMaterial& panel) { return panel.category == heading; });
        if (in_use) used.push_back(heading);
    }
    return used;
}

}  // namespace vq

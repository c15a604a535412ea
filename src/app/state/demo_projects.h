#pragma once
// The built-in demonstration projects a start can open with for automated
// screenshots (VQ_DEMO): "L", "deco", "vide", "piece", "formes", "dessinee"
// and "materiaux". Names are in the current language.

#include <optional>
#include <string_view>

#include "model/enums_market.h"
#include "model/project.h"

namespace vq {

// The project of that value, compared exactly; none for any other value.
// `market` is the settings' market, used by "vide".
std::optional<Project> build_demo_project(std::string_view value, MarketRegion market);

}  // namespace vq

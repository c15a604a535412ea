#pragma once
// The materials window's "Catalogue" tab: the market's built-in panels and
// edge bands, added to the library with their prices converted; and the
// small pieces the colours tab borrows (ambiance card, harmony swatches).

#include <array>
#include <span>
#include <string>

#include "catalogue/catalogue.h"
#include "color/harmony.h"
#include "materials/colour_schemes.h"
#include "model/enums_market.h"
#include "model/material_library.h"

namespace vq {

struct App;
struct MaterialsWindowState;

void catalogue_tab(App& app, MaterialsWindowState& state);

// One catalogue band: its chip and a button, "{} (présent)" when the library
// holds it; a click on an absent band adds it with its price converted and
// gives the status text "Chant « {} » ajouté.".
void catalogue_edge_entry(const EdgeMaterial& band, bool present, MaterialLibrary& library, std::string& status_message,
                          MarketRegion market);

// The colours of a harmony as swatches; a click makes one the working tint
// and empties the chart name.
void harmony_swatches(const Rgb& tint, HarmonyKind kind, std::optional<Rgb>& working_tint, std::string& chart_name);

// The content of a ready-made ambiance's card: the strip of its colours and
// its name in the language (0 French … 5 Portuguese).
void ambiance_card(const Ambiance& ambiance, std::size_t language);

// The market's catalogues, built once per run.
std::span<const CatalogueEntry> cached_panel_catalogue(MarketRegion market);
std::span<const EdgeMaterial> cached_edge_catalogue(MarketRegion market);

}  // namespace vq

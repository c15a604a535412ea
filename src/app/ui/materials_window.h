#pragma once
// The materials library window and the state it keeps between frames.

#include <optional>
#include <string>
#include <vector>

#include "app/ui/pricing_tab_state.h"
#include "model/enums_market.h"

namespace vq {

struct App;

struct MaterialsWindowState {
    int tab = 0;

    // The prices tab ("Prix et devise"): a currency or market change waiting
    // for the user's decision, the rate offered, the options of the market
    // change and of the equivalents preview, the preview itself (absent when
    // closed), the tab's last result and the global adjustment's percentage.
    std::optional<Currency> pending_currency;
    std::optional<double> proposed_rate;
    std::optional<MarketRegion> pending_market;
    bool keep_catalogue_prices = false;
    bool allow_thickness_changes = false;
    std::optional<std::vector<EquivalentRow>> equivalents;
    std::string price_notice;
    double adjust_pct = 0;
};

// The state of the one materials window, for the run.
MaterialsWindowState& materials_window_state();

// Draws the window while `materials_window_open` is set.
void show_materials_window(App& app);

}  // namespace vq

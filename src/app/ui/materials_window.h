#pragma once
// The materials library window ("Gestion des matériaux") and the state it
// keeps between frames: seven tabs over the project's library (panels, edge
// bands, catalogue, colours and ambiences, applying to cabinets, prices,
// hardware), its status row and its library import preview. Every section
// changes the project in place; the frame's end-of-frame recording makes
// one undo step of what changed.

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/state/materials_actions.h"
#include "app/ui/pricing_tab_state.h"
#include "color/rgb.h"
#include "format/language.h"
#include "model/enums_market.h"

namespace vq {

struct App;

// The value of `MaterialsWindowState::tab`; the bar shows them in the order
// Panneaux, Chants, Catalogue, Couleurs et ambiances, Appliquer, Prix et
// devise, Quincaillerie. Any value above 6 shows the hardware tab.
enum class MaterialsTab : std::uint8_t { Panels = 0, Edges = 1, Apply = 2, Catalogue = 3, Prices = 4, Hardware = 5, Colours = 6 };

struct MaterialsWindowState {
    std::uint8_t tab = 0;
    std::optional<ImportPreview> import_preview;
    // Counts the previews opened: each one's fields are its own, so that a
    // refusal typed into one is not shown on the next.
    std::uint64_t import_previews_opened = 0;
    std::string selected_panel;
    std::string selected_edge;
    std::string search;  // shared by the panel list and the catalogue
    std::string edge_search;
    std::string cat_heading;
    std::string rename_text;    // the name field of the panel and edge editors
    std::string rename_source;  // the name `rename_text` was last loaded from
    std::optional<Language> rename_language;  // the language it was loaded in
    std::string replacement;
    std::vector<std::string> cat_selection;
    std::string apply_material;
    std::string apply_edge;  // empty: no band
    std::string apply_message;
    std::string message;  // the window's status row
    std::optional<UsageCache> usage_cache;
    bool favourites_only = false;
    std::uint8_t cat_market = 2;  // 0 France, 1 United States, 2 the library's own
    std::uint8_t panel_kind_filter = every_panel_kind;
    std::uint8_t cat_kind = every_panel_kind;
    std::uint8_t panel_sort = 0;

    // The colours and ambiences tab.
    std::size_t selected_ambiance = 0;
    std::string ambiance_message;
    std::size_t chart_family = 0;
    std::optional<Rgb> working_tint;
    std::uint8_t chart_kind = 255;
    std::optional<double> chart_thickness;
    std::string chart_name;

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

    // The session's `projects_opened` when the window last drew: the project
    // that the usage figures and the pending changes above belong to.
    std::uint64_t project = 0;
};

// Loads the name field of the panel or edge-band editor with the display
// name of `name` unless it was last loaded under `key` (the panel's name, or
// "edge:" and the band's) in the current language: the field left untouched
// always holds the display name that a commit takes for no rename.
void keep_name_field(MaterialsWindowState& state, const std::string& key, const std::string& name);

// The state of the one materials window, for the run; made on first use with
// the tab of `VQ_MATTAB`.
MaterialsWindowState& materials_window_state();

// The first tab of a new state from the text of `VQ_MATTAB`: an optional "+"
// then decimal digits up to 255; anything else gives 0.
std::uint8_t parse_materials_tab(const char* text);

// The tab the menus ask for (-1: none); the window takes it with one exchange.
std::atomic<int>& requested_materials_tab();

// Draws the window while `materials_window_open` is set.
void show_materials_window(App& app);

// The window's content for one frame (also drawn by the tests).
void materials_window(App& app, MaterialsWindowState& state);

}  // namespace vq

#pragma once
// The window "Stock de chutes": the project's offcut stock with the switch
// that lets the nesting use it, its totals, the grid (location edited in
// place, one offcut removed per click), the row that adds an offcut by
// hand, and the buttons that save the stock as the workshop's or take the
// workshop's back. The project is changed in place; the frame's end records
// it in the undo history.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/state/item_keys.h"
#include "model/nesting_settings.h"

namespace vq {

struct App;
struct PanelMaterial;

// The grid, its rows identified by `keys`, which follow the offcuts: a
// location being typed stays with its offcut when an assistant's call
// removes another one. The id whose remove button was clicked this frame.
std::optional<std::uint32_t> offcut_stock_grid(std::vector<Offcut>& stock, ItemKeys<Offcut>& keys);
// The entries of the material box: the untranslated name of the clicked one.
void offcut_material_choices(std::span<const PanelMaterial> materials, std::string& chosen);
void offcut_add_row(App& app);
void workshop_stock_buttons(App& app);

// The body, and the window while `show_offcut_stock` is set.
void offcut_stock_window(App& app);
void show_offcut_stock_window(App& app);

}  // namespace vq

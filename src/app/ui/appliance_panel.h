#pragma once
// The appliance section of the properties panel: the points to check, the
// settings (name, kind, integration, standard size, sizes, place, turn,
// colour), the clearances, the worktop cut-out, whether the workshop supplies
// it with its prices, and the actions (against a wall, default sizes,
// duplicate, delete), carried out once the row has been drawn.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/session/appliance_edits.h"
#include "model/appliance.h"

namespace vq {

struct App;

// The section for the selected appliance; nothing when it names none.
void appliance_panel(App& app);

// The rows of the "Réglages" grid; a kind picked in "Type" rebuilds the
// appliance for that kind.
void appliance_settings_form(Appliance& appliance);
void appliance_kind_menu(Appliance& appliance);
void integration_menu(Integration& integration);
void standard_size_buttons(std::span<const StandardApplianceSize> sizes, double& width, double& depth, double& height);
void orientation_row(double& rotation_y_deg);
void appliance_colour_row(Rgb& color);
void clearance_form(Clearances& clearance);

// The label of an integration in the "Intégration" menu (French).
std::string_view integration_label(Integration integration);

// Whether an orientation preset is the current turn (within 0.01°).
bool orientation_matches(double rotation_y_deg, double preset);

// The two prices, each from 0 to 100 000 in the display currency.
void appliance_price_row(double& price, double& purchase_price);

// The wall buttons (none without a room), "Valeurs par défaut", "Dupliquer"
// and "Supprimer"; a click files its action.
void appliance_actions_row(std::span<const std::pair<std::uint16_t, std::string>> walls,
                           std::optional<ApplianceAction>& action);

}  // namespace vq

#pragma once
// What a project saved by an older version lacks of today's built-in
// catalogue, filled in on every open: categories of sheet materials, hardware
// items added since, runners of drawer systems. Nothing the user has is
// touched: an item is added only when the library holds none of that name
// (names compared byte for byte), a setting filled only when it is empty.
// Running any of these again on its own result changes nothing.

#include <span>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "model/hardware.h"
#include "model/materials.h"

namespace vq {

// Gives each sheet material without a category that of the first entry of the
// same name in the built-in sheet-material catalogues;
// an excluded material that none names is filed under "Éléments non
// fabriqués" in the current language, the others stay without one.
void fill_missing_categories(std::vector<PanelMaterial>& panels);
// The same against the given catalogue entries, searched in order.
void fill_missing_categories_from(std::vector<PanelMaterial>& panels, std::span<const CatalogueEntry> catalogue);

// Appends the drawer-bottom screws, the metal-box sides and the drawer-box
// fasteners that the library lacks, their euro prices times `rate`.
void add_missing_fasteners(HardwareLibrary& hardware, double rate);

// Appends the 95°, 155° and 45° variants of the standard cup hinge, copied
// from it, when the library holds that hinge; then every built-in accessory
// the library lacks. Euro prices times `rate`.
void add_missing_hinges_and_accessories(HardwareLibrary& hardware, double rate);

// Appends the built-in runners the library lacks (prices times `rate`), and
// gives each drawer system without a runner the runner of the built-in
// system of the same name, with its undermount preparation unless the
// system has its own. Gives the names of the systems changed, in library order.
std::vector<std::string> update_drawer_runners(HardwareLibrary& hardware, double rate);

}  // namespace vq

#include "app/ui/prices_tab.h"

#include "app/state/app.h"
#include "app/ui/materials_window.h"

namespace vq {

void show_prices_tab(App&, MaterialsWindowState&) {}

}  // namespace vq

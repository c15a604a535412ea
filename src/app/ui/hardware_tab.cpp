#include "app/ui/hardware_tab.h"

#include "app/state/app.h"

namespace vq {

void show_hardware_tab(App&) {}

}  // namespace vq

#include "app/ui/materials_window.h"

#include "app/state/app.h"

namespace vq {

MaterialsWindowState& materials_window_state() {
    static MaterialsWindowState state;
    return state;
}

void show_materials_window(App&) {}

}  // namespace vq

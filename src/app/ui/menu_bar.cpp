#include "app/ui/menu_bar.h"

#include "app/state/app.h"

namespace vq {

void draw_menu_bar(App&) {}

}  // namespace vq

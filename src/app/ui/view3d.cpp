#include "app/ui/view3d.h"

#include "app/state/app.h"

namespace vq {

void draw_view3d(App&) {}

}  // namespace vq

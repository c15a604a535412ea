#include "app/ui/cabinet_inspector.h"

#include "app/state/app.h"

namespace vq {

void draw_cabinet_inspector(App&) {}

}  // namespace vq

#include "app/ui/central_area.h"

#include "app/state/app.h"
#include "app/ui/view3d.h"

namespace vq {

void draw_central_area(App& app) {
    if (app.central_tab == CentralTab::View3D) draw_view3d(app);
}

}  // namespace vq

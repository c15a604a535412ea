#include "app/ui/interface_frame.h"

#include "app/state/app.h"
#include "app/ui/central_area.h"
#include "app/ui/menu_bar.h"
#include "app/ui/secondary_windows.h"

namespace vq {

void draw_interface(App& app, double now) {
    draw_menu_bar(app);
    draw_central_area(app);
    show_secondary_windows(app, now);
}

}  // namespace vq

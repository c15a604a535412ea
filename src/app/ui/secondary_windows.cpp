#include "app/ui/secondary_windows.h"

#include "app/session/decor_additions.h"
#include "app/state/app.h"
#include "app/ui/decor_import_window.h"
#include "app/ui/export_windows.h"
#include "app/ui/extension_windows.h"
#include "app/ui/user_guide_window.h"

namespace vq {

void show_secondary_windows(App& app, double now) {
    show_user_guide_window(app.guide, app.guide_open);
    draw_extension_windows(app, now);
    show_export_windows(app, now);
    if (app.pending_decor_import) {
        const DecorImportChoice choice = decor_import_window(*app.pending_decor_import);
        finish_decor_import(app, choice.confirm, choice.cancel, choice.open);
    }
}

}  // namespace vq

/*
 * Calls the application's secondary windows once per frame in a fixed order. The room and rules
 * windows test their own open flag and return at once when closed, so they are called
 * unconditionally. The decor import is the exception: its state is tested here.
 */
#include "app/ui/secondary_windows.h"

#include "app/session/decor_additions.h"
#include "app/state/app.h"
#include "app/ui/decor_import_window.h"
#include "app/ui/design_report_windows.h"
#include "app/ui/export_windows.h"
#include "app/ui/finishes_window.h"
#include "app/ui/extension_windows.h"
#include "app/ui/startup_prompts.h"
#include "app/ui/unsaved_changes_prompt.h"
#include "app/ui/help_menu.h"
#include "app/ui/mcp_window.h"
#include "app/ui/offcut_stock_window.h"
#include "app/ui/production_tracking_window.h"
#include "app/ui/room_window.h"
#include "app/ui/materials_window.h"
#include "app/ui/rules_window.h"
#include "app/ui/user_guide_window.h"
#include "app/ui/welcome_screen.h"
#include "app/ui/render_window.h"

namespace vq {

// The windows in the order they are drawn: the later ones stand above.
void show_secondary_windows(App& app, double now) {
    show_user_guide_window(app.guide, app.guide_open);
    // Here and for the export windows, the caller's time is passed on, so both work from the same
    // instant within a frame.
    draw_extension_windows(app, now);
    show_room_window(app);
    show_materials_window(app);
    show_finishes_window(app);
    draw_problems_window(app);
    draw_fix_all_window(app);
    draw_load_corrections_window(app);
    draw_rules_window(app);
    show_offcut_stock_window(app);
    show_production_tracking_window(app);
    show_export_windows(app, now);
    // The pending import is dereferenced, hence the test. The window's answer goes to
    // finish_decor_import in every frame the import is pending, not just when a button was
    // pressed.
    if (app.pending_decor_import) {
        const DecorImportChoice choice = decor_import_window(*app.pending_decor_import);
        finish_decor_import(app, choice.confirm, choice.cancel, choice.open);
    }
    show_startup_prompts(app);
    show_unsaved_changes_prompt(app);
    show_about_window(app);
    show_shortcuts_window(app);
    show_mcp_window(app);
    show_recovery_window(app);
    show_welcome_screen(app);
    render_window_frame(app);
    draw_extension_install_prompt(app);
}

}  // namespace vq

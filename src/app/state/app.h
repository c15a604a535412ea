#pragma once
// The application state: everything the design program holds while its
// window runs, owned by the interface thread. Other threads never touch it:
// they post to `work` or hand files to `inbox`.
//
// What later parts of the program plug in:
// - the project session (`Session`, its base) keeps the open project and
//   advances `edit_counter` after every recorded change, which is what the
//   automatic backup watches; every change of the project goes through it;
// - `hooks.open_files` replaces the session's opener of `files_to_open`;
// - background jobs and servers post their results to `work`;
// - the MCP server's calls run in the frame update, through the dispatcher;
// - `notices` feeds the notice board; `status_line` the status bar.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/mcp/server.h"
#include "app/session/session.h"
#include "app/shell/instance.h"
#include "app/shell/settings.h"
#include "app/shell/startup.h"
#include "app/shell/user_guide.h"
#include "app/state/folder_migration.h"
#include "app/state/interface_work.h"
#include "app/state/item_keys.h"
#include "app/state/model_reading.h"
#include "app/state/nesting_job.h"
#include "app/state/render_window_state.h"
#include "app/state/view_state.h"
#include "app/state/workshop_actions.h"
#include "export/csv/cut_list_csv.h"
#include "export/csv/cut_list_templates.h"
#include "export/machining/machining_checks.h"
#include "model/project.h"

namespace vq {

class MessageServer;
struct ExtensionsState;  // the extension commands, their lists and the notice board (app/plugins)
struct View2dState;      // app/state/view2d_state.h

// The last file (or folder) an export wrote, and the monotonic time of the
// write while the export-finished notice may show it (cleared when closed).
struct LastExport {
    std::filesystem::path path;
    std::optional<double> time;
};

// The central tab of the window: the 3-D view, the front, plan and side
// views, the workshop sheet of the selected part, the cut list, the cutting
// plans and the documents.
enum class CentralTab : std::uint8_t { View3D, Front, Top, Side, Piece, Cutlist, Nesting, Documents };

struct FrameHooks {
    // Opens what `files_to_open` holds and empties it; none: the frame
    // update's own opener.
    std::function<void(App&)> open_files;
};

// The application state holds the project session (the open project, its
// history, files, selection, derived data and recovery state) and what the
// program adds around it.
struct App : Session {
    // Single instance: the files later launches hand over, and the server
    // that receives them (first window only).
    std::shared_ptr<InstanceInbox> inbox = std::make_shared<InstanceInbox>();
    std::unique_ptr<MessageServer> instance_server;
    std::uint64_t files_handed_over = 0;  // the paths ever taken out of `inbox`
    bool bring_to_front = false;  // the window comes to the front and takes the focus, then clears it

    InterfaceWork work;

    // What the window shows, outside the undo history.
    CentralTab central_tab = CentralTab::View3D;
    bool room_window_open = false;

    // Windows that the menus, the ribbon and the automation open by raising
    // their flag; the frame draws each while it is set and its close button
    // clears it. (The materials window's flag and the welcome screen's are
    // the session's; the guide's is `guide_open`, the offcut stock's and the
    // tracking's are below.)
    bool show_about_window = false;
    bool show_shortcuts_window = false;
    bool show_assistant_window = false;  // the MCP server window
    bool show_rules_window = false;      // business rules
    bool finishes_window_open = false;
    bool render_window_open = false;     // the photo render
    bool print_window_open = false;
    bool show_properties_panel = true;
    // What the properties panel was last drawn for: the selection's fields.
    struct PanelSubject {
        std::optional<std::uint32_t> selection;
        std::optional<std::uint32_t> zone;
        std::set<std::string> parts;
        std::optional<std::uint32_t> appliance;
        std::optional<std::uint32_t> decor;
        bool operator==(const PanelSubject&) const = default;
    };
    std::optional<PanelSubject> properties_subject;
    bool show_problems_window = false;   // the design check's findings
    bool fix_all_preview_open = false;   // the fixes "Tout corriger" would apply
    bool render_requested = false;       // the render window starts a render at its next frame
    RenderWindowState render_window;     // the photo render's settings and its last job

    // Set by the scripted screenshots only: the theme the window keeps
    // whatever the system's, and the 2-D views drawing the selected cabinet
    // alone.
    std::optional<Theme> forced_theme;
    bool isolate_in_2d = false;

    // The MCP server: its settings, its log and, while it runs, its handle.
    mcp::McpServerState mcp;

    FrameHooks hooks;

    // The user guide: its chapters in the language they were built for and
    // for the project open then (a new language or project starts it again at
    // its first chapter), and whether its window is open (F1).
    GuideState guide;
    Language guide_language = Language::French;
    std::uint64_t guide_projects_opened = 0;
    bool guide_open = false;
    // Made on first use by the extension layer above this one.
    std::shared_ptr<ExtensionsState> extensions;

    // Filled once by `create_app`.
    std::optional<std::string> screenshot;  // the value of VQ_SHOT in screenshot mode
    std::uint32_t screenshot_count = 0;
    bool screenshot_switch = false;
    std::optional<FolderMigrationPlan> folder_migration;  // files of outdated folders to offer moving
    bool propose_file_association = false;

    // The documents window's exports: the outcome of the last export or
    // import, the layouts of the three template exports and the CSV
    // options. None is saved: every start begins with the defaults.
    std::string export_message;
    NoticeText export_mark;  // the kind of `export_message` (`set_export_message`)
    ExportTemplate ascii_template = default_ascii_template();
    ExportTemplate per_material_template = default_per_material_template();
    ExportTemplate erp_template = default_erp_template();
    CsvOptions csv_options;

    // The cutting plans computed in the background (see nesting_job.h), the
    // material, sheet layout and saw cut the cutting-plan views show, and
    // the offcut check boxes of the shown material with their location.
    std::optional<NestingJob> nesting_job;
    std::optional<std::vector<NestingResult>> nesting_result;
    std::uint64_t nesting_result_revision = 0;
    // The settings `nesting_result` was computed with: the shown plans' cuts
    // follow the kerf and trim they were laid out with, until the next
    // calculation, whatever the settings became meanwhile.
    NestingSettings nesting_result_settings;
    std::uint64_t nesting_projects_opened = 0;  // the `projects_opened` the job and result belong to
    std::size_t plan_group = 0;
    std::size_t plan_index = 0;
    std::size_t cut_index = 0;  // 0: no cut started
    std::set<std::size_t> kept_offcuts;
    std::string kept_offcuts_material;
    std::string offcut_location;

    // The offcut stock and production tracking windows: not saved, not undone.
    bool show_offcut_stock = false;
    std::string offcut_form_material;
    double offcut_form_length = 1000;
    double offcut_form_width = 500;
    std::string offcut_form_location;
    ItemKeys<Offcut> offcut_rows;  // the grid's row identifiers
    std::string stock_message;
    bool show_tracking = false;
    std::string tracking_filter;
    TrackedPiecesCache tracking_pieces;

    // The 3-D view: its display switches, its last rectangle and the scene it
    // draws, kept between frames.
    ViewState view;
    // The front, top and left views: zoom, pan, drag and their plan cache.
    std::unique_ptr<View2dState> view2d;

    // The documents window's exports: the last file written, the operations
    // to make by hand that the DXF export waits on, and the project the
    // working choices (`csv_options`, the three templates) belong to: they
    // return to their defaults when another project is opened.
    std::optional<LastExport> last_export;
    std::optional<std::vector<ManualOperation>> pending_hand_operations;
    std::uint64_t documents_projects_opened = 0;

    // Last, so that their workers are stopped and joined before anything else goes.
    NestingRunner nesting_runner;
    ModelReadings model_readings;  // 3-D model files read off the interface thread

    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;
};

// Builds the shell's share of the application state at start: the settings
// loaded and applied, the language of the run taken (VQ_LANG over the
// settings'), the MCP settings loaded (`mcp.json`), the start-up files put in the inbox (the road of
// handed-over files), a notice for the start-up paths that name no file
// (not in screenshot mode), the backup folder for the first window outside
// screenshot mode, and the automatic backup's clock started at `now`.
void init_app_shell(App& app, const StartupValues& start, double now);

// Whether this window serves the single instance: the first window outside
// screenshot mode.
bool serves_instances(const StartupValues& start);

// Starts the instance server of the application folder, waking the window
// with `wake` for each message. False when it cannot listen.
bool start_app_instance_server(App& app, std::function<void()> wake);

// Associates project files with the running program (true) or removes the
// association (false), and posts the outcome as a notice.
void set_file_association(App& app, bool associate);

// Writes the translated outcome of an export or import in `export_message`
// with its kind; the kind of the message shown now.
void set_export_message(App& app, std::string text, NoticeKind kind);
NoticeKind export_message_kind(const App& app);

}  // namespace vq

#pragma once
// The project session: the open project and everything that follows it (its
// file, undo history, saved copy, selection, the data derived from it, the
// clipboard, the files waiting to be opened, the recovery state). It is the
// one place where the project changes hands: the window, the assistants'
// tools and the extensions all edit `project` in place and then call
// `commit_edit`, so that they share one undo history, one unsaved mark and
// one recovery path. The application state holds the session.
//
// Everything here runs on the interface thread.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/session/history.h"
#include "app/shell/settings.h"
#include "app/session/pending_decor_import.h"
#include "export/documents/part_sheet.h"
#include "format/language.h"
#include "model/bilan_finding.h"
#include "model/cabinet_build.h"
#include "model/project.h"
#include "nesting/cut_list.h"
#include "project/session_marker.h"
#include "render/camera/orbit_camera.h"
#include "room/project_build.h"

namespace vq {

struct Session;

// The machining groups of each cut-list row (`cut_list_machining_groups`),
// made when first asked after a refresh and kept with the builds they point
// into: the part sheet view and the assistant's list of parts both read every
// part's machining through them.
struct MachiningGroupsMemo {
    std::optional<std::uint64_t> made_for;  // the derived revision of `rows`
    std::vector<std::vector<MachiningGroup>> rows;
};

// The window's own derived data, set aside while an assistant's call in
// another language runs (`CallLanguageScope`), with that call's language.
struct SetAsideDerived {
    Language call_language = Language::French;
    std::vector<CabinetBuild> builds;
    std::vector<CutListRow> cut_list_rows;
    std::vector<BilanFinding> findings;
    bool report_pending = false;  // a call's report, not made yet (`design_findings`)
    MachiningGroupsMemo machining_groups;
};

// How a message reads: done, done with a reservation, or refused or failed.
// The kind travels with the text from where the message is made (it is never
// guessed from the words); the notice board and the status bar draw the mark
// from it ("✔", "⚠", "✖").
enum class NoticeKind : std::uint8_t { success, warning, failure };

// A message and its kind. A bare text is a success: a warning or a failure
// says so where it is made.
struct NoticeText {
    std::string text;
    NoticeKind kind = NoticeKind::success;

    NoticeText() = default;
    NoticeText(std::string message, NoticeKind message_kind = NoticeKind::success)
        : text(std::move(message)), kind(message_kind) {}
    NoticeText(const char* message, NoticeKind message_kind = NoticeKind::success)
        : text(message), kind(message_kind) {}

    bool operator==(const NoticeText&) const = default;
    // Compared with a bare text, only the words count.
    friend bool operator==(const NoticeText& notice, std::string_view other) { return notice.text == other; }
    friend bool operator==(const NoticeText& notice, const std::string& other) { return notice.text == other; }
    friend bool operator==(const NoticeText& notice, const char* other) { return notice.text == other; }
};
std::ostream& operator<<(std::ostream& out, const NoticeText& notice);

// The kind of a message field's present text: the kind `mark` was made with
// while the field still shows `mark`'s text; a success for any other text
// (one written straight into the field).
NoticeKind kind_while_shown(const NoticeText& mark, std::string_view shown);

// A file waiting to be opened; kind 0 is a file opened by its extension.
struct FileToOpen {
    std::filesystem::path path;
    std::uint8_t kind = 0;

    bool operator==(const FileToOpen&) const = default;
};

// The automatic backup: the edit counter and the moment (monotonic seconds)
// of the last copy, or of the start, and the history's revision the copy
// holds.
struct AutoBackup {
    std::uint64_t counter = 0;
    double time = 0;
    std::uint64_t revision = 0;
};
inline constexpr double automatic_backup_interval = 45.0;

// One step of the refresh after an edit: a domain's derived data brought in
// step with the project. True when the step changed the project itself.
struct RefreshStep {
    std::string name;
    std::function<bool(Session&)> run;
};

// The choices of the welcome screen that need no window.
struct WelcomeAction {
    // RoomShape and DrawRoom: a new project, whose room the window then
    // makes of the gallery shape `index`, or has the user trace.
    enum class Kind : std::uint8_t { NewEmpty, CabinetTemplate, Example, OpenRecent, OpenProject, RoomShape, DrawRoom };
    Kind kind = Kind::NewEmpty;
    std::uint32_t index = 0;  // template, example, recent-list or room-shape index

    bool operator==(const WelcomeAction&) const = default;
};

// An action held back by the unsaved-changes question.
struct PendingAction {
    // RestoreRecovery, OpenLastSaved: the recovery offer's buttons;
    // CloseCorrected: "Fermer le projet" of the corrections shown at opening.
    enum class Kind : std::uint8_t {
        NewProject,
        OpenProject,
        OpenFiles,
        LoadExample,
        Welcome,
        CloseProject,
        Quit,
        RestoreRecovery,
        OpenLastSaved,
        CloseCorrected,
    };
    Kind kind = Kind::NewProject;
    std::uint32_t index = 0;  // LoadExample
    WelcomeAction welcome;    // Welcome

    PendingAction(Kind action = Kind::NewProject, std::uint32_t example = 0) : kind(action), index(example) {}
    explicit PendingAction(WelcomeAction choice) : kind(Kind::Welcome), welcome(choice) {}
    bool operator==(const PendingAction&) const = default;
};

// Who takes the files the session does not open itself. A missing importer
// leaves the file with a notice.
struct FileImporters {
    std::function<void(Session&, const std::filesystem::path&)> extension;  // .qdext, .gwext
    std::function<void(Session&, const std::filesystem::path&)> model;      // .obj, .stl, .gltf, .glb, .ply
};

// The system clipboard as the window gives it; tests give their own.
struct SystemClipboard {
    std::function<std::optional<std::string>()> get;
    std::function<void(const std::string&)> set;
};

// The recovery offer of an interrupted session, shown until it is answered.
struct Recovery {
    RecoveryOffer offer;
    std::uint64_t now = 0;  // when it was made, milliseconds since 1970
};

struct Session {
    Settings settings;

    // The open project, its file (none for a new project or an example) and
    // its revision, advanced after every recorded change, undo, redo and
    // replacement: caches of derived data keep the revision they were made for.
    Project project;
    std::optional<std::filesystem::path> project_path;
    std::uint64_t edit_counter = 0;
    std::uint64_t projects_opened = 0;  // grows each time a project becomes the open one
    // Grows with each assistant's call that changed the project or its
    // history: a gesture under way then knows the top undo step is not its own.
    std::uint64_t assistant_changes = 0;
    // Grows with each assistant's undo or redo: a gesture under way then
    // ends, as its change, written from where it began, would be put back
    // over the state restored and the step taken back folded into its own.
    std::uint64_t assistant_history_moves = 0;
    // Grows with every refresh of the derived data below: what is made from
    // the builds and the cut list is kept for the revision it was made for.
    std::uint64_t derived_revision = 0;

    History history;
    // While an extension's command runs: the history of the project a new
    // one replaces is set aside here rather than dropped, so that the command
    // can give it back; nothing is copied unless a project is replaced. The
    // user's own saving, opening, closing and undo wait for its end meanwhile.
    bool command_running = false;
    std::optional<History> replaced_history;
    Project saved_project;  // as last created, opened or saved (`keep_as_saved`)
    std::uint64_t saved_revision = 0;  // grows each time `saved_project` is replaced
    bool modified = false;  // a change the comparison with `saved_project` does not catch
    // A number typed into a field of the window and not yet confirmed, as
    // the window stood after its last frame: the project holds it only once
    // the typing ends.
    bool number_typed = false;
    // The last comparison of the history's last recorded state with the
    // saved copy, for the revisions of both it was made for.
    struct SavedComparison {
        std::uint64_t history_revision = 0;
        std::uint64_t saved_revision = 0;
        bool differs = false;
        std::uint64_t made = 0;  // how many were made
    } saved_comparison;
    std::vector<Correction> opening_corrections;

    // Selection and view state; none of it enters the undo history.
    std::optional<std::uint32_t> selection;    // an item number
    std::optional<std::uint32_t> selected_zone;
    std::set<std::string> selected_parts;      // part ids of the selected cabinet
    std::vector<std::uint32_t> multi_selection;  // cabinet ids; in force while its first is `selection`
    std::optional<std::uint32_t> selected_appliance;
    std::optional<std::uint32_t> selected_decor;
    std::set<std::uint32_t> hidden_items;      // item numbers hidden in the views
    std::set<std::string> hidden_parts;        // part ids hidden in the views
    std::uint64_t view_revision = 0;           // grows with every change the views must redraw
    OrbitCamera camera;

    // Derived from the project by `refresh_after_edit`.
    std::vector<CabinetBuild> builds;  // the cabinets in project order, then the free items
    CabinetBuildMemo cabinet_build_memo;  // the cabinets' items of the last refresh, for the next
    std::vector<CutListRow> cut_list_rows;
    std::vector<BilanFinding> findings;  // the design report
    MachiningGroupsMemo machining_groups;  // of `cut_list_rows` in `builds`, see `row_machining_groups`
    std::uint64_t machining_groupings = 0;  // how many times they were made
    // The builds, the cut list and the report carry texts (part names,
    // designations, messages): they are in the interface language, except
    // while a call in another language runs, which has its own and keeps the
    // window's here.
    std::optional<SetAsideDerived> set_aside_derived;
    // The last such call's own, taken again by the next call in its language
    // while the derived data was not refreshed since (`derived_revision`):
    // an assistant that asks in its own language asks call after call.
    std::optional<SetAsideDerived> last_call_derived;
    std::uint64_t last_call_revision = 0;
    std::uint64_t call_derivations = 0;  // how many times a call's were made
    // The call's cabinets' items in its language, for its next builds: an
    // edit of one cabinet builds one cabinet again.
    CabinetBuildMemo call_build_memo;
    // The call's report is made only when the call reads it (`design_findings`):
    // most edits answer with a few fields and never do. Until then `findings`
    // is empty.
    bool call_report_pending = false;
    std::uint64_t call_reports = 0;  // how many times a call's report was made
    std::map<std::string, std::size_t, std::less<>> material_uses;  // sheet material → places naming it
    bool plinths_outdated = false;
    bool worktops_outdated = false;
    // The generated worktop pieces as the last generation this session saw
    // left them, `known` once one was seen: a piece that differs from its
    // own here (the same number and signature) was changed by hand. Pieces
    // found as they are (a project opened, a step undone) or made out of
    // sight are compared with a regeneration instead.
    struct MadeWorktops {
        std::vector<SimplePanel> pieces;
        bool known = false;
    } worktops_made;
    std::uint64_t texture_signature = 0;
    std::optional<std::uint64_t> scene_key;  // the 3-D scene's cache key; none: rebuild
    std::map<std::uint32_t, bool> side_depth_reduced;  // per cabinet, as the last refresh found it
    std::vector<RefreshStep> refresh_steps;

    // Opening files.
    std::vector<FileToOpen> files_to_open;
    std::optional<PendingAction> pending_action;  // waits for the unsaved-changes answer
    std::optional<std::filesystem::path> pending_library_import;
    std::optional<PendingDecorImport> pending_decor_import;  // a model file waiting in the import window
    bool materials_window_open = false;
    FileImporters importers;

    // Clipboard.
    std::optional<std::string> cabinet_clipboard;  // the last copied payload text
    SystemClipboard system_clipboard;

    // Recovery: the backup folder of the first window, the automatic backup,
    // the offer left by an interrupted session, and whether this session ends
    // interrupted (the session marker then stays for the next start).
    std::optional<std::filesystem::path> backup_folder;
    AutoBackup auto_backup;
    std::optional<Recovery> recovery_offer;
    // The offer stands in the window "Récupération", where the start opened
    // files rather than the welcome screen: it stays until answered there,
    // whatever project the start opened.
    bool recovery_in_window = false;
    bool ends_interrupted = false;

    // What the interface shows.
    bool show_welcome = false;
    bool quit_requested = false;  // the main window is to close
    std::string status_line;
    NoticeText status_mark;           // the kind of `status_line` (`set_status`)
    std::vector<NoticeText> notices;  // translated, not shown yet

    // Who the tools' changes are credited to while they run: the AI assistant
    // when empty, else the name of the extension whose script calls them.
    std::string tool_caller;
    std::string credited_status;  // the last status text that credited a change

    Session();
};

// The steps of the refresh in their order: display currency, material uses,
// library additions, side depth under overlay fronts, row accessories (which
// give the builds), outdated plinths and worktops, cut list, design report,
// texture signature, scene key.
std::vector<RefreshStep> standard_refresh_steps();

// The refresh's library additions: the sheet materials and edge bands that
// the project names and its library lacks, from the market's catalogue when
// it holds them. Whether the library changed.
bool add_referenced_materials(Session& session);

// The key of the textured materials the views draw: for each panel of
// `textured_materials` with a texture, in order, the identity of its shared
// image (its address and size) and the bits of its repeat length, folded into
// one number. Images are never changed in place: a new image is a new object.
// Whoever compares keys over time keeps the images of its key alive, so that
// no new image can take a released one's address.
std::uint64_t compute_texture_signature(const MaterialLibrary& library);

// The machining groups of each row of `cut_list_rows` in `builds`, made
// again only after the derived data was refreshed (or taken in another
// language for a call).
const std::vector<std::vector<MachiningGroup>>& row_machining_groups(Session& session);

// Puts a step after the named one (at the end when there is none of that name).
void add_refresh_step(Session& session, RefreshStep step, std::string_view after = {});

// Brings the derived data in step with the project, step by step. When a
// step changed a project that was recorded, the change joins its undo step.
void refresh_after_edit(Session& session);

// The worktop pieces of the open project as they stand are those just
// made by a generation, or found so when `seen_made` is false.
void note_worktops_made(Session& session, bool seen_made = true);
// The pieces as made, for `worktop_hand_edits`; none when not known.
std::span<const SimplePanel> worktops_as_made(const Session& session);

// For the length of an assistant's call on the interface thread: when the
// thread's language is not the interface's, the builds, the cut list and the
// report are made again in the call's language, so that everything the call
// answers or writes reads in one language, and the window's own come back
// afterwards, as refreshed by the call's edits. In the interface's language
// it does nothing. A call within a call keeps the outer one's.
class CallLanguageScope {
public:
    explicit CallLanguageScope(Session& session);
    ~CallLanguageScope();
    CallLanguageScope(const CallLanguageScope&) = delete;
    CallLanguageScope& operator=(const CallLanguageScope&) = delete;

private:
    Session& session_;
    bool active_ = false;
};

// The design report as the code running now reads it: the window's, or
// within a call in another language the call's, made in its language the
// first time it is read after the call's derived data was made. Whatever a
// call answers from the report reads it here.
const std::vector<BilanFinding>& design_findings(Session& session);

// Records the project in the undo history; when a step was recorded, the edit
// counter advances, the derived data is refreshed and the first items of an
// empty project are framed (`frame_first_items`). Whether a step was recorded.
bool commit_edit(Session& session);

// Whether the project holds no cabinet and no free panel: the 3-D view then
// frames nothing, and its camera stays where a new project left it, its eye
// a metre from the origin at floor height.
bool holds_nothing_to_frame(const Project& project);

// After a change of a project that `held_nothing` to frame: when it now
// holds items, and has no room, the 3-D view is framed on all of them
// (`frame_all_items`), which would otherwise stand right before the eye or
// out of sight.
void frame_first_items(Session& session, bool held_nothing);

// Undo and redo of the open project; when a step was restored, the edit
// counter advances, the derived data is refreshed and the assistant's status
// cleared. Whether a step was restored.
bool undo_edit(Session& session);
bool redo_edit(Session& session);
// A command refused after its change was committed takes it back: the
// project and its undo history are as they were before, redo steps included,
// then as after an undo. Whether there was a change to take back.
bool take_back_edit(Session& session);

// The open project differs from its saved copy, or a change the comparison
// does not catch was made.
bool has_unsaved_changes(const Session& session);

// Unsaved changes, or a number being typed (`number_typed`): what another
// project replacing the open one without a question would lose.
bool replacing_loses_work(const Session& session);

// `has_unsaved_changes` while the open project is its last recorded state,
// as it is after the frame's recording (`commit_edit`) until something edits
// it in place again: the window's title and menu bar ask it several times a
// frame. The recorded state is compared with the saved copy only when either
// changed since the last comparison (a change recorded, undone or redone,
// another project, a save).
bool recorded_unsaved_changes(Session& session);

// The open project as it stands becomes its saved copy.
void keep_as_saved(Session& session);

// "Meuble modifié par l'assistant IA.", or "Meuble modifié par l'extension
// {}." with the name in `tool_caller`, in the current language.
std::string cabinet_change_status(const Session& session);

// Credits the tools' changes to the named extension while it lives; the
// assistant again afterwards.
class ToolCallerScope {
public:
    ToolCallerScope(Session& session, std::string extension_name);
    ~ToolCallerScope();
    ToolCallerScope(const ToolCallerScope&) = delete;
    ToolCallerScope& operator=(const ToolCallerScope&) = delete;

private:
    Session& session_;
    std::string before_;
};

// The status line reads "Prêt." again when it still shows the last change
// credited to the assistant or an extension.
void clear_assistant_status(Session& session);

// The steps that lengths are rounded to, on screen and in the documents
// (`dim_step`) and in the DXF files (`cnc_step`), as the user or the
// assistant chose them: taken from now on and saved, and the revision
// advanced so that every list and drawing shown at the former steps is made
// again.
void use_display_steps(Session& session, DimStep dim_step, CncStep cnc_step);

// Posts a translated notice of that kind.
void notify(Session& session, std::string text, NoticeKind kind = NoticeKind::success);

// Writes a translated message of that kind on the status line; the kind of
// the status line's present text.
void set_status(Session& session, std::string text, NoticeKind kind);
NoticeKind status_kind(const Session& session);
// The same, and the notice posted as well: the status line is shown as a
// notice only when its text changes, and an action done again must be told
// again.
void announce(Session& session, std::string text, NoticeKind kind);

// The id of the cabinets a command acts on: the selection when it is a
// cabinet, with the multi-selection when that is in force; in that order,
// each once, only ids the project holds.
std::vector<std::uint32_t> selected_cabinet_ids(const Session& session);

// Nothing selected: no item, zone, part, nor a selection of several cabinets.
void clear_selection(Session& session);
// The item `id` alone is the selection: no zone or part of it, and no
// selection of several cabinets, which would otherwise come back in force
// when its first is chosen again.
void select_alone(Session& session, std::uint32_t id);

}  // namespace vq

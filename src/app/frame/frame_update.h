#pragma once
// The application's work of one frame, on the interface thread, before the
// window draws: what arrived from other threads is taken in, pending files
// are opened, and the automatic backup is written when due. Later parts of
// the program add their per-frame steps here, in the order they must run.

#include <cstdint>

namespace vq {

struct App;

// One frame's work, at `now` (monotonic seconds):
// 1. what the previous frame's panels changed in the project is recorded in
//    the undo history (`commit_edit`);
// 1b. a nesting job's result that arrived is taken (`poll_nesting_job`), and
//     a model file read off the interface thread (`take_model_reading`);
// 2. the files later launches handed over are queued in `files_to_open`,
//    and the window is asked to come to the front when a launch asked;
//    while project files would wait for the question about unsaved work,
//    the files of other kinds among them open at once;
// 3. the tasks other threads posted run, in order;
// 4. pending files are opened (the session's `open_files_to_open`, which asks
//    first when they would replace unsaved work, or the hook);
// 5. the MCP server (`run_mcp_server`);
// 6. the automatic backup;
// 7. the user guide follows the interface language and the open project.
void frame_update(App& app, double now);

// Step 2 alone.
void take_instance_inbox(App& app);
// Step 3 alone.
void run_interface_work(App& app);

// The window's last look at the files later launches handed over, once its
// close is decided: the instance server stops, so that no launch hands it
// anything more (a later one then waits to go on as the first instance),
// and what arrived is taken. Whether files wait to be opened and nothing
// unsaved would be left behind for them: the window then goes on to open
// them instead of ending, a later launch having left them to it alone.
// Files handed over since `files_handed_over` was `handed_over_before`, and
// opened already, count too: a close that reaches the window together with
// a hand-over, or just after, was asked before the launch was seen. A
// close that leaves unsaved work (a second close while the question is
// asked) ends all the same.
bool files_left_to_open_at_close(App& app, std::uint64_t handed_over_before);

// Step 5 alone: when the settings want the server on and it neither runs nor
// failed to start, it is started (in a window beside the first one, which
// alone serves assistants, the reason is kept in `last_error` instead); then,
// while it runs, the tool calls its connections handed over run through the
// dispatcher.
void run_mcp_server(App& app);

// Writes an automatic backup copy of the open project when the window has a
// backup folder, the project changed since the last copy and at least 45 s
// have passed since it (or since the start). Whether a copy was attempted;
// a failed copy is tried again 45 s later.
bool run_automatic_backup(App& app, double now);

// Step 7 alone: the guide is built again, at its first chapter with an empty
// search, when the interface language changed or another project became the
// open one since it was built. Whether it was built again.
bool keep_user_guide_current(App& app);

// How long the window may sleep without input before the frame update has
// work of its own to do (notices waiting for the board, the next automatic
// backup, the progress of a running nesting job); a large number when none.
double seconds_until_frame_work(const App& app, double now);

}  // namespace vq

#pragma once
// The application's work of one frame, on the interface thread, before the
// window draws: what arrived from other threads is taken in, pending files
// are opened, and the automatic backup is written when due. Later parts of
// the program add their per-frame steps here, in the order their Parts give.

#include <filesystem>

namespace vq {

struct App;

// One frame's work, at `now` (monotonic seconds):
// 1. the files later launches handed over are queued in `files_to_open`,
//    and the window is asked to come to the front when a launch asked;
// 2. the tasks other threads posted run, in order;
// 3. pending files are opened (`open_files_to_open`, or the hook);
// 4. the automatic backup.
void frame_update(App& app, double now);

// Step 1 alone.
void take_instance_inbox(App& app);
// Step 2 alone.
void run_interface_work(App& app);

// Whether the path names a project file by its extension: ".quorde", or the
// former product's ".gwproj" (letter case does not count).
bool is_project_file(const std::filesystem::path& path);

// The plain opener: each project file replaces the open project (recorded
// among the recent projects); a file that does not open, and a file of
// another kind, gives a notice. Empties `files_to_open`.
void open_files_to_open(App& app);

// Writes an automatic backup copy of the open project when the window has a
// backup folder, the project changed since the last copy and at least 45 s
// have passed since it (or since the start). Whether a copy was attempted;
// a failed copy is tried again 45 s later.
bool run_automatic_backup(App& app, double now);

// How long the window may sleep without input before the frame update has
// work of its own to do (the next automatic backup); a large number when none.
double seconds_until_frame_work(const App& app, double now);

}  // namespace vq

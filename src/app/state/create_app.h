#pragma once
// The construction of the application state when the window opens.

#include <cstdint>

#include "app/shell/startup.h"

namespace vq {

struct App;

// Builds the application state in one pass, at `now` (monotonic seconds) and
// `now_ms` (milliseconds since 1970): the shell's share (settings applied,
// start-up files queued, the missing ones noticed); the language of VQ_LANG
// when it names one; in the first window of a normal start the session
// marker read and rewritten, with the recovery offer of an interrupted
// session and the legacy recovery file adopted; the start-up project (the
// demonstration of VQ_DEMO, the demonstration kitchen in screenshot mode,
// else a new empty project of the settings) made the open one; then, in the
// first window of a normal start, the folder migration plan, the file
// association prompt, the welcome screen and the marker of a program that
// has started before. Never fails: a file problem leaves the default.
void create_app(App& app, const StartupValues& start, double now, std::uint64_t now_ms);

}  // namespace vq

#pragma once
// Crash reports. When the process dies of a fault (invalid memory access,
// bus error, illegal instruction, arithmetic fault), aborts, or ends on an
// exception that nothing caught, the hook writes a report before the
// previous handler runs:
//
//     Corvalinde 2.4.0-beta.2
//     Fil : instance-pipe
//     signal SIGSEGV (accès mémoire invalide) à l'adresse 0x0
//
//     <one line per frame of the backtrace>
//
// into "erreur-<milliseconds since 1970>.txt" of the report folder, created
// with its parents when missing. Every failure on the way is ignored: the
// report never raises a second fault. Reports are written with system calls
// only, as a signal handler must.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vq {

// Installs the handlers of the fatal signals and of std::terminate, keeping
// those installed before for after the report. `first_line` opens every
// report. Called once, early, on the main thread.
void install_crash_hook(std::string_view first_line);

// The folder reports go to; no report is written until one is set.
void set_crash_report_folder(const std::filesystem::path& folder);

// Writes the report of an internal failure described by `message` now, from
// ordinary code that is about to end the process; the signal that follows
// then writes no second report. The file written, or none.
std::optional<std::filesystem::path> write_crash_report(std::string_view message);

// The calling thread's name as reports give it: "main" on the main thread,
// "sans nom" on a thread that was never given a name of its own.
std::string crash_thread_name();

}  // namespace vq

#pragma once
// Scripted screenshots and renders: in screenshot mode, environment
// variables put the program into a chosen state without touching the
// interface (theme, user level, central view, an open window, a selection,
// the camera, an imported decor model), or render one photo of the open
// project into a file and end the program.
//
// The variables, applied in this order: VQ_THEME, VQ_NIVEAU, VQ_TAB,
// VQ_WINDOW (with VQ_GUIDE), VQ_MOVE, VQ_IMPORT (with VQ_IMPORT_ADD and
// VQ_IMPORT_HEIGHT), VQ_RENDER_OUT (with VQ_VIEW, VQ_RENDER_LIGHT,
// VQ_RENDER_SPP, VQ_RT_SOFT; nothing below is applied then), VQ_ISOLATE,
// VQ_CAB, VQ_TEXFILE, VQ_APPL, VQ_ZONE, VQ_PANEL, VQ_EXPLODE, VQ_VIEW,
// VQ_ZOOM. Every failure is silent but the render's.

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace vq {

struct App;

// A variable's raw value; none when it is not set.
using EnvironmentReader = std::function<std::optional<std::string>(const char* name)>;

// The process environment.
std::optional<std::string> process_environment(const char* name);

// Applies the variables that are set. With VQ_RENDER_OUT the photo is
// rendered on this thread, its line written to `out`, and the exit code the
// program must end with at once is returned; otherwise none.
std::optional<int> apply_env_automation(App& app, const EnvironmentReader& environment, std::ostream& out);

// Applies the variables of the process environment; after a scripted render
// the program ends here, with its exit code, without its usual end.
void run_env_automation(App& app);

// The whole-number reading of the variables: decimal digits only with one
// optional leading "+", at most 4294967295.
std::optional<std::uint32_t> parse_whole_number(const std::string& text);

// The decimal reading: a number with a point, an optional sign and exponent,
// "inf" and "NaN" included; no spaces.
std::optional<double> parse_decimal(const std::string& text);

}  // namespace vq

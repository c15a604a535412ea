#pragma once
// The extension command's windows and the notice board: the running
// command's status window with its stop button, the parameter dialog of a
// command waiting for its values, and the stack of notices at the lower
// right corner.

#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace vq {

struct App;
struct Manifest;
struct ParamDef;

// Draws, in this frame: the notices, the status window while a command
// runs, the parameter dialog while a command waits for its values (its
// "▶ Exécuter" starts the command, "Annuler" or the close box drops it).
void draw_extension_windows(App& app, double now);
// Modal: drawn after every other window of the frame, since a window that
// first appears after a modal opened in the same frame trips the toolkit.
void draw_extension_install_prompt(App& app);

namespace extension_windows_detail {
// The parameter dialog's rows, one a parameter, each editing its value in
// `values` (its default put there when missing).
void parameter_fields(const std::vector<ParamDef>& params, const Manifest& manifest, nlohmann::json& values);
}  // namespace extension_windows_detail

}  // namespace vq

#pragma once
// The extensions window (installed extensions and built-in examples with
// their actions, the toolbar, the log) and the creation form of a new
// extension, each drawn while its state says so.

#include <string>
#include <string_view>

namespace vq {

struct App;

void draw_extensions_window(App& app);
void draw_extension_form(App& app);

// "v1.2 · author", "—" for an empty author.
std::string extension_version_line(std::string_view version, std::string_view author);

}  // namespace vq

#pragma once
// The materials window's "Importer / exporter" menu and its one import
// preview: library files and CSV tables are read into the preview, where
// the user chooses the rate, same-name rule, hardware and machining prices,
// sees what the merge would do and confirms or cancels.

#include <cstdint>

#include "app/state/materials_actions.h"

namespace vq {

struct App;
struct MaterialsWindowState;

// Takes a library file waiting in `pending_library_import`, then draws the
// menu button.
void import_export_button(App& app, MaterialsWindowState& state);

// Opens the preview of a library file, or puts the reason into `message`.
void open_library_preview(MaterialsWindowState& state, Currency project_currency, const std::filesystem::path& path);

// Opens the preview of a CSV table of panels (`edges` false) or edge bands.
void open_csv_preview(MaterialsWindowState& state, const MaterialLibrary& library, const std::filesystem::path& path,
                      bool edges);

// The preview's group; `imported` or `cancelled` is set by its buttons.
// `preview_number` tells the window's successive previews apart.
void import_preview_panel(ImportPreview& preview, MaterialLibrary& library, std::string& message,
                          std::optional<UsageCache>& usage_cache, bool& imported, bool& cancelled,
                          std::uint64_t preview_number = 0);

}  // namespace vq

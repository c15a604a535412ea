#pragma once
// The windows that close the road of an export: the export-finished notice
// (10 s after a write, bottom right), the print window "Imprimer", and the
// window "Usinages à faire à la main" the DXF export waits on. Also the
// notice of a new export message, and the return of the documents window's
// working choices to their defaults when another project is opened.

#include <filesystem>
#include <optional>

namespace vq {

struct App;

// The path of the last export with "Copier le chemin" and the buttons that
// open its folder or the file; nothing without a last export. A button that
// would run past the edge of the content region goes on to the next line,
// and the field narrows to a region narrower than it.
void last_export_row(App& app);

// Whether the export-finished notice shows at `now` (monotonic seconds): a
// write at most 10 s ago, not closed.
bool export_notice_due(const App& app, double now);

// Draws the three windows while they apply; `now` is monotonic seconds.
void show_export_windows(App& app, double now);

// The top edge (screen y) of the export-finished notice when the last frame
// showed it, for what else stands in the window's bottom right corner.
std::optional<float> export_notice_top();

}  // namespace vq

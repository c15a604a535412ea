#pragma once
// The window "Suivi de fabrication": the progress of each production step
// over every piece of the project, the filter and the CSV export, and the
// table in which steps are ticked piece by piece or for all shown pieces at
// once. The ticks asked in a frame are applied to the project after the
// table; the frame's end records them in the undo history.

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "app/state/workshop_actions.h"
#include "materials/piece_list.h"

namespace vq {

struct App;

// One progress row: the step's name, then a bar "{done} / {total}".
void production_step_progress(ProductionStep step, std::size_t done, std::size_t total);
// "Filtre :", the filter field and "Exporter le suivi (CSV)…".
void tracking_filter_export_row(App& app);
// The widest code (in the monospace font), cabinet, piece name and
// dimensions of the shown pieces, in the current font.
using TrackingTextWidths = std::array<float, 4>;
TrackingTextWidths tracking_text_widths(std::span<const TrackedPiece> shown);
// The header (with a button per step that ticks or unticks every shown
// piece) and one row per shown piece in sight, the columns as wide as
// `widths` asks; the changes asked are appended.
void tracking_table_rows(std::span<const TrackedPiece> shown, const TrackingTextWidths& widths,
                         std::vector<TrackingChange>& changes);
// The striped grid around those rows.
void piece_tracking_grid(std::span<const TrackedPiece> shown, const TrackingTextWidths& widths,
                         std::vector<TrackingChange>& changes);

// The body, and the window while `show_tracking` is set.
void production_tracking_window(App& app);
void show_production_tracking_window(App& app);

}  // namespace vq

#pragma once
// What the offcut and production tracking windows do to the open project and
// to their message line, without a window: the offcut stock (totals, adding
// by hand, the workshop's stock file), the offcuts of a cutting plan (kept
// ones put in stock, used ones taken out) and the ticks of production
// tracking with their CSV export. The project is changed in place; the
// frame's end records it in the undo history like any other edit.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "materials/piece_list.h"
#include "model/nesting_result.h"
#include "model/nesting_settings.h"
#include "nesting/offcut_list.h"

namespace vq {

struct App;

// "{} chute(s), {} m²": the number of offcuts and their area to the hundredth.
std::string offcut_stock_totals(std::span<const Offcut> stock);
// "{} × {}": the offcut's sides to the whole millimetre.
std::string offcut_dimensions_text(const Offcut& offcut);

// "Ajouter": the form's offcut admitted into the project's stock with the
// project's name as origin; `stock_message` says which number it got, or why
// it was refused. The form keeps its values.
void add_form_offcut(App& app);
// "Enregistrer comme stock de l'atelier": the message of the save.
void save_workshop_stock(App& app);
// "Reprendre le stock de l'atelier": the project's stock replaced by the
// file's, and the message line cleared; a file that cannot be read leaves
// the stock and says why.
void take_back_workshop_stock(App& app);

// The ticks belong to one material: showing another one clears them.
void keep_offcut_ticks_for(App& app, const std::string& material);
// "Mettre au stock": the ticked offcuts of `offered` admitted with the typed
// location and the project's name; the ticks cleared; a notice with the
// number admitted. Gives that number.
std::size_t put_kept_offcuts_in_stock(App& app, std::span<const UsableOffcut> offered);
// "Chute n° {} — {} × {} mm{} : pièces {}" of a stock offcut a plan used.
std::string used_offcut_line(const OffcutUse& use);
// "Débit fait": every stock offcut used by any plan of the result taken out,
// with a notice of how many went.
std::size_t remove_used_offcuts_from_stock(App& app);

// One change asked in the tracking table.
struct TrackingChange {
    std::string code;
    ProductionStep step = ProductionStep::Cut;
    bool value = false;

    bool operator==(const TrackingChange&) const = default;
};

// Every piece of the open project with its tracking state.
std::vector<TrackedPiece> tracked_pieces(const App& app);

// The pieces as `tracked_pieces` gives them, their step counts and those the
// filter shows (`filter_tracked_pieces`), kept between the frames of the
// tracking window: made again only after a refresh of the derived data
// (`derived_revision`) or when the tracking itself differs (a tick is applied
// to the project before it is recorded), the shown ones also when the filter
// changes. A large project has thousands of pieces.
struct TrackedPiecesCache {
    std::optional<std::uint64_t> made_for;  // the derived revision of `pieces`
    Suivi suivi;                            // the tracking `pieces` were made with
    std::vector<TrackedPiece> pieces;
    std::array<StepProgress, 4> progress{};
    std::optional<std::string> filter;  // the filter `shown` was made with
    std::vector<TrackedPiece> shown;
    std::uint64_t times_made = 0;
    std::uint64_t shown_made = 0;  // a number of its own each time `shown` is made again, in any cache
};
// Brings `cache` in step with the open project and `tracking_filter`.
const TrackedPiecesCache& tracked_pieces(const App& app, TrackedPiecesCache& cache);
// A step's header button: the same value for every shown piece.
std::vector<TrackingChange> header_step_changes(std::span<const TrackedPiece> shown, ProductionStep step);
// Applied in order to the project's tracking.
void apply_tracking_changes(App& app, std::span<const TrackingChange> changes);
// Writes the tracking of every piece to `path` (whole or not at all);
// `stock_message` says where, or why not, and a notice repeats it.
void export_tracking_csv(App& app, const std::filesystem::path& path);

}  // namespace vq

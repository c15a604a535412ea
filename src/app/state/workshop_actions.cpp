#include "app/state/workshop_actions.h"

#include <cmath>

#include "app/shell/document_exports.h"
#include "app/shell/workshop_stock.h"
#include "app/state/app.h"
#include "export/documents/machining_key.h"
#include "format/language.h"
#include "format/number.h"
#include "format/text_ops.h"
#include "i18n/placeholders.h"
#include "materials/offcut_stock.h"
#include "materials/production_tracking.h"

namespace vq {

namespace workshop_actions {

std::string whole_mm(double v) { return format_number(std::round(v)); }

}  // namespace workshop_actions

std::string offcut_stock_totals(std::span<const Offcut> stock) {
    double area = 0;
    for (const Offcut& offcut : stock) area += offcut.length * offcut.width / 1'000'000;
    return translate_and_fill("{} chute(s), {} m²",
                              {std::to_string(stock.size()), format_number(std::round(area * 100) / 100)});
}

std::string offcut_dimensions_text(const Offcut& offcut) {
    return workshop_actions::whole_mm(offcut.length) + " × " + workshop_actions::whole_mm(offcut.width);
}

void add_form_offcut(App& app) {
    const auto admitted = admit_offcut(app.project.nesting.stock, app.offcut_form_material, app.offcut_form_length,
                                       app.offcut_form_width, app.offcut_form_location, app.project.name);
    app.stock_message =
        admitted ? translate_and_fill("Chute n° {} ajoutée", {std::to_string(*admitted)}) : admitted.error();
}

void save_workshop_stock(App& app) { app.stock_message = save_offcut_stock(app.project.nesting.stock); }

void take_back_workshop_stock(App& app) {
    // A message left from an earlier click (a file that could not be read)
    // would tell of a stock kept that was just replaced.
    std::optional<std::string> refused = take_workshop_stock(app.project);
    app.stock_message = refused ? std::move(*refused) : std::string();
}

void keep_offcut_ticks_for(App& app, const std::string& material) {
    if (app.kept_offcuts_material == material) return;
    app.kept_offcuts.clear();
    app.kept_offcuts_material = material;
}

std::size_t put_kept_offcuts_in_stock(App& app, std::span<const UsableOffcut> offered) {
    const std::string location = app.offcut_location;
    const std::string origin = app.project.name;
    const std::set<std::size_t> ticked = std::move(app.kept_offcuts);
    app.kept_offcuts.clear();
    std::size_t admitted = 0;
    for (const std::size_t position : ticked) {
        if (position >= offered.size()) continue;
        const UsableOffcut& offcut = offered[position];
        if (admit_offcut(app.project.nesting.stock, offcut.material, offcut.width, offcut.height, location, origin))
            ++admitted;
    }
    notify(app, translate_and_fill("{} chute(s) mises au stock", {std::to_string(admitted)}));
    return admitted;
}

std::string used_offcut_line(const OffcutUse& use) {
    std::vector<std::string> marks;
    for (const PlacedPart& part : use.layout.parts) marks.push_back(part.label);
    dedup_strings(marks);
    return translate_and_fill("Chute n° {} — {} × {} mm{} : pièces {}",
                              {std::to_string(use.offcut_id), workshop_actions::whole_mm(use.length),
                               workshop_actions::whole_mm(use.width),
                               use.location.empty() ? std::string() : " (" + use.location + ")",
                               join_with_separator(marks, ", ")});
}

std::size_t remove_used_offcuts_from_stock(App& app) {
    std::size_t removed = 0;
    if (app.nesting_result) removed = remove_used_offcuts(app.project.nesting.stock, *app.nesting_result);
    notify(app, translate_and_fill("{} chute(s) retirées du stock", {std::to_string(removed)}));
    return removed;
}

std::vector<TrackedPiece> tracked_pieces(const App& app) {
    return list_individual_pieces(app.project, app.cut_list_rows);
}

const TrackedPiecesCache& tracked_pieces(const App& app, TrackedPiecesCache& cache) {
    if (cache.made_for != app.derived_revision || cache.suivi != app.project.suivi) {
        cache.pieces = tracked_pieces(app);
        cache.progress = count_production_progress(cache.pieces);
        cache.made_for = app.derived_revision;
        cache.suivi = app.project.suivi;
        cache.filter.reset();
        ++cache.times_made;
    }
    if (cache.filter != app.tracking_filter) {
        cache.shown = filter_tracked_pieces(cache.pieces, app.tracking_filter);
        cache.filter = app.tracking_filter;
        // Numbered across every cache, so that what is kept for one making
        // is never taken for another's.
        static std::uint64_t makings = 0;
        cache.shown_made = ++makings;
    }
    return cache;
}

std::vector<TrackingChange> header_step_changes(std::span<const TrackedPiece> shown, ProductionStep step) {
    const bool value = header_step_value(shown, step);
    std::vector<TrackingChange> changes;
    for (const TrackedPiece& piece : shown) changes.push_back({piece.code, step, value});
    return changes;
}

void apply_tracking_changes(App& app, std::span<const TrackingChange> changes) {
    for (const TrackingChange& change : changes) set_piece_step(app.project.suivi, change.code, change.step, change.value);
}

void export_tracking_csv(App& app, const std::filesystem::path& path) {
    const CoreResult<void> written = write_file_atomic(path, tracking_csv_text(tracked_pieces(app)));
    app.stock_message = written ? translate_and_fill("Suivi exporté : {}", {path.string()})
                                : translate_and_fill("Export impossible : {}", {write_error_text(written.error())});
    notify(app, app.stock_message, written ? NoticeKind::success : NoticeKind::failure);
}

}  // namespace vq

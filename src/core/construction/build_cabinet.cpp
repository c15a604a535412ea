// The order of work of building one cabinet.

#include "construction/build_cabinet.h"

#include "construction/free_part_helpers.h"

#include <algorithm>
#include <cmath>

#include "construction/construction_steps.h"
#include "construction/fittings.h"
#include "construction/part_making.h"
#include "materials/edge_band_warnings.h"

namespace vq {

namespace {

// Warnings do not count, so they never hold back a building step.
bool has_error(const BuildState& state) {
    return std::any_of(state.warnings.begin(), state.warnings.end(),
                       [](const BilanFinding& f) { return f.level == BilanLevel::Error; });
}

double shelf_side_play(const Cabinet& cabinet, const MaterialLibrary& library) {
    // The cabinet's own play wins over the library's. A finite value is held between 0 and 5, so 7
    // becomes 5; NaN or infinity becomes 1, since clamp would let NaN through.
    const double play = cabinet.separators.mobile_side_play.value_or(library.shelf_clearance);
    return std::isfinite(play) ? std::clamp(play, 0.0, 5.0) : 1.0;
}

}  // namespace

CabinetBuild build_cabinet(const Cabinet& cabinet, const MaterialLibrary& library, const BuildSettings& settings) {
    // Number texts of the messages follow the build's language, whatever the
    // thread's or the interface's language is meanwhile.
    const LanguageOverride language(settings.language);

    // The state keeps references to the cabinet and the library, so both must outlive it, and the
    // steps below fill it in order: back_front_face is handed the state with thickness, depth and
    // back already set.
    BuildState state(cabinet, library, settings);
    state.body_thickness = panel_thickness(library, cabinet.materials.body);
    state.inner_depth = carcass_depth(cabinet);
    state.back = effective_back(cabinet, library);
    // Fixed shelves, uprights and the interior start in front of the back
    // whatever the clearance says: a thicker back or a deeper setback than it
    // allows for would otherwise have them cut through it.
    state.rear_clearance = std::max(cabinet.separators.fixed_rear_clearance, back_front_face(state));
    state.rear_limit = state.rear_clearance;
    state.sliding_reserve = sliding_reserve(cabinet, library);

    for (std::string& text : edge_band_warnings(cabinet, library)) {
        add_finding(state, std::move(text), BilanLevel::Warning);
    }
    check_carcass(state);

    std::vector<HardwareLine> tally;
    std::vector<HandleMark> handles;
    // After an error in the checks so far nothing is built, yet the result is still returned with
    // its findings and no parts.
    if (!has_error(state)) {
        if (cabinet.corner) {
            build_corner_cabinet(state);
        } else {
            build_carcass(state);
            build_back(state);
            const double t = state.body_thickness;
            const SpaceBorder carcass{t, BorderKind::Carcass};
            // The space inside the panels: with width 600, height 800, plinth 100 and thickness
            // 19, x runs from 19 to 581 and y from 119 to 781.
            const ZoneSpace root{
                t,      cabinet.width - t, cabinet.plinth_elevation + t, cabinet.height - t, carcass, carcass, carcass,
                carcass};
            std::string prefix = "z";
            prefix += std::to_string(cabinet.root.id);
            divide_zone(state, cabinet.root, root, prefix);
        }
        if (cabinet.back_split && !state.parts.empty()) split_back(state);
        if (cabinet.back_grain_across) {
            // Runs after the split, so it sees the back parts as the split left them. Only grain 1
            // is turned; other values stay.
            for (BuiltPart& part : state.parts) {
                if (part.role == PartRole::Back && part.grain == 1) part.grain = 2;
            }
        }
        // Asked again because the building steps share the same findings list. On an error the
        // tally and handles stay empty, but the parts made so far are kept.
        if (!has_error(state)) {
            apply_fittings(state, tally);
            place_handles(state, tally, handles);
            // Joins the construction's own hardware to the tally that the fittings have started.
            for (const HardwareLine& line : state.hardware) add_hardware_count(tally, line.name, line.quantity);
            if (!cabinet.corner) check_shelf_spans(state);
        }
    }

    // The state's lists are moved out here, so nothing below may read them from the state.
    CabinetBuild build;
    build.name = cabinet.name;
    build.parts = std::move(state.parts);
    build.warnings = std::move(state.warnings);
    build.hardware = std::move(tally);
    build.handles = std::move(handles);
    build.rails = std::move(state.rails);
    build.position = {cabinet.placement.position.x, cabinet.placement.position.y, cabinet.placement.position.z};
    build.rotation_y_deg = cabinet.placement.rotation_y_deg;
    build.shelf_side_play = shelf_side_play(cabinet, library);
    build.cabinet_id = cabinet.id;
    // These checks run even after an error, on whatever parts exist, and need the parts and
    // warnings already moved into the result, where their findings are added.
    check_edge_thickness(build.parts, cabinet.id, library, build.warnings);
    check_sheet_fit(build, cabinet, library, settings);
    check_part_thickness(build.parts, cabinet.id, library.panels, build.warnings);
    return build;
}

CabinetBuild build_cabinet(const Cabinet& cabinet, const MaterialLibrary& library) {
    return build_cabinet(cabinet, library, current_build_settings());
}

}  // namespace vq

/*
 * Answers two assistant calls, one on the cut list and one on the material library, from the state
 * held in App. The cut-list call first passes its arguments through a chain of appliers that write
 * straight into the library, the project reference and the display steps; each returns an empty
 * optional to go on or a French message that stops the chain, after which library and reference
 * are put back. It then commits, turns app.cut_list_rows into JSON, takes one page and adds the
 * settings in force. The materials call only reads the library, filtering panels and then edges.
 * Both replies use keyed objects for full detail and positional cells otherwise, so row builders
 * and column lists must change together.
 */
#include "app/tools/cutlist_tools.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/settings.h"
#include "app/state/app.h"
#include "app/tools/argument_readers.h"
#include "app/tools/edit_steps.h"
#include "app/tools/table_replies.h"
#include "format/display_steps.h"
#include "format/lengths.h"
#include "format/unicode.h"
#include "hardware/drawer_box_fittings.h"
#include "i18n/json_errors.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "materials/material_labels.h"
#include "model/currency_code.h"
#include "model/domain_labels.h"
#include "model/hardware_json.h"
#include "model/material_library_json.h"
#include "nesting/cut_list.h"

namespace vq::mcp {

namespace cutlist_tools_detail {

using nlohmann::json;
using Failure = std::optional<std::string>;

std::string not_a_number(std::string_view key) { return fill_placeholders("« {} » doit être un nombre.", {key}); }

// A number replaces the field, null keeps it, anything else is refused.
Failure read_number(const json* value, std::string_view key, double& field) {
    if (value == nullptr || value->is_null()) return std::nullopt;
    // The type is tested before the write, so a refusal leaves field untouched. No range is
    // checked here.
    if (!value->is_number()) return not_a_number(key);
    field = value->get<double>();
    return std::nullopt;
}

// Shortest exact decimal form, without a trailing ".0".
std::string number_text(double value) {
    // The JSON writer gives a whole double a trailing ".0": 19 becomes "19.0" and is cut to "19",
    // while 12.5 stays "12.5".
    json number = value;
    std::string text = number.dump();
    if (text.ends_with(".0")) text.resize(text.size() - 2);
    return text;
}

// Only strings are read, so an unquoted 0.5 is passed over like an absent argument. The text must
// match exactly: "0.50" is refused.
Failure apply_dim_step(App& app, const json* value) {
    if (value == nullptr || !value->is_string()) return std::nullopt;
    const std::string& text = value->get_ref<const std::string&>();
    std::optional<DimStep> step;
    if (text == "0.5") step = DimStep::HalfMm;
    if (text == "0.1") step = DimStep::TenthMm;
    if (text == "1") step = DimStep::OneMm;
    if (!step) return fill_placeholders("dim_step « {} » : valeurs possibles 0.5, 0.1 ou 1.", {std::string_view(text)});
    // use_display_steps takes both steps at once, so the CNC step in force is handed back
    // unchanged.
    use_display_steps(app, *step, app.settings.cnc_step);
    return std::nullopt;
}

// Same rules as apply_dim_step: a value that is not a string is ignored, an unknown text is
// refused, and the other step is passed through as it stands.
Failure apply_cnc_step(App& app, const json* value) {
    if (value == nullptr || !value->is_string()) return std::nullopt;
    const std::string& text = value->get_ref<const std::string&>();
    std::optional<CncStep> step;
    if (text == "0.1") step = CncStep::TenthMm;
    if (text == "0.01") step = CncStep::HundredthMm;
    if (!step) return fill_placeholders("cnc_step « {} » : valeurs possibles 0.1 ou 0.01.", {std::string_view(text)});
    use_display_steps(app, app.settings.dim_step, *step);
    return std::nullopt;
}

// Writes each member as soon as it is read, so a bad "inner" is found after "front" has been
// stored; get_cutlist_tool undoes that by restoring the library. A non-boolean "auto" is ignored,
// whereas a non-numeric thickness is refused.
Failure apply_edge_matching(EdgeMatching& matching, const json* value) {
    if (value == nullptr || !value->is_object()) return std::nullopt;
    if (const json* automatic = member_of(*value, "auto"); automatic && automatic->is_boolean()) {
        matching.auto_match = automatic->get<bool>();
    }
    if (auto failure = read_number(member_of(*value, "front"), "front", matching.front)) return failure;
    if (auto failure = read_number(member_of(*value, "inner"), "inner", matching.inner)) return failure;
    return read_number(member_of(*value, "hidden"), "hidden", matching.hidden);
}

std::string json_reading_error(const JsonError& error) { return translate_json_error(error.message); }

// NaN fails the first test and infinity the second. It is used as a predicate over lists, where an
// empty list passes, so callers that need entries test for emptiness themselves.
bool positive_finite(double value) { return value > 0 && std::isfinite(value); }

// Checks one definition before it enters the library and reports the first group of values that
// fails. The hardware library is only read, to look up the runner the system names.
Failure check_drawer_system(const DrawerSystemDef& system, const HardwareLibrary& hardware) {
    const bool sizes = !system.lengths.empty() && !system.side_heights.empty() &&
                       std::ranges::all_of(system.lengths, positive_finite) &&
                       std::ranges::all_of(system.side_heights, positive_finite);
    // The negated comparisons also refuse NaN, which a plain "< 0 or > 40" would let through.
    // Trimming serves only the emptiness test: the name is kept with its outer spaces.
    if (std::string(trim_white_space(system.name)).empty() || !sizes || !(system.side_clearance >= 0) ||
        !(system.side_clearance <= 40)) {
        return fill_placeholders("Système de tiroir « {} » : nom non vide, jeu latéral de 0 à 40 mm (reçu {}), "
                                 "longueurs et hauteurs positives requises.",
                                 {system.name, number_text(system.side_clearance)});
    }
    const auto deduction = [](double d) { return d >= 0 && d <= 200; };
    // Both widths are deducted from the same interior width, so the larger deduction gives the
    // narrower part. With 500 mm inside, deductions of 75 for the bottom and 87 for the back give
    // 425 and 413, which passes; swapped, they are refused.
    if (!deduction(system.bottom_width_deduction) || !deduction(system.back_width_deduction) ||
        !deduction(system.bottom_length_deduction) || system.bottom_width_deduction > system.back_width_deduction) {
        return fill_placeholders(
            "Système de tiroir « {} » : déductions du coffre métal de 0 à 200 mm, dos au moins aussi étroit que le fond "
            "(reçu fond = intérieur − {}, dos = intérieur − {}, fond = coulisse − {}).",
            {system.name, number_text(system.bottom_width_deduction), number_text(system.back_width_deduction),
             number_text(system.bottom_length_deduction)});
    }
    // The runner is optional, and a system without one passes. A named runner must already be in
    // the library, because the system holds its name and not its definition; the refusal lists the
    // known names so the caller can pick one.
    if (system.runner && find_runner(hardware.runners, *system.runner) == nullptr) {
        std::string known;
        for (const RunnerDef& runner : hardware.runners) {
            if (!known.empty()) known += ", ";
            known += runner.name;
        }
        return fill_placeholders(
            "Système de tiroir « {} » : coulisse « {} » absente de la quincaillerie. Coulisses connues : {}.",
            {system.name, *system.runner, known});
    }
    if (const auto& u = system.undermount) {
        const double values[] = {u->notch_width, u->notch_height, u->hook_diameter, u->hook_depth,
                                 u->hook_edge, u->hook_height, u->under_bottom_clearance, u->top_clearance,
                                 u->screw_above_bottom, u->max_side_thickness};
        // Tested only when the system has undermount measures. All ten must be above 0 and at most
        // 80; the message quotes the first six.
        if (!std::ranges::all_of(values, [](double v) { return positive_finite(v) && v <= 80; })) {
            return fill_placeholders(
                "Système de tiroir « {} » : cotes de coulisse invisible de 0 à 80 mm (reçu encoche {} × {}, crochet "
                "Ø{} × {} à {} du côté et {} au-dessus de l'encoche).",
                {system.name, number_text(u->notch_width), number_text(u->notch_height), number_text(u->hook_diameter),
                 number_text(u->hook_depth), number_text(u->hook_edge), number_text(u->hook_height)});
        }
    }
    return std::nullopt;
}

// Merges by name: a system with a known name replaces the old definition whole, a new name is
// appended, and systems the call does not mention stay. Entries are stored as they pass, so a bad
// third one is found with the first two already in; the caller's saved library covers that.
Failure apply_drawer_systems(HardwareLibrary& hardware, const json* value) {
    if (value == nullptr) return std::nullopt;
    // The reader is given a copy because value points into the call's const arguments and is
    // tested again just below.
    auto systems = drawer_system_list_from_value(json(*value));
    // A value the reader accepts without its being an array is refused too, with a reason phrased
    // as a reader error so that translate_json_error can handle it.
    if (!systems || !value->is_array()) {
        const std::string reason = systems ? translate_json_error("invalid type: map, expected a sequence")
                                           : json_reading_error(systems.error());
        return fill_placeholders("drawer_systems invalide : {}. Attendu : [{\"name\", \"metal_box\", \"side_clearance\", "
                                 "\"length_deduction\", \"lengths\", \"side_heights\"}].",
                                 {reason});
    }
    for (DrawerSystemDef& system : *systems) {
        if (auto failure = check_drawer_system(system, hardware)) return failure;
        // The search runs again for each entry and sees those just added, so when one call gives
        // the same name twice, the later definition wins. The comparison is exact, including case.
        const auto same = std::ranges::find(hardware.drawer_systems, system.name, &DrawerSystemDef::name);
        if (same != hardware.drawer_systems.end()) {
            *same = std::move(system);
        } else {
            hardware.drawer_systems.push_back(std::move(system));
        }
    }
    return std::nullopt;
}

// The current table as JSON with the given members put over it.
json merged(json current, const json& given) {
    // Anything but an object leaves the current table as it was, so null changes nothing.
    if (given.is_object()) {
        // The merge is one level deep: a given "particle" replaces the whole list of particle
        // rows, while keys that are not given, such as "stiffener_factor", keep their present
        // value.
        for (const auto& [key, member_value] : given.items()) current[key] = member_value;
    }
    return current;
}

// An empty table passes, and so does a row without spans. The caller tests separately for the
// table that must have rows.
bool span_rows_sound(const std::vector<SpanRow>& rows) {
    return std::ranges::all_of(rows, [](const SpanRow& row) {
        return row.thickness > 0 && std::ranges::all_of(row.spans, positive_finite);
    });
}

Failure apply_shelf_spans(HardwareLibrary& hardware, const json* value) {
    if (value == nullptr) return std::nullopt;
    // The current table goes to JSON, takes the given members and is read back, so
    // {"stiffener_factor": 1.3} is a complete argument. The checks below therefore cover the
    // merged table and not just the given part.
    auto table = shelf_span_table_from_value(merged(shelf_span_table_to_value(hardware.shelf_spans), *value));
    if (!table) {
        return fill_placeholders("shelf_spans invalide : {}. Attendu : {\"particle\": [{\"thickness\": 19, \"spans\": "
                                 "[900, 850, 750]}], \"stiffener_factor\": 1.25, …}.",
                                 {json_reading_error(table.error())});
    }
    // Particle rows are required, while glass rows may be empty. Each comparison is false for NaN,
    // so such a value makes the table unsound.
    const bool sound = !table->particle.empty() && span_rows_sound(table->particle) && span_rows_sound(table->glass) &&
                       positive_finite(table->mdf_factor) && positive_finite(table->plywood_factor) &&
                       positive_finite(table->wood_factor) && table->stiffener_factor >= 1 && table->error_ratio >= 1 &&
                       table->deflection > 0;
    if (!sound) {
        return std::string("shelf_spans : lignes non vides, épaisseurs et portées positives, coefficients positifs, "
                           "raidisseur et seuil d'erreur ≥ 1, flèche > 0.");
    }
    // Assigned only once reading and checking have both succeeded, so the library never holds a
    // half-changed table.
    hardware.shelf_spans = std::move(*table);
    return std::nullopt;
}

// Follows the same route as apply_shelf_spans: merge over the current chart, read back, check,
// then replace in one assignment.
Failure apply_hinge_chart(HardwareLibrary& hardware, const json* value) {
    if (value == nullptr) return std::nullopt;
    auto chart = hinge_chart_from_value(merged(hinge_chart_to_value(hardware.hinge_chart), *value));
    if (!chart) {
        return fill_placeholders("hinge_chart invalide : {}. Attendu : {\"by_height\": [[900, 2], [1600, 3]], "
                                 "\"by_weight\": [[6, 2], [12, 3]], …}.",
                                 {json_reading_error(chart.error())});
    }
    const auto steps_sound = [](const std::vector<std::pair<double, std::uint32_t>>& steps) {
        // Each step pairs a limit with a hinge count, as in [900, 2] for a height. An empty list
        // is refused, and so is [900, 1], since two hinges are the minimum.
        return !steps.empty() && std::ranges::all_of(steps, [](const auto& step) {
            return positive_finite(step.first) && step.second >= 2;
        });
    };
    if (!steps_sound(chart->by_height) || !steps_sound(chart->by_weight) || !(chart->grid_pitch >= 0)) {
        return std::string("hinge_chart : paliers non vides, valeurs positives et au moins 2 charnières par palier ; "
                           "grid_pitch ≥ 0 (0 = sans calage).");
    }
    hardware.hinge_chart = std::move(*chart);
    return std::nullopt;
}

// Matches the exact name and returns the first hit, or null. The pointer leads into
// library.panels, so it must not be kept across a change to that vector.
PanelMaterial* named_panel(MaterialLibrary& library, const std::string& name) {
    const auto found = std::ranges::find(library.panels, name, &PanelMaterial::name);
    return found == library.panels.end() ? nullptr : &*found;
}

std::string missing_material(const std::string& name) {
    return fill_placeholders("Matériau « {} » introuvable dans la bibliothèque.", {name});
}

// The object maps panel names to depths. An unknown name stops the loop after earlier panels have
// been changed, which again relies on the caller restoring the library.
Failure apply_groove_depths(MaterialLibrary& library, const json* value) {
    if (value == nullptr || !value->is_object()) return std::nullopt;
    for (const auto& [name, depth] : value->items()) {  // in byte order of the keys
        PanelMaterial* panel = named_panel(library, name);
        if (panel == nullptr) return missing_material(name);
        // Whatever is not a number, null included, clears the panel's own depth, which leaves it
        // on the workshop value.
        if (!depth.is_number()) {
            panel->groove_depth.reset();
            continue;
        }
        const double d = depth.get<double>();
        // Both ends are excluded: on a 19 mm panel a depth of 8 passes, while 0 and 19 are
        // refused, as a groove that deep would cut right through.
        if (!(d > 0 && d < panel->thickness)) {
            return fill_placeholders("Rainure de {} mm dans « {} » ({} mm) : choisissez entre 1 et {} mm, ou null pour "
                                     "la valeur d'atelier.",
                                     {number_text(d), name, number_text(panel->thickness),
                                      number_text(std::max(panel->thickness - 1, 1.0))});
        }
        panel->groove_depth = d;
    }
    return std::nullopt;
}

Failure apply_recut_materials(MaterialLibrary& library, const json* value) {
    if (value == nullptr || !value->is_object()) return std::nullopt;
    for (const auto& [name, recut] : value->items()) {
        PanelMaterial* panel = named_panel(library, name);
        if (panel == nullptr) return missing_material(name);
        // Only true sets the flag; false, null and any other type clear it. Panels that are not
        // named keep theirs.
        panel->recut = recut.is_boolean() && recut.get<bool>();
    }
    return std::nullopt;
}

// Every settings argument in the tool's order; the first failure stops.
Failure apply_settings(App& app, const json& arguments) {
    // A reference, not a copy: the steps below write into the live project, which is why the
    // caller saves the library first.
    MaterialLibrary& library = app.project.library;
    if (auto f = apply_dim_step(app, member_of(arguments, "dim_step"))) return f;
    if (auto f = apply_cnc_step(app, member_of(arguments, "cnc_step"))) return f;
    if (auto f = read_number(member_of(arguments, "edge_trim"), "edge_trim", library.edge_trim)) return f;
    if (auto f = read_number(member_of(arguments, "recut_oversize"), "recut_oversize", library.recut_oversize)) return f;
    // The reference is stored trimmed, so a text made only of spaces clears it. A value that is
    // not a string is ignored.
    if (const json* reference = member_of(arguments, "project_reference"); reference && reference->is_string()) {
        app.project.info.reference = std::string(trim_white_space(reference->get_ref<const std::string&>()));
    }
    if (auto f = apply_edge_matching(library.edge_matching, member_of(arguments, "edge_matching"))) return f;
    if (auto f = read_number(member_of(arguments, "shelf_clearance"), "shelf_clearance", library.shelf_clearance)) return f;
    if (auto f = apply_drawer_systems(library.hardware, member_of(arguments, "drawer_systems"))) return f;
    if (auto f = apply_shelf_spans(library.hardware, member_of(arguments, "shelf_spans"))) return f;
    if (auto f = apply_hinge_chart(library.hardware, member_of(arguments, "hinge_chart"))) return f;
    if (auto f = apply_groove_depths(library, member_of(arguments, "groove_depths"))) return f;
    return apply_recut_materials(library, member_of(arguments, "recut_materials"));
}

// Values other than 1 and 2 read as "None". The material entries give the raw number instead.
const char* grain_name(std::uint8_t grain) {
    return grain == 1 ? "Length" : grain == 2 ? "Width" : "None";
}

// A side without a band gives null and not a gap, so the four edge cells keep their positions.
json band(const std::optional<std::string>& name) { return name ? json(*name) : json(nullptr); }

// Gives the same texts that apply_dim_step accepts, so a value read from a reply can be sent back
// unchanged.
std::string dim_step_text(DimStep step) {
    return step == DimStep::TenthMm ? "0.1" : step == DimStep::HalfMm ? "0.5" : "1";
}

// "#RRGGBB", each channel clamped to 0…1.
std::string colour_text(const Rgb& colour) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text = "#";
    for (const float channel : {colour.r, colour.g, colour.b}) {
        // NaN is caught first because clamp would pass it on, and converting NaN to int is
        // undefined behaviour.
        const double clamped = std::isnan(channel) ? 0.0 : std::clamp(static_cast<double>(channel), 0.0, 1.0);
        const int byte = static_cast<int>(std::round(clamped * 255.0));
        // The upper four bits give the first hex digit and the lower four the second: a channel of
        // 0.5 becomes 127.5, rounds to 128 and is written "80".
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// The short form has seven cells in the order of the columns in list_materials_tool: type, name,
// kind, thickness, price, sheet, grain.
json panel_entry(const PanelMaterial& panel, bool full) {
    const json sheet = json::array({number_or_null(panel.sheet[0]), number_or_null(panel.sheet[1])});
    if (!full) {
        return json::array({"panel", panel.name, panel_kind_keyword(panel.kind), number_or_null(panel.thickness),
                            number_or_null(panel.price_per_m2), sheet, panel.grain});
    }
    return {{"color", colour_text(panel.color)},
            {"density", number_or_null(panel.density)},
            {"finish", finish_keyword(panel.finish)},
            {"grain", panel.grain},
            {"kind", panel_kind_keyword(panel.kind)},
            {"moisture_resistant", panel.moisture_resistant},
            {"name", panel.name},
            {"opacity", number_or_null(panel.opacity)},
            {"price_per_m2", number_or_null(panel.price_per_m2)},
            {"recut", panel.recut},
            {"reference", panel.reference},
            {"sheet", sheet},
            {"supplier", panel.supplier},
            {"thickness", number_or_null(panel.thickness)},
            {"type", "panel"}};
}

json edge_entry(const EdgeMaterial& edge, bool full) {
    if (!full) {
        // The two closing nulls fill the sheet and grain columns, which edge bands do not have, so
        // that panels and edges fit one table.
        return json::array({"edge", edge.name, edge_kind_keyword(edge.kind), number_or_null(edge.thickness),
                            number_or_null(edge.price_per_m), nullptr, nullptr});
    }
    return {{"color", colour_text(edge.color)},
            {"kind", edge_kind_keyword(edge.kind)},
            {"name", edge.name},
            {"price_per_m", number_or_null(edge.price_per_m)},
            {"thickness", number_or_null(edge.thickness)},
            {"type", "edge"}};
}

// A loose filter: the folded text of a string argument.
std::optional<std::string> folded_filter(const json& arguments, std::string_view key) {
    // No filter is returned for a missing or non-string argument, and callers then let every entry
    // through on that criterion.
    const json* value = member_of(arguments, key);
    if (value == nullptr || !value->is_string()) return std::nullopt;
    return normalize_for_search(value->get_ref<const std::string&>());
}

bool matches_search(const std::optional<std::string>& search, std::string_view name, std::string_view reference) {
    if (!search) return true;
    // Both sides are folded the same way before the substring search, and a hit in either name or
    // reference is enough. An empty search text matches everything, because find returns 0 for it.
    return normalize_for_search(name).find(*search) != std::string::npos ||
           normalize_for_search(reference).find(*search) != std::string::npos;
}

}  // namespace cutlist_tools_detail

std::vector<nlohmann::json> cut_list_rows_json(std::span<const CutListRow> rows, bool full, bool exact) {
    using namespace cutlist_tools_detail;
    // One step rounds all the measures of a row, thickness and recut included. With exact, 563.347
    // gives 563.35; with a 0.5 mm step it gives 563.5.
    const double step = exact ? 0.01 : dim_step_mm(dimension_step());
    const auto length = [step](double value) { return number_or_null(round_to_step(value, step)); };
    std::vector<json> values;
    for (const CutListRow& row : rows) {
        if (row.excluded) continue;
        if (full) {
            values.push_back({{"cabinet", row.cabinet},
                              {"cut_length", length(row.cut_length)},
                              {"cut_width", length(row.cut_width)},
                              {"edges",
                               {{"bottom", band(row.edges.bas)},
                                {"left", band(row.edges.gauche)},
                                {"right", band(row.edges.droite)},
                                {"top", band(row.edges.haut)}}},
                              {"grain", grain_name(row.grain)},
                              {"length", length(row.length)},
                              {"material", row.material},
                              {"name", row.name},
                              {"number", row.mark},
                              {"quantity", row.quantity},
                              {"recut", length(row.recut_oversize)},
                              {"thickness", length(row.thickness)},
                              {"width", length(row.width)}});
        } else {
            // The edges go in as top, bottom, left, right, the order announced by the "edges_tblr"
            // column and by the units note. The recut allowance appears only in the full form.
            values.push_back(json::array({row.mark, row.name, length(row.length), length(row.width),
                                          length(row.cut_length), length(row.cut_width), length(row.thickness),
                                          row.quantity, grain_name(row.grain),
                                          json::array({band(row.edges.haut), band(row.edges.bas),
                                                       band(row.edges.gauche), band(row.edges.droite)}),
                                          row.material, row.cabinet}));
        }
    }
    return values;
}

ToolResult get_cutlist_tool(App& app, nlohmann::json& arguments) {
    using namespace cutlist_tools_detail;
    // A refused setting leaves the project as it was, those read before it included: they
    // would otherwise join whatever the next edit records.
    MaterialLibrary library_before = app.project.library;
    // Library and reference are the parts of the project that apply_settings writes. A new setting
    // stored elsewhere in the project needs its own saved copy here.
    std::string reference_before = app.project.info.reference;
    if (auto failure = apply_settings(app, arguments)) {
        app.project.library = std::move(library_before);
        app.project.info.reference = std::move(reference_before);
        return ToolResult::fail(std::move(*failure));
    }
    // Runs once, after all the settings have been accepted, so several changes in one call form a
    // single step. It also comes before the rows are read for the reply.
    commit_edit(app);
    const auto detail = detail_arg(arguments);
    // A refusal from here on concerns the reply only; the settings recorded above stay in force.
    if (!detail) return ToolResult::fail(detail.error());
    const bool full = *detail == DetailLevel::Full;
    const json* exact_value = member_of(arguments, "exact");
    const bool exact = exact_value != nullptr && exact_value->is_boolean() && exact_value->get<bool>();

    // Excluded rows are dropped before paging, so they take no place on a page.
    auto page = page_rows(cut_list_rows_json(app.cut_list_rows, full, exact), arguments, 50);
    if (!page) return ToolResult::fail(page.error());
    // Counts pieces, not lines, over the whole list and not just the page: rows of 4 and 2 plus an
    // excluded row of 3 give 6.
    std::uint64_t pieces = 0;
    for (const CutListRow& row : app.cut_list_rows) pieces += row.excluded ? 0 : row.quantity;

    const MaterialLibrary& library = app.project.library;
    json reply = {{"cnc_step", app.settings.cnc_step == CncStep::HundredthMm ? "0.01" : "0.1"},
                  {"dim_step", dim_step_text(app.settings.dim_step)},
                  {"edge_trim", number_or_null(library.edge_trim)},
                  {"page", std::move(page->page)},
                  {"recut_oversize", number_or_null(library.recut_oversize)},
                  {"total_pieces", pieces}};
    // The bulky tables are sent only for full detail or when the call names them, so a caller who
    // changes part of a table gets the merged result back.
    const auto echoed = [&](std::string_view key) { return full || member_of(arguments, key) != nullptr; };
    if (echoed("edge_matching")) reply["edge_matching"] = edge_matching_to_value(library.edge_matching);
    if (echoed("drawer_systems")) reply["drawer_systems"] = drawer_systems_to_value(library.hardware.drawer_systems);
    if (echoed("hinge_chart")) reply["hinge_chart"] = hinge_chart_to_value(library.hardware.hinge_chart);
    if (echoed("shelf_spans")) reply["shelf_spans"] = shelf_span_table_to_value(library.hardware.shelf_spans);
    if (full) {
        reply["lines"] = json(std::move(page->rows));
    } else {
        reply["lines"] = table_result({"mark", "name", "length", "width", "cut_length", "cut_width", "thickness",
                                       "quantity", "grain", "edges_tblr", "material", "cabinet"},
                                      std::move(page->rows));
        reply["units"] = translated(
            "mm ; length × width = cote finie chants compris, cut_length × cut_width = cote de débit ; "
            "edges_tblr = chants haut, bas, gauche, droite");
    }
    return tool_result_json(reply);
}

ToolResult list_materials_tool(App& app, nlohmann::json& arguments) {
    using namespace cutlist_tools_detail;
    const auto detail = detail_arg(arguments);
    if (!detail) return ToolResult::fail(detail.error());
    const bool full = *detail == DetailLevel::Full;
    const std::optional<std::string> search = folded_filter(arguments, "query");
    const std::optional<std::string> category = folded_filter(arguments, "category");

    const MaterialLibrary& library = app.project.library;
    std::vector<json> rows;
    for (const PanelMaterial& panel : library.panels) {
        if (panel.excluded || !matches_search(search, panel.name, panel.reference)) continue;
        // "panels" keeps every kind of panel, and a kind keyword keeps just that kind. Another
        // category, such as "edges", matches neither test and so drops all panels without a case
        // of its own. The argument is folded but the keyword is not, so a keyword must already be
        // in folded form to match.
        if (category && *category != "panels" && *category != panel_kind_keyword(panel.kind)) continue;
        rows.push_back(panel_entry(panel, full));
    }
    for (const EdgeMaterial& edge : library.edges) {
        if (!matches_search(search, edge.name, edge.reference)) continue;
        if (category && *category != "edges" && *category != edge_kind_keyword(edge.kind)) continue;
        rows.push_back(edge_entry(edge, full));
    }
    // Paging comes after panels and edges are joined, so one page can end with panels and begin
    // the edges.
    auto page = page_rows(std::move(rows), arguments, 60);
    if (!page) return ToolResult::fail(page.error());

    const PricingSettings& pricing = library.pricing;
    json reply = {{"currency", currency_code(pricing.currency)},
                  {"page", std::move(page->page)},
                  {"price_units", pricing.units == Units::Imperial ? "imperial" : "metric"},
                  {"region", pricing.region == MarketRegion::Usa ? "us" : "fr"},
                  {"vat_pct", number_or_null(pricing.vat_pct)}};
    if (full) {
        reply["materials"] = json(std::move(page->rows));
    } else {
        reply["materials"] = table_result({"type", "name", "kind", "thickness", "price", "sheet", "grain"},
                                          std::move(page->rows));
        // The single price column holds two units, per square metre for panels and per metre for
        // edges, so the short form has to say which applies. The full form has separate keys for
        // them.
        reply["price"] = translated("panel : prix au m², edge : prix au mètre");
    }
    return tool_result_json(reply);
}

}  // namespace vq::mcp

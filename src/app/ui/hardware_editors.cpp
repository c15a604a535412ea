/*
 * Draws the editors of the hardware catalogue and of the related project settings: hinges, shelf
 * pins, runners, drawer systems, handles, fasteners, hinge and shelf charts, kitchen distances.
 * The functions write values straight into the records passed to them, while renaming, duplicating
 * and removing an entry are only reported, for the caller to carry out. Fields hold no state of
 * their own: a text being typed is kept in the interface memory under the field's identifier, and
 * lists whose rows come and go are wrapped in rows_keyed_by_place. Identifiers therefore matter as
 * much as values here.
 */
#include "app/ui/hardware_editors.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <array>
#include <string_view>

#include "app/ui/flow_row.h"
#include "app/ui/inspector_rows.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/number_field.h"
#include "app/ui/overflow_row.h"
#include "app/ui/selection_rows.h"
#include "app/ui/text_field.h"
#include "app/ui/ui_memory.h"
#include "app/ui/ui_text.h"
#include "format/language.h"
#include "i18n/compound.h"
#include "model/hardware_defaults.h"

namespace vq {

namespace hardware_editors_detail {

constexpr float field_width = 90;

// The width request serves the next item only, so it is made again for each field. The result
// tells whether the value changed; most callers ignore it because the value is already written.
bool mm(const char* id, double& value, double min, double max) {
    ImGui::SetNextItemWidth(field_width);
    return drag_mm(id, value, min, max);
}

// A number whose unit the row's label names.
bool plain(const char* id, double& value, double min, double max, double speed = 1) {
    ImGui::SetNextItemWidth(field_width);
    const NumberFieldSpec spec{ParameterKind::Parameter, min, max, speed, 0, 2, {}};
    return number_field(id, value, spec).changed;
}

void price(const char* id, double& value, Currency currency) {
    ImGui::SetNextItemWidth(field_width);
    drag_hardware_value(id, value, currency);
}

void next() { row_next_cell(); }

// "✖" with its "Supprimer" hover text; whether it was clicked.
bool delete_button() {
    const bool clicked = ImGui::SmallButton("✖");
    hover_hint("Supprimer");
    return clicked;
}

// In the order of RuleKind: placement_rule_editor casts between the index and the kind, so the two
// must change together.
constexpr std::array<std::string_view, 4> rule_kinds{"Pas fixe", "Multiples du pas", "Distance maximale", "Unique"};
// In the order of HandleFinish, which both handle_finish_label and the combo of handle_rows use as
// an index.
constexpr std::array<std::string_view, 5> finishes{"Inox brossé", "Noir mat", "Laiton", "Chromé", "Aluminium anodisé"};

// Works for an enum of N values numbered from 0, in the order of the labels, and serves five
// finishes as well as two-way choices. A stored value outside the labels shows an empty face
// instead of reading past the array, and stays until an entry is chosen.
template <std::size_t N, typename Enum>
void two_way_combo(const char* id, Enum& value, const std::array<std::string_view, N>& labels) {
    const auto index = static_cast<std::size_t>(value);
    ImGui::SetNextItemWidth(170);
    if (begin_combo(id, index < N ? ui_text(labels[index]) : std::string())) {
        for (std::size_t i = 0; i < N; ++i) {
            if (selectable(ui_text(labels[i]).c_str(), i == index)) value = static_cast<Enum>(i);
        }
        ImGui::EndCombo();
    }
}

// The list is sorted in every frame: when the row whose `field` is being
// dragged moves from `before` to `after`, the drag goes on in that row's
// field instead of editing the row that took its place.
void keep_dragging(const char* field, std::optional<std::size_t> before, std::optional<std::size_t> after) {
    // Nothing to do when no row is dragged, when the dragged row is gone, or when it kept its
    // place.
    if (!before || !after || *before == *after) return;
    ImGui::PushID(static_cast<int>(*after));
    // Rebuilds the identifier the field will have in the next frame: the row's place, then the
    // field's name, under the identifiers already on the stack. It has to run inside
    // rows_keyed_by_place, where the rows themselves were drawn, or the identifier would match no
    // field.
    const ImGuiID moved = ImGui::GetID(field);
    ImGui::PopID();
    ImGui::SetActiveID(moved, ImGui::GetCurrentWindow());
}

// Edits pairs of a limit and a hinge count. The loop only notes a removal and the dragged row;
// finish_tier_list then takes these with the request for a new row, so the list keeps its size
// while its rows are being drawn.
void tier_list_editor(const char* id, std::vector<HingeTier>& tiers, double min, double max, bool millimetres) {
    rows_keyed_by_place(id, tiers.size(), [&] {
        std::optional<std::size_t> remove;
        std::optional<std::size_t> dragged;
        for (std::size_t i = 0; i < tiers.size(); ++i) {
            ImGui::PushID(static_cast<int>(i));
            if (millimetres) {
                mm("##limit", tiers[i].first, min, max);
            } else {
                plain("##limit", tiers[i].first, min, max);
            }
            // Asks about the last item drawn, so it must stay right after the limit field: one
            // line further down it would answer for the arrow or the count.
            if (ImGui::IsItemActive()) dragged = i;
            ImGui::SameLine();
            ImGui::TextUnformatted("→");
            ImGui::SameLine();
            ImGui::SetNextItemWidth(60);
            count_field("##count", tiers[i].second, 2, 20, ParameterKind::Hinges);
            ImGui::SameLine();
            if (delete_button()) remove = i;
            ImGui::PopID();
        }
        const bool add = ImGui::SmallButton(ui_text("+ palier").c_str());
        // The argument is evaluated first: the list is finished, and the place it returns for the
        // dragged row is compared with the place that row was drawn at.
        keep_dragging("##limit", dragged, finish_tier_list(tiers, remove, add, min, max, dragged));
    });
}

// Built like the tier list, with a thickness and its spans on each row. The thickness plays the
// part of the limit: it is the field whose drag is followed when the rows change places.
void span_rows_editor(const char* id, std::vector<SpanRow>& rows) {
    rows_keyed_by_place(id, rows.size(), [&] {
        std::optional<std::size_t> remove;
        std::optional<std::size_t> dragged;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            ImGui::PushID(static_cast<int>(i));
            mm("##thickness", rows[i].thickness, 1, 100);
            if (ImGui::IsItemActive()) dragged = i;
            ImGui::SameLine();
            ImGui::TextUnformatted("→");
            for (std::size_t s = 0; s < rows[i].spans.size(); ++s) {
                ImGui::SameLine();
                // The span fields of a row share one name, so their place is added to the row's
                // identifier to tell them apart.
                ImGui::PushID(static_cast<int>(s));
                mm("##span", rows[i].spans[s], 50, 5000);
                ImGui::PopID();
            }
            ImGui::SameLine();
            if (delete_button()) remove = i;
            ImGui::PopID();
        }
        const bool add = ImGui::SmallButton(ui_text("+ épaisseur").c_str());
        keep_dragging("##thickness", dragged, finish_span_rows(rows, remove, add, dragged));
    });
}

// The runner lengths and side heights of a drawer system: the typed text
// kept while the field has the focus, the list rewritten at each change.
void number_list_field(const char* id, std::size_t index, std::vector<double>& values) {
    ImGui::PushID(id);
    ImGui::PushID(static_cast<int>(index));
    // Computed under both the list's name and the entry's index, so each list of each drawer
    // system keeps its own typed text.
    const ImGuiID key = ImGui::GetID("##list");
    // The text being typed wins over the stored values. Without it, each frame would rewrite the
    // field from the list and undo a separator or a number that is only half typed.
    std::string text = stored_text(key).value_or(number_list_text(values));
    ImGui::SetNextItemWidth(220);
    if (text_field("##list", &text)) {
        // A text that cannot be read as a list leaves the last good values in place, and the field
        // keeps showing what was typed.
        if (std::optional<std::vector<double>> parsed = parse_number_list(text)) values = std::move(*parsed);
    }
    if (ImGui::IsItemActive()) {
        store_text(key, text);
    } else {
        // Once the field is left, the kept text is dropped and the list itself is shown again, in
        // its standard writing.
        forget_text(key);
    }
    ImGui::PopID();
    ImGui::PopID();
}

}  // namespace hardware_editors_detail

// Gives the rows fresh identifiers whenever their number has changed since the last drawing. Rows
// are identified by their place, so after the second of three is removed, the former third would
// otherwise inherit the second's focus or half-typed text. The change of count is noticed in the
// next frame, when 2 no longer equals the stored 3 and the counter goes up by one.
void rows_keyed_by_place(const char* id, std::size_t rows, const std::function<void()>& draw) {
    ImGuiStorage* storage = ImGui::GetStateStorage();
    const ImGuiID key = ImGui::GetID(id);
    // A second storage slot, derived from the first: `key` holds the counter and `drawn_key` the
    // number of rows last drawn.
    const ImGuiID drawn_key = ImHashStr("rows", 0, key);
    const int count = static_cast<int>(rows);
    // The current count serves as the default, so the first drawing does not pass for a change.
    if (storage->GetInt(drawn_key, count) != count) storage->SetInt(key, storage->GetInt(key) + 1);
    storage->SetInt(drawn_key, count);
    ImGui::PushID(id);
    ImGui::PushID(storage->GetInt(key));
    draw();
    ImGui::PopID();
    ImGui::PopID();
}

using namespace hardware_editors_detail;

// Returns the French source text, which the caller still has to translate. The finish must be one
// of the enumerators, as the index is not checked.
std::string_view handle_finish_label(HandleFinish finish) { return finishes[static_cast<std::size_t>(finish)]; }

// Returns the new name once, in the frame where the editing ends, and nothing in all other frames.
// The entry itself is not touched, so a half-typed name never reaches the catalogue.
std::optional<std::string> entry_name_field(const char* id, const std::string& name, float width) {
    const ImGuiID key = ImGui::GetID(id);
    // The name as the documents print it, in the interface language; only a
    // text the user changed renames the entry.
    const std::string shown = translate_compound(name, current_language());
    std::string text = stored_text(key).value_or(shown);
    ImGui::SetNextItemWidth(width);
    text_field(id, &text);
    if (ImGui::IsItemActive()) {
        store_text(key, text);
        return std::nullopt;
    }
    // Has to be read before the kept text is forgotten, because that text is the proof that the
    // field was being edited.
    const bool ended = ImGui::IsItemDeactivated() && stored_text(key).has_value();
    forget_text(key);
    // Both forms of the name count as unchanged. With an entry stored as "Charnière" and shown as
    // "Hinge", leaving either text in the field renames nothing, so merely visiting it does not
    // replace the stored name by its translation.
    if (ended && text != shown && text != name) return text;
    return std::nullopt;
}

// A click writes the entry's index into the requests and nothing else. The list must not change
// here, since the caller may still be going through it.
std::optional<std::string> entry_header_row(const std::string& name, std::size_t index, ListRequests& requests) {
    std::optional<std::string> renamed = entry_name_field("##name", name);
    ImGui::SameLine();
    if (ImGui::Button(ui_text("Dupliquer").c_str())) requests.duplicate = index;
    ImGui::SameLine();
    if (delete_button()) requests.remove = index;
    return renamed;
}

// The same row for an entry whose name cannot be edited here: the translated name is plain text,
// aligned to the height of the buttons beside it.
void entry_header_label_row(const std::string& name, std::size_t index, ListRequests& requests) {
    ImGui::AlignTextToFramePadding();
    strong_text(translate_compound(name, current_language()));
    ImGui::SameLine();
    if (ImGui::Button(ui_text("Dupliquer").c_str())) requests.duplicate = index;
    ImGui::SameLine();
    if (delete_button()) requests.remove = index;
}

// Draws the list of rule kinds, then the fields of the kind in force. The variant is examined
// after the list, so a kind chosen in this frame shows its own fields at once.
void placement_rule_editor(const char* id, PlacementRule& rule) {
    ImGui::PushID(id);
    ImGui::BeginGroup();
    const auto kind = static_cast<std::size_t>(rule_kind(rule));
    ImGui::SetNextItemWidth(170);
    if (begin_combo("##rule", ui_text(rule_kinds[kind]))) {
        for (std::size_t i = 0; i < rule_kinds.size(); ++i) {
            if (selectable(ui_text(rule_kinds[i]).c_str(), i == kind)) {
                choose_rule_kind(rule, static_cast<RuleKind>(i));
            }
        }
        ImGui::EndCombo();
    }
    hover_hint("Répartition");
    const auto label = [](std::string_view french) {
        ImGui::TextUnformatted(ui_text(french).c_str());
        ImGui::SameLine();
        name_fields_here(ui_text(french));
    };
    // Hides the wider `mm` of this file's helpers. Its width of 70 is the one given to
    // labelled_width in `then`: if the two differed, the room reckoned for a pair would not be the
    // room it takes.
    const auto mm = [](const char* field, double& value, double min, double max) {
        ImGui::SetNextItemWidth(70);
        return drag_mm(field, value, min, max);
    };
    // Each label stays with its field; a pair goes on to the next line where
    // this one has no room left for it.
    const auto then = [](std::string_view french) { next_in_flow(labelled_width(ui_text(french), 70)); };
    // Three of the rules share the same fields: first, last and a third distance. For the first
    // two kinds that distance is the step itself, up to 2000; for the third it is the largest gap
    // allowed, up to 5000.
    const auto steps = [&](double& first, double& last, double& step, std::string_view step_label, double step_max) {
        label("première");
        mm("##first", first, 0, 2000);
        then("dernière");
        label("dernière");
        mm("##last", last, 0, 2000);
        then(step_label);
        label(step_label);
        mm("##step", step, 1, step_max);
    };
    if (auto* fixed = std::get_if<PlacementRule::Fixed>(&rule.value)) {
        steps(fixed->first, fixed->last, fixed->step, "pas", 2000);
    } else if (auto* multiple = std::get_if<PlacementRule::Multiple>(&rule.value)) {
        steps(multiple->first, multiple->last, multiple->step, "pas", 2000);
    } else if (auto* spread = std::get_if<PlacementRule::MaxDistance>(&rule.value)) {
        steps(spread->first, spread->last, spread->max_step, "écart max.", 5000);
    } else if (auto* unique = std::get_if<PlacementRule::Unique>(&rule.value)) {
        const std::array<std::pair<RuleOrigin, std::string_view>, 3> origins{
            {{RuleOrigin::Start, "depuis le début"}, {RuleOrigin::Center, "depuis le centre"},
             {RuleOrigin::End, "depuis la fin"}}};
        bool first = true;
        for (const auto& [origin, text] : origins) {
            const std::string shown = ui_text(text);
            // The first choice begins the line by itself; the next ones stay on it while there is
            // room for them.
            if (!first) next_in_flow(checkbox_piece_width(shown));
            first = false;
            if (ImGui::RadioButton(shown.c_str(), unique->from == origin)) unique->from = origin;
        }
        // From the centre a negative distance moves the fitting towards the start.
        next_in_flow(field_width);
        ImGui::SetNextItemWidth(field_width);
        signed_mm_field("##distance", unique->distance, -2000, 2000);
    }
    ImGui::EndGroup();
    ImGui::PopID();
}

// The field names are fixed, and the index enters only the rule's identifier. Two hinges drawn in
// the same window therefore need an identifier scope of their own around this call, or their
// fields would be taken for one another.
void hinge_editor(HingeDef& hinge, std::size_t index, Currency currency) {
    row_begin("Prix unitaire / usinage");
    price("##unit", hinge.unit_price, currency);
    next();
    price("##machining", hinge.machining_price, currency);
    row_end();
    row_begin("Perçage de la charnière (cuvette) : Ø / profondeur");
    mm("##cup_d", hinge.cup_diameter, 10, 60);
    next();
    mm("##cup_depth", hinge.cup_depth, 3, 30);
    row_end();
    row_begin("Distance bord de porte → centre du perçage");
    // Measured to the centre of the cup, not to its rim: a cup of 35 at a distance of 22.5 leaves
    // 5 of wood, 22.5 minus half of 35.
    mm("##cup_edge", hinge.cup_edge_distance, 3, 60);
    row_end();
    row_begin("Spécification d'achat (vide : celle du catalogue)");
    ImGui::SetNextItemWidth(260);
    text_field("##spec", &hinge.purchase_spec);
    row_end();
    row_begin("Avant-trous dans la porte : entraxe / décalage");
    mm("##screw_spacing", hinge.door_screw_spacing, 10, 100);
    next();
    mm("##screw_offset", hinge.door_screw_offset, 0, 30);
    row_end();
    row_begin("Angle d'ouverture (°)");
    plain("##angle", hinge.opening_angle, 30, 180);
    row_end();
    row_begin("Platine de la charnière : Ø / profondeur");
    mm("##plate_d", hinge.plate_diameter, 2, 12);
    next();
    mm("##plate_depth", hinge.plate_depth, 2, 30);
    row_end();
    row_begin("Répartition");
    placement_rule_editor(("hw_hinge_rule" + std::to_string(index)).c_str(), hinge.rule);
    row_end();
}

// Both offsets are entered as distances, the front one from the front and the rear one from the
// back, so neither depends on the depth of the cabinet.
void shelf_pin_editor(ShelfPinDef& pin, Currency currency) {
    row_begin("Prix unitaire / usinage");
    price("##unit", pin.unit_price, currency);
    next();
    price("##machining", pin.machining_price, currency);
    row_end();
    row_begin("Perçage : Ø / profondeur");
    mm("##d", pin.diameter, 2, 12);
    next();
    mm("##depth", pin.depth, 2, 30);
    row_end();
    row_begin("Axe depuis l'avant / l'arrière");
    mm("##front", pin.front_offset, 5, 200);
    next();
    mm("##rear", pin.rear_offset, 5, 200);
    row_end();
    // Negative: the hole axis above the shelf's underside.
    row_begin("Sous la face de l'étagère");
    ImGui::SetNextItemWidth(field_width);
    signed_mm_field("##below", pin.below, -50, 50);
    row_end();
}

// The purchase price is that of a pair, whereas the holes are described for one side.
void runner_editor(RunnerDef& runner, Currency currency) {
    row_begin("Prix de la paire / usinage");
    price("##unit", runner.unit_price, currency);
    next();
    price("##machining", runner.machining_price, currency);
    row_end();
    row_begin("Perçage de côté : Ø / profondeur");
    mm("##d", runner.diameter, 2, 12);
    next();
    mm("##depth", runner.depth, 2, 30);
    row_end();
    row_begin("Hauteur au-dessus de la façade");
    mm("##dy", runner.side_hole_dy, 0, 100);
    row_end();
    row_begin("Hauteur de coulisse (mm)");
    mm("##slide_h", runner.slide_height, 10, 100);
    row_end();
    row_begin("Avant-trou du côté du coffre : Ø / profondeur");
    mm("##pilot_d", runner.box_pilot_diameter, 1, 6);
    next();
    mm("##pilot_depth", runner.box_pilot_depth, 2, 14);
    row_end();
    row_begin("Perçage de façade : Ø / prof. / bord");
    mm("##front_d", runner.front_hole_diameter, 2, 20);
    next();
    mm("##front_depth", runner.front_hole_depth, 2, 30);
    next();
    mm("##front_edge", runner.front_hole_edge, 5, 100);
    row_end();
}

// The price is counted per door leaf, so it does not stand for a whole set of doors.
void sliding_kit_editor(SlidingDef& kit, Currency currency) {
    row_begin("Prix par vantail");
    price("##unit", kit.unit_price, currency);
    row_end();
    row_begin("Retrait haut / bas");
    mm("##top", kit.top_allowance, 0, 100);
    next();
    mm("##bottom", kit.bottom_allowance, 0, 100);
    row_end();
    row_begin("Distance entre deux rails");
    mm("##pitch", kit.track_pitch, 5, 80);
    row_end();
    row_begin("Jeu avant");
    mm("##front", kit.front_clearance, 0, 50);
    row_end();
}

// The rows depend on the kind of box. The checkbox is drawn first and read again below, so the
// right group follows in the same frame. The values of the hidden group are not erased: they come
// back if the box is switched again.
void drawer_system_editor(DrawerSystemDef& system, std::size_t index, std::span<const std::string> runner_names) {
    ImGui::PushID(static_cast<int>(index));
    row_begin("Coffre métal préfabriqué");
    ImGui::Checkbox("##metal", &system.metal_box);
    row_end();
    row_begin("Jeu latéral par côté (mm)");
    mm("##clearance", system.side_clearance, 0, 40);
    row_end();
    row_begin("Charge maxi par tiroir (kg)");
    double load = system.max_load.value_or(default_max_load(system.name));
    // The default load for the system's name is shown but not stored. It becomes the system's own
    // value only when the user changes it; until then the optional stays empty.
    if (plain("##load", load, 0, 200)) system.max_load = load;
    row_end();
    row_begin("Coffre plus court que la coulisse de (mm)");
    mm("##length_deduction", system.length_deduction, 0, 100);
    row_end();
    row_begin("Longueurs de coulisse (mm)");
    number_list_field("hw_dsys_l", index, system.lengths);
    row_end();
    row_begin("Hauteurs de côté (mm)");
    number_list_field("hw_dsys_h", index, system.side_heights);
    row_end();
    row_begin("Coulisse (quincaillerie)");
    ImGui::SetNextItemWidth(170);
    const std::string face = system.runner ? translate_compound(*system.runner, current_language())
                                           : ui_text("Celle du style du meuble");
    if (begin_combo("##hw_dsys_r", interface_text(face))) {
        // An empty optional means that the runner comes from the furniture's style, so this entry
        // resets it rather than storing a name.
        if (selectable(ui_text("Celle du style du meuble").c_str(), !system.runner)) system.runner.reset();
        for (std::size_t place = 0; place < runner_names.size(); ++place) {
            const std::string& name = runner_names[place];
            const bool current = system.runner && *system.runner == name;
            // Keyed by place because the entries show translated names, and two different runners
            // may read the same in the current language.
            ImGui::PushID(static_cast<int>(place));
            if (selectable(interface_text(translate_compound(name, current_language())).c_str(), current)) {
                // The catalogue's own name is stored, not the translation on display, so the
                // choice still matches when the language changes.
                system.runner = name;
            }
            ImGui::PopID();
        }
        ImGui::EndCombo();
    }
    row_end();
    if (!system.metal_box) {
        row_begin("Coulisse invisible sous le tiroir");
        bool undermount = system.undermount.has_value();
        if (ImGui::Checkbox("##undermount", &undermount)) {
            // Ticking starts from the default dimensions and unticking discards the ones entered,
            // so ticking again does not bring them back.
            system.undermount.reset();
            if (undermount) system.undermount = default_undermount_prep();
        }
        hover_hint("Encoches aux coins bas du dos pour le passage de la coulisse, fond en rainure sur quatre côtés "
                   "et perçage du crochet arrière dans le dos.");
        row_end();
        // Taken after the checkbox has been handled, since a reset destroys the value this would
        // point to. It also makes the rows appear in the frame that ticks the box.
        if (UndermountPrep* prep = system.undermount ? &*system.undermount : nullptr) {
            // Puts two fields under one label, in the order the label names them, each with its
            // own limits. All the values edited this way belong to the undermount preparation.
            const auto pair_row = [](std::string_view label, const char* a_id, double& a, double a_min, double a_max,
                                     const char* b_id, double& b, double b_min, double b_max) {
                row_begin(label);
                mm(a_id, a, a_min, a_max);
                next();
                mm(b_id, b, b_min, b_max);
                row_end();
            };
            pair_row("Encoche des coins du dos : largeur × hauteur (mm)", "##notch_w", prep->notch_width, 5, 80,
                     "##notch_h", prep->notch_height, 5, 40);
            pair_row("Crochet arrière : Ø × profondeur (mm)", "##hook_d", prep->hook_diameter, 2, 12, "##hook_depth",
                     prep->hook_depth, 2, 20);
            pair_row("Crochet arrière : du côté × au-dessus de l'encoche (mm)", "##hook_edge", prep->hook_edge, 5, 80,
                     "##hook_h", prep->hook_height, 5, 80);
            pair_row("Place sous le fond × au-dessus du coffre (mm)", "##under", prep->under_bottom_clearance, 0, 80,
                     "##top", prep->top_clearance, 0, 40);
            pair_row("Vis au-dessus du dessous du fond × côté maxi (mm)", "##screw", prep->screw_above_bottom, 0, 60,
                     "##side_max", prep->max_side_thickness, 8, 30);
        }
        row_begin("Coffre bois : assemblage du dos et de la contre-façade");
        two_way_combo("##hw_dsys_j", system.wood_joint, std::array<std::string_view, 2>{"Tourillons", "Vis"});
        row_end();
    } else {
        row_begin("Coffre métal : fond = intérieur − (mm)");
        // What is entered is the deduction, not the size of the part: with an inside width of 500,
        // a value of 75 stands for a bottom of 425.
        mm("##bottom_w", system.bottom_width_deduction, 0, 200);
        row_end();
        row_begin("Coffre métal : dos et contre-façade = intérieur − (mm)");
        mm("##back_w", system.back_width_deduction, 0, 200);
        row_end();
        row_begin("Coffre métal : fond = coulisse − (mm)");
        mm("##bottom_l", system.bottom_length_deduction, 0, 200);
        row_end();
    }
    ImGui::PopID();
}

// Two charts side by side, one by door height and one by door weight. Each pairs upper limits with
// hinge counts, and the step below it says how the count grows past the last limit.
void hinge_chart_editor(HingeChart& chart) {
    row_begin("Hauteur de porte jusqu'à (mm) → charnières");
    tier_list_editor("hc_h", chart.by_height, 100, 4000, true);
    row_end();
    row_begin("Au-delà : une de plus par tranche de (mm)");
    mm("##height_step", chart.height_step, 100, 2000);
    row_end();
    row_begin("Poids de porte jusqu'à (kg) → charnières");
    // The last argument picks the kind of field: this chart is in kilograms, so its limits are
    // plain numbers, unlike the millimetres of the height chart.
    tier_list_editor("hc_w", chart.by_weight, 1, 100, false);
    row_end();
    row_begin("Au-delà : une de plus par tranche de (kg)");
    plain("##weight_step", chart.weight_step, 1, 50);
    row_end();
    row_begin("Alertes : largeur, hauteur (mm), poids (kg)");
    mm("##wide", chart.wide_door, 200, 1500);
    next();
    mm("##tall", chart.tall_door, 500, 3500);
    next();
    plain("##heavy", chart.heavy_door, 5, 100);
    row_end();
    row_begin("Poignées par porte (kg) / pas de la grille (mm)");
    // The range is only 0 to 5, so the drag moves by 0.05 instead of the usual 1.
    plain("##handle_kg", chart.handle_kg, 0, 5, 0.05);
    next();
    mm("##grid", chart.grid_pitch, 0, 64);
    row_end();
}

// In both tables a row holds one thickness and its spans for light loads, crockery and books. The
// fields carry no heading of their own, so their order must remain the one the row's label gives.
void shelf_span_editor(ShelfSpanTable& spans) {
    row_begin("Aggloméré, mélaminé : épaisseur → léger / vaisselle / livres");
    span_rows_editor("sp_part", spans.particle);
    row_end();
    row_begin("Verre : épaisseur → léger / vaisselle / livres");
    span_rows_editor("sp_glass", spans.glass);
    row_end();
    row_begin("Coefficients : MDF, contreplaqué, bois massif");
    // The factors lie between 0.5 and 3, where the default drag speed of 1 would jump across most
    // of the range in a single step.
    plain("##mdf", spans.mdf_factor, 0.5, 3, 0.01);
    next();
    plain("##plywood", spans.plywood_factor, 0.5, 3, 0.01);
    next();
    plain("##wood", spans.wood_factor, 0.5, 3, 0.01);
    row_end();
    row_begin("Raidisseur (×) / seuil d'erreur (× la portée)");
    plain("##stiffener", spans.stiffener_factor, 1, 3, 0.01);
    next();
    // A multiple of the span, never below 1, so the error threshold cannot fall under the span
    // itself: 1.25 on a span of 800 stands for 1000.
    plain("##error", spans.error_ratio, 1, 3, 0.01);
    row_end();
    row_begin("Flèche admissible : L /");
    // The value is the divisor of the span, so a larger number is stricter: 300 allows a span of
    // 900 to bend by 3.
    plain("##deflection", spans.deflection, 50, 1000);
    row_end();
}

// The single limits go through `one`, which starts them all at 0 and takes just the upper bound.
// The hood and the work triangle have a minimum and a maximum, so they put two fields on one row.
void kitchen_thresholds_grid(SeuilsImplantation& s) {
    const auto one = [](std::string_view label, const char* id, double& value, double max) {
        row_begin(label);
        mm(id, value, 0, max);
        row_end();
    };
    one("Évier ↔ arrivée d'eau (maximum)", "##evier", s.evier_eau_max, 10000);
    one("Lave-vaisselle ↔ évier (maximum)", "##lave", s.lave_vaisselle_evier_max, 10000);
    row_begin("Hotte au-dessus de la plaque (minimum / maximum)");
    mm("##hotte_min", s.hotte_min, 300, 1200);
    next();
    mm("##hotte_max", s.hotte_max, 300, 1200);
    row_end();
    one("Plan libre de chaque côté de la plaque (minimum)", "##plan", s.plan_cote_plaque_min, 1000);
    one("Ventilation sous la plaque (minimum)", "##ventilation", s.ventilation_sous_plaque, 200);
    one("Réfrigérateur ↔ four sans isolant (minimum)", "##froid", s.isolation_froid_four, 500);
    row_begin("Triangle d'activité (minimum / maximum)");
    mm("##triangle_min", s.triangle_min, 0, 20000);
    next();
    mm("##triangle_max", s.triangle_max, 0, 20000);
    row_end();
    one("Plaque sous une fenêtre : recul du mur (maximum)", "##fenetre", s.plaque_fenetre_recul, 3000);
}

void handle_settings_grid(HandleSettings& settings, std::span<const std::string> handle_names) {
    row_begin("Poignée du projet");
    const std::string none = ui_text("Aucune poignée");
    // An empty stored name counts as no handle, just like an empty optional. Every test below goes
    // through this flag, so both cases show the same face and the same selected entry.
    const bool has_handle = settings.handle && !settings.handle->empty();
    ImGui::SetNextItemWidth(220);
    if (begin_combo("##prj_handle", has_handle ? ui_name(*settings.handle).c_str() : none)) {
        if (selectable(none.c_str(), !has_handle)) settings.handle.reset();
        for (std::size_t place = 0; place < handle_names.size(); ++place) {
            const std::string& name = handle_names[place];
            ImGui::PushID(static_cast<int>(place));
            if (selectable(ui_name(name).c_str(), has_handle && *settings.handle == name)) {
                // An empty name would read as "no handle" elsewhere: it is stored as none.
                settings.handle = name.empty() ? std::nullopt : std::optional<std::string>(name);
            }
            ImGui::PopID();
        }
        ImGui::EndCombo();
    }
    row_end();
    row_begin("Poignées de porte");
    two_way_combo("##door_orientation", settings.door_orientation,
                  std::array<std::string_view, 2>{"Verticales", "Horizontales"});
    row_end();
    row_begin("Distance au bord côté ouverture (mm)");
    mm("##edge", settings.edge_distance, 10, 200);
    ImGui::SameLine();
    weak_text("(?)");
    hover_hint("Côté opposé aux charnières. Hauteur : en haut pour les meubles bas, en bas pour les meubles hauts, à "
               "la hauteur réglée pour les colonnes.");
    row_end();
    row_begin("Hauteur des poignées de colonne (mm du sol)");
    mm("##column", settings.column_height, 300, 2000);
    row_end();
    row_begin("Poignées de tiroir");
    two_way_combo("##drawer_position", settings.drawer_position, std::array<std::string_view, 2>{"En haut", "Centrées"});
    // The distance from the top has a meaning only for handles placed at the top. With centred
    // handles the field is hidden but its value is kept.
    if (settings.drawer_position == DrawerHandlePosition::Top) {
        ImGui::SameLine();
        mm("##drawer_top", settings.drawer_top, 10, 200);
    }
    row_end();
    row_begin("Deux poignées au-delà de (mm de large)");
    mm("##double", settings.double_above, 300, 3000);
    row_end();
    row_begin("Ø des perçages traversants (mm)");
    mm("##hole", settings.hole_diameter, 3, 10);
    row_end();
}

// Draws the handles as a table of five columns. A table that is not begun, for instance because it
// is out of view, must not be ended either, hence the early return.
void handle_rows(std::vector<HandleDef>& handles, Currency currency) {
    if (!ImGui::BeginTable("hw_handles", 5, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingFixedFit)) return;
    // The headings are ordinary cells: the five of them fill the first row exactly. A new column
    // needs a heading here, a cell in each row and a higher count in BeginTable, or the cells
    // would slip out of line.
    for (std::string_view header : {"Nom", "Entraxe (mm)", "Finition", "Prix unitaire", "Prix d'usinage"}) {
        ImGui::TableNextColumn();
        weak_text(ui_text(header));
    }
    for (std::size_t i = 0; i < handles.size(); ++i) {
        HandleDef& handle = handles[i];
        ImGui::PushID(static_cast<int>(i));
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(ui_name(handle.name).c_str());
        ImGui::TableNextColumn();
        // Only bar and recessed handles have a distance between centres to edit. The other kinds
        // show a dash, which keeps their later cells in the right columns.
        if (handle.kind == HandleKind::Bar || handle.kind == HandleKind::Recessed) {
            mm("##centres", handle.centres, 16, 1200);
        } else {
            ImGui::TextUnformatted("—");
        }
        ImGui::TableNextColumn();
        two_way_combo(("##h_fin" + std::to_string(i)).c_str(), handle.finish, finishes);
        ImGui::TableNextColumn();
        price("##unit", handle.unit_price, currency);
        ImGui::TableNextColumn();
        // A profile is sold by length, so the cell of the machining price says that its unit price
        // is per metre.
        if (handle.kind == HandleKind::Profile) {
            ImGui::TextUnformatted(ui_text("le mètre").c_str());
        } else {
            price("##machining", handle.machining_price, currency);
        }
        ImGui::PopID();
    }
    ImGui::EndTable();
}

// Returns the index and the new name of a fastener whose renaming ended in this frame. Duplicating
// and removing go through the requests, so the list keeps its size and order until the table is
// finished.
std::optional<std::pair<std::size_t, std::string>> fastener_rows(std::vector<FastenerDef>& fasteners,
                                                                 ListRequests& requests, Currency currency) {
    std::optional<std::pair<std::size_t, std::string>> renamed;
    if (!ImGui::BeginTable("hw_fasteners", 5, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingFixedFit)) return renamed;
    for (std::string_view header : {"Nom", "Prix unitaire", "Prix d'usinage", "", ""}) {
        ImGui::TableNextColumn();
        // The two columns of buttons have no heading, and an empty text is not sent to the
        // translation.
        weak_text(header.empty() ? std::string() : ui_text(header));
    }
    for (std::size_t i = 0; i < fasteners.size(); ++i) {
        FastenerDef& fastener = fasteners[i];
        ImGui::PushID(static_cast<int>(i));
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        // A single slot is enough: one field at a time can have the focus, so at most one name is
        // finished in a frame.
        if (auto name = entry_name_field("##name", fastener.name, 300)) renamed = std::pair{i, std::move(*name)};
        ImGui::TableNextColumn();
        price("##unit", fastener.unit_price, currency);
        ImGui::TableNextColumn();
        price("##machining", fastener.machining_price, currency);
        ImGui::TableNextColumn();
        if (ImGui::Button(ui_text("Dupliquer").c_str())) requests.duplicate = i;
        ImGui::TableNextColumn();
        if (delete_button()) requests.remove = i;
        ImGui::PopID();
    }
    ImGui::EndTable();
    return renamed;
}

// The prices are the one thing edited here: names are plain text, and the last column tells
// whether the price is per metre or per piece. This table has no headings.
void accessory_rows(std::vector<AccessoryDef>& accessories, Currency currency) {
    if (!ImGui::BeginTable("hw_accessories", 3, ImGuiTableFlags_SizingFixedFit)) return;
    for (std::size_t i = 0; i < accessories.size(); ++i) {
        AccessoryDef& accessory = accessories[i];
        ImGui::PushID(static_cast<int>(i));
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(ui_name(accessory.name).c_str());
        ImGui::TableNextColumn();
        price("##unit", accessory.unit_price, currency);
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(ui_text(accessory.per_metre ? "le mètre" : "l'unité").c_str());
        ImGui::PopID();
    }
    ImGui::EndTable();
}

}  // namespace vq

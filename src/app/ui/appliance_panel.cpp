/*
 * Draws the settings of the selected appliance, anew on each frame, and edits it in place: the
 * rows take references into the project's own entry and write to them as the user types or clicks.
 * The panel keeps a copy of the appliance from before the widgets run and hands it over once they
 * are done, so that the change can be told. Buttons that act on the appliance as a whole only fill
 * in an ApplianceAction, carried out after the last widget. Texts are written in French and
 * translated when shown, and rows of small items wrap to the width at hand.
 */
#include "app/ui/appliance_panel.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "app/state/app.h"
#include "app/ui/color_picker.h"
#include "app/ui/flow_row.h"
#include "app/ui/form_rows.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/label_column.h"
#include "app/ui/number_field.h"
#include "app/ui/overflow_row.h"
#include "app/ui/plan_placement_panel.h"
#include "app/ui/readable_colors.h"
#include "app/ui/section_headings.h"
#include "app/ui/selection_rows.h"
#include "app/ui/text_field.h"
#include "app/ui/ui_text.h"
#include "app/ui/visual_style.h"
#include "i18n/placeholders.h"
#include "model/currency_symbol.h"
#include "model/domain_labels.h"
#include "room/placement_rules.h"

namespace vq {

namespace appliance_panel_detail {

constexpr Color32 conflict_orange = signal_orange;
constexpr Color32 all_clear_green = signal_green;
constexpr Color32 delete_red = signal_red;
constexpr double orientation_presets[] = {0, 90, 180, 270};
constexpr float mm_field_width = 110;
constexpr float angle_field_width = 80;

// Edits `value` in place; the kind and the bounds are what differs between the panel's millimetre
// fields. The ids passed in start with "##", which makes ImGui draw no label of its own, the text
// being in the table's label column.
void mm_field(const char* id, double& value, ParameterKind kind, double min, double max) {
    ImGui::SetNextItemWidth(mm_field_width);
    number_field(id, value, NumberFieldSpec{kind, min, max, 1, 0, 16, " mm"});
}

// The check list: every problem of this appliance as it stands.
void check_list(const App& app, const Appliance& appliance) {
    const std::vector<PartFootprint> footprints = collect_part_footprints(app.builds);
    const std::vector<ApplianceFinding> findings =
        collect_appliance_findings(app.project, appliance, app.builds, footprints);
    // The green line needs an empty list: a mere advisory is enough to replace it.
    if (findings.empty()) {
        coloured_wrapped(to_imgui_color(all_clear_green), ui_text("✔ Aucune collision, dégagements respectés."));
        return;
    }
    for (const ApplianceFinding& finding : findings) {
        // Advisory findings are shown weak, the others in the conflict colour, in the order they
        // were collected.
        if (finding.advisory) {
            weak_wrapped("ℹ " + finding.message);
        } else {
            coloured_wrapped(to_imgui_color(conflict_orange), "⚠ " + finding.message);
        }
    }
}

// A hob or a sink is always offered a cutout. Another kind sees this section only while it already
// has one, so that it can be taken off; once it is gone, the section is no longer drawn for that
// appliance.
void cutout_section(Appliance& appliance) {
    const bool cooking_or_sink = appliance.kind == ApplianceKind::Hob || appliance.kind == ApplianceKind::Sink;
    if (!cooking_or_sink && !appliance.cutout) return;
    ImGui::Dummy(ImVec2(0, 4));
    // The checkbox needs a bool, while the cutout is an optional pair of sizes, so a local stands
    // in and a click goes through set_appliance_cutout.
    bool on = appliance.cutout.has_value();
    if (wrapped_checkbox(ui_text("Découpe d'encastrement dans le plan de travail"), on)) {
        set_appliance_cutout(appliance, on);
    }
    // Tested again because the click just above may have removed the cutout, and the size row
    // dereferences it.
    if (!appliance.cutout) return;
    ImGui::TextUnformatted(ui_text("Découpe largeur × profondeur").c_str());
    cutout_size_row(appliance.cutout->first, appliance.cutout->second);
    weak_wrapped(ui_text("La découpe est ajoutée au plan de travail situé sous l'appareil : elle figure sur sa "
                         "fiche d'atelier et dans son DXF."));
    // Flush mounting and the note on following the worktop's height concern hobs and sinks only.
    if (!cooking_or_sink) return;
    wrapped_checkbox(ui_text("Pose à fleur du plan de travail (feuillure autour de la découpe)"), appliance.flush);
    weak_wrapped(ui_text("L'appareil suit automatiquement la hauteur du plan de travail."));
}

}  // namespace appliance_panel_detail

std::string_view integration_label(Integration integration) {
    switch (integration) {
        case Integration::Encastrable: return "Encastrable (porte visible)";
        case Integration::SemiIntegrable: return "Semi-intégrable (bandeau visible)";
        case Integration::ToutIntegrable: return "Tout intégrable (façade complète)";
    }
    // Reached only by a value outside the enumerators, which is then shown as the first label.
    return "Encastrable (porte visible)";
}

// The tolerance absorbs rounding: 90.005 counts as 90, 89.98 does not. Angles are compared as they
// stand, without taking off full turns, so 360 does not match 0.
bool orientation_matches(double rotation_y_deg, double preset) { return std::abs(rotation_y_deg - preset) < 0.01; }

void appliance_kind_menu(Appliance& appliance) {
    // The menu casts the index to the kind, so the enumerators have to run from 0 without gaps up
    // to `appliance_kind_count`.
    for (int k = 0; k < appliance_kind_count; ++k) {
        const auto kind = static_cast<ApplianceKind>(k);
        if (selectable(ui_text(appliance_kind_label(kind)).c_str(), kind == appliance.kind)) {
            change_appliance_kind(appliance, kind);
        }
    }
}

void integration_menu(Integration& integration) {
    // The choices are listed by hand: a new enumerator has to be added here as well as in
    // integration_label.
    for (const Integration value : {Integration::Encastrable, Integration::SemiIntegrable, Integration::ToutIntegrable}) {
        if (selectable(ui_text(integration_label(value)).c_str(), value == integration)) integration = value;
    }
}

void standard_size_buttons(std::span<const StandardApplianceSize> sizes, double& width, double& depth,
                           double& height) {
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const StandardApplianceSize& size = sizes[i];
        // Exact comparison works because a click copies the table's own numbers. Changing any one
        // of the three dimensions afterwards leaves that size unmarked.
        const bool current = width == size.width && depth == size.depth && height == size.height;
        // The index keeps the ids of two sizes with the same label apart.
        ImGui::PushID(static_cast<int>(i));
        const std::string label(size.label);
        // The flow call is given the width of the item about to be drawn, to decide whether it
        // still fits on the line. The first item has nothing to follow and skips it.
        if (i > 0) next_in_flow(ImGui::CalcTextSize(label.c_str()).x);
        // The explicit size matters: ImGui stretches a selectable of zero width over the rest of
        // the line, which would leave no room for the next one.
        if (selectable(label.c_str(), current, 0, ImGui::CalcTextSize(label.c_str()))) {
            width = size.width;
            depth = size.depth;
            height = size.height;
        }
        ImGui::PopID();
    }
}

// The presets and the field stay on one line where the panel has room for
// them; a narrower panel takes what does not fit to the next line rather
// than cutting it at its edge.
void orientation_row(double& rotation_y_deg) {
    using namespace appliance_panel_detail;
    bool first = true;
    for (const double preset : orientation_presets) {
        // Through int, so that the text reads "90°" and not "90.000000°".
        const std::string label = std::to_string(static_cast<int>(preset)) + "°";
        const bool current = orientation_matches(rotation_y_deg, preset);
        if (!first) next_in_flow(ImGui::CalcTextSize(label.c_str()).x);
        first = false;
        if (selectable(label.c_str(), current, 0, ImGui::CalcTextSize(label.c_str()))) rotation_y_deg = preset;
        // Has to come directly after the selectable, since ImGui answers for the last item drawn.
        if (ImGui::IsItemHovered()) hover_text(translate_and_fill("Orientation {}", {label}));
    }
    next_in_flow(angle_field_width);
    ImGui::SetNextItemWidth(angle_field_width);
    // Edits the same angle as the presets, so a typed 90 marks the matching preset on the next
    // frame.
    number_field("##orientation", rotation_y_deg, NumberFieldSpec{ParameterKind::Rotation, 0, 359, 1, 0, 16, "°"});
}

void appliance_colour_row(Rgb& color) {
    bool first = true;
    for (const ApplianceColourPreset& preset : appliance_colour_presets()) {
        const std::string label = ui_text(preset.name);
        // A colour chosen with the picker marks a preset only if it equals it exactly.
        const bool current = color == preset.color;
        if (!first) next_in_flow(ImGui::CalcTextSize(label.c_str()).x);
        first = false;
        if (selectable(label.c_str(), current, 0, ImGui::CalcTextSize(label.c_str()))) color = preset.color;
    }
    // The colour button has no text fields beside it, so it is counted as a square one frame high.
    next_in_flow(ImGui::GetFrameHeight());
    toolkit_color_button("##couleur_appareil", color, ImGuiColorEditFlags_NoInputs);
}

// The labels of the two grids, whose label column is as wide as the longest
// of them in the language shown.
constexpr std::string_view settings_labels[] = {"Nom",         "Type",       "Intégration",
                                                "Taille standard", "Largeur", "Profondeur",
                                                "Hauteur",     "Position X / Z (coin arrière gauche)",
                                                "Hauteur de pose (depuis le sol)", "Orientation", "Couleur"};
// The same five texts stand in the rows of clearance_form. They have to be changed together, or
// the column is measured for labels other than those drawn.
constexpr std::string_view clearance_labels[] = {"Arrière", "Au-dessus", "Gauche", "Droite", "Devant (ouverture)"};

void clearance_form(Clearances& clearance) {
    using namespace appliance_panel_detail;
    // Each row holds a pointer into `clearance`, so the field writes straight to the appliance.
    // The space above and in front may go up to 2000 mm, the back and the sides up to 1000 mm.
    const struct {
        const char* label;
        const char* id;
        double* value;
        double max;
    } rows[] = {{"Arrière", "##deg_arriere", &clearance.back, 1000},
                {"Au-dessus", "##deg_dessus", &clearance.top, 2000},
                {"Gauche", "##deg_gauche", &clearance.left, 1000},
                {"Droite", "##deg_droite", &clearance.right, 1000},
                {"Devant (ouverture)", "##deg_devant", &clearance.front, 2000}};
    for (const auto& row : rows) {
        label_row(row.label);
        mm_field(row.id, *row.value, ParameterKind::Clearance, 0, row.max);
    }
}

// Fills the rows of a label table the caller has opened. Order matters within a frame: the type
// menu runs first, so the integration and standard size rows below already follow a newly chosen
// kind.
void appliance_settings_form(Appliance& appliance) {
    using namespace appliance_panel_detail;
    label_row("Nom");
    ImGui::SetNextItemWidth(-1);
    text_field("##nom_appareil", &appliance.name);

    label_row("Type");
    ImGui::SetNextItemWidth(-1);
    if (begin_combo("##type_appareil", ui_text(appliance_kind_label(appliance.kind)))) {
        appliance_kind_menu(appliance);
        ImGui::EndCombo();
    }
    // The integration choice is offered for dishwashers alone.
    if (appliance.kind == ApplianceKind::Dishwasher) {
        label_row("Intégration");
        ImGui::SetNextItemWidth(-1);
        if (begin_combo("##integration_appareil", ui_text(integration_label(appliance.integration)))) {
            integration_menu(appliance.integration);
            ImGui::EndCombo();
        }
    }
    const std::span<const StandardApplianceSize> sizes = standard_appliance_sizes(appliance.kind);
    // A kind without standard sizes gets no row, rather than a label with nothing beside it.
    if (!sizes.empty()) {
        label_row("Taille standard");
        // Drawn before the three dimension fields, which therefore show a clicked size in the same
        // frame.
        standard_size_buttons(sizes, appliance.width, appliance.depth, appliance.height);
    }
    label_row("Largeur");
    mm_field("##largeur_appareil", appliance.width, ParameterKind::ObjectDimension, 100, 3000);
    label_row("Profondeur");
    mm_field("##profondeur_appareil", appliance.depth, ParameterKind::ObjectDimension, 50, 2000);
    label_row("Hauteur");
    mm_field("##hauteur_appareil", appliance.height, ParameterKind::ObjectDimension, 10, 3000);
    label_row("Position X / Z (coin arrière gauche)");
    appliance_position_fields(appliance.position.x, appliance.position.z);
    label_row("Hauteur de pose (depuis le sol)");
    mm_field("##pose_appareil", appliance.position.y, ParameterKind::HeightAboveFloor, 0, 3000);
    label_row("Orientation");
    orientation_row(appliance.rotation_y_deg);
    label_row("Couleur");
    appliance_colour_row(appliance.color);
}

void appliance_price_row(double& price, double& purchase_price) {
    const std::string suffix = localise_currency_symbol(" €");
    // One spec serves both prices: 0 to 100000, with the localised currency sign as suffix.
    const NumberFieldSpec spec{ParameterKind::Price, 0, 100000, 1, 0, 16, suffix};
    // Each label stays with its field where the line has room for both, and
    // the second pair goes to the next line when the first leaves it none.
    const auto priced = [&spec](std::string_view french, const char* id, double& value, bool first) {
        using appliance_panel_detail::mm_field_width;
        const std::string label = ui_text(french);
        // Asks for room for label and field together, so that the second pair moves down as a
        // whole. The later call asks for the field alone, which can still drop below its label
        // when the panel is narrower than the pair.
        if (!first) next_in_flow(labelled_width(label, mm_field_width));
        ImGui::AlignTextToFramePadding();
        // The panel has a wrap position in force; a negative one suspends it, so the label stays
        // on the single line its width was measured for.
        ImGui::PushTextWrapPos(-1.0f);
        ImGui::TextUnformatted(label.c_str());
        ImGui::PopTextWrapPos();
        next_in_flow(mm_field_width);
        ImGui::SetNextItemWidth(mm_field_width);
        number_field(id, value, spec);
    };
    priced("Prix de vente HT", "##prix_vente", price, true);
    priced("Prix d'achat HT", "##prix_achat", purchase_price, false);
}

// Draws the buttons and records a click in `action`, without touching the appliance. With no click
// `action` is left as the caller passed it.
void appliance_actions_row(std::span<const std::pair<std::uint16_t, std::string>> walls,
                           std::optional<ApplianceAction>& action) {
    // Without walls the heading and the separator go too.
    if (!walls.empty()) {
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(ui_text("Plaquer contre le mur :").c_str());
        for (const auto& [wall, name] : walls) {
            const std::string shown = interface_text(name);
            next_in_flow(button_piece_width(shown));
            // Two walls may show the same name; the wall's number keeps their buttons' ids
            // distinct.
            ImGui::PushID(wall);
            if (ImGui::Button(shown.c_str())) action = ApplianceAction{ApplianceAction::Kind::PlaceAgainstWall, wall};
            ImGui::PopID();
        }
        ImGui::Separator();
    }
    // The second member names a wall only for PlaceAgainstWall; the other actions pass 0.
    if (ImGui::Button(ui_text("Valeurs par défaut").c_str())) action = ApplianceAction{ApplianceAction::Kind::ResetDefaults, 0};
    hover_hint("Dimensions, dégagements et découpe par défaut de ce type");
    const std::string duplicate = ui_text("Dupliquer"), remove = ui_text("Supprimer");
    next_in_flow(button_piece_width(duplicate));
    if (ImGui::Button(duplicate.c_str())) action = ApplianceAction{ApplianceAction::Kind::Duplicate, 0};
    next_in_flow(button_piece_width(remove));
    // Pushed after the other buttons and popped right after this one, so only the delete button's
    // text is red.
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_color(appliance_panel_detail::delete_red));
    if (ImGui::Button(remove.c_str())) action = ApplianceAction{ApplianceAction::Kind::Delete, 0};
    ImGui::PopStyleColor();
}

void appliance_panel(App& app) {
    using namespace appliance_panel_detail;
    if (!app.selected_appliance) return;
    // Looked up by id on each frame, as the selection holds an id and not a reference that a
    // change to the list could invalidate.
    const auto found = std::ranges::find(app.project.appliances, *app.selected_appliance, &Appliance::id);
    if (found == app.project.appliances.end()) {
        // An undo or another editor took the appliance away: the panel says
        // what to do rather than stay blank.
        ImGui::TextWrapped("%s", ui_text("Sélectionnez un appareil pour le régler.").c_str());
        return;
    }
    // The action at the end is given this id, so it does not rely on the reference to an entry
    // that a deletion takes away.
    const std::uint32_t id = found->id;
    Appliance& appliance = *found;
    // A full copy, which has to be taken before the first widget: the rows write into `appliance`
    // directly, and the former values would be lost.
    const Appliance before = appliance;

    // The panel scrolls sideways: its help and notes wrap at its visible edge
    // rather than at its widest row.
    push_wrap_at_visible_edge();
    // The fields are keyed by the appliance they show: a refusal left on one
    // appliance's field is not shown on another's that holds the same value.
    ImGui::PushID(static_cast<int>(id));
    // The font may be missing, in which case nothing is pushed. The pop below repeats the same
    // condition to keep ImGui's font stack balanced.
    if (ImFont* bold = ui_font(title_font_family(), 15.0f)) ImGui::PushFont(bold);
    strong_text(interface_text(fill_placeholders("❄ {}", {appliance.name})));
    if (ui_font(title_font_family(), 15.0f)) ImGui::PopFont();
    weak_wrapped(ui_text("Glissez l'appareil dans la vue 3D ou sur le plan : il s'aimante aux murs et aux meubles et "
                         "ne peut pas les traverser (Alt = libre)."));
    ImGui::Dummy(ImVec2(0, 4));
    section_title(ui_text("Points à vérifier"));
    // Runs before the fields, so a value changed in this frame is checked on the next one.
    check_list(app, appliance);

    ImGui::Dummy(ImVec2(0, 4));
    section_title(ui_text("Réglages"));
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(6, 3));
    // The table is ended only if it was begun, as ImGui requires, whereas the style pushed before
    // it is popped either way.
    if (begin_label_table("appareil_reglages", settings_labels, mm_field_width)) {
        appliance_settings_form(appliance);
        ImGui::EndTable();
    }
    ImGui::PopStyleVar();

    ImGui::Dummy(ImVec2(0, 4));
    section_title(ui_text("Dégagements (d'après la notice d'installation)"));
    weak_wrapped(ui_text("Valeurs par défaut indicatives : reportez celles de la notice de votre appareil. Un "
                         "dégagement occupé par un meuble, un autre appareil ou un mur est signalé."));
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(5, 3));
    if (begin_label_table("appareil_degagements", clearance_labels, mm_field_width)) {
        clearance_form(appliance.clearance);
        ImGui::EndTable();
    }
    ImGui::PopStyleVar();

    cutout_section(appliance);

    ImGui::Dummy(ImVec2(0, 6));
    wrapped_checkbox(ui_text("Fourni et installé par l'entreprise (porté au devis)"), appliance.supplied);
    hover_hint("Sinon, le devis client indique « fourni par le client ».");
    // The box is drawn first, so ticking it brings up the prices in the same frame. Unticking
    // hides them without clearing them here.
    if (appliance.supplied) appliance_price_row(appliance.price, appliance.purchase_price);

    std::optional<ApplianceAction> action;
    appliance_actions_row(appliance_wall_buttons(app.project), action);
    // The id and wrap position are popped before the project is changed further, whichever buttons
    // were pressed.
    ImGui::PopID();
    ImGui::PopTextWrapPos();
    // Edits made in the fields are handed over first and the button's action follows, so that it
    // comes after this frame's changes have been dealt with.
    after_appliance_edit(app, before);
    if (action) apply_appliance_action(app, id, *action);
}

}  // namespace vq

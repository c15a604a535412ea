/*
 * Draws the properties of the selected decor object and carries out what the user changes there.
 * The section looks the object up by its id, then hands references to its fields to the settings
 * grid, so a name, place, turn or scale is edited in place while the frame is drawn. Buttons and
 * part rows work differently: they fill a `DecorActions` and a list of `DecorPartEdit`, which are
 * applied once the widgets that filled them are drawn. Part edits go to the shared model by its
 * id, and the object's actions come last of all.
 */
#include "app/ui/decor_object_section.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/state/app.h"
#include "app/ui/color_picker.h"
#include "app/ui/flow_row.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/label_column.h"
#include "app/ui/number_field.h"
#include "app/ui/overflow_row.h"
#include "app/ui/readable_colors.h"
#include "app/ui/section_headings.h"
#include "app/ui/selection_rows.h"
#include "app/ui/text_field.h"
#include "app/ui/ui_text.h"
#include "app/ui/visual_style.h"
#include "i18n/placeholders.h"
#include "nesting/appearance_labels.h"
#include "room/decor_mesh.h"
#include "room/decor_objects.h"

namespace vq {

namespace decor_object_section_detail {

constexpr Color32 delete_red = signal_red;
// The combo offers the surfaces in this order, and a surface left out of the list cannot be
// picked.
constexpr DecorSurface surfaces[] = {DecorSurface::Matte, DecorSurface::Satin, DecorSurface::Glossy,
                                     DecorSurface::Metal, DecorSurface::Glass, DecorSurface::Light};

constexpr float field_width = 100;
constexpr float height_field_width = 80;

std::string whole(double value) {
    // A size that no integer holds (a huge scale read from a file) is shown as such.
    if (!std::isfinite(value) || std::abs(value) > 9e15) return "—";
    // Halves round away from zero: 599.5 is shown as 600.
    return std::to_string(static_cast<long long>(std::lround(value)));
}

// A text piece of a row that wraps between its pieces, never inside one.
void text_piece(const std::string& text, bool first) {
    // The width passed is that of the piece about to be drawn, so the choice between this line and
    // the next is made before drawing it.
    if (!first) next_in_flow(ImGui::CalcTextSize(text.c_str()).x);
    ImGui::AlignTextToFramePadding();
    // A negative position turns wrapping off for this piece, overriding the wrap at the panel's
    // edge that the section has pushed; the pop brings that one back.
    ImGui::PushTextWrapPos(-1.0f);
    ImGui::TextUnformatted(text.c_str());
    ImGui::PopTextWrapPos();
}

}  // namespace decor_object_section_detail

void decor_position_fields(double& x, double& z) {
    using decor_object_section_detail::field_width;
    // Shown to the hundredth, as the dimensions are: an object set down at the
    // centre of a room holds the thirds of a millimetre of its corners'
    // average, whose sixteen decimals would push the unit out of the field.
    // The position itself keeps them.
    const NumberFieldSpec spec{ParameterKind::Position, -100000, 100000, 5, 0, 2, " mm"};
    ImGui::SetNextItemWidth(field_width);
    number_field("##decor_x", x, spec);
    next_in_flow(field_width);
    ImGui::SetNextItemWidth(field_width);
    number_field("##decor_z", z, spec);
}

// Only the height can be edited; width and depth are plain text around it. `size` was measured
// before the grid was drawn, so a scale typed in "Échelle" during this frame reaches this row at
// the next one.
void decor_size_row(const DecorSize& size, double& scale) {
    using namespace decor_object_section_detail;
    text_piece(whole(size.width) + " × ", true);
    next_in_flow(height_field_width);
    // The field edits a copy, since the object stores no height, only a scale.
    double height = size.height;
    ImGui::SetNextItemWidth(height_field_width);
    const NumberFieldResponse response =
        number_field("##decor_hauteur", height, NumberFieldSpec{ParameterKind::ObjectDimension, 5, 6000, 5, 0, 0, ""});
    if (response.hovered) hover_hint("Hauteur (l'objet garde ses proportions)");
    // The scale is touched only when the field reports a change, so merely showing the row never
    // makes it drift. An object 600 mm high at scale 1 needs a scale of 1.5 to stand 900 mm high.
    if (response.changed) scale = decor_scale_for_height(scale, size.height, height);
    text_piece(" × " + whole(size.depth) + " mm", false);
}

// Must run inside the two-column table its caller has opened, as it adds rows but neither begins
// nor ends the table. Every reference is the object's own field, written at once; `size` is
// read-only, and a height typed there comes back through `scale`.
void decor_properties_grid(std::string& name, V3& position, double& rotation_y_deg, double& scale, bool& hidden,
                           const DecorSize& size) {
    using namespace decor_object_section_detail;
    label_row("Nom");
    ImGui::SetNextItemWidth(-1);
    text_field("##decor_nom", &name);
    label_row("Position X / Z (coin arrière gauche)");
    decor_position_fields(position.x, position.z);
    label_row("Hauteur du sol");
    ImGui::SetNextItemWidth(100);
    // To the hundredth too: a hanging object stands at the ceiling less a
    // model height read in single precision.
    number_field("##decor_y", position.y, NumberFieldSpec{ParameterKind::HeightAboveFloor, 0, 5000, 5, 0, 2, " mm"});
    label_row("Rotation");
    ImGui::SetNextItemWidth(100);
    number_field("##decor_rotation", rotation_y_deg, NumberFieldSpec{ParameterKind::Rotation, -360, 360, 1, 0, 16, "°"});
    label_row("Échelle");
    ImGui::SetNextItemWidth(100);
    number_field("##decor_echelle", scale, NumberFieldSpec{ParameterKind::Scale, 0.01, 100, 0.01, 0, 3, ""});
    label_row("Taille");
    decor_size_row(size, scale);
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    // Alone on its row, it wraps at the panel's edge, not its column's.
    wrapped_checkbox(ui_text("Masqué"), hidden);
}

// The buttons only raise flags, so nothing in the project changes while the row is being drawn. A
// null `room` leaves out the wall button, and the delete button then follows the first one
// directly.
void decor_object_actions(DecorActions& actions, const Room* room) {
    if (ImGui::Button(ui_text("📋 Dupliquer").c_str())) actions.duplicate = true;
    if (room) {
        const std::string push = ui_text("📌 Contre le mur");
        // Measured on the translated text, since the button's width depends on the language.
        next_in_flow(button_piece_width(push));
        if (ImGui::Button(push.c_str())) actions.push = true;
    }
    const std::string remove = ui_text("🗑 Supprimer");
    next_in_flow(button_piece_width(remove));
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_color(decor_object_section_detail::delete_red));
    if (ImGui::Button(remove.c_str())) actions.remove = true;
    ImGui::PopStyleColor();
}

// `changed` is raised but never cleared, because the row's colour button may have raised it
// already. Picking the surface already in use counts as no change.
void decor_surface_choices(DecorSurface& surface, bool& changed) {
    for (const DecorSurface choice : decor_object_section_detail::surfaces) {
        if (selectable(ui_text(surface_finish_label(choice)).c_str(), choice == surface) && choice != surface) {
            surface = choice;
            changed = true;
        }
    }
}

void decor_parts_grid(const std::vector<DecorPartRow>& rows, std::vector<DecorPartEdit>& edits) {
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(4, 2));
    // A table that does not begin must not be ended, but the padding pushed above still has to be
    // popped on this way out.
    if (!ImGui::BeginTable("decor_parties", 3)) {
        ImGui::PopStyleVar();
        return;
    }
    const std::size_t shown = std::min(rows.size(), decor_parts_shown);
    for (std::size_t i = 0; i < shown; ++i) {
        const DecorPartRow& row = rows[i];
        // Every row uses the same widget labels, so the index keeps their ids apart, even for
        // parts that share a name.
        ImGui::PushID(static_cast<int>(i));
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(interface_text(row.name).c_str());
        ImGui::TableNextColumn();
        // Colour and surface are edited as copies; the row itself stays as it was read.
        Rgb colour = row.color;
        bool changed = toolkit_color_button("##decor_couleur", colour, ImGuiColorEditFlags_NoInputs);
        ImGui::TableNextColumn();
        DecorSurface surface = row.surface;
        ImGui::SetNextItemWidth(90);
        ImGui::PushID("decor_surf");
        if (begin_combo("##surface", ui_text(surface_finish_label(row.surface)))) {
            decor_surface_choices(surface, changed);
            ImGui::EndCombo();
        }
        ImGui::PopID();
        // An edit carries both values, even when one of them is unchanged: recolouring the satin
        // part at index 3 gives {3, new colour, Satin}. The index is the part's place in the
        // model, so `rows` must keep the model's order.
        if (changed) edits.push_back(DecorPartEdit{i, colour, surface});
        ImGui::PopID();
    }
    ImGui::EndTable();
    ImGui::PopStyleVar();
}

void decor_object_section(App& app) {
    using namespace decor_object_section_detail;
    if (!app.selected_decor) return;
    // A selected id whose object is no longer in the project draws nothing.
    const auto found = std::ranges::find(app.project.decor, *app.selected_decor, &DecorObject::id);
    if (found == app.project.decor.end()) return;
    DecorObject& object = *found;
    // The ids are copied out so that the calls which change the project need no reference into its
    // lists.
    const std::uint32_t object_id = object.id;
    const std::uint32_t model_id = object.model;

    // The panel scrolls sideways: its help and notes wrap at its visible edge
    // rather than at its widest row.
    push_wrap_at_visible_edge();
    // The fields are keyed by the object they show: a refusal left on one
    // object's field is not shown on another's that holds the same value.
    ImGui::PushID(static_cast<int>(object_id));
    // The font can be null, in which case none is pushed. The test before the pop must ask for the
    // same family and size, or pushes and pops fall out of step.
    if (ImFont* bold = ui_font(title_font_family(), 15.0f)) ImGui::PushFont(bold);
    strong_text(interface_text("🌿 " + object.name));
    if (ui_font(title_font_family(), 15.0f)) ImGui::PopFont();
    weak_wrapped(ui_text("Glissez l'objet dans la vue 3D (il s'arrête sur les murs et les meubles ; Alt = libre). "
                         "Flèche verte : hauteur (posez-le sur un plan de travail ou une étagère)."));
    ImGui::Dummy(ImVec2(0, 4));
    section_title(ui_text("Réglages"));
    const V3 extents = decor_model_size(app.project.decor_models, model_id, object.scale);
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(6, 3));
    // The label column is as wide as the longest label in the language shown.
    static constexpr std::string_view labels[] = {"Nom",      "Position X / Z (coin arrière gauche)", "Hauteur du sol",
                                                  "Rotation", "Échelle", "Taille", "Masqué"};
    if (begin_label_table("decor_reglages", labels, field_width)) {
        decor_properties_grid(object.name, object.position, object.rotation_y_deg, object.scale, object.hidden,
                              DecorSize{extents.x, extents.y, extents.z});
        ImGui::EndTable();
    }
    ImGui::PopStyleVar();

    DecorActions actions;
    decor_object_actions(actions, app.project.room ? &*app.project.room : nullptr);

    const auto model = std::ranges::find(app.project.decor_models, model_id, &DecorModel::id);
    // Without a mesh there are no parts to show: the colour section is skipped, while the fields
    // and buttons above remain.
    if (model != app.project.decor_models.end() && model->mesh) {
        ImGui::Dummy(ImVec2(0, 6));
        section_title(ui_text("Couleurs et aspect"));
        // The count includes the selected object itself, so the note about sharing begins at two.
        const auto users = std::ranges::count(app.project.decor, model_id, &DecorObject::model);
        if (users > 1) {
            weak_wrapped(interface_text(translate_and_fill(
                "Modèle partagé par {} objets : les changements s'appliquent à tous.", {std::to_string(users)})));
        }
        weak_wrapped(interface_text(translate_and_fill(
            "{} · {} triangles", {model->name, std::to_string(decor_triangle_count(*model->mesh))})));
        std::vector<DecorPartRow> rows;
        for (const DecorPart& part : model->mesh->parts) rows.push_back(DecorPartRow{part.name, part.color, part.surface});
        std::vector<DecorPartEdit> edits;
        decor_parts_grid(rows, edits);
        // With 30 parts the grid shows 24 and this line announces the other 6.
        if (rows.size() > decor_parts_shown) {
            weak_text(interface_text(
                translate_and_fill("… et {} autres parties", {std::to_string(rows.size() - decor_parts_shown)})));
        }
        // Runs after the grid and the last use of `model`, so changing the parts cannot disturb
        // the rows being drawn. The list is empty in a frame without changes.
        apply_decor_part_edits(app.project, model_id, edits);
    }
    ImGui::PopID();
    ImGui::PopTextWrapPos();
    // Kept last, and given the id: duplicating or removing can change the list that `object`
    // refers into, so that reference must not be used after this call.
    apply_decor_actions(app, object_id, actions);
}

}  // namespace vq

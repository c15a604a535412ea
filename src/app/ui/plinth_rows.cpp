#include "app/ui/plinth_rows.h"

#include <imgui.h>

#include <cmath>

#include "app/session/edit_commands.h"
#include "app/session/generation_commands.h"
#include "app/session/session.h"
#include "app/ui/choosers.h"
#include "app/ui/flow_row.h"
#include "app/ui/inspector_panel_parts.h"
#include "app/ui/inspector_rows.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/number_field.h"
#include "app/ui/overflow_row.h"
#include "app/ui/ui_text.h"
#include "format/number.h"
#include "i18n/placeholders.h"
#include "model/record_lists.h"

namespace vq {

namespace plinth_rows_detail {

// A plan coordinate: the signed "Position" kind, no unit suffix.
constexpr float coordinate_width = 62;
void coordinate_field(const char* id, double& value) {
    ImGui::SetNextItemWidth(coordinate_width);
    number_field(id, value, {ParameterKind::Position, -100000, 100000, 1, 0, 16, {}});
}

}  // namespace plinth_rows_detail

void plinth_body(std::string& material, double& height, double& thickness, std::span<const std::string> materials) {
    section_body("##plinthe", [&] {
        row_begin("Matériau");
        material_combo("##pl_mat", material, materials);
        row_end();
        length_row("Hauteur", "##hauteur", height, 20, 500);
        length_row("Épaisseur", "##epaisseur", thickness, 3, 50);
    });
}

std::string plinth_segment_length_text(const PlinthSegment& segment) {
    const double length = std::abs(segment.x1 - segment.x0) + std::abs(segment.z1 - segment.z0);
    return fill_placeholders("= {} mm", {format_number(length)});
}

void plinth_segment_row(std::size_t index, PlinthSegment& segment, std::optional<std::size_t>& remove_request) {
    using plinth_rows_detail::coordinate_field;
    using plinth_rows_detail::coordinate_width;
    const std::string number = std::to_string(index + 1);
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    ImGui::PushID(static_cast<int>(index));
    // The row wraps where the panel is too narrow for it: the start and the
    // end of the segment each with their two coordinates, its length, the
    // board's side and the removal each go on to the next line whole.
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted((number + ".").c_str());
    ImGui::SameLine();
    ImGui::TextUnformatted(ui_text("de").c_str());
    ImGui::SameLine();
    coordinate_field("##x0", segment.x0);
    ImGui::SameLine();
    coordinate_field("##z0", segment.z0);
    const std::string to = ui_text("à");
    next_in_flow(labelled_width(to, coordinate_width + spacing + coordinate_width));
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(to.c_str());
    ImGui::SameLine();
    coordinate_field("##x1", segment.x1);
    ImGui::SameLine();
    coordinate_field("##z1", segment.z1);
    const std::string length = interface_text(plinth_segment_length_text(segment));
    next_in_flow(text_piece_width(length));
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(length.c_str());
    const std::string side = ui_text("planche côté +");
    next_in_flow(checkbox_piece_width(side));
    ImGui::Checkbox(side.c_str(), &segment.flip);
    hover_hint("Pose la planche du côté des coordonnées croissantes de la ligne (meuble tourné vers l'arrière ou vers "
               "la gauche).");
    next_in_flow(small_button_piece_width("✖"));
    if (ImGui::SmallButton("✖")) remove_request = index;
    hover_text(translate_and_fill("Supprimer le segment {}", {number}));
    ImGui::PopID();
}

PlinthSegment new_plinth_segment() { return PlinthSegment{.x0 = 0, .z0 = 500, .x1 = 600, .z1 = 500, .flip = false, .limites = {}}; }

void plinth_segment_actions(std::vector<PlinthSegment>& segments, bool& rebuild, bool& erase) {
    // Side by side while the panel is wide enough; a button the line has no
    // room for goes on to the next, rather than being cut at the panel's edge.
    if (flowing_button("Ajouter un tronçon", true)) segments.push_back(new_plinth_segment());
    if (flowing_button("Mettre à jour d'après les meubles", false)) rebuild = true;
    if (flowing_button("Supprimer", false)) erase = true;
}

void carry_out_plinth_requests(Session& session, std::size_t index, const PlinthRequests& requests) {
    if (requests.remove_segment && index < session.project.plinths.size()) {
        std::vector<PlinthSegment>& segments = session.project.plinths[index].segments;
        if (*requests.remove_segment < segments.size()) {
            segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(*requests.remove_segment));
        }
    }
    if (requests.rebuild) {
        generate_plinths_command(session);
    } else if (requests.erase) {
        delete_selected(session);
    }
}

void plinth_inspector(Session& session, std::size_t index) {
    if (index >= session.project.plinths.size()) return;
    Plinth& plinth = session.project.plinths[index];
    const std::vector<std::string> materials = panel_material_names(session.project.library.panels);
    PlinthRequests requests;
    // The fields are keyed by the plinth they show: a refusal left on one
    // plinth's field is not shown on another's that holds the same value.
    ImGui::PushID("plinthe");
    ImGui::PushID(static_cast<int>(plinth.id));
    ImGui::PushFont(ui_font(title_font_family(), 15));
    strong_text(ui_text("Plinthe"));
    ImGui::PopFont();
    name_row(plinth.name);
    plinth_body(plinth.material, plinth.height, plinth.thickness, materials);
    ImGui::Separator();
    strong_text(ui_text("Segments de la face avant"));
    for (std::size_t i = 0; i < plinth.segments.size(); ++i) {
        plinth_segment_row(i, plinth.segments[i], requests.remove_segment);
    }
    plinth_segment_actions(plinth.segments, requests.rebuild, requests.erase);
    ImGui::PopID();
    ImGui::PopID();
    carry_out_plinth_requests(session, index, requests);
}

}  // namespace vq

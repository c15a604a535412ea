#include "app/ui/view3d_toolbars.h"

#include <imgui.h>

#include "app/session/edit_commands.h"
#include "app/state/app.h"
#include "app/ui/ui_text.h"

namespace vq {

namespace view3d_toolbars_detail {

void separator() {
    ImGui::SameLine();
    ImGui::TextDisabled("|");
    ImGui::SameLine();
}

}  // namespace view3d_toolbars_detail

void view3d_toolbar(App& app) {
    using namespace view3d_toolbars_detail;
    ImGui::PushID("vue3d_outils");
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(ui_text("Caméra").c_str());
    for (const CameraPreset& preset : camera_presets) {
        ImGui::SameLine();
        if (ImGui::SmallButton(ui_text(preset.label).c_str())) {
            app.camera.yaw = preset.yaw;
            app.camera.pitch = preset.pitch;
        }
        hover_hint("Point de vue prédéfini");
    }
    ImGui::SameLine();
    if (ImGui::SmallButton(ui_text("Centrer la vue").c_str())) zoom_to_fit(app);
    hover_hint("Cadre la sélection, ou tout le projet (F)");
    ImGui::SameLine();
    const bool open = app.finishes_window_open;
    if (open) ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
    if (ImGui::SmallButton(ui_text("Finitions").c_str())) app.finishes_window_open = !app.finishes_window_open;
    if (open) ImGui::PopStyleColor();
    hover_hint("Couleurs et matériaux : ambiances, façades, caisson, plan de travail, pinceau");
    separator();
    ViewState& view = app.view;
    ImGui::TextUnformatted(ui_text("Vue éclatée").c_str());
    ImGui::SameLine();
    ImGui::SetNextItemWidth(56);
    ImGui::SliderFloat("##eclatee", &view.explode, 0.0f, 1.0f, "%.2f");
    hover_hint("Écarte les pièces pour voir l'assemblage");
    ImGui::SameLine();
    ImGui::TextUnformatted(ui_text("Façades").c_str());
    ImGui::SameLine();
    ImGui::SetNextItemWidth(56);
    ImGui::SliderFloat("##opacite", &view.front_opacity, 0.0f, 1.0f, "%.2f");
    hover_hint("Opacité des portes et tiroirs");
    ImGui::SameLine();
    ImGui::Checkbox(ui_text("Visibles").c_str(), &view.show_fronts);
    ImGui::SameLine();
    ImGui::Checkbox(ui_text("Fonds").c_str(), &view.show_backs);
    ImGui::SameLine();
    ImGui::Checkbox(ui_text("Cotes").c_str(), &view.show_dimensions);
    ImGui::PopID();
}

const char* view2d_title(int view) {
    if (view == 0) return "Vue de face";
    if (view == 1) return "Vue de dessus";
    return "Vue de gauche";
}

void view2d_toolbar(View2dToolbarState state) {
    ImGui::PushID("vue2d_outils");
    if (ImGui::SmallButton(ui_text("Ajuster").c_str())) state.reframe = true;
    ImGui::SameLine();
    ImGui::Checkbox(ui_text("Cotes").c_str(), &state.show_dimensions);
    ImGui::SameLine();
    ImGui::Checkbox(ui_text("Façades").c_str(), &state.show_fronts);
    ImGui::SameLine();
    ImGui::SetNextItemWidth(120);
    const std::string opacity = ui_text("Opacité des façades") + " %.2f";
    ImGui::SliderFloat("##opacite2d", &state.front_opacity, 0.0f, 1.0f, opacity.c_str());
    ImGui::SameLine();
    ImGui::Checkbox(ui_text("Isoler la sélection").c_str(), &state.isolate);
    ImGui::SameLine();
    bool snapping = !state.no_snap;
    if (ImGui::Checkbox(ui_text("Aimantation").c_str(), &snapping)) state.no_snap = !snapping;
    hover_hint("Glissez un meuble pour le déplacer ; Alt : sans aimantation ; flèches : 1 mm (Maj : 10 mm).");
    ImGui::SameLine();
    ImGui::TextUnformatted(ui_text(view2d_title(state.view)).c_str());
    ImGui::PopID();
}

}  // namespace vq

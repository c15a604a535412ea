/*
 * Builds the one-row toolbars above the 3-D and 2-D views. Each toolbar first collects a list of
 * pieces, a width paired with a closure that draws the control, and then hands the list to
 * `overflow_row`, which lays it out. Nothing is drawn while the list is being built, so a
 * control's clicks and edits take effect inside its closure. The closures write straight into the
 * application state or, for the 2-D views, through the references in `View2dToolbarState`.
 */
#include "app/ui/view3d_toolbars.h"

#include <imgui.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/session/edit_commands.h"
#include "app/state/app.h"
#include "app/ui/number_field.h"
#include "app/ui/overflow_row.h"
#include "app/ui/ui_text.h"
#include "format/number.h"

namespace vq {

namespace view3d_toolbars_detail {

RowPiece separator() { return {text_piece_width("|"), [] { ImGui::TextDisabled("|"); }, true, true}; }

// The closure keeps its own copy of the translated text, because it runs after this function has
// returned and its local string is gone.
RowPiece label(std::string_view french) {
    const std::string text = ui_text(french);
    return {text_piece_width(text), [text] { ImGui::TextUnformatted(text.c_str()); }, true};
}

// The width given to the piece and the one set on the slider must stay equal, or the row is
// measured wrongly. `value` is held by reference and `hint` as a view, so both must outlive the
// row; the callers pass view state and literals.
RowPiece slider(const char* id, float& value, std::string_view hint) {
    return {56, [id, &value, hint] {
                ImGui::SetNextItemWidth(56);
                number_slider(id, value, 0.0f, 1.0f, 2);
                hover_hint(hint);
            }};
}

RowPiece checkbox(std::string_view french, bool& value) {
    const std::string text = ui_text(french);
    return {checkbox_piece_width(text), [text, &value] { ImGui::Checkbox(text.c_str(), &value); }};
}

}  // namespace view3d_toolbars_detail

// One row; what the view's width cannot hold goes behind the row's "»" menu.
void view3d_toolbar(App& app) {
    using namespace view3d_toolbars_detail;
    // Both toolbars have a "Cotes" checkbox, and ImGui identifies a widget by its label, so each
    // toolbar draws within its own id scope.
    ImGui::PushID("vue3d_outils");
    ImGui::AlignTextToFramePadding();
    std::vector<RowPiece> pieces;
    pieces.push_back(label("Caméra"));
    for (const CameraPreset& preset : camera_presets) {
        const std::string text = ui_text(preset.label);
        // `preset` can be captured by reference because `camera_presets` has static storage. A
        // click sets the two angles and nothing else: "Dessus" gives a yaw of 0 and a pitch of
        // 1.553343, about 89 degrees.
        pieces.push_back({small_button_piece_width(text), [&app, &preset, text] {
                              if (ImGui::SmallButton(text.c_str())) {
                                  app.camera.yaw = preset.yaw;
                                  app.camera.pitch = preset.pitch;
                              }
                              hover_hint("Point de vue prédéfini");
                          }});
    }
    const std::string centre = ui_text("Centrer la vue");
    pieces.push_back({small_button_piece_width(centre), [&app, centre] {
                          if (ImGui::SmallButton(centre.c_str())) zoom_to_fit(app, app.view.wall_display);
                          hover_hint("Cadre la sélection, ou tout le projet (F)");
                      }});
    const std::string finishes = ui_text("Finitions");
    pieces.push_back({small_button_piece_width(finishes), [&app, finishes] {
                          // The flag is read once, before the button, since a click flips it
                          // between the push and the pop; testing the flag again would unbalance
                          // the colour stack.
                          const bool open = app.finishes_window_open;
                          if (open) ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
                          if (ImGui::SmallButton(finishes.c_str())) app.finishes_window_open = !app.finishes_window_open;
                          if (open) ImGui::PopStyleColor();
                          hover_hint("Couleurs et matériaux : ambiances, façades, caisson, plan de travail, pinceau");
                      }});
    pieces.push_back(separator());
    ViewState& view = app.view;
    pieces.push_back(label("Vue éclatée"));
    pieces.push_back(slider("##eclatee", view.explode, "Écarte les pièces pour voir l'assemblage"));
    pieces.push_back(label("Façades"));
    pieces.push_back(slider("##opacite", view.front_opacity, "Opacité des portes et tiroirs"));
    pieces.push_back(checkbox("Visibles", view.show_fronts));
    pieces.push_back(checkbox("Fonds", view.show_backs));
    pieces.push_back(checkbox("Cotes", view.show_dimensions));
    overflow_row("vue3d", pieces);
    ImGui::PopID();
}

// Any value other than 0 and 1, negative ones included, gives the left view's title.
const char* view2d_title(int view) {
    if (view == 0) return "Vue de face";
    if (view == 1) return "Vue de dessus";
    return "Vue de gauche";
}

// `state` is a copy, but its members are references, so edits reach the caller's variables.
// Closures that capture `state` itself are valid only until this function returns.
void view2d_toolbar(View2dToolbarState state) {
    using namespace view3d_toolbars_detail;
    ImGui::PushID("vue2d_outils");
    std::vector<RowPiece> pieces;
    const std::string fit = ui_text("Ajuster");
    pieces.push_back({small_button_piece_width(fit), [&state, fit] {
                          // Only ever raises the flag; lowering it is left to the code that reads
                          // it.
                          if (ImGui::SmallButton(fit.c_str())) state.reframe = true;
                      }});
    pieces.push_back(checkbox("Cotes", state.show_dimensions));
    pieces.push_back(checkbox("Façades", state.show_fronts));
    // As wide as its text, which would otherwise be cut in most languages.
    const std::string opacity = ui_text("Opacité des façades") + " ";
    // Measured with the value 1, the top of the slider's range, behind the prefix. With 8 points
    // of frame padding, a text of 150 gives 150 + 16 + 8 = 174, while a text of 60 gives 84 and is
    // raised to 120.
    const float opacity_width =
        std::max(120.0f, ImGui::CalcTextSize((opacity + format_fixed(1, 2)).c_str()).x +
                             ImGui::GetStyle().FramePadding.x * 2 + 8);
    pieces.push_back({opacity_width, [&state, opacity, opacity_width] {
                          ImGui::SetNextItemWidth(opacity_width);
                          number_slider("##opacite2d", state.front_opacity, 0.0f, 1.0f, 2, opacity);
                      }});
    pieces.push_back(checkbox("Isoler la sélection", state.isolate));
    const std::string snapping = ui_text("Aimantation");
    pieces.push_back({checkbox_piece_width(snapping), [&state, snapping] {
                          // The box shows the opposite of the stored flag, so it works on a local
                          // that is inverted back only when the user changes it.
                          bool on = !state.no_snap;
                          if (ImGui::Checkbox(snapping.c_str(), &on)) state.no_snap = !on;
                          hover_hint("Glissez un meuble pour le déplacer ; Alt : sans aimantation ; flèches : 1 mm "
                                     "(Maj : 10 mm).");
                      }});
    const std::string title = ui_text(view2d_title(state.view));
    pieces.push_back({text_piece_width(title), [title] { ImGui::TextUnformatted(title.c_str()); }});
    overflow_row("vue2d", pieces);
    ImGui::PopID();
}

}  // namespace vq

/*
 * Draws the render window, with its settings column and its preview, and drives the render job
 * from it. Each frame polls the job first, copies a new image into one texture kept between
 * frames, then draws the two columns. Buttons that start a render or frame the view only mark a
 * request, which render_window_frame carries out once the window is ended. The settings and
 * progress live in app.render_window, while the texture belongs to the OpenGL context that was
 * current when it was made.
 */
#include "app/ui/render_window.h"

#include <epoxy/gl.h>
#include <GLFW/glfw3.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "app/shell/folders.h"
#include "app/state/app.h"
#include "app/ui/flow_row.h"
#include "app/ui/gl_texture.h"
#include "app/ui/number_field.h"
#include "app/ui/readable_colors.h"
#include "app/ui/section_headings.h"
#include "app/ui/selection_rows.h"
#include "app/ui/tool_window.h"
#include "app/ui/ui_text.h"
#include "app/ui/visual_style.h"
#include "format/language.h"
#include "format/number.h"
#include "i18n/messages.h"
#include "i18n/placeholders.h"
#include "raytrace/image/render_png.h"

namespace vq {

namespace render_window_detail {

// The texture "rendu_photo" of the window's context, made at the first image.
struct PreviewTexture {
    // A texture name means something only in the context that made it, so the context is kept
    // beside the name and compared before each use.
    void* context = nullptr;
    GLuint name = 0;
    int width = 0;
    int height = 0;
};

PreviewTexture& preview_texture() {
    static PreviewTexture texture;
    return texture;
}

void upload_preview(const RenderImage& image) {
    void* context = glfwGetCurrentContext();
    // glTexImage2D reads width × height × 4 bytes without knowing the buffer's length, so a
    // shorter buffer is refused: 800 × 600 needs 1,920,000 bytes. The previous picture then stays
    // in place.
    if (context == nullptr || image.rgba.size() < std::size_t{image.width} * image.height * 4) return;
    PreviewTexture& texture = preview_texture();
    // A texture of a context that is gone went with it.
    if (texture.context != context) texture = PreviewTexture{context};
    // Name 0 means no texture yet, either at the first image or after the reset above; later
    // images reuse the same name.
    if (texture.name == 0) texture.name = new_picture_texture();
    glBindTexture(GL_TEXTURE_2D, texture.name);
    // Rows are packed without gaps. An alignment of 8 left set by other drawing code would skip 4
    // bytes per row at odd widths and slant the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The storage is specified anew for each image, so a render of another size needs no separate
    // path.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(image.width), static_cast<GLsizei>(image.height), 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    texture.width = static_cast<int>(image.width);
    texture.height = static_cast<int>(image.height);
}

// Edits an enum as an index, so its values must run from 0 to count − 1 without gaps. `label`
// gives the text of the closed menu and fills the hover text, `entry` gives the text in the open
// list, and a null `hover_template` means no hover text.
template <typename Enum>
void choice_menu(const char* id, Enum& value, int count, const std::function<std::string(int)>& label,
                 const std::function<std::string(int)>& entry, const char* hover_template) {
    const std::string preview = label(static_cast<int>(value));
    if (!begin_combo(id, preview)) return;
    for (int i = 0; i < count; ++i) {
        const std::string text = entry(i);
        // The part after ## is not displayed; it keeps the entries' identifiers distinct even when
        // two translations read the same.
        if (selectable((text + "##" + std::to_string(i)).c_str(), static_cast<int>(value) == i)) {
            value = static_cast<Enum>(i);
        }
        if (hover_template) hover_text(fill_placeholders(ui_text(hover_template), {label(i)}));
    }
    ImGui::EndCombo();
}

// A checkbox whose label wraps within the column instead of running past
// its edge; a click on the label ticks it too.
void wrapped_checkbox(const std::string& label, bool& value) {
    // Every checkbox made here is called ##case, so the label pushed as a scope is what tells them
    // apart. Two checkboxes with the same label in one window would share an identifier.
    ImGui::PushID(label.c_str());
    ImGui::Checkbox("##case", &value);
    ImGui::SameLine(0, ImGui::GetStyle().ItemInnerSpacing.x);
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextUnformatted(label.c_str());
    ImGui::PopTextWrapPos();
    // The last item is now the text, not the box, so a click on the box toggles once, through
    // Checkbox alone.
    if (ImGui::IsItemClicked()) value = !value;
    ImGui::PopID();
}

// Starts a row and leaves the cursor in the second column with the full width set for the next
// item. The value's widget must therefore be the very next thing drawn.
void grid_label(const char* french) {
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(ui_text(french).c_str());
    ImGui::TableNextColumn();
    ImGui::SetNextItemWidth(-1);
}

}  // namespace render_window_detail

void render_settings_grid(RenderWindowState& state) {
    using namespace render_window_detail;
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(5, 3));
    // When BeginTable returns false, EndTable must not be called, but the padding pushed before it
    // still has to come off.
    if (!ImGui::BeginTable("##reglages_rendu", 2, ImGuiTableFlags_SizingFixedFit)) {
        ImGui::PopStyleVar();
        return;
    }
    ImGui::TableSetupColumn("##libelle", ImGuiTableColumnFlags_WidthFixed);
    ImGui::TableSetupColumn("##valeur", ImGuiTableColumnFlags_WidthStretch);
    grid_label("Taille");
    const auto size_label = [](int i) { return interface_text(image_size_preset_label(i)); };
    choice_menu("##taille", state.image_size, 4, size_label, size_label, "Taille de l'image : {}");
    grid_label("Qualité");
    // The closed menu shows the quality alone; the open list adds its number of passes in
    // brackets.
    choice_menu(
        "##qualite", state.quality, 4, [](int i) { return ui_text(render_quality_label(static_cast<RenderQuality>(i))); },
        [](int i) {
            const auto quality = static_cast<RenderQuality>(i);
            return ui_text(render_quality_label(quality)) + " (" + std::to_string(render_quality_passes(quality)) + " " +
                   ui_text("passes") + ")";
        },
        nullptr);
    grid_label("Ambiance");
    const auto ambience_label = [](int i) { return ui_text(render_ambience_label(static_cast<Ambience>(i))); };
    choice_menu("##ambiance", state.ambience, 3, ambience_label, ambience_label, nullptr);
    // The sun rows appear for the day ambience only. Their values stay in the state while hidden
    // and come back with it.
    if (state.ambience == Ambience::Day) {
        grid_label("Soleil : direction");
        number_field("##soleil_direction", state.sun_azimuth_deg, {ParameterKind::Rotation, 0, 360, 1, 0, 16, "°"});
        hover_hint("0° = nord (mur du haut sur le plan), 90° = est");
        grid_label("Soleil : hauteur");
        number_field("##soleil_hauteur", state.sun_elevation_deg,
                     {ParameterKind::SunElevation, 5, 85, 1, 0, 16, "°"});
    }
    grid_label("Exposition");
    // A drag moves the exposure by tenths.
    number_field("##exposition", state.exposure_ev, {ParameterKind::Coefficient, -3, 3, 0.1, 0, 16, " IL"});
    hover_hint("L'exposition est automatique ; corrigez ici pour éclaircir ou assombrir");
    ImGui::EndTable();
    ImGui::PopStyleVar();
}

namespace render_window_detail {

void save_image(App& app, const RenderImage& image) {
    FileDialogOptions options;
    set_dialog_start_folder(options, DialogKind::Renders);
    options.file_name = "rendu.png";
    options.filters = {{"PNG", {"png"}}, {"JPEG", {"jpg", "jpeg"}}};
    const std::optional<std::filesystem::path> path = pick_save_path(options);
    // No path means no file was chosen, so neither the remembered folder nor the disk is touched.
    if (!path) return;
    // The folder is remembered before the write, so it is kept even when the write fails.
    remember_folder(DialogKind::Renders, *path);
    // A failed save is told, never dropped.
    if (const Result<void> written = write_render_png(image, *path); !written) {
        notify(app, error_message(written.error(), current_language()), NoticeKind::failure);
    }
}

// What the buttons asked for during this frame. It starts empty every frame and is read after the
// window is ended, so no render starts halfway through the drawing.
struct Requests {
    bool start = false;
    bool frame_all = false;
};

void render_buttons_row(App& app, Requests& requests) {
    RenderWindowState& state = app.render_window;
    // As the progress shown beside them was copied: a render that ended
    // since keeps its stop button until that copy shows how it ended, and
    // one whose copy shows how it ended has its start button back, though
    // its thread is still ending (on a busy machine for seconds).
    const bool running = render_shown_running(state);
    // `running` is read once for the whole row, so a click on the stop button does not make the
    // save button appear in the same frame.
    if (running) {
        if (ImGui::Button(ui_text("■ Arrêter").c_str())) cancel_render(state);
    } else {
        // Under the pointer too it stays the window's amber action, not
        // the toolkit's pale hover that reads as greyed.
        push_accent_button_colors();
        if (ImGui::Button(ui_text("▶ Lancer le rendu").c_str())) requests.start = true;
        ImGui::PopStyleColor(4);
    }
    // Each beside the one before, or under it when the column has no room
    // left for it.
    if (flowing_button("⛶ Cadrer tout", false)) requests.frame_all = true;
    hover_hint("Cadre tout le projet dans l'image, en gardant l'orientation de la vue 3D");
    // Saving needs an image and a render that is shown as ended, so a picture still being refined
    // is not offered.
    if (state.shown_image && !running) {
        if (flowing_button("💾 Enregistrer l'image…", false)) save_image(app, *state.shown_image);
    }
}

void progress_block(const RenderWindowState& state) {
    const RenderProgress& progress = state.progress;
    const Language language = current_language();
    // The processor warning takes precedence over the backend's name. With neither a processor
    // render nor a name, the block begins at the bar.
    if (progress.cpu) {
        coloured_wrapped(IM_COL32(235, 150, 30, 255), ui_text("Rendu sans carte graphique : plus lent"));
        if (progress.estimate) {
            const double seconds = std::chrono::duration<double>(*progress.estimate).count();
            weak_text(fill_placeholders(ui_text("Durée estimée : environ {} s"), {format_fixed(seconds, 0)}));
        }
    } else if (!progress.backend.empty()) {
        const std::string text = translate_message(progress.backend, language);
        if (progress.hardware) {
            coloured_wrapped(IM_COL32(96, 176, 104, 255), text);
        } else {
            weak_wrapped(text);
        }
    }
    const std::string bar = fill_placeholders(ui_text("{} / {} passes"),
                                              {std::to_string(progress.passes_done), std::to_string(progress.passes_total)});
    ImGui::ProgressBar(render_progress_fraction(progress), ImVec2(-1, 0), bar.c_str());
    ImGui::TextWrapped("%s", interface_text(render_time_line(progress)).c_str());
    // The error comes below the bar and the time line, so the passes reached before the failure
    // stay visible.
    if (progress.error) coloured_wrapped(IM_COL32(222, 80, 80, 255), error_message(*progress.error, language));
}

void render_settings_panel(App& app, Requests& requests) {
    RenderWindowState& state = app.render_window;
    section_title(ui_text("Réglages"));
    weak_wrapped(ui_text("Cadrage de la vue 3D : orientez la vue puis lancez le rendu."));
    ImGui::Dummy(ImVec2(0, 4));
    render_settings_grid(state);
    wrapped_checkbox(ui_text("Allumer les objets lumineux (lampes, suspensions)"), state.light_objects);
    wrapped_checkbox(ui_text("Atténuer le bruit à la fin"), state.denoise);
    ImGui::Dummy(ImVec2(0, 8));
    render_buttons_row(app, requests);
    ImGui::Dummy(ImVec2(0, 8));
    // Before the first render there is no progress worth showing, so the block is left out.
    if (state.started_once) progress_block(state);
}

void render_preview_area() {
    const PreviewTexture& texture = preview_texture();
    const ImVec2 available = ImGui::GetContentRegionAvail();
    const ImVec2 start = ImGui::GetCursorPos();
    // Covers both no image so far and a texture left from another context, whose name could denote
    // something else here.
    if (texture.name == 0 || texture.context != glfwGetCurrentContext()) {
        const std::string hint = ui_text("Lancez le rendu : l'image apparaît ici et se précise au fil des passes.");
        // Measured with the same wrapping as it is drawn, so the block can be centred: a hint 400
        // wide in an area of 600 starts 100 in.
        const ImVec2 size = ImGui::CalcTextSize(hint.c_str(), nullptr, false, available.x);
        ImGui::SetCursorPos(ImVec2(start.x + std::max(0.0f, (available.x - size.x) / 2),
                                   start.y + std::max(0.0f, (available.y - size.y) / 2)));
        // The wrap position is counted from the window's left edge, hence the cursor's offset plus
        // the measured width. At least 1 is added so the width never falls to zero.
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + std::max(size.x, 1.0f));
        weak_wrapped(hint);
        ImGui::PopTextWrapPos();
        return;
    }
    const float w = static_cast<float>(texture.width), h = static_cast<float>(texture.height);
    // The picture fits both ways with its proportions kept, enlarged at most 1.5 times. A 400 ×
    // 300 image in a 900 × 900 area has ratios 2.25 and 3, so it is shown at 600 × 450.
    const float scale = std::min({available.x / w, available.y / h, 1.5f});
    // The space left can be negative in a tiny window; the size then becomes zero instead of
    // flipping the picture.
    const ImVec2 shown(w * std::max(scale, 0.0f), h * std::max(scale, 0.0f));
    ImGui::SetCursorPos(ImVec2(start.x + std::max(0.0f, (available.x - shown.x) / 2),
                               start.y + std::max(0.0f, (available.y - shown.y) / 2)));
    ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture.name)), shown);
}

void render_window_body(App& app, Requests& requests) {
    const float width = ImGui::GetContentRegionAvail().x;
    // The starting width of the settings column: a window 1100 wide gives 300, one of 500 gives
    // 250, and one of 300 gives 220.
    const float panel = std::clamp(width / 2, 220.0f, 300.0f);
    if (!ImGui::BeginTable("##rendu_volets", 2, ImGuiTableFlags_Resizable | ImGuiTableFlags_BordersInnerV)) return;
    ImGui::TableSetupColumn("##reglages", ImGuiTableColumnFlags_WidthFixed, panel);
    ImGui::TableSetupColumn("##image", ImGuiTableColumnFlags_WidthStretch);
    // The user resizes the settings column between 220 points and half the
    // window; a narrow window squeezes it for as long as it is narrow.
    const float requested = ImGui::GetCurrentTable()->Columns[0].WidthRequest;
    // The toolkit holds a negative width request until the column has been given a width, so there
    // is nothing to compare before that.
    if (requested > 0) {
        const ImGuiID chosen_key = ImGui::GetID("##largeur_reglages");
        take_dragged_width(chosen_key, requested);
        const float shown = chosen_width_shown(chosen_key, panel, 220.0f, width / 2);
        // Differences under one point are left alone, so rounding does not reset the column at
        // every frame.
        if (std::abs(shown - requested) >= 1) ImGui::TableSetColumnWidth(0, shown);
    }
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    // Each column is its own scrolling child of the size left in its cell. EndChild is called
    // whatever BeginChild returns, as the toolkit requires.
    ImGui::BeginChild("##colonne_reglages", ImVec2(0, 0), false);
    render_settings_panel(app, requests);
    ImGui::EndChild();
    ImGui::TableNextColumn();
    ImGui::BeginChild("##apercu_rendu", ImVec2(0, 0), false);
    render_preview_area();
    ImGui::EndChild();
    ImGui::EndTable();
}

}  // namespace render_window_detail

void render_window_frame(App& app) {
    using namespace render_window_detail;
    // A closed window neither polls nor starts anything; a request made meanwhile stays set until
    // the window is open.
    if (!app.render_window_open) return;
    RenderWindowState& state = app.render_window;
    const bool dark = current_visual_style().dark_mode;
    if (app.render_requested) {
        // Cleared before the start, so one request starts one render and not one per frame.
        app.render_requested = false;
        start_render_job(app, dark);
    }
    // Polled before drawing, so a new image shows in the same frame. The upload needs the window's
    // context to be current.
    if (const std::shared_ptr<const RenderImage> image = poll_render_job(state)) upload_preview(*image);

    Requests requests;
    bool open = true;
    // Only the part after ### identifies the window, so its place and size survive a change of
    // language in the title.
    const std::string title = ui_text("Rendu photoréaliste") + "###rendu_photoréaliste";
    // A tool window: inside the area the panels leave free, off the ribbon
    // whose button closes it again. The settings column and the preview
    // scroll by themselves; the window never does.
    ImGui::SetNextWindowSize(ImVec2(1100, 700), ImGuiCond_FirstUseEver);
    if (begin_tool_window(tool_window(title), &open,
                          ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse)) {
        render_window_body(app, requests);
    }
    // End belongs outside the condition: the toolkit wants it even when the window is collapsed
    // and its body skipped.
    ImGui::End();

    // Framing goes before the start, so a render begun in the same frame comes after the view has
    // been framed.
    if (requests.frame_all) (void)frame_all_for_render(app);
    if (requests.start) start_render_job(app, dark);
    // The close button cleared `open`. The render is cancelled along with the window, since
    // nothing polls it once the window is closed.
    if (!open) {
        app.render_window_open = false;
        cancel_render(state);
    }
}

}  // namespace vq

// A small window showing the shared widgets, for the tests that drive them
// under a virtual display. Environment: VQ_THEME ("dark" or light),
// VQ_LANG (a language code), VQ_VALUE_FILE (where the first field's stored
// value is written whenever it changes, with its refusal message and
// whether it is being typed into).

#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/ui/chips.h"
#include "app/ui/draw_data_render.h"
#include "app/ui/form_rows.h"
#include "app/ui/frame_utilities.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/number_field.h"
#include "app/ui/section_headings.h"
#include "app/ui/tool_button.h"
#include "app/ui/tool_window.h"
#include "app/ui/ui_memory.h"
#include "app/ui/visual_style.h"
#include "format/language.h"

namespace widget_window {

// Writes three key=value lines and replaces the target as a whole. A null path, which is what
// getenv gives when the variable is unset, turns the output off.
void write_value(const char* path, double value, const std::string& message, bool typing) {
    if (path == nullptr) return;
    // The text goes to a sibling file first, so a reader polling the real path does not meet a
    // half-written one.
    const std::string temporary = std::string(path) + ".tmp";
    {
        std::ofstream out(temporary);
        char text[64];
        // Seventeen significant digits let a double be read back exactly: 12.5 prints as 12.5,
        // while 0.1 prints as 0.10000000000000001.
        std::snprintf(text, sizeof text, "%.17g", value);
        out << "value=" << text << "\nmessage=" << message << "\ntyping=" << (typing ? 1 : 0) << "\n";
    }
    std::rename(temporary.c_str(), path);
}

// Draws one frame of widgets, so it must run between Begin and End of the host window. The edited
// values belong to the caller and persist across frames, while the change tracking sits in
// function statics, shared by the whole process.
void gallery(double& length, double& price, double& cut_w, double& cut_d, bool& tool_open) {
    // Screen coordinates match window coordinates because main pins the host window at the origin.
    ImGui::SetCursorScreenPos(ImVec2(20, 20));
    ImGui::SetNextItemWidth(200);
    const vq::NumberFieldResponse field =
        vq::number_field("##longueur", length, {vq::ParameterKind::Dimension, 0, 5000, 1, 0, 2, " mm"});
    static bool first = true;
    const char* file = std::getenv("VQ_VALUE_FILE");
    // The lookup key derives from the id the field returned, so the field has to be drawn first.
    const std::optional<std::string> message = vq::stored_text(vq::field_message_id(field.id));
    static std::string last_message;
    static bool last_typing = false;
    const bool typing = ImGui::TempInputIsActive(field.id);
    // The first frame writes even though nothing has changed, so the file exists before any input.
    // Later, clicking into the field to type is enough: typing goes from 0 to 1 and a write
    // follows with the value still 1000. A missing message counts the same as an empty one.
    if (first || field.changed || message.value_or("") != last_message || typing != last_typing) {
        last_message = message.value_or("");
        last_typing = typing;
        write_value(file, length, last_message, typing);
        first = false;
    }
    ImGui::SetCursorScreenPos(ImVec2(20, 90));
    vq::section_title("Dimensions");
    if (vq::collapsible_header("Position dans la pièce")) {
        vq::drag_hardware_value("##prix", price, vq::Currency::Eur);
        vq::cutout_size_row(cut_w, cut_d);
    }
    vq::section_title("Outils");
    vq::tool_button(vq::rgb(232, 150, 50), "🗄", "Meuble bas", false);
    ImGui::SameLine();
    vq::tool_button(vq::rgb(0, 168, 150), "✏", "Dessiner la pièce", true);
    ImGui::SameLine();
    vq::tool_button(vq::rgb(99, 102, 241), "✨", "Assistant IA et serveur MCP local", false);
    ImGui::SameLine();
    vq::tool_button(vq::rgb(52, 180, 100), "📋", "Débit", false);
    vq::status_chip("2 erreurs", vq::rgb(222, 80, 80));
    ImGui::SameLine();
    vq::status_chip("5 avertissements", vq::rgb(235, 150, 30));
    ImGui::SameLine();
    vq::colored_toggle(true, "Professionnel", vq::rgb(52, 180, 100));
    ImGui::SameLine();
    vq::colored_toggle(false, "Amateur", vq::rgb(52, 180, 100));
    vq::status_toast_label("Projet enregistré.", vq::NoticeKind::success, 1.0f);
    vq::status_toast_label("Le fichier n'a pas pu être lu.", vq::NoticeKind::failure, 1.0f);
    bool add = false, cancel = false;
    vq::add_to_room_buttons(add, cancel);
    const vq::ToolWindow tool = vq::tool_window("Bibliothèque de matériaux");
    // FirstUseEver applies the placement once, so a window dragged elsewhere stays there. With no
    // ini file loaded, each run starts again from this spot.
    ImGui::SetNextWindowPos(ImVec2(560, 380), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(300, 160), ImGuiCond_FirstUseEver);
    if (vq::begin_tool_window(tool, &tool_open)) {
        vq::section_title("Panneaux");
        ImGui::TextUnformatted("Mélaminé blanc 19mm");
    }
    // Sits outside the if because ImGui wants End after Begin even when the window is collapsed.
    ImGui::End();
}

}  // namespace widget_window

int main() {
    using namespace vq;
    if (const char* code = std::getenv("VQ_LANG")) {
        // A code that does not parse leaves the interface language as it was.
        if (const auto language = parse_language_code(code)) set_interface_language(*language);
    }
    const char* theme_text = std::getenv("VQ_THEME");
    // The match is exact: unset, empty or "Dark" all give the light theme.
    const Theme theme = theme_text != nullptr && std::string(theme_text) == "dark" ? Theme::Dark : Theme::Light;
    if (!glfwInit()) return 1;
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    GLFWwindow* window = glfwCreateWindow(900, 600, "Essai des widgets", nullptr, nullptr);
    if (window == nullptr) return 1;
    glfwMakeContextCurrent(window);
    glfwSwapInterval(0);  // a virtual display has no vertical blank to wait for
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // A null name stops ImGui from loading or saving window layout, so runs do not affect one
    // another.
    io.IniFilename = nullptr;
    const InterfaceFonts fonts = build_interface_fonts(*io.Fonts, system_font_files());
    use_interface_fonts(fonts);
    use_visual_style(theme);
    ImGui_ImplGlfw_InitForOpenGL(window, true);
    ImGui_ImplOpenGL3_Init("#version 330");
    double length = 1000, price = 12.5, cut_w = 560, cut_d = 490;
    bool tool_open = true;
    while (!glfwWindowShouldClose(window)) {
        // Returns as soon as an event arrives, or after 50 ms, so an idle window still redraws
        // about 20 times a second.
        glfwWaitEventsTimeout(0.05);
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplGlfw_NewFrame();
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(io.DisplaySize);
        // Popped right after Begin, so square corners apply to the host window and not to the tool
        // window opened inside gallery.
        ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
        // Without NoBringToFrontOnFocus, a click on this full-size window would raise it over the
        // floating tool window.
        ImGui::Begin("##galerie", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBringToFrontOnFocus);
        ImGui::PopStyleVar();
        widget_window::gallery(length, price, cut_w, cut_d, tool_open);
        ImGui::End();
        ImGui::Render();
        int width = 0, height = 0;
        // The viewport is in pixels, which can differ from io.DisplaySize on a scaled display.
        glfwGetFramebufferSize(window, &width, &height);
        glViewport(0, 0, width, height);
        const ImVec4 background = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
        glClearColor(background.x, background.y, background.z, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        vq::render_draw_data(*ImGui::GetDrawData());
        glfwSwapBuffers(window);
    }
    // Teardown reverses setup: the renderer backend frees its GL objects while the GL context
    // exists, and both backends go before the ImGui context they are attached to.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext();
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}

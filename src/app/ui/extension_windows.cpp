#include "app/ui/extension_windows.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <string>

#include "app/plugins/command_run.h"
#include "app/plugins/package_install.h"
#include "app/plugins/parameter_values.h"
#include "app/state/app.h"
#include "app/ui/documents_choices.h"
#include "app/ui/extensions_window.h"
#include "app/ui/frame_utilities.h"
#include "app/ui/number_field.h"
#include "app/ui/tool_window.h"
#include "app/ui/ui_text.h"
#include "app/ui/visual_style.h"
#include "format/number.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {

namespace extension_windows_detail {

const ImVec4 accent(214 / 255.0f, 134 / 255.0f, 58 / 255.0f, 1.0f);

void draw_notices(const NoticeBoard& board, double now) {
    if (board.empty()) return;
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    const ImVec2 corner(viewport->WorkPos.x + viewport->WorkSize.x - 16, viewport->WorkPos.y + viewport->WorkSize.y - 34);
    ImGui::SetNextWindowPos(corner, ImGuiCond_Always, ImVec2(1, 1));
    ImGui::SetNextWindowBgAlpha(0);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                   ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
    if (ImGui::Begin("##notices", nullptr, flags)) {
        for (std::size_t i = 0; i < board.size(); ++i) {
            const Notice& notice = board[i];
            const float opacity = notice_opacity(now - notice.posted_at);
            const VisualStyle& look = current_visual_style();
            ImGui::PushStyleVar(ImGuiStyleVar_Alpha, opacity);
            ImGui::PushStyleColor(ImGuiCol_Border, accent);
            // The style's boxes have no fill of their own: a notice takes the
            // windows' fill, so that the 3-D view never shows through its text.
            ImGui::PushStyleColor(ImGuiCol_ChildBg, to_imgui_color(look.window_fill));
            ImGui::PushStyleVar(ImGuiStyleVar_ChildBorderSize, 1.0f);
            ImGui::PushID(static_cast<int>(i));
            const ToastLabel label =
                status_toast_text(notice.text, notice.kind, 1.0f, look.override_text.value_or(look.text));
            const std::string& text = label.text;
            const float wrap = std::min(420.0f, ImGui::CalcTextSize(text.c_str()).x);
            const ImVec2 padding = ImGui::GetStyle().WindowPadding;
            const float height = ImGui::CalcTextSize(text.c_str(), nullptr, false, wrap).y + padding.y * 2;
            ImGui::BeginChild("notice", ImVec2(wrap + padding.x * 2, height), true,
                              ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoInputs);
            ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + wrap);
            ImGui::TextColored(ImGui::ColorConvertU32ToFloat4(to_imgui_color(label.color)), "%s", text.c_str());
            ImGui::PopTextWrapPos();
            ImGui::EndChild();
            ImGui::PopID();
            ImGui::PopStyleVar(2);
            ImGui::PopStyleColor(2);
            ImGui::Dummy(ImVec2(0, 4));
        }
    }
    ImGui::End();
}

float seconds(std::chrono::steady_clock::duration duration) {
    return std::max(0.0f, std::chrono::duration<float>(duration).count());
}

void command_status_window(ScriptRun& run, float elapsed, float limit) {
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_Text));
    ImGui::TextUnformatted(run.title.c_str());
    ImGui::PopStyleColor();
    const std::string progress =
        fill_placeholders(ui_text("{} s sur {} s au plus"), {format_fixed(elapsed, 1), format_number(limit)});
    ImGui::ProgressBar(std::clamp(elapsed / limit, 0.0f, 1.0f), ImVec2(320, 0), progress.c_str());
    const std::string work =
        fill_placeholders(ui_text("{} opérations de calcul, {} commande(s) exécutée(s)"),
                          {format_number(static_cast<double>(run.operation_count->load())),
                           std::to_string(run.commands_served)});
    ImGui::TextDisabled("%s", work.c_str());
    if (ImGui::Button(ui_text("⏹ Arrêter").c_str())) run.stop_requested->store(true);
    if (ImGui::IsItemHovered()) {
        ImGui::SetTooltip("%s", ui_text("Interrompt la commande : le projet revient à son état d'avant.").c_str());
    }
}

void draw_status_window(ExtensionsState& state) {
    if (!state.script_run) return;
    ScriptRun& run = *state.script_run;
    const ToolWindow window = tool_window(ui_text("Extension en cours"));
    if (begin_tool_window(window, nullptr,
                          ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_AlwaysAutoResize)) {
        command_status_window(run, seconds(std::chrono::steady_clock::now() - run.started_at), seconds(run.time_limit));
    }
    ImGui::End();
}

void choice_items(const ParamDef& param, std::string& current, const Manifest& manifest) {
    for (std::size_t i = 0; i < param.choices.size(); ++i) {
        const std::string& choice = param.choices[i];
        // Each entry by its place: a manifest may give an empty choice.
        ImGui::PushID(static_cast<int>(i));
        if (ImGui::Selectable(manifest_text(manifest, choice).c_str(), choice == current)) current = choice;
        ImGui::PopID();
    }
}

void parameter_fields(const std::vector<ParamDef>& params, const Manifest& manifest, nlohmann::json& values) {
    for (const ParamDef& param : params) {
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(manifest_text(manifest, param.label).c_str());
        ImGui::TableNextColumn();
        if (!values.contains(param.id)) values[param.id] = param.default_value;
        nlohmann::json& entry = values[param.id];
        ImGui::PushID(param.id.c_str());
        const ParamBounds bounds = param_bounds(param);
        switch (param_input(param)) {
            case ParamInput::Bool: {
                bool checked = param_bool(entry);
                ImGui::Checkbox("##valeur", &checked);
                entry = checked;
                break;
            }
            case ParamInput::Text: {
                std::string text = param_text(entry);
                text.reserve(text.size() + 256);
                ImGui::InputText("##valeur", text.data(), text.capacity() + 1);
                entry = std::string(text.c_str());
                break;
            }
            case ParamInput::Choice: {
                std::string current = param_text(entry);
                if (ImGui::BeginCombo("##ext_choice", manifest_text(manifest, current).c_str())) {
                    choice_items(param, current, manifest);
                    ImGui::EndCombo();
                }
                entry = current;
                break;
            }
            case ParamInput::Integer: {
                double value = static_cast<double>(param_integer(entry));
                const std::string suffix = param.unit ? " " + *param.unit : std::string();
                number_field("##valeur", value,
                             {ParameterKind::IntegerParameter, bounds.lower, bounds.upper, 0.25, 0, 0, suffix});
                entry = static_cast<std::int64_t>(std::llround(value));
                break;
            }
            case ParamInput::Decimal: {
                double value = param_decimal(entry);
                const std::string suffix = param.unit ? " " + *param.unit : std::string();
                number_field("##valeur", value, {ParameterKind::Parameter, bounds.lower, bounds.upper, 1.0, 0, 16, suffix});
                entry = param_decimal_value(value);
                break;
            }
        }
        ImGui::PopID();
    }
}

void parameter_dialog_body(const CommandDef& command, const Manifest& manifest, nlohmann::json& values,
                           bool& run_requested, bool& cancel_requested) {
    if (command.tooltip) ImGui::TextDisabled("%s", manifest_text(manifest, *command.tooltip).c_str());
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(6, 3));
    if (ImGui::BeginTable("ext_params_grid", 2, ImGuiTableFlags_SizingFixedFit)) {
        parameter_fields(command.params, manifest, values);
        ImGui::EndTable();
    }
    ImGui::PopStyleVar();
    ImGui::Dummy(ImVec2(0, 6));
    run_cancel_buttons(run_requested, cancel_requested);
}

void draw_parameter_dialog(App& app, ExtensionsState& state) {
    if (!state.pending_command) return;
    PendingCommand pending = *state.pending_command;
    const InstalledExtension* extension = nullptr;
    for (const InstalledExtension& entry : state.registry.entries) {
        if (entry.manifest.id == pending.extension_id) {
            extension = &entry;
            break;
        }
    }
    const CommandDef* command = nullptr;
    if (extension != nullptr) {
        for (const CommandDef& candidate : extension->manifest.commands) {
            if (candidate.id == pending.command_id) {
                command = &candidate;
                break;
            }
        }
    }
    if (command == nullptr) {
        state.pending_command.reset();
        return;
    }
    const Manifest manifest = extension->manifest;
    const CommandDef definition = *command;
    bool open = true, run_requested = false, cancel_requested = false;
    const ToolWindow window = tool_window(manifest_text(manifest, definition.label) + "###ext_params");
    if (begin_tool_window(window, &open,
                          ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_AlwaysAutoResize)) {
        parameter_dialog_body(definition, manifest, pending.values, run_requested, cancel_requested);
    }
    ImGui::End();
    if (run_requested) {
        state.pending_command.reset();
        start_command_run(app, pending.extension_id, pending.command_id, pending.values);
    } else if (cancel_requested || !open) {
        state.pending_command.reset();
    } else {
        state.pending_command = std::move(pending);
    }
}

// The install prompt: what the extension is and what it may do, as a modal
// dialog; Escape or a click beside it cancels.
void draw_install_prompt(App& app, ExtensionsState& state) {
    if (!state.pending_install) return;
    const PendingInstall pending = *state.pending_install;
    const std::string title = ui_text("Installer l'extension ?") + "###install_prompt";
    if (!ImGui::IsPopupOpen("###install_prompt")) ImGui::OpenPopup(title.c_str());
    bool install_clicked = false, cancel_clicked = false, asked_to_close = false;
    ImGui::SetNextWindowSizeConstraints(ImVec2(480, 0), ImVec2(FLT_MAX, FLT_MAX));
    if (ImGui::BeginPopupModal(title.c_str(), nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        const Manifest& manifest = pending.manifest;
        ImGui::TextUnformatted(
            fill_placeholders("{} {}", {manifest_text(manifest, manifest.name), version_text(manifest.version)}).c_str());
        if (!manifest.author.empty()) {
            ImGui::TextDisabled("%s", fill_placeholders(ui_text("Auteur : {}"), {manifest.author}).c_str());
        }
        if (!manifest.description.empty()) ImGui::TextWrapped("%s", manifest_text(manifest, manifest.description).c_str());
        ImGui::Separator();
        ImGui::TextUnformatted(ui_text("Cette extension pourra :").c_str());
        for (const std::string& line : install_permission_lines(manifest)) ImGui::TextWrapped("%s", line.c_str());
        ImGui::Separator();
        if (ImGui::Button(ui_text("Installer").c_str())) install_clicked = true;
        ImGui::SameLine();
        if (ImGui::Button(ui_text("Annuler").c_str())) cancel_clicked = true;
        const bool outside = ImGui::IsMouseClicked(ImGuiMouseButton_Left) &&
                             !ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
        asked_to_close = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape)) || outside;
        if (install_clicked || cancel_clicked || asked_to_close) ImGui::CloseCurrentPopup();
        ImGui::EndPopup();
    }
    if (install_clicked) {
        state.pending_install.reset();
        install_extension_package(app, pending.path);
    } else if (cancel_clicked || asked_to_close) {
        state.pending_install.reset();
    }
}

}  // namespace extension_windows_detail

void draw_extension_windows(App& app, double now) {
    using namespace extension_windows_detail;
    ExtensionsState& state = extension_state(app);
    draw_notices(state.notice_board, now);
    draw_extensions_window(app);
    draw_extension_form(app);
    draw_status_window(state);
    draw_parameter_dialog(app, state);
    draw_install_prompt(app, state);
}

}  // namespace vq

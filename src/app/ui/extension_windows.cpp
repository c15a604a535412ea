#include "app/ui/extension_windows.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/plugins/command_run.h"
#include "app/plugins/package_install.h"
#include "app/plugins/parameter_values.h"
#include "app/state/app.h"
#include "app/ui/documents_choices.h"
#include "app/ui/export_windows.h"
#include "app/ui/extensions_window.h"
#include "app/ui/frame_utilities.h"
#include "app/ui/number_field.h"
#include "app/ui/selection_rows.h"
#include "app/ui/text_field.h"
#include "app/ui/tool_window.h"
#include "app/ui/ui_text.h"
#include "app/ui/visual_style.h"
#include "app/ui/window_order.h"
#include "app/ui/wrapped_lines.h"
#include "format/number.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {

namespace extension_windows_detail {

const ImVec4 accent(214 / 255.0f, 134 / 255.0f, 58 / 255.0f, 1.0f);

// What a notice's box needs, kept from frame to frame: the width its text
// wraps at, measured when the notice first shows, then, once the box is
// within reach of the window, the text as shown, its size and its lines.
struct NoticeLayout {
    // The notice it belongs to. Its text is never looked at through what is
    // kept here: a short text moves with the board's notices, and a notice
    // that went takes its text with it.
    std::uint64_t serial = 0;
    NoticeKind kind = NoticeKind::success;
    float wrap = 0;
    std::string shown;  // empty until the box is laid out
    ImVec2 text_size;
    float lines_width = -1;  // the width `lines` wrap at
    std::vector<WrappedLine> lines;
    bool seen = false;
};

struct NoticeLayouts {
    const ImGuiContext* context = nullptr;
    const ImFont* font = nullptr;
    float font_size = 0;
    int frame = -1;
    std::vector<NoticeLayout> entries;
};

// The notice's text behind its mark, up to a zero byte as the toolkit reads it.
std::string shown_notice_text(const Notice& notice) {
    return status_toast_text(notice.text.c_str(), notice.kind, 1.0f, Color32{}).text;
}

// The width the box's text wraps at: its own width, at most 420 points. A
// line that reaches 420 points ends the measuring.
float notice_wrap_width(const std::string& shown) {
    constexpr float widest = 420.0f;
    const char* const end = shown.data() + shown.size();
    const char* reached = end;
    const ImVec2 size =
        ImGui::GetFont()->CalcTextSizeA(ImGui::GetFontSize(), widest, 0.0f, shown.data(), end, &reached);
    if (reached != end) return widest;
    return std::min(widest, IM_FLOOR(size.x + 0.99999f));
}

NoticeLayout& notice_layout(NoticeLayouts& layouts, const Notice& notice, std::size_t& hint) {
    const auto same = [&](const NoticeLayout& layout) {
        return layout.serial == notice.serial && layout.kind == notice.kind;
    };
    std::vector<NoticeLayout>& entries = layouts.entries;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        NoticeLayout& layout = entries[(hint + k) % entries.size()];
        if (!same(layout)) continue;
        hint = static_cast<std::size_t>(&layout - entries.data()) + 1;
        layout.seen = true;
        return layout;
    }
    NoticeLayout& added = entries.emplace_back();
    added.serial = notice.serial;
    added.kind = notice.kind;
    added.wrap = notice_wrap_width(shown_notice_text(notice));
    added.seen = true;
    hint = entries.size();
    return added;
}

// Each text is measured once and its box drawn only while it may be seen:
// notices of a megabyte each, four hundred of them, must not cost the frame.
void draw_notices(const NoticeBoard& board, double now) {
    static NoticeLayouts layouts;
    if (board.empty()) {
        layouts.entries.clear();
        return;
    }
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImVec2 corner(viewport->WorkPos.x + viewport->WorkSize.x - 16, viewport->WorkPos.y + viewport->WorkSize.y - 34);
    // The export-finished notice stands in the same corner, above the
    // notices' place and in front of them: while it shows, they stack above
    // it, or it would hide those that reach up to it.
    if (const std::optional<float> panel_top = export_notice_top()) corner.y = std::min(corner.y, *panel_top - 8);
    ImGui::SetNextWindowPos(corner, ImGuiCond_Always, ImVec2(1, 1));
    // Standing on the corner, the area grows upwards: no taller than the room
    // above it, or a notice longer than the window would begin above its top,
    // its first words (what happened) out of sight.
    const float room = std::max(corner.y - viewport->WorkPos.y, 1.0f);
    ImGui::SetNextWindowSizeConstraints(ImVec2(0, 0), ImVec2(FLT_MAX, room));
    ImGui::SetNextWindowBgAlpha(0);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                   ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
    // The area only holds the boxes: a frame of its own would stay drawn,
    // unfaded, around them.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    const bool shown = ImGui::Begin("##notices", nullptr, flags);
    ImGui::PopStyleVar();
    // Never focused, the notices would stay under every tool window opened
    // or clicked after them.
    stand_under_popups(ImGui::GetCurrentWindow());
    if (shown) {
        if (layouts.context != GImGui || layouts.font != ImGui::GetFont() ||
            layouts.font_size != ImGui::GetFontSize() || ImGui::GetFrameCount() < layouts.frame) {
            layouts = {GImGui, ImGui::GetFont(), ImGui::GetFontSize(), 0, {}};
        }
        layouts.frame = ImGui::GetFrameCount();
        for (NoticeLayout& layout : layouts.entries) layout.seen = false;
        // The window is never taller than the room above its corner: boxes
        // that start lower down its content cannot show. They still widen it
        // as they would.
        const float content_top = ImGui::GetCursorScreenPos().y;
        const float reach = room;
        const ImVec2 padding = ImGui::GetStyle().WindowPadding;
        float unseen_width = -1;
        std::size_t hint = 0;
        for (std::size_t i = 0; i < board.size(); ++i) {
            const Notice& notice = board[i];
            NoticeLayout& layout = notice_layout(layouts, notice, hint);
            if (ImGui::GetCursorScreenPos().y - content_top > reach) {
                unseen_width = std::max(unseen_width, layout.wrap + padding.x * 2);
                continue;
            }
            const float wrap = layout.wrap;
            if (layout.shown.empty()) {
                layout.shown = shown_notice_text(notice);
                layout.text_size =
                    ImGui::CalcTextSize(layout.shown.data(), layout.shown.data() + layout.shown.size(), false, wrap);
            }
            const float opacity = notice_opacity(now - notice.posted_at);
            const VisualStyle& look = current_visual_style();
            ImGui::PushStyleVar(ImGuiStyleVar_Alpha, opacity);
            ImGui::PushStyleColor(ImGuiCol_Border, accent);
            // The style's boxes have no fill of their own: a notice takes the
            // windows' fill, so that the 3-D view never shows through its text.
            ImGui::PushStyleColor(ImGuiCol_ChildBg, to_imgui_color(look.window_fill));
            ImGui::PushStyleVar(ImGuiStyleVar_ChildBorderSize, 1.0f);
            ImGui::PushID(static_cast<int>(i));
            const ToastLabel label = status_toast_text({}, notice.kind, 1.0f, look.override_text.value_or(look.text));
            // A box taller than the room shows the start of its text.
            const float height = std::min(layout.text_size.y + padding.y * 2, std::max(room - padding.y * 2, 1.0f));
            if (ImGui::BeginChild("notice", ImVec2(wrap + padding.x * 2, height), true,
                                  ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoInputs)) {
                ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + wrap);
                const ImGuiWindow* box = ImGui::GetCurrentWindow();
                const ImVec2 at(box->DC.CursorPos.x, box->DC.CursorPos.y + box->DC.CurrLineTextBaseOffset);
                const float lines_width = ImGui::CalcWrapWidthForPos(at, box->DC.TextWrapPos);
                if (layout.lines_width != lines_width) {
                    layout.lines = wrap_lines(*ImGui::GetFont(), ImGui::GetFontSize(), layout.shown, lines_width);
                    layout.lines_width = lines_width;
                }
                draw_wrapped_lines(*ImGui::GetWindowDrawList(), *ImGui::GetFont(), ImGui::GetFontSize(), at,
                                   ImGui::GetColorU32(ImGui::ColorConvertU32ToFloat4(to_imgui_color(label.color))),
                                   layout.shown, layout.lines);
                ImGui::Dummy(layout.text_size);
                ImGui::PopTextWrapPos();
            }
            ImGui::EndChild();
            ImGui::PopID();
            ImGui::PopStyleVar(2);
            ImGui::PopStyleColor(2);
            ImGui::Dummy(ImVec2(0, 4));
        }
        if (unseen_width > 0) ImGui::Dummy(ImVec2(unseen_width, 0));
        std::erase_if(layouts.entries, [](const NoticeLayout& layout) { return !layout.seen; });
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
    const ToolWindow window = tool_window(ui_text("Extension en cours") + "###extension_running");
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
        if (selectable(manifest_text(manifest, choice).c_str(), choice == current)) current = choice;
        ImGui::PopID();
    }
}

// The whole number nearest a value typed or dragged, within the 64-bit range.
std::int64_t whole_parameter(double value) {
    constexpr double two_to_63 = 9223372036854775808.0;
    if (!(value < two_to_63)) return std::numeric_limits<std::int64_t>::max();
    if (!(value > -two_to_63)) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(std::llround(value));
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
                text_field("##valeur", &text);
                entry = std::string(text.c_str());
                break;
            }
            case ParamInput::Choice: {
                std::string current = param_text(entry);
                // The list's face as wide as its widest choice: in the
                // dialog's grid, sized to its content, the toolkit's own
                // width would leave a letter or two of it.
                float widest = 0;
                for (const std::string& choice : param.choices) {
                    widest = std::max(widest, ImGui::CalcTextSize(manifest_text(manifest, choice).c_str()).x);
                }
                ImGui::SetNextItemWidth(combo_width(widest));
                if (begin_combo("##ext_choice", manifest_text(manifest, current))) {
                    choice_items(param, current, manifest);
                    ImGui::EndCombo();
                }
                entry = current;
                break;
            }
            case ParamInput::Integer: {
                const std::int64_t held = param_integer(entry);
                double value = static_cast<double>(held);
                const std::string suffix = param.unit ? " " + *param.unit : std::string();
                // The field edits a double, which holds whole numbers exactly
                // only up to 2^53: the value is written back only once the
                // user changed it, so that a larger one stays as it was.
                const bool changed =
                    number_field("##valeur", value,
                                 {ParameterKind::IntegerParameter, bounds.lower, bounds.upper, 0.25, 0, 0, suffix})
                        .changed;
                entry = changed ? whole_parameter(value) : held;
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
    const InstalledExtension* extension = find_installed_extension(state, pending.extension_id, pending.extension_dir);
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
        ImGui::PushID(static_cast<int>(pending.opening));
        parameter_dialog_body(definition, manifest, pending.values, run_requested, cancel_requested);
        ImGui::PopID();
    }
    ImGui::End();
    if (run_requested) {
        state.pending_command.reset();
        start_command_run(app, pending.extension_id, pending.command_id, pending.values, pending.extension_dir);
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
}

void draw_extension_install_prompt(App& app) {
    extension_windows_detail::draw_install_prompt(app, extension_state(app));
}

}  // namespace vq

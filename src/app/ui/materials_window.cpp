#include "app/ui/materials_window.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "app/state/app.h"
#include "app/ui/hardware_tab.h"
#include "app/ui/materials_catalogue_tab.h"
#include "app/ui/materials_colours_tab.h"
#include "app/ui/materials_import.h"
#include "app/ui/materials_panels_tab.h"
#include "app/ui/materials_side_tabs.h"
#include "app/ui/materials_widgets.h"
#include "app/ui/prices_tab.h"
#include "app/ui/pricing_widgets.h"
#include "app/ui/pricing_workshop_rows.h"
#include "app/ui/selection_rows.h"
#include "app/ui/tool_window.h"
#include "i18n/compound.h"
#include "materials/library_updates.h"

namespace vq {

namespace materials_window_detail {

struct TabLabel {
    MaterialsTab tab;
    const char* label;
};

// The bar's order, which is not the values' order.
constexpr std::array<TabLabel, 7> tab_labels = {{{MaterialsTab::Panels, "Panneaux"},
                                                  {MaterialsTab::Edges, "Chants"},
                                                  {MaterialsTab::Catalogue, "Catalogue"},
                                                  {MaterialsTab::Colours, "Couleurs et ambiances"},
                                                  {MaterialsTab::Apply, "Appliquer"},
                                                  {MaterialsTab::Prices, "Prix et devise"},
                                                  {MaterialsTab::Hardware, "Quincaillerie"}}};

constexpr ImU32 message_green = IM_COL32(70, 150, 90, 255);

void materials_tab_bar(App& app, MaterialsWindowState& state) {
    for (std::size_t i = 0; i < tab_labels.size(); ++i) {
        const auto value = static_cast<std::uint8_t>(tab_labels[i].tab);
        const bool selected = state.tab == value || (tab_labels[i].tab == MaterialsTab::Hardware && state.tab > 6);
        if (i > 0) ImGui::SameLine();
        const std::string label = ui_text(tab_labels[i].label);
        if (selectable(label.c_str(), selected, 0, ImGui::CalcTextSize(label.c_str()))) state.tab = value;
    }
    // At the window's right edge, or after the last tab when the tabs reach
    // further.
    const float tabs_end = ImGui::GetItemRectMax().x - ImGui::GetWindowPos().x + ImGui::GetScrollX() +
                           ImGui::GetStyle().ItemSpacing.x;
    const float button = ImGui::CalcTextSize(ui_text("Importer / exporter").c_str()).x + ImGui::GetStyle().FramePadding.x * 2;
    ImGui::SameLine(std::max(tabs_end, ImGui::GetWindowContentRegionMax().x - button));
    import_export_button(app, state);
}

// A name of the list that still names an entry, else the first entry's.
// The empty name stays when it names an entry: a nameless one read from a
// file, which can then be selected like the others.
template <class List>
void keep_in_step(std::string& name, const List& list, std::optional<UsageCache>* cache = nullptr) {
    const bool present = std::any_of(list.begin(), list.end(), [&](const auto& item) { return item.name == name; });
    if (present) return;
    std::string replacement = list.empty() ? std::string() : list.front().name;
    if (replacement != name && cache != nullptr) cache->reset();
    name = std::move(replacement);
}

std::optional<std::uint32_t> selected_cabinet_for_apply(const App& app) {
    if (!app.selection || *app.selection >= 1'000'000) return std::nullopt;
    const std::uint32_t id = *app.selection;
    const bool exists =
        std::any_of(app.project.cabinets.begin(), app.project.cabinets.end(), [&](const Cabinet& c) { return c.id == id; });
    return exists ? std::optional<std::uint32_t>(id) : std::nullopt;
}

void status_or_preview(App& app, MaterialsWindowState& state) {
    if (state.import_preview) {
        ImportPreview preview = std::move(*state.import_preview);
        state.import_preview.reset();
        bool imported = false, cancelled = false;
        // A framed group as tall as its rows: a child region would take the
        // whole height of the window and hide the tab under it.
        begin_group_frame();
        import_preview_panel(preview, app.project.library, state.message, state.usage_cache, imported, cancelled,
                             state.import_previews_opened);
        end_group_frame();
        if (imported) app.history.break_merge();
        if (!imported && !cancelled) state.import_preview = std::move(preview);
        ImGui::Separator();
        return;
    }
    // The line is kept when empty, so that the tabs below never move under the pointer.
    status_line(message_green, state.message);
    if (state.message.empty()) return;
    ImGui::SameLine();
    if (ImGui::SmallButton("✕")) state.message.clear();
}

// Another project opened since the window last drew: what was counted in
// the former one, and the currency or market change it was asked for, say
// nothing of this one.
void forget_former_project(MaterialsWindowState& state, std::uint64_t project) {
    if (state.project == project) return;
    state.project = project;
    state.usage_cache.reset();
    state.pending_currency.reset();
    state.proposed_rate.reset();
    state.pending_market.reset();
    state.equivalents.reset();
}

float scroll_height() { return std::max(ImGui::GetContentRegionAvail().y, 300.0f); }

}  // namespace materials_window_detail

std::uint8_t parse_materials_tab(const char* text) {
    if (text == nullptr) return 0;
    std::string_view value(text);
    if (value.starts_with('+')) value.remove_prefix(1);
    if (value.empty()) return 0;
    // Leading zeros count for nothing, so the length of the text is no
    // limit; the value stops growing once it is past a byte.
    unsigned number = 0;
    for (const char c : value) {
        if (c < '0' || c > '9') return 0;
        number = std::min(number * 10 + static_cast<unsigned>(c - '0'), 256u);
    }
    return number > 255 ? 0 : static_cast<std::uint8_t>(number);
}

void keep_name_field(MaterialsWindowState& state, const std::string& key, const std::string& name) {
    const Language language = current_language();
    if (state.rename_source == key && state.rename_language == language) return;
    state.rename_text = translate_display_name(name);
    state.rename_source = key;
    state.rename_language = language;
}

MaterialsWindowState& materials_window_state() {
    static MaterialsWindowState state = [] {
        MaterialsWindowState first;
        first.tab = parse_materials_tab(std::getenv("VQ_MATTAB"));
        return first;
    }();
    return state;
}

std::atomic<int>& requested_materials_tab() {
    static std::atomic<int> slot{-1};
    return slot;
}

void materials_window(App& app, MaterialsWindowState& state) {
    namespace detail = materials_window_detail;
    detail::forget_former_project(state, app.projects_opened);
    if (const int requested = requested_materials_tab().exchange(-1); requested >= 0) {
        state.tab = static_cast<std::uint8_t>(requested);
    }
    detail::materials_tab_bar(app, state);
    ImGui::Separator();
    detail::status_or_preview(app, state);

    MaterialLibrary& library = app.project.library;
    const float available = ImGui::GetContentRegionAvail().y;
    switch (state.tab) {
        case static_cast<std::uint8_t>(MaterialsTab::Panels): {
            detail::keep_in_step(state.selected_panel, library.panels, &state.usage_cache);
            if (find_panel_material(library.panels, state.selected_panel) != nullptr &&
                (!state.usage_cache || state.usage_cache->material != state.selected_panel)) {
                state.usage_cache = compute_usage(app.project, app.builds, state.selected_panel);
            }
            panels_tab(app, state, available);
            break;
        }
        case static_cast<std::uint8_t>(MaterialsTab::Edges): {
            detail::keep_in_step(state.selected_edge, library.edges);
            if (workshop_value_rows(library)) refresh_after_edit(app);
            // The height left under the workshop rows, so that the list's
            // buttons stay inside the window.
            edges_tab(app, state, ImGui::GetContentRegionAvail().y);
            break;
        }
        case static_cast<std::uint8_t>(MaterialsTab::Apply): {
            if (find_panel_material(library.panels, state.apply_material) == nullptr) {
                if (find_panel_material(library.panels, state.selected_panel) != nullptr) {
                    state.apply_material = state.selected_panel;
                } else {
                    state.apply_material = library.panels.empty() ? std::string() : library.panels.front().name;
                }
            }
            std::optional<MaterialApplyRequest> material_request;
            std::optional<EdgeApplyRequest> edge_request;
            apply_tab(app, state, detail::selected_cabinet_for_apply(app), material_request, edge_request);
            if (material_request || edge_request) {
                app.history.break_merge();
                if (auto message = execute_apply_requests(app, material_request, state.apply_material, edge_request,
                                                          state.apply_edge)) {
                    state.apply_message = *message;
                }
                if (material_request) state.usage_cache.reset();
            }
            break;
        }
        case static_cast<std::uint8_t>(MaterialsTab::Catalogue):
            catalogue_tab(app, state);
            break;
        case static_cast<std::uint8_t>(MaterialsTab::Prices):
            ImGui::BeginChild("prices_tab", ImVec2(0, detail::scroll_height()), false);
            show_prices_tab(app, state);
            ImGui::EndChild();
            break;
        case static_cast<std::uint8_t>(MaterialsTab::Colours):
            ImGui::BeginChild("colours_tab", ImVec2(0, detail::scroll_height()), false);
            colours_tab(app, state);
            ImGui::EndChild();
            break;
        default:
            show_hardware_tab(app);
            break;
    }
}

void show_materials_window(App& app) {
    if (!app.materials_window_open) return;
    // The list and the editor side by side need 760 points: in a narrow main
    // window the window reaches over the side panels rather than cut the
    // editor off.
    const ToolWindow window =
        tool_window(ui_text("Gestion des matériaux") + "###materials_window", ImVec2(760, 200));
    ImGui::SetNextWindowSize(ImVec2(1000, 720), ImGuiCond_FirstUseEver);
    if (begin_tool_window(window, &app.materials_window_open)) materials_window(app, materials_window_state());
    ImGui::End();
}

}  // namespace vq

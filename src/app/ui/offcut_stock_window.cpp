#include "app/ui/offcut_stock_window.h"

#include <imgui.h>

#include "app/state/app.h"
#include "app/state/workshop_actions.h"
#include "app/ui/flow_row.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/number_field.h"
#include "app/ui/selection_rows.h"
#include "app/ui/text_field.h"
#include "app/ui/tool_window.h"
#include "app/ui/ui_text.h"
#include "format/language.h"
#include "i18n/compound.h"
#include "i18n/placeholders.h"
#include "materials/offcut_stock.h"
#include "model/materials.h"

namespace vq {

namespace offcut_stock_window_detail {

// The widest a material's name or an offcut's origin (a project's or a job's
// name) is shown in the grid, in ems: a longer one is shortened, or it would
// take the grid's width and squeeze the numbers and the place beside it to
// slivers.
constexpr float name_column_ems = 12;

// A name in its grid column, weak or in the text colour: shortened to the
// column when longer, and then whole in its hover text.
void name_cell(const std::string& name, bool weak) {
    const std::string shown = fitted_to(name, ImGui::GetFontSize() * name_column_ems);
    if (weak) {
        weak_text(shown);
    } else {
        ImGui::TextUnformatted(shown.c_str());
    }
    if (shown != name) hover_text(name);
}

}  // namespace offcut_stock_window_detail

std::optional<std::uint32_t> offcut_stock_grid(std::vector<Offcut>& stock, ItemKeys<Offcut>& keys) {
    std::optional<std::uint32_t> removed;
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(4, 1.5f));
    if (ImGui::BeginTable("##offcut_stock", 6, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingFixedFit)) {
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        strong_text("N°");  // a sign, shown as it stands in every language
        for (const std::string_view title : {"Matériau", "Dimensions", "Emplacement", "Provenance"}) {
            ImGui::TableNextColumn();
            strong_text(ui_text(title));
        }
        ImGui::TableNextColumn();
        const std::vector<std::uint32_t>& key = keys.follow(stock);
        // A workshop stock can hold thousands of offcuts: only the rows in
        // sight are laid out, or every frame pays for the whole list.
        ImGuiListClipper clipper;
        clipper.Begin(static_cast<int>(stock.size()));
        while (clipper.Step()) {
            for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row) {
                const std::size_t i = static_cast<std::size_t>(row);
                Offcut& offcut = stock[i];
                ImGui::PushID(static_cast<int>(key[i]));
                ImGui::TableNextRow();
                ImGui::TableNextColumn();
                ImGui::TextUnformatted(std::to_string(offcut.id).c_str());
                ImGui::TableNextColumn();
                offcut_stock_window_detail::name_cell(translate_compound(offcut.material, current_language()), false);
                ImGui::TableNextColumn();
                ImGui::TextUnformatted(offcut_dimensions_text(offcut).c_str());
                ImGui::TableNextColumn();
                ImGui::SetNextItemWidth(110);
                text_field("##location", &offcut.location);
                ImGui::TableNextColumn();
                offcut_stock_window_detail::name_cell(offcut.origin, true);
                ImGui::TableNextColumn();
                if (ImGui::SmallButton((interface_text("🗑") + "###remove").c_str())) removed = offcut.id;
                hover_text(ui_text("Retirer du stock"));
                ImGui::PopID();
            }
        }
        ImGui::EndTable();
    }
    ImGui::PopStyleVar();
    return removed;
}

void offcut_material_choices(std::span<const PanelMaterial> materials, std::string& chosen) {
    for (std::size_t i = 0; i < materials.size(); ++i) {
        const std::string label = translate_compound(materials[i].name, current_language()) + "##material" + std::to_string(i);
        if (selectable(label.c_str(), chosen == materials[i].name)) chosen = materials[i].name;
    }
}

void offcut_add_row(App& app) {
    const std::string shown = translate_compound(app.offcut_form_material, current_language());
    ImGui::SetNextItemWidth(200);
    if (begin_combo("##offcut_material", shown)) {
        offcut_material_choices(app.project.library.panels, app.offcut_form_material);
        ImGui::EndCombo();
    }
    hover_text(translate_and_fill("Matériau de la chute : {}", {shown}));
    ImGui::SameLine();
    ImGui::SetNextItemWidth(90);
    name_fields_here(ui_text("Longueur"));
    number_field("##offcut_length", app.offcut_form_length, {ParameterKind::Dimension, 0, 6000, 1, 0, 2, " mm"});
    next_in_flow(labelled_width("×", 90));
    ImGui::TextUnformatted("×");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(90);
    name_fields_here(ui_text("Largeur"));
    number_field("##offcut_width", app.offcut_form_width, {ParameterKind::Dimension, 0, 3000, 1, 0, 2, " mm"});
    // In a narrow window the place and the button go on to the next line,
    // where they are seen, rather than past the window's edge.
    next_in_flow(100);
    ImGui::SetNextItemWidth(100);
    text_field_with_hint("##offcut_form_location", ui_text("Emplacement").c_str(), &app.offcut_form_location);
    const std::string add = ui_text("Ajouter");
    next_in_flow(ImGui::CalcTextSize(add.c_str()).x + ImGui::GetStyle().FramePadding.x * 2);
    if (ImGui::Button(add.c_str())) add_form_offcut(app);
}

void workshop_stock_buttons(App& app) {
    if (ImGui::Button(ui_text("Enregistrer comme stock de l'atelier").c_str())) save_workshop_stock(app);
    hover_text(ui_text("Les nouveaux projets reprennent ce stock."));
    ImGui::SameLine();
    if (ImGui::Button(ui_text("Reprendre le stock de l'atelier").c_str())) take_back_workshop_stock(app);
}

void offcut_stock_window(App& app) {
    NestingSettings& settings = app.project.nesting;
    ImGui::Checkbox(ui_text("Utiliser le stock en priorité au calepinage").c_str(), &settings.use_stock);
    hover_text(ui_text("Les pièces sont placées d'abord dans les chutes du même matériau ; le devis ne compte que les "
                       "panneaux neufs."));
    ImGui::TextUnformatted(offcut_stock_totals(settings.stock).c_str());
    // The grid never removes: the rows drawn this frame stay as they were.
    if (const std::optional<std::uint32_t> removed = offcut_stock_grid(settings.stock, app.offcut_rows)) {
        remove_offcut(settings.stock, *removed);
    }
    ImGui::Separator();
    strong_text(ui_text("Ajouter une chute"));
    if (app.offcut_form_material.empty() && !app.project.library.panels.empty()) {
        app.offcut_form_material = app.project.library.panels.front().name;
    }
    offcut_add_row(app);
    if (!app.stock_message.empty()) ImGui::TextWrapped("%s", app.stock_message.c_str());
    ImGui::Separator();
    workshop_stock_buttons(app);
}

void show_offcut_stock_window(App& app) {
    if (!app.show_offcut_stock) return;
    const std::string title = ui_text("Stock de chutes") + "###offcut_stock_window";
    ImGui::SetNextWindowSize(ImVec2(620, 0), ImGuiCond_FirstUseEver);
    // An offcut added, or the message of a button, would push the buttons
    // at the window's foot out of sight.
    grow_with_content(title);
    if (begin_tool_window(tool_window(title), &app.show_offcut_stock)) offcut_stock_window(app);
    ImGui::End();
}

}  // namespace vq

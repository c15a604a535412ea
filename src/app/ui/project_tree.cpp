#include "app/ui/project_tree.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <optional>
#include <variant>
#include <vector>

#include "app/session/edit_commands.h"
#include "app/session/scene_item_commands.h"
#include "app/state/app.h"
#include "app/ui/flow_row.h"
#include "app/ui/inspector_panel_parts.h"
#include "app/ui/inspector_zone.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/label_column.h"
#include "app/ui/overflow_row.h"
#include "app/ui/readable_colors.h"
#include "app/ui/ribbon.h"
#include "app/ui/section_headings.h"
#include "app/ui/selection_rows.h"
#include "app/ui/text_field.h"
#include "app/ui/ui_memory.h"
#include "app/ui/ui_text.h"
#include "app/ui/visual_style.h"
#include "format/language.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {

namespace project_tree_detail {

constexpr Color32 error_red = rgb(220, 70, 70);
constexpr Color32 warning_orange = signal_orange;
constexpr Color32 delete_red = signal_red;

std::string shown(std::string_view text) { return interface_text(text); }

std::string counted(std::string_view title, std::size_t count) {
    return fill_placeholders(ui_text(title), {std::to_string(count)});
}

// The seen selection lives beside the tree's other per-widget values.
std::optional<SeenSelection> seen_selection(ImGuiID id) {
    const UiMemory& memory = ui_memory();
    const auto found = memory.rects.find(id);
    if (found == memory.rects.end()) return std::nullopt;
    const ImVec4 v = found->second;
    SeenSelection seen;
    if (v.x >= 0) seen.first = static_cast<std::uint32_t>(v.x);
    if (v.y >= 0) seen.second = static_cast<std::uint32_t>(v.y);
    return seen;
}

void store_seen_selection(ImGuiID id, const SeenSelection& seen) {
    ui_memory().rects[id] = ImVec4(seen.first ? static_cast<float>(*seen.first) : -1.0f,
                                   seen.second ? static_cast<float>(*seen.second) : -1.0f, 0, 0);
}

// The context menu of a cabinet row: the commands act on the selection,
// which the right click has just made this cabinet.
// The menu of the row of cabinet `id`. Its entries act on the selection,
// which the right click made that cabinet alone; an assistant's tool may
// have selected something else while the menu stayed open, so the chosen
// entry selects the row's cabinet again before it asks for its command.
void cabinet_row_menu(Session& session, std::uint32_t id, MainRequests& requests) {
    std::optional<MainCommand> chosen;
    if (ImGui::MenuItem(shown(ui_text("Cadrer dans la vue 3D")).c_str())) chosen = MainCommand::ZoomToFit;
    if (ImGui::MenuItem(shown(ui_text("Dupliquer")).c_str())) chosen = MainCommand::DuplicateSelected;
    if (ImGui::MenuItem(shown(ui_text("Masquer / afficher")).c_str())) chosen = MainCommand::ToggleHideSelected;
    ImGui::Separator();
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::ColorConvertU32ToFloat4(to_imgui_color(delete_red)));
    if (ImGui::MenuItem(shown(ui_text("Supprimer")).c_str())) chosen = MainCommand::DeleteSelected;
    ImGui::PopStyleColor();
    if (!chosen) return;
    select_only(session, id);
    requests.push_back({*chosen});
}

// Whether a label `shown` that starts at `start` (screen x) runs past the
// left or right edge of what the tree shows of its rows.
bool label_runs_past_visible_edge(float start, const std::string& shown) {
    const float end = start + ImGui::CalcTextSize(shown.c_str()).x;
    const ImRect visible = ImGui::GetCurrentWindow()->InnerClipRect;
    return start < visible.Min.x || end > visible.Max.x;
}

// The hover text of a row that keeps to one line: its hint, below the whole
// label (`whole`) when the label drawn from `start` runs past the visible
// edge of the tree (a narrow panel, a long name). Nothing is measured for a
// row the pointer is not over.
void one_line_row_hover(float start, const std::string& drawn, std::string_view whole, std::string_view french_hint) {
    if (!ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) return;
    const std::string hint(translate(french_hint, current_language()));
    hover_text(label_runs_past_visible_edge(start, drawn) ? std::string(whole) + "\n" + hint : hint);
}

// The hover text of a row without a hint: its whole label, only when the
// label drawn from `start` runs past the visible edge of the tree.
void cut_row_hover(float start, const std::string& drawn) {
    if (!ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) return;
    if (label_runs_past_visible_edge(start, drawn)) hover_text(drawn);
}

ImGuiTreeNodeFlags node_flags(bool selected) {
    return ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth |
           (selected ? ImGuiTreeNodeFlags_Selected : ImGuiTreeNodeFlags_None);
}

void select_zone(Session& session, std::uint32_t cabinet, std::uint32_t zone) {
    select_item(session, ItemKind::Cabinet, cabinet);
    session.selected_parts.clear();
    session.selected_zone = zone;
}

void compartment_node(App& app, std::uint32_t cabinet, const Zone& zone) {
    const bool selected = app.selection == cabinet && app.selected_zone == zone.id;
    const std::string text = zone_node_label(zone);
    ImGui::PushID(static_cast<int>(zone.id));
    if (const Split* split = std::get_if<Split>(&zone.content)) {
        // A split node is open until the user closes it; only its arrow
        // opens and closes it, a click on its name selects the zone.
        ImGui::SetNextItemOpen(true, ImGuiCond_Once);
        const bool open = compartment_tree_header(app, cabinet, zone);
        cut_row_hover(ImGui::GetItemRectMin().x + ImGui::GetTreeNodeToLabelSpacing(), text);
        if (open) {
            for (const Part& part : split->parts) compartment_node(app, cabinet, part.zone);
            ImGui::TreePop();
        }
    } else {
        const float label_start = ImGui::GetCursorScreenPos().x;
        if (literal_selectable("##compartiment", text, selected)) select_zone(app, cabinet, zone.id);
        cut_row_hover(label_start, text);
    }
    ImGui::PopID();
}

struct PartRowData {
    std::string id;
    std::string label;
    bool excluded = false;
};

void part_row(App& app, const PartRowData& row, std::uint32_t cabinet) {
    const bool hidden = app.hidden_parts.contains(row.id);
    ImGui::PushID(row.id.c_str());
    bool shown_part = !hidden;
    if (ImGui::Checkbox("##afficher", &shown_part)) {
        if (shown_part) {
            app.hidden_parts.erase(row.id);
        } else {
            app.hidden_parts.insert(row.id);
        }
        ++app.view_revision;
    }
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", shown(ui_text("Afficher / masquer")).c_str());
    ImGui::SameLine();
    const std::string text = shown(row.label + (row.excluded ? ui_text(" (décor)") : std::string()));
    const bool was_selected = app.selected_parts.contains(row.id);
    if (hidden) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyle().Colors[ImGuiCol_TextDisabled]);
    const float label_start = ImGui::GetCursorScreenPos().x;
    const bool clicked = selectable(text.c_str(), was_selected, ImGuiSelectableFlags_AllowDoubleClick);
    if (hidden) ImGui::PopStyleColor();
    const bool double_clicked = ImGui::IsItemHovered() && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left);
    bool open_sheet = false;
    if (ImGui::BeginPopupContextItem("##menu_piece")) {
        if (ImGui::MenuItem(shown(ui_text("Voir la fiche d'atelier")).c_str())) open_sheet = true;
        ImGui::EndPopup();
    }
    if (open_sheet || double_clicked) {
        app.selected_parts.clear();
        app.selected_parts.insert(row.id);
        app.central_tab = CentralTab::Piece;
    } else {
        one_line_row_hover(label_start, text, text, "Double-clic : fiche d'atelier");
        if (clicked) {
            select_item(app, ItemKind::Cabinet, cabinet);
            app.selected_zone.reset();
            if (ImGui::GetIO().KeyCtrl) {
                if (was_selected) {
                    app.selected_parts.erase(row.id);
                } else {
                    app.selected_parts.insert(row.id);
                }
            } else {
                app.selected_parts.clear();
                app.selected_parts.insert(row.id);
            }
        }
    }
    ImGui::PopID();
}

// The body of an open cabinet node: its compartments, then its parts.
void cabinet_node_body(App& app, const Cabinet& cabinet) {
    compartment_node(app, cabinet.id, cabinet.root);
    std::vector<PartRowData> rows;
    for (const CabinetBuild& build : app.builds) {
        if (build.cabinet_id != cabinet.id || build.cabinet_id >= kPlinthIdBase) continue;
        for (const BuiltPart& part : build.parts) rows.push_back({part.id, part.label, part.excluded});
        break;
    }
    const std::string title = shown(counted("Pièces ({})", rows.size())) + "###pieces";
    ImGui::SetNextItemOpen(false, ImGuiCond_Once);
    if (ImGui::TreeNodeEx(title.c_str())) {
        for (const PartRowData& row : rows) part_row(app, row, cabinet.id);
        ImGui::TreePop();
    }
}

void cabinet_node(App& app, const Cabinet& cabinet, std::uint32_t life, MainRequests& requests,
                  const std::optional<SeenSelection>& seen,
                  const std::unordered_map<std::uint32_t, std::size_t>& error_counts) {
    const bool errors = error_counts.contains(cabinet.id);
    const bool highlighted = is_selected(app, cabinet.id) && !app.selected_zone && app.selected_parts.empty();
    ImGui::PushID("cab");
    ImGui::PushID(static_cast<int>(cabinet.id));
    ImGui::PushID(static_cast<int>(life));
    if (cabinet_node_forced_open(cabinet.id, {app.selection, app.selected_zone}, seen)) ImGui::SetNextItemOpen(true);
    const std::string name = shown(cabinet.name);
    if (errors) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::ColorConvertU32ToFloat4(to_imgui_color(error_red)));
    const bool open = tree_node("##noeud", node_flags(highlighted), name.c_str());
    if (errors) ImGui::PopStyleColor();
    one_line_row_hover(ImGui::GetItemRectMin().x + ImGui::GetTreeNodeToLabelSpacing(), name, cabinet.name,
                       "Clic droit : dupliquer, masquer, supprimer…");
    // Enter or Space on the row makes the cabinet the selection as a click on
    // its name does, the node opening or closing as the toolkit has it.
    if ((ImGui::IsItemClicked(ImGuiMouseButton_Left) && !ImGui::IsItemToggledOpen()) ||
        ImGui::IsItemClicked(ImGuiMouseButton_Right) || activated_by_keys()) {
        select_only(app, cabinet.id);
    }
    if (ImGui::BeginPopupContextItem("##menu_meuble")) {
        cabinet_row_menu(app, cabinet.id, requests);
        ImGui::EndPopup();
    }
    if (open) {
        cabinet_node_body(app, cabinet);
        ImGui::TreePop();
    }
    ImGui::PopID();
    ImGui::PopID();
    ImGui::PopID();
}

// The life of each cabinet id the tree shows, counted up when the id
// appears (a new cabinet, or another given a deleted one's id) and for every
// id when another project was opened: a cabinet node's toolkit state (its
// node and its parts section open or closed) belongs to one life, so that a
// new cabinet's node starts as new nodes do.
std::vector<std::uint32_t> cabinet_lives(const App& app) {
    UiMemory& memory = ui_memory();
    const bool another_project = memory.tree_projects_opened != app.projects_opened;
    memory.tree_projects_opened = app.projects_opened;
    // Looked up in order: a project of thousands of cabinets asks this each frame.
    std::vector<std::uint32_t> shown = std::move(memory.tree_cabinets);
    std::ranges::sort(shown);
    std::vector<std::uint32_t> shown_ids;
    std::vector<std::uint32_t> lives;
    for (const Cabinet& cabinet : app.project.cabinets) {
        const bool shown_before = std::ranges::binary_search(shown, cabinet.id);
        std::uint32_t& life = memory.tree_cabinet_lives[cabinet.id];
        if (another_project || !shown_before) ++life;
        shown_ids.push_back(cabinet.id);
        lives.push_back(life);
    }
    memory.tree_cabinets = std::move(shown_ids);
    return lives;
}

void select_appliance(Session& session, std::uint32_t id) {
    clear_selection(session);
    session.selected_decor.reset();
    session.selected_appliance = id;
}

void select_decor(Session& session, std::uint32_t id) {
    clear_selection(session);
    session.selected_appliance.reset();
    session.selected_decor = id;
}

struct NamedRow {
    std::uint32_t item;
    std::string name;
};

void named_item_rows(App& app, const std::vector<NamedRow>& rows) {
    for (const NamedRow& row : rows) {
        const bool selected = app.selection == row.item && app.selected_parts.empty() && app.multi_selection.empty();
        ImGui::PushID(static_cast<int>(row.item));
        if (selectable(shown(row.name).c_str(), selected)) {
            app.selected_parts.clear();
            app.multi_selection.clear();
            app.selection = row.item;
            app.selected_zone.reset();
        }
        ImGui::PopID();
    }
}

}  // namespace project_tree_detail

std::unordered_map<std::uint32_t, std::size_t> item_error_counts(std::span<const BilanFinding> findings) {
    std::unordered_map<std::uint32_t, std::size_t> counts;
    for (const BilanFinding& finding : findings) {
        if (finding.level == BilanLevel::Error && finding.object_id) ++counts[*finding.object_id];
    }
    return counts;
}

bool appliance_has_finding(std::span<const BilanFinding> findings, std::uint32_t appliance_id) {
    return std::ranges::any_of(findings, [&](const BilanFinding& finding) {
        return finding.object_id == kApplianceIdBase + appliance_id;
    });
}

bool cabinet_node_forced_open(std::uint32_t cabinet_id, const SeenSelection& now,
                              const std::optional<SeenSelection>& seen) {
    return now.first == cabinet_id && (!seen || *seen != now);
}

bool is_selected(const Session& session, std::uint32_t item) {
    if (!session.selection) return false;
    if (*session.selection == item) return true;
    return !session.multi_selection.empty() && session.multi_selection.front() == *session.selection &&
           std::ranges::find(session.multi_selection, item) != session.multi_selection.end();
}

void project_tree(App& app, MainRequests& requests) {
    using namespace project_tree_detail;
    const Project& project = app.project;
    if (project.cabinets.empty() && project.plinths.empty() && project.panels.empty()) {
        ImGui::Dummy(ImVec2(0, 8));
        ImGui::PushFont(ui_font(title_font_family(), ImGui::GetFontSize()));
        ImGui::TextUnformatted(shown(ui_text("Projet vide")).c_str());
        ImGui::PopFont();
        // The tree scrolls sideways: wrapped at the visible edge, the hint
        // follows the panel when it is made narrower.
        push_wrap_at_visible_edge();
        ImGui::TextWrapped("%s", shown(ui_text("Commencez par « + Meuble » ci-dessus, ou chargez un exemple (Fichier > "
                                          "Exemples intégrés).")).c_str());
        ImGui::PopTextWrapPos();
        ImGui::Dummy(ImVec2(0, 4));
        // In a narrow panel the two buttons wrap their labels within it.
        if (wrapped_button(shown(ui_text("Ajouter un meuble bas à portes")))) {
            // Added at once so that its node shows in this frame.
            apply_main_request(app, {MainCommand::AddCabinet, 1});
        }
        if (wrapped_button(shown(ui_text("Ouvrir le guide « Premiers pas »")))) {
            requests.push_back({MainCommand::OpenFirstStepsGuide});
        }
    }

    const ImGuiID seen_id = ImGui::GetID("##selection_vue");
    const std::optional<SeenSelection> seen = seen_selection(seen_id);
    // A row changes the selection and hands its commands over as requests,
    // never the cabinets themselves: each row reads its cabinet where it is,
    // without a copy of every cabinet and its compartments at every frame.
    const std::unordered_map<std::uint32_t, std::size_t> error_counts = item_error_counts(app.findings);
    const std::vector<std::uint32_t> lives = cabinet_lives(app);
    for (std::size_t i = 0; i < app.project.cabinets.size() && i < lives.size(); ++i) {
        cabinet_node(app, app.project.cabinets[i], lives[i], requests, seen, error_counts);
    }
    store_seen_selection(seen_id, {app.selection, app.selected_zone});

    if (!app.project.plinths.empty()) {
        std::vector<NamedRow> rows;
        for (const Plinth& plinth : app.project.plinths) rows.push_back({kPlinthIdBase + plinth.id, plinth.name});
        if (collapsible_header(counted("Plinthes ({})", rows.size()))) named_item_rows(app, rows);
    }
    if (!app.project.panels.empty()) {
        std::vector<NamedRow> rows;
        for (const SimplePanel& panel : app.project.panels) rows.push_back({kFreeItemIdBase + panel.id, panel.name});
        if (collapsible_header(counted("Panneaux simples ({})", rows.size()))) named_item_rows(app, rows);
    }
    if (!app.project.appliances.empty()) {
        struct ApplianceRow {
            std::uint32_t id;
            std::string name;
            bool warned;
        };
        std::vector<ApplianceRow> rows;
        for (const Appliance& appliance : app.project.appliances) {
            rows.push_back({appliance.id, appliance.name, appliance_has_finding(app.findings, appliance.id)});
        }
        // Each section keys its rows under its own name: an appliance and a
        // decor object of one number and name would otherwise be one row
        // to the toolkit, the click going to the first.
        if (collapsible_header(counted("Électroménager ({})", rows.size()))) {
            ImGui::PushID("appliances");
            for (const ApplianceRow& row : rows) {
                ImGui::PushID(static_cast<int>(row.id));
                const std::string text = shown(row.warned ? "⚠ " + row.name : row.name);
                if (row.warned) {
                    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::ColorConvertU32ToFloat4(to_imgui_color(warning_orange)));
                }
                if (selectable(text.c_str(), app.selected_appliance == row.id)) select_appliance(app, row.id);
                if (row.warned) ImGui::PopStyleColor();
                if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", shown(ui_text("Cliquer pour régler l'appareil")).c_str());
                ImGui::PopID();
            }
            ImGui::PopID();
        }
    }
    if (!app.project.decor.empty()) {
        struct DecorRow {
            std::uint32_t id;
            std::string name;
            bool hidden;
        };
        std::vector<DecorRow> rows;
        for (const DecorObject& object : app.project.decor) rows.push_back({object.id, object.name, object.hidden});
        if (collapsible_header(counted("Décor ({})", rows.size()))) {
            ImGui::PushID("decor");
            for (const DecorRow& row : rows) {
                ImGui::PushID(static_cast<int>(row.id));
                // A hidden object stays in the list, weak and in italics.
                if (row.hidden) {
                    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyle().Colors[ImGuiCol_TextDisabled]);
                    ImGui::PushFont(italic_font());
                }
                if (selectable(shown(row.name).c_str(), app.selected_decor == row.id)) select_decor(app, row.id);
                if (row.hidden) {
                    ImGui::PopFont();
                    ImGui::PopStyleColor();
                }
                if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", shown(ui_text("Cliquer pour régler l'objet")).c_str());
                ImGui::PopID();
            }
            ImGui::PopID();
        }
    }
}

void project_panel(App& app, MainRequests& requests) {
    using namespace project_tree_detail;
    section_title(ui_text("Projet"));
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(shown(ui_text("Nom :")).c_str());
    ImGui::SameLine();
    ImGui::SetNextItemWidth(-FLT_MIN);
    text_field("##nom_projet", &app.project.name);

    // "+ Meuble" in the accent with strong white text, "+ Électroménager"
    // plain; the second moves to a new line when the panel is narrow.
    const std::string add_cabinet = "+ " + shown(ui_text("Meuble"));
    const std::string add_appliance = "+ " + shown(ui_text("Électroménager"));
    ImGui::PushStyleColor(ImGuiCol_Button, ImGui::ColorConvertU32ToFloat4(to_imgui_color(accent_amber)));
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1, 1, 1, 1));
    const bool cabinet_clicked = ImGui::Button(add_cabinet.c_str());
    ImGui::PopStyleColor(2);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", shown(ui_text("Ajouter un meuble à partir d'un modèle")).c_str());
    drop_down_under_button("##ajout_meuble", cabinet_clicked, [&] {
        for (const auto& [label, request] : cabinet_template_entries()) {
            if (ImGui::Button(shown(label).c_str())) {
                requests.push_back(request);
                ImGui::CloseCurrentPopup();
            }
        }
        ImGui::Separator();
        if (ImGui::Button(shown(ui_text("Panneau simple (plan de travail, joue…)")).c_str())) {
            requests.push_back({MainCommand::AddSimplePanel});
            ImGui::CloseCurrentPopup();
        }
    });
    next_in_flow(button_piece_width(add_appliance));
    const bool appliance_clicked = ImGui::Button(add_appliance.c_str());
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", shown(ui_text("Réfrigérateur, four, plaque, évier, hotte…")).c_str());
    drop_down_under_button("##ajout_appareil", appliance_clicked,
                           [&] { draw_tool_menu(app, ToolMenu::Appliances, requests); });
    ImGui::Separator();
    ImGui::BeginChild("##arbre", ImVec2(0, 0), false, ImGuiWindowFlags_HorizontalScrollbar);
    project_tree(app, requests);
    ImGui::EndChild();
}

}  // namespace vq

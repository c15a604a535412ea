/*
 * Rebuilds the ribbon's groups from the application state on each call of ribbon_panel and draws
 * them side by side in a horizontally scrolling child window. A click on an ordinary tool appends
 * its MainRequest to the caller's list, while a menu tool opens a drop-down that draw_tool_menu
 * fills. Two kinds of value outlive the frame in ImGui's state storage: the width of the full
 * layout, which decides whether to draw compact, and a flag per drop-down, which tells an opening
 * click from a closing one. The width is measured after the tools are drawn, so it serves the
 * following frame at the earliest.
 */
#include "app/ui/ribbon.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <array>
#include <string_view>

#include "app/plugins/command_run.h"
#include "app/plugins/extension_registry.h"
#include "app/state/app.h"
#include "app/ui/decor_objects_menu.h"
#include "app/ui/plan_placement_panel.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/menu_text.h"
#include "app/ui/tool_button.h"
#include "app/ui/visual_style.h"
#include "format/language.h"
#include "i18n/context.h"
#include "i18n/translate.h"
#include "model/cabinet_template.h"
#include "model/domain_labels.h"
#include "app/ui/ui_text.h"

namespace vq {

namespace ribbon_detail {


// The tool keeps the defaults `enabled = true` and `menu = None`; a caller that needs a greyed
// tool, as undo and redo do, changes the returned value.
RibbonTool button(std::string_view icon, std::string label, std::string tooltip, Color32 color, MainRequest request,
                  bool selected = false) {
    RibbonTool tool;
    // Copied into an owned string, because the view may point into a temporary: the icon of an
    // extension command comes from value_or and dies at the end of the calling statement.
    tool.icon = std::string(icon);
    tool.label = std::move(label);
    tool.tooltip = std::move(tooltip);
    tool.color = color;
    tool.selected = selected;
    tool.request = request;
    return tool;
}

// Leaves the request at its default value. ribbon_panel tests `menu` first and appends a request
// only for tools without one, so this default is not sent.
RibbonTool menu_tool(std::string_view icon, std::string label, std::string tooltip, Color32 color, ToolMenu menu,
                     bool selected = false) {
    RibbonTool tool = button(icon, std::move(label), std::move(tooltip), color, {}, selected);
    tool.menu = menu;
    return tool;
}

constexpr Color32 meubles_color = rgb(232, 150, 50);
constexpr Color32 piece_color = rgb(0, 168, 150);
constexpr Color32 aspect_color = rgb(232, 84, 140);
constexpr Color32 fabrication_color = rgb(52, 180, 100);
constexpr Color32 assistant_color = rgb(99, 102, 241);
constexpr Color32 extensions_color = rgb(140, 100, 240);
constexpr Color32 appliance_color = rgb(56, 132, 255);
constexpr Color32 edition_color = rgb(110, 118, 135);
constexpr Color32 status_dot = signal_green;

// Upper limit on the extension commands that get a button of their own; with ten active commands
// the first eight are shown, followed by the "Extensions" button.
constexpr std::size_t ribbon_extension_buttons = 8;

// Hashed without the ID stack, so the key is the same wherever it is computed. The value still
// belongs to one window's storage, which is why ribbon_panel fetches that storage before it opens
// the child.
ImGuiID natural_width_id() { return ImHashStr("ribbon_natural_width"); }

}  // namespace ribbon_detail

std::vector<std::pair<std::string, MainRequest>> cabinet_template_entries() {
    std::vector<std::pair<std::string, MainRequest>> entries;
    // The index serves both as the CabinetTemplate value for the label and as the request's
    // argument: entry 3 shows the label of template 3 and sends {AddCabinet, 3}. The bound is
    // written out, so a template added to the enum appears here only once the bound is raised.
    for (std::uint32_t index = 0; index < 11; ++index) {
        entries.emplace_back(std::string(template_label(static_cast<CabinetTemplate>(index))),
                             MainRequest{MainCommand::AddCabinet, index});
    }
    return entries;
}

// Nothing is cached between calls: `selected` and `enabled` are read from the application each
// time, so a window closed elsewhere unlights its button at the next frame. The order of groups
// and tools also matters to ribbon_panel, which uses both positions as ImGui IDs.
std::vector<RibbonGroup> ribbon_groups(App& app, Color32 weak_text) {
    using namespace ribbon_detail;
    std::vector<RibbonGroup> groups;

    RibbonGroup meubles{ui_text("Meubles"), meubles_color, {}};
    meubles.tools.push_back(menu_tool("🗄", ui_text("Meuble"), ui_text("Ajouter un meuble à partir d'un modèle"), meubles_color,
                                      ToolMenu::CabinetTemplates));
    meubles.tools.push_back(button("📏", ui_text("Panneau"), ui_text("Panneau simple (plan de travail, joue, étagère murale…)"),
                                   meubles_color, {MainCommand::AddSimplePanel}));
    meubles.tools.push_back(button("⬌", ui_text("Plinthes"), ui_text("Générer les plinthes automatiquement"), meubles_color,
                                   {MainCommand::GeneratePlinths}));
    meubles.tools.push_back(button("⊟", ui_text("Plan de travail"), ui_text("Générer le plan de travail (meubles bas)"),
                                   meubles_color, {MainCommand::GenerateWorktops}));
    meubles.tools.push_back(button(
        "▥", ui_text("Habillage"),
        ui_text("Fileurs, joues de finition, corniches, cache-lumière, crédence : générés puis tenus à jour"), meubles_color,
        {MainCommand::GenerateFinishes}));
    groups.push_back(std::move(meubles));

    // The French word "Pièce" can mean a room or a part of a piece of furniture; the context
    // "salle" selects the translation for the room.
    RibbonGroup piece{std::string(translate_in_context("salle", "Pièce")), piece_color, {}};
    piece.tools.push_back(button("🏠", std::string(translate_in_context("salle", "Pièce")),
                                 ui_text("Murs, portes, fenêtres, sol, obstacles"), piece_color,
                                 {MainCommand::ToggleRoomWindow}, app.room_window_open));
    piece.tools.push_back(button("✏", ui_text("Dessiner"), ui_text("Dessiner les murs de la pièce clic par clic"), piece_color,
                                 {MainCommand::DrawWalls}));
    piece.tools.push_back(menu_tool("❄", ui_text("Électroménager"),
                                    ui_text("Ajouter un réfrigérateur, four, plaque, évier, hotte… placé automatiquement, "
                                       "réglé dans le panneau Propriétés, sans collision"),
                                    appliance_color, ToolMenu::Appliances, app.selected_appliance.has_value()));
    piece.tools.push_back(menu_tool("🌿", ui_text("Décor"),
                                    ui_text("Vaisselle, luminaires, chaises… ou importer un objet 3D (OBJ, STL, glTF, GLB, "
                                       "PLY). Vous pouvez aussi glisser un fichier 3D sur la fenêtre."),
                                    piece_color, ToolMenu::DecorObjects, app.selected_decor.has_value()));
    groups.push_back(std::move(piece));

    RibbonGroup aspect{ui_text("Aspect"), aspect_color, {}};
    aspect.tools.push_back(button("🎨", ui_text("Finitions"),
                                  ui_text("Couleurs et matériaux : ambiances, façades, caisson, plan de travail, pinceau"),
                                  aspect_color, {MainCommand::ToggleFinishesWindow}, app.finishes_window_open));
    aspect.tools.push_back(button("▣", ui_text("Matériaux"), ui_text("Bibliothèque de matériaux, chants, prix"),
                                  extensions_color, {MainCommand::ToggleMaterialsWindow}, app.materials_window_open));
    aspect.tools.push_back(button(
        "📷", ui_text("Rendu photo"),
        ui_text("Image photoréaliste de la vue 3D : lumière du jour, studio ou soirée, ombres douces, reflets, verre (lancer "
           "de rayons sur la carte graphique, accéléré en matériel quand elle le permet)"),
        aspect_color, {MainCommand::ToggleRenderWindow}, app.render_window_open));
    groups.push_back(std::move(aspect));

    RibbonGroup fabrication{ui_text("Fabrication"), fabrication_color, {}};
    struct TabTool {
        std::string_view icon;
        CentralTab tab;
        std::string_view label;
        std::string_view tab_label;
    };
    // The enum value serves twice below: cast to an integer it is the argument of ShowTab, and
    // compared with the current tab it lights the button. The texts are French keys, translated
    // when the button is built, which lets the table be constexpr.
    constexpr std::array<TabTool, 4> tab_tools{{{"📐", CentralTab::Piece, "Fiches", "Fiche d'atelier"},
                                                {"📋", CentralTab::Cutlist, "Débit", "Débit"},
                                                {"✂", CentralTab::Nesting, "Plans de coupe", "Plans de coupe"},
                                                {"📄", CentralTab::Documents, "Documents", "Documents"}}};
    for (const TabTool& tab : tab_tools) {
        fabrication.tools.push_back(button(tab.icon, ui_text(tab.label), ui_text(tab.tab_label), fabrication_color,
                                           {MainCommand::ShowTab, static_cast<std::uint32_t>(tab.tab)},
                                           app.central_tab == tab.tab));
    }
    fabrication.tools.push_back(button("▦", ui_text("Chutes"),
                                       ui_text("Stock de chutes de l'atelier, utilisé en priorité par les plans de coupe"),
                                       fabrication_color, {MainCommand::ToggleOffcutStock}, app.show_offcut_stock));
    fabrication.tools.push_back(button("☑", ui_text("Suivi"),
                                       ui_text("Suivi de fabrication : débit, placage des chants, usinage, montage"),
                                       fabrication_color, {MainCommand::ToggleTracking}, app.show_tracking));
    groups.push_back(std::move(fabrication));

    RibbonGroup assistant{ui_text("Assistant"), assistant_color, {}};
    // Only the tooltip depends on this here. The click toggles the assistant window in both cases,
    // and ribbon_panel makes the same test again to draw the green dot.
    const bool serving = app.mcp.server != nullptr;
    assistant.tools.push_back(
        button("✨", ui_text("IA"),
               serving ? ui_text("Assistant IA connecté (serveur MCP actif)")
                       : ui_text("Connecter un assistant IA (Claude, ChatGPT/Codex, Gemini, Copilot, Cursor, modèles "
                            "locaux…)"),
               assistant_color, {MainCommand::ToggleAssistantWindow}, app.show_assistant_window));
    groups.push_back(std::move(assistant));

    RibbonGroup extensions{ui_text("Extensions"), extensions_color, {}};
    ExtensionsState& state = extension_state(app);
    const std::vector<ActiveCommand> commands = extension_commands_menu(state.registry, extensions_dir());
    // The request carries just the position in `commands`, not the command itself. Whoever runs it
    // must look it up in a list with the same order, so filtering or sorting here alone would
    // start the wrong command.
    for (std::size_t i = 0; i < commands.size() && i < ribbon_extension_buttons; ++i) {
        const CommandDef& command = commands[i].command;
        // Already in the current language: the extension's own translations.
        extensions.tools.push_back(button(command.icon.value_or("★"), command.label, command.tooltip.value_or(""),
                                          extensions_color,
                                          {MainCommand::RunExtensionCommand, static_cast<std::uint32_t>(i)}));
    }
    extensions.tools.push_back(
        button("⚙", ui_text("Extensions"),
               ui_text("Installer, activer, créer et partager des extensions (commandes, matériaux, objets 3D)"),
               extensions_color, {MainCommand::ToggleExtensionsWindow}, state.extensions_window_open));
    groups.push_back(std::move(extensions));

    // The accent, used for the dot beside the title, is the caller's weak text colour, while the
    // two buttons below take edition_color.
    RibbonGroup edition{ui_text("Édition"), weak_text, {}};
    // "Annuler" means both "undo" and "cancel" in French; the context keeps the translation on the
    // first.
    RibbonTool undo = button("⟲", std::string(translate_in_context("édition", "Annuler")), shortcut_text("Ctrl+Z"),
                             edition_color, {MainCommand::Undo});
    undo.enabled = app.history.can_undo();
    RibbonTool redo = button("⟳", ui_text("Rétablir"), shortcut_text("Ctrl+Y"), edition_color, {MainCommand::Redo});
    redo.enabled = app.history.can_redo();
    edition.tools.push_back(std::move(undo));
    edition.tools.push_back(std::move(redo));
    groups.push_back(std::move(edition));
    return groups;
}

// The toolkit closes an open popup as soon as the button is pressed, so the
// click that follows must not open it again. Placed under the button, the
// drop-down leaves the whole button free for that click.
void drop_down_under_button(const char* popup_id, bool clicked, const std::function<void()>& body) {
    ImGuiStorage* storage = ImGui::GetStateStorage();
    // GetID hashes the name together with the current ID stack, so two buttons that share a popup
    // name keep separate flags as long as they are drawn under different IDs.
    const ImGuiID was_open_id = ImGui::GetID((std::string(popup_id) + "#ouvert").c_str());
    const bool was_open = storage->GetBool(was_open_id, false);
    // `was_open` is the state at the end of the previous frame. If the drop-down was open, the
    // press has already closed it and IsPopupOpen is false by the time of the click; without the
    // flag this line would open it again at once.
    if (clicked && !was_open && !ImGui::IsPopupOpen(popup_id)) ImGui::OpenPopup(popup_id);
    if (clicked && ImGui::IsPopupOpen(popup_id) && was_open) ImGui::CloseCurrentPopup();
    // Reads the rectangle of the last item, so no other item may be submitted between the button
    // and this call.
    const ImVec2 below(ImGui::GetItemRectMin().x, ImGui::GetItemRectMax().y);
    // Applied when the popup appears and not on later frames. When the popup is closed, BeginPopup
    // discards the position, so it does not pass to the next window drawn.
    ImGui::SetNextWindowPos(below, ImGuiCond_Appearing);
    bool open = false;
    if (ImGui::BeginPopup(popup_id)) {
        open = true;
        body();
        ImGui::EndPopup();
    }
    // Pressing the button closes the popup before the click completes: the
    // flag stays up while the mouse is held so that the click is seen.
    storage->SetBool(was_open_id, open || (was_open && ImGui::IsItemActive()));
}

// Without a measured width the answer is false, so the first frame is drawn in full and can be
// measured. The comparison is strict: a natural width of 1400 is compact in 1399 and full in 1400.
bool ribbon_is_compact(std::optional<float> natural_width, float available) {
    return natural_width && *natural_width > available;
}

// The template menu answers through `requests`; the appliance and decor menus are given the
// application instead and add nothing to the list from here.
void draw_tool_menu(App& app, ToolMenu menu, MainRequests& requests) {
    switch (menu) {
        case ToolMenu::None: break;
        case ToolMenu::CabinetTemplates:
            for (const auto& [label, request] : cabinet_template_entries()) {
                if (ImGui::Button(interface_text(label).c_str())) {
                    requests.push_back(request);
                    // An ImGui Button, unlike a menu item, leaves the popup open when clicked, so
                    // the popup is closed by hand.
                    ImGui::CloseCurrentPopup();
                }
            }
            break;
        case ToolMenu::Appliances: add_appliance_menu(app); break;
        case ToolMenu::DecorObjects: decor_objects_menu(app); break;
    }
}

// Decides on the layout, then draws every group and tool, and finally records the width if the
// layout was the full one. Must be called inside a window, since the available width and the
// storage come from it.
void ribbon_panel(App& app, MainRequests& requests) {
    using namespace ribbon_detail;
    const VisualStyle& look = current_visual_style();
    // This is the storage of the window around the strip. Inside the child, GetStateStorage would
    // return another one, so the pointer is kept for the write at the end.
    ImGuiStorage* storage = ImGui::GetStateStorage();
    const ImGuiID width_id = natural_width_id();
    // Creates the entry with -1, meaning "not measured", when it is missing. The pointer is read
    // at once, because a later insertion into the storage may move the entries.
    const float* stored = storage->GetFloatRef(width_id, -1.0f);
    const std::optional<float> natural = *stored >= 0 ? std::optional<float>(*stored) : std::nullopt;
    const bool compact = ribbon_is_compact(natural, ImGui::GetContentRegionAvail().x);
    // tool_button receives no layout argument, so the choice has to be published before the first
    // tool is drawn.
    set_ribbon_compact(compact);

    // Pushed before BeginChild so that the child's own scrollbar takes the thinner size and the
    // clear background; the two variables and the colour are popped after EndChild.
    ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, 6.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_GrabMinSize, 12.0f);
    ImGui::PushStyleColor(ImGuiCol_ScrollbarBg, ImVec4(0, 0, 0, 0));
    ImGui::BeginChild("##ruban", ImVec2(0, 0), false, ImGuiWindowFlags_HorizontalScrollbar);

    const Color32 weak = look.weak_text.value_or(look.text);
    const std::array<Color32, 1> ground{look.panel_fill};
    std::vector<RibbonGroup> groups = ribbon_groups(app, weak);
    // The outer group turns the whole row into one item, whose rectangle gives the natural width
    // after EndGroup, including what is scrolled out of sight.
    ImGui::BeginGroup();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        RibbonGroup& group = groups[g];
        // The accent is adjusted for contrast against the panel's fill and used for the dot; the
        // title itself is drawn in the weak text colour.
        const Color32 title_color = readable_text_color(group.accent, ground, 4.5f);
        ImGui::PushID(static_cast<int>(g));
        ImGui::BeginGroup();
        ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(2, 2));
        // Title row: a dot in the accent, then the name in small weak text.
        {
            ImDrawList* draw = ImGui::GetWindowDrawList();
            const ImVec2 origin = ImGui::GetCursorScreenPos();
            ImFont* font = ui_font(FontFamily::Proportional, 10.5f);
            const std::string title = interface_text(group.title);
            // Measured with the same font and size as the AddText call below, not with the current
            // ImGui font, and with no wrapping width, so the title stays on one line.
            const ImVec2 text = font->CalcTextSizeA(10.5f, FLT_MAX, 0, title.c_str());
            const float row = std::max(8.0f, text.y);
            draw->AddCircleFilled(ImVec2(origin.x + 4, origin.y + row / 2), 3.0f, to_imgui_color(title_color));
            draw->AddText(font, 10.5f, ImVec2(origin.x + 13, origin.y + (row - text.y) / 2), to_imgui_color(weak),
                          title.c_str());
            // Drawing through the draw list does not move the cursor, so the row has to be
            // reserved. The 13 is the offset at which the text starts: a title 40 wide reserves
            // 53.
            ImGui::Dummy(ImVec2(13 + text.x, row));
        }
        for (std::size_t t = 0; t < group.tools.size(); ++t) {
            const RibbonTool& tool = group.tools[t];
            // The first tool goes without SameLine and so starts a new line under the title row.
            if (t > 0) ImGui::SameLine(0, 2);
            ImGui::PushID(static_cast<int>(t));
            if (!tool.enabled) ImGui::BeginDisabled();
            const ItemResponse response = tool_button(tool.color, tool.icon, tool.label, tool.selected);
            // IsItemHovered is false for a disabled item unless asked otherwise, so a greyed undo
            // or redo shows no shortcut.
            if (!tool.tooltip.empty() && ImGui::IsItemHovered()) {
                ImGui::SetTooltip("%s", interface_text(tool.tooltip).c_str());
            }
            if (!tool.enabled) ImGui::EndDisabled();
            if (tool.menu != ToolMenu::None) {
                // All menu tools share this popup name; the group and tool IDs pushed above keep
                // their popups apart.
                drop_down_under_button("##menu_outil", response.clicked,
                                       [&] { draw_tool_menu(app, tool.menu, requests); });
            } else if (response.clicked) {
                requests.push_back(tool.request);
            }
            // The assistant's server runs: a green dot over its button.
            if (tool.request.command == MainCommand::ToggleAssistantWindow && app.mcp.server) {
                // The dot sits 13 to the right of the button's centre. For a full button from
                // (100, 10) to (160, 90) it lands at (143, 16); a compact one from y 10 to 50
                // places it 13 above the middle, at y 17. The ring in the panel's colour separates
                // it from the icon.
                const float cx = (response.min.x + response.max.x) / 2 + 13;
                const float cy = compact ? (response.min.y + response.max.y) / 2 - 13 : response.min.y + 6;
                ImDrawList* draw = ImGui::GetWindowDrawList();
                draw->AddCircleFilled(ImVec2(cx, cy), 4.5f, to_imgui_color(status_dot));
                draw->AddCircle(ImVec2(cx, cy), 4.5f, to_imgui_color(look.panel_fill), 0, 1.5f);
            }
            ImGui::PopID();
        }
        ImGui::PopStyleVar();
        ImGui::EndGroup();
        ImGui::PopID();
        // A separator stands between groups and not after the last one, where it would add to the
        // measured width.
        if (g + 1 < groups.size()) {
            ImGui::SameLine(0, 4);
            const ImVec2 cell = ImGui::GetCursorScreenPos();
            ImGui::Dummy(ImVec2(6, 84));
            ImGui::GetWindowDrawList()->AddLine(ImVec2(cell.x + 3, cell.y + 8), ImVec2(cell.x + 3, cell.y + 80),
                                                to_imgui_color(look.separator), 1.0f);
            ImGui::SameLine(0, 4);
        }
    }
    ImGui::EndGroup();
    // A compact row is narrower, and storing its width would undo the decision: with 1400 full,
    // 900 compact and 1200 available, a stored 900 would bring back the full layout, which would
    // store 1400 again, and the ribbon would flicker. While compact, the last full width therefore
    // stays in force even if the tools change.
    if (!compact) storage->SetFloat(width_id, ImGui::GetItemRectSize().x);
    ImGui::EndChild();
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(2);
}

}  // namespace vq

/*
 * Draws the small widgets around the inspectors and turns a click into an action word, a bound
 * field's new value or a new selection. The buttons and the finishes row only write words into
 * storage the caller owns, so nothing is duplicated or deleted while the panel is still being
 * drawn. Problem cards and split-node headers do change the session, both through
 * select_finding_target. problem_cards takes its list from the selection at the start of the call
 * and applies a click once its loop is over.
 */
#include "app/ui/inspector_panel_parts.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>

#include "app/session/edit_commands.h"
#include "app/session/scene_item_commands.h"
#include "app/session/session.h"
#include "app/ui/choosers.h"
#include "app/ui/flow_row.h"
#include "app/ui/inspector_edits.h"
#include "app/ui/inspector_rows.h"
#include "app/ui/inspector_zone.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/number_field.h"
#include "app/ui/overflow_row.h"
#include "app/ui/readable_colors.h"
#include "app/ui/section_headings.h"
#include "app/ui/selection_rows.h"
#include "app/ui/text_field.h"
#include "app/ui/visual_style.h"
#include "project/sheet_totals.h"

namespace vq {

namespace inspector_panel_parts_detail {

// The symbol points to a string literal, so it needs no owner. The colour is a starting point,
// which finding_card passes through readable_text_color before use.
struct Severity {
    const char* symbol;
    Color32 color;
};

Severity severity_of(BilanLevel level) {
    switch (level) {
    case BilanLevel::Info: return {"ℹ", rgb(90, 160, 230)};
    case BilanLevel::Warning: return {"⚠", signal_orange};
    // Error leaves the switch for the return below it, so a value outside the three levels also
    // gets the red cross.
    case BilanLevel::Error: break;
    }
    return {"✖", signal_red};
}

// One card; whether it was clicked.
bool finding_card(const BilanFinding& finding, const std::string& element) {
    const VisualStyle& look = current_visual_style();
    const Color32 fill = look.faint_background;
    const Severity severity = severity_of(finding.level);
    const std::array<Color32, 1> backgrounds{fill};
    // Computed against the card's own fill; the result colours both the symbol and the stripe, so
    // the two match.
    const Color32 color = readable_text_color(severity.color, backgrounds, 3.0f);

    ImDrawList* draw = ImGui::GetWindowDrawList();
    // The background's height is known only once the text is laid out. The text is therefore drawn
    // first, on channel 1, and the rectangles later on channel 0, which the merge puts underneath;
    // on a single channel the fill would cover the text.
    draw->ChannelsSplit(2);
    draw->ChannelsSetCurrent(1);
    const ImVec2 start = ImGui::GetCursorScreenPos();
    const float width = ImGui::GetContentRegionAvail().x;
    ImGui::SetCursorScreenPos(ImVec2(start.x + 12, start.y + 6));
    ImGui::BeginGroup();
    // The wrap position is relative to the window, hence the subtraction. With the window at x
    // 100, start.x 110 and width 300, it is 302, or 402 on screen: 8 pixels inside the card's
    // right edge at 410.
    ImGui::PushTextWrapPos(start.x + width - 8 - ImGui::GetWindowPos().x);
    finding_line(severity.symbol, to_imgui_color(color), finding.message, element);
    ImGui::PopTextWrapPos();
    ImGui::EndGroup();
    // After EndGroup the last item is the whole group, so its bottom is that of the last wrapped
    // line; the 6 pixels match the margin above the text.
    const ImVec2 end(start.x + width, ImGui::GetItemRectMax().y + 6);
    draw->ChannelsSetCurrent(0);
    draw->AddRectFilled(start, end, to_imgui_color(fill), 6.0f);
    draw->AddRectFilled(start, ImVec2(start.x + 3, end.y), to_imgui_color(color), 6.0f,
                        ImDrawFlags_RoundCornersLeft);
    draw->ChannelsMerge();
    // Back to the top left corner, so that one button covers the whole card; the text items take
    // no clicks themselves.
    ImGui::SetCursorScreenPos(start);
    // The cards share one button label, so the finding's address tells them apart. It has to be
    // the same at press and release for the click to count.
    ImGui::PushID(&finding);
    const bool clicked = ImGui::InvisibleButton("##carte", ImVec2(width, std::max(1.0f, end.y - start.y)));
    ImGui::PopID();
    if (ImGui::IsItemHovered()) {
        ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
        ImGui::SetTooltip("%s", ui_text("Sélectionner l'élément concerné").c_str());
    }
    ImGui::Dummy(ImVec2(0, 2));
    return clicked;
}

}  // namespace inspector_panel_parts_detail

// TextWrapped keeps a wrap position that is already pushed, so inside a card the message breaks at
// the margin finding_card set. The message goes through "%s" because a percent sign in it would
// otherwise be read as a format.
void finding_line(std::string_view symbol, std::uint32_t colour, std::string_view message, std::string_view element) {
    ImGui::PushStyleColor(ImGuiCol_Text, colour);
    ImGui::TextUnformatted(interface_text(symbol).c_str());
    ImGui::PopStyleColor();
    ImGui::SameLine();
    ImGui::TextWrapped("%s", interface_text(with_label_prefix(message, element)).c_str());
}

void name_row(std::string& name) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(ui_text("Nom :").c_str());
    ImGui::SameLine();
    text_field("##nom", &name);
}

// These words are matched by carry_out_cabinet_requests; a word changed here must change there
// too.
void cabinet_action_buttons(std::vector<std::string>& actions) {
    if (flowing_button("Dupliquer", true)) actions.emplace_back("dup");
    if (flowing_button("Supprimer", false)) actions.emplace_back("del");
    if (flowing_button("Centrer la vue", false)) actions.emplace_back("frame");
}

// Without a click the value is left untouched, so a word from an earlier frame stays until the
// caller resets it.
void panel_action_buttons(std::optional<std::string>& action) {
    if (flowing_button("Dupliquer", true)) action = "dup";
    if (flowing_button("Supprimer", false)) action = "del";
}

void cabinet_finishes_row(const std::string& faces, const std::string& body, const MaterialLibrary& library,
                          std::vector<std::string>& actions) {
    // Each swatch stays with its label; the pieces go on to the next line
    // where this one has no room left.
    bool first = true;
    for (const auto& [label, name] : {std::pair{"Façades", &faces}, std::pair{"Caisson", &body}}) {
        const auto panel = std::ranges::find(library.panels, *name, &PanelMaterial::name);
        if (panel == library.panels.end()) continue;  // no sheet of that name: nothing for the entry
        // Asks for the room of the swatch and its label together before either is drawn; the first
        // piece has nothing to flow after.
        if (!first) next_in_flow(labelled_width(ui_text(label), 22));
        first = false;
        const ImVec2 at = ImGui::GetCursorScreenPos();
        ImGui::PushID(label);
        // Reserves the swatch's place in the layout. The painting uses the position read before,
        // because the button has already moved the cursor on.
        ImGui::InvisibleButton("##teinte", ImVec2(22, 16), ImGuiButtonFlags_None);
        ImGui::PopID();
        paint_panel_swatch(*panel, at, ImVec2(at.x + 22, at.y + 16));
        ImGui::SameLine();
        ImGui::TextUnformatted(ui_text(label).c_str());
        hover_text(*name);  // the stored name, untranslated
    }
    // `first` is still true when neither name matched a sheet, and the button then starts the row
    // itself.
    if (flowing_button("Changer les finitions…", first)) actions.emplace_back("finishes");
    hover_hint("Teintes en vignettes, ambiances, chants assortis, pinceau");
}

void select_finding_target(Session& session, std::optional<std::uint32_t> item, std::optional<std::uint32_t> zone) {
    // Done before the branches, so the parts are deselected for an appliance as well.
    session.selected_parts.clear();
    // A finding about an appliance names it by its own numbering: select the
    // appliance, which the item selection would not show.
    if (item && *item >= kApplianceIdBase) {
        session.selection.reset();
        session.selected_zone.reset();
        session.selected_decor.reset();
        session.selected_appliance = *item - kApplianceIdBase;
        return;
    }
    if (item) select_item(session, ItemKind::Cabinet, *item);  // no appliance or decor object stays selected
    session.selection = item;
    // Only an id below kPlinthIdBase keeps the zone; from that value up, or without an item, the
    // zone is dropped.
    session.selected_zone = item && *item < kPlinthIdBase ? zone : std::nullopt;
}

void problem_cards(Session& session) {
    const std::vector<const BilanFinding*> listed = listed_findings(session.findings, session.selection);
    if (listed.empty()) return;
    // Open while the user has not toggled it, as long as the findings call
    // for it: an error appearing opens a section that five warnings had kept closed.
    if (clipped_tree_header("##problemes_selection", interface_text(problem_cards_title(listed)),
                            problem_cards_open_by_default(listed))) {
        // Applied after the loop, so that all the cards of this frame are drawn from the list it
        // began with. A finding without an object_id clears the item selection.
        std::optional<const BilanFinding*> chosen;
        for (const BilanFinding* finding : listed) {
            const std::string element =
                finding->object_id ? item_name_by_id(session.project, *finding->object_id) : std::string();
            if (inspector_panel_parts_detail::finding_card(*finding, element)) chosen = finding;
        }
        if (chosen) select_finding_target(session, (*chosen)->object_id, (*chosen)->zone);
    }
    ImGui::Separator();
}

void row_placement_options(PoseRangee& pose) {
    wrapped_checkbox(ui_text("Pieds partagés entre meubles voisins"), pose.pieds_partages);
    wrapped_checkbox(ui_text("Rail de meubles bas"), pose.rail_meubles_bas);
    // Unticking leaves the stored distance alone, so ticking the rail again brings the former
    // value back.
    if (!pose.rail_meubles_bas) return;
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(ui_text("Rail sous le dessus du meuble (mm)").c_str());
    ImGui::SameLine();
    name_fields_here(ui_text("Rail sous le dessus du meuble (mm)"));
    number_field("##rail_dessus", pose.rail_sous_le_dessus, {ParameterKind::Dimension, 0, 200, 1, 0, 2, {}});
}

bool compartment_tree_header(Session& session, std::uint32_t cabinet_id, const Zone& zone) {
    const bool selected = session.selection == cabinet_id && session.selected_zone == zone.id;
    const std::string label = zone_node_label(zone);
    // With OpenOnArrow a click on the name does not toggle the node, and the IsItemToggledOpen
    // test below keeps a click on the arrow from selecting.
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (selected) flags |= ImGuiTreeNodeFlags_Selected;
    // Both ids are needed: zone 2 of cabinet 5 gives "noeud_5_2" and zone 2 of cabinet 6
    // "noeud_6_2". The label stays out of it, so a renamed zone keeps its node id.
    const std::string node_id = "noeud_" + std::to_string(cabinet_id) + "_" + std::to_string(zone.id);
    const bool open = tree_node(node_id.c_str(), flags, interface_text(label).c_str());
    // Enter or Space on the row selects its compartment as a click does.
    if ((ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) || activated_by_keys()) {
        select_finding_target(session, cabinet_id, zone.id);
    }
    return open;
}

}  // namespace vq

/*
 * Lists the business rules by group in an ImGui window and writes edits straight into the open
 * project's hardware library. The toolbar comes first, so a search typed there filters the groups
 * drawn below it in the same frame. Results of edits, resets and exchanges meet in one status line
 * kept in RulesWindowState. The width of the rows is measured while drawing and becomes the
 * window's minimum width in the next frame, so the measuring steps depend on their order.
 */
#include "app/ui/rules_window.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/session/rules_exchange.h"
#include "app/state/app.h"
#include "app/ui/number_field.h"
#include "app/ui/pricing_widgets.h"
#include "app/ui/selection_rows.h"
#include "app/ui/text_field.h"
#include "app/ui/tool_window.h"
#include "app/ui/visual_style.h"
#include "format/number.h"
#include "i18n/placeholders.h"
#include "materials/material_labels.h"
#include "model/hardware.h"
#include "room/room_relief.h"

namespace vq {

namespace rules_window_detail {

// The order in which the groups appear. A group missing from this list would not be drawn.
constexpr RuleGroup groups[] = {RuleGroup::Spans,      RuleGroup::Weights, RuleGroup::Hinges,
                                RuleGroup::Appliances, RuleGroup::Fixing,  RuleGroup::Ergonomics};

// Text and error flag are set together, so a message never keeps the colour of the one before.
void show_status(RulesWindowState& state, const RulesStatus& status) {
    state.status = status.text;
    state.status_error = status.error;
}

// The widest row of the last frame the window was drawn (its toolbar too),
// columns whole: the width its content needs.
float rows_width = 0;

void rule_rows(App& app, RulesWindowState& state, const std::vector<const BusinessRule*>& rules) {
    HardwareLibrary& library = app.project.library.hardware;
    for (const BusinessRule* rule : rules) {
        const std::string key(rule->key);
        // Field and button have the same names in every row; the rule's key keeps their
        // identifiers apart.
        ImGui::PushID(key.c_str());
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        // Read before the field is drawn, so an edit changes the bold label and the state of the
        // button only from the next frame on.
        const bool modified = rule_modified(library, *rule);
        ImGui::AlignTextToFramePadding();
        if (modified) {
            strong_text(ui_text(rule->label));
        } else {
            ImGui::TextUnformatted(ui_text(rule->label).c_str());
        }
        hover_text(key);
        ImGui::TableNextColumn();
        // Factors move by hundredths and show two decimals. Other units move by whole steps and
        // show at most one decimal.
        const bool factor = rule->unit == "×";
        double value = rule_current_value(library, *rule);
        // A value typed or dragged beyond the rule's bounds is brought to the
        // nearer one, not refused: the field itself takes any number.
        const double unbounded = std::numeric_limits<double>::quiet_NaN();
        const NumberFieldSpec spec{.kind = ParameterKind::Parameter,
                                   .min = unbounded,
                                   .max = unbounded,
                                   .speed = factor ? 0.01 : 1.0,
                                   .min_decimals = factor ? 2 : 0,
                                   .max_decimals = factor ? 2 : 1,
                                   .suffix = {}};
        if (number_field("##valeur", value, spec).changed) {
            // With bounds of 300 and 900, a typed 1200 is stored as 900. The clamped value is what
            // reaches set_business_rule, which may still refuse it.
            value = std::clamp(value, rule->min, rule->max);
            if (auto changed = set_business_rule(library, rule->key, value); changed) {
                // A successful edit also wipes an older message, including one left by an export
                // or import.
                state.status.clear();
                state.status_error = false;
            } else {
                show_status(state, {changed.error(), true});
            }
        }
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(std::string(rule->unit).c_str());
        ImGui::TableNextColumn();
        weak_text(translate_and_fill("défaut {} ({})", {format_number(default_rule_value(rule->key)), ui_text("usage courant")}));
        ImGui::TableNextColumn();
        ImGui::BeginDisabled(!modified);
        // Passing the key limits the reset to this rule; the toolbar's button handles all of them.
        if (ImGui::Button(ui_text("Défaut").c_str())) reset_business_rules(library, rule->key);
        ImGui::EndDisabled();
        // ImGui reports no hover on a disabled item by default, so the flag is needed for the
        // tooltip to show on an unmodified rule.
        if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) {
            ImGui::SetTooltip("%s", ui_text("Remettre la valeur par défaut").c_str());
        }
        ImGui::PopID();
    }
}

void rule_group_grid(App& app, RulesWindowState& state, const std::vector<const BusinessRule*>& rules, RuleGroup group) {
    // The group's number goes into the identifier so that each group has a table of its own.
    const std::string id = "regles_grille" + std::to_string(static_cast<int>(group));
    if (ImGui::BeginTable(id.c_str(), 5, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingFixedFit)) {
        // Every group's table sizes its label and unit columns on all the
        // rules, so that the fields line up from one group to the next.
        float label_width = 0, unit_width = 0;
        // Measuring every rule, not just those shown, also keeps the columns still while a search
        // narrows the list.
        for (const BusinessRule& rule : business_rules()) {
            label_width = std::max(label_width, ImGui::CalcTextSize(ui_text(rule.label).c_str()).x);
            unit_width = std::max(unit_width, ImGui::CalcTextSize(std::string(rule.unit).c_str()).x);
        }
        // Three of the five columns are declared; the default text and the button take their
        // fitted width from SizingFixedFit.
        ImGui::TableSetupColumn("label", ImGuiTableColumnFlags_WidthFixed, label_width);
        ImGui::TableSetupColumn("value", ImGuiTableColumnFlags_WidthFixed);
        ImGui::TableSetupColumn("unit", ImGuiTableColumnFlags_WidthFixed, unit_width);
        rule_rows(app, state, rules);
        // The current table exists only until EndTable, so the width must be read here. The
        // maximum keeps the widest of the groups and the toolbar.
        rows_width = std::max(rows_width, ImGui::GetCurrentTable()->ColumnsAutoFitWidth);
        ImGui::EndTable();
    }
    // The advice follows the ergonomic rules alone. It sits outside the table, so it does not
    // count towards rows_width.
    if (group != RuleGroup::Ergonomics) return;
    ImGui::Dummy(ImVec2(0, 4));
    const std::vector<std::string> advice = plan_height_advice(app.project.library.hardware.ergonomie);
    for (std::size_t i = 0; i < advice.size(); ++i) {
        // The first line is the advised height, shown strong; this relies on the order in which
        // plan_height_advice builds its lines.
        if (i == 0) {
            strong_text(advice[i]);
        } else {
            ImGui::TextUnformatted(advice[i].c_str());
        }
    }
}

}  // namespace rules_window_detail

RulesWindowState& rules_window_state() {
    // Created at the first call and kept until the program ends, so search and status survive
    // closing the window.
    static RulesWindowState state;
    return state;
}

std::vector<const BusinessRule*> rules_shown(std::string_view search, RuleGroup group) {
    // Folded once before the loop; each label goes through the same folding, so that case and
    // accents do not prevent a match.
    const std::string query = normalize_for_search(search);
    std::vector<const BusinessRule*> shown;
    for (const BusinessRule& rule : business_rules()) {
        if (rule.group != group) continue;
        // The label is compared in its translated form, so the same search can find other rules in
        // another language.
        if (query.empty() || normalize_for_search(ui_text(rule.label)).find(query) != std::string::npos ||
            rule.key.find(query) != std::string_view::npos) {
            // Stores the address of an element of business_rules(), so the pointers are good only
            // as long as that table lasts.
            shown.push_back(&rule);
        }
    }
    return shown;
}

double rule_current_value(const HardwareLibrary& library, const BusinessRule& rule) {
    // A linear search on every call. rule_rows reaches it twice for each row, once through
    // rule_modified.
    for (const auto& [key, value] : rule_values(library)) {
        if (key == rule.key) return value;
    }
    return default_rule_value(rule.key);
}

bool rule_modified(const HardwareLibrary& library, const BusinessRule& rule) {
    // The tolerance absorbs rounding: 0.1 + 0.2 differs from 0.3 by about 5.6e-17 and counts as
    // equal. A key absent from the library yields default minus default, hence unmodified.
    return std::fabs(rule_current_value(library, rule) - default_rule_value(rule.key)) > 1e-9;
}

std::vector<std::string> plan_height_advice(const Ergonomie& ergonomie) {
    std::vector<std::string> lines;
    lines.push_back(translate_and_fill("Hauteur de plan conseillée pour {} mm : {} mm",
                                       {format_number(ergonomie.taille),
                                        format_number(std::round(ergonomie.taille * ergonomie.coef_plan))}));
    lines.push_back(ui_text("Zones de rangement (hauteurs de prise depuis le sol) :"));
    for (const ErgonomicBand& band : ergonomic_bands(ergonomie)) {
        lines.push_back(translate_and_fill("• {} : {} – {} mm", {band.label, format_number(band.from), format_number(band.to)}));
    }
    lines.push_back(translate_and_fill("Au-delà de {} mm : escabeau nécessaire.", {format_number(ergonomie.etagere_haute_max)}));
    return lines;
}

void rules_toolbar(App& app, RulesWindowState& state) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(ui_text("Rechercher").c_str());
    ImGui::SameLine();
    ImGui::SetNextItemWidth(200);
    text_field("##rechercher", &state.search);
    ImGui::SameLine();
    // A full reset always reports something, unlike the two exchanges below.
    if (ImGui::Button(ui_text("Tout réinitialiser").c_str())) rules_window_detail::show_status(state, reset_all_rules(app.project));
    ImGui::SameLine();
    if (ImGui::Button(ui_text("Exporter…").c_str())) {
        // The result may be empty, in which case the message already shown stays.
        if (auto status = export_rules_with_dialog(app.project)) rules_window_detail::show_status(state, *status);
    }
    ImGui::SameLine();
    if (ImGui::Button(ui_text("Importer…").c_str())) {
        if (auto status = import_rules_with_dialog(app.project)) rules_window_detail::show_status(state, *status);
    }
    // The row counts among the window's rows, so that its last button is not
    // cut where the toolbar is wider than the rule rows.
    float& widest = rules_window_detail::rows_width;
    // Converts the button's right edge from screen coordinates to a distance from the content's
    // left edge: 700 on screen, in a window at 100 whose content starts at 8, gives 592. It must
    // directly follow the import button, as it reads the last item.
    widest = std::max(widest, ImGui::GetItemRectMax().x - ImGui::GetWindowPos().x - ImGui::GetCursorStartPos().x);
}

void business_rules_window(App& app, RulesWindowState& state) {
    ImGui::TextWrapped("%s", ui_text("Seuils utilisés par le bilan des contrôles. Une valeur modifiée s'applique à ce "
                                   "projet ; « Défaut » la remet à la valeur d'usage courant.")
                                 .c_str());
    rules_toolbar(app, state);
    // Drawn after the toolbar but before the rows, so a toolbar message shows at once and a
    // refused value's message one frame later.
    status_line(state.status_error ? to_imgui_color(current_visual_style().error_text) : ImGui::GetColorU32(ImGuiCol_Text),
                state.status);
    ImGui::Separator();
    for (const RuleGroup group : rules_window_detail::groups) {
        const std::vector<const BusinessRule*> shown = rules_shown(state.search, group);
        // A group with no match loses its heading too, not just its rows.
        if (shown.empty()) continue;
        // The part after ### keeps the heading's identity, and so its open or closed state, free
        // of the translated title.
        const std::string title = ui_text(rule_group_title(group)) + "###regles" + std::to_string(static_cast<int>(group));
        if (collapsing_header(title.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            rules_window_detail::rule_group_grid(app, state, shown, group);
        }
    }
}

void draw_rules_window(App& app) {
    if (!app.show_rules_window) return;
    ImGui::SetNextWindowSize(ImVec2(720, 560), ImGuiCond_FirstUseEver);
    // Its rows whole beside the scroll bar: in a narrow main window the
    // window reaches over the side panels rather than cut the rows.
    const ImGuiStyle& style = ImGui::GetStyle();
    // Uses the width measured in an earlier frame. Before the first drawing it is 0, so the
    // minimum then covers padding and scroll bar only.
    const float content = rules_window_detail::rows_width + style.WindowPadding.x * 2 + style.ScrollbarSize;
    if (begin_tool_window(tool_window(ui_text("Règles métier") + "###rules_window", ImVec2(content, 0)),
                          &app.show_rules_window)) {
        // The rows only ever raise this value, so without the reset the minimum could never
        // shrink, for instance after a change of language. It is cleared only when the body is
        // about to be drawn; otherwise the last measure stands.
        rules_window_detail::rows_width = 0;  // measured again as the rows are drawn
        business_rules_window(app, rules_window_state());
    }
    ImGui::End();
}

}  // namespace vq

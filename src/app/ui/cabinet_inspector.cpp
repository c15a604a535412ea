#include "app/ui/cabinet_inspector.h"

#include <imgui.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <variant>

#include "app/state/app.h"
#include "app/state/finishes_actions.h"
#include "app/ui/flow_row.h"
#include "app/ui/inspector_edits.h"
#include "app/ui/inspector_panel_parts.h"
#include "app/ui/inspector_requests.h"
#include "app/ui/inspector_rows.h"
#include "app/ui/inspector_sections.h"
#include "app/ui/inspector_zone.h"
#include "app/ui/plan_zone_map.h"
#include "app/ui/ui_text.h"
#include "finishing/compartment_ids.h"
#include "i18n/placeholders.h"
#include "model/record_lists.h"
#include "model/zone_json.h"

namespace vq {

namespace cabinet_inspector_detail {

// Sections that start closed open at first when VQ_SECTIONS is set (looked
// up each time a header is drawn).
bool sections_wanted_open() { return std::getenv("VQ_SECTIONS") != nullptr; }

ZoneChoices zone_choices(const MaterialLibrary& library) {
    ZoneChoices choices;
    choices.materials = panel_material_names(library.panels);
    choices.hinges = hinge_names(library.hardware.hinges);
    choices.handles = record_names<HandleDef>(library.hardware.handles);
    choices.drawer_systems = drawer_system_choices(library.hardware.drawer_systems);
    return choices;
}

void draw_zone_editor(App& app, Cabinet& cabinet, std::uint32_t zone_id) {
    ImGui::PushID("zone");
    const ZoneNavigation navigation = zone_navigation_row(cabinet, zone_id);
    // What the breadcrumb or the plan asked: a zone, or none for the
    // cabinet's own settings.
    std::optional<std::optional<std::uint32_t>> chosen;
    if (navigation.kind == ZoneNavigation::Kind::Cabinet) chosen.emplace();
    if (navigation.kind == ZoneNavigation::Kind::Zone) chosen = navigation.zone;
    // Once the cabinet has parts, their plan lets the user pick the next one
    // to set up; a click on it wins over the breadcrumb's.
    if (zone_id != cabinet.root.id || std::holds_alternative<Split>(cabinet.root.content)) {
        ImGui::TextWrapped("%s", ui_text("Plan du meuble : cliquez une partie pour la configurer").c_str());
        if (const std::optional<std::uint32_t> clicked = zone_map(cabinet, zone_id)) chosen = clicked;
    }
    if (chosen) {
        // The zone chosen is drawn from the next frame on.
        ImGui::PopID();
        app.selected_zone = *chosen;
        return;
    }
    ImGui::Separator();
    std::uint32_t next_id = next_interior_node_id(cabinet);
    const ZoneEditorOutcome outcome = zone_editor(cabinet, zone_id, next_id, zone_choices(app.project.library));
    ImGui::PopID();
    if (outcome.split_refused) {
        set_status(app,
                   translate_and_fill("Division refusée : une structure ne peut pas imbriquer plus de {} niveaux de "
                                      "parties.",
                                      {std::to_string(max_zone_split_depth)}),
                   NoticeKind::failure);
    }
    if (outcome.open_zone) app.selected_zone = outcome.open_zone;
}

void draw_cabinet_sections(App& app, std::size_t index) {
    // Copies for the sections to read while they edit the cabinet.
    const MaterialLibrary library = app.project.library;
    const HardwareLibrary hardware = app.project.library.hardware;
    const double shelf_clearance = library.shelf_clearance;
    const bool pro = app.settings.niveau == UserLevel::Pro;

    Cabinet& cabinet = app.project.cabinets[index];
    CabinetRequests requests{cabinet.id, cabinet.materials.body, cabinet.materials.faces, {}, {}};
    // Section headers are keyed by their title alone, so that a section
    // keeps its open state from cabinet to cabinet; what is inside them is
    // keyed by the cabinet too.
    const auto section = [&](std::string_view title, bool open_at_first, const auto& body) {
        if (!inspector_section(title, open_at_first)) return;
        ImGui::PushID(static_cast<int>(cabinet.id));
        body();
        ImGui::PopID();
    };
    ImGui::PushID(static_cast<int>(cabinet.id));
    name_row(cabinet.name);
    cabinet_action_buttons(requests.actions);
    cabinet_finishes_row(cabinet.materials.faces, cabinet.materials.body, library, requests.actions);
    ImGui::PopID();

    const bool open_all = sections_wanted_open();
    section("Dimensions", true, [&] { dimensions_section(cabinet); });
    section("Construction", true, [&] { construction_section(cabinet, library); });
    section("Toit (plat ou sous pente)", open_all, [&] { roof_section(cabinet); });
    section("Meuble d'angle", cabinet.corner.has_value(), [&] { corner_section(cabinet); });
    section("Quincaillerie", open_all, [&] { hardware_section(cabinet, hardware, pro); });
    section("Matériaux et chants", open_all,
            [&] { materials_section(cabinet.materials, cabinet.edges, library, requests.role); });
    section("Séparations et espaces", open_all, [&] {
        separators_section(cabinet.separators, cabinet.doors, cabinet.drawer_fronts, shelf_clearance);
    });
    section("Position dans la pièce", open_all, [&] { placement_section(cabinet.placement); });

    ImGui::Separator();
    strong_text(ui_text("Intérieur du meuble"));
    if (cabinet.corner) {
        weak_text(ui_text("Un meuble d'angle ne se divise pas en parties : réglez ses deux bras ci-dessus."));
    } else if (wrapped_button(ui_text("Diviser et configurer l'intérieur…"))) {
        app.selected_zone = cabinet.root.id;
    }

    // The scope the finishes window applies its tiles to.
    carry_out_cabinet_requests(app, app.finishes_window_open, finishes_window_state().scope, requests,
                               app.view.wall_display);
}

}  // namespace cabinet_inspector_detail

void draw_cabinet_inspector(App& app) {
    if (!app.selection) return;
    auto& cabinets = app.project.cabinets;
    const auto found = std::ranges::find(cabinets, *app.selection, &Cabinet::id);
    if (found == cabinets.end()) return;
    Cabinet& cabinet = *found;
    if (app.selected_zone && !zone_exists(cabinet, *app.selected_zone)) app.selected_zone.reset();
    if (app.selected_zone) {
        cabinet_inspector_detail::draw_zone_editor(app, cabinet, *app.selected_zone);
        return;
    }
    cabinet_inspector_detail::draw_cabinet_sections(app, static_cast<std::size_t>(found - cabinets.begin()));
}

}  // namespace vq

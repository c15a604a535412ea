/*
 * Draws the hardware library page in one scrolling child window and writes the edits straight into
 * the project's library. Where a section lists entries that can be renamed, duplicated or removed,
 * it draws the rows first and gathers what was asked, then applies the rename, then the row
 * requests, so that the list does not change while it is being walked. Refusals gather in one
 * local message, posted as a status once the page is drawn. The order of sections matters: the
 * drawer systems and handle settings offer names read from lists that are edited on this same
 * page.
 */
#include "app/ui/hardware_tab.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <expected>

#include "app/state/app.h"
#include "app/state/hardware_actions.h"
#include "app/ui/hardware_editors.h"
#include "app/ui/inspector_rows.h"
#include "app/ui/ui_text.h"
#include "finishing/layout_helpers.h"
#include "model/hardware_defaults.h"

namespace vq {

namespace hardware_tab_detail {

// A section's title in bold, then its hint (dimmed, or plain).
void title(std::string_view french, std::string_view hint = {}, bool weak_hint = true) {
    strong_text(ui_text(french));
    if (hint.empty()) return;
    if (weak_hint) {
        weak_wrapped(ui_text(hint));
    } else {
        // The text goes through "%s" so that a percent sign in a hint is printed and not read as a
        // format.
        ImGui::TextWrapped("%s", ui_text(hint).c_str());
    }
}

// One list entry inside a thin frame with 6 points inside.
template <typename Body>
void framed(std::size_t index, Body&& body) {
    // The index is the entry's whole key here: widgets inside may repeat their labels from one
    // entry to the next, but two lists drawn under the same parent ID would share the keys 0, 1, 2
    // and so on. Sections that could clash push an ID of their own around the list.
    ImGui::PushID(static_cast<int>(index));
    constexpr float margin = 6;
    ImGui::Dummy(ImVec2(0, margin));
    ImGui::Indent(margin);
    // The group turns everything the body draws into one item, so the rectangle read after
    // EndGroup covers the whole entry. It has to be read before the closing Dummy, which becomes
    // the last item in its turn.
    ImGui::BeginGroup();
    body();
    ImGui::EndGroup();
    ImGui::Unindent(margin);
    const ImVec2 min = ImGui::GetItemRectMin();
    // As wide as the tab: the grids inside stretch to its edge.
    const ImVec2 max(std::max(ImGui::GetItemRectMax().x,
                              ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x - margin),
                     ImGui::GetItemRectMax().y);
    const ImGuiStyle& style = ImGui::GetStyle();
    // Drawn after the body because its height is known only then. With the content edge at x =
    // 500, max.x is 494 and the frame ends at 500; a body that reaches 520 pushes the frame out to
    // 526 instead.
    ImGui::GetWindowDrawList()->AddRect(ImVec2(min.x - margin, min.y - margin), ImVec2(max.x + margin, max.y + margin),
                                        ImGui::GetColorU32(ImGuiCol_Border), style.FrameRounding);
    ImGui::Dummy(ImVec2(0, margin));
    ImGui::PopID();
}

void keep_message(std::optional<std::string>& slot, std::optional<std::string> message) {
    // An absent message leaves the slot alone, so a section without trouble does not wipe an
    // earlier refusal. When two sections refuse in one frame, the later one is kept.
    if (message) slot = std::move(message);
}

// A name typed into an entry's field, given to the entry with its references;
// a refused name leaves the entry as it was and says why.
void rename_entry(Project& project, HardwareFamily family,
                  const std::optional<std::pair<std::size_t, std::string>>& renamed, std::optional<std::string>& slot) {
    if (!renamed) return;
    // Only the error side is used; the bool of a successful rename changes nothing here.
    const std::expected<bool, std::string> done =
        rename_hardware_entry(project, family, renamed->first, renamed->second);
    if (!done) slot = done.error();
}

// The entries of a list with a header row and a two-column grid each; the
// requests then applied (duplicate first), a rename with its references.
template <typename Def, typename Editor>
void entry_list(App& app, std::vector<Def>& list, HardwareFamily family, const char* grid, Editor&& editor,
                const std::vector<Cabinet>& cabinets, std::optional<std::string>& message) {
    ListRequests requests;
    // Holds the place and the new name until the loop is over. The list passed in belongs to the
    // same project that rename_entry changes, so renaming inside the loop would touch entries
    // still being drawn.
    std::optional<std::pair<std::size_t, std::string>> renamed;
    rows_keyed_by_place(grid, list.size(), [&] {
        for (std::size_t i = 0; i < list.size(); ++i) {
            framed(i, [&] {
                if (auto name = entry_header_row(list[i].name, i, requests)) renamed = std::pair{i, std::move(*name)};
                section_body(grid, [&] { editor(list[i], i); });
            });
        }
    });
    // The rename comes first because its index refers to the list as drawn. If entry 2 is renamed
    // and entry 0 deleted in the same frame, deleting first would move the entry to place 1 and
    // the new name would go to its neighbour.
    rename_entry(app.project, family, renamed, message);
    keep_message(message, apply_list_requests(list, requests, cabinets));
}

}  // namespace hardware_tab_detail

void show_hardware_tab(App& app) {
    using namespace hardware_tab_detail;
    Project& project = app.project;
    HardwareLibrary& hardware = project.library.hardware;
    const Currency currency = project.library.pricing.currency;
    const std::vector<Cabinet> cabinets = project.cabinets;
    std::optional<std::string> message;

    // A size of 0 by 0 takes all the room left in the parent, so the page scrolls on its own.
    ImGui::BeginChild("hardware_tab", ImVec2(0, 0), false);

    title("Fixations d'assemblage");
    {
        ListRequests requests;
        std::optional<std::pair<std::size_t, std::string>> renamed;
        // Fasteners share one grid drawn by fastener_rows, which returns the rename itself, so
        // entry_list is not used; the order of applying is the same.
        rows_keyed_by_place("hw_fasteners", hardware.fasteners.size(),
                            [&] { renamed = fastener_rows(hardware.fasteners, requests, currency); });
        rename_entry(project, HardwareFamily::Fastener, renamed, message);
        keep_message(message, apply_list_requests(hardware.fasteners, requests, cabinets));
    }
    ImGui::Separator();

    title("Charnières");
    entry_list(app, hardware.hinges, HardwareFamily::Hinge, "hw_hinge",
               [&](HingeDef& hinge, std::size_t i) { hinge_editor(hinge, i, currency); }, cabinets, message);

    title("Nombre de charnières par porte",
          "Le plus grand des deux paliers (hauteur, poids) l'emporte. Les charnières intermédiaires sont calées sur la "
          "grille des embases et évitent étagères et taquets.");
    section_body("hw_hinge_chart", [&] { hinge_chart_editor(hardware.hinge_chart); });
    ImGui::Separator();

    title("Portée des étagères",
          "Portée maximale entre appuis (mm) pour une flèche admissible, par épaisseur et par usage. Au-delà : "
          "avertissement au bilan ; au-delà du seuil d'erreur : erreur, avec corrections proposées.");
    section_body("hw_spans", [&] { shelf_span_editor(hardware.shelf_spans); });
    if (ImGui::Button(ui_text("Valeurs par défaut").c_str())) hardware.shelf_spans = default_shelf_span_table();
    ImGui::Separator();

    title("Règles d'implantation de la cuisine",
          "Seuils du bilan des contrôles (mm) : au-delà, une alerte est affichée avec la correction possible.");
    section_body("hw_layout", [&] { kitchen_thresholds_grid(hardware.seuils_implantation); });
    // Checked after the grid, so the warning follows an edit made in this very frame. It only
    // informs: the typed values stay in the library until they are changed or the button below
    // resets them.
    if (!layout_thresholds_consistent(hardware.seuils_implantation)) {
        coloured_text(IM_COL32(235, 150, 30, 255),
                      ui_text("Seuils incohérents (minimum au-dessus du maximum) : les valeurs par défaut sont "
                              "utilisées."));
    }
    // The shelf span section has a button with the same label in the same window. Without this ID
    // the two would count as one widget to ImGui.
    ImGui::PushID("layout_defaults");
    if (ImGui::Button(ui_text("Valeurs par défaut").c_str())) hardware.seuils_implantation = SeuilsImplantation{};
    ImGui::PopID();
    ImGui::Separator();

    title("Taquets (supports d'étagère)");
    // Pins, like the runners, systems and sliding kits below, are keyed by index in framed, so
    // each of these lists gets its own ID to keep its entry 0 apart from that of another list.
    ImGui::PushID("pins");
    entry_list(app, hardware.shelf_pins, HardwareFamily::ShelfPin, "hw_pin",
               [&](ShelfPinDef& pin, std::size_t) { shelf_pin_editor(pin, currency); }, cabinets, message);
    ImGui::PopID();
    ImGui::Separator();

    title("Coulisses de tiroir");
    ImGui::PushID("runners");
    entry_list(app, hardware.runners, HardwareFamily::Runner, "hw_run",
               [&](RunnerDef& runner, std::size_t) { runner_editor(runner, currency); }, cabinets, message);
    ImGui::PopID();
    ImGui::Separator();

    title("Systèmes de tiroir",
          "Le coffre prend la plus longue coulisse qui tient dans la profondeur et la plus grande hauteur qui laisse "
          "50 mm sous la façade.");
    {
        std::vector<std::string> runner_names;
        // Collected after the runner list above has applied its requests, so a runner renamed or
        // removed in this frame is already right among the choices offered to the drawer systems.
        for (const RunnerDef& runner : hardware.runners) runner_names.push_back(runner.name);
        ImGui::PushID("systems");
        ListRequests requests;
        rows_keyed_by_place("hw_dsys_rows", hardware.drawer_systems.size(), [&] {
            for (std::size_t i = 0; i < hardware.drawer_systems.size(); ++i) {
                framed(i, [&] {
                    // The name is a plain label here, so this list has row requests but no rename
                    // to apply.
                    entry_header_label_row(hardware.drawer_systems[i].name, i, requests);
                    section_body("hw_dsys", [&] { drawer_system_editor(hardware.drawer_systems[i], i, runner_names); });
                });
            }
        });
        keep_message(message, apply_list_requests(hardware.drawer_systems, requests, cabinets));
        ImGui::PopID();
    }
    ImGui::Separator();

    title("Poignées et boutons");
    {
        std::vector<std::string> handle_names;
        // These names are copied before handle_rows draws the handles, so a change made there
        // reaches the settings grid in the next frame.
        for (const HandleDef& handle : hardware.handles) handle_names.push_back(handle.name);
        section_body("hw_handle_settings", [&] { handle_settings_grid(project.library.handle_settings, handle_names); });
        handle_rows(hardware.handles, currency);
    }
    ImGui::Separator();

    title("Accessoires de pose", "Prix observés ou estimés (prix pro HT) : à ajuster selon votre fournisseur.", false);
    accessory_rows(hardware.accessories, currency);
    ImGui::Separator();

    title("Kits de portes coulissantes");
    {
        ImGui::PushID("sliding");
        std::optional<std::pair<std::size_t, std::string>> renamed;
        for (std::size_t i = 0; i < hardware.sliding.size(); ++i) {
            framed(i, [&] {
                // The kits have an editable name but no row requests: this section neither adds
                // nor removes entries.
                if (auto name = entry_name_field("##name", hardware.sliding[i].name)) renamed = std::pair{i, *name};
                section_body("hw_sl", [&] { sliding_kit_editor(hardware.sliding[i], currency); });
            });
        }
        rename_entry(project, HardwareFamily::Sliding, renamed, message);
        ImGui::PopID();
    }

    // ImGui wants EndChild whatever BeginChild returned, which is why that result is not tested.
    ImGui::EndChild();
    // Every message of the page is a refused deletion or rename.
    if (message) set_status(app, *message, NoticeKind::failure);
}

}  // namespace vq

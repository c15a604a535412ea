/*
 * Draws the combo boxes that pick a handle, fitting, material, edge band, panel, wall or coded
 * value, with the colour chips that go beside some of them. A chooser computes the text of its
 * closed box from the current value, then, while its list is open, draws the entries and writes a
 * clicked one straight into the caller's variable. Choosers that return a bool report true only
 * when the value really changed, so picking the current entry again counts as nothing. Stored
 * values are the library's own names; translation touches just what is displayed. The panel
 * chooser also keeps a search text in the interface memory between frames.
 */
#include "app/ui/choosers.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "app/ui/interface_fonts.h"
#include "app/ui/readable_colors.h"
#include "app/ui/selection_rows.h"
#include "app/ui/text_field.h"
#include "app/ui/ui_memory.h"
#include "app/ui/ui_text.h"
#include "format/language.h"
#include "format/number.h"
#include "format/unicode.h"
#include "i18n/compound.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "model/domain_labels.h"
#include "room/room_model.h"

namespace vq {

namespace choosers_detail {

std::string chooser_compound(std::string_view name) { return translate_compound(name, current_language()); }
std::string chooser_shown(std::string_view text) { return interface_text(text); }

const ImVec2 chip_size{18, 14};
constexpr float list_height = 320;

// A chooser's own width, or the room left on the line where that is less
// (the properties panel at its narrowest), so that it never runs past the
// panel's edge.
float within_line(float width) { return std::min(width, std::max(ImGui::GetContentRegionAvail().x, 1.0f)); }

ImU32 rgb_color(const Rgb& color) {
    // Clamping first keeps out-of-range components within a byte; 0.5 becomes 127.5 and rounds to
    // 128.
    const auto channel = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return IM_COL32(channel(color.r), channel(color.g), channel(color.b), 255);
}

// One selectable entry of a list; whether it was clicked.
bool chooser_entry(const std::string& label, bool selected) {
    const bool clicked = selectable(chooser_shown(label).c_str(), selected);
    // Gives the current entry the focus when the list opens, which also brings it into sight in a
    // long list.
    if (selected) ImGui::SetItemDefaultFocus();
    // The toolkit closes a combo's list on a click only in the list's own
    // window; entries in a scrolling area inside it close it the same way.
    if (clicked) ImGui::CloseCurrentPopup();
    return clicked;
}

// Draws `paint` into an 18 × 14-point rectangle taken from the layout.
template <typename Paint>
void chip_rect(Paint&& paint) {
    // The position is read before Dummy, which moves the layout cursor past the rectangle.
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy(chip_size);
    paint(ImGui::GetWindowDrawList(), at, ImVec2(at.x + chip_size.x, at.y + chip_size.y));
}

// Aligns the chip with the combo box's text that follows.
void chip_then_same_line(const auto& paint) {
    // Centres the chip on the height of a framed widget: with a frame 23 high the chip goes down
    // by (23 − 14) / 2 = 4.5.
    const float offset = (ImGui::GetFrameHeight() - chip_size.y) * 0.5f;
    const float y = ImGui::GetCursorPosY();
    ImGui::SetCursorPosY(y + offset);
    chip_rect(paint);
    ImGui::SameLine();
    // SameLine returns to the chip's lowered line, so the height is put back or the combo box
    // would sit lower than its row.
    ImGui::SetCursorPosY(y);
}

}  // namespace choosers_detail

using choosers_detail::chooser_compound;
using choosers_detail::within_line;
using choosers_detail::chooser_entry;
using choosers_detail::chooser_shown;

// The value has three states: absent shows the caller's label, an empty string means explicitly no
// handle, and other text is a handle's name.
std::string handle_face(const std::optional<std::string>& value, std::string_view none_label) {
    if (!value) return std::string(none_label);
    if (value->empty()) return ui_text("Aucune poignée");
    return chooser_compound(*value);
}

// Unlike a handle, an empty name has no meaning of its own here: only an absent value shows the
// caller's label.
std::string fitting_face(const std::optional<std::string>& value, std::string_view none_label) {
    if (!value) return std::string(none_label);
    return chooser_compound(*value);
}

std::string edge_band_face(const std::optional<std::string>& value) {
    if (!value) return ui_text("Sans chant");
    return chooser_compound(*value);
}

// The comparison covers absence too: absent against absent is no change, while absent against an
// empty string is one.
bool choose_optional_name(std::optional<std::string>& value, const std::optional<std::string>& entry_value) {
    if (value == entry_value) return false;
    value = entry_value;
    return true;
}

// An outline of fewer than three points encloses nothing, so the room then counts four walls; an
// outline of six points gives six.
std::size_t wall_choice_count(const Room& room) { return room.outline.size() < 3 ? 4 : room.outline.size(); }

// The result points into `panels`, so it holds only as long as that storage does. A panel is kept
// when the search text occurs in its stored name or its translated one, ignoring case; an empty
// search keeps them all.
std::vector<const PanelMaterial*> panel_choices(std::span<const PanelMaterial> panels, std::string_view search) {
    const std::string needle = to_lower_case(search);
    std::vector<const PanelMaterial*> chosen;
    for (const PanelMaterial& panel : panels) {
        if (!needle.empty() && to_lower_case(panel.name).find(needle) == std::string::npos &&
            to_lower_case(chooser_compound(panel.name)).find(needle) == std::string::npos) {
            continue;
        }
        chosen.push_back(&panel);
    }
    // Favourites come first and both groups keep the library's order: A, B★, C, D★ becomes B, D,
    // A, C.
    std::ranges::stable_partition(chosen, [](const PanelMaterial* p) { return p->favorite; });
    return chosen;
}

std::string panel_hover_text(std::string_view name) {
    return translate_and_fill("Panneau : {}", {name.empty() ? ui_text("aucun") : chooser_compound(name)});
}

// Writes the choice straight into `value` and reports nothing; a caller that must know of a change
// has to compare for itself.
void handle_combo(const char* id, std::optional<std::string>& value, std::span<const std::string> handles,
                  std::string_view none_label) {
    ImGui::SetNextItemWidth(within_line(220));
    if (!begin_combo(id, chooser_shown(handle_face(value, none_label)))) return;
    // Absent and empty are separate entries: this one clears the value, the next stores an empty
    // string, matching the states `handle_face` tells apart.
    if (chooser_entry(std::string(none_label), !value)) value.reset();
    if (chooser_entry(ui_text("Aucune poignée"), value && value->empty())) value = std::string();
    for (std::size_t i = 0; i < handles.size(); ++i) {
        // Each entry by its place: a handle may have an empty name.
        ImGui::PushID(static_cast<int>(i));
        if (chooser_entry(chooser_compound(handles[i]), value == handles[i])) value = handles[i];
        ImGui::PopID();
    }
    ImGui::EndCombo();
}

bool fitting_combo(const char* id, std::optional<std::string>& value, std::span<const std::string> names,
                   std::string_view none_label) {
    bool changed = false;
    ImGui::SetNextItemWidth(within_line(170));
    if (!begin_combo(id, chooser_shown(fitting_face(value, none_label)))) return false;
    if (chooser_entry(std::string(none_label), !value)) changed = choose_optional_name(value, std::nullopt);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Each entry by its place: an entry may have an empty name.
        ImGui::PushID(static_cast<int>(i));
        if (chooser_entry(chooser_compound(names[i]), value == names[i])) {
            // The call stands before `||` so that it is carried out whatever `changed` already
            // holds.
            changed = choose_optional_name(value, names[i]) || changed;
        }
        ImGui::PopID();
    }
    ImGui::EndCombo();
    return changed;
}

bool material_combo(const char* id, std::string& value, std::span<const std::string> names) {
    bool changed = false;
    ImGui::SetNextItemWidth(within_line(170));
    // A name missing from `names` is still displayed on the closed box; no entry is then marked,
    // and the value stays until the user picks another.
    if (!begin_combo(id, chooser_shown(chooser_compound(value)))) return false;
    for (const std::string& name : names) {
        // Two names may read alike once translated: each entry is told by its own.
        ImGui::PushID(name.c_str());
        if (chooser_entry(chooser_compound(name), value == name) && value != name) {
            value = name;
            changed = true;
        }
        ImGui::PopID();
    }
    ImGui::EndCombo();
    return changed;
}

void color_chip(const EdgeMaterial& band) {
    choosers_detail::chip_rect([&](ImDrawList* draw, ImVec2 min, ImVec2 max) {
        draw->AddRectFilled(min, max, choosers_detail::rgb_color(band.color), 2.0f);
        draw->AddRect(min, max, IM_COL32(90, 90, 90, 255), 2.0f, 0, 0.6f);
    });
}

// Paints in the rectangle given and takes no room in the layout; `material_swatch` is the variant
// that reserves its own. Panels have square corners, edge bands slightly rounded ones.
void paint_panel_swatch(const PanelMaterial& panel, ImVec2 min, ImVec2 max) {
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(min, max, choosers_detail::rgb_color(panel.color));
    draw->AddRect(min, max, IM_COL32(90, 90, 90, 255), 0.0f, 0, 0.6f);
}

void material_swatch(const PanelMaterial& panel) {
    choosers_detail::chip_rect([&](ImDrawList*, ImVec2 min, ImVec2 max) { paint_panel_swatch(panel, min, max); });
}

bool edge_band_combo(const char* id, std::optional<std::string>& value, std::span<const EdgeMaterial> edges) {
    bool changed = false;
    // The fixed "##bande" below is told apart from other edge band choosers by this scope, so `id`
    // must be unique among its neighbours.
    ImGui::PushID(id);
    if (value) {
        const auto band = std::ranges::find(edges, *value, &EdgeMaterial::name);
        // A band no longer in the library simply has no chip; its name still appears on the box.
        if (band != edges.end()) {
            choosers_detail::chip_then_same_line([&](ImDrawList* draw, ImVec2 min, ImVec2 max) {
                draw->AddRectFilled(min, max, choosers_detail::rgb_color(band->color), 2.0f);
                draw->AddRect(min, max, IM_COL32(90, 90, 90, 255), 2.0f, 0, 0.6f);
            });
        }
    }
    ImGui::SetNextItemWidth(within_line(190));
    if (begin_combo("##bande", chooser_shown(edge_band_face(value)))) {
        if (chooser_entry(ui_text("Sans chant"), !value)) changed = choose_optional_name(value, std::nullopt);
        // The list grows with its entries up to 320 points: with rows of 27, five bands take 139,
        // and twelve would need 328 and so scroll. The extra 4 also keeps the height above zero
        // for an empty library, as zero would mean all the room left. "Sans chant" lies outside
        // this area and stays visible while it scrolls.
        ImGui::BeginChild("##liste", ImVec2(0, std::min(choosers_detail::list_height,
                                                         ImGui::GetFrameHeightWithSpacing() * edges.size() + 4)));
        for (std::size_t place = 0; place < edges.size(); ++place) {
            const EdgeMaterial& band = edges[place];
            // Keyed by its place in the library: the library the caller
            // gives may be a copy made anew each frame, where the entry's
            // address would change between a click's press and its release.
            ImGui::PushID(static_cast<int>(place));
            color_chip(band);
            ImGui::SameLine();
            if (chooser_entry(chooser_compound(band.name), value == band.name)) changed = choose_optional_name(value, band.name) || changed;
            ImGui::PopID();
        }
        ImGui::EndChild();
        ImGui::EndCombo();
    }
    ImGui::PopID();
    return changed;
}

bool panel_material_combo(const char* id, std::string& value, std::span<const PanelMaterial> panels) {
    bool changed = false;
    ImGui::PushID(id);
    const auto current = std::ranges::find(panels, value, &PanelMaterial::name);
    if (current != panels.end()) {
        choosers_detail::chip_then_same_line([&](ImDrawList* draw, ImVec2 min, ImVec2 max) {
            draw->AddRectFilled(min, max, choosers_detail::rgb_color(current->color));
            draw->AddRect(min, max, IM_COL32(90, 90, 90, 255), 0.0f, 0, 0.6f);
        });
    }
    // The search text belongs to this chooser (the list's window is shared by every combo box).
    const ImGuiID search_id = ImGui::GetID("##recherche");
    ImGui::SetNextItemWidth(within_line(190));
    const bool open = begin_combo("##panneau", chooser_shown(chooser_compound(value)));
    // Shows the full name of the current panel, useful where the box is too narrow for it, and
    // only while the list is closed.
    if (!open && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", chooser_shown(panel_hover_text(value)).c_str());
    if (open) {
        // The local string is rebuilt from the interface memory on each frame the list is open,
        // and stored again only when the field reports an edit.
        std::string search = stored_text(search_id).value_or(std::string());
        if (panels.size() > panel_search_threshold) {
            ImGui::SetNextItemWidth(200);
            if (text_field_with_hint("##recherche", chooser_shown(ui_text("Rechercher…")).c_str(), &search)) {
                store_text(search_id, search);
            }
        } else {
            // Without a search field the user could not undo a text stored earlier, when the
            // library was longer, so it must not filter a short list.
            search.clear();
        }
        const std::vector<const PanelMaterial*> shown_panels = panel_choices(panels, search);
        // The height follows the panels left by the search, so the list shrinks as the user types,
        // down to 4 points when nothing matches.
        ImGui::BeginChild("##liste", ImVec2(0, std::min(choosers_detail::list_height,
                                                         ImGui::GetFrameHeightWithSpacing() * shown_panels.size() + 4)));
        for (const PanelMaterial* panel : shown_panels) {
            // By its place in the library, as the edge bands are.
            ImGui::PushID(static_cast<int>(panel - panels.data()));
            material_swatch(*panel);
            ImGui::SameLine();
            const std::string label = (panel->favorite ? std::string("★ ") : std::string()) + chooser_compound(panel->name);
            if (chooser_entry(label, value == panel->name) && value != panel->name) {
                value = panel->name;
                changed = true;
            }
            // Concerns the entry just drawn: no other item may be added between it and this test,
            // or the hover would be that item's.
            if (ImGui::IsItemHovered()) {
                const std::string hover =
                    ui_text(panel_kind_label(panel->kind)) + " · " + format_number(panel->thickness) + " mm";
                ImGui::SetTooltip("%s", chooser_shown(hover).c_str());
            }
            ImGui::PopID();
        }
        ImGui::EndChild();
        ImGui::EndCombo();
    }
    ImGui::PopID();
    return changed;
}

// Sets the wall index directly and reports no change. The two scopes let several rows share one
// `id` as long as their `number` differs.
void wall_combo(const char* id, int number, std::uint16_t& wall, const Room& room) {
    const std::size_t count = wall_choice_count(room);
    ImGui::PushID(id);
    ImGui::PushID(number);
    // The outline's true size is passed, even below three points, while the entries are counted by
    // `wall_choice_count`; a wall index past that count leaves every entry unmarked.
    if (begin_combo("##mur", chooser_shown(wall_display_name(room.outline.size(), wall)))) {
        for (std::size_t i = 0; i < count; ++i) {
            const auto index = static_cast<std::uint16_t>(i);
            if (chooser_entry(wall_display_name(room.outline.size(), index), wall == index)) wall = index;
        }
        ImGui::EndCombo();
    }
    ImGui::PopID();
    ImGui::PopID();
}

// The code is stored, the label displayed. A value found in no entry gives a blank box and is left
// as it is until the user picks one; if two entries share a value, the box shows the first one's
// label.
bool value_combo(const char* id, std::uint8_t& value, std::span<const std::pair<std::uint8_t, std::string>> entries) {
    const auto current = std::ranges::find(entries, value, &std::pair<std::uint8_t, std::string>::first);
    const std::string face = current != entries.end() ? current->second : std::string();
    bool changed = false;
    if (!begin_combo(id, chooser_shown(face))) return false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& [entry_value, label] = entries[i];
        // Each entry by its place: a label may be empty.
        ImGui::PushID(static_cast<int>(i));
        if (chooser_entry(label, entry_value == value) && entry_value != value) {
            value = entry_value;
            changed = true;
        }
        ImGui::PopID();
    }
    ImGui::EndCombo();
    return changed;
}

}  // namespace vq

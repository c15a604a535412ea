#include "app/ui/materials_panels_tab.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "app/session/recovery.h"
#include "app/shell/folders.h"
#include "app/state/app.h"
#include "app/state/list_orders.h"
#include "app/state/texture_import.h"
#include "app/ui/color_picker.h"
#include "app/ui/flow_row.h"
#include "app/ui/materials_widgets.h"
#include "app/ui/materials_window.h"
#include "app/ui/number_field.h"
#include "app/ui/selection_rows.h"
#include "app/ui/text_field.h"
#include "color/palettes.h"
#include "construction/construction_steps.h"
#include "costing/money.h"
#include "finishing/worktop_materials.h"
#include "format/language.h"
#include "format/number.h"
#include "format/unicode.h"
#include "i18n/catalogue_headings.h"
#include "i18n/compound.h"
#include "i18n/placeholders.h"
#include "materials/library_updates.h"
#include "materials/material_labels.h"
#include "model/domain_labels.h"
#include "platform/dialogs.h"
#include "project/backups.h"

namespace vq {

namespace materials_panels_tab_detail {

constexpr std::array<SheetFormat, 8> formats = {{{"2800 × 2070", 2800, 2070},
                                                  {"2500 × 1250", 2500, 1250},
                                                  {"2500 × 1220", 2500, 1220},
                                                  {"2440 × 1220 (8 × 4 ft)", 2440, 1220},
                                                  {"3050 × 1320", 3050, 1320},
                                                  {"3050 × 1220 (10 × 4 ft)", 3050, 1220},
                                                  {"1525 × 1525 (5 × 5 ft)", 1525, 1525},
                                                  {"2000 × 1000", 2000, 1000}}};

constexpr double square_foot = 0.09290304;  // m²

// The labels' column as wide as its longest label, the fields' column the
// rest of the editor's width, where the long checkbox labels wrap.
bool begin_grid(const char* id) {
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(5, 3));
    const bool open = ImGui::BeginTable(id, 2, ImGuiTableFlags_SizingFixedFit);
    if (!open) {
        ImGui::PopStyleVar();
        return false;
    }
    ImGui::TableSetupColumn("##libelle", ImGuiTableColumnFlags_WidthFixed);
    ImGui::TableSetupColumn("##champ", ImGuiTableColumnFlags_WidthStretch);
    return true;
}

void end_grid() {
    ImGui::EndTable();
    ImGui::PopStyleVar();
}

void grid_label(std::string_view french) {
    ImGui::TableNextRow();
    ImGui::TableSetColumnIndex(0);
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(ui_text(french).c_str());
    ImGui::TableSetColumnIndex(1);
}

// A slider without a value of its own, then the checked value box on the
// same field, which drags (max − min) / 300 a point. The slider takes no
// typed text: the toolkit's box would read it unchecked, out of the range
// and with a decimal point only; the value box takes it.
void slider_row(std::string_view label, const char* id, float& value, float min, float max, bool logarithmic) {
    grid_label(label);
    ImGui::PushID(id);
    ImGui::SetNextItemWidth(140);
    ImGui::SliderFloat("##slider", &value, min, max, "",
                       ImGuiSliderFlags_NoInput | (logarithmic ? ImGuiSliderFlags_Logarithmic : 0));
    ImGui::SameLine();
    ImGui::SetNextItemWidth(70);
    double shown = value;
    NumberFieldSpec spec;
    spec.kind = ParameterKind::Coefficient;
    spec.min = min;
    spec.max = max;
    spec.speed = (max - min) / 300.0;
    spec.max_decimals = 2;
    if (number_field("##value", shown, spec).changed) value = static_cast<float>(std::clamp(shown, double(min), double(max)));
    ImGui::PopID();
}

void panel_list_row(MaterialsWindowState& state, const MaterialLibrary& library, std::size_t index) {
    const PanelMaterial& panel = library.panels[index];
    ImGui::PushID(static_cast<int>(index));
    material_swatch(panel, ImVec2(18, 14));
    ImGui::SameLine();
    std::string label = panel.favorite ? "★ " : "";
    // A panel read from a file may have no name: it still needs a text to
    // be clicked, and its kind and thickness tell it from the others.
    label += panel.name.empty() ? kind_thickness_label(panel.thickness, panel.kind)
                                : translate_compound(panel.name, current_language());
    if (panel.excluded) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetColorU32(ImGuiCol_TextDisabled));
    // A name longer than the list is wide goes on over a further line.
    if (wrapped_selectable(label, panel.name == state.selected_panel)) {
        state.selected_panel = panel.name;
        state.usage_cache.reset();
    }
    if (panel.excluded) ImGui::PopStyleColor();
    if (ImGui::IsItemHovered()) {
        const bool imperial = library.pricing.units == Units::Imperial;
        const double price = imperial ? panel.price_per_m2 * (0.3048 * 0.3048) : panel.price_per_m2;
        ImGui::SetTooltip("%s\n%s/%s", kind_thickness_label(panel.thickness, panel.kind).c_str(),
                          format_money(library.pricing.currency, price).c_str(), imperial ? "ft²" : "m²");
    }
    ImGui::PopID();
}

// The panel list: the left column.
void panel_list(MaterialsWindowState& state, MaterialLibrary& library, float available_height) {
    ImGui::Dummy(ImVec2(270, 0));  // the column's fixed width
    ImGui::SetNextItemWidth(262);
    text_field_with_hint("##panel_search", ui_text("Rechercher un panneau…").c_str(), &state.search);

    kind_filter_combo("mat_kind_filter", state.panel_kind_filter);
    ImGui::SameLine();
    static constexpr std::array<const char*, 4> sort_labels = {"Nom", "Épaisseur", "Prix", "Teinte"};
    ImGui::SetNextItemWidth(80);
    if (begin_combo("##panel_sort", ui_text(sort_labels[std::min<std::size_t>(state.panel_sort, 3)]))) {
        for (std::uint8_t key = 0; key < sort_labels.size(); ++key) {
            if (selectable(ui_text(sort_labels[key]).c_str(), state.panel_sort == key)) state.panel_sort = key;
        }
        ImGui::EndCombo();
    }
    hover_hint("Trier par");
    ImGui::SameLine();
    if (selectable("★##favourites_only", state.favourites_only, 0, ImVec2(ImGui::GetFrameHeight(), 0))) {
        state.favourites_only = !state.favourites_only;
    }
    hover_hint("Favoris seulement");

    const std::vector<std::size_t> listed = listed_panel_indices(
        library.panels, state.search, state.panel_kind_filter, state.favourites_only, static_cast<PanelSort>(state.panel_sort));
    small_weak_text(translate_and_fill("{} sur {} panneaux",
                                 {std::to_string(listed.size()), std::to_string(library.panels.size())}));

    const float height = std::max(available_height - 130.0f, 200.0f);
    ImGui::BeginChild("panel_rows", ImVec2(262, height), true);
    const std::string lower = to_lower_case(state.search);
    for (const PanelGroup& group :
         panel_list_groups(library.panels, listed, state.panel_sort, state.favourites_only, lower)) {
        if (!group.title.empty()) {
            ImGui::Dummy(ImVec2(0, 4));
            coloured_text(IM_COL32(214, 134, 58, 255),
                          fill_placeholders("{} ({})", {group.title, std::to_string(group.indices.size())}));
        }
        for (const std::size_t index : group.indices) panel_list_row(state, library, index);
    }
    ImGui::EndChild();

    if (ImGui::Button(ui_text("Nouveau").c_str())) {
        state.selected_panel = add_new_panel(library);
        state.usage_cache.reset();
    }
    ImGui::SameLine();
    if (ImGui::Button(ui_text("Dupliquer").c_str())) {
        if (auto name = duplicate_panel(library, state.selected_panel)) {
            state.selected_panel = *name;
            state.usage_cache.reset();
        }
    }
    ImGui::SameLine();
    if (ImGui::Button(ui_text("Depuis le catalogue…").c_str())) state.tab = static_cast<std::uint8_t>(MaterialsTab::Catalogue);
}

// The rename request of the name row, or none.
std::optional<std::string> name_row(MaterialsWindowState& state, PanelMaterial& panel) {
    std::optional<std::string> request = material_name_row("##panel_name", state.rename_text, panel.name);
    ImGui::SameLine();
    if (selectable("★##favourite", panel.favorite, 0, ImVec2(ImGui::GetFrameHeight(), 0))) {
        panel.favorite = !panel.favorite;
    }
    hover_hint("Favori : remonte en tête des listes");
    return request;
}

void family_row(PanelMaterial& panel, const std::vector<std::string>& families) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(ui_text("Famille").c_str());
    ImGui::SameLine();
    ImGui::SetNextItemWidth(200);
    const std::string shown = panel.category.empty() ? ui_text("Autres") : translate_display_name(panel.category);
    if (begin_combo("##family", shown)) {
        for (std::size_t i = 0; i < families.size(); ++i) {
            ImGui::PushID(static_cast<int>(i));
            if (selectable(translate_display_name(families[i]).c_str(), families[i] == panel.category)) {
                panel.category = families[i];
            }
            ImGui::PopID();
        }
        ImGui::EndCombo();
    }
    ImGui::SameLine();
    const auto built_in = catalogue_headings();
    const bool is_built_in = std::find(built_in.begin(), built_in.end(), panel.category) != built_in.end();
    std::string own = is_built_in ? std::string() : panel.category;
    ImGui::SetNextItemWidth(160);
    if (text_field_with_hint("##own_family", ui_text("ou une famille à vous").c_str(), &own)) panel.category = own;
}

void summary_row(const PanelMaterial& panel, const std::optional<EdgeMaterial>& edge, Currency currency) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const ImVec2 size(150, 92);
    ImGui::Dummy(size);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 swatch_max = edge ? ImVec2(at.x + size.x - 8, at.y + size.y) : at + size;
    paint_material_swatch(draw, at, swatch_max, panel);
    if (edge) {
        const ImVec2 strip(at.x + size.x - 8, at.y);
        draw->AddRectFilled(strip, at + size, opaque_colour(edge->color));
        draw->AddRect(strip + ImVec2(0.3f, 0.3f), at + size - ImVec2(0.3f, 0.3f), IM_COL32(90, 90, 90, 255), 0, 0, 0.6f);
    }
    ImGui::SameLine();
    ImGui::BeginGroup();
    strong_text(kind_thickness_label(panel.thickness, panel.kind));
    const double weight = panel.thickness * panel.density / 1000.0;
    ImGui::TextUnformatted(translate_and_fill("Poids : {} kg/m²", {format_fixed(weight, 1)}).c_str());
    const double area = panel.sheet[0] * panel.sheet[1] / 1'000'000.0;
    const double sheet_weight = panel.thickness * panel.sheet[0] * panel.sheet[1] * panel.density * 1e-9;
    ImGui::TextUnformatted(translate_and_fill("Panneau brut : {} m² · {} · {} kg",
                                              {format_fixed(area, 2), format_money(currency, area * panel.price_per_m2),
                                               format_fixed(sheet_weight, 1)})
                               .c_str());
    weak_text(ui_text(price_source_label(panel.price_source)));
    const PaletteMatch match = nearest_palette_color(panel.color);
    if (match.color != nullptr) {
        const auto language = static_cast<std::size_t>(current_language());
        const std::string name(match.color->name[language]);
        weak_text(match.distance < 4 ? name : translate_and_fill("Proche de : {}", {name}));
        if (ImGui::IsItemHovered() && match.palette != nullptr) {
            ImGui::SetTooltip("%s", std::string(match.palette->name[language]).c_str());
        }
    }
    ImGui::EndGroup();
}

// Returns true when the kind was chosen (the usage figures are then redone).
bool identity_grid(PanelMaterial& panel) {
    bool kind_changed = false;
    if (!begin_grid("identity")) return false;
    grid_label("Nature");
    if (begin_combo("##kind", std::string(panel_kind_label(panel.kind)))) {
        for (std::uint8_t k = 0; k <= static_cast<std::uint8_t>(PanelKind::Textile); ++k) {
            const auto kind = static_cast<PanelKind>(k);
            if (selectable(std::string(panel_kind_label(kind)).c_str(), kind == panel.kind)) {
                panel.kind = kind;
                kind_changed = true;
            }
        }
        ImGui::EndCombo();
    }
    grid_label("Épaisseur (mm)");
    checked_drag("##thickness", panel.thickness, ParameterKind::Thickness, 0.1, 120, 0.5);
    grid_label("Sens du fil");
    wrapped_checkbox(ui_text("Décor à fil (la pièce porte un sens à respecter au débit)"), panel.grain);
    grid_label("Recoupe");
    wrapped_checkbox(ui_text("Pièces à recouper après placage (stratifié, placage)"), panel.recut);
    hover_hint("La surcote de recoupe des préférences d'atelier s'ajoute au débit des pièces de ce matériau.");
    grid_label("Rainure de fond");
    {
        const double depth = effective_groove_depth(panel);
        bool workshop = !panel.groove_depth.has_value();
        if (ImGui::Checkbox(translate_and_fill("Valeur d'atelier ({} mm)", {format_number(depth)}).c_str(), &workshop)) {
            if (workshop) {
                panel.groove_depth.reset();
            } else {
                panel.groove_depth = depth;
            }
        }
        hover_hint("Profondeur de la rainure qui reçoit le fond quand ce panneau sert de joue, de toit ou de socle : "
                   "8 mm en aggloméré ou contreplaqué 19, 9 mm en MDF, 10 mm en massif, 7 mm en 16 mm. Il doit "
                   "rester au moins 8 mm de matière derrière.");
        if (panel.groove_depth) {
            ImGui::SameLine();
            double working = depth;
            ImGui::SetNextItemWidth(90);
            if (checked_drag("##groove", working, ParameterKind::GrooveDepth, 1, groove_depth_limit(panel.thickness), 0.5,
                             " mm")) {
                panel.groove_depth = working;
            }
        }
    }
    grid_label("Hydrofuge");
    wrapped_checkbox(ui_text("Adapté aux pièces humides (cuisine, salle de bains)"), panel.moisture_resistant);
    grid_label("Référence");
    ImGui::SetNextItemWidth(250);
    text_field_with_hint("##reference", ui_text("référence du décor chez le fabricant").c_str(), &panel.reference);
    grid_label("Fournisseur");
    ImGui::SetNextItemWidth(250);
    text_field("##supplier", &panel.supplier);
    grid_label("Note");
    const float lines = static_cast<float>(std::max<std::size_t>(1, std::count(panel.note.begin(), panel.note.end(), '\n') + 1));
    text_field_multiline("##note", &panel.note,
                              ImVec2(250, ImGui::GetTextLineHeight() * lines + ImGui::GetStyle().FramePadding.y * 2));
    grid_label("Décoratif");
    wrapped_checkbox(ui_text("Exclu des listes de débit et de la fabrication"), panel.excluded);
    end_grid();
    return kind_changed;
}

void texture_buttons(PanelMaterial& panel, std::optional<NoticeText>& message) {
    if (panel.texture) {
        if (const std::optional<ImTextureID> thumbnail = material_texture_thumbnail(panel)) {
            ImGui::Image(*thumbnail, ImVec2(40, 40));
            ImGui::SameLine();
            ImGui::AlignTextToFramePadding();
            ImGui::TextUnformatted(panel.texture->name.c_str());
            ImGui::SameLine();
        }
    }
    const char* choose = panel.texture ? "Changer l'image…" : "Choisir une image…";
    if (ImGui::Button(ui_text(choose).c_str())) {
        FileDialogOptions options;
        options.filters = {{ui_text("Images"), {"png", "jpg", "jpeg", "bmp"}}};
        set_dialog_start_folder(options, DialogKind::Decor);
        if (const std::optional<std::filesystem::path> path = pick_path(FileDialogMode::OpenFile, options)) {
            remember_folder(DialogKind::Decor, *path);
            message = apply_texture_file(panel, *path);
        }
    }
    hover_hint("Photo d'un décor (recadrée en carré) répétée sur les faces du panneau, visible dans la vue 3D");
    if (panel.texture) {
        ImGui::SameLine();
        if (ImGui::Button(ui_text("Retirer l'image").c_str())) panel.texture.reset();
    }
}

void appearance_grid(PanelMaterial& panel, std::optional<NoticeText>& message) {
    if (!begin_grid("appearance")) return;
    grid_label("Couleur");
    {
        color_menu("##colour", panel.color);
        ImGui::SameLine();
        weak_text(colour_code(panel.color));
        ImGui::SameLine();
        bool second = panel.color2.has_value();
        if (ImGui::Checkbox(ui_text("Teinte secondaire").c_str(), &second)) {
            if (second) {
                panel.color2 = darker_tint(panel.color);
            } else {
                panel.color2.reset();
            }
        }
        if (panel.color2) {
            ImGui::SameLine();
            color_menu("##colour2", *panel.color2);
        }
    }
    grid_label("Texture (image)");
    texture_buttons(panel, message);
    if (panel.texture) {
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(ui_text("Largeur d'un motif").c_str());
        ImGui::SameLine();
        ImGui::SetNextItemWidth(110);
        checked_drag("##repeat", panel.texture->repeat_mm, ParameterKind::TextureRepeat, 50, 3000, 5, " mm");
    }
    grid_label("Finition");
    if (begin_combo("##finish", std::string(panel_finish_label(panel.finish)))) {
        for (std::uint8_t f = 0; f <= static_cast<std::uint8_t>(Finish::Brushed); ++f) {
            const auto finish = static_cast<Finish>(f);
            if (selectable(std::string(panel_finish_label(finish)).c_str(), finish == panel.finish)) {
                panel.finish = finish;
                panel.specular = finish_specular(finish);
            }
        }
        ImGui::EndCombo();
    }
    slider_row("Brillance", "##specular", panel.specular, 0.0f, 1.0f, false);
    slider_row("Opacité", "##opacity", panel.opacity, 0.05f, 1.0f, false);
    slider_row("Échelle du motif", "##pattern_scale", panel.pattern_scale, 0.3f, 3.0f, true);
    end_grid();
}

void fabrication_grid(PanelMaterial& panel, Currency currency, Units units) {
    if (!begin_grid("fabrication")) return;
    grid_label("Panneau brut (mm)");
    ImGui::SetNextItemWidth(90);
    checked_drag("##sheet_length", panel.sheet[0], ParameterKind::SheetSize, 300, 6000, 10);
    ImGui::SameLine();
    ImGui::TextUnformatted("×");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(90);
    checked_drag("##sheet_width", panel.sheet[1], ParameterKind::SheetSize, 300, 3000, 10);
    ImGui::SameLine();
    ImGui::SetNextItemWidth(80);
    if (begin_combo("##formats", ui_text("Formats"), ImGuiComboFlags_HeightLarge)) {
        for (const SheetFormat& format : formats) {
            if (selectable(format.label)) panel.sheet = {format.length, format.width};
            if (ImGui::IsItemHovered()) {
                ImGui::SetTooltip("%s", translate_and_fill("Format de panneau {} mm", {format.label}).c_str());
            }
        }
        ImGui::EndCombo();
    }
    grid_label("Masse volumique (kg/m³)");
    ImGui::SetNextItemWidth(110);
    checked_drag("##density", panel.density, ParameterKind::Density, 50, 9000, 5);

    const bool imperial = units == Units::Imperial;
    const std::string symbol(currency_symbol(currency));
    ImGui::TableNextRow();
    ImGui::TableSetColumnIndex(0);
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(
        fill_placeholders(ui_text("{} ({}/{})"), {ui_text("Prix"), symbol, imperial ? std::string("ft²") : std::string("m²")}).c_str());
    ImGui::TableSetColumnIndex(1);
    ImGui::SetNextItemWidth(90);
    const double factor = imperial ? square_foot : 1.0;
    if (drag_scaled_price("##price_area", panel.price_per_m2, factor, 0.5, 5000, 2)) panel.price_source = PriceSource::Unknown;
    ImGui::SameLine();
    ImGui::TextUnformatted(ui_text("ou").c_str());
    ImGui::SameLine();
    const double area = panel.sheet[0] * panel.sheet[1] / 1'000'000.0;
    double sheet_price = area * panel.price_per_m2;
    ImGui::SetNextItemWidth(130);
    const std::string suffix = fill_placeholders(" {}/{}", {symbol, ui_text("panneau")});
    if (checked_drag("##price_sheet", sheet_price, ParameterKind::Price, 0, 100000, 0.5, suffix, 2, 2)) {
        apply_sheet_price(panel, sheet_price);
    }
    end_grid();
}

// Sets the add-matching-edge flag.
bool matching_edge_row(const std::optional<EdgeMaterial>& edge, const PanelMaterial& panel) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(ui_text("Chant assorti :").c_str());
    ImGui::SameLine();
    if (edge) {
        color_chip(edge->color);
        ImGui::SameLine();
        ImGui::TextUnformatted(translate_display_name(edge->name).c_str());
        const float distance = colour_distance(panel.color, edge->color);
        if (distance <= 8.0f) return false;
        ImGui::SameLine();
        weak_text(translate_and_fill("(teinte à {} près)", {format_fixed(distance, 0)}));
        ImGui::SameLine();
    }
    return ImGui::Button(ui_text("Ajouter un chant assorti").c_str());
}

void usage_row(MaterialsWindowState& state) {
    const std::size_t uses = state.usage_cache ? state.usage_cache->uses : 0;
    const double area = state.usage_cache ? state.usage_cache->area_m2 : 0.0;
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(
        translate_and_fill("Utilisé {} fois dans le projet · {} m² de pièces", {std::to_string(uses), format_fixed(area, 2)})
            .c_str());
    ImGui::SameLine();
    if (ImGui::Button("↻")) state.usage_cache.reset();
    hover_hint("Recalculer");
}

void delete_replace_row(App& app, MaterialsWindowState& state, std::size_t index) {
    MaterialLibrary& library = app.project.library;
    const std::string name = library.panels[index].name;
    const std::size_t uses = state.usage_cache ? state.usage_cache->uses : 0;
    std::vector<std::string> candidates;
    for (const PanelMaterial& other : library.panels) {
        if (other.name != name) candidates.push_back(other.name);
    }
    if (uses == 0) {
        if (ImGui::Button(ui_text("Supprimer").c_str())) {
            if (auto message = delete_panel_material(app.project, index)) {
                app.status_line = *message;
                state.selected_panel.clear();
            }
            // A refusal means the figures were out of date: counted again,
            // they offer the replacement instead.
            state.usage_cache.reset();
        }
        return;
    }
    if (std::find(candidates.begin(), candidates.end(), state.replacement) == candidates.end()) {
        state.replacement = candidates.empty() ? std::string() : candidates.front();
    }
    ImGui::SetNextItemWidth(200);
    if (begin_combo("##replacement", translate_display_name(state.replacement))) {
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            ImGui::PushID(static_cast<int>(i));
            if (selectable(translate_display_name(candidates[i]).c_str(), candidates[i] == state.replacement)) {
                state.replacement = candidates[i];
            }
            ImGui::PopID();
        }
        ImGui::EndCombo();
    }
    hover_hint("Matériau de remplacement");
    ImGui::SameLine();
    if (ImGui::Button(ui_text("Remplacer partout et supprimer").c_str()) && !state.replacement.empty()) {
        backup_before_operation(app, BackupReason::Remplacement);
        if (auto message = replace_panel_material(app.project, index, state.replacement)) {
            app.status_line = *message;
            state.selected_panel = state.replacement;
            state.usage_cache.reset();
        }
    }
}

}  // namespace materials_panels_tab_detail


std::span<const SheetFormat> sheet_formats() { return materials_panels_tab_detail::formats; }

double groove_depth_limit(double thickness) { return std::clamp(thickness - 1.0, 1.0, 30.0); }

float finish_specular(Finish finish) {
    switch (finish) {
        case Finish::Matt: return 0.05f;
        case Finish::Satin: return 0.20f;
        case Finish::Gloss: return 0.60f;
        case Finish::Textured: return 0.22f;
        case Finish::Brushed: return 0.80f;
    }
    return 0.20f;
}

std::vector<std::string> panel_family_list(std::span<const PanelMaterial> panels) {
    std::vector<std::string> families;
    for (const std::string_view heading : catalogue_headings()) families.emplace_back(heading);
    for (const PanelMaterial& panel : panels) {
        if (!panel.category.empty() && std::find(families.begin(), families.end(), panel.category) == families.end()) {
            families.push_back(panel.category);
        }
    }
    return families;
}

void panel_editor(App& app, MaterialsWindowState& state) {
    MaterialLibrary& library = app.project.library;
    auto found = std::find_if(library.panels.begin(), library.panels.end(),
                              [&](const PanelMaterial& p) { return p.name == state.selected_panel; });
    if (found == library.panels.end()) {
        ImGui::TextUnformatted(ui_text("Aucun matériau.").c_str());
        return;
    }
    const std::size_t index = static_cast<std::size_t>(found - library.panels.begin());
    keep_name_field(state, found->name, found->name);
    if (std::optional<std::string> request = materials_panels_tab_detail::name_row(state, *found)) {
        if (find_panel_material(library.panels, *request) != nullptr) {
            // Refused: the editor goes on with the panel as it is.
            set_status(app, translate_and_fill("« {} » existe déjà.", {*request}), NoticeKind::failure);
            state.rename_text = translate_display_name(found->name);
        } else if (rename_panel_material(app.project, found->name, *request)) {
            app.history.break_merge();
            state.selected_panel = *request;
            keep_name_field(state, *request, *request);
            state.usage_cache.reset();
            return;  // every reference has moved: drawn again next frame
        }
    }
    PanelMaterial& panel = library.panels[index];
    // The fields are keyed by the panel they show: a refusal left on one
    // panel's field is not shown on another's that holds the same value.
    ImGui::PushID(panel.name.c_str());
    materials_panels_tab_detail::family_row(panel, panel_family_list(library.panels));
    const std::optional<EdgeMaterial> edge = nearest_material_by_colour(library.edges, panel);
    materials_panels_tab_detail::summary_row(panel, edge, library.pricing.currency);

    std::optional<NoticeText> message;
    ImGui::Spacing();
    strong_text(ui_text("Identité"));
    if (materials_panels_tab_detail::identity_grid(panel)) state.usage_cache.reset();
    ImGui::Spacing();
    strong_text(ui_text("Aspect"));
    materials_panels_tab_detail::appearance_grid(panel, message);
    if (message) set_status(app, message->text, message->kind);
    ImGui::Spacing();
    strong_text(ui_text("Fabrication et prix"));
    materials_panels_tab_detail::fabrication_grid(panel, library.pricing.currency, library.pricing.units);
    ImGui::PopID();
    ImGui::Dummy(ImVec2(0, 2));
    if (materials_panels_tab_detail::matching_edge_row(edge, panel)) {
        const PanelMaterial copy = panel;
        if (auto added = add_matching_edge(library, copy)) app.status_line = *added;
    }
    ImGui::Separator();
    materials_panels_tab_detail::usage_row(state);
    materials_panels_tab_detail::delete_replace_row(app, state, index);
}

void panels_tab(App& app, MaterialsWindowState& state, float available_height) {
    ImGui::BeginGroup();
    materials_panels_tab_detail::panel_list(state, app.project.library, available_height);
    ImGui::EndGroup();
    ImGui::SameLine();
    ImGui::SeparatorEx(ImGuiSeparatorFlags_Vertical);
    ImGui::SameLine();
    const float width = std::max(ImGui::GetContentRegionAvail().x, 430.0f);
    ImGui::BeginChild("panel_editor", ImVec2(width, std::max(available_height - 10.0f, 300.0f)), false);
    panel_editor(app, state);
    ImGui::EndChild();
}

}  // namespace vq

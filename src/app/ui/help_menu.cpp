/*
 * Fills the help menu and draws the two windows it can open. Menu items do little themselves: they
 * set flags in App, and the window functions, called each frame, return at once while their flag
 * is off. The table of shortcut rows is the single source for the shortcuts window, and
 * shortcut_row_keys turns a row's keys into display text both when the column is measured and when
 * it is drawn. The problem report is shared by the menu and the about window.
 */
#include "app/ui/help_menu.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <string>

#include "app/shell/problem_report.h"
#include "app/shell/version.h"
#include "app/state/app.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/menu_text.h"
#include "app/ui/tool_window.h"

namespace vq {

namespace help_menu_detail {

// Rows appear in the window in this order. A row that names no third value is `named`, so its keys
// go through shortcut_text; key names mixed with ordinary words need `phrase`, and keys that must
// not change with the language need `as_written`.
constexpr ShortcutRow rows[] = {
    {"F1", "guide d'utilisation", ShortcutKeys::as_written},
    {"Ctrl+N / Ctrl+O", "nouveau / ouvrir"},
    {"Ctrl+S / Ctrl+Maj+S", "enregistrer / enregistrer sous"},
    {"Ctrl+Z / Ctrl+Y", "annuler / rétablir"},
    {"Ctrl+D", "dupliquer la sélection"},
    {"Ctrl+P", "imprimer (choix du document)"},
    {"Suppr", "supprimer la sélection"},
    {"H", "masquer / afficher la sélection", ShortcutKeys::as_written},
    {"F", "cadrer la sélection ou tout", ShortcutKeys::as_written},
    {"Ctrl+1 … Ctrl+8", "changer d'onglet (3D, Face, Dessus, Côté, Fiche d'atelier, Débit, Plans de coupe, Documents)"},
    {"Échap", "fermer la fenêtre du dessus, sinon désélectionner"},
    {"Tab / Maj+Tab", "passer d'une commande à l'autre (Entrée ou Espace l'active)"},
    {"Alt+F, E, M, I, X, A, S, O, D",
     "ouvrir les menus Fichier, Édition, Meuble, Implantation, Extensions, Affichage, Assistant IA, Options, Aide"},
    {"Vue 3D : glisser", "tourner autour du meuble", ShortcutKeys::phrase},
    {"Vue 3D : clic droit / Maj+glisser", "déplacer la vue", ShortcutKeys::phrase},
    {"Vue 3D : molette", "zoom", ShortcutKeys::phrase},
    {"Clic / Ctrl+clic", "sélectionner / ajouter à la sélection", ShortcutKeys::phrase},
    {"Vues 2D : glisser un meuble", "le déplacer (Alt = sans aimantation)", ShortcutKeys::phrase},
    {"Vues 2D : flèches", "déplacer d'1 mm (Maj : 10 mm)", ShortcutKeys::phrase},
    {"Vue 3D : glisser un objet", "le déplacer au sol (Alt = sans aimantation)", ShortcutKeys::phrase},
    {"Vue 3D : flèches, Pg. préc. / suiv.",
     "déplacer l'objet sélectionné de 10 mm (Maj : 1 mm, Ctrl : 100 mm), le monter ou le descendre",
     ShortcutKeys::phrase},
    {"Vue 3D : R / Maj+R", "pivoter l'objet sélectionné de ± 90°", ShortcutKeys::phrase},
    {"Plan : chiffres + Entrée", "longueur exacte du mur en cours de tracé", ShortcutKeys::phrase},
};

// Opens the guide, on `section` and from its start when the guide has it.
void open_guide_at(App& app, std::size_t section) {
    // `section` counts from 0, so 3 is the fourth chapter. When the guide has too few chapters,
    // the current one and its scrolling are left alone and the guide still opens.
    if (app.guide.chapters.size() > section) {
        app.guide.current = section;
        app.guide.scroll_to_top = true;
    }
    app.guide_open = true;
}

// The translated string is a temporary that lives until the end of the statement, long enough for
// ImGui to draw it.
void text_line(std::string_view source) { ImGui::TextUnformatted(menu_text(source).c_str()); }

}  // namespace help_menu_detail

std::span<const ShortcutRow> shortcut_rows() { return help_menu_detail::rows; }

std::string shortcut_row_keys(const ShortcutRow& row) {
    // There is no default case, so a compiler that checks enum switches can point out a new
    // ShortcutKeys value. `named` leaves the switch and is handled by the last return.
    switch (row.written) {
    case ShortcutKeys::as_written: return std::string(row.keys);
    case ShortcutKeys::phrase: return menu_text(row.keys);
    case ShortcutKeys::named: break;
    }
    return shortcut_text(row.keys);
}

void report_problem(App& app) {
    open_problem_report();
    // Copied into a std::string because ImGui's clipboard call needs text ending in a null
    // character.
    const std::string address(support_address);
    ImGui::SetClipboardText(address.c_str());
    notify(app, menu_text("Message de signalement ouvert dans votre messagerie ; adresse copiée : {}", {address}));
}

void help_menu(App& app) {
    using help_menu_detail::open_guide_at;
    // The "F1" is only shown beside the label; MenuItem does not react to the key. This item
    // reopens the guide at the chapter last shown, whereas the next two choose one.
    if (ImGui::MenuItem(menu_text("Guide d'utilisation").c_str(), "F1")) app.guide_open = true;
    // This index and the 17 below are places in app.guide.chapters. Inserting or moving a chapter
    // before them means changing these numbers too.
    if (ImGui::MenuItem(menu_text("Premiers pas (pas à pas)").c_str())) open_guide_at(app, 3);
    if (ImGui::MenuItem(menu_text("Dépannage").c_str())) open_guide_at(app, 17);
    ImGui::Separator();
    if (ImGui::MenuItem(menu_text("Raccourcis clavier").c_str())) app.show_shortcuts_window = true;
    ImGui::Separator();
    if (ImGui::MenuItem(menu_text("Signaler un problème…").c_str())) report_problem(app);
    if (ImGui::MenuItem(menu_text("À propos").c_str())) app.show_about_window = true;
}

void about_window_body(App& app) {
    using help_menu_detail::text_line;
    // Each PushFont has its PopFont right after the text it serves, so the rest of the window
    // keeps the normal font.
    ImGui::PushFont(ui_font(title_font_family(), 22.0f));
    ImGui::TextUnformatted(std::string(program_name).c_str());
    ImGui::PopFont();
    ImGui::TextUnformatted(menu_text("Version {}", {program_version}).c_str());
    ImGui::PushFont(ui_font(title_font_family(), 13.5f));
    text_line("Version bêta");
    ImGui::PopFont();
    if (ImGui::Button(menu_text("Signaler un problème").c_str())) report_problem(app);
    ImGui::Dummy(ImVec2(0, 6));
    text_line("Conception paramétrique de meubles et préparation de fabrication :");
    text_line("débit, devis, plans, étiquettes et DXF de pièces.");
    ImGui::Dummy(ImVec2(0, 6));
    text_line("Fonctionne hors ligne. Les DXF ne sont jamais envoyés à une machine :");
    text_line("faites-les valider sur votre machine, à vide, avant production.");
    ImGui::Dummy(ImVec2(0, 6));
    if (ImGui::Button(menu_text("Ouvrir le guide (F1)").c_str())) app.guide_open = true;
}

void shortcuts_window_body(float widest) {
    const ImVec2 cell_padding(12, 2);
    // Pushed before the table begins and popped after it ends, so that the table uses the same
    // padding as the width computed below.
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, cell_padding);
    // The same font measures and draws the keys; measuring with another would give a wrong width
    // to the column beside them.
    ImFont* key_font = ui_font(title_font_family(), 13.5f);
    // A window narrower than the longest description (a small main window)
    // wraps the descriptions in what is left beside the keys, rather than
    // cutting them off at its edge.
    float keys_width = 0;
    for (const ShortcutRow& row : shortcut_rows()) {
        const std::string keys = shortcut_row_keys(row);
        keys_width = std::max(keys_width, key_font->CalcTextSizeA(key_font->FontSize, FLT_MAX, 0, keys.c_str()).x);
    }
    const ImGuiStyle& style = ImGui::GetStyle();
    // A vertical scrollbar takes its width from the content, so it is deducted only while the
    // window has one.
    const float scrollbar = ImGui::GetCurrentWindow()->ScrollbarY ? style.ScrollbarSize : 0;
    // The 4 stands for the left and right padding of two columns, 48 points in all. With widest
    // 600, window padding 8, no scrollbar and keys 200 wide, 600 - 16 - 200 - 48 leaves 336. With
    // widest 300 only 36 would be left, and the floor of 12 font sizes applies: 168 for a 14 point
    // font. The default FLT_MAX leaves a width so large that nothing wraps.
    const float descriptions_width =
        std::max(widest - 2 * style.WindowPadding.x - scrollbar - keys_width - 4 * cell_padding.x,
                 ImGui::GetFontSize() * 12);
    // EndTable belongs inside this condition: ImGui allows it only when BeginTable returned true.
    if (ImGui::BeginTable("##raccourcis", 2, ImGuiTableFlags_SizingFixedFit)) {
        for (const ShortcutRow& row : shortcut_rows()) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            const std::string keys = shortcut_row_keys(row);
            ImGui::PushFont(key_font);
            ImGui::TextUnformatted(keys.c_str());
            ImGui::PopFont();
            ImGui::TableNextColumn();
            // The wrap position is an x within the window, not a width, so the cell's own start is
            // added.
            ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + descriptions_width);
            ImGui::TextUnformatted(menu_text(row.description).c_str());
            ImGui::PopTextWrapPos();
        }
        ImGui::EndTable();
    }
    ImGui::PopStyleVar();
}

void show_about_window(App& app) {
    if (!app.show_about_window) return;
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    // Has to come before the window begins, since it applies to the next one. The pivot of 0.5
    // centres the window itself on the point, and the Appearing condition lets the user move it
    // afterwards.
    ImGui::SetNextWindowPos(viewport->GetCenter(), ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
    // ImGui takes the window's identity only from what follows "###", so the window stays the same
    // one when its translated title changes.
    const ToolWindow window = tool_window(menu_text("À propos") + "###a_propos");
    if (begin_tool_window(window, &app.show_about_window,
                          ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse)) {
        about_window_body(app);
    }
    // Called even when the body was skipped, because ImGui pairs End with every Begin, whatever
    // that returned.
    ImGui::End();
}

void show_shortcuts_window(App& app) {
    if (!app.show_shortcuts_window) return;
    const ToolWindow window = tool_window(menu_text("Raccourcis clavier") + "###raccourcis_clavier");
    if (begin_tool_window(window, &app.show_shortcuts_window, ImGuiWindowFlags_AlwaysAutoResize)) {
        // The body wraps to the width of the bounds given by tool_window, so long descriptions do
        // not make this auto-sized window wider than that.
        shortcuts_window_body(window.bounds.width());
    }
    ImGui::End();
}

}  // namespace vq

// What the user guide tells the user to choose, checked in every language
// against the menus, shortcuts and examples the window itself shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/mcp/mcp_settings.h"
#include "app/session/edit_commands.h"
#include "app/session/session.h"
#include "app/shell/user_guide.h"
#include "app/state/export_commands.h"
#include "app/state/render_window_state.h"
#include "app/ui/file_menu.h"
#include "app/ui/help_menu.h"
#include "app/ui/main_window.h"
#include "app/ui/menu_text.h"
#include "bilan/numeric_input.h"
#include "format/language.h"
#include "i18n/translate.h"
#include "model/cabinet_template.h"
#include "model/nesting_settings.h"
#include "model/project_settings.h"
#include "templates/cabinet_templates.h"

namespace user_guide_claims_test {

using vq::Language;

constexpr Language all_languages[] = {Language::French, Language::English, Language::Spanish,
                                      Language::German, Language::Italian, Language::Portuguese};

// The menu bar's menus and the entries the menus draw, by their source texts.
const std::vector<std::vector<std::string>> fixed_menu_paths = {
    {"Fichier", "Accueil…"},
    {"Fichier", "Nouveau"},
    {"Fichier", "Ouvrir…"},
    {"Fichier", "Enregistrer"},
    {"Fichier", "Enregistrer sous…"},
    {"Fichier", "Fichiers récents"},
    {"Fichier", "Fichiers récents", "Vider la liste"},
    {"Fichier", "Exporter"},
    {"Fichier", "Exporter", "Image 3D (PNG)…"},
    {"Fichier", "Exporter", "DXF de pièces dans un dossier…"},
    {"Fichier", "Exporter", "Tout préparer dans un dossier…"},
    {"Fichier", "Imprimer…"},
    {"Fichier", "Exemples intégrés"},
    {"Fichier", "Fermer le projet"},
    {"Fichier", "Quitter"},
    {"Édition", "Couper"},
    {"Édition", "Copier"},
    {"Édition", "Coller"},
    {"Édition", "Dupliquer"},
    {"Édition", "Supprimer"},
    {"Édition", "Tout sélectionner"},
    {"Édition", "Désélectionner"},
    {"Édition", "Masquer / afficher"},
    {"Édition", "Tout afficher"},
    {"Meuble", "Ajouter : panneau simple (plan de travail, joue…)"},
    {"Meuble", "Générer les plinthes automatiquement"},
    {"Meuble", "Générer le plan de travail (meubles bas)"},
    {"Meuble", "Générer les finitions (fileurs, joues, corniches, crédence)"},
    {"Meuble", "Finitions (couleurs et matériaux)…"},
    {"Meuble", "Ajouter un appareil électroménager"},
    {"Meuble", "Bibliothèque de matériaux…"},
    {"Meuble", "Appliquer un matériau à plusieurs meubles…"},
    {"Implantation", "Créer la pièce à aménager…"},
    {"Implantation", "Pièce à aménager : murs, portes, fenêtres…"},
    {"Implantation", "Ajouter un appareil électroménager"},
    {"Implantation", "Ajouter un objet de décor"},
    {"Extensions", "Gérer les extensions…"},
    {"Affichage", "📷 Rendu photoréaliste…"},
    {"Affichage", "Contours des pièces"},
    {"Affichage", "Grille"},
    {"Affichage", "Cotations"},
    {"Affichage", "Façades"},
    {"Affichage", "Fonds"},
    {"Affichage", "Projection orthogonale"},
    {"Affichage", "Cadrer la sélection ou tout"},
    {"Assistant IA", "Connexion à l'assistant IA (MCP)…"},
    {"Options", "Niveau"},
    {"Options", "Niveau", "Amateur"},
    {"Options", "Niveau", "Professionnel"},
    {"Options", "Langue"},
    {"Options", "Devise et marché…"},
    {"Options", "Règles métier…"},
    {"Options", "Atelier"},
    {"Options", "Entreprise"},
    {"Options", "Dossiers"},
    {"Options", "Fichiers .quorde"},
    {"Options", "Fichiers .quorde", "Associer les fichiers .quorde"},
    {"Options", "Autoriser plusieurs fenêtres"},
    {"Options", "Thème"},
    {"Aide", "Guide d'utilisation"},
    {"Aide", "Premiers pas (pas à pas)"},
    {"Aide", "Dépannage"},
    {"Aide", "Raccourcis clavier"},
    {"Aide", "Signaler un problème…"},
    {"Aide", "À propos"},
};

// An entry as the menu shows it in the current language; a leading
// pictograph the guide leaves out.
std::string shown(std::string_view source) {
    std::string text = vq::menu_text(source);
    if (!text.empty() && static_cast<unsigned char>(text[0]) >= 0xE2) text.erase(0, text.find(' ') + 1);
    return text;
}

std::string joined(const std::vector<std::string>& steps) {
    std::string text;
    for (const std::string& step : steps) text += (text.empty() ? "" : " → ") + step;
    return text;
}

// Every menu path of the program, as "Menu → Entry → …" in the current language.
std::vector<std::string> menu_paths() {
    std::vector<std::string> paths;
    for (const auto& path : fixed_menu_paths) {
        std::vector<std::string> steps;
        for (const std::string& step : path) steps.push_back(shown(step));
        paths.push_back(joined(steps));
    }
    for (int kind = 0; kind < vq::cabinet_template_count; ++kind) {
        const std::string name = vq::menu_text(vq::cabinet_template_label(static_cast<vq::CabinetTemplate>(kind)));
        paths.push_back(joined({shown("Meuble"), vq::menu_text("Ajouter : {}", {name})}));
    }
    for (const vq::ProductionDocument document : vq::offered_production_documents(vq::UserLevel::Pro)) {
        paths.push_back(joined({shown("Fichier"), shown("Exporter"), vq::document_kind_label(document) + " (PDF)…"}));
    }
    for (const std::string_view example : vq::example_menu_labels) {
        paths.push_back(joined({shown("Fichier"), shown("Exemples intégrés"), shown(example)}));
    }
    return paths;
}

// The text with its no-break spaces made ordinary: the French guide sets
// them before high punctuation where the menus have plain spaces.
std::string plain_spaces(std::string text) {
    for (std::size_t at = 0; (at = text.find("\u00A0", at)) != std::string::npos;) text.replace(at, 2, " ");
    return text;
}

std::string chapter_text(const vq::GuideChapter& chapter) {
    std::string text;
    for (const std::string& line : chapter.lines) text += line + "\n";
    return plain_spaces(text);
}

TEST(UserGuideClaims, EveryMenuPathTheGuideNamesIsOneTheMenusShow) {
    const std::regex italic_path(R"(\*([^*\n]* → [^*\n]*)\*)");
    for (const Language language : all_languages) {
        SCOPED_TRACE(std::string(vq::language_code(language)));
        const vq::LanguageOverride in_language(language);
        const std::vector<std::string> paths = menu_paths();
        const std::string guide = plain_spaces(std::string(vq::user_guide_markdown(language)));
        int named = 0;
        for (auto it = std::sregex_iterator(guide.begin(), guide.end(), italic_path); it != std::sregex_iterator();
             ++it) {
            const std::string path = (*it)[1].str();
            EXPECT_NE(std::find(paths.begin(), paths.end(), path), paths.end()) << path;
            ++named;
        }
        EXPECT_GE(named, 3);
    }
}

// The first-steps walkthrough names the entries the user picks: each must be
// the one the window shows, in the guide's language.
TEST(UserGuideClaims, FirstStepsNameTheEntriesTheWindowShows) {
    for (const Language language : all_languages) {
        SCOPED_TRACE(std::string(vq::language_code(language)));
        const vq::LanguageOverride in_language(language);
        const std::string chapter = chapter_text(vq::user_guide_text(language).chapters.at(3));
        const std::string base_doors =
            vq::menu_text("Ajouter : {}", {vq::menu_text(vq::cabinet_template_label(vq::CabinetTemplate::base_doors))});
        for (const std::string& claim :
             {"*" + joined({shown("Fichier"), shown("Nouveau")}) + "* (`" + vq::shortcut_text("Ctrl+N") + "`)",
              shown("Projet vide"), "*" + shown("Meuble") + "*", base_doors, "`" + vq::shortcut_text("Ctrl+S") + "`",
              "`" + vq::shortcut_text("Ctrl+Z") + "`", "`" + vq::shortcut_text("Ctrl+Y") + "`",
              "*" +
                  joined({shown("Fichier"), shown("Exporter"),
                          vq::document_kind_label(vq::ProductionDocument::CuttingPlans) + " (PDF)…"}) +
                  "*",
              "*" + joined({shown("Fichier"), shown("Exemples intégrés"), shown(vq::example_menu_labels[0])}) + "*"}) {
            EXPECT_NE(chapter.find(claim), std::string::npos) << claim;
        }
    }
}

// The length fields read millimetres and convert no unit typed after the
// number ("60 cm" reads as 60): every input that the third step of the first
// steps quotes for the width must give the same width.
TEST(UserGuideClaims, FirstStepsQuoteOnlyInputsThatGiveTheWidth) {
    const std::regex quoted(R"((?:« ?|"|„)([0-9][^"“«»]*?)(?: ?»|"|“))");
    for (const Language language : all_languages) {
        SCOPED_TRACE(std::string(vq::language_code(language)));
        const vq::GuideState guide = vq::user_guide_text(language);
        const std::vector<std::string>& lines = guide.chapters.at(3).lines;
        auto step = lines.begin();
        // Step 3 is the text under the chapter's third subheading.
        for (int subheading = 0; subheading < 3 && step != lines.end(); ++step) subheading += step->starts_with("### ");
        while (step != lines.end() && step->empty()) ++step;
        ASSERT_NE(step, lines.end());
        int inputs = 0;
        const std::string text = plain_spaces(*step);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), quoted); it != std::sregex_iterator(); ++it) {
            const std::string input = (*it)[1].str();
            EXPECT_EQ(vq::read_typed_number(input), 600.0) << input;
            ++inputs;
        }
        EXPECT_GE(inputs, 2) << *step;
    }
}

// A black 3-D view comes from a graphics card without the OpenGL version the
// view is drawn with: the troubleshooting names that version.
TEST(UserGuideClaims, TroubleshootingNamesTheOpenGlVersionOfThe3dView) {
    const std::string version = "OpenGL " + std::to_string(vq::view3d_opengl_version.major) + "." +
                                std::to_string(vq::view3d_opengl_version.minor);
    for (const Language language : {Language::French, Language::English}) {
        SCOPED_TRACE(std::string(vq::language_code(language)));
        const std::string chapter = chapter_text(vq::user_guide_text(language).chapters.at(17));
        EXPECT_NE(chapter.find(version), std::string::npos);
        EXPECT_EQ(chapter.find("OpenGL 3"), std::string::npos);
    }
}

// The millimetre figures of a text, in order.
std::vector<int> millimetres(const std::string& text) {
    const std::regex figure(R"(([0-9]+) mm)");
    std::vector<int> figures;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), figure); it != std::sregex_iterator(); ++it) {
        figures.push_back(std::stoi((*it)[1].str()));
    }
    return figures;
}

// The steps by which the arrow keys move things are those of the keyboard
// shortcuts window, view by view.
TEST(UserGuideClaims, ShortcutsChapterMovesByTheStepsOfTheShortcutsWindow) {
    for (const Language language : {Language::French, Language::English}) {
        SCOPED_TRACE(std::string(vq::language_code(language)));
        std::vector<std::vector<int>> window_steps;
        for (const vq::ShortcutRow& row : vq::shortcut_rows()) {
            if (row.keys.find("flèches") == std::string_view::npos) continue;
            window_steps.push_back(millimetres(std::string(vq::translate(row.description, language))));
        }
        ASSERT_EQ(window_steps.size(), 2u);
        std::vector<std::vector<int>> guide_steps;
        const vq::GuideState guide = vq::user_guide_text(language);
        for (const std::string& line : guide.chapters.at(16).lines) {
            if (!millimetres(line).empty()) guide_steps.push_back(millimetres(line));
        }
        EXPECT_EQ(guide_steps, window_steps);
    }
}

// The keys the shortcuts window and the menus name, in the current language:
// each key or combination of a row of the window (a range "Ctrl+1 … Ctrl+8"
// gives every key of it, and "Alt+F, E, M" Alt+F, Alt+E and Alt+M), each
// modifier on its own, and the menus' shortcuts.
std::set<std::string> shown_keys() {
    std::set<std::string> keys;
    const auto add = [&](std::string key) {
        for (std::size_t at = 0; (at = key.find('+', at)) != std::string::npos; ++at) keys.insert(key.substr(0, at));
        keys.insert(std::move(key));
    };
    const std::regex piece(R"([^/,…:]+)");
    const std::regex range(R"((\S*?)([0-9]+) … (\S*?)([0-9]+))");
    for (const vq::ShortcutRow& row : vq::shortcut_rows()) {
        const std::string text = vq::shortcut_row_keys(row);
        std::string modifiers;  // of the row's last combination, for the letters listed after it
        for (auto it = std::sregex_iterator(text.begin(), text.end(), piece); it != std::sregex_iterator(); ++it) {
            std::string key = (*it)[0].str();
            key.erase(0, key.find_first_not_of(' '));
            key.erase(key.find_last_not_of(' ') + 1);
            if (key.empty()) continue;
            if (const std::size_t plus = key.rfind('+'); plus != std::string::npos) modifiers = key.substr(0, plus + 1);
            if (key.size() == 1 && !modifiers.empty()) add(modifiers + key);
            add(key);
        }
        std::smatch found;
        if (std::regex_search(text, found, range) && found[1] == found[3]) {
            for (int n = std::stoi(found[2].str()); n <= std::stoi(found[4].str()); ++n) {
                add(found[1].str() + std::to_string(n));
            }
        }
    }
    for (const char* key : {"Ctrl+N", "Ctrl+O", "Ctrl+S", "Ctrl+Maj+S", "Ctrl+P", "Ctrl+Z", "Ctrl+Y", "Ctrl+X",
                            "Ctrl+C", "Ctrl+V", "Ctrl+D", "Suppr", "Ctrl+A", "Échap", "H", "F"}) {
        add(vq::shortcut_text(key));
    }
    return keys;
}

// Every key the guide writes as code is one the shortcuts window or a menu
// shows in the guide's language, so no key is promised that does nothing.
TEST(UserGuideClaims, EveryKeyTheGuideNamesIsOneTheWindowShows) {
    const std::regex code(R"(`([^`\n]+)`)");
    const std::regex key_like(R"((?:Ctrl|Maj|Shift|Alt)(?:\+\S+)*|F[0-9]{1,2}|[A-Z]|Suppr|Del|Échap|Esc|Tab)");
    for (const Language language : {Language::French, Language::English}) {
        SCOPED_TRACE(std::string(vq::language_code(language)));
        const vq::LanguageOverride in_language(language);
        const std::set<std::string> keys = shown_keys();
        const std::string guide(vq::user_guide_markdown(language));
        int named = 0;
        for (auto it = std::sregex_iterator(guide.begin(), guide.end(), code); it != std::sregex_iterator(); ++it) {
            const std::string span = (*it)[1].str();
            if (!std::regex_match(span, key_like)) continue;
            EXPECT_TRUE(keys.contains(span)) << span;
            ++named;
        }
        EXPECT_GE(named, 10);
    }
}

// The templates' bullets of the chapter on designing a cabinet give the
// cabinet each template makes: width × height × depth, then the height under
// it, or the mounting height of a wall unit.
TEST(UserGuideClaims, TemplateSizesAreThoseOfTheCabinetsTheMenuAdds) {
    for (const Language language : {Language::French, Language::English}) {
        SCOPED_TRACE(std::string(vq::language_code(language)));
        const vq::LanguageOverride in_language(language);
        const std::string chapter = chapter_text(vq::user_guide_text(language).chapters.at(5));
        const auto figure = [](double millimetres) { return std::to_string(static_cast<int>(millimetres)); };
        for (int index = 0; index < vq::cabinet_template_count; ++index) {
            const auto kind = static_cast<vq::CabinetTemplate>(index);
            const std::string label = shown(vq::cabinet_template_label(kind));
            const std::size_t at = chapter.find("- **" + label + "**");
            ASSERT_NE(at, std::string::npos) << label;
            const std::string line = chapter.substr(at, chapter.find('\n', at) - at);
            const vq::TemplateSizes sizes = vq::template_default_sizes(kind);
            const vq::Cabinet cabinet =
                vq::cabinet_from_template(kind, 1, label, sizes.width, sizes.height, sizes.depth, sizes.plinth);
            const std::string outside =
                figure(cabinet.width) + " × " + figure(cabinet.height) + " × " + figure(cabinet.depth) + " mm";
            EXPECT_NE(line.find(outside), std::string::npos) << line;
            std::vector<int> expected{static_cast<int>(cabinet.depth)};
            if (cabinet.plinth_elevation > 0) {
                expected.push_back(static_cast<int>(cabinet.plinth_elevation));
            } else if (vq::is_wall_unit_template(kind)) {
                expected.push_back(static_cast<int>(vq::ReglagesPlacement{}.hauteur_pose_hauts));
            }
            EXPECT_EQ(millimetres(line), expected) << line;
        }
    }
}

// The assistant's window asks for a token: the guide calls it so where it
// sends the user to that window, not by another word.
TEST(UserGuideClaims, AssistantChaptersNameTheTokenAsTheWindowDoes) {
    const struct {
        Language language;
        const char* other_word;
    } cases[] = {{Language::French, "clé"}, {Language::English, "key"}};
    for (const auto& [language, other_word] : cases) {
        SCOPED_TRACE(std::string(vq::language_code(language)));
        std::string token(vq::translate("Jeton :", language));
        token = token.substr(0, token.find_first_of(" :"));
        token[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(token[0])));
        const vq::GuideState guide = vq::user_guide_text(language);
        for (const std::size_t chapter : {14u, 17u}) {
            const std::string text = chapter_text(guide.chapters.at(chapter));
            EXPECT_NE(text.find(token), std::string::npos) << guide.chapters[chapter].title;
            EXPECT_EQ(text.find(other_word), std::string::npos) << guide.chapters[chapter].title;
        }
    }
}

// A window text as the guide quotes it in its language.
std::string quoted(Language language, std::string_view text) {
    return language == Language::French ? "« " + std::string(text) + " »" : "\"" + std::string(text) + "\"";
}

// The line of the chapter that quotes the window text; empty when none does.
std::string line_quoting(const vq::GuideChapter& chapter, Language language, std::string_view text) {
    const std::string quote = quoted(language, text);
    for (const std::string& line : chapter.lines) {
        if (plain_spaces(line).find(quote) != std::string::npos) return plain_spaces(line);
    }
    return {};
}

// The chapter's line that names the Ctrl+1 key names the eight tabs after
// it, in the order of the tabs.
void expect_tabs_in_order(const vq::GuideChapter& chapter) {
    std::string tabs_line;
    for (const std::string& line : chapter.lines) {
        if (line.find("`" + vq::shortcut_text("Ctrl+1") + "`") != std::string::npos) tabs_line = plain_spaces(line);
    }
    ASSERT_FALSE(tabs_line.empty()) << "no line names Ctrl+1 in " << chapter.title;
    std::size_t at = 0;
    for (std::uint8_t tab = 0; tab < 8; ++tab) {
        const std::size_t found = tabs_line.find(vq::view_tab_label(tab), at);
        EXPECT_NE(found, std::string::npos) << vq::view_tab_label(tab) << " in " << tabs_line;
        if (found != std::string::npos) at = found;
    }
}

// The figures the guide gives for the render qualities, the cutting-plan
// settings, the assistant's server and the backup copies are the program's
// own defaults, and the tabs that Ctrl+1 to Ctrl+8 open are named in the
// order of the tabs.
TEST(UserGuideClaims, ViewingAndProductionChaptersGiveTheProgramsOwnFigures) {
    for (const Language language : {Language::French, Language::English}) {
        SCOPED_TRACE(std::string(vq::language_code(language)));
        const vq::LanguageOverride in_language(language);
        const vq::GuideState guide = vq::user_guide_text(language);
        const std::string viewing = chapter_text(guide.chapters.at(11));
        for (const auto quality : {vq::RenderQuality::QuickPreview, vq::RenderQuality::Good, vq::RenderQuality::High,
                                   vq::RenderQuality::VeryHigh}) {
            const std::string claim = quoted(language, vq::translate(vq::render_quality_label(quality), language)) +
                                      " (" + std::to_string(vq::render_quality_passes(quality)) + " " +
                                      std::string(vq::translate("passes", language));
            EXPECT_NE(viewing.find(claim), std::string::npos) << claim;
        }

        const vq::NestingSettings nesting;
        const std::string by_default = language == Language::French ? " par défaut" : " by default";
        const struct {
            std::string_view field;
            double value;
            std::string_view unit;
        } settings[] = {{"Trait de scie", nesting.kerf, " mm"},
                        {"Rognage (chute de bord)", nesting.trim, " mm"},
                        {"Effort", static_cast<double>(nesting.effort), ""},
                        {"Chute réutilisable dès", nesting.min_offcut, " mm"}};
        for (const auto& [field, value, unit] : settings) {
            const std::string line =
                line_quoting(guide.chapters.at(12), language, vq::translate(field, language));
            const std::string claim = std::to_string(static_cast<int>(value)) + std::string(unit) + by_default;
            EXPECT_NE(line.find(claim), std::string::npos) << field << ": " << line;
        }

        const std::string assistant = chapter_text(guide.chapters.at(14));
        EXPECT_NE(assistant.find("http://127.0.0.1:" + std::to_string(vq::mcp::default_mcp_port) + "/mcp"),
                  std::string::npos);
        const std::string files = chapter_text(guide.chapters.at(15));
        EXPECT_NE(files.find(std::to_string(static_cast<int>(vq::automatic_backup_interval)) +
                             (language == Language::French ? " secondes" : " seconds")),
                  std::string::npos);

        expect_tabs_in_order(guide.chapters.at(16));
    }
}

// The shortcuts window's row of Ctrl+1 to Ctrl+8 names, in every language,
// the tabs those keys show, in their order: it once named a "Pièce" tab
// where Ctrl+5 shows the workshop sheet.
TEST(UserGuideClaims, TheShortcutsWindowNamesTheTabsTheDigitKeysShow) {
    const auto row =
        std::ranges::find(vq::shortcut_rows(), std::string_view("Ctrl+1 … Ctrl+8"), &vq::ShortcutRow::keys);
    ASSERT_NE(row, vq::shortcut_rows().end());
    for (const Language language : all_languages) {
        SCOPED_TRACE(std::string(vq::language_code(language)));
        const vq::LanguageOverride in_language(language);
        const std::string text = plain_spaces(std::string(vq::translate(row->description, language)));
        std::size_t at = 0;
        for (std::uint8_t tab = 0; tab < 8; ++tab) {
            const std::size_t found = text.find(vq::view_tab_label(tab), at);
            ASSERT_NE(found, std::string::npos) << vq::view_tab_label(tab) << " in " << text;
            at = found + 1;
        }
    }
}

// The quick starts show the screen with its tabs, in the order in which
// Ctrl+1 to Ctrl+8 open them, and send the user to the cut list and the
// cutting plans by the tab's name and key.
TEST(UserGuideClaims, QuickStartsNameTheTabsAndTheirKeysAsTheWindowDoes) {
    for (const Language language : {Language::Spanish, Language::German, Language::Italian, Language::Portuguese}) {
        SCOPED_TRACE(std::string(vq::language_code(language)));
        const vq::LanguageOverride in_language(language);
        const vq::GuideState guide = vq::user_guide_text(language);
        expect_tabs_in_order(guide.chapters.at(0));
        for (const std::uint8_t tab : std::initializer_list<std::uint8_t>{5, 6}) {
            const std::string key = "(`" + vq::shortcut_text("Ctrl+" + std::to_string(tab + 1)) + "`)";
            bool named = false;
            for (const std::string& line : guide.chapters.at(3).lines) {
                named = named || (line.find(vq::view_tab_label(tab)) != std::string::npos &&
                                  line.find(key) != std::string::npos);
            }
            EXPECT_TRUE(named) << vq::view_tab_label(tab) << " " << key;
        }
    }
}

}  // namespace user_guide_claims_test

#include <gtest/gtest.h>

#include "app/ui/choosers.h"

#include <functional>
#include <list>
#include "app/ui/headless_ui.h"
#include "format/language.h"

namespace choosers_test {

using namespace vq;
using vq::test::HeadlessUi;

PanelMaterial panel(std::string name, bool favorite = false) {
    PanelMaterial material;
    material.name = std::move(name);
    material.favorite = favorite;
    return material;
}

TEST(ChooserFaces, AbsentEmptyAndNamedValues) {
    const LanguageOverride french(Language::French);
    EXPECT_EQ(handle_face(std::nullopt, "Celle du meuble"), "Celle du meuble");
    EXPECT_EQ(handle_face(std::string(), "Celle du meuble"), "Aucune poignée");
    EXPECT_EQ(handle_face(std::string("Bouton rond"), "Celle du meuble"), "Bouton rond");
    EXPECT_EQ(fitting_face(std::nullopt, "Celui du meuble"), "Celui du meuble");
    EXPECT_EQ(fitting_face(std::string("Charnière disparue"), "Celui du meuble"), "Charnière disparue");
    EXPECT_EQ(edge_band_face(std::nullopt), "Sans chant");
    const LanguageOverride english(Language::English);
    EXPECT_EQ(handle_face(std::string(), "-"), "No handle");
}

TEST(ChooserFaces, GermanHardwareNamesAlsoAsCopies) {
    const LanguageOverride german(Language::German);
    EXPECT_EQ(handle_face(std::string("Bouton Ø30"), "-"), "Knopf Ø30");
    EXPECT_EQ(handle_face(std::string("Bouton Ø30 (copie)"), "-"), "Knopf Ø30 (Kopie)");
    EXPECT_EQ(fitting_face(std::string("Charnière à cuvette Ø35 (copie)"), "-"), "Topfscharnier Ø35 (Kopie)");
    EXPECT_EQ(fitting_face(std::string("Coulisses à billes (paire) (2)"), "-"), "Kugelführungen (Paar) (2)");
}

TEST(ChooserFaces, ChoosingTheCurrentEntryChangesNothing) {
    std::optional<std::string> value;
    EXPECT_FALSE(choose_optional_name(value, std::nullopt));
    EXPECT_TRUE(choose_optional_name(value, std::string("A")));
    EXPECT_FALSE(choose_optional_name(value, std::string("A")));
    EXPECT_TRUE(choose_optional_name(value, std::string()));  // empty is not absent
    EXPECT_EQ(value, std::string());
}

TEST(WallChoices, FourCompassWallsForARectangleElseOnePerPoint) {
    Room room;
    EXPECT_EQ(wall_choice_count(room), 4u);
    room.outline.resize(2);
    EXPECT_EQ(wall_choice_count(room), 4u);
    room.outline.resize(5);
    EXPECT_EQ(wall_choice_count(room), 5u);
}

TEST(PanelChoices, FavouritesFirstAndSearchIgnoresCaseInBothLanguages) {
    const std::vector<PanelMaterial> panels{panel("Chêne naturel 19mm"), panel("Mélaminé blanc 19mm", true),
                                            panel("MDF brut 19mm"), panel("Mélaminé noir 19mm", true)};
    const auto names = [](const std::vector<const PanelMaterial*>& chosen) {
        std::vector<std::string> out;
        for (const PanelMaterial* p : chosen) out.push_back(p->name);
        return out;
    };
    EXPECT_EQ(names(panel_choices(panels, "")),
              (std::vector<std::string>{"Mélaminé blanc 19mm", "Mélaminé noir 19mm", "Chêne naturel 19mm",
                                        "MDF brut 19mm"}));
    EXPECT_EQ(names(panel_choices(panels, "mdf")), std::vector<std::string>{"MDF brut 19mm"});
    const LanguageOverride english(Language::English);
    EXPECT_EQ(names(panel_choices(panels, "WHITE")), std::vector<std::string>{"Mélaminé blanc 19mm"});
    EXPECT_EQ(names(panel_choices(panels, "blanc")), std::vector<std::string>{"Mélaminé blanc 19mm"});
}

TEST(PanelChoices, HoverNamesNoneForAnEmptyName) {
    const LanguageOverride french(Language::French);
    EXPECT_EQ(panel_hover_text(""), "Panneau : aucun");
    EXPECT_EQ(panel_hover_text("MDF brut 19mm"), "Panneau : MDF brut 19\u00a0mm");  // the measure as names show it
}

// The handle chooser's list, clicked row by row: absent, empty, then a name.
TEST(HandleCombo, EntriesWriteAbsentEmptyOrTheName) {
    const LanguageOverride french(Language::French);
    HeadlessUi ui;
    std::optional<std::string> value = std::string("Bouton");
    const std::vector<std::string> handles{"Bouton", "Barre 128"};
    ImVec2 face;
    const auto body = [&] {
        handle_combo("##poignee", value, handles, "Celle du meuble");
        face = ImGui::GetItemRectMin();
    };
    ui.idle(body);
    const float row = ImGui::GetFrameHeight();
    const auto pick = [&](int entry) {
        ui.click(ImVec2(face.x + 20, face.y + row / 2), body);
        ui.idle(body);
        // Entries start under the face, one text line (plus spacing) each.
        const float line = ImGui::GetTextLineHeightWithSpacing();
        ui.click(ImVec2(face.x + 20, face.y + row + 6 + line * (static_cast<float>(entry) + 0.5f)), body);
        ui.idle(body);
    };
    pick(0);
    EXPECT_FALSE(value);
    pick(1);
    EXPECT_EQ(value, std::string());
    pick(3);
    EXPECT_EQ(value, std::string("Barre 128"));
}

// Opens the combo drawn by `body` at `face`, then clicks its entry `entry`
// (counted from 0, one text line each), `x` points right of the face.
void pick_entry(HeadlessUi& ui, const std::function<void()>& body, const ImVec2& face, int entry, float x = 20) {
    const float row = ImGui::GetFrameHeight();
    ui.click(ImVec2(face.x + 20, face.y + row / 2), body);
    ui.idle(body);
    const float line = ImGui::GetTextLineHeightWithSpacing();
    ui.click(ImVec2(face.x + x, face.y + row + 6 + line * (static_cast<float>(entry) + 0.5f)), body);
    ui.idle(body);
}

// A hardware entry renamed to nothing in the hardware tab (or read so from a
// project file) is an entry with an empty name: its line in the open list is
// told from the others by its place, and the toolkit does not abort on an
// item without a name of its own at the root of the list.
TEST(FittingCombo, AnEntryWithAnEmptyNameIsListedAndChosen) {
    const LanguageOverride french(Language::French);
    HeadlessUi ui;
    std::optional<std::string> value;
    const std::vector<std::string> names{"", "Coulisses à billes (paire)"};
    ImVec2 face;
    const auto body = [&] {
        fitting_combo("##coulisse", value, names, "Aucune");
        face = ImGui::GetItemRectMin();
    };
    ui.idle(body);
    pick_entry(ui, body, face, 1);
    EXPECT_EQ(value, std::string());
    pick_entry(ui, body, face, 2);
    EXPECT_EQ(value, std::string("Coulisses à billes (paire)"));
    pick_entry(ui, body, face, 0);
    EXPECT_FALSE(value);
}

TEST(HandleCombo, AHandleWithAnEmptyNameIsListed) {
    const LanguageOverride french(Language::French);
    HeadlessUi ui;
    std::optional<std::string> value = std::string("Bouton");
    const std::vector<std::string> handles{"", "Bouton"};
    ImVec2 face;
    const auto body = [&] {
        handle_combo("##poignee", value, handles, "Celle du meuble");
        face = ImGui::GetItemRectMin();
    };
    ui.idle(body);
    pick_entry(ui, body, face, 2);
    EXPECT_EQ(value, std::string());
    pick_entry(ui, body, face, 3);
    EXPECT_EQ(value, std::string("Bouton"));
}

TEST(ValueCombo, AnEntryWithAnEmptyLabelIsListedAndChosen) {
    HeadlessUi ui;
    std::uint8_t value = 1;
    const std::vector<std::pair<std::uint8_t, std::string>> entries{{1, "Un"}, {2, ""}};
    ImVec2 face;
    const auto body = [&] {
        value_combo("##valeur", value, entries);
        face = ImGui::GetItemRectMin();
    };
    ui.idle(body);
    pick_entry(ui, body, face, 1);
    EXPECT_EQ(value, 2);
}

// The panel-material and edge-band lists scroll inside the open list; a
// click on one of their entries chooses it and closes the list, as a click
// on any entry of the toolkit's own combo boxes does. The properties panel
// gives them a copy of the library made anew each frame: here each frame's
// copy lies elsewhere in memory than the one before, as it may in the
// program, between a click's press and its release.
TEST(ScrollingChooserLists, AClickedEntryIsChosenAndClosesTheList) {
    const LanguageOverride french(Language::French);
    const std::vector<PanelMaterial> panels{panel("Mélaminé blanc 19mm"), panel("MDF brut 19mm")};
    std::vector<EdgeMaterial> edges(2);
    edges[0].name = "ABS blanc 1mm";
    edges[1].name = "ABS chêne 1mm";
    std::list<std::vector<PanelMaterial>> panel_copies;
    std::list<std::vector<EdgeMaterial>> edge_copies;
    std::string panel_value = "Mélaminé blanc 19mm";
    std::optional<std::string> band_value;
    struct Case {
        const char* chooser;
        std::function<void()> draw;
        int entry;
        std::function<bool()> chosen;
    };
    const std::vector<Case> cases{
        {"panel", [&] { panel_material_combo("##panneau", panel_value, panel_copies.emplace_back(panels)); }, 1,
         [&] { return panel_value == "MDF brut 19mm"; }},
        {"edge band", [&] { edge_band_combo("##bande", band_value, edge_copies.emplace_back(edges)); }, 2,
         [&] { return band_value == std::string("ABS chêne 1mm"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chooser);
        HeadlessUi ui;
        ImVec2 face;
        const auto body = [&] {
            c.draw();
            face = ImGui::GetItemRectMin();
        };
        ui.idle(body);
        pick_entry(ui, body, face, c.entry, 80);  // past the entry's colour chip
        EXPECT_TRUE(c.chosen());
        EXPECT_FALSE(ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel));
    }
}

// The texts a frame drew, in order (the toolkit's log).
std::string texts_drawn(HeadlessUi& ui, const std::function<void()>& body) {
    std::string texts;
    ui.frame([&] {
        ImGui::LogToBuffer();
        body();
        texts = GImGui->LogBuffer.c_str();
        ImGui::LogFinish();
    });
    return texts;
}

// The material chooser shows the names as the materials window does, in the
// interface language, and chooses the name as stored.
TEST(MaterialCombo, ShowsTheNamesInTheInterfaceLanguageAndStoresTheirOwn) {
    const LanguageOverride english(Language::English);
    HeadlessUi ui(Theme::Light, test::Fonts::Interface);
    std::string value = "Mélaminé blanc 19mm";
    const std::vector<std::string> names{"Mélaminé blanc 19mm", "MDF brut 19mm", "Mon panneau"};
    ImVec2 face;
    const auto body = [&] {
        material_combo("##matiere", value, names);
        face = ImGui::GetItemRectMin();
    };
    ui.idle(body);
    EXPECT_EQ(texts_drawn(ui, body), "{ Melamine white 19\u00a0mm }");

    const float row = ImGui::GetFrameHeight();
    ui.click(ImVec2(face.x + 20, face.y + row / 2), body);
    ui.idle(body);
    const float line = ImGui::GetTextLineHeightWithSpacing();
    ui.click(ImVec2(face.x + 20, face.y + row + 6 + line * 1.5f), body);
    ui.idle(body);
    EXPECT_EQ(value, "MDF brut 19mm");
    EXPECT_EQ(texts_drawn(ui, body), "{ Raw MDF 19\u00a0mm }");

    value = "Mon panneau";  // a name the user typed stays as typed
    EXPECT_EQ(texts_drawn(ui, body), "{ Mon panneau }");
}

}  // namespace choosers_test

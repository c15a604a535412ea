#include "app/ui/decor_import_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "app/session/decor_additions.h"
#include "app/state/app.h"
#include "app/ui/drawn_texts.h"
#include "app/ui/headless_ui.h"
#include "app/ui/item_finder.h"
#include "app/ui/readable_colors.h"
#include "format/language.h"
#include "room/decor_mesh.h"

namespace vq {
namespace decor_import_window_test {

// How many vertices of the frame carry the colour.
using test::vertices_of_colour;

// A waiting import of a box of the given extents in the file's units.
PendingDecorImport pending_box(const char* source, std::array<float, 3> extents, ModelUnit unit) {
    PendingDecorImport pending;
    pending.model.source = source;
    pending.model.mesh = box_mesh("A", Rgb{1, 1, 1}, DecorSurface::Matte, {0, 0, 0}, extents);
    pending.unit = unit;
    pending.name = std::string(source).substr(0, std::string(source).find('.'));
    return pending;
}

TEST(DecorImportWindow, WarningsAndUnusualSizeAreOrangeLines) {
    test::HeadlessUi ui;
    PendingDecorImport pending = pending_box("armoire.obj", {0.6f, 2, 0.3f}, ModelUnit::Metre);
    DecorImportChoice choice;
    const std::uint32_t orange = to_imgui_color(rgb(235, 150, 30));
    ui.idle([&] { decor_import_window_body(pending, choice); });
    EXPECT_EQ(vertices_of_colour(orange), 0u) << "no warning, a usual size";

    pending.model.warnings = {"Bibliothèque de matériaux introuvable : a.mtl (couleurs par défaut)"};
    ui.idle([&] { decor_import_window_body(pending, choice); });
    const std::size_t one = vertices_of_colour(orange);
    EXPECT_GT(one, 0u);
    pending.unit = ModelUnit::Millimetre;  // 1 × 2 × 0 mm: too small to be right
    ui.idle([&] { decor_import_window_body(pending, choice); });
    EXPECT_GT(vertices_of_colour(orange), one);
    EXPECT_FALSE(choice.confirm);
    EXPECT_FALSE(choice.cancel);
}

TEST(DecorImportWindow, TheUnusualSizeWarningIsDrawnInTheInterfaceLanguage) {
    test::HeadlessUi ui;
    // 1 × 2 × 0 mm: too small to be right
    PendingDecorImport pending = pending_box("armoire.obj", {0.6f, 2, 0.3f}, ModelUnit::Millimetre);
    DecorImportChoice choice;
    const std::pair<Language, std::string> cases[] = {
        {Language::English, "Unusual size: check the unit and the vertical axis."},
        {Language::German, "Ungewöhnliche Größe: Prüfen Sie die Einheit und die vertikale Achse."},
    };
    for (const auto& [language, warning] : cases) {
        LanguageOverride shown(language);
        ui.idle([&] { decor_import_window_body(pending, choice); });
        std::string drawn;
        for (const DrawnText& text : drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts))
            drawn += text.text + " ";
        EXPECT_NE(drawn.find(warning), std::string::npos) << drawn;
    }
}

// The size the import gives, in whole millimetres however large: a model
// of absurd coordinates shows its real size or "inf", never a count
// wrapped round to a negative number.
TEST(DecorImportWindow, TheSizeIsWholeMillimetresHoweverLargeTheModel) {
    test::HeadlessUi ui;
    struct Case {
        std::array<float, 3> extents;
        ModelUnit unit;
        double height;  // wanted; 0: the file's
        std::string line;
    };
    const Case cases[] = {
        {{0.6f, 2, 0.3f}, ModelUnit::Metre, 0, "600 × 2000 × 300 mm"},
        {{0.6f, 2, 0.3f}, ModelUnit::Metre, 1000, "300 × 1000 × 150 mm"},
        {{0.2f, 599.5f, 0.4f}, ModelUnit::Millimetre, 0, "0 × 600 × 0 mm"},
        {{1e19f, 1, 1}, ModelUnit::Millimetre, 0, "9999999980506447872 × 1 × 1 mm"},  // past the 64-bit integers
        {{1e37f, 1, 1}, ModelUnit::Metre, 0, "inf × 1000 × 1000 mm"},           // past the floats once in millimetres
        {{2e37f, 1e37f, 1e37f}, ModelUnit::Metre, 500, "1000 × 500 × 500 mm"},  // scaled back from there
    };
    for (const Case& c : cases) {
        PendingDecorImport pending = pending_box("grand.stl", c.extents, c.unit);
        pending.height = c.height;
        DecorImportChoice choice;
        ui.idle([&] { decor_import_window_body(pending, choice); });
        std::vector<std::string> lines;
        for (const DrawnText& text : drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
            if (text.text.ends_with(" mm")) lines.push_back(text.text);
        }
        EXPECT_EQ(lines, std::vector<std::string>{c.line});
    }
}

// An absurd model's sides, dozens of digits each, stay readable in the
// window at its opening width: the size line wraps, down to its " mm".
TEST(DecorImportWindow, ALongSizeLineWrapsWithinTheWindow) {
    test::HeadlessUi ui;
    PendingDecorImport pending = pending_box("grand.obj", {1, 1, 1e30f}, ModelUnit::Millimetre);
    ui.idle([&] { decor_import_window(pending); }, 4);
    const std::vector<DrawnText> texts = drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts);
    const auto end =
        std::find_if(texts.begin(), texts.end(), [](const DrawnText& t) { return t.text.ends_with(" mm"); });
    ASSERT_NE(end, texts.end()) << "the size line's end is out of sight";
    const auto digits = std::find_if(texts.begin(), texts.end(),
                                     [](const DrawnText& t) { return t.text.find("1000000015") != std::string::npos; });
    EXPECT_NE(digits, texts.end());
}

// The unusual-size line that a change of unit brings after the window has
// opened takes its room in the window, and the room is given back when the
// line goes: the buttons below it stay whole in view, where a click reaches
// them, in every frame shown from the change on (on a busy machine any one
// of them may stay on show). The window waits one frame at most to show.
TEST(DecorImportWindow, AWarningThatComesLaterLeavesTheButtonsInView) {
    test::HeadlessUi ui;
    PendingDecorImport pending = pending_box("grand.obj", {2400, 1800, 600}, ModelUnit::Millimetre);
    ui.idle([&] { decor_import_window(pending); }, 4);
    // 2.4 km, unusual; then millimetres again, usual.
    for (const ModelUnit unit : {ModelUnit::Metre, ModelUnit::Millimetre}) {
        pending.unit = unit;
        int shown = 0;
        for (int frame = 0; frame < 4; ++frame) {
            SCOPED_TRACE(testing::Message() << model_unit_label(unit) << ", frame " << frame);
            ui.frame([&] { decor_import_window(pending); });
            const std::vector<DrawnText> texts = drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts);
            if (texts.empty()) continue;
            ++shown;
            std::size_t buttons = 0;
            for (const DrawnText& text : texts) {
                if (text.text != "Ajouter à la pièce" && text.text != "Annuler") continue;
                ++buttons;
                EXPECT_FALSE(text.cut_vertically || text.cut_sideways || text.covered) << text.text;
            }
            EXPECT_EQ(buttons, 2u);
        }
        EXPECT_GE(shown, 3);
    }
}

// A name typed and not yet confirmed when another file replaces the waiting
// one stays with the file it was typed for: the new file keeps its own name.
TEST(DecorImportWindow, ANameBeingTypedIsNotGivenToTheFileThatReplacesIt) {
    const LanguageOverride french(Language::French);
    test::HeadlessUi ui;
    App app;
    const auto model = [](const char* source, const char* name) {
        ImportedModel imported;
        imported.source = source;
        imported.name = name;
        imported.mesh = box_mesh("A", Rgb{1, 1, 1}, DecorSurface::Matte, {0, 0, 0}, {0.6f, 2, 0.3f});
        return imported;
    };
    take_imported_model(app, model("cube_bin.stl", "cube bin"));
    DecorImportChoice choice;
    const auto body = [&] { decor_import_window_body(*app.pending_decor_import, choice); };
    const std::optional<ImVec2> field = test::item_right_of(ui, body, "Nom");
    ASSERT_TRUE(field);
    ui.click(*field, body);
    ui.type(" A", body);
    take_imported_model(app, model("cube_col.ply", "cube col"));
    ui.idle(body, 3);
    EXPECT_EQ(app.pending_decor_import->name, "cube col");
    bool typed_drawn = false;
    for (const DrawnText& text : drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
        if (text.text.find("bin A") != std::string::npos) typed_drawn = true;
    }
    EXPECT_FALSE(typed_drawn);
}

}  // namespace decor_import_window_test
}  // namespace vq
